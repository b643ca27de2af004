#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The game's sources as cppcheck sees them, for warnings, style,
# performance, portability and functions that nothing calls: no finding.
# Usage: dev/lint/cppcheck.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=cppcheck scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"

# From the tree's top, by relative paths: cppcheck takes a path holding '*'
# or '?' for a pattern, and then loses the inline suppressions.
(cd "$source" && cppcheck --enable=warning,style,performance,portability,unusedFunction --std=c++17 --inline-suppr \
    --quiet --error-exitcode=1 -I src src) || fail "cppcheck found the above"
echo "cppcheck: src/, nothing found"
