# SPDX-License-Identifier: MIT
# Sourced by the test scripts, which set name and scratch first: a folder of
# the test's own under the build tree's scratch folder, removed on exit; a
# skip for a missing command; the game with the fakes loaded.

work=$(mktemp -d "$scratch/$name.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$name: $*" >&2
    exit 1
}

# Commands the test needs, as COMMAND=DEBIAN_PACKAGE words (from CTest): a
# missing one skips the test, which CTest reports for an exit status of 77.
for need in ${VAULTMERE_NEEDS:-}; do
    if ! command -v "${need%%=*}" >/dev/null 2>&1; then
        echo "$name: skipped: ${need%%=*} is not installed (on Debian: apt install ${need#*=})"
        exit 77
    fi
done

# Runs a command with the fakes preloaded, from their folder (a preload path
# cannot hold a blank), and pauses skipped. Needs fakes set.
with_fakes() {
    ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        LD_LIBRARY_PATH="$(dirname "$fakes")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        LD_PRELOAD="$(basename "$fakes")" "$@"
}

# Plays a short game with the given binary: keep case 4, take the first
# offer, quit.
short_game() {
    printf '1\n4\n1 2 3 5 6 7\nD\n3\n' | with_fakes "$1" >"$work/game.txt" ||
        fail "$1 did not end with status 0"
    grep -q '^You will be taking home \$[0-9]*000 today\.  HAVE FUN!$' "$work/game.txt" ||
        fail "$1 did not play the game through"
}
