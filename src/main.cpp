// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Vaultmere's entry: the banner once, then the menu until the player quits.
#include "game.h"

int main(int /*argc*/, char ** /*argv*/)  // the game takes no options; arguments are ignored
{
    showIntro();
    Menu();
}
