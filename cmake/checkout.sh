# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced where a script needs to know whether a folder is the top of a git
# checkout, as the tarball and the dates are taken from one: the same
# question CMakeLists.txt asks of the source.
checkout_top() {  # FOLDER
    [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ]
}
