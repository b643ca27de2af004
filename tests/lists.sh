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
