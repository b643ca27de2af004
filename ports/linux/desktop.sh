#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Installs the build tree under DESTDIR and checks the desktop's files as
# desktop-file-validate and appstreamcli read them: the entry that menus
# list, its icon, and the metainfo that software centres list.
# Usage: ports/linux/desktop.sh SCRATCH BUILD_DIR DATADIR VERSION
set -euo pipefail
name=desktop scratch=$1 build=$2 datadir=$3 version=$4
source "$(dirname "$0")/../../tests/lib.sh"

# Under DESTDIR, so that it records no install for the uninstall to find.
DESTDIR="$work/root" "${CMAKE:-cmake}" --install "$build" --prefix /usr/local >"$work/log" ||
    { cat "$work/log"; fail "cmake --install failed"; }
check_desktop "$work/root/usr/local/$datadir" "$version"
echo "desktop: $desktop_id.desktop, its icon and $desktop_id.metainfo.xml pass desktop-file-validate and appstreamcli"
