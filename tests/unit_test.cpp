// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The parts of the game that stand alone: cells, words, the shuffle, the offer.
#include "fakes.h"
#include "game.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

struct Cell {
    const char *text;
    int width;
    char pad;
    const char *expected;
};

TEST(CenterText, BuildsEveryKindOfCell)
{
    const Cell cells[] = {
        {"", 10, ' ', "[          ]"},
        {"7", 10, ' ', "[     7    ]"},  // odd slack: the extra blank goes left
        {"26", 10, ' ', "[    26    ]"},
        {"x", 10, ' ', "[     x    ]"},
        {"0.01", 15, ' ', "[      0.01     ]"},
        {"1000000.00", 15, ' ', "[   1000000.00  ]"},
        {"|", 15, '|', "[|||||||||||||||]"},
        {"exactly ten", 11, ' ', "[exactly ten]"},
        {"longer than the cell", 10, ' ', "[longer than the cell]"},
        {"abc", -5, ' ', "[abc]"},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(c.expected, centerText(c.text, c.width, c.pad, '[', ']')) << '"' << c.text << '"';
}

TEST(ClearScreen, WritesFiftyLineEndsAndNothingElse)
{
    std::ostringstream screen;
    std::streambuf *saved = std::cout.rdbuf(screen.rdbuf());
    clearScreen();
    std::cout.rdbuf(saved);
    EXPECT_EQ(std::string(50, '\n'), screen.str());
}

TEST(ToNumber, TakesSignAndLeadingDigitsAndClamps)
{
    const struct {
        const char *word;
        int expected;
    } words[] = {
        {"1", 1}, {"+1", 1}, {"01", 1}, {"07", 7}, {"7abc", 7}, {"3abc", 3}, {"2x", 2},
        {"26", 26}, {"-5", -5}, {"quit", 0}, {"", 0}, {"+", 0}, {"-", 0}, {"+-3", 0},
        {"x12", 0}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
        {"999999999999", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"-999999999999999999999999", INT_MIN},
        {"00000000000000000000000000012", 12},
    };
    for (const auto &w : words)
        EXPECT_EQ(w.expected, toNumber(w.word)) << '"' << w.word << '"';
}

std::vector<int> shuffledWith(long draw)
{
    fakes::reset();
    fakes::setClock(1700000000);
    fakes::setDraws({draw});
    int bc[kCases];
    shuffleCases(bc);
    fakes::reset();
    return std::vector<int>(bc, bc + kCases);
}

std::vector<int> indices(std::initializer_list<int> first, int from, int to)
{
    std::vector<int> v(first);
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

TEST(ShuffleCases, RepeatedDrawsGiveTheKnownArrangements)
{
    // seed 0: every exchange involves slot 0, which rotates the board one way
    std::vector<int> rotatedDown = indices({}, 1, 25);
    rotatedDown.push_back(0);
    EXPECT_EQ(rotatedDown, shuffledWith(26 * 7));
    // remainder 1: the rotation goes the other way
    EXPECT_EQ(indices({25}, 0, 24), shuffledWith(26 * 3 + 1));
    // remainder 25: only cases 1 and 26 change places
    std::vector<int> ends = indices({25}, 1, 24);
    ends.push_back(0);
    EXPECT_EQ(ends, shuffledWith(25));
}

TEST(ShuffleCases, AlwaysDealsAPermutation)
{
    std::vector<long> draws = {RAND_MAX, RAND_MAX - 1, 2147483647};
    for (long d = 0; d < 300; ++d)
        draws.push_back(d);
    for (long d : draws) {
        std::vector<int> bc = shuffledWith(d);
        std::sort(bc.begin(), bc.end());
        EXPECT_EQ(indices({}, 0, 25), bc) << "draw " << d;
    }
}

TEST(ShuffleCases, DrawsThatChangeStillDealAPermutation)
{
    fakes::reset();
    fakes::setClock(1700000000);
    fakes::setDraws({5, 2147483647, 0, 77, 13, 1000003});
    int bc[kCases];
    shuffleCases(bc);
    fakes::reset();
    std::vector<int> sorted(bc, bc + kCases);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(indices({}, 0, 25), sorted);
}

// A board in which the given amount indices are still on the board, the
// player's own amount is hidden too, and everything else has been revealed.
struct Board {
    int bc[kCases];
    double values[kCases];
    Board(const std::vector<int> &onBoard, int own)
    {
        static const double amounts[kCases] = {0.01, 1, 5, 10, 25, 50, 75, 100, 200,
                                               300, 400, 500, 750, 1000, 5000, 10000,
                                               25000, 50000, 75000, 100000, 200000,
                                               300000, 400000, 500000, 750000, 1000000};
        std::fill(bc, bc + kCases, -1);
        std::fill(values, values + kCases, -1.0);
        int slot = 0;
        for (int index : onBoard) {
            bc[slot++] = index;
            values[index] = amounts[index];
        }
        values[own] = amounts[own];
    }
    // A board of any amounts: these on the board, own in the player's case.
    Board(const std::vector<double> &onBoard, double own) : Board({}, 0)
    {
        values[0] = own;
        for (std::size_t i = 0; i < onBoard.size(); ++i) {
            bc[i] = static_cast<int>(i) + 1;
            values[i + 1] = onBoard[i];
        }
    }
    int offer() const { return dealerOfferFor(bc, values); }
};

TEST(DealerOffer, SmallBoards)
{
    // $1 and $5 on the board, $10 in hand: 16 / 2 cases (not 3) = 8, x 0.8
    EXPECT_EQ(0, Board({1, 2}, 3).offer());
    // $100, $200, $300 on the board, $400 in hand: 333 x 0.9 = 299.7
    EXPECT_EQ(0, Board({7, 8, 9}, 10).offer());
    // $10000 and $5000 on the board, $1000 in hand: 8000 x 0.8 = 6400 rounds down
    EXPECT_EQ(6000, Board({15, 14}, 13).offer());
    // nothing on the board at all: no division by zero
    EXPECT_EQ(0, Board({}, 0).offer());
}

TEST(DealerOffer, TheAverageAndTheProductAreCutNotRounded)
{
    // (1000 + 1499 + 0.01) / 2 = 1249.505, cut to 1249, x 0.8 = 999.2: no
    // thousand; rounded to 1250 it would make one.
    EXPECT_EQ(0, Board(std::vector<double>{1000, 1499}, 0.01).offer());
    // (1000 + 1111 + 1222 + 3333) / 3 = 2222, x 0.9 = 1999.8, cut to 1999:
    // one thousand; rounded to 2000 it would make two.
    EXPECT_EQ(1000, Board(std::vector<double>{1000, 1111, 1222}, 3333).offer());
}

TEST(DealerOffer, AWholeThousandIsTheSameOnEveryMachine)
{
    // 40001.01 / 4 = 10000, x 1.2 is 11999.99999999999956 before rounding:
    // the double result is 12000, but x87 extended precision would keep it
    // under and give 11000.
    EXPECT_EQ(12000, Board({0, 1, 14, 15}, 16).offer());
}

TEST(DealerOffer, MultiplierFollowsTheCasesOnTheBoard)
{
    // The $1,000,000 in hand, and the n smallest amounts on the board.
    const int expected[] = {700000, 400000, 300000, 300000, 240000, 183000, 157000,
                            137000, 100000, 90000,  81000,  75000,  46000,  43000,
                            40000,  38000,  36000,  36000,  18000,  19000,  20000,
                            24000,  28000,  33000,  41000};
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(expected[n - 1], Board(indices({}, 0, n - 1), 25).offer()) << n << " on the board";
    }
}

// Whether a whole game played from the given words ran without a deal.
bool noDealAfter(const char *words)
{
    fakes::reset();
    fakes::setClock(1700000000);
    fakes::setDraws({0});
    std::istringstream in(words);
    std::ostringstream out, err;
    std::streambuf *savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf *savedOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf *savedErr = std::cerr.rdbuf(err.rdbuf());
    const Game game;
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    fakes::reset();
    return game.deal();
}

TEST(Game, DealSaysWhetherTheGameRanWithoutADeal)
{
    EXPECT_FALSE(noDealAfter("4 1 2 3 5 6 7 D"));
    // every offer refused, the last with a word that is neither answer
    EXPECT_TRUE(noDealAfter("4 1 2 3 5 6 7 N 8 9 10 11 12 n 13 14 15 16 No 17 18 19 N 20 21 N 22 N 23 N 24 maybe"));
}

}  // namespace
