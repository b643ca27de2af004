# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced by the benchmarks, from the top of the tree, with their arguments:
# the build to measure (default build/), a scratch folder, the test build of
# the game, whose pauses are skipped, and the words of whole games.
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x /usr/bin/time ] || { echo "bench: needs /usr/bin/time (on Debian: apt install time)" >&2; exit 1; }
# Both games are built here if they are not yet, in a tree configured as
# the test line configures it if it is not yet; a tree configured without
# the tests has no test build, and then nothing is built or measured.
if ! { [ -f "$build/CMakeCache.txt" ] || cmake --preset default -B "$build" >"$work/build.log" 2>&1; }; then
    echo "bench: cannot configure $build:" >&2
    tail -n 3 "$work/build.log" >&2
    exit 1
fi
if [ ! -f "$build/tests/CTestTestfile.cmake" ]; then
    echo "bench: $build has no test build (vaultmere_faked): configure it with the tests, as the test line does" \
         "(GoogleTest needed: on Debian, apt install libgtest-dev)" >&2
    exit 1
fi
if ! cmake --build "$build" --target vaultmere vaultmere_faked >"$work/build.log" 2>&1; then
    echo "bench: cannot build the game and its test build (vaultmere_faked) in $build:" >&2
    tail -n 3 "$work/build.log" >&2
    exit 1
fi
faked="$build/tests/vaultmere_faked"
# Make sure: a benchmark that paused for real would take hours.
printf '1\n1\n2\n' | VAULTMERE_FAKE_LOG="$work/calls" "$faked" >/dev/null 2>&1 || true
grep -q '^usleep ' "$work/calls" 2>/dev/null || { echo "bench: $faked does not skip its pauses" >&2; exit 1; }

# N whole games, each keeping case 26, opening cases 1 to 23 and refusing
# all eight offers; then Quit.
refused_games() {
    local game n k openings
    game=$(printf '1\n26\n'; n=1; for openings in 6 5 4 3 2 1 1 1; do
        for ((k = 0; k < openings; k++, n++)); do printf '%d\n' "$n"; done; printf 'N\n'; done)
    for ((k = 0; k < $1; k++)); do printf '%s\n' "$game"; done
    printf '3\n'
}
