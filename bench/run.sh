#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Prints the game's figures: dev/bench/run.sh does it, and this name stays
# for those who call it so. Usage: bench/run.sh [BUILD_DIR]
exec bash "$(dirname -- "$0")/../dev/bench/run.sh" "$@"
