#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The game's sources as cppcheck sees them, for warnings, style,
# performance, portability and functions that nothing calls: no finding.
# Usage: tests/cppcheck.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=cppcheck scratch=$1 source=$2
source "$(dirname "$0")/lib.sh"

cppcheck --enable=warning,style,performance,portability,unusedFunction --std=c++17 --inline-suppr --quiet --error-exitcode=1 \
    -I "$source/src" "$source/src" || fail "cppcheck found the above"
echo "cppcheck: src/, nothing found"
