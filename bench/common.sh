# SPDX-License-Identifier: MIT
# Sourced by the benchmarks, from the top of the tree, with their arguments:
# the build to measure (default build/), a scratch folder, and the words of
# whole games.
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command with the test fakes preloaded, so the pauses are skipped.
# By name, from its folder: a preload path cannot hold a blank.
with_fakes() {
    LD_LIBRARY_PATH="$build/tests${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" LD_PRELOAD=libvaultmere_fakes.so "$@"
}

# N whole games, each keeping case 26, opening cases 1 to 23 and refusing
# all eight offers; then Quit.
refused_games() {
    local game n k openings
    game=$(printf '1\n26\n'; n=1; for openings in 6 5 4 3 2 1 1 1; do
        for ((k = 0; k < openings; k++, n++)); do printf '%d\n' "$n"; done; printf 'N\n'; done)
    for ((k = 0; k < $1; k++)); do printf '%s\n' "$game"; done
    printf '3\n'
}
