#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root, reads its manual page and
# plays a short game with the unpacked binary; also installs the build with
# cmake --install under a scratch prefix.
# Usage: tests/package.sh BUILD_DIR FAKES_LIBRARY
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 fakes=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cmake --workflow --preset deb >"$root/build.log" 2>&1 || { cat "$root/build.log"; fail "the deb build failed"; }
deb=$(ls build-deb/vaultmere_*_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = vaultmere ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in section games"
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>=' || fail "dependencies were not computed"

dpkg-deb -x "$deb" "$root/deb"
game="$root/deb/usr/games/vaultmere" page="$root/deb/usr/share/man/man6/vaultmere.6.gz"
[ -x "$game" ] || fail "no /usr/games/vaultmere"
[ -f "$page" ] || fail "no manual page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$root/page.txt")
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
grep -q '^DIAGNOSTICS' "$root/page.txt" || fail "the manual page did not render"

short_game() {  # keep case 4, take the first offer, quit; pauses skipped
    printf '1\n4\n1 2 3 5 6 7\nD\n3\n' |
        ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" LD_PRELOAD="$fakes" "$1" >"$root/game.txt" ||
        fail "$1 did not end with status 0"
    grep -q '^You will be taking home \$[0-9]*000 today\.  HAVE FUN!$' "$root/game.txt" ||
        fail "$1 did not play the game through"
}
short_game "$game"

cmake --install "$build" --prefix "$root/prefix" >/dev/null
[ -f "$root/prefix/share/man/man6/vaultmere.6.gz" ] || fail "cmake --install put no manual page"
short_game "$root/prefix/bin/vaultmere"
echo "package: $deb installs, its manual page renders cleanly, and the game plays"
