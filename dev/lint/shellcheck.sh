#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Every shell script of the tree, wherever it lies, known by its name
# (.sh) or its first line (#!... sh or bash), as shellcheck sees it with
# the tree's .shellcheckrc: no finding of any severity. Build trees and
# npm's folders are not the tree's.
# Usage: dev/lint/shellcheck.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=shellcheck scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"

cd "$source"
scripts=()
while IFS= read -r -d '' file; do
    case $file in
        *.sh) scripts+=("$file") ;;
        *) head -n 1 "$file" | grep -Eq '^#!.*\b(ba)?sh\b' && scripts+=("$file") ;;
    esac
done < <(find . \( -path ./.git -o -path './build*' -o -name node_modules \) -prune -o -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 20 ] || fail "found only ${#scripts[@]} scripts"
shellcheck "${scripts[@]}" || fail "shellcheck found the above"
echo "shellcheck: ${#scripts[@]} scripts, nothing found"
