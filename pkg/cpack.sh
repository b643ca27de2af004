# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced by pkg/deb.sh and pkg/rpm.sh: how CPack packs, for both. The umask
# is fixed because the archive records the modes of the files CPack writes.
# The locale is set because CPack's archives read each file's name through
# it: with none (a minimal system's), a name outside ASCII cannot be read.
umask 022
export LC_ALL=C.UTF-8

# CPack packs in a folder of the script's own with a plain path, removed on
# exit, never under the tree's: CPack reads the folder it stages in as a
# pattern, and rpmbuild hands its paths to a shell unquoted.
. "$(dirname "$0")/folders.sh"
work=$(plain_folder)
trap 'rm -rf "$work"' EXIT

# Packing takes seconds: a run that has not ended in ten minutes spins.
# shellcheck disable=SC2034 # read by the scripts that source this one
limit=600

# Fails unless the listing (one "MODE PATH" a line) has each "MODE PATH"
# wanted, the package being PACKAGE: the game, its manual page, the licence.
holds() {  # PACKAGE LISTING WANTED...
    package=$1 listing=$2
    shift 2
    for wanted in "$@"; do
        printf '%s\n' "$listing" | grep -q -x -F -- "$wanted" ||
            { echo "$(basename "$0"): $package does not hold $wanted" >&2; exit 1; }
    done
}
