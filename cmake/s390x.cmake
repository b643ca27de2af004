# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's s390x.
set(arch s390x)
set(triple s390x-linux-gnu)
set(processor s390x)
set(qemu s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
