#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Compares the games inside two releases (dev/release.sh's folders): every
# static download's, the .deb's, the .rpm's, the zip's and the installer's
# executable, and the page's WebAssembly. The Windows game may differ in its
# PE header's time stamp and checksum alone, which follow the last commit.
# Releases of two versions are compared by their files' places, so the
# names may differ in the version alone. Prints one line a game; fails if
# a game differs or is missing from either.
# Usage: dev/same-games.sh OLD_RELEASE NEW_RELEASE
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: dev/same-games.sh OLD_RELEASE NEW_RELEASE" >&2
    exit 2
fi
for need in rpm2cpio=rpm2cpio cpio=cpio dpkg-deb=dpkg unzip=unzip msiextract=msitools; do
    command -v "${need%%=*}" >/dev/null ||
        { echo "same-games: needs ${need%%=*} (on Debian: apt install ${need#*=})" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Where the page holds its game (1.7.0 on), the game's bytes written out
# beside it as vaultmere.wasm, as index.html's first script decodes them.
page_game() {  # SITE
    command -v node >/dev/null || { echo "same-games: needs node, to read the page's game (on Debian: apt install nodejs)" >&2; exit 1; }
    # shellcheck disable=SC2016 # the script is node's, and so are its ${}
    node -e '
        const {readFileSync, writeFileSync} = require("node:fs");
        const [site] = process.argv.slice(1);
        const page = readFileSync(`${site}/index.html`, "utf8");
        const game = page.match(/Uint8Array\.from\("([^"]*)", \(c\) => \(c\.charCodeAt\(0\) - (\d+)\) & 255\)/);
        if (!game)
            throw new Error(`no game in ${site}/index.html`);
        writeFileSync(`${site}/vaultmere.wasm`, Uint8Array.from(game[1], (c) => (c.charCodeAt(0) - game[2]) & 255));
    ' "$1"
}
# A release's own artefacts: those its SHA256SUMS lists, where it has one
# (the folder may hold another release's files), else its vaultmere files.
artefacts() {  # RELEASE: their names
    if [ -f "$1/SHA256SUMS" ]; then
        sed -n 's/^[0-9a-f]\{64\}  //p' "$1/SHA256SUMS"
    else
        (cd "$1" && printf '%s\n' vaultmere[-_]*)
    fi
}
# Each artefact unpacked into FOLDER, under a name without the version.
unpack() {  # RELEASE FOLDER
    local file name
    mkdir "$2"
    artefacts "$1" | while IFS= read -r file; do
        name=$(basename -- "$file" | sed 's/[0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*/V/')
        file="$1/$file"
        case $file in
            *-linux-*.tar.gz) mkdir "$2/$name" && tar -xzf "$file" -C "$2/$name" --strip-components=1 ;;
            *.deb) dpkg-deb -x "$file" "$2/$name" ;;
            *.rpm) mkdir "$2/$name" && (cd "$2/$name" && rpm2cpio "$file" | cpio -idm --quiet) ;;
            *.zip) unzip -q "$file" -d "$2/zip" && mv "$2"/zip/* "$2/$name" && rmdir "$2/zip" &&
                { [ ! -f "$2/$name/index.html" ] || [ -f "$2/$name/vaultmere.wasm" ] || page_game "$2/$name"; } ;;
            *.msi) mkdir "$2/$name" && (cd "$2/$name" && msiextract "$file" >/dev/null) ;;
        esac || { echo "same-games: cannot unpack $file" >&2; exit 1; }
    done
}
# Whether two PE files differ only in the COFF header's TimeDateStamp and
# the optional header's CheckSum.
same_but_stamp() {  # OLD NEW
    local pe stamp sum at
    [ "$(stat -c %s "$1")" = "$(stat -c %s "$2")" ] || return 1
    pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    stamp=$((pe + 8)) sum=$((pe + 24 + 64))
    while read -r at _; do
        at=$((at - 1))
        [ $at -ge $stamp ] && [ $at -lt $((stamp + 4)) ] && continue
        [ $at -ge $sum ] && [ $at -lt $((sum + 4)) ] && continue
        return 1
    done < <(cmp -l "$1" "$2" || true)
}

unpack "$(cd "$1" && pwd)" "$work/old"
unpack "$(cd "$2" && pwd)" "$work/new"
status=0
games=$( (cd "$work/old" && find . -type f \( -name vaultmere -o -name vaultmere.exe -o -name vaultmere.wasm \);
    cd "$work/new" && find . -type f \( -name vaultmere -o -name vaultmere.exe -o -name vaultmere.wasm \)) |
    LC_ALL=C sort -u)
[ -n "$games" ] || { echo "same-games: no game in either release" >&2; exit 1; }
while IFS= read -r game; do
    old="$work/old/$game" new="$work/new/$game"
    if [ ! -f "$old" ] || [ ! -f "$new" ]; then
        echo "missing  $game"; status=1
    elif cmp -s "$old" "$new"; then
        echo "same     $game"
    elif [[ $game == *.exe ]] && same_but_stamp "$old" "$new"; then
        echo "same     $game, but for its PE time stamp and checksum"
    else
        echo "DIFFERS  $game"; status=1
    fi
done <<<"$games"
exit $status
