#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .deb of a configured build tree: pkg/deb.sh BUILD_DIR [OUT_DIR].
# CPack packs as pkg/cpack.sh sets it; the times come from the source's date
# (see stage.cmake). The .deb goes to OUT_DIR once it is seen to hold the
# game, its manual page and the licence, at their modes.
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: pkg/deb.sh BUILD_DIR [OUT_DIR]" >&2
    exit 2
fi
build=$1 out=${2:-$1}
# Without dpkg-shlibdeps the .deb would have no Depends, and without file
# CPack stops halfway: checked each time, for a tree configured while they
# were there may be built once they are gone.
for need in dpkg-shlibdeps=dpkg-dev file=file; do
    command -v "${need%%=*}" >/dev/null ||
        { echo "pkg/deb.sh: the .deb needs ${need%%=*} (on Debian: apt install ${need#*=})" >&2; exit 1; }
done
. "$(dirname "$0")/cpack.sh"
timeout "$limit" "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$work"
set -- "$work"/*.deb
[ -f "$1" ] || { echo "pkg/deb.sh: CPack made no .deb" >&2; exit 1; }
holds "$(basename "$1")" "$(dpkg-deb -c "$1" | awk '{ print $1, $6 }')" \
    "-rwxr-xr-x ./usr/games/vaultmere" "-rw-r--r-- ./usr/share/man/man6/vaultmere.6.gz" \
    "-rw-r--r-- ./usr/share/doc/vaultmere/copyright"
mv "$1" "$out"/
