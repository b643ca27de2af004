#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The page: what a player downloads, raw and gzip'd, and the time from
# loading it to the menu in headless Chromium, opened from the folder
# (file://) and served to a slow phone (Lighthouse's mobile profile,
# gzip'd and plain, with its first paint), side by side with the page of
# the last release, built here from its commit; then an opening's pauses.
# Prints figures; never fails on them. Builds the web tree if it is not yet.
# Usage: dev/bench/web.sh [WEB_BUILD_DIR [COMMIT]], COMMIT the page to compare
# with: by default the release before this tree's version, the commit before
# the one that raised CMakeLists.txt's version to it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { [ -f "$build/CMakeCache.txt" ] || cmake --preset web -B "$build" >"$work/log" 2>&1; } ||
    ! cmake --build "$build" --target site npm >>"$work/log" 2>&1; then
    tail -n 5 "$work/log" >&2
    echo "bench: cannot build the site and the tests' packages in $build (it needs emscripten and npm: see doc/building.md)" >&2
    exit 1
fi
chromium=${VAULTMERE_CHROMIUM:-$(command -v chromium)} ||
    { echo "bench: needs chromium (on Debian: apt install chromium)" >&2; exit 1; }

# The page to compare with: COMMIT, or the release before this one. A
# release's work starts by raising the version, so the commit before the
# oldest that says this version is the last of the release before. With
# the version raised but not committed, that is HEAD.
release_before() {
    local version raised='' commit
    version=$(sed -n 's/^project(vaultmere VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
    for commit in $(git log --format=%H -- CMakeLists.txt); do
        git show "$commit:CMakeLists.txt" | grep -q "^project(vaultmere VERSION $version$" || break
        raised=$commit
    done
    if [ -z "$raised" ]; then
        git rev-parse --verify -q HEAD
    else
        git rev-parse --verify -q "$raised^"
    fi
}
commit=${2:-$(release_before || true)}
[ -n "$commit" ] || { echo "bench: no release before this one in the history: give the commit of the page to compare with" >&2; exit 1; }
echo "bench: this tree against $(git log -1 --format='%h (%s)' "$commit" | cut -c1-80)"
mkdir "$work/other"
git archive "$commit" | tar -x -C "$work/other"
if ! (cd "$work/other" && cmake --preset web -B build -DBUILD_TESTING=OFF && cmake --build build --target site) \
    >"$work/other.log" 2>&1; then
    tail -n 5 "$work/other.log" >&2
    echo "bench: cannot build the page of $commit" >&2
    exit 1
fi

# What a served page loads (not the copies compressed ahead, nor, in a
# release before 1.7.0, the WebAssembly inside a script that only file://
# needed), and the game's own files where the page does not hold them.
weigh() {  # NAME SITE
    local raw=0 packed=0 files=0 file game=''
    for file in "$2"/*; do
        case $file in *.gz | *.br | */vaultmere-wasm.js | */LICENSE*) continue ;; esac
        raw=$((raw + $(wc -c <"$file"))) packed=$((packed + $(gzip -9 -c "$file" | wc -c))) files=$((files + 1))
    done
    if [ -f "$2/vaultmere.wasm" ]; then
        game="; the game's WebAssembly $(($(gzip -9 -c "$2/vaultmere.wasm" | wc -c) / 1024)) KiB gzip'd,"
        game+=" its script $(($(gzip -9 -c "$2/vaultmere.js" | wc -c) / 1024)) KiB"
    fi
    echo "$1: $((raw / 1024)) KiB in $files files, $((packed / 1024)) KiB gzip'd$game"
}
weigh "this page" "$build/site"
weigh "the other" "$work/other/build/site"

# Lighthouse, as dev/bench/package-lock.json pins it, in this run's folder.
lighthouse=()
mkdir "$work/lighthouse"
cp dev/bench/package.json dev/bench/package-lock.json ports/web/.npmrc "$work/lighthouse/"
if npm_config_cache="$work/lighthouse/cache" npm ci --prefix "$work/lighthouse" --ignore-scripts --no-audit --no-fund \
    --loglevel=error >"$work/lighthouse.log" 2>&1; then
    lighthouse=(VAULTMERE_LIGHTHOUSE="$work/lighthouse/node_modules/.bin/lighthouse"
                VAULTMERE_LIGHTHOUSE_VERSION="$(sed -n 's/.*"lighthouse": "\(.*\)".*/\1/p' dev/bench/package.json)")
else
    echo "bench: Lighthouse could not be installed, so no scores: $(tail -n 1 "$work/lighthouse.log")"
fi
env HOME="$work" TMPDIR="$work" VAULTMERE_CHROMIUM="$chromium" "${lighthouse[@]}" \
    node dev/bench/web.mjs "$build/site" "$build/npm/node_modules" "$work/other/build/site"
