#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The names packagers and scripts call, kept where they were: each hands
# over to the file that now does the work. pkg/arch/PKGBUILD reads as the
# Linux port's recipe, and pkg/release.sh and bench/run.sh run their homes
# in dev/ with the arguments they were given. (.ci/run, the fourth, runs
# every time CI does.) Usage: tests/redirects.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=redirects scratch=$1 source=$2
source "$(dirname "$0")/lib.sh"

cmp "$source/pkg/arch/PKGBUILD" "$source/ports/linux/PKGBUILD" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "pkg/arch/PKGBUILD does not read as ports/linux/PKGBUILD"; }
# Given one argument too many, each home refuses with its usage: the
# redirect ran it, with what it was given. The arguments are folders of
# the test's own, should a home take one for its output or its build.
while read -r redirect usage; do
    status=0
    (cd "$work" && bash "$source/$redirect" "$work/one" "$work/two") >"$work/out" 2>"$work/err" </dev/null ||
        status=$?
    if [ "$status" -ne 2 ] || [ "$(cat "$work/err")" != "$usage" ] || [ -s "$work/out" ]; then
        fail "$redirect with two arguments exited $status, saying: $(cat "$work/out" "$work/err")"
    fi
done <<'END'
pkg/release.sh usage: dev/release.sh OUT
bench/run.sh usage: dev/bench/run.sh [BUILD_DIR]
END
echo "redirects: pkg/arch/PKGBUILD is the Linux port's recipe, and pkg/release.sh and bench/run.sh run dev/'s scripts with their arguments"
