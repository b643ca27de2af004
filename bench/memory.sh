#!/usr/bin/env bash
# Peak resident memory of one process that plays many whole games, every offer
# refused, pauses skipped: a run of 3,000 games should need no more than a run
# of 30. Prints figures; never fails on them. Usage: bench/memory.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One game: keep case 26, open cases 1 to 23, refuse all eight offers.
game=$(printf '1\n26\n'; n=1; for openings in 6 5 4 3 2 1 1 1; do
    for ((k = 0; k < openings; k++, n++)); do printf '%d\n' "$n"; done; printf 'N\n'; done)

peak() {  # games -> KiB
    for ((i = 0; i < $1; i++)); do printf '%s\n' "$game"; done >"$work/in"
    printf '3\n' >>"$work/in"
    LD_PRELOAD="$build/tests/libvaultmere_fakes.so" /usr/bin/time -f %M -o "$work/peak" \
        "$build/vaultmere" <"$work/in" >/dev/null
    cat "$work/peak"
}

few=$(peak 30)
many=$(peak 3000)
echo "peak resident memory, 30 games in one process:    $few KiB"
echo "peak resident memory, 3000 games in one process:  $many KiB"
awk -v a="$few" -v b="$many" 'BEGIN { printf "3000 against 30: %+.1f%% (%s)\n", (b - a) * 100 / a,
    (b - a <= a * 0.05 && a - b <= a * 0.05) ? "within 5%" : "NOT within 5%" }'
