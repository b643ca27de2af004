#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the Windows zip: pkg/zip.sh GAME_EXE SOURCE_DIR ZIP. One top folder
# with the stripped game, the README, LICENSE and CHANGELOG. The same bytes
# from every build of a commit: the entries in a fixed order, their modes
# fixed, their times the source's date (SOURCE_DATE_EPOCH, which the linker
# also wrote into the game), kept in UTC, and no extra fields.
set -eu
if [ $# -ne 3 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "usage: SOURCE_DATE_EPOCH=SECONDS [STRIP=STRIP] pkg/zip.sh GAME_EXE SOURCE_DIR ZIP" >&2
    exit 2
fi
game=$1 src=$2 zip=$3
top=$(basename "$zip" .zip)
work=$(mktemp -d "$(dirname "$zip")/zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/$top"
"${STRIP:-strip}" -o "$work/$top/vaultmere.exe" "$game"
cp "$src/README.md" "$src/LICENSE" "$src/CHANGELOG" "$work/$top/"
chmod 0755 "$work/$top" "$work/$top/vaultmere.exe"
chmod 0644 "$work/$top/README.md" "$work/$top/LICENSE" "$work/$top/CHANGELOG"
find "$work/$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip"
(cd "$work" && TZ=UTC zip -q -X "$top.zip" "$top/" "$top/CHANGELOG" "$top/LICENSE" "$top/README.md" "$top/vaultmere.exe")
mv "$work/$top.zip" "$zip"
