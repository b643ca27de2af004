#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes a zip of a folder's files under one top folder named as the zip:
# pkg/zip.sh FOLDER ZIP. The same bytes from every build of a commit: the
# entries in a fixed order, their modes fixed (0755 for folders and
# programs, 0644 for the rest), their times the source's date
# (SOURCE_DATE_EPOCH), kept in UTC, and no extra fields.
set -eu
if [ $# -ne 2 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "usage: SOURCE_DATE_EPOCH=SECONDS pkg/zip.sh FOLDER ZIP" >&2
    exit 2
fi
for need in zip unzip; do
    command -v "$need" >/dev/null || { echo "pkg/zip.sh: needs $need (on Debian: apt install $need)" >&2; exit 1; }
done
folder=$1 zip=$2
top=$(basename "$zip" .zip)
work=$(mktemp -d "$(dirname "$zip")/zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$folder" "$work/$top"
find "$work/$top" -type d -exec chmod 0755 {} +
find "$work/$top" -type f -perm /111 -exec chmod 0755 {} +
find "$work/$top" -type f ! -perm /111 -exec chmod 0644 {} +
find "$work/$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip"
(cd "$work" && find "$top" | LC_ALL=C sort | TZ=UTC timeout 600 zip -q -X "$top.zip" -@)
# What a player unpacks: every entry, at its mode, the licence among them.
listing=$(unzip -Z "$work/$top.zip" |
    awk '/^[-d]r/ { name = $0; for (i = 0; i < 8; i++) sub(/^[^ ]+ +/, "", name); print $1, name }' | LC_ALL=C sort -k 2)
wanted=$(cd "$work" && find "$top" \( -type d -printf '%M %p/\n' \) -o -printf '%M %p\n' | LC_ALL=C sort -k 2)
if [ "$listing" != "$wanted" ] || ! printf '%s\n' "$listing" | grep -q -x -F -- "-rw-r--r-- $top/LICENSE"; then
    printf 'pkg/zip.sh: the zip holds\n%s\nnot\n%s\n' "$listing" "$wanted" >&2
    exit 1
fi
mv "$work/$top.zip" "$zip"
