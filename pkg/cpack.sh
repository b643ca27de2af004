# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Sourced by pkg/deb.sh and pkg/rpm.sh: how CPack packs, for both. The umask
# is fixed because the archive records the modes of the files CPack writes.
# The locale is set because CPack's archives read each file's name through
# it: with none (a minimal system's), a name outside ASCII cannot be read.
umask 022
export LC_ALL=C.UTF-8
