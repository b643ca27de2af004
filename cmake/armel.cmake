# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's armel: 32-bit Arm, soft float (ARMv5TE).
set(arch armel)
set(triple arm-linux-gnueabi)
set(processor armv5tel)
set(qemu arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
# ARMv5 has no atomic instructions: clang calls libatomic for them.
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT -latomic)
