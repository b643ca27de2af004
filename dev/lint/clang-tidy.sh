#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The game's sources and headers as clang-tidy sees them with the tree's
# .clang-tidy, compiled as this build compiles them: no finding.
# Usage: dev/lint/clang-tidy.sh SCRATCH SOURCE_DIR BUILD_DIR
set -euo pipefail
name=clang-tidy scratch=$1 source=$2 build=$3
source "$(dirname "$0")/../../tests/lib.sh"

[ -f "$build/compile_commands.json" ] || fail "no compile_commands.json in $build"
# CMake's makefiles write each '$' of a path twice in compile_commands.json,
# as make would read it: halved in a copy of the test's own, every path is
# the file's again.
mkdir "$work/db"
sed 's/\$\$/$/g' "$build/compile_commands.json" >"$work/db/compile_commands.json"
# One clang-tidy a file, side by side, from the tree's top: each takes
# seconds of one core.
pids=()
cd "$source"
for file in src/*.cpp; do
    clang-tidy -p "$work/db" --quiet "$file" >"$work/${file##*/}.log" 2>&1 &
    pids+=($!)
done
found=0
for pid in "${pids[@]}"; do
    wait "$pid" || found=1
done
[ $found -eq 0 ] || { cat "$work"/*.log; fail "clang-tidy found the above"; }
echo "clang-tidy: $(cd src && echo *.cpp *.h), nothing found"
