#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .rpm of the build tree, lints it as Fedora would, checks what an
# RPM distribution expects of it, unpacks its payload and plays a game with
# the unpacked binary. Usage: tests/rpm.sh SCRATCH BUILD_DIR VERSION
set -euo pipefail
name=rpm scratch=$1 build=$2 version=$3
source "$(dirname "$0")/lib.sh"
pkg="$(dirname "$0")/../pkg"

"$pkg/rpm.sh" "$build" "$work" >"$work/log" 2>&1 || { cat "$work/log"; fail "the .rpm was not made"; }
rpm=$(ls "$work"/vaultmere-"$version"-1.*.rpm)
TMPDIR="$work" "$pkg/lint.sh" "$rpm" >"$work/lint" 2>&1 || { cat "$work/lint"; fail "rpmlint: $(basename "$rpm")"; }
# rpm reads a package's path for patterns and macros: it reads a copy in a
# plain folder of the test's own, with the database it opens even to read a
# package file.
plain
cp "$rpm" "$plain/vaultmere.rpm"
q() { rpm --dbpath "$plain/db" -qp "$@" "$plain/vaultmere.rpm"; }
[ "$(q --qf '%{LICENSE}')" = MIT ] || fail "the licence is not MIT"
[ "$(q --licensefiles)" = /usr/share/licenses/vaultmere/LICENSE ] || fail "LICENSE is not marked %license"
# rpm counts a manual page among the documents.
[ "$(q --docfiles)" = "$(printf '%s\n' /usr/share/doc/vaultmere/CHANGELOG /usr/share/doc/vaultmere/README.md \
    /usr/share/man/man6/vaultmere.6.gz)" ] || fail "the documents are not marked %doc: $(q --docfiles)"
[ "$(q --list)" = "$(printf '%s\n' /usr/bin/vaultmere "/usr/share/applications/$desktop_id.desktop" \
    /usr/share/doc/vaultmere /usr/share/doc/vaultmere/CHANGELOG /usr/share/doc/vaultmere/README.md \
    "/usr/share/icons/hicolor/scalable/apps/$desktop_id.svg" /usr/share/licenses/vaultmere \
    /usr/share/licenses/vaultmere/LICENSE /usr/share/man/man6/vaultmere.6.gz \
    "/usr/share/metainfo/$desktop_id.metainfo.xml")" ] || fail "it holds other files, or owns a standard folder: $(q --list)"
q --qf '%{PACKAGER}' | grep -q '^[^<>]* <[^<>@ ]*@[^<>@ ]*>$' || fail "the packager is not Name <address>"

mkdir "$work/root"
rpm2cpio "$rpm" | (cd "$work/root" && cpio -idm --quiet) || fail "the payload did not unpack"
gzip -t "$work/root/usr/share/man/man6/vaultmere.6.gz" || fail "no compressed manual page"
check_desktop "$work/root/usr/share" "$version"
short_game "$work/root/usr/bin/vaultmere"
echo "rpm: $(basename "$rpm") passes rpmlint, holds the game, its page, README, CHANGELOG, LICENSE and the desktop's files, and plays"
