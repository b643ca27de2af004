# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's mipsel: 32-bit MIPS, little-endian.
set(arch mipsel)
set(triple mipsel-linux-gnu)
set(processor mipsel)
set(qemu mipsel)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
