#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Every benchmark, on the build in BUILD_DIR (default build/). About a minute.
# Usage: dev/bench/run.sh [BUILD_DIR]
set -euo pipefail
if [ $# -gt 1 ]; then
    echo "usage: dev/bench/run.sh [BUILD_DIR]" >&2
    exit 2
fi
cd "$(dirname "$0")/../.."
build=${1:-build}
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
dev/bench/overhead.sh "$build"
dev/bench/speed.sh "$build"
dev/bench/memory.sh "$build"
