#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Checks a release's artefacts as users get them, in the folder that
# dev/release.sh filled: every native game stripped, with no debugging
# information; each file of dev/release-sizes.txt within 2 % of its figure
# (a release built for debugging weighs far more); the page's game without
# C++ exceptions; and every compressed copy in the web zip decoding to its
# file.
# Usage: dev/check-release.sh OUT
set -euo pipefail
out=$1
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "release check: $*" >&2; exit 1; }
version=$(sed -n 's/^project(vaultmere VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt")

# ELF games, from each static download and the .deb.
stripped_elf() {  # GAME WHERE
    local sections
    sections=$(readelf -S -W "$1") || fail "$2: not an ELF file"
    ! grep -q -E '\.(debug_[a-z]+|symtab) ' <<<"$sections" || fail "$2 is not stripped: it has $(grep -o -E '\.(debug_[a-z]+|symtab) ' <<<"$sections" | tr -d ' ' | sort -u | tr '\n' ' ')"
}
games=0
for archive in "$out"/vaultmere-"$version"-linux-*.tar.gz; do
    mkdir "$work/static" && tar -xzf "$archive" -C "$work/static"
    stripped_elf "$work/static"/*/vaultmere "$(basename "$archive")"
    rm -rf "$work/static"
    games=$((games + 1))
done
dpkg-deb -x "$out"/vaultmere_"$version"_*.deb "$work/deb"
stripped_elf "$work/deb/usr/games/vaultmere" "the .deb's game"
unzip -q "$out/vaultmere-$version-win64.zip" -d "$work/zip"
! x86_64-w64-mingw32-objdump -h "$work"/zip/*/vaultmere.exe | grep -q -E ' \.debug_' ||
    fail "the Windows zip's game carries debugging information"
games=$((games + 2))

# The sizes, within 2 % of their figures.
while read -r artefact file figure; do
    artefact=${artefact//VERSION/$version} file=${file//VERSION/$version}
    rm -rf "$work/sized" && mkdir "$work/sized"
    unzip -q "$out/$artefact" "$file" -d "$work/sized" || fail "$artefact holds no $file"
    size=$(wc -c <"$work/sized/$file")
    ((size * 100 <= figure * 102 && size * 100 >= figure * 98)) ||
        fail "$file in $artefact weighs $size bytes, not within 2 % of $figure (dev/release-sizes.txt)"
    echo "release check: $file, $size bytes (figure $figure)"
done < <(grep -v -e '^#' -e '^$' "$top/dev/release-sizes.txt")

# Each .gz and .br of the site, the same bytes as its file once decoded.
mkdir "$work/web" && unzip -q "$out/vaultmere-$version-web.zip" -d "$work/web"
# The page's game throws nothing, and links none of the C++ library's
# throwing: with it, the page would import it from its glue by name.
! grep -q -F __cxa_throw "$work"/web/*/index.html || fail "the page's game links C++ exceptions (__cxa_throw)"
# shellcheck disable=SC2016 # the ${...} are JavaScript's own
copies=$(cd "$work/web" && node -e '
    const {readFileSync} = require("node:fs"), zlib = require("node:zlib"), {execSync} = require("node:child_process");
    const names = execSync("find . -name \"*.gz\" -o -name \"*.br\"").toString().trim().split("\n");
    for (const name of names) {
      const packed = readFileSync(name), plain = readFileSync(name.slice(0, -3));
      const decoded = name.endsWith(".gz") ? zlib.gunzipSync(packed) : zlib.brotliDecompressSync(packed);
      if (!decoded.equals(plain))
        throw new Error(`${name} does not decode to ${name.slice(0, -3)}`);
    }
    console.log(names.length);') || fail "a compressed copy of the site does not decode to its file (above)"
[ "$copies" -gt 0 ] || fail "the web zip holds no compressed copy"
echo "release check: $games games stripped, the sizes within 2 %, the page without exceptions, and the web zip's $copies compressed copies each its file"
