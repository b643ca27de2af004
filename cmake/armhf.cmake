# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's armhf.
set(arch armhf)
set(triple arm-linux-gnueabihf)
set(processor armv7l)
set(qemu arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
