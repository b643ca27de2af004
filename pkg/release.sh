#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Builds every artefact the project ships into OUT: dev/release.sh does it,
# and this name stays for those who call it so. Usage: pkg/release.sh OUT
exec bash "$(dirname -- "$0")/../dev/release.sh" "$@"
