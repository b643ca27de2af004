#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Makes the .deb of a configured build tree: pkg/deb.sh BUILD_DIR [OUT_DIR].
# The umask is fixed here because the archive records the modes of the files
# CPack writes; the times come from the source's date (see stage.cmake).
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
umask 022
# CPack's archives read each file's name through the locale: with none set
# (a minimal system's), a name outside ASCII cannot be read at all.
export LC_ALL=C.UTF-8
exec "${CPACK:-cpack}" --config "$1/CPackConfig.cmake" -G DEB -B "${2:-$1}"
