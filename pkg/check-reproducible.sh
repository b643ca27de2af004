#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the .deb, the .rpm, the Windows zip, the web zip and the
# release tarball depend only on the commit: two clones of HEAD in different folders (one
# with a blank), built one after the other under different umasks and time
# zones with no SOURCE_DATE_EPOCH, must give the same bytes; so must the
# tarball made twice, and the packages built from the unpacked tarball,
# outside any git checkout, where the README's test line must pass too.
# Usage: pkg/check-reproducible.sh
set -euo pipefail
top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
fail() { echo "reproducible: $*" >&2; exit 1; }

# Builds every package in a source tree: DIR UMASK TZ. Prints their paths.
packages() (
    cd "$1" && umask "$2" && export TZ=$3
    {
        cmake --workflow --preset deb && cmake --workflow --preset rpm &&
            cmake --preset windows && cmake --build --preset windows --target zip &&
            cmake --preset web && cmake --build --preset web --target webzip
    } >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    ls "$1"/build-deb/vaultmere_*.deb "$1"/build-rpm/vaultmere-*.rpm "$1"/build-windows/vaultmere-*-win64.zip \
        "$1"/build-web/vaultmere-*-web.zip
)
same() {  # FILES FILES WHAT: two lists of packages, in the same order
    local -a one two
    mapfile -t one <<<"$1"
    mapfile -t two <<<"$2"
    [ ${#one[@]} -eq 4 ] && [ ${#two[@]} -eq 4 ] || fail "$3: not every package was made"
    for i in 0 1 2 3; do
        cmp "${one[i]}" "${two[i]}" >&2 || fail "$3 differ: ${one[i]} and ${two[i]}"
    done
}

git clone -q "$top" "$work/one"
git clone -q "$top" "$work/the second clone"
first=$(packages "$work/one" 022 UTC)
second=$(packages "$work/the second clone" 002 Pacific/Kiritimati)
same "$first" "$second" "the packages of two clones"

for clone in one "the second clone"; do
    (cd "$work/$clone" && cmake -B build >/dev/null && cmake --build build --target dist >/dev/null)
done
tarball=$(ls "$work"/one/build/vaultmere-*.tar.gz)
cmp "$tarball" "$work/the second clone/build/$(basename "$tarball")" || fail "two release tarballs differ"
[ "$(tar -tzf "$tarball" | grep -v '/$' | sed 's,^[^/]*/,,' | sort)" = "$(git -C "$top" ls-files | sort)" ] ||
    fail "the tarball does not hold exactly the tracked files"

mkdir "$work/unpacked" && tar -xzf "$tarball" -C "$work/unpacked"
source=$(ls -d "$work"/unpacked/vaultmere-*)
(cd "$source" && cmake --workflow --preset default >"$work/log" 2>&1) || { cat "$work/log"; fail "the tests fail in the unpacked tarball"; }
same "$first" "$(packages "$source" 002 Asia/Tokyo)" "the packages from the tarball and from git"
echo "reproducible: $(basename -a $first | tr '\n' ' ')and $(basename "$tarball") are the same from every build"
