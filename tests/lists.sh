# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced where an artefact is held to its list (a port's *.list: "MODE
# ./PATH" lines, a folder's with a slash at its end): by the packer, and by
# the tests that read an artefact back.
# What LIST says the artefact holds, without its comments, sorted by path.
listed() {  # LIST
    grep -v -e '^#' -e '^$' "$1" | LC_ALL=C sort -k 2
}
# tar's and dpkg-deb's verbose listings, "MODE OWNER SIZE DATE TIME PATH",
# as "MODE PATH", the path whole, blanks and all.
mode_path() {
    awk '{ mode = $1; for (i = 0; i < 5; i++) sub(/^[^ ]+ +/, ""); print mode, $0 }'
}
# An archive's "MODE TOP/PATH" lines as "MODE ./PATH", sorted by path.
from_top() {  # TOP
    sed "s|^\([^ ]*\) $1/|\1 ./|" | LC_ALL=C sort -k 2
}

# What each kind of archive holds, read as its list is, each name whole.
# A zip or a tarball holds its files under one top folder, TOP.
zip_listing() {  # ZIP TOP
    unzip -Z "$1" |
        awk '/^[-d]r/ { name = $0; for (i = 0; i < 8; i++) sub(/^[^ ]+ +/, "", name); print $1, name }' |
        from_top "$2"
}
tar_gz_listing() {  # TARBALL TOP
    tar -tvzf "$1" | mode_path | from_top "$2"
}
deb_listing() {  # DEB
    dpkg-deb -c "$1" | mode_path | LC_ALL=C sort -k 2
}
# rpm opens a database even to read a package file: DATABASE, a folder.
rpm_listing() {  # RPM DATABASE
    rpm --dbpath "$2" -qp --qf '[%{FILEMODES:perms} .%{FILENAMES}\n]' "$1" |
        sed 's|^\(d[^ ]*\) \(.*\)$|\1 \2/|' | LC_ALL=C sort -k 2
}
# An installer has no modes: its files' paths alone, from the File table's
# long names ("SHORT|LONG", or the name alone).
msi_listing() {  # MSI
    msiinfo export "$1" File | tail -n +4 | cut -f 3 | sed 's/^[^|]*|//; s|^|./|' | LC_ALL=C sort
}
