#!/usr/bin/env bash
# Builds the libFuzzer target with clang and fuzzes the game for SECONDS
# (default 60), starting from the committed corpus. New inputs it finds go to
# build-fuzz/corpus/, a crashing one to build-fuzz/crash-*; copy a crash into
# fuzz/corpus/ once it is fixed, so every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
mkdir -p build-fuzz/corpus
build-fuzz/fuzz/game_fuzz -max_total_time="$seconds" -max_len=10000 -timeout=10 \
    -dict=fuzz/game.dict -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    build-fuzz/corpus fuzz/corpus 2>&1 | grep -E '^(Done|INFO: A corpus|stat::|==|SUMMARY|game_fuzz:)' || true
exit "${PIPESTATUS[0]}"
