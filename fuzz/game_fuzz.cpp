// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Fuzzes the whole program with what a player or a script could type.
//
// An input's first line gives the generator's draws (numbers, used over and
// over); the rest is the game's standard input. The real menu and game run
// in this process with their streams captured and the pauses skipped, and
// what they write is checked: boards and money tables keep their shape, each
// opening takes exactly one case off the board, offers are whole thousands,
// complaints are the game's own, and the end of input ends the program.
#include "fakes.h"
#include "game.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &why, const std::string &line)
{
    std::fprintf(stderr, "game_fuzz: %s\n  at: \"%s\"\n", why.c_str(), line.c_str());
    std::abort();
}

void check(bool ok, const char *why, const std::string &line = "")
{
    if (!ok)
        fail(why, line);
}

// Standard input from memory, counting how often the game asks past the end.
class Input : public std::streambuf {
public:
    Input(const char *data, std::size_t size)
    {
        char *p = const_cast<char *>(data);
        setg(p, p, p + size);
    }
    int endsSeen = 0;

protected:
    int_type underflow() override
    {
        // A program that goes on asking once the input is over would spin.
        check(++endsSeen <= 4, "the game kept reading after the end of its input");
        return traits_type::eof();
    }
};

struct Quit {};

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

bool isWholeNumber(const std::string &s)
{
    if (s.empty() || s.size() > 10)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// How many x cells a board shows, checking every cell on the way.
int boardCrosses(const std::vector<std::string> &out, std::size_t heading)
{
    check(heading + 13 < out.size(), "a board is cut short");
    int crosses = 0;
    for (int row = 0; row < 13; ++row) {
        const std::string &line = out[heading + 1 + static_cast<std::size_t>(row)];
        check(line.size() == 28, "a board line is not 28 characters", line);
        for (int col = 0; col < 2; ++col) {
            const std::string cell = line.substr(static_cast<std::size_t>(1 + col * 14), 12);
            const std::string number = std::to_string(row * 2 + col + 1);
            if (cell == centerText("x", 10, ' ', '[', ']'))
                ++crosses;
            else
                check(cell == centerText(number.c_str(), 10, ' ', '[', ']'), "a board cell is wrong", line);
        }
    }
    return crosses;
}

void checkMoney(const std::vector<std::string> &out, std::size_t heading)
{
    check(heading + 13 < out.size(), "a money table is cut short");
    for (std::size_t row = 1; row <= 13; ++row)
        check(out[heading + row].size() == 38, "a money line is not 38 characters", out[heading + row]);
}

void checkOutput(const std::string &outText, const std::string &errText)
{
    const std::vector<std::string> out = lines(outText);
    bool picked = false;
    int opened = 0, offers = 0;
    long long lastOffer = -1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string &line = out[i];
        if (line == "GAME MENU") {
            picked = false;
            opened = offers = 0;
        } else if (line == " Unopend Briefcases") {
            const int crosses = boardCrosses(out, i);
            if (!picked && crosses == 1)
                picked = true;  // the pick takes the player's own case off the board
            check(crosses == (picked ? 1 + opened : 0), "the board's x cells do not match the openings");
        } else if (line == " Money Available") {
            checkMoney(out, i);
        } else if (line.rfind("You have chosen briefcase number ", 0) == 0) {
            check(picked, "a case was opened before the pick");
            check(++opened <= 23, "more than 23 openings in one game");
        } else if (line.size() > 1 && line[0] == '$' && i > 0 && out[i - 1] == "....") {
            check(isWholeNumber(line.substr(1)), "an offer is not a whole, non-negative number", line);
            lastOffer = std::stoll(line.substr(1));
            check(lastOffer % 1000 == 0, "an offer is not a whole number of thousands", line);
            check(++offers <= 8, "more than 8 offers in one game");
            check(opened == std::vector<int>{6, 11, 15, 18, 20, 21, 22, 23}[static_cast<std::size_t>(offers - 1)],
                  "an offer came at the wrong point of the rounds", line);
        } else if (line.rfind("You will be taking home $", 0) == 0) {
            check(line == "You will be taking home $" + std::to_string(lastOffer) + " today.  HAVE FUN!",
                  "the deal is not the offer", line);
        }
    }
    const std::string farewell = "Thank you for playing Vaultmere, from the Vaultmere authors.\n\n";
    check(outText.size() >= farewell.size() &&
              outText.compare(outText.size() - farewell.size(), farewell.size(), farewell) == 0,
          "the program did not end with the farewell");

    static const std::set<std::string> complaints = {
        "",
        "What you entered could not be processed.",
        "I will now show you the menu again.",
        "Please enter the number of the choice that you would like.",
        "The number of the briefcase that you entered could not be found.",
        "Here are the briefcases again.  Please enter the number of the ",
        "briefcase that you would like to choose.",
        "The breifcase you chose could not be opened.",
        "Please choose another briefcase by entering in the number of it.",
        "That answer was neither a 'D' nor an 'N', but we will assume you meant a NO DEAL.",
    };
    for (const std::string &line : lines(errText))
        check(complaints.count(line) == 1, "standard error has a line that is not a complaint", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    std::size_t firstLine = 0;
    while (firstLine < size && text[firstLine] != '\n')
        ++firstLine;
    std::vector<long> draws;
    for (std::size_t i = 0; i < firstLine && draws.size() < 26;) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long draw = 0;
        for (; i < firstLine && text[i] >= '0' && text[i] <= '9'; ++i)
            draw = std::min(draw * 10 + (text[i] - '0'), 2147483647L);
        draws.push_back(draw);
    }
    fakes::reset();
    fakes::setClock(1700000000);
    fakes::setDraws(draws.empty() ? std::vector<long>{0} : draws);

    const std::size_t start = firstLine < size ? firstLine + 1 : size;
    Input input(text + start, size - start);
    std::stringbuf out, err;
    std::streambuf *savedIn = std::cin.rdbuf(&input);
    std::streambuf *savedOut = std::cout.rdbuf(&out);
    std::streambuf *savedErr = std::cerr.rdbuf(&err);
    std::cin.clear();
    quitProgram = [](int status) {
        check(status == 0, "the program ended with a status other than 0");
        throw Quit{};
    };

    bool quit = false;
    try {
        showIntro();
        Menu();
    } catch (const Quit &) {
        quit = true;
    }
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    std::cin.clear();
    check(quit, "the menu returned");
    checkOutput(out.str(), err.str());
    return 0;
}
