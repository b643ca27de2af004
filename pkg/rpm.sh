#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .rpm of a configured build tree: pkg/rpm.sh BUILD_DIR [OUT_DIR].
# CPack packs as pkg/cpack.sh sets it, in a folder of its own, with rpmbuild's
# database under a HOME there. The .rpm goes to OUT_DIR once it is seen to
# hold the game, its manual page and the licence, at their modes.
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: pkg/rpm.sh BUILD_DIR [OUT_DIR]" >&2
    exit 2
fi
build=$1 out=${2:-$1}
. "$(dirname "$0")/cpack.sh"
mkdir "$work/home"
HOME=$work/home timeout "$limit" "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G RPM -B "$work"
set -- "$work"/*.rpm
[ -f "$1" ] || { echo "pkg/rpm.sh: CPack made no .rpm" >&2; exit 1; }
holds "$(basename "$1")" \
    "$(rpm --dbpath "$work/db" -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$1")" \
    "-rwxr-xr-x /usr/bin/vaultmere" "-rw-r--r-- /usr/share/man/man6/vaultmere.6.gz" \
    "-rw-r--r-- /usr/share/licenses/vaultmere/LICENSE"
mv "$1" "$out"/
