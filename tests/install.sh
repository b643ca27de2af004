#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree as a user does (--prefix) and as a packager does
# (DESTDIR), checks that exactly the game and its plain manual page land in
# the configured folders, and plays a game with each copy.
# Usage: tests/install.sh SCRATCH BUILD_DIR BINDIR MANDIR PREFIX
set -euo pipefail
name=install scratch=$1 build=$2 bindir=$3 mandir=$4 prefix=$5
source "$(dirname "$0")/lib.sh"
cmake=${CMAKE:-cmake}

# Exactly the game and its plain page under ROOT/HOME, and the game plays.
installed_at() {  # HOW ROOT HOME
    local files
    files=$(cd "$2" && find . -type f | sort)
    [ "$files" = "$(printf '.%s/%s/vaultmere\n.%s/%s/man6/vaultmere.6' "$3" "$bindir" "$3" "$mandir")" ] ||
        fail "$1 installed other files than the game and its page: $files"
    grep -q '^\.TH VAULTMERE 6 ' "$2$3/$mandir/man6/vaultmere.6" || fail "$1 did not install the page plain"
    short_game "$2$3/$bindir/vaultmere"
}

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/log" || { cat "$work/log"; fail "cmake --install failed"; }
installed_at --prefix "$work/prefix" ""
DESTDIR="$work/dest" "$cmake" --install "$build" >"$work/log" || { cat "$work/log"; fail "DESTDIR install failed"; }
installed_at DESTDIR "$work/dest" "$prefix"
echo "install: $bindir/vaultmere and $mandir/man6/vaultmere.6, under a prefix and under DESTDIR"
