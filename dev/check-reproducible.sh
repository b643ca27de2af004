#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Checks that every artefact the project ships depends only on the commit:
# dev/release.sh in two clones of HEAD in different folders (one short and
# plain, one deep, with blanks, names in several scripts and the characters
# a shell or a pattern would read), run one after
# the other under different umasks and time zones with no
# SOURCE_DATE_EPOCH, must give the same SHA256SUMS, and a default tree,
# with debugging information, the same .deb in each. The release
# tarball must hold exactly the tracked files; unpacked, outside any git
# checkout, the README's test line must pass there, and dev/release.sh must
# make the same artefacts from it again. The first release is also checked
# as users get it (dev/check-release.sh), and dev/same-games.sh is proven on
# the two. Usage: dev/check-reproducible.sh
set -euo pipefail
top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
fail() { echo "reproducible: $*" >&2; exit 1; }

release() {  # SOURCE UMASK TZ OUT
    (cd "$1" && umask "$2" && TZ=$3 dev/release.sh "$4") >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "dev/release.sh failed in $1"; }
}

second="$work/Mes jeux préférés (copie) de l'équipe & co/[x] *? \$5 %{x} ! ~/Загрузки ダウンロード/the second clone"
mkdir -p "$(dirname "$second")"
git clone -q "$top" "$work/one"
git clone -q "$top" "$second"
# The first goes into a folder that holds another release's file already,
# which its SHA256SUMS must not list.
mkdir "$work/out one" && echo older >"$work/out one/vaultmere-0.9.0-web.zip"
release "$work/one" 022 UTC "$work/out one"
release "$second" 002 Pacific/Kiritimati "$work/out two"
diff "$work/out one/SHA256SUMS" "$work/out two/SHA256SUMS" >&2 || fail "two clones' artefacts differ (above)"
"$top/dev/check-release.sh" "$work/out one" || fail "the release is not as users should get it (above)"

# dev/same-games.sh finds the same games in the two, the page's read out of
# the page as it is built; and in the zip it tells the exe's PE time stamp
# and checksum, and those alone, from a change to its code.
"$top/dev/same-games.sh" "$work/out one" "$work/out two" >"$work/games" ||
    { cat "$work/games" >&2; fail "dev/same-games.sh finds the two releases' games differ (above)"; }
grep -q -x -F "same     ./vaultmere-V-web.zip/vaultmere.wasm" "$work/games" ||
    { cat "$work/games" >&2; fail "dev/same-games.sh did not read the page's game (above)"; }
# A copy of the zip with bytes of its exe changed, counted from the PE
# header: TimeDateStamp is at 8, CheckSum at 88.
zip_changed() {  # OUT OFFSET...
    local exe pe at
    mkdir -p "$1" "$work/zip" && (cd "$work/zip" && unzip -q "$work/out one"/vaultmere-*-win64.zip)
    exe=$(find "$work/zip" -name vaultmere.exe)
    pe=$(od -An -t u4 -j 60 -N 4 "$exe" | tr -d ' ')
    for at in "${@:2}"; do
        printf '\377' | dd of="$exe" bs=1 seek=$((pe + at)) conv=notrunc status=none
    done
    (cd "$work/zip" && zip -q -X -r "$1/$(basename "$work/out one"/vaultmere-*-win64.zip)" .)
    rm -rf "$work/zip"
}
mkdir "$work/zip only" && cp "$work/out one"/vaultmere-*-win64.zip "$work/zip only/"
zip_changed "$work/stamped" 11 91
if ! "$top/dev/same-games.sh" "$work/zip only" "$work/stamped" >"$work/games" ||
    ! grep -q -x -F "same     ./vaultmere-V-win64.zip/vaultmere.exe, but for its PE time stamp and checksum" "$work/games"; then
    cat "$work/games" >&2
    fail "dev/same-games.sh did not pass an exe that differs in its stamp and checksum alone"
fi
zip_changed "$work/changed" 12
if "$top/dev/same-games.sh" "$work/zip only" "$work/changed" >"$work/games" ||
    ! grep -q -x -F "DIFFERS  ./vaultmere-V-win64.zip/vaultmere.exe" "$work/games"; then
    cat "$work/games" >&2
    fail "dev/same-games.sh passed an exe changed just past its time stamp"
fi

# A default tree, built with debugging information, packs the same .deb in
# either clone: no folder of its own is left in the game.
for clone in "$work/one" "$second"; do
    (cd "$clone" && cmake --preset default -DBUILD_TESTING=OFF && cmake --build build --target deb) >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the default tree's .deb failed in $clone"; }
done
cmp "$work/one"/build/vaultmere_*.deb "$second"/build/vaultmere_*.deb >&2 ||
    fail "a default tree's .deb differs between two folders"

tarball="$work/out one/$(sed -n 's/^.*  \(vaultmere-[0-9.]*\.tar\.gz\)$/\1/p' "$work/out one/SHA256SUMS")"
[ "$(tar -tzf "$tarball" | grep -v '/$' | sed 's,^[^/]*/,,' | sort)" = "$(git -C "$top" ls-files | sort)" ] ||
    fail "the tarball does not hold exactly the tracked files"
mkdir "$work/unpacked" && tar -xzf "$tarball" -C "$work/unpacked"
source=$(ls -d "$work"/unpacked/vaultmere-*)
(cd "$source" && cmake --workflow --preset default >"$work/log" 2>&1) || { cat "$work/log"; fail "the tests fail in the unpacked tarball"; }
release "$source" 002 Asia/Tokyo "$work/out three"
# Every artefact but the tarball and its SPDX document, which only git makes.
# SHA256SUMS lists every artefact a release ships, as the docs name them,
# made on an amd64 machine: the static downloads for it, i386 and each of
# cmake/arches.txt.
version=$(sed -n 's/^project(vaultmere VERSION \([0-9.]*\)$/\1/p' "$top/CMakeLists.txt")
v=$version
shipped=$( { printf '%s\n' "vaultmere-$v.tar.gz" "vaultmere-$v.spdx" "vaultmere_${v}_amd64.deb" "vaultmere-$v-1.x86_64.rpm" \
    "vaultmere-$v-win64.zip" "vaultmere-$v-win64.msi" "vaultmere-$v-web.zip" "vaultmere-$v-linux-amd64.tar.gz" \
    "vaultmere-$v-linux-i386.tar.gz"
    sed -n "s/^\([a-z0-9]\{1,\}\) .*/vaultmere-$v-linux-\1.tar.gz/p" "$top/cmake/arches.txt"; } | LC_ALL=C sort)
[ -n "$version" ] || fail "no version found in CMakeLists.txt"
[ "$(sed 's/.*  //' "$work/out one/SHA256SUMS")" = "$shipped" ] ||
    fail "SHA256SUMS lists $(sed 's/.*  //' "$work/out one/SHA256SUMS" | tr '\n' ' '), not $(tr '\n' ' ' <<<"$shipped")"
[ "$(wc -l <"$work/out three/SHA256SUMS")" -eq "$(($(wc -l <"$work/out one/SHA256SUMS") - 2))" ] ||
    fail "the unpacked tarball did not make every other artefact"
grep -v -x -F -f "$work/out one/SHA256SUMS" "$work/out three/SHA256SUMS" >&2 &&
    fail "the artefacts above differ between the unpacked tarball and git"
echo "reproducible: the same $(wc -l <"$work/out one/SHA256SUMS") artefacts from every build: $(sed 's/.*  //' "$work/out one/SHA256SUMS" | tr '\n' ' ')"
