#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Builds the libFuzzer target with clang and fuzzes the game for SECONDS
# (default 60), starting from the committed corpus. New inputs it finds go to
# build-fuzz/corpus/, a crashing one to build-fuzz/crash-*; once it is fixed,
# copy it into fuzz/corpus/ so that every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
mkdir -p build-fuzz/corpus
status=0
build-fuzz/fuzz/game_fuzz -max_total_time="$seconds" -max_len=10000 -timeout=10 \
    -dict=fuzz/game.dict -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    build-fuzz/corpus fuzz/corpus >build-fuzz/fuzz.log 2>&1 || status=$?
# The summary, or on a crash everything the fuzzer said about it.
if [ "$status" -eq 0 ]; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|INFO: seed corpus)' build-fuzz/fuzz.log
else
    grep -v -E '^#[0-9]+' build-fuzz/fuzz.log | tail -n 60
    ls build-fuzz/crash-* build-fuzz/leak-* build-fuzz/timeout-* 2>/dev/null || true
fi
exit "$status"
