#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the static download: pkg/static.sh GAME PAGE SOURCE_DIR ARCHIVE.tar.gz.
# One top folder named as the archive, with the stripped game, its manual
# page, the README, LICENSE and CHANGELOG. The same bytes from every build of
# a commit: the entries sorted, owned by root, their modes fixed, their times
# the source's date (SOURCE_DATE_EPOCH), and no name or time in the gzip
# header.
set -eu
if [ $# -ne 4 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "usage: SOURCE_DATE_EPOCH=SECONDS [STRIP=STRIP] pkg/static.sh GAME PAGE SOURCE_DIR ARCHIVE.tar.gz" >&2
    exit 2
fi
game=$1 page=$2 src=$3 archive=$4
top=$(basename "$archive" .tar.gz)
work=$(mktemp -d "$(dirname "$archive")/static.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/$top"
"${STRIP:-strip}" -o "$work/$top/vaultmere" "$game"
cp "$page" "$work/$top/vaultmere.6"
cp "$src/README.md" "$src/LICENSE" "$src/CHANGELOG" "$work/$top/"
chmod 0755 "$work/$top" "$work/$top/vaultmere"
chmod 0644 "$work/$top/vaultmere.6" "$work/$top/README.md" "$work/$top/LICENSE" "$work/$top/CHANGELOG"
(cd "$work" && LC_ALL=C timeout 600 tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu \
    --mtime="@$SOURCE_DATE_EPOCH" -cf - "$top") | gzip -9 -n >"$work/$top.tar.gz"
# What a player unpacks: every entry, at its mode.
listing=$(tar -tvzf "$work/$top.tar.gz" | awk '{ print $1, $6 }')
wanted=$(printf 'drwxr-xr-x %s/\n' "$top"; printf -- '-rw-r--r-- %s\n' "$top/CHANGELOG" "$top/LICENSE" "$top/README.md";
         printf -- '-rwxr-xr-x %s\n-rw-r--r-- %s\n' "$top/vaultmere" "$top/vaultmere.6")
[ "$listing" = "$wanted" ] || { printf 'pkg/static.sh: the archive holds\n%s\nnot\n%s\n' "$listing" "$wanted" >&2; exit 1; }
mv "$work/$top.tar.gz" "$archive"
