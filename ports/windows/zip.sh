#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The Windows zip as a player gets it: one top folder with the game, the
# README, LICENSE and CHANGELOG; a game that needs no DLL beyond Windows' own;
# and, unpacked, one game played under Wine with its pauses real and its
# lines ended as Windows ends them.
# Usage: ports/windows/zip.sh SCRATCH BUILD_DIR VERSION WINE
set -euo pipefail
name=zip scratch=$1 build=$2 version=$3 wine=$4
source "$(dirname "$0")/../../tests/lib.sh"

(umask 077 && "${CMAKE:-cmake}" --build "$build" --target zip) >"$work/log" 2>&1 || { cat "$work/log"; fail "the zip was not made"; }
zip="$build/vaultmere-$version-win64.zip"
top="vaultmere-$version-win64"
list="$(dirname "$0")/windows.list"
# Exactly what windows.list says, at its modes, whatever the umask.
[ "$(zip_listing "$zip" "$top")" = "$(listed "$list")" ] || fail "the zip holds other than windows.list says: $(unzip -Z "$zip")"
# A listed name with blanks in it is read whole in a zip too.
mkdir "$work/blank" && echo x >"$work/blank/my  notes"
printf '%s\n' 'drwxr-xr-x ./' '-rw-r--r-- ./my  notes' >"$work/blank.list"
SOURCE_DATE_EPOCH=0 sh "$(dirname "$0")/../pack.sh" zip "$work/blank" "$work/blank.list" "$work/blank.zip" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "a zip of a listed name with blanks was refused"; }
# The same bytes in any time zone, though a zip's times are local times.
for zone in UTC Pacific/Kiritimati America/Los_Angeles; do
    mkdir -p "$work/$zone"
    TZ=$zone SOURCE_DATE_EPOCH=1700000000 sh "$(dirname "$0")/../pack.sh" zip "$build/zip" "$list" "$work/$zone/$top.zip" ||
        fail "ports/pack.sh failed in the time zone $zone"
    cmp "$work/UTC/$top.zip" "$work/$zone/$top.zip" || fail "the zip made in the time zone $zone is not the one made in UTC"
done
unzip -q "$zip" -d "$work"
game="$work/$top/vaultmere.exe"

headers=$(x86_64-w64-mingw32-objdump -p "$game")
for protection in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do  # ASLR, high-entropy ASLR, NX
    grep -q -w "$protection" <<<"$headers" || fail "the game is built without $protection"
done
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no imports read from the game"
! grep -v -i -x -E 'kernel32\.dll|msvcrt\.dll|advapi32\.dll|ucrtbase\.dll|api-ms-win-.*\.dll' <<<"$dlls" ||
    fail "the game needs a DLL that Windows does not have"

start=$(date +%s%N)
printf '1\n4\n1 2 3 5 6 7\nD\n3\n' | "$wine" "$game" >"$work/game.txt" || fail "the game did not end with status 0"
elapsed=$((($(date +%s%N) - start) / 1000000))
# Six openings of five 150 ms pauses, and the offer's six of 250 ms.
[ "$elapsed" -ge 6000 ] || fail "the game took $elapsed ms, less than its 6 s of pauses"
tr -d '\r' <"$work/game.txt" | grep -q '^You will be taking home \$[0-9]*000 today\.  HAVE FUN!$' ||
    fail "the game was not played through"
[ "$(grep -c $'\r$' "$work/game.txt")" -eq "$(wc -l <"$work/game.txt")" ] || fail "a line does not end in CRLF"
echo "zip: $(basename "$zip") holds the game and its papers, and a name with blanks is listed whole; the game needs only $(tr '\n' ' ' <<<"$dlls")and played in $elapsed ms"
