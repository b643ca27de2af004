# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's riscv64: 64-bit RISC-V.
set(arch riscv64)
set(triple riscv64-linux-gnu)
set(processor riscv64)
set(qemu riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
