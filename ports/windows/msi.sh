#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The Windows installer as a player meets it, under Wine, in a Wine prefix
# of the test's own: msiexec installs it without a prompt, for the user
# alone; the game and its papers are under the user's Programs folder, a
# Start-menu entry named Vaultmere points at the game, the installed apps
# list it with its version, publisher and licence, and the installed game
# plays About and Quit byte for byte as the zip's does. The same release
# installed again stays one copy; a newer one installs over it and leaves
# one copy, the newer; uninstalling leaves nothing of the game.
# Usage: ports/windows/msi.sh SCRATCH BUILD_DIR VERSION WINE WINESERVER
set -euo pipefail
name=msi scratch=$1 build=$2 version=$3 wine=$4 wineserver=$5
source "$(dirname "$0")/../../tests/lib.sh"

"${CMAKE:-cmake}" --build "$build" --target msi >"$work/log" 2>&1 || { cat "$work/log"; fail "the installer was not made"; }
cp "$build/vaultmere-$version-win64.msi" "$work/release.msi"
pack="$(dirname "$0")/../pack.sh" list="$(dirname "$0")/windows.list"
# The same bytes however long wixl takes, as on a busy machine: made again,
# once with a wixl slowed past a second.
plain
printf '#!/bin/sh\nsleep 1.5\nexec %s "$@"\n' "$(command -v wixl)" >"$plain/wixl"
chmod +x "$plain/wixl"
for run in plain slowed; do
    dirs=$PATH
    [ $run = plain ] || dirs=$plain:$PATH
    PATH=$dirs SOURCE_DATE_EPOCH=1700000000 sh "$pack" msi "$build/zip" "$list" "$work/$run.msi" "$build/vaultmere.wxs" \
        4D2A6E81-3F5B-4C97-8A10-E6B3D7C2F905 >"$work/log" 2>&1 || { cat "$work/log"; fail "ports/pack.sh failed"; }
done
cmp "$work/plain.msi" "$work/slowed.msi" || fail "an installer made by a slower wixl is other bytes"
# A newer release: the same installer, its version and product code raised.
sed -e "s/Version=\"$version\"/Version=\"99.0.0\"/" \
    -e 's/<Product Id="[^"]*"/<Product Id="0B5F3C1D-7E2A-4C86-9D41-5A6E8F2B3C70"/' "$build/vaultmere.wxs" >"$work/newer.wxs"
SOURCE_DATE_EPOCH=0 sh "$pack" msi "$build/zip" "$list" "$work/newer.msi" "$work/newer.wxs" \
    4D2A6E81-3F5B-4C97-8A10-E6B3D7C2F905 >"$work/log" 2>&1 || { cat "$work/log"; fail "the newer installer was not made"; }
# The installer holds what the zip's folder holds, each file by its name,
# which must serve as WiX's identifier: a name with a blank is refused.
mkdir "$work/blank"
cp -R "$build/zip"/. "$work/blank"
echo mine >"$work/blank/my notes"
if SOURCE_DATE_EPOCH=0 sh "$pack" msi "$work/blank" "$list" "$work/blank.msi" "$build/vaultmere.wxs" \
    4D2A6E81-3F5B-4C97-8A10-E6B3D7C2F905 >"$work/log" 2>&1 ||
    ! grep -q -x -F 'pack: the installer holds files of plain names only, not: my notes' "$work/log"; then
    cat "$work/log"
    fail "an installer of a file whose name has a blank was not refused, naming it"
fi

export WINEPREFIX="$work/prefix"
# Where the build gives Wine a TMPDIR (Wine 10 takes none), the test's own.
if [ -n "${TMPDIR:-}" ]; then
    export TMPDIR="$work/tmp"
    mkdir "$TMPDIR"
fi
trap 'status=$?; "$wineserver" -k 2>/dev/null || true; (exit $status); leave' EXIT
"$wine" wineboot --init >"$work/log" 2>&1 || { cat "$work/log"; fail "Wine made no prefix"; }
msiexec() {  # OPTION MSI: as a player's double-click would, but quiet
    (cd "$work" && "$wine" msiexec "$1" "$2" /qn) </dev/null >"$work/log" 2>&1 || { cat "$work/log"; fail "msiexec $*"; }
}
users="$WINEPREFIX/drive_c/users"
folders() { find "$users" -path '*/AppData/Local/Programs/Vaultmere' -type d; }
shortcuts() { find "$users" -path '*/Start Menu/Programs/*' -name 'Vaultmere.lnk'; }
# The installed apps' entries of Vaultmere (Wine keeps a per-user one under HKLM).
entries() {
    for hive in HKCU HKLM; do
        "$wine" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null | tr -d '\r'
    done | grep -A 30 '^HKEY' | awk '/^HKEY/ { key = $0 } /DisplayName +REG_SZ +Vaultmere$/ { print key }'
}
value() {  # KEY NAME
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
one_copy() {  # VERSION
    [ "$(folders | wc -l)" -eq 1 ] || fail "not one copy of the game: $(folders)"
    local held
    # What windows.list says, its folder aside.
    held=$(find "$(folders)" -mindepth 1 -printf './%P\n' | LC_ALL=C sort)
    [ "$held" = "$(listed "$list" | awk '$2 != "./" { print $2 }')" ] || fail "the game's folder holds $held"
    [ "$(entries | wc -l)" -eq 1 ] || fail "not one entry among the installed apps: $(entries)"
    [ "$(value "$(entries)" DisplayVersion)" = "$1" ] || fail "the installed app is not version $1"
}

msiexec /i release.msi
one_copy "$version"
entry=$(entries)
[ "$(value "$entry" Publisher)" = "The Vaultmere authors" ] || fail "the installed app's publisher is $(value "$entry" Publisher)"
[ "$(value "$entry" Comments)" = "Licence: MIT" ] || fail "the installed app does not name its licence"
game="$(folders)/vaultmere.exe"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "not one Start-menu entry: $(shortcuts)"
grep -a -q 'Programs\\Vaultmere\\vaultmere.exe' "$(shortcuts)" || fail "the Start-menu entry does not point at the game"
printf '2\n3\n' | "$wine" "$game" >"$work/installed.txt" || fail "the installed game did not end with status 0"
printf '2\n3\n' | "$wine" "$build/zip/vaultmere.exe" >"$work/zip.txt" || fail "the zip's game did not end with status 0"
cmp "$work/installed.txt" "$work/zip.txt" || fail "the installed game plays otherwise than the zip's"
grep -q 'The idea for the game' "$work/installed.txt" || fail "the installed game showed no About"

msiexec /i release.msi
one_copy "$version"
msiexec /i newer.msi
one_copy 99.0.0
msiexec /x newer.msi
[ -z "$(folders)$(shortcuts)$(entries)" ] || fail "uninstalling left $(folders) $(shortcuts) $(entries)"
! "$wine" reg query 'HKCU\Software\Vaultmere' >/dev/null 2>&1 || fail "uninstalling left HKCU\\Software\\Vaultmere"
echo "msi: $(basename "$build/vaultmere-$version-win64.msi") installed for the user alone, its game, papers, Start-menu entry and installed app's entry in place, the game played as the zip's; installed again, one copy; a newer one over it, one copy; uninstalled, nothing left"
