#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree as a user does (--prefix) and as a packager does
# (DESTDIR), checks that exactly the game and its plain manual page land in
# the configured folders, and plays a game with each copy.
# Usage: tests/install.sh SCRATCH BUILD_DIR FAKES BINDIR MANDIR PREFIX
set -euo pipefail
name=install scratch=$1 build=$2 fakes=$3 bindir=$4 mandir=$5 prefix=$6
source "$(dirname "$0")/lib.sh"
cmake=${CMAKE:-cmake}

installed() {  # ROOT: the files under ROOT, one a line
    (cd "$1" && find . -type f | sort)
}

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/log" || { cat "$work/log"; fail "cmake --install failed"; }
[ "$(installed "$work/prefix")" = "$(printf './%s/vaultmere\n./%s/man6/vaultmere.6' "$bindir" "$mandir")" ] ||
    fail "--prefix installed other files than the game and its page: $(installed "$work/prefix")"
grep -q '^\.TH VAULTMERE 6 ' "$work/prefix/$mandir/man6/vaultmere.6" || fail "the page is not installed plain"
short_game "$work/prefix/$bindir/vaultmere"

DESTDIR="$work/dest" "$cmake" --install "$build" >"$work/log" || { cat "$work/log"; fail "DESTDIR install failed"; }
[ "$(installed "$work/dest")" = "$(printf '.%s/%s/vaultmere\n.%s/%s/man6/vaultmere.6' "$prefix" "$bindir" "$prefix" "$mandir")" ] ||
    fail "DESTDIR installed other files than the game and its page: $(installed "$work/dest")"
short_game "$work/dest$prefix/$bindir/vaultmere"
echo "install: $bindir/vaultmere and $mandir/man6/vaultmere.6, under a prefix and under DESTDIR"
