#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# What configuring refuses before CMake's own checks, each in one line that
# says what to do: a tree or a build folder under a name CMake cannot take
# (naming the character, and writing nothing beside the tree), a path
# deeper than every line is proven at, and a tree for the .deb without one
# of the .deb's tools. Usage: tests/refused.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=refused scratch=$1 source=$2
source "$(dirname "$0")/lib.sh"

# What configuring reads before it refuses: the top, cmake/ and the presets.
tree() {  # FOLDER
    mkdir -p "$1"
    cp -R "$source/CMakeLists.txt" "$source/CMakePresets.json" "$source/cmake" "$1/"
    (cd "$source" && find dev ports -name presets.json) | while IFS= read -r presets; do
        mkdir -p "$1/$(dirname "$presets")" && cp "$source/$presets" "$1/$presets"
    done
}
# Whether LOG says TEXT, read as one line: CMake wraps its messages.
says() {  # LOG TEXT
    tr -s ' \n' '  ' <"$1" | grep -q -F " $2 "
}
# The presets choose make whatever the environment's generator is: ':'
# and '|', which only make misreads, are refused under CMAKE_GENERATOR=Ninja.
export CMAKE_GENERATOR=Ninja
for folder in 'semi;colon' 'double"quote' 'co:lon' 'pi|pe' $'tab\there' $'line\nend'; do
    rm -rf "$work/parent" && tree "$work/parent/$folder"
    if (cd "$work/parent/$folder" && "${CMAKE:-cmake}" --preset default) >"$work/log" 2>&1; then
        fail "configuring under $(printf %q "$folder") did not stop"
    fi
    grep -q "^  Rename or move the folder: CMake cannot take .* in the source path\.$" "$work/log" ||
        { cat "$work/log"; fail "configuring under $(printf %q "$folder") did not say why it stopped"; }
    [ "$(find "$work/parent" -mindepth 1 -maxdepth 1 -printf .)" = . ] ||
        fail "configuring under $(printf %q "$folder") wrote beside the tree: $(ls -A "$work/parent")"
done

# A build folder is read for its own path, not the source's.
tree "$work/source"
if "${CMAKE:-cmake}" -G "Unix Makefiles" -S "$work/source" -B "$work/build:colon" >"$work/log" 2>&1 ||
    ! grep -q "^  Rename or move the folder: CMake cannot take ':' in the build path\.$" "$work/log"; then
    cat "$work/log"
    fail "configuring into a build folder under ':' did not stop, saying why"
fi

# Past the deepest path every line is proven at, configuring stops in one
# line that gives the figures: a tree at 1,993 bytes, or a plain tree's
# build folder at 2,042 (or deeper, where this test's folder is already).
deep() {  # LENGTH: makes a folder whose path is that long at least, $deep, of $bytes bytes
    local LC_ALL=C  # so that ${#...} counts bytes
    deep="$work/deep$1"
    while [ $((${#deep} + 201)) -lt "$1" ]; do deep+="/$(printf 'a%.0s' {1..200})"; done
    [ ${#deep} -ge "$1" ] || deep+="/$(printf 'b%.0s' $(seq $(($1 - ${#deep} - 1))))"
    bytes=${#deep}
    mkdir -p "$deep"
}
lengthy() {  # TREE LENGTH MOST LOG: whether LOG refuses as it should
    says "$4" "Move the tree to a shorter path: the $1 path is $2 bytes long, and the most it can take is $3."
}
deep 1993
tree "$deep"
if (cd "$deep" && "${CMAKE:-cmake}" --preset default) >"$work/log" 2>&1 ||
    ! lengthy source "$bytes" 1992 "$work/log"; then
    cat "$work/log"
    fail "configuring a tree at $bytes bytes did not stop, giving the figures"
fi
deep 2042
if "${CMAKE:-cmake}" -G "Unix Makefiles" -S "$source" -B "$deep" >"$work/log" 2>&1 ||
    ! lengthy build "$bytes" 2041 "$work/log"; then
    cat "$work/log"
    fail "configuring into a build folder at $bytes bytes did not stop, giving the figures"
fi

# A tree for the .deb without one of the .deb's tools stops before the
# compiler's checks, naming it: here PATH holds cmake and dpkg-shlibdeps
# alone, so that the one found cannot stand for the other.
tree "$work/plain"
mkdir -p "$work/bin" && ln -s "$(command -v "${CMAKE:-cmake}")" "$work/bin/cmake"
printf '#!/bin/sh\n' >"$work/bin/dpkg-shlibdeps" && chmod +x "$work/bin/dpkg-shlibdeps"
if (cd "$work/plain" && PATH="$work/bin" cmake --preset deb) >"$work/log" 2>&1; then
    fail "configuring for the .deb without file did not stop"
fi
if ! says "$work/log" "The .deb needs file (on Debian: apt install file) Call Stack" ||
    grep -q "compiler identification" "$work/log"; then
    cat "$work/log"
    fail "configuring for the .deb without file did not name it, alone, before the compiler's checks"
fi
echo "refused: under ';', '\"', ':', '|', a tab and a line end, configuring stopped at once, said why, and wrote nothing beside the tree, and so into a build folder under ':'; past 1,992 bytes (a build folder past 2,041) it stopped giving the figures; for the .deb without file, it named that tool alone before the compiler's checks"
