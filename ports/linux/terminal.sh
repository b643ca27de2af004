#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Plays one game in a real terminal, as a person would type it, pauses real:
# tmux on a private socket with an 80x60 window. Checks the screen after the
# pick, after an opening and at the offer. Usage: ports/linux/terminal.sh SCRATCH GAME
set -euo pipefail
name=terminal scratch=$1 game=$2
source "$(dirname "$0")/../../tests/lib.sh"

use_terminal
now() { date +%s%N; }
# Types a word and awaits what it brings; sets elapsed to the milliseconds taken.
answer() {
    local start
    start=$(now)
    type "$1"
    await "$2"
    elapsed=$(( ($(now) - start) / 1000000 ))
}
shows() { screen | grep -q -x -- "$1" || fail "the screen does not show: $1"; }

tm new-session -d -x 80 -y 60 "$(printf '%q ' "${emulator[@]}" "$game"; printf '; echo $? >%q' "$status")"
tm set-option -t 0 remain-on-exit on >/dev/null
await '^Please enter your choice: $'
shows '\*\*  Welcome to Vaultmere'

answer 1 "^Select a briefcase and we'll get started ... $"
shows ' \[     3    \]  \[     4    \]'
answer 4 '^Briefcase 1:  $'
shows ' \[     3    \]  \[     x    \]'
shows 'Please select 6 cases to be opened\.'

answer 1 '^Briefcase 2:  $'
[ "$elapsed" -ge 750 ] || fail "the opening took $elapsed ms, not the five pauses of 150 ms"
shows 'You have chosen briefcase number 1\.'
for dots in .. ... .... ..... ......; do shows "$dots"; done
shows 'And the dollar amount contained within this briefcase is \.\.\. [0-9]*\.[0-9][0-9]'
[ "$(screen | grep -c -F '[|||||||||||||||]')" -eq 1 ] || fail "not exactly one amount is barred"
shows ' \[     x    \]  \[     2    \]'
shows ' \[     3    \]  \[     x    \]'

prompt=2
for case in 2 3 5 6; do
    prompt=$((prompt + 1))
    answer "$case" "^Briefcase $prompt:  \$"
done
answer 7 "^Enter 'N' if you would NOT like to make a deal\.$"
[ "$elapsed" -ge 2250 ] || fail "opening and offer took $elapsed ms, not 0.75 s and 1.5 s of pauses"
shows 'It looks like we are getting a call from the dealer\.'
shows 'He wants to know if you would make a deal for'
shows 'Would you like to make a deal?'
offer=$(screen | grep -x '\$[0-9]*000') || fail "no offer in whole thousands"
screen | grep -q 'YOUR PREVIOUS OFFERS' && fail "a first offer has no earlier offers"

answer D '^Please enter your choice: $'
shows 'DEAL!'
shows "You will be taking home \\\$${offer#\$} today\.  HAVE FUN!"
type 3
ended "after Quit"
[ "$(cat "$status")" = 0 ] || fail "the game did not end with status 0"
shows 'Thank you for playing Vaultmere, from the Vaultmere authors\.'
echo "terminal: one game played in tmux, pauses felt, offer $offer taken"
