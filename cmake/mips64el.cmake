# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's mips64el: 64-bit MIPS, little-endian.
set(arch mips64el)
set(triple mips64el-linux-gnuabi64)
set(processor mips64)
set(qemu mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
