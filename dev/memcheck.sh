#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Plays a few whole games (a deal, a game refused to the reveal, refused
# entries, junk words at the menu) under valgrind's memcheck and totals its
# findings. Fails on any error or any leak. Usage: dev/memcheck.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
command -v valgrind >/dev/null || { echo "memcheck: needs valgrind (on Debian: apt install valgrind)" >&2; exit 1; }
# Built here if it is not yet; a tree configured without the tests has none.
if ! cmake --build "$build" --target transcript_test >"$logs/build.txt" 2>&1; then
    tail -n 3 "$logs/build.txt" >&2
    echo "memcheck: cannot build the transcript tests in $build: configure it with the tests, as the test line does (GoogleTest needed: on Debian, apt install libgtest-dev)" >&2
    exit 1
fi

VAULTMERE_RUN_WRAPPER="valgrind --tool=memcheck --leak-check=full --error-exitcode=99 --log-file=$logs/%p.log" \
    "$build/tests/transcript_test" \
    --gtest_filter='Files/Transcript.*game_deal_first:Files/Transcript.*game_refused*:Files/Transcript.*menu_refused_words' \
    >"$logs/tests.txt" 2>&1 || { cat "$logs/tests.txt"; status=1; }

logged=("$logs"/*.log)
runs=${#logged[@]}
errors=$(awk '/ERROR SUMMARY/ {n += $4} END {print n + 0}' "$logs"/*.log)
definite=$(awk '/definitely lost:/ {gsub(",", "", $4); n += $4} END {print n + 0}' "$logs"/*.log)
possible=$(awk '/possibly lost:/ {gsub(",", "", $4); n += $4} END {print n + 0}' "$logs"/*.log)
echo "memcheck: $runs runs, $errors errors, $definite bytes definitely lost, $possible bytes possibly lost"
[ "${status:-0}" -eq 0 ] && [ "$errors" -eq 0 ] && [ "$definite" -eq 0 ] && [ "$runs" -ge 8 ]
