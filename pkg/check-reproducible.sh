#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the .deb and the release tarball depend only on the commit:
# two clones of HEAD in different folders, built one after the other under
# different umasks and time zones with no SOURCE_DATE_EPOCH, must give the
# same bytes; so must the tarball made twice, and the .deb built from the
# unpacked tarball, outside any git checkout, where the README's test line
# must pass too. Usage: pkg/check-reproducible.sh
set -euo pipefail
top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
fail() { echo "reproducible: $*" >&2; exit 1; }

# Builds the README's deb line in a source tree: DIR UMASK TZ
deb() (
    cd "$1" && umask "$2" && export TZ=$3 &&
        cmake --workflow --preset deb >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    ls "$1"/build-deb/vaultmere_*.deb
)
same() {  # FILE FILE WHAT
    cmp "$1" "$2" >&2 && return 0
    diff <(dpkg-deb -c "$1" 2>&1) <(dpkg-deb -c "$2" 2>&1) >&2 || true
    fail "$3 differ: $1 and $2"
}

git clone -q "$top" "$work/one"
git clone -q "$top" "$work/the second clone"
first=$(deb "$work/one" 022 UTC)
second=$(deb "$work/the second clone" 002 Pacific/Kiritimati)
same "$first" "$second" "the .deb files of two clones"

for clone in one "the second clone"; do
    (cd "$work/$clone" && cmake -B build >/dev/null && cmake --build build --target dist >/dev/null)
done
tarball=$(ls "$work"/one/build/vaultmere-*.tar.gz)
same "$tarball" "$work/the second clone/build/$(basename "$tarball")" "two release tarballs"
[ "$(tar -tzf "$tarball" | grep -v '/$' | sed 's,^[^/]*/,,' | sort)" = "$(git -C "$top" ls-files | sort)" ] ||
    fail "the tarball does not hold exactly the tracked files"

mkdir "$work/unpacked" && tar -xzf "$tarball" -C "$work/unpacked"
source=$(ls -d "$work"/unpacked/vaultmere-*)
(cd "$source" && cmake --workflow --preset default >"$work/log" 2>&1) || { cat "$work/log"; fail "the tests fail in the unpacked tarball"; }
from_tarball=$(deb "$source" 002 Asia/Tokyo)
same "$first" "$from_tarball" "the .deb from the tarball and from git"
echo "reproducible: $(basename "$first") and $(basename "$tarball") are the same from every build"
