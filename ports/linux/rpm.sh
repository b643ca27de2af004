#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .rpm of the build tree, lints it as Fedora would, checks what an
# RPM distribution expects of it, unpacks its payload and plays a game with
# the unpacked binary. Usage: ports/linux/rpm.sh SCRATCH BUILD_DIR VERSION
set -euo pipefail
name=rpm scratch=$1 build=$2 version=$3
source "$(dirname "$0")/../../tests/lib.sh"
here=$(dirname "$0")

# Dated now, after every file of the trees was made, as a commit is when a
# file was edited before it.
when=$(date +%s)
SOURCE_DATE_EPOCH=$when "$here/../pack.sh" rpm "$build" "$here/rpm.list" "$work" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the .rpm was not made"; }
rpm=$(ls "$work"/vaultmere-"$version"-1.*.rpm)
TMPDIR="$work" "$here/lint.sh" "$rpm" >"$work/lint" 2>&1 || { cat "$work/lint"; fail "rpmlint: $(basename "$rpm")"; }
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
# Exactly what rpm.list says, at its modes: no folder the system owns.
[ "$(rpm_listing "$plain/vaultmere.rpm" "$plain/db")" = "$(listed "$here/rpm.list")" ] ||
    fail "it holds other than rpm.list says, or owns a standard folder: $(q --list)"
q --qf '%{PACKAGER}' | grep -q '^[^<>]* <[^<>@ ]*@[^<>@ ]*>$' || fail "the packager is not Name <address>"
# Nothing of the machine that built it: two builds on one machine, as the
# reproducibility check makes, would not tell its name.
[ "$(q --qf '%{BUILDHOST}')" = reproducible ] || fail "it names the host that built it: $(q --qf '%{BUILDHOST}')"
# Nor of the checkout's times: every file at the source's date.
times=$(q --qf '[%{FILEMTIMES}\n]' | sort -u)
[ "$times" = "$when" ] || fail "its files are not all at the source's date, $when: $times"

mkdir "$work/root"
# Through a file, so that a failure says which of the two failed.
rpm2cpio "$rpm" >"$work/payload.cpio" || fail "rpm2cpio could not read the payload"
(cd "$work/root" && cpio -idm --quiet) <"$work/payload.cpio" || fail "the payload did not unpack"
gzip -t <"$work/root/usr/share/man/man6/vaultmere.6.gz" || fail "no compressed manual page"
check_desktop "$work/root/usr/share" "$version"
short_game "$work/root/usr/bin/vaultmere"
echo "rpm: $(basename "$rpm") passes rpmlint, holds the game, its page, README, CHANGELOG, LICENSE and the desktop's files, and plays"
