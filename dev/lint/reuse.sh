#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The licensing, as the REUSE tool reads it: every file of the checkout says
# who holds its copyright and under which licence, in the file or in
# .reuse/dep5, and LICENSES/ holds each licence named. Only in a git
# checkout, which says which files are the project's.
# Usage: dev/lint/reuse.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=reuse scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"

need_checkout "$source" "which says which files are the project's"
# The tracked files as they stand, without whatever else lies in the checkout.
mkdir "$work/tree"
git -C "$source" ls-files -z | tar -C "$source" --null --no-recursion -T - -cf - | tar -xf - -C "$work/tree"
# From inside it, by a relative path: reuse reads an absolute root as a
# pattern, so a folder named like one ([x]) would hide every licence.
(cd "$work/tree" && reuse --root . lint) >"$work/log" 2>&1 || { cat "$work/log"; fail "reuse lint: not compliant"; }
echo "reuse: $(grep 'Files with license information' "$work/log" | sed 's/^\* //')"
