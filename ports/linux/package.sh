#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .deb of the build tree, lints it, unpacks it, checks what a
# Debian package must hold, and plays a game with the unpacked binary.
# Usage: ports/linux/package.sh SCRATCH BUILD_DIR VERSION
set -euo pipefail
name=package scratch=$1 build=$2 version=$3
source "$(dirname "$0")/../../tests/lib.sh"

here=$(dirname "$0")
# Under a umask that would make its folders group-writable.
(umask 002 && "$here/../pack.sh" deb "$build" "$here/deb.list" "$work") >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the .deb was not made"; }
deb=$(ls "$work"/vaultmere_"$version"_*.deb)
TMPDIR="$work" "$here/lint.sh" "$deb" >"$work/lint" 2>&1 || { cat "$work/lint"; fail "lintian: $(basename "$deb")"; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vaultmere ] || fail "wrong package name"
[ "$(field Section)" = games ] || fail "not in section games"
# The C library: libc6, or libc6-i386 for a 32-bit build on a 64-bit system.
field Depends | grep -Eq '(^|, )libc6(-i386)? \(>= ' || fail "dependencies were not computed: $(field Depends)"
field Maintainer | grep -q '^[^<>]* <[^<>@ ]*@[^<>@ ]*>$' || fail "the maintainer is not Name <address>"

# Exactly what deb.list says, at its modes, whatever the umask; owned by
# root, one time stamp for all.
listing=$(dpkg-deb -c "$deb")
[ "$(deb_listing "$deb")" = "$(listed "$here/deb.list")" ] ||
    fail "it holds other than deb.list says: $listing"
! grep -v '^[-d]rw[-x]r-[-x]r-[-x] root/root ' <<<"$listing" || fail "modes or owners vary"
! grep '^d' <<<"$listing" | grep -v '^drwxr-xr-x' || fail "a directory is not 0755"
[ "$(awk '{print $4, $5}' <<<"$listing" | sort -u | wc -l)" -eq 1 ] || fail "the files carry different times"

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/vaultmere"
gzip -t <"$work/root/usr/share/man/man6/vaultmere.6.gz" || fail "no compressed manual page"
grep -q '^License: Expat$' "$doc/copyright" || fail "no licence in the copyright file"
grep -q '^ THE SOFTWARE IS PROVIDED "AS IS"' "$doc/copyright" || fail "the licence text is not in full"
[ "$(gzip -dc <"$doc/changelog.gz" | head -n 1)" = "vaultmere ($version) unstable; urgency=medium" ] ||
    fail "the changelog's latest entry is not for $version"
check_desktop "$work/root/usr/share" "$version"
short_game "$work/root/usr/games/vaultmere"

# With dpkg-shlibdeps gone since configuring, no .deb without its Depends.
# (In a plain folder: a ':' in the tree's path would split PATH.)
plain
for tool in cpack cmake file; do ln -s "$(command -v "$tool")" "$plain/$tool"; done
if PATH="$plain" /bin/sh "$here/../pack.sh" deb "$build" "$here/deb.list" "$work/none" >"$work/log" 2>&1 ||
    ! grep -q 'needs dpkg-shlibdeps' "$work/log"; then
    cat "$work/log"
    fail "without dpkg-shlibdeps, ports/pack.sh did not stop, naming it"
fi

# Held to its list, a .deb that lacks a file the list names is not made.
{ cat "$here/deb.list"; echo '-rw-r--r-- ./usr/share/doc/vaultmere/NEWS'; } >"$work/more.list"
mkdir "$work/more"
if "$here/../pack.sh" deb "$build" "$work/more.list" "$work/more" >"$work/log" 2>&1 ||
    ! grep -q -x -F "not, as $work/more.list says," "$work/log" || [ -n "$(ls -A "$work/more")" ]; then
    cat "$work/log"
    fail "a .deb without a file its list names was made, or not refused for it"
fi
# The linter fails on a warning too: the same .deb without its manual page,
# which lintian warns of and counts no error for.
dpkg-deb -R "$deb" "$work/unpaged"
rm "$work/unpaged/usr/share/man/man6/vaultmere.6.gz"
sed -i '/ usr\/share\/man\/man6\/vaultmere\.6\.gz$/d' "$work/unpaged/DEBIAN/md5sums"
mkdir "$work/warned"
dpkg-deb --root-owner-group -b "$work/unpaged" "$work/warned/$(basename "$deb")" >/dev/null
if TMPDIR="$work" "$here/lint.sh" "$work/warned/$(basename "$deb")" >"$work/lint" 2>&1 ||
    ! grep -q '^W: vaultmere: no-manual-page ' "$work/lint"; then
    cat "$work/lint"
    fail "ports/linux/lint.sh passed a .deb that lintian warns has no manual page"
fi
# A listed name with blanks in it is read whole.
mkdir "$work/blank" && echo x >"$work/blank/my  notes"
printf '%s\n' 'drwxr-xr-x ./' '-rw-r--r-- ./my  notes' >"$work/blank.list"
SOURCE_DATE_EPOCH=0 "$here/../pack.sh" tar.gz "$work/blank" "$work/blank.list" "$work/blank.tar.gz" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "a tarball of a listed name with blanks was refused"; }
# A tarball holds its folder whole, so a file its list leaves out stops it.
echo y >"$work/blank/stray"
if SOURCE_DATE_EPOCH=0 "$here/../pack.sh" tar.gz "$work/blank" "$work/blank.list" "$work/stray.tar.gz" >"$work/log" 2>&1 ||
    ! grep -q -x -F "not, as $work/blank.list says," "$work/log" || [ -e "$work/stray.tar.gz" ]; then
    cat "$work/log"
    fail "a tarball of a folder holding a file its list leaves out was made, or not refused for it"
fi
echo "package: $(basename "$deb") passes lintian, holds the game, its page, README, copyright, changelog and the desktop's files, and plays; lint.sh fails one with a warning; without dpkg-shlibdeps none is made, nor without a listed file; a listed name with blanks is packed, and a stray file refused"
