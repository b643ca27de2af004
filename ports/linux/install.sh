#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Installs the build tree as a user does (--prefix) and as a packager does
# (DESTDIR), checks that exactly the game and its plain manual page land in
# the configured folders with the desktop's entry, icon and metainfo, and
# plays a game with each copy. Then uninstalls
# the prefix's copy, whose path has blanks: exactly what was installed goes,
# with the folders the install made.
# Usage: ports/linux/install.sh SCRATCH BUILD_DIR BINDIR MANDIR DATADIR PREFIX DOCDIR
set -euo pipefail
name=install scratch=$1 build=$2 bindir=$3 mandir=$4 datadir=$5 prefix=$6 docdir=$7
source "$(dirname "$0")/../../tests/lib.sh"
cmake=${CMAKE:-cmake}

# Exactly the game, its plain page and the desktop's files under ROOT/HOME,
# and the game plays.
installed_at() {  # HOW ROOT HOME
    local files wanted=() file
    for file in "$bindir/vaultmere" "$mandir/man6/vaultmere.6" "$datadir/applications/$desktop_id.desktop" \
        "$datadir/icons/hicolor/scalable/apps/$desktop_id.svg" "$datadir/metainfo/$desktop_id.metainfo.xml" \
        "$docdir/LICENSE" "$docdir/README.md" "$docdir/CHANGELOG"; do
        wanted+=(".$3/$file")
    done
    files=$(cd "$2" && find . -type f | LC_ALL=C sort)
    [ "$files" = "$(printf '%s\n' "${wanted[@]}" | LC_ALL=C sort)" ] ||
        fail "$1 installed other files than the game, its page, the desktop's files and the documents: $files"
    grep -q '^\.TH VAULTMERE 6 ' "$2$3/$mandir/man6/vaultmere.6" || fail "$1 did not install the page plain"
    short_game "$2$3/$bindir/vaultmere"
}

DESTDIR="$work/dest" "$cmake" --install "$build" >"$work/log" || { cat "$work/log"; fail "DESTDIR install failed"; }
installed_at DESTDIR "$work/dest" "$prefix"
# The folders the install makes span a change in their depth's count of
# digits (9 to 10, or 99 to 100), wherever the tree lies: only a sort by
# number removes them deepest first, and a sort as text puts 9 before 10.
parents="$work/my games/new parents"
slashes=${parents//[!\/]/}
depth=${#slashes} goal=10
while ((goal <= depth + 1)); do goal=$((goal * 10)); done
while ((depth < goal)); do parents+=/p depth=$((depth + 1)); done
# shellcheck disable=SC2016 # a dollar sign in the name, kept as it is
prefix_dir="$parents/$(printf 'odd $x [*] \t "names"')"
mkdir "$work/my games"
"$cmake" --install "$build" --prefix "$prefix_dir" >"$work/log" || { cat "$work/log"; fail "cmake --install failed"; }
installed_at --prefix "$prefix_dir" ""

# The uninstall removes every file and the folders the install made, the
# prefix and its new parent among them, and leaves alone what it did not
# install: a file named like the prefix's first word, the folder it was in,
# a file of the user's beside the prefix's parent.
echo mine >"$work/my"
echo mine >"$work/my games/odd"
"$cmake" --build "$build" --target uninstall >"$work/log" || { cat "$work/log"; fail "the uninstall failed"; }
[ ! -e "$work/my games/new parents" ] || fail "the uninstall left: $(cd "$work/my games/new parents" && find .)"
[ "$(cat "$work/my" "$work/my games/odd")" = "$(printf 'mine\nmine')" ] ||
    fail "the uninstall touched files it had not installed"
# A relative prefix is the install's folder's: the uninstall, which runs
# from the source tree, removes it there, folders and all.
mkdir "$work/here"
(cd "$work/here" && "$cmake" --install "$build" --prefix "my games") >"$work/log" ||
    { cat "$work/log"; fail "cmake --install --prefix 'my games' failed"; }
"$cmake" --build "$build" --target uninstall >"$work/log" || { cat "$work/log"; fail "the uninstall failed"; }
[ -z "$(ls -A "$work/here")" ] || fail "the uninstall of a relative prefix left: $(cd "$work/here" && find .)"
# A prefix that CMake cannot install under is refused before any file is placed.
if "$cmake" --install "$build" --prefix "$work/back\\slash" >"$work/log" 2>&1; then
    fail "an install under a path with a backslash did not fail"
fi
grep -q 'backslash' "$work/log" || { cat "$work/log"; fail "the install under a backslash failed for another reason"; }
[ ! -e "$work/back\\slash" ] || fail "the refused install left $(cd "$work/back\\slash" && find .)"

# A tree configured but not built installs nothing, and says to build
# first: by cmake --install, and by the install target, which builds
# nothing either (neither the game nor the tests).
"$cmake" -S "$(dirname "$0")/../.." -B "$work/unbuilt" -DCMAKE_INSTALL_PREFIX="$work/unbuilt prefix" \
    >"$work/log" 2>&1 || { cat "$work/log"; fail "configuring failed"; }
unbuilt_install() {  # HOW COMMAND...
    local how=$1 built
    shift
    if "$@" >"$work/log" 2>&1; then
        fail "$how before the build did not fail"
    fi
    grep -q '^  Build the game first (cmake --build): nothing was installed\.$' "$work/log" ||
        { cat "$work/log"; fail "$how before the build did not say to build first"; }
    [ ! -e "$work/unbuilt prefix" ] || fail "$how before the build left $(cd "$work/unbuilt prefix" && find .)"
    built=$(cd "$work/unbuilt" && find . -type f \( -name vaultmere -o -name '*_test' -o -name '*.o' \) | head -n 3)
    [ -z "$built" ] || fail "$how built $built"
}
unbuilt_install "cmake --install" "$cmake" --install "$work/unbuilt"
unbuilt_install "the install target" "$cmake" --build "$work/unbuilt" --target install
# The play line builds the game alone, which is enough to install it all.
"$cmake" --build "$work/unbuilt" --target vaultmere >"$work/log" 2>&1 || { cat "$work/log"; fail "the game did not build"; }
"$cmake" --install "$work/unbuilt" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "installing a tree that built the game alone failed"; }
for file in share/man/man6/vaultmere.6 share/metainfo/org.example.vaultmere.metainfo.xml; do
    [ -f "$work/unbuilt prefix/$file" ] || fail "a tree that built the game alone did not install $file"
done

# A folder of the install that would split the record is refused when
# the tree is configured, as the prefix is at the install.
for folder in $'CMAKE_INSTALL_DOCDIR=share/doc\n/etc' 'CMAKE_INSTALL_MANDIR=man;/etc' 'VAULTMERE_INSTALL_BINDIR=games\x'; do
    rm -rf "$work/split"
    if "$cmake" -S "$(dirname "$0")/../.." -B "$work/split" -D"$folder" >"$work/log" 2>&1; then
        fail "configuring with $(printf %q "$folder") did not stop"
    fi
    # CMake wraps the message.
    if ! grep -q '^  Cannot install under a path with a ";", a backslash or a line end in it:' "$work/log" ||
        ! grep -q "${folder%%=*} is" "$work/log"; then
        cat "$work/log"
        fail "configuring with $(printf %q "$folder") stopped for another reason"
    fi
done
echo "install: $bindir/vaultmere, $mandir/man6/vaultmere.6, the desktop's files and $docdir's documents, under a prefix and under DESTDIR; uninstalled exactly, the new parents too; a relative prefix uninstalled where it was; a prefix with a backslash, an install before the build, and folders with a line end, a ';' or a backslash refused"
