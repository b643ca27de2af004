#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# A tree under a folder whose name CMake cannot take: configuring stops at
# once with one line that names the character and says what to do, and
# writes nothing beside the tree. Usage: dev/lint/refused.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=refused scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"

for folder in 'semi;colon' 'double"quote' 'co:lon' 'pi|pe' $'tab\there' $'line\nend'; do
    rm -rf "$work/parent" && mkdir -p "$work/parent/$folder"
    # What configuring reads before it refuses: the top, cmake/ and the presets.
    cp -R "$source/CMakeLists.txt" "$source/CMakePresets.json" "$source/cmake" "$work/parent/$folder/"
    (cd "$source" && find dev ports -name presets.json) | while IFS= read -r presets; do
        mkdir -p "$work/parent/$folder/$(dirname "$presets")" && cp "$source/$presets" "$work/parent/$folder/$presets"
    done
    if (cd "$work/parent/$folder" && "${CMAKE:-cmake}" --preset default) >"$work/log" 2>&1; then
        fail "configuring under $(printf %q "$folder") did not stop"
    fi
    grep -q "^  Rename or move the folder: CMake cannot take .* in the source path\.$" "$work/log" ||
        { cat "$work/log"; fail "configuring under $(printf %q "$folder") did not say why it stopped"; }
    [ "$(find "$work/parent" -mindepth 1 -maxdepth 1 -printf .)" = . ] ||
        fail "configuring under $(printf %q "$folder") wrote beside the tree: $(ls -A "$work/parent")"
done
echo "refused: under ';', '\"', ':', '|', a tab and a line end, configuring stopped at once, said why, and wrote nothing beside the tree"
