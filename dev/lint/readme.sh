#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The README tells the truth it quotes: its downloads' architectures are
# the build machine's two and those of cmake/arches.txt, in that order, and
# each line of the game's text it shows is a line some transcript holds,
# but for its numbers (the README's game is another deal), blanks and all.
# Usage: dev/lint/readme.sh SCRATCH SOURCE_DIR
set -euo pipefail
name=readme scratch=$1 source=$2
source "$(dirname "$0")/../../tests/lib.sh"
readme="$source/README.md"

said=$(tr '\n' ' ' <"$readme" | sed -n 's/.*\*\*On any Linux\*\*, \([^:]*\):.*/\1/p' |
    sed 's/ or /, /; s/  */ /g; s/, /\n/g')
wanted=$(printf '%s\n' amd64 i386; sed -n 's/^\([a-z0-9][a-z0-9]*\) .*/\1/p' "$source/cmake/arches.txt")
[ "$said" = "$wanted" ] ||
    fail "the README lists the downloads' architectures as $(tr '\n' ' ' <<<"$said"), not $(tr '\n' ' ' <<<"$wanted")"

# The game's text: the README's code blocks that name no language, their
# " ..." lines aside; the transcripts' standard output, "| LINE".
numbers() { sed -E 's/[0-9][0-9.e+]*/N/g'; }
awk '/^```/ { if (block) block = ""; else block = ($0 == "```" ? "text" : "code"); next } block == "text"' "$readme" |
    grep -v -x -F ' ...' | numbers | LC_ALL=C sort -u >"$work/shown"
[ -s "$work/shown" ] || fail "the README shows none of the game's text"
cat "$source"/tests/transcripts/*.screen | sed -n 's/^| \{0,1\}//p' | numbers | LC_ALL=C sort -u >"$work/played"
if LC_ALL=C comm -23 "$work/shown" "$work/played" | grep . >"$work/unplayed"; then
    sed 's/^/  /' "$work/unplayed" >&2
    fail "the README shows lines of the game's text above that no transcript holds"
fi
echo "readme: its architectures are cmake/arches.txt's and the build machine's, and its $(wc -l <"$work/shown") lines of the game's text are the game's"
