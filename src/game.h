// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Vaultmere: twenty-six briefcases, one banker, eight offers.
//
// One header for the whole program: the Game class, which plays one game
// from its constructor, and the shell's helpers that the game's screens share.
#ifndef VAULTMERE_GAME_H
#define VAULTMERE_GAME_H

#include <cstddef>
#include <string>
#include <vector>

constexpr int kCases = 26;  // briefcases on a fresh board, and prizes in the table

/*** Shell (ui.cpp) ***/

void showIntro();
void Menu();  // never returns: the program ends through Quit
void startGame();

// Pushes the old screen out of sight with 50 flushed line ends.
void clearScreen();
// One cell: str centred in width characters of pad, between ldel and rdel.
std::string centerText(const char *str, int width, char pad, char ldel, char rdel);

// The player's next word, at most kMaxWord characters of it. At the end of
// input it ends the program as Quit does, so no question can repeat forever;
// once standard output has failed it ends it with status 1.
constexpr std::size_t kMaxWord = 4096;
std::string readWord();
// A word as a number: sign and leading digits, 0 if none, clamped to 32 bits.
int toNumber(const std::string &word);
// Writes the farewell and ends the program: status 0, or 1 if output failed.
void sayFarewell();
// How the program ends. The shipped program leaves it at exit(); a harness
// that plays many games in one process points it elsewhere.
extern void (*quitProgram)(int status);

/*** Game (game.cpp) ***/

// Deals the amount indices 0..25 into the board's slots, from the clock-seeded
// C library generator.
void shuffleCases(int bc[kCases]);
// The banker's offer for a board: whole thousands of dollars, rounded down.
int dealerOfferFor(const int bc[kCases], const double values[kCases]);

class Game {
public:
    Game();  // sets up and plays one whole game
    ~Game() = default;
    [[nodiscard]] bool deal() const;  // noDeal: true unless the player took an offer

private:
    void setupBriefcases();
    void setupValues();
    int chooseMainBC();
    void openBC(int caseNo);
    bool visitDealer();
    void showBoard();
    void showMoney();

    bool noDeal = true;             // false once the player has taken an offer; read by deal()
    std::vector<int> dealerOffers;  // every offer of this game, oldest first
    int dealerOffer = 0;            // the latest offer, in whole dollars
    int bc[kCases];                 // amount index inside each case; -1 once off the board
    double values[kCases];          // the prizes, ascending; -1.0 once revealed
    int firstBC = 0;                // amount index inside the player's own case
};

#endif
