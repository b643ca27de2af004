// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// One game: set-up, the board and money screens, the pick, the openings,
// the banker's offers and the final reveal.
#include "game.h"
#include "platform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>

using std::cerr;
using std::cout;
using std::endl;

/*** The game's numbers ***/

// The prizes, smallest first; an amount index points into this table.
static const double kAmounts[kCases] = {
    0.01,   1,      5,      10,     25,     50,     75,     100,    200,
    300,    400,    500,    750,    1000,   5000,   10000,  25000,  50000,
    75000,  100000, 200000, 300000, 400000, 500000, 750000, 1000000,
};

// Cases the player opens in each round; the banker calls after each round.
static const int kRounds[] = {6, 5, 4, 3, 2, 1, 1, 1};

// The banker's multiplier: the first row whose minimum the cases still on
// the board reach. It rises towards the middle of a game and falls at its end.
struct OfferRow {
    int minCases;
    double multiplier;
};
static const OfferRow kOfferCurve[] = {
    {19, 0.3}, {13, 0.6}, {9, 0.9}, {6, 1.1}, {4, 1.2}, {3, 0.9}, {2, 0.8}, {0, 0.7},
};

static const useconds_t kDotPause = 150000;   // between the dots before an amount
static const useconds_t kCallPause = 250000;  // between the lines of the banker's call

// An amount as the screens show it, as printf's "%.02f" writes it. Any
// double fits the buffer; a failed format shows nothing rather than garbage.
static std::string twoDecimals(double amount)
{
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.02f", amount);
    return n > 0 && static_cast<std::size_t>(n) < sizeof buffer ? std::string(buffer, static_cast<std::size_t>(n))
                                                                : std::string();
}

/*** Set-up ***/

void shuffleCases(int bc[kCases])
{
    // The clock-seeded C library generator is how the game deals, on purpose.
    std::srand(static_cast<unsigned>(std::time(nullptr)));  // NOLINT(cert-msc32-c,cert-msc51-cpp): the game's deal
    const long long seed = std::rand() % kCases;             // NOLINT(cert-msc30-c,cert-msc50-cpp): the game's deal
    for (int i = 0; i < kCases; ++i)
        bc[i] = i;
    for (int i = kCases - 1; i >= 1; --i) {
        // Reseeded before every draw: within one second each draw repeats the
        // first, so a quick set-up gives one of 26 arrangements. That is the game.
        std::srand(static_cast<unsigned>(std::time(nullptr)));  // NOLINT(cert-msc32-c,cert-msc51-cpp): the game's deal
        const long long r = std::rand();                         // NOLINT(cert-msc30-c,cert-msc50-cpp): the game's deal
        std::swap(bc[i], bc[(i * seed + r) % kCases]);
    }
}

Game::Game()
{
    setupValues();
    setupBriefcases();

    showBoard();
    const int mine = chooseMainBC();
    showBoard();
    int caseNo = 0;
    for (const int openings : kRounds) {
        cout << "Please select " << openings << (openings == 1 ? " case" : " cases")
             << " to be opened." << endl;
        for (int k = 0; k < openings; ++k)
            openBC(caseNo++);
        if (!visitDealer())
            return;
    }

    // Every offer refused: what was in the player's own case all along.
    cout << endl;
    cout << "Okay, you only have two cases left, " << endl;
    cout << "so let's take a look at what's in " << endl;
    cout << "briefcase " << mine + 1 << " that you chose at the" << endl;
    cout << "beginning of the game." << endl;
    cout << endl;
    cout << "The briefcase contains $" << values[firstBC] << "." << endl;
    cout << "Congratulations on your winnings of " << "$" << values[firstBC] << "!" << endl;
}

// Whether the game ran without a deal: the record's answer for whoever
// holds one, though the program itself never asks.
// cppcheck-suppress unusedFunction ; part of the class's interface, called by no code of the program's own
bool Game::deal() const
{
    return noDeal;
}

void Game::setupBriefcases()
{
    shuffleCases(bc);
}

void Game::setupValues()
{
    for (int i = 0; i < kCases; ++i)
        values[i] = kAmounts[i];
}

/*** The player's moves ***/

int Game::chooseMainBC()
{
    for (;;) {
        cout << endl << "Select a briefcase and we'll get started ... ";
        const std::string choice = readWord();
        cout << endl;
        const int n = toNumber(choice);
        if (n >= 1 && n <= kCases) {
            firstBC = bc[n - 1];
            bc[n - 1] = -1;
            return n - 1;
        }
        cerr << "The number of the briefcase that you entered could not be found." << endl;
        cerr << "Here are the briefcases again.  Please enter the number of the " << endl;
        cerr << "briefcase that you would like to choose." << endl;
        showBoard();
    }
}

void Game::openBC(int caseNo)
{
    for (;;) {
        cout << "Briefcase " << caseNo + 1 << ":  ";
        const std::string caseS = readWord();
        cout << endl;
        clearScreen();
        const int caseI = toNumber(caseS);
        if (caseI >= 1 && caseI <= kCases && bc[caseI - 1] != -1) {
            cout << "You have chosen briefcase number " << caseI << "." << endl;
            for (int dots = 2; dots <= 6; ++dots) {
                cout << std::string(dots, '.') << endl;
                usleep(kDotPause);
            }
            double &amount = values[bc[caseI - 1]];
            cout << "And the dollar amount contained within this briefcase is ... " << twoDecimals(amount) << " \n";
            amount = -1.0;
            bc[caseI - 1] = -1;
            showMoney();
            showBoard();
            return;
        }
        showBoard();
        cerr << "The breifcase you chose could not be opened." << endl;
        cerr << "Please choose another briefcase by entering in the number of it." << endl;
    }
}

/*** The banker ***/

int dealerOfferFor(const int bc[kCases], const double values[kCases])
{
    int unopenedBC = 0;
    double availMoney = 0;  // the player's own amount is in here too
    for (int i = 0; i < kCases; ++i) {
        if (bc[i] != -1)
            ++unopenedBC;
        if (values[i] != -1.0)
            availMoney += values[i];
    }
    if (unopenedBC == 0)
        return 0;  // play never asks with an empty board
    const int avg = static_cast<int>(availMoney / unopenedBC);
    // The last row's minimum is 0, which every board reaches.
    const OfferRow &row = *std::find_if(std::begin(kOfferCurve), std::end(kOfferCurve),
                                        [unopenedBC](const OfferRow &r) { return unopenedBC >= r.minCases; });
    const double m = row.multiplier;
    // fma rounds the product once, to double, on every machine; a plain
    // product may keep x87 extended precision and truncate a dollar lower.
    return static_cast<int>(std::fma(avg, m, 0.0)) / 1000 * 1000;
}

bool Game::visitDealer()
{
    dealerOffer = dealerOfferFor(bc, values);
    dealerOffers.push_back(dealerOffer);

    cout << endl << endl;
    cout << "It looks like we are getting a call from the dealer." << endl;
    usleep(kCallPause);
    cout << "He says he would like to make a deal with you." << endl;
    usleep(kCallPause);
    cout << "He wants to know if you would make a deal for " << endl;
    for (int dots = 1; dots <= 4; ++dots) {
        usleep(kCallPause);
        cout << std::string(dots, '.') << endl;
    }
    cout << "$" << dealerOffer << endl << endl;
    cout << "Would you like to make a deal?" << endl << endl;
    if (dealerOffers.size() > 1) {
        cout << "\t\tYOUR PREVIOUS OFFERS WERE:" << endl;
        for (std::size_t i = 0; i + 1 < dealerOffers.size(); ++i)
            cout << "\t\t[" << i + 1 << "]  $" << dealerOffers[i] << endl;
        cout << endl;
    }
    cout << "Enter 'D' if you would like to make a deal" << endl;
    cout << "\tOR" << endl;
    cout << "Enter 'N' if you would NOT like to make a deal." << endl;
    cout << endl;
    cout << "\t";
    const std::string choice = readWord();
    clearScreen();

    const char answer = choice.empty() ? '\0' : choice[0];  // only the first letter counts
    if (answer == 'D' || answer == 'd') {
        cout << endl;
        cout << "DEAL!" << endl;
        cout << "Congratulations on your winnings." << endl;
        cout << "You will be taking home $" << dealerOffer << " today.  HAVE FUN!" << endl;
        noDeal = false;
        return noDeal;
    }
    if (answer == 'N' || answer == 'n') {
        cout << endl;
        cout << "NO DEAL!" << endl;
        cout << "Alright, you're brave, I like that in " << "a contestant." << endl;
        cout << "You've turned down an offer for $" << dealerOffer << "." << endl;
        cout << "LET'S KEEP PLAYING!" << endl;
    } else {
        cerr << endl;
        cerr << "That answer was neither a 'D' nor an 'N'," << " but we will assume you meant a NO DEAL."
             << endl;
    }
    showBoard();
    noDeal = true;
    return noDeal;
}

/*** Screens ***/

void Game::showBoard()
{
    cout << endl << " Unopend Briefcases" << endl;
    for (int n = 1; n <= kCases; ++n) {
        const std::string text = bc[n - 1] != -1 ? std::to_string(n) : "x";
        cout << " " << centerText(text.c_str(), 10, ' ', '[', ']') << " ";
        if (n % 2 == 0)
            cout << endl;
    }
}

void Game::showMoney()
{
    cout << endl << " Money Available" << endl;
    for (int row = 0; row < kCases / 2; ++row) {
        for (const int i : {row, row + kCases / 2}) {
            const std::string cell = values[i] != -1.0 ? centerText(twoDecimals(values[i]).c_str(), 15, ' ', '[', ']')
                                                       : centerText("|", 15, '|', '[', ']');
            cout << " " << cell << " ";
        }
        cout << endl;
    }
}
