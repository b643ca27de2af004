#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# What configuring decides, read from trees configured as a packager and a
# release's user configure them: the game's protections, with a packager's
# own flags after them so that they win; CPPFLAGS in the compile; and the
# date every built file carries, taken from the tree's own checkout or, in
# an unpacked tarball, from its files, never from a checkout around it.
# Usage: tests/configured.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=configured scratch=$1 source=$2
source "$(dirname "$0")/lib.sh"

# Configures SOURCE into BUILD with make, whose files are read below.
configure() {  # SOURCE BUILD [ARG...]
    local from=$1 into=$2
    shift 2
    "${CMAKE:-cmake}" -G "Unix Makefiles" -S "$from" -B "$into" "$@" >"$work/log" 2>&1 ||
        { cat "$work/log"; fail "configuring $from did not succeed"; }
}
# The game's compile command for main.cpp, one word a line.
compile_words() {  # BUILD
    sed -n '/"command":.*vaultmere\.dir\/src\/main\.cpp\.o/{s/^ *"command": "//; s/",$//; p}' \
        "$1/compile_commands.json" | tr ' ' '\n'
}
link_words() {  # BUILD
    tr ' ' '\n' <"$1/CMakeFiles/vaultmere.dir/link.txt"
}
# Where WORD first stands among the words on standard input, or fails.
place() {  # WORD WHAT
    local at
    at=$(awk -v word="$1" '$0 == word { print NR; exit }')
    [ -n "$at" ] || fail "$2 lacks $1"
    echo "$at"
}

# A packager's tree: CPPFLAGS, CXXFLAGS and LDFLAGS of its own.
CPPFLAGS=-D_FORTIFY_SOURCE=3 CXXFLAGS=-fno-stack-protector LDFLAGS=-Wl,-z,norelro \
    configure "$source" "$work/packager" -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
words=$(compile_words "$work/packager")
[ -n "$words" ] || fail "no compile command for the game's main.cpp"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$work/packager/CMakeCache.txt")
mine=$(place -fno-stack-protector "the game's compile" <<<"$words")
place -D_FORTIFY_SOURCE=3 "the game's compile (CPPFLAGS)" <<<"$words" >/dev/null
! grep -q -F _FORTIFY_SOURCE=2 <<<"$words" || fail "the game's compile overrides the packager's _FORTIFY_SOURCE=3"
# Each protection this compiler takes, before the packager's own flag.
taken=0
for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
    if echo 'int main() { return 0; }' | "$compiler" "$flag" -Werror -x c++ -o /dev/null - 2>/dev/null; then
        [ "$(place "$flag" "the game's compile" <<<"$words")" -lt "$mine" ] ||
            fail "$flag comes after the packager's CXXFLAGS, which would then not win"
        taken=$((taken + 1))
    fi
done
[ "$taken" -gt 0 ] || fail "this compiler takes none of the protections"
links=$(link_words "$work/packager")
mine=$(place -Wl,-z,norelro "the game's link" <<<"$links")
for option in -Wl,-z,relro -Wl,-z,now; do
    [ "$(place "$option" "the game's link" <<<"$links")" -lt "$mine" ] ||
        fail "$option comes after the packager's LDFLAGS, which would then not win"
done
# With no flags of a packager's, the fortified functions are the game's own.
(unset CPPFLAGS CXXFLAGS LDFLAGS &&
    configure "$source" "$work/plain" -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_BUILD_TYPE=Release)
place -D_FORTIFY_SOURCE=2 "a plain release build's compile" <<<"$(compile_words "$work/plain")" >/dev/null

# The source's date, in a project that takes the tree's decision as the
# game's does, configured as it lies: its own checkout; an unpacked tarball
# inside another checkout; either with SOURCE_DATE_EPOCH set.
git_in() {  # FOLDER GIT_ARGS...
    local folder=$1
    shift
    git -C "$folder" -c user.name=probe -c user.email=probe@example.org -c init.defaultBranch=main "$@" >/dev/null
}
project() {  # FOLDER
    mkdir -p "$1"
    cat >"$1/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe CXX)
add_library(vaultmere_policy INTERFACE)
include([==[$source/cmake/reproducible.cmake]==])
message(NOTICE "date: \${VAULTMERE_SOURCE_DATE_EPOCH}")
EOF
    touch -d @1500000000 "$1/CMakeLists.txt"
}
mkdir "$work/outer"
git_in "$work/outer" init -q
touch "$work/outer/file"
git_in "$work/outer" add file
GIT_COMMITTER_DATE=@1000000000 git_in "$work/outer" commit -q -m outer
project "$work/outer/unpacked"
project "$work/own"
git_in "$work/own" init -q
git_in "$work/own" add CMakeLists.txt
GIT_COMMITTER_DATE=@1200000000 git_in "$work/own" commit -q -m own
while read -r tree epoch wanted; do
    rm -rf "$work/date"
    if [ "$epoch" = - ]; then
        (unset SOURCE_DATE_EPOCH && configure "$work/$tree" "$work/date")
    else
        SOURCE_DATE_EPOCH=$epoch configure "$work/$tree" "$work/date"
    fi
    grep -q -x "date: $wanted" "$work/log" ||
        fail "$tree with SOURCE_DATE_EPOCH $epoch was dated $(sed -n 's/^date: //p' "$work/log"), not $wanted"
done <<'CASES'
own - 1200000000
outer/unpacked - 1500000000
own 1300000000 1300000000
outer/unpacked 1300000000 1300000000
CASES
echo "configured: the protections stand before a packager's flags, CPPFLAGS reach the compile, and the date is the tree's own commit's, its files' in a tarball inside another checkout, or SOURCE_DATE_EPOCH"
