#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Packs one artefact and holds it to its list, the same bytes from every
# build of a commit:
#   ports/pack.sh zip|tar.gz FOLDER LIST ARCHIVE
#   ports/pack.sh msi FOLDER LIST MSI WXS PACKAGE_CODE
#   ports/pack.sh deb|rpm BUILD_DIR LIST OUT_DIR
# LIST says what the artefact holds, one "MODE PATH" a line, PATH from the
# artefact's top ("./"), a folder's with a slash at its end. A zip, a
# tarball or an installer is packed from all of FOLDER (the installer by
# wixl, from WXS with FOLDER's files written in); CPack packs the others;
# each is then read back and held to the list. What differs between
# the kinds is the table of tools and the pack_ and list_ functions below.
# Archive times are the source's date, SOURCE_DATE_EPOCH.
set -eu
usage() {
    echo "usage: ports/pack.sh zip|tar.gz FOLDER LIST ARCHIVE | msi FOLDER LIST MSI WXS CODE | deb|rpm BUILD_DIR LIST OUT_DIR" >&2
    exit 2
}
[ $# -ge 4 ] || usage
kind=$1 from=$2 list=$3 to=$4
shift 4
here=${0%/*}

# Each kind's tools, as COMMAND=DEBIAN_PACKAGE.
case $kind in
    zip) needs="zip=zip unzip=unzip" ;;
    tar.gz) needs="tar=tar gzip=gzip" ;;
    msi) needs="wixl=wixl msibuild=msitools msiinfo=msitools faketime=faketime" ;;
    deb) needs="dpkg-shlibdeps=dpkg-dev file=file dpkg-deb=dpkg" ;;
    rpm) needs="rpmbuild=rpm rpm=rpm" ;;
    *) usage ;;
esac
case $kind in
    msi) [ $# -eq 2 ] || usage ;;
    *) [ $# -eq 0 ] || usage ;;
esac
case $kind in
    zip | tar.gz | msi) [ -n "${SOURCE_DATE_EPOCH:-}" ] || { echo "pack: $kind needs SOURCE_DATE_EPOCH" >&2; exit 2; } ;;
esac
# Checked each time: a tree configured while a tool was there may be built
# once it is gone, and a .deb without dpkg-shlibdeps has no Depends.
for need in $needs; do
    command -v "${need%%=*}" >/dev/null ||
        { echo "pack: the $kind needs ${need%%=*} (on Debian: apt install ${need#*=})" >&2; exit 1; }
done

# The archive records the modes of what is written here, and CPack reads
# names through the locale: with none, a name outside ASCII cannot be read.
umask 022
export LC_ALL=C.UTF-8
# CPack and rpm read the folder they pack in as a pattern, so it is plain.
. "$here/../tests/folders.sh"
work=$(plain_folder)
trap 'rm -rf "$work"' EXIT
# Packing takes seconds: one that has not ended in ten minutes spins.
limit=600

# The list without its comments, sorted by path; listings read as it is.
. "$here/../tests/lists.sh"
wanted() {
    listed "$list"
}

# zip and tar.gz: FOLDER's files, all of them, under one top folder named
# as the archive, at the source's date, in sorted order; each readable by
# all, and runnable by all where its owner may run it, whatever the umask
# they were made under. The list then holds the archive to what it says.
under_top() {  # TOP
    mkdir "$work/$1"
    cp -R "$from"/. "$work/$1"
    chmod -R u=rwX,go=rX "$work/$1"
    find "$work/$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}
pack_zip() {
    top=$(basename "$to" .zip)
    under_top "$top"
    made="$work/$top.zip"
    # Kept in UTC, with no extra fields: a zip's times are otherwise local.
    (cd "$work" && find "$top" | LC_ALL=C sort | TZ=UTC timeout "$limit" zip -q -X "$top.zip" -@)
}
list_zip() {
    zip_listing "$made" "$top"
}
pack_tar_gz() {
    top=$(basename "$to" .tar.gz)
    under_top "$top"
    made="$work/$top.tar.gz"
    (cd "$work" && LC_ALL=C timeout "$limit" tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu \
        --mtime="@$SOURCE_DATE_EPOCH" -cf - "$top") | gzip -9 -n >"$made"
}
list_tar_gz() {
    tar_gz_listing "$made" "$top"
}

# deb and rpm: CPack packs the install of the build tree's component deb or
# rpm, as the tree's CPack configuration (ports/linux/cpack.cmake) says.
pack_deb() {
    timeout "$limit" "${CPACK:-cpack}" --config "$from/CPackConfig.cmake" -G DEB -B "$work"
    set -- "$work"/*.deb
    [ -f "$1" ] || { echo "pack: CPack made no .deb" >&2; exit 1; }
    made=$1
}
list_deb() {
    deb_listing "$made"
}
# rpmbuild keeps its database under HOME, here the folder's own.
pack_rpm() {
    mkdir "$work/home"
    HOME=$work/home timeout "$limit" "${CPACK:-cpack}" --config "$from/CPackConfig.cmake" -G RPM -B "$work"
    set -- "$work"/*.rpm
    [ -f "$1" ] || { echo "pack: CPack made no .rpm" >&2; exit 1; }
    made=$1
}
list_rpm() {
    rpm_listing "$made" "$work/db"
}

# msi: wixl reads the clock and the files' times, so both are the source's
# date, the clock stopped there (faketime -f: a slow run would otherwise
# write a later second). It draws the package code at random, so msibuild
# sets the summary again with the code given. An installer has no modes:
# its files are held to the list's paths, the folders aside.
pack_msi() {
    cp -R "$from"/. "$work"
    # Each file of FOLDER, as the zip holds it, where the WXS's FILES line
    # stands; a file's name is its identifier, which WiX allows only
    # letters, digits, '_' and '.' in.
    files=$(cd "$from" && find . ! -name . -print | sed 's|^\./||' | LC_ALL=C sort)
    odd=$(printf '%s\n' "$files" | grep -v -x '[A-Za-z_][A-Za-z0-9_.]*') &&
        { echo "pack: the installer holds files of plain names only, not: $odd" >&2; exit 1; }
    [ "$(grep -c '<!-- FILES: ' "$1")" = 1 ] || { echo "pack: $1 has no one FILES line" >&2; exit 1; }
    FILES=$files awk '
        /<!-- FILES: / {
            indent = $0; sub(/[^ ].*/, "", indent)
            n = split(ENVIRON["FILES"], file, "\n")
            for (i = 1; i <= n; i++) printf "%s<File Id=\"%s\" Source=\"%s\"/>\n", indent, file[i], file[i]
            next
        }
        { print }' "$1" >"$work/vaultmere.wxs"
    find "$work" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    when=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" "+%Y-%m-%d %H:%M:%S")
    (cd "$work" && TZ=UTC timeout "$limit" faketime -f "$when" wixl -a x64 -o vaultmere.msi vaultmere.wxs &&
        TZ=UTC timeout "$limit" faketime -f "$when" msibuild vaultmere.msi -s Vaultmere "The Vaultmere authors" \
            "x64;1033" "{$2}")
    made="$work/vaultmere.msi"
}
list_msi() {
    msi_listing "$made"
}
wanted_msi() {
    wanted | awk '$2 !~ /\/$/ { print $2 }' | LC_ALL=C sort
}

case $kind in
    tar.gz) pack_tar_gz "$@"; listing=$(list_tar_gz); want=$(wanted) ;;
    msi) pack_msi "$@"; listing=$(list_msi); want=$(wanted_msi) ;;
    *) "pack_$kind"; listing=$("list_$kind"); want=$(wanted) ;;
esac
if [ "$listing" != "$want" ]; then
    printf 'pack: %s holds\n%s\nnot, as %s says,\n%s\n' "$(basename "$made")" "$listing" "$list" "$want" >&2
    exit 1
fi
case $kind in
    deb | rpm) mv "$made" "$to"/ ;;
    *) mv "$made" "$to" ;;
esac
