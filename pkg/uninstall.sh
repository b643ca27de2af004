#!/bin/sh
# SPDX-License-Identifier: MIT
# Removes what `cmake --install` put in place from a build tree: every file
# that its install_manifest.txt lists, then every folder that the install
# made (install_folders.txt) and that is now empty, deepest first. Both are
# read a line at a time, so a path may hold blanks or any other byte but a
# line end. Usage: pkg/uninstall.sh BUILD_DIR (or: cmake --build BUILD_DIR
# --target uninstall)
set -eu
if [ $# -ne 1 ]; then
    echo "usage: pkg/uninstall.sh BUILD_DIR" >&2
    exit 2
fi
manifest=$1/install_manifest.txt folders=$1/install_folders.txt
if [ ! -f "$manifest" ]; then
    echo "uninstall: nothing was installed from $1 (it has no install_manifest.txt)" >&2
    exit 1
fi
while IFS= read -r file || [ -n "$file" ]; do
    if [ -f "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "uninstall: removed $file"
    fi
done <"$manifest"
if [ -f "$folders" ]; then
    # Deepest first: a folder's depth is its count of slashes.
    LC_ALL=C awk '!seen[$0]++ { print gsub("/", "/") " " $0 }' "$folders" | LC_ALL=C sort -k1,1nr | cut -d ' ' -f 2- |
        while IFS= read -r folder; do
            if [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null; then
                echo "uninstall: removed $folder/"
            fi
        done
    rm -f -- "$folders"
fi
