#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .deb of a configured build tree: pkg/deb.sh BUILD_DIR [OUT_DIR].
# CPack packs as pkg/cpack.sh sets it; the times come from the source's date
# (see stage.cmake).
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: pkg/deb.sh BUILD_DIR [OUT_DIR]" >&2
    exit 2
fi
# Without dpkg-shlibdeps the .deb would have no Depends, and without file
# CPack stops halfway: checked each time, for a tree configured while they
# were there may be built once they are gone.
for need in dpkg-shlibdeps=dpkg-dev file=file; do
    command -v "${need%%=*}" >/dev/null ||
        { echo "pkg/deb.sh: the .deb needs ${need%%=*} (on Debian: apt install ${need#*=})" >&2; exit 1; }
done
. "$(dirname "$0")/cpack.sh"
exec "${CPACK:-cpack}" --config "$1/CPackConfig.cmake" -G DEB -B "${2:-$1}"
