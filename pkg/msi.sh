#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the Windows installer of a staged folder with wixl (msitools):
# pkg/msi.sh FOLDER WXS MSI PACKAGE_CODE. The same bytes from every build of
# a commit: wixl reads the clock and the files' times, so both are the
# source's date (SOURCE_DATE_EPOCH; the clock stopped there by faketime), and it
# draws the package code at random, so the summary is set again afterwards
# with msibuild, the code given.
set -eu
if [ $# -ne 4 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "usage: SOURCE_DATE_EPOCH=SECONDS pkg/msi.sh FOLDER WXS MSI PACKAGE_CODE" >&2
    exit 2
fi
for need in wixl=wixl msibuild=msitools faketime=faketime; do
    command -v "${need%%=*}" >/dev/null ||
        { echo "pkg/msi.sh: needs ${need%%=*} (on Debian: apt install ${need#*=})" >&2; exit 1; }
done
folder=$1 wxs=$2 msi=$3 code=$4
work=$(mktemp -d "$(dirname "$msi")/msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$folder"/. "$work"
cp "$wxs" "$work/vaultmere.wxs"
find "$work" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
when=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" "+%Y-%m-%d %H:%M:%S")
cd "$work"
# The clock stopped there (-f): without it faketime lets the clock run, and
# a run slowed past a second would write another time.
TZ=UTC timeout 600 faketime -f "$when" wixl -a x64 -o vaultmere.msi vaultmere.wxs
TZ=UTC timeout 600 faketime -f "$when" msibuild vaultmere.msi -s Vaultmere "The Vaultmere authors" "x64;1033" "{$code}"
mv vaultmere.msi "$msi"
