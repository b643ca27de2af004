#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# CPU time per whole game with the pauses skipped, and the time from start to
# the menu beside a trivial C++ program that prints one line, measured side by
# side. Prints figures; never fails on them. Usage: dev/bench/speed.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source dev/bench/common.sh "$@"

games=500
refused_games "$games" >"$work/in"
/usr/bin/time -f '%U %S' -o "$work/cpu" \
    "$faked" <"$work/in" >/dev/null
awk -v n="$games" '{ printf "CPU time per game, pauses skipped: %.3f ms (%d games in one process)\n",
    ($1 + $2) * 1000 / n, n }' "$work/cpu"

# Start to menu: the game reads the end of input at its first question and
# leaves at once; the other program just prints a line.
printf '#include <iostream>\nint main() { std::cout << "hello" << std::endl; }\n' >"$work/trivial.cpp"
"${CXX:-c++}" -O2 -o "$work/trivial" "$work/trivial.cpp"
runs=300
ns() { date +%s%N; }
batch() {  # program -> nanoseconds for $runs runs
    local start i
    start=$(ns)
    for ((i = 0; i < runs; i++)); do "$1" </dev/null >/dev/null; done
    echo $(($(ns) - start))
}
game=0 trivial=0
for _ in 1 2 3 4 5; do  # alternate, so both see the same machine
    game=$((game + $(batch "$build/vaultmere")))
    trivial=$((trivial + $(batch "$work/trivial")))
done
awk -v g="$game" -v t="$trivial" -v n="$((runs * 5))" 'BEGIN {
    printf "start to menu: %.3f ms; trivial program: %.3f ms; ratio %.2f (%d runs each)\n",
        g / n / 1e6, t / n / 1e6, g / t, n }'
