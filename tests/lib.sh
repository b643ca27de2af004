# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced by every test script, which sets name and scratch first. Among
# what it gives:
#   work          a folder of the test's own under scratch, removed on exit
#   HOME          an empty folder in it, which must stay empty
#   short_folder  a folder for sockets; plain, one for tools that must not
#                 see the tree's path
#   a skip        for a missing command (VAULTMERE_NEEDS), or a tree that
#                 is not a checkout (need_checkout)
#   use_terminal  a terminal of the test's own (tmux)
#   short_game    the shipped game, played as a player would

work=$(mktemp -d "${scratch:?}/${name:?}.XXXXXX")
export HOME="$work/home"
mkdir "$HOME"

fail() {
    echo "$name: $*" >&2
    [ -z "${socket:-}" ] || tm capture-pane -p >&2 || true  # what the terminal shows, where there is one
    exit 1
}

# Folders of the test's own outside the tree, removed on exit like the rest.
outside=()

# A folder for a socket, as short_folder SOCKET_NAME sets it: the test's
# own, or where the tree is so deep that the socket's path (at most 107
# bytes) would not fit, a short one of its own under /tmp.
short_folder() {
    local LC_ALL=C  # so that ${#...} counts bytes
    if [ $((${#work} + 1 + ${#1})) -le 107 ]; then
        short=$work
    else
        short=$(mktemp -d /tmp/vaultmere.XXXXXX)
        outside+=("$short")
    fi
}

# A folder whose path holds nothing but letters, digits and "/._-", as
# plain_folder makes one (folders.sh), in $plain.
source "$(dirname "${BASH_SOURCE[0]}")/folders.sh"
plain() {
    plain=$(plain_folder)
    outside+=("$plain")
}

# On exit: a tool that wrote into HOME would write into the user's or the
# packager's, outside the tree, so a test that passed fails after all.
# A script with a trap of its own calls this last in it.
leave() {
    local status=$? found
    found=$(cd "$HOME" 2>/dev/null && find . -mindepth 1 | head -n 5)
    if [ $status -eq 0 ] && [ -n "$found" ]; then
        echo "$name: something wrote into HOME: ${found//$'\n'/ }" >&2
        status=1
    fi
    rm -rf "$work" "${outside[@]}"
    exit $status
}
trap leave EXIT

# Commands the test needs, as COMMAND=DEBIAN_PACKAGE words (from CTest): a
# missing one skips the test, which CTest reports for an exit status of 77.
for need in ${VAULTMERE_NEEDS:-}; do
    if ! command -v "${need%%=*}" >/dev/null 2>&1; then
        echo "$name: skipped: ${need%%=*} is not installed (on Debian: apt install ${need#*=})"
        exit 77
    fi
done

# Skips the test unless SOURCE is the top of a git checkout, which the test
# needs for WHY.
source "$(dirname "${BASH_SOURCE[0]}")/../cmake/checkout.sh"
need_checkout() {  # SOURCE WHY
    if ! checkout_top "$1"; then
        echo "$name: skipped: $1 is not a git checkout, $2"
        exit 77
    fi
}

# A terminal of the test's own, for a test that types at a program as a
# person would: tmux on a private socket, ended with the test; the screen
# as it shows, the end of a program it runs written to the file $status.
use_terminal() {
    short_folder tmux
    socket="$short/tmux"
    status="$work/status"
    trap 'status=$?; tm kill-server 2>/dev/null || true; (exit $status); leave' EXIT
}
# tmux runs a session's command with SHELL, or else the user's login shell,
# which for a user such as nobody runs nothing: this bash, which reads the
# quoting of its own printf %q ($'...' for bytes outside ASCII).
tm() { SHELL=$BASH tmux -S "$socket" -f /dev/null "$@"; }
# The screen as a terminal has it: blanks at a line's end are cells like
# any other, so only those before the cursor count (tmux 3.5's -N pads
# lines with blanks never written, 3.3's keeps only those written).
screen() {
    local at
    at=$(tm display-message -p '#{cursor_y} #{cursor_x}')
    tm capture-pane -p | awk -v y="${at% *}" -v x="${at#* }" \
        'NR == y + 1 { while (length($0) < x) $0 = $0 " " } { print }'
}
# Waits for the program to stop at a question whose prompt (or the line
# before it) matches; the screen is then still until we type. A minute is
# far more than a busy machine needs: the bound only keeps a lost program
# from hanging.
within_a_minute() {  # COMMAND...: until it succeeds, or fails a minute on
    local deadline=$((SECONDS + 60))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}
shows_now() { screen | grep -q -- "$1"; }
await() { within_a_minute shows_now "$1" || fail "the screen never showed: $1"; }
type() { tm send-keys -l "$1" && tm send-keys Enter; }
# Waits, a minute at most, for the program in the terminal to end.
ended() { within_a_minute test -s "$status" || fail "the program did not end: $1"; }

# What an artefact's list says it holds, and an artefact's listing read
# as the list is (lists.sh): listed, and a listing for each kind of archive.
source "$(dirname "${BASH_SOURCE[0]}")/lists.sh"

# A foreign build's game runs under its emulator (from CTest, blank-separated
# words); a native one runs as it is.
read -r -a emulator <<<"${VAULTMERE_EMULATOR:-}"
run_game() {
    "${emulator[@]}" "$@"
}

# The desktop's files under SHARE, checked as a desktop and a software
# centre read them: the entry valid, an Application in Game that runs the
# game in a terminal, with an icon installed beside it; the metainfo valid,
# pedantically, a desktop application launched by that entry, MIT, rated,
# with a release for VERSION.
desktop_id=org.example.vaultmere
check_desktop() {  # SHARE VERSION
    local entry="$1/applications/$desktop_id.desktop" info="$1/metainfo/$desktop_id.metainfo.xml" found
    if ! found=$(desktop-file-validate "$entry" 2>&1) || [ -n "$found" ]; then
        fail "desktop-file-validate: $found"
    fi
    value() { sed -n "s/^$1=//p" "$entry"; }
    [ "$(value Type)" = Application ] || fail "the desktop entry is not an Application"
    [[ ";$(value Categories)" == *";Game;"* ]] || fail "the desktop entry is not in Game: $(value Categories)"
    if [ "$(value Exec)" != vaultmere ] || [ "$(value Terminal)" != true ]; then
        fail "the desktop entry does not run vaultmere in a terminal"
    fi
    [ -f "$1/icons/hicolor/scalable/apps/$(value Icon).svg" ] || fail "the icon $(value Icon) is not installed"
    "$(dirname "${BASH_SOURCE[0]}")/../ports/linux/appstream.sh" "$info" || fail "appstreamcli finds the metainfo invalid (above)"
    for want in '<component type="desktop-application">' "<launchable type=\"desktop-id\">$desktop_id.desktop</launchable>" \
        '<metadata_license>MIT</metadata_license>' '<project_license>MIT</project_license>' \
        '<content_rating type="oars-1.1">' "<release version=\"$2\" date=\""; do
        grep -q -F "$want" "$info" || fail "the metainfo lacks $want"
    done
}

# Plays a short game with the given binary, its pauses real: keep case 4,
# take the first offer, quit.
short_game() {
    printf '1\n4\n1 2 3 5 6 7\nD\n3\n' | run_game "$1" >"$work/game.txt" ||
        fail "$1 did not end with status 0"
    grep -q '^You will be taking home \$[0-9]*000 today\.  HAVE FUN!$' "$work/game.txt" ||
        fail "$1 did not play the game through"
}
