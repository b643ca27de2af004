#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The test library (lib.sh) fails what it exists to catch, in scratch
# scripts that source it: a write into HOME, however shallow or deep, fails
# a test that passed; a missing command skips it, naming its package; fail
# names the test; and the test's folder goes in every case.
# Usage: tests/library.sh SCRATCH
set -euo pipefail
name=library scratch=$1
source "$(dirname "$0")/lib.sh"
lib="$(cd "$(dirname "$0")" && pwd)/lib.sh"

# Runs a scratch test of BODY; sets status and said (its output).
scratch_test() {  # BODY [NEEDS]
    printf 'set -euo pipefail\nname=probe scratch=%q\nsource %q\n%s\n' "$work/scratch" "$lib" "$1" >"$work/probe.sh"
    mkdir -p "$work/scratch"
    status=0
    said=$(VAULTMERE_NEEDS=${2:-} bash "$work/probe.sh" 2>&1) || status=$?
    [ -z "$(ls -A "$work/scratch")" ] || fail "a probe's folder was left: $(ls -A "$work/scratch")"
}
while IFS='|' read -r body status_wanted output_wanted; do
    scratch_test "$body"
    if [ "$status" != "$status_wanted" ] || ! grep -q -F -- "$output_wanted" <<<"$said"; then
        fail "a test doing $(printf %q "$body") ended with $status, saying $(printf %q "$said"), not $status_wanted and $output_wanted"
    fi
done <<'CASES'
true|0|
echo mine >"$HOME/notes"|1|probe: something wrote into HOME: ./notes
mkdir -p "$HOME/.cache/tool" && touch "$HOME/.cache/tool/x"|1|probe: something wrote into HOME: ./.cache
fail "the game did not end"|1|probe: the game did not end
CASES
scratch_test true "vaultmere-absent-tool=some-package"
if [ "$status" != 77 ] ||
    [ "$said" != "probe: skipped: vaultmere-absent-tool is not installed (on Debian: apt install some-package)" ]; then
    fail "a missing command ended the test with $status, saying $(printf %q "$said")"
fi
echo "library: a write into HOME fails a test, at any depth; a missing command skips it, naming its package; fail names the test; no test's folder is left"
