// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The shell: banner, main menu, farewell, and the screen helpers the game uses.
#include "game.h"
#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>

using std::cerr;
using std::cout;
using std::endl;

void (*quitProgram)(int status) = [](int status) { std::exit(status); };

/*** Screen helpers ***/

void clearScreen()
{
    for (int i = 0; i < 50; ++i)
        cout << endl;
}

std::string centerText(const char *str, int width, char pad, char ldel, char rdel)  // NOLINT(bugprone-easily-swappable-parameters): the cell's own signature
{
    // A text wider than the cell comes back between the delimiters, unpadded.
    long long slack = static_cast<long long>(width) - static_cast<long long>(std::strlen(str));
    if (slack < 0)
        slack = 0;
    std::string formatted(1, ldel);
    formatted.append(static_cast<std::size_t>(slack / 2 + slack % 2), pad);  // odd slack: extra fill on the left
    formatted += str;
    formatted.append(static_cast<std::size_t>(slack / 2), pad);
    formatted += rdel;
    return formatted;
}

/*** Reading the player ***/

std::string readWord()
{
    keepInputBlocking();
    // Once standard output has failed the player sees no more questions:
    // stop rather than play on blind.
    cout.flush();
    if (!cout)
        sayFarewell();
    std::string word;
    std::cin >> std::setw(static_cast<int>(kMaxWord)) >> word;
    if (!std::cin) {
        // End of input, or a read error: the player has gone, so leave as Quit does.
        cout << endl;
        sayFarewell();
        return word;
    }
    // An over-long word keeps its first kMaxWord characters and loses the rest,
    // so that it is still one answer and input without blanks cannot fill memory.
    if (word.size() == kMaxWord) {
        for (int c = std::cin.peek(); c != EOF && std::isspace(c) == 0; c = std::cin.peek())
            std::cin.ignore();
    }
    return word;
}

int toNumber(const std::string &word)
{
    const long long limit = 2147483648LL;  // one past the largest int: enough to clamp either way
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    long long n = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        n = std::min(n * 10 + (word[i] - '0'), limit);
    if (negative)
        return static_cast<int>(-n);
    return static_cast<int>(std::min(n, limit - 1));
}

/*** Banner, menu and farewell ***/

void showIntro()
{
    clearScreen();
    cout << "****************" << endl;
    cout << "**  Welcome to Vaultmere" << endl;
    cout << "**" << endl;
    cout << "**  Written by the Vaultmere authors" << endl;
    cout << "**  2026" << endl;
    cout << "****************" << endl;
}

static void showAbout()
{
    cout << "Vaultmere, a game of briefcases and a banker, by the Vaultmere authors." << endl;
    cout << "The idea for the game came around when I was thinking of the algorithm" << endl;
    cout << "that the banker uses for the show.  I figured that it had to be something" << endl;
    cout << "close to an average of the briefcases left with their potential values, " << endl;
    cout << "but there is definetly a curve to the offers that are given.  " << endl;
    cout << endl;
    cout << "The algorithm that this program uses find the average of the briefcases " << endl;
    cout << "still unopened, and then it multiplies it by a fraction depending on how " << endl;
    cout << "many turns are left in the game.  The offers will increase as the player " << endl;
    cout << "reaches a certain number of turns left, and then will begin to decrease, " << endl;
    cout << "as it is very likely that the contestant is sticking in the game chasing after" << endl;
    cout << "an unreasonable single high briefcase among many smaller briefcases." << endl;
}

void sayFarewell()
{
    cout << "Thank you for playing Vaultmere, from the Vaultmere authors." << endl;
    cout << endl;
    // Output that never arrived is a failure, not a game well ended.
    if (!cout)
        cerr << "vaultmere: cannot write to standard output" << endl;
    quitProgram(cout ? 0 : 1);
}

void startGame()
{
    Game game;  // its construction plays the game; leaving scope releases it
}

void Menu()
{
    for (;;) {
        cout << endl << endl;
        cout << "GAME MENU" << endl;
        cout << "(1) Start Game" << endl;
        cout << "(2) About" << endl;
        cout << "(3) Quit" << endl;
        cout << endl;
        cout << "Please enter your choice: ";
        const std::string choice = readWord();
        cout << endl;
        switch (toNumber(choice)) {
        case 1:
            startGame();
            break;
        case 2:
            showAbout();
            break;
        case 3:
            sayFarewell();
            break;
        default:
            cerr << "What you entered could not be processed." << endl;
            cerr << "I will now show you the menu again." << endl;
            cerr << "Please enter the number of the choice that you would like." << endl;
        }
    }
}
