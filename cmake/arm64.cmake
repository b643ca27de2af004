# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's arm64.
set(arch arm64)
set(triple aarch64-linux-gnu)
set(processor aarch64)
set(qemu aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
