#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# One whole refused game with the real pauses: wall time against the pauses
# the game must make, 23 x 0.75 s + 8 x 1.5 s = 29.25 s. Prints figures;
# never fails on them. Usage: dev/bench/overhead.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source dev/bench/common.sh "$@"
start=$(date +%s%N)
refused_games 1 | "$build/vaultmere" >/dev/null
end=$(date +%s%N)
awk -v ns="$((end - start))" 'BEGIN {
    printf "a whole game with real pauses: %.3f s for 29.25 s of pauses: overhead ratio %.4f (target under 1.01)\n",
        ns / 1e9, ns / 1e9 / 29.25 }'
