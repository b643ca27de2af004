#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The Windows game typed at in a console, as a player types, pauses real:
# Wine's console in a real terminal (tmux). About, a whole game to a deal
# and Quit: the farewell, status 0. Ctrl+Z then Enter, the end of input at
# a Windows console: the farewell, status 0. Ctrl+C at a question: the game
# ends at once, without the farewell. The terminal's suspend key is turned
# off first, or Ctrl+Z would stop Wine itself. Wine's console differs from
# Windows' own in two ways this test allows for: it leaves a line's trailing
# blanks undrawn, so a prompt shows without its last blank; and at Ctrl+C
# Wine 8 ends the program with status 0, where Windows' console ends it
# with STATUS_CONTROL_C_EXIT (0xC000013A), as Wine 10 does too: 58, its
# low byte, as a Unix shell sees it.
# Usage: ports/windows/console.sh SCRATCH GAME WINE
set -euo pipefail
name=console scratch=$1 game=$2 wine=$3
source "$(dirname "$0")/../../tests/lib.sh"

use_terminal
play() {
    rm -f "$status"
    tm kill-server 2>/dev/null || true
    tm new-session -d -x 80 -y 60 "stty susp undef; $(printf '%q ' "$wine" "$game"); echo \$? >$(printf %q "$status")"
    tm set-option -t 0 remain-on-exit on >/dev/null
    await '^Please enter your choice: *$'
}
farewell='Thank you for playing Vaultmere, from the Vaultmere authors.'
said_farewell() { screen | grep -q -x -F "$farewell"; }

play
type 2
await '^an unreasonable single high briefcase among many smaller briefcases\.$'
type 1
await "^Select a briefcase and we'll get started \.\.\. *$"
type 4
for case in 1 2 3 5 6; do
    await "^Briefcase $((case < 4 ? case : case - 1)): *$"
    type "$case"
done
await '^Briefcase 6: *$'
type 7
await "^Enter 'N' if you would NOT like to make a deal\.$"
type D
await '^You will be taking home \$[0-9]*000 today\.  HAVE FUN!$'
type 3
ended "after Quit"
{ [ "$(cat "$status")" = 0 ] && said_farewell; } || fail "Quit did not end the game with the farewell and status 0"

play
tm send-keys C-z
await '^Please enter your choice: *\^Z$'  # Enter once Ctrl+Z is in, as a player's keys come one by one
tm send-keys Enter
ended "after Ctrl+Z and Enter"
{ [ "$(cat "$status")" = 0 ] && said_farewell; } || fail "Ctrl+Z and Enter did not end the game with the farewell and status 0"

play
type 1
await "^Select a briefcase and we'll get started \.\.\. *$"
tm send-keys C-c
ended "after Ctrl+C"
! said_farewell || fail "Ctrl+C ended the game with the farewell"
case $(cat "$status") in
0 | 58) ;;
*) fail "Ctrl+C ended the game with status $(cat "$status"), not Wine 8's 0 nor STATUS_CONTROL_C_EXIT's 58" ;;
esac
echo "console: typed at in Wine's console, About, a game to a deal and Quit, then Ctrl+Z and Enter, each ended with the farewell and status 0; Ctrl+C at a question ended the game at once, status $(cat "$status")"
