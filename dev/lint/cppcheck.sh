#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The game's sources as cppcheck sees them, for warnings, style,
# performance, portability and functions that nothing calls: no finding.
# Usage: dev/lint/cppcheck.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=cppcheck scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"

# Every branch, where this cppcheck can be told so: from 2.11 on it limits
# them by default and reports the limit as a finding; 2.10 refuses the
# option and checks every branch.
level=()
if cppcheck --check-level=exhaustive --version >/dev/null 2>&1; then
    level=(--check-level=exhaustive)
fi
# cppcheck 2.22 takes toNumber's guarded reads of word[i], after the
# sign's i++, for reads out of bounds (2.10 and 2.17 do not). Suppressed by
# line, so that the check stays on for every other read.
suppress=(--suppress=containerOutOfBounds:src/ui.cpp:80 --suppress=containerOutOfBounds:src/ui.cpp:81)
# From the tree's top, by relative paths: cppcheck takes a path holding '*'
# or '?' for a pattern, and then loses the inline suppressions.
(cd "$source" && cppcheck --enable=warning,style,performance,portability,unusedFunction --std=c++17 --inline-suppr \
    "${level[@]}" "${suppress[@]}" --quiet --error-exitcode=1 -I src src) || fail "cppcheck found the above"
echo "cppcheck: src/, nothing found"
