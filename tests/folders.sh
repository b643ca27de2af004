# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced where a tool must not be handed the tree's own path: CPack takes
# the folder it stages in for a pattern, rpm and rpmbuild read paths for
# patterns and macros and hand them to a shell unquoted, and gzip, which
# lintian runs on what it unpacks, refuses a name over 1,024 bytes.
# plain_folder makes a new folder whose path is short and holds nothing but
# letters, digits and "/._-", and prints its path; the caller removes it.
# It is under TMPDIR where TMPDIR's path is such, else under /tmp.
plain_folder() {
    case ${TMPDIR:-/tmp} in
        *[!A-Za-z0-9/._-]*) mktemp -d /tmp/vaultmere.XXXXXX ;;
        *)
            if [ "$(printf %s "${TMPDIR:-/tmp}" | wc -c)" -le 200 ]; then
                mktemp -d "${TMPDIR:-/tmp}/vaultmere.XXXXXX"
            else
                mktemp -d /tmp/vaultmere.XXXXXX
            fi ;;
    esac
}
