#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The page: what a player downloads, raw and gzip'd, and the time from
# loading it to the menu's prompt in headless Chromium, opened from the
# folder (file://) and served to a slow phone (Lighthouse's mobile profile,
# gzip'd and plain, with its first paint); then an opening's pauses. Prints
# figures; never fails on them. Builds the web tree if it is not yet.
# Usage: bench/web.sh [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { [ -f "$build/CMakeCache.txt" ] || cmake --preset web >"$work/log" 2>&1; } ||
    ! cmake --build "$build" --target site >>"$work/log" 2>&1; then
    tail -n 5 "$work/log" >&2
    echo "bench: cannot build the site in $build (it needs emscripten and npm: see the README)" >&2
    exit 1
fi
chromium=${VAULTMERE_CHROMIUM:-$(command -v chromium)} ||
    { echo "bench: needs chromium (on Debian: apt install chromium)" >&2; exit 1; }

# What a served page loads (not the copies compressed ahead, nor the
# WebAssembly inside a script that only file:// needs).
raw=0 packed=0 files=0
for file in "$build"/site/*; do
    case $file in *.gz | *.br | */vaultmere-wasm.js | */LICENSE*) continue ;; esac
    raw=$((raw + $(wc -c <"$file"))) packed=$((packed + $(gzip -9 -c "$file" | wc -c))) files=$((files + 1))
done
game=$(($(gzip -9 -c "$build/site/vaultmere.js" | wc -c) + $(gzip -9 -c "$build/site/vaultmere.wasm" | wc -c)))
echo "the page: $((raw / 1024)) KiB in $files files, $((packed / 1024)) KiB gzip'd (the game $((game / 1024)) KiB of it)"
HOME=$work TMPDIR=$work VAULTMERE_CHROMIUM=$chromium node bench/web.mjs "$build/site" "$build/npm/node_modules"
