#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# CI: install what a fresh Debian machine lacks, and in a clone of this
# checkout in a deep folder with blanks and names in several scripts, run
# the README's test line (with nothing skipped), the same tests for 32-bit
# x86, with libc++, with FreeBSD's toolchain, with a linker that refuses
# what Apple's refuses of the build's options, under the sanitizers, for
# Windows under Wine, for eight more architectures under qemu and for the
# browser (under node, in Chromium, Firefox and WebKit, and read by Orca),
# a few games under memcheck, a short fuzzing run, and the packaging
# checks: lintian and hardening-check on the README's .deb (the same with
# C.UTF-8 as with no locale, which every step has), rpmlint on its .rpm,
# the same bytes from every build, and the README's two lines in a fresh
# minimal Debian 13. After the test line, the steps run in lanes side by
# side, but for Windows' and the browser's, which run alone.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
# No locale at all, as on a minimal system: every step must pass so.
mapfile -t locale < <(compgen -v LC_ || true)
unset LANG LANGUAGE "${locale[@]}"

# Debian architectures with their GNU triples, for the cross-built suites.
arches=$(sed -n 's/^\([a-z0-9]\{1,\}\) \{1,\}\([^ ]\{1,\}\) .*/\1:\2/p' cmake/arches.txt)
# Versioned names follow what this release's apt offers: clang's runtime
# goes with its default clang, the cross libraries with its default GCC
# (or, for an architecture that has none of that GCC's, the newest it has).
[ -n "$(apt-cache show --no-all-versions gcc 2>/dev/null)" ] || apt-get update -qq
major() { apt-cache show --no-all-versions "$1" | sed -n 's/^Version: \([0-9]*:\)\{0,1\}\([0-9]*\).*/\2/p'; }
gcc=$(major gcc) clang=$(major clang)
offered() { [ -n "$(apt-cache show --no-all-versions "$1" 2>/dev/null)" ]; }
cross_gcc() {  # ARCH: the GCC whose cross libraries to install for it
    local arch=$1 version
    if offered "libstdc++-$gcc-dev-$arch-cross"; then
        echo "$gcc"
        return
    fi
    version=$(apt-cache pkgnames "libstdc++-" | sed -n "s/^libstdc++-\([0-9]*\)-dev-$arch-cross\$/\1/p" | sort -n | tail -n 1)
    [ -n "$version" ] || { echo "CI: apt offers no libstdc++ for $arch" >&2; exit 1; }
    echo "$version"
}
packages=(cmake make g++ git clang "libclang-rt-$clang-dev" valgrind libgtest-dev time tmux man-db groff-base
    mandoc dpkg-dev file lintian devscripts g++-multilib libc++-dev libc++abi-dev
    g++-mingw-w64-x86-64-posix wine64 zip unzip wixl msitools faketime qemu-user-static rpm rpm2cpio rpmlint cpio
    emscripten chromium firefox-esr webkit2gtk-driver xvfb xauth orca speech-dispatcher xdotool dbus-daemon
    desktop-file-utils appstream debootstrap
    shellcheck clang-tidy cppcheck reuse makepkg pacman-package-manager libarchive-tools fakeroot)
# npm comes with a node of its own, or else in Debian's package.
command -v npm >/dev/null || packages+=(npm)
for arch in $arches; do
    version=$(cross_gcc "${arch%%:*}")
    packages+=("libstdc++-$version-dev-${arch%%:*}-cross" "libc6-dev-${arch%%:*}-cross"
        "libgcc-$version-dev-${arch%%:*}-cross" "binutils-${arch#*:}")
done
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
for package in "${packages[@]}"; do
    have "$package" || need+=("$package")
done
if [ ${#need[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

ci=$(mktemp -d)
trap 'rm -rf "$ci"' EXIT
unpacked="$ci/unpacked"

# Everything runs in a clone of this checkout in a deep folder, with blanks
# and names in several scripts, as a localized desktop's downloads may be,
# and the characters a shell or a pattern would read: a quote, a command in
# backticks (which must never run), '&', '[x]' beside a folder it matches,
# '$5' and '$(' (for make and a shell alike); a name without blanks among them; over 200 bytes in all (but
# under Windows' 260 characters for the Windows suite's longest paths).
names="Téléchargements/Mes jeux préférés (copie) de l'équipe & co/[x] \`cd&&touch PWNED\` \$5 \$(x"
deep="$ci/$names/Загрузки_ダウンロード/un dossier plutôt long/さらに長いフォルダの名前/vaultmere"
mkdir -p "$deep" "$ci/${names/\[x\]/x}"  # what '[x]' matches, as a pattern
git clone -q "$PWD" "$deep"
cd "$deep"
echo "CI runs in $deep ($(printf %s "$deep" | wc -c) bytes)"
# Runs a command with HOME and TMPDIR empty folders of their own, which must
# stay empty: the build and its tests write nothing outside the tree.
isolated() {  # NAME COMMAND...
    local name=$1 found status=0
    shift
    rm -rf "${ci:?}/home-$name" "${ci:?}/tmp-$name" && mkdir "$ci/home-$name" "$ci/tmp-$name"
    HOME="$ci/home-$name" TMPDIR="$ci/tmp-$name" "$@" || status=$?
    found=$(find "$ci/home-$name" "$ci/tmp-$name" -mindepth 1 | head -n 5)
    [ -z "$found" ] || { echo "CI: $* wrote outside its tree: ${found//$'\n'/ }" >&2; return 1; }
    return $status
}
# Names the next step, and how far into the run it starts.
step() {
    echo "== $* (at $(($(date +%s) - started)) s)"
}
# Runs a command quietly, into the log NAME, showing it only if it fails.
quietly() {  # NAME COMMAND...
    local log="$ci/$1.log"
    shift
    "$@" >"$log" 2>&1 || { cat "$log"; echo "CI: $* failed" >&2; return 1; }
}
# The one skip allowed: Orca 48's in Chromium, by the test's own line in
# the tree's full log, where the Orca installed is 48
# (doc/orca-48-chromium.md). Orca 48 writes under HOME even for --version:
# it is asked in a folder of CI's own.
mkdir "$ci/orca"
orca=$(HOME="$ci/orca" XDG_CACHE_HOME="$ci/orca" orca --version 2>/dev/null | grep -o -m 1 '[0-9][0-9]*\.[0-9]' | head -n 1 || true)
orca48_skip='^[[:space:]]*[0-9]+ - browser-orca-chromium \(Skipped\)$'
skipped_by_orca48() {  # LOG
    [ "${orca%%.*}" = 48 ] &&
        grep -q "^browser-orca-chromium: skipped: Orca 48 takes the page's log for another tab's in Chromium" \
            build-web/Testing/Temporary/LastTest.log &&
        grep -q -E "$orca48_skip" "$1"
}
# Checks a workflow's log: a test skipped here is a tool this script failed
# to install.
ran_everything() {  # PRESET
    local log="$ci/$1.log" skipped
    skipped=$(grep -E '\((Skipped|Not Run)\)$' "$log" || true)
    if skipped_by_orca48 "$log"; then
        skipped=$(grep -v -E "$orca48_skip" <<<"$skipped" || true)
    fi
    if [ -n "$skipped" ]; then
        echo "$skipped"
        echo "CI runs every test: the ones above, of the $1 workflow, were skipped" >&2
        return 1
    fi
    grep -q 'Files/Transcript' "$log" || { echo "CI: the $1 workflow ran no transcript" >&2; return 1; }
    echo "   $1: $(grep -E '^[0-9]+% tests passed' "$log")"
}
# Checks that each of a developer's tests ran in a workflow, and passed:
# skipped is caught above, but a test left out of the tree is not.
ran() {  # PRESET TEST...
    local preset=$1 test
    shift
    for test in "$@"; do
        grep -q -E "Test +#[0-9]+: $test \.* +Passed" "$ci/$preset.log" ||
            { echo "CI: the $preset workflow did not run $test" >&2; return 1; }
    done
}
developers_default=(shellcheck clang-tidy cppcheck reuse readme makepkg)
developers_web=(actionlint bench-figures)  # and the browser tests, which suite web checks by engine
# A packager's tree, configured plainly: none of a developer's tests.
packager_tree() {
    local registered
    step "a packager's tree: the game's own tests, no linter, no makepkg, no npm"
    quietly packager isolated packager cmake -S . -B "$ci/packager"
    registered=$(ctest --test-dir "$ci/packager" -N | sed -n 's/^ *Test *#[0-9]*: //p')
    if grep -x -E "$(IFS='|' && echo "${developers_default[*]}|${developers_web[*]}")|browser-.*" <<<"$registered" >&2 ||
        [ -e "$ci/packager/npm" ]; then
        echo "CI: a packager's tree registers the developer's tests above, or runs npm" >&2
        return 1
    fi
    grep -x -q refused <<<"$registered" || { echo "CI: a packager's tree lacks its own tests" >&2; return 1; }
    rm -rf "$ci/packager"
}

# Runs a preset's workflow into a log of its own, shown whole if it fails;
# an architecture of cmake/arches.txt is the cross preset's, for it.
workflow() {  # PRESET|ARCH
    if grep -q "^$1 " cmake/arches.txt; then
        quietly "$1" isolated "$1" env VAULTMERE_ARCH="$1" cmake --workflow --preset cross
    else
        quietly "$1" isolated "$1" cmake --workflow --preset "$1"
    fi
    ran_everything "$1"
}

# A suite: its workflow, and what CI checks of its tree beyond its tests.
suite() {  # PRESET
    local log="$ci/$1.log" needed
    case $1 in
    i386) step "tests for 32-bit x86" ;;
    libcxx) step "tests with clang and libc++" ;;
    freebsd) step "tests with FreeBSD's toolchain: clang, libc++ and lld" ;;
    ld64) step "tests linked without what Apple's linker refuses: GNU ld's options, -static" ;;
    asan) step "tests under AddressSanitizer and UndefinedBehaviorSanitizer" ;;
    windows) step "tests for Windows, under Wine, the zip and the installer" ;;
    web) step "the browser's game: tests under node, in Chromium, Firefox and WebKit, and as Orca speaks it" ;;
    *) step "tests for $1, under qemu" ;;
    esac
    workflow "$1"
    case $1 in
    libcxx)
        needed=$(readelf -d build-libcxx/vaultmere | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
        if ! grep -qx 'libc++.so.1' <<<"$needed" || grep -q 'libstdc++' <<<"$needed"; then
            echo "CI: the libc++ game links $needed" >&2
            return 1
        fi ;;
    freebsd)
        readelf -p .comment build-freebsd/vaultmere | grep -q 'Linker: .*LLD' ||
            { echo "CI: lld did not link the freebsd game" >&2; return 1; } ;;
    ld64)
        grep -q "linker cannot give: full RELRO (-z,relro), BIND_NOW (-z,now)" "$log" ||
            { echo "CI: configuring the ld64 tree did not say what its linker cannot give" >&2; return 1; }
        grep -q "No static download (--target static): this toolchain cannot link a static program" "$log" ||
            { echo "CI: configuring the ld64 tree did not say why there is no static download" >&2; return 1; } ;;
    windows) ls build-windows/vaultmere-*-win64.zip build-windows/vaultmere-*-win64.msi ;;
    web)
        for engine in chromium firefox webkit orca-chromium orca-firefox; do
            grep -q "Test *#[0-9]*: browser-$engine .* Passed" "$log" ||
                { [ $engine = orca-chromium ] && skipped_by_orca48 "$log"; } ||
                { echo "CI: the $engine test did not pass" >&2; return 1; }
        done
        ran web "${developers_web[@]}"
        ls build-web/vaultmere-*-web.zip ;;
    i386 | asan) ;;
    *) file -b "build-$1/vaultmere" ;;
    esac
}

# Tests that share a name or a folder fail when they overlap: run them all
# again at twice the machine's parallelism, in a random order, a few times.
random_order() {
    local jobs=$((2 * $(nproc)))
    step "tests in random order, $jobs at a time, three times over"
    quietly random isolated random ctest --test-dir build --schedule-random -j "$jobs" --repeat until-fail:3
    tail -n 3 "$ci/random.log"
}

memory() {
    step "memcheck"
    dev/memcheck.sh build
}

# The README's .deb, made with C.UTF-8 and with no locale: the same bytes.
deb_package() {
    local deb unchecked
    step "the README's .deb, with C.UTF-8 and with no locale set: the same bytes; lintian, hardening-check"
    quietly deb isolated deb env -i PATH="$PATH" HOME="$ci/home-deb" TMPDIR="$ci/tmp-deb" LANG=C.UTF-8 cmake --workflow --preset deb
    mv build-deb/vaultmere_*.deb "$ci/"
    rm -rf build-deb
    quietly deb isolated deb env -i PATH="$PATH" HOME="$ci/home-deb" TMPDIR="$ci/tmp-deb" cmake --workflow --preset deb
    deb=$(ls build-deb/vaultmere_*.deb)
    cmp "$deb" "$ci/$(basename "$deb")" || { echo "CI: the .deb differs with no locale set" >&2; return 1; }
    ports/linux/lint.sh "$deb"
    dpkg-deb -x "$deb" "$unpacked"
    # Not asked of the game, each for its reason: control flow protection,
    # since Debian's C library start files carry no IBT or SHSTK mark, so
    # the linker marks no program that links them (the game's own objects
    # carry both); and, where this hardening-check checks it (newer than
    # Debian 12's), branch protection, which is AArch64's BTI and PAC, on
    # any other architecture.
    unchecked=(--nocfprotection)
    if [ "$(dpkg-deb -f "$deb" Architecture)" != arm64 ] &&
        grep -q -e --nobranchprotection <<<"$(hardening-check --help 2>&1)"; then
        unchecked+=(--nobranchprotection)
    fi
    hardening-check "${unchecked[@]}" "$unpacked/usr/games/vaultmere"
}

# With a TMPDIR that holds a blank, where the packaging scripts pack under
# /tmp instead.
rpm_package() {
    step "the README's .rpm, with a blank in TMPDIR: rpmlint, set as Fedora sets it"
    mkdir -p "$ci/tmp of rpm"
    quietly rpm isolated rpm env TMPDIR="$ci/tmp of rpm" cmake --workflow --preset rpm
    rmdir "$ci/tmp of rpm" || { echo "CI: the .rpm's packing left files in its TMPDIR" >&2; return 1; }
    ports/linux/lint.sh "$(ls build-rpm/vaultmere-*.rpm)"
}

# The README's two lines as a new user of today's stable Debian meets them,
# in a fresh minimal chroot, with doc/building.md's packages.
other_debian() {
    step "the README's play line and test line in a fresh minimal Debian 13"
    quietly trixie isolated trixie dev/other-debian.sh trixie
    grep -E '^(==|[0-9]+% tests passed)' "$ci/trixie.log" | sed 's/^/   /'
}

fuzzing() {
    step "fuzzing, 60 seconds"
    fuzz/run.sh 60
}

# Beside the fuzzer, at the lowest priority: the fuzzer keeps a core to
# itself for its 60 seconds, as it would alone.
reproducible() {
    step "every artefact the same from every build, and SHA256SUMS"
    nice -n 19 dev/check-reproducible.sh
}

# Runs lanes of steps side by side, each lane's steps one after another, a
# lane stopping at its first failure: much of a suite's time is spent
# configuring, linking or waiting on one core, which the other lane fills.
# Each step's lines come as it ends, so the lanes' steps interleave.
side_by_side() {  # "STEP; STEP..." "STEP; ..."...
    local lane pids=() pid status=0
    for lane in "$@"; do
        (set -e; eval "$lane") &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    [ $status -eq 0 ] || { echo "CI: a step above failed" >&2; exit 1; }
}

# The README's test line, its output shown as it comes.
step "tests"
isolated default cmake --workflow --preset default 2>&1 | tee "$ci/default.log"
ran_everything default
ran default "${developers_default[@]}"
packager_tree

qemu=
for arch in $arches; do
    qemu+="suite ${arch%%:*}; "
done
side_by_side "random_order; memory; suite i386; suite libcxx; suite freebsd; suite ld64" \
    "$qemu deb_package; rpm_package; suite asan" other_debian
# Alone: Wine now and then fails to start a program beside another lane,
# and the browser tests time the page's pauses. Wine 10.0 gets no TMPDIR,
# since it aborts whenever one is set (ports/windows/toolchain.cmake).
suite windows
suite web
side_by_side fuzzing reproducible

# The README's play line under a '#', where only the game can be built.
step "the README's lines under a '#'"
mkdir "$ci/number #1"
git clone -q "$PWD" "$ci/number #1/vaultmere"
(cd "$ci/number #1/vaultmere" && quietly hash isolated hash sh -c \
    'cmake --preset default && cmake --build build --target vaultmere && printf "2\n3\n" | build/vaultmere') ||
    { echo "CI: the play line failed under a '#'" >&2; exit 1; }
if ! grep -q "^Only the game is built here" "$ci/hash.log" || ! grep -q "^Thank you for playing Vaultmere" "$ci/hash.log"; then
    cat "$ci/hash.log"
    echo "CI: the play line under a '#' did not say what it left out, or did not play" >&2
    exit 1
fi
# The test line and the .deb's there stop, and in that line.
for preset in default deb; do
    if (cd "$ci/number #1/vaultmere" && isolated hash cmake --workflow --preset $preset) >"$ci/hash.log" 2>&1 ||
        ! grep -q "Only the game is built here: CMake cannot make the packages" "$ci/hash.log"; then
        cat "$ci/hash.log"
        echo "CI: the $preset workflow under a '#' did not stop saying why" >&2
        exit 1
    fi
done

# Run, the command in the deep folder's name would have left a PWNED in a
# HOME (which each step checks is empty) or where it ran.
found=$(find "$ci" /tmp -xdev -name PWNED 2>/dev/null | head -n 3)
[ -z "$found" ] || { echo "CI: a command in a folder's name ran: $found" >&2; exit 1; }

# CI's budget: 20 minutes (1,200 s) on two cores, measured as
# `taskset -c 0,1 .ci/run` from a fresh clone with the packages installed.
echo "== CI took $(($(date +%s) - started)) s, within a budget of 1,200 s on two cores"
