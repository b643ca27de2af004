#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Removes what the last `cmake --install` from a build tree put in place:
# every file that it recorded in install_files.txt (the list that CMake's
# install_manifest.txt holds, until a CPack run from the tree replaces that
# with its own), then every folder that it made (install_folders.txt) and
# that is now empty, deepest first. Both are read a line at a time, so a
# path may hold blanks or any other byte but a line end. Usage:
# ports/linux/uninstall.sh BUILD_DIR, or cmake --build BUILD_DIR --target uninstall
set -eu
if [ $# -ne 1 ]; then
    echo "usage: ports/linux/uninstall.sh BUILD_DIR" >&2
    exit 2
fi
files=$1/install_files.txt folders=$1/install_folders.txt
if [ ! -f "$files" ]; then
    echo "uninstall: nothing to remove: no install from $1 is recorded (one under DESTDIR is not, and uninstalling removes the record)" >&2
    exit 1
fi
while IFS= read -r file || [ -n "$file" ]; do
    if [ -n "$file" ] && { [ -f "$file" ] || [ -L "$file" ]; }; then
        rm -f -- "$file"
        echo "uninstall: removed $file"
    fi
done <"$files"
if [ -f "$folders" ]; then
    # Deepest first: a folder's depth is its count of slashes.
    LC_ALL=C awk '!seen[$0]++ { print gsub("/", "/") " " $0 }' "$folders" | LC_ALL=C sort -k1,1nr |
        cut -d ' ' -f 2- | while IFS= read -r folder; do
            if [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null; then
                echo "uninstall: removed $folder/"
            fi
        done
fi
rm -f -- "$files" "$folders"
