#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Proves the README's two lines on another Debian release, as a new user
# meets them: in a fresh minimal chroot (debootstrap --variant=minbase), the
# play line with nothing but g++, cmake and make, then the test line with
# the packages doc/building.md names, nothing skipped, from a clone in
# root's home and from one in a user's. With --ci, runs the whole of CI
# there instead. Run as root, with debootstrap installed.
# Usage: dev/other-debian.sh [--ci] RELEASE   (bookworm, trixie, testing, unstable...)
# The mirror is VAULTMERE_MIRROR, or else Debian's.
set -euo pipefail
ci=no
if [ "${1:-}" = --ci ]; then
    ci=yes
    shift
fi
if [ $# -ne 1 ]; then
    echo "usage: dev/other-debian.sh [--ci] RELEASE" >&2
    exit 2
fi
release=$1
top=$(cd "$(dirname "$0")/.." && pwd)
mirror=${VAULTMERE_MIRROR:-http://deb.debian.org/debian}
command -v debootstrap >/dev/null || { echo "other-debian: needs debootstrap (Debian: debootstrap)" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "other-debian: needs root, for debootstrap and chroot" >&2; exit 1; }

# The chroot, unmounted and removed on exit; never removed across a mount.
root=$(mktemp -d "${TMPDIR:-/var/tmp}/debian-$release.XXXXXX")
chmod 755 "$root"  # apt fetches as _apt, who must reach its folders
mounts=()
leave() {
    local status=$? at
    for at in "${mounts[@]}"; do
        umount -R -l "$at" 2>/dev/null || true
    done
    if grep -q -F " $root/" /proc/mounts; then
        echo "other-debian: $root is still mounted; left in place" >&2
    else
        rm -rf --one-file-system "$root"
    fi
    exit $status
}
trap leave EXIT

# A debootstrap older than the release knows it by unstable's script.
script=/usr/share/debootstrap/scripts/$release
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
echo "== debootstrap --variant=minbase $release from $mirror"
debootstrap --variant=minbase "$release" "$root" "$mirror" "$script" >"$root.log" 2>&1 ||
    { cat "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
# The machine's own /dev and /sys, with what is mounted under them (/dev/pts
# for tmux, /dev/shm for Python's locks), none of it unmounted from here.
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
for at in sys dev; do
    mount --rbind "/$at" "$root/$at"
    mount --make-rslave "$root/$at"
    mounts+=("$root/$at")
done
cp /etc/resolv.conf "$root/etc/"
# The machine's own certificate authorities, which its network may need
# (installed with ca-certificates), and node told of them as here.
cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
trust=()
[ -z "${NODE_EXTRA_CA_CERTS:-}" ] || trust=(NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS")
# A copy of the archive kept from an earlier day has expired Release files
# past the stable release.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/50other-debian"

# Runs a command in the chroot as USER (root or player), with no locale and
# nothing of this machine's environment.
inside() {  # USER COMMAND
    local user=$1 home=/root
    [ "$user" = root ] || home=/home/$user
    chroot --userspec="$user:$user" "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME="$home" CI="${CI:-}" "${trust[@]}" sh -c "cd && $2"
}
install() {  # PACKAGE...
    inside root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $* >/dev/null"
}
clone() {  # USER
    local home=/root
    [ "$1" = root ] || home=/home/$1
    git clone -q "$top" "$root$home/vaultmere"
    chroot "$root" chown -R "$1:$1" "$home/vaultmere"
}
# The README's lines, read from it, so that they are proved as written.
play=$(grep -m 1 '^cmake --preset default && ' "$top/README.md")
test_line=$(grep -m 1 '^cmake --workflow --preset default$' "$top/README.md")
packages=$(sed -n 's/^sudo apt install //p' "$top/doc/building.md")
if [ -z "$play" ] || [ -z "$test_line" ] || [ -z "$packages" ]; then
    echo "other-debian: the README's lines or doc/building.md's packages are not found" >&2
    exit 1
fi

if [ $ci = yes ]; then
    install git ca-certificates
    inside root "update-ca-certificates >/dev/null"
    clone root
    echo "== .ci/run in $release"
    inside root "cd vaultmere && bash .ci/run </dev/null"
    exit
fi

install g++ cmake make
clone root
echo "== the play line in $release, with g++, cmake and make alone"
inside root "cd vaultmere && printf '2\\n3\\n' | { $play; }" >"$root/play.log" 2>&1 || { cat "$root/play.log"; exit 1; }
grep -q '^Thank you for playing Vaultmere' "$root/play.log" || { cat "$root/play.log"; echo "other-debian: the game did not play" >&2; exit 1; }

install "$packages"
inside root "useradd --create-home player"
clone player
for user in root player; do
    echo "== the test line in $release, in $user's home"
    inside "$user" "cd vaultmere && $test_line" >"$root/test.log" 2>&1 || { cat "$root/test.log"; exit 1; }
    if grep -E '\((Skipped|Not Run)\)$' "$root/test.log"; then
        echo "other-debian: with doc/building.md's packages, the tests above were skipped" >&2
        exit 1
    fi
    grep -E '^[0-9]+% tests passed' "$root/test.log"
done
