#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Peak resident memory of one process that plays many whole games, every offer
# refused, pauses skipped: a run of 3,000 games should need no more than a run
# of 30. Prints figures; never fails on them. Usage: dev/bench/memory.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source dev/bench/common.sh "$@"

peak() {  # games -> KiB
    refused_games "$1" >"$work/in"
    /usr/bin/time -f %M -o "$work/peak" \
        "$faked" <"$work/in" >/dev/null
    cat "$work/peak"
}

few=$(peak 30)
many=$(peak 3000)
echo "peak resident memory, 30 games in one process:    $few KiB"
echo "peak resident memory, 3000 games in one process:  $many KiB"
awk -v a="$few" -v b="$many" 'BEGIN { printf "3000 against 30: %+.1f%% (%s)\n", (b - a) * 100 / a,
    (b - a <= a * 0.05 && a - b <= a * 0.05) ? "within 5%" : "NOT within 5%" }'
