#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .rpm of a configured build tree: pkg/rpm.sh BUILD_DIR [OUT_DIR].
# rpmbuild cannot work under a path with a blank, so it packs in a scratch
# folder of OUT_DIR's when that path has none, else under TMPDIR; the .rpm
# is then moved to OUT_DIR. CPack packs as pkg/cpack.sh sets it.
# rpmbuild keeps a database under HOME: here it lives and goes with the
# scratch folder.
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: pkg/rpm.sh BUILD_DIR [OUT_DIR]" >&2
    exit 2
fi
build=$1 out=${2:-$1}
. "$(dirname "$0")/cpack.sh"
case $out in
    *' '*) work=$(mktemp -d) ;;
    *) work=$(mktemp -d "$out/rpm.XXXXXX") ;;
esac
trap 'rm -rf "$work"' EXIT
HOME=$work "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G RPM -B "$work"
mv "$work"/*.rpm "$out"/
