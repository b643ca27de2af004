#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The static download as a player on any Linux gets it: one top folder with
# the game, its manual page, the README, LICENSE and CHANGELOG; a game with
# no library and no interpreter to load, which plays a game with nothing
# else there: a foreign one under its emulator with an empty library root.
# Usage: ports/cross/static.sh SCRATCH BUILD_DIR ARCHIVE
set -euo pipefail
name=static scratch=$1 build=$2 archive=$3
source "$(dirname "$0")/../../tests/lib.sh"

(umask 077 && "${CMAKE:-cmake}" --build "$build" --target static) >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the archive was not made"; }
top=$(basename "$archive" .tar.gz)
# Exactly what static.list says, at its modes, whatever the umask.
[ "$(tar_gz_listing "$archive" "$top")" = "$(listed "$(dirname "$0")/static.list")" ] ||
    fail "the archive holds other than static.list says: $(tar -tvzf "$archive")"
tar -xzf "$archive" -C "$work"
game="$work/$top/vaultmere"
dynamic=$(readelf -d "$game") headers=$(readelf -h -l "$game")
grep '(NEEDED)' <<<"$dynamic" && fail "the game needs a library (above)"
grep -q 'INTERP' <<<"$headers" && fail "the game asks for a program interpreter"
kind=static
grep -q 'Type: *DYN' <<<"$headers" && kind="static PIE"
if [ ${#emulator[@]} -gt 0 ]; then
    mkdir "$work/empty"
    emulator=("${emulator[0]}" -L "$work/empty")
fi
short_game "$game"
echo "static: $(basename "$archive"): a $kind game with no library and no interpreter, played${emulator:+ under ${emulator[0]##*/} with an empty library root}"
