# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced where a tool must not be handed the tree's own path: CPack takes
# the folder it stages in for a pattern, and rpm and rpmbuild read paths for
# patterns and macros and hand them to a shell unquoted. plain_folder makes
# a new folder whose path holds nothing but letters, digits and "/._-",
# under TMPDIR where its path is such, else under /tmp, and prints its
# path; the caller removes it.
plain_folder() {
    case ${TMPDIR:-/tmp} in
        *[!A-Za-z0-9/._-]*) mktemp -d /tmp/vaultmere.XXXXXX ;;
        *) mktemp -d "${TMPDIR:-/tmp}/vaultmere.XXXXXX" ;;
    esac
}
