#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The Arch package as a packager makes it: ports/linux/PKGBUILD beside the
# release tarball, built by makepkg --nodeps as an ordinary user (as root,
# in a user namespace of its own, as user 1000, or where none can be made,
# as nobody), its check() running the suite. The package holds the game
# and the licence where Arch keeps licences, its version is the project's,
# and the packaged game plays. Only at the top of a git checkout, which the
# tarball is made from: it holds HEAD, so what is not committed is not in
# it. makepkg works in a folder of its own under /tmp, removed on exit,
# which nobody can enter wherever the tree lies (root's home is closed to
# others), and whose plain path the package's own suite can be run under.
# Usage: ports/linux/makepkg.sh SCRATCH SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
name=makepkg scratch=$1 source=$2 build=$3 version=$4
source "$(dirname "$0")/../../tests/lib.sh"

need_checkout "$source" "which the release tarball is made from"
grep -qx "pkgver=$version" "$source/ports/linux/PKGBUILD" || fail "the PKGBUILD's pkgver is not $version"
"${CMAKE:-cmake}" --build "$build" --target dist >"$work/log" 2>&1 || { cat "$work/log"; fail "the tarball was not made"; }
packing=$(mktemp -d /tmp/vaultmere.XXXXXX)
outside+=("$packing")
mkdir "$packing/pkg"
cp "$source/ports/linux/PKGBUILD" "$build/vaultmere-$version.tar.gz" "$packing/pkg/"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(unshare --user --map-user=1000 --map-group=1000)
    if ! "${as_user[@]}" true 2>/dev/null; then
        # No user namespace to be had (a chroot's, or a container's under
        # its default seccomp profile): makepkg as nobody, with a TMPDIR it
        # can write in, since the caller's may be closed to others.
        chmod 0755 "$packing"
        mkdir "$packing/tmp"
        chown -R 65534:65534 "$packing/pkg" "$packing/tmp"
        as_user=(env TMPDIR="$packing/tmp" setpriv --reuid=65534 --regid=65534 --clear-groups)
        "${as_user[@]}" test -w "$packing/pkg" || fail "nobody cannot write in $packing/pkg"
    fi
fi
# As many jobs as the machine has cores to build, and eight tests at a time,
# as the presets run them: most of them wait on the game rather than compute.
(cd "$packing/pkg" && MAKEFLAGS="-j$(nproc)" CTEST_PARALLEL_LEVEL=8 "${as_user[@]}" makepkg --nodeps --noconfirm) \
    >"$work/log" 2>&1 ||
    { tail -n 60 "$work/log"; fail "makepkg failed"; }
grep -q '100% tests passed' "$work/log" || { tail -n 30 "$work/log"; fail "check() did not run the suite"; }
package=$(cd "$packing/pkg" && echo vaultmere-"$version"-1-*.pkg.tar*)
[ -f "$packing/pkg/$package" ] || fail "makepkg made no package"
files=$(bsdtar -tf "$packing/pkg/$package")
for want in usr/bin/vaultmere usr/share/licenses/vaultmere/LICENSE usr/share/man/man6/vaultmere.6.gz; do
    grep -qx "$want" <<<"$files" || fail "the package lacks $want: $files"
done
mkdir "$work/root" && bsdtar -xf "$packing/pkg/$package" -C "$work/root"
grep -qx "pkgver = $version-1" "$work/root/.PKGINFO" || fail "the package is not version $version-1"
short_game "$work/root/usr/bin/vaultmere"
echo "makepkg: $package, built by makepkg with its check(), holds the game and the licence, and plays"
