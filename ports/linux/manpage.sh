#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The manual page as the build writes it: mandoc, groff and man find nothing
# to warn of, it fits an 80-column terminal, and its footer names this version.
# Usage: ports/linux/manpage.sh SCRATCH PAGE VERSION
set -euo pipefail
name=manpage scratch=$1 page=$2 version=$3
source "$(dirname "$0")/../../tests/lib.sh"

lint=$(mandoc -Tlint "$page" 2>&1) || true
[ -z "$lint" ] || fail "mandoc -Tlint: $lint"
warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff -ww: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt")
[ -z "$warnings" ] || fail "man --warnings: $warnings"

grep -q '^DIAGNOSTICS' "$work/page.txt" || fail "the page did not render"
widest=$(LC_ALL=C.UTF-8 wc -L <"$work/page.txt")
[ "$widest" -le 80 ] || fail "a line is $widest columns wide: $(awk 'length > 80' "$work/page.txt")"
tail -n 1 "$work/page.txt" | grep -q "^Vaultmere $version  " || fail "the footer does not name version $version"
echo "manpage: lints clean, $widest columns at most, version $version"
