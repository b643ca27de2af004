# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Debian's ppc64el.
set(arch ppc64el)
set(triple powerpc64le-linux-gnu)
set(processor ppc64le)
set(qemu ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
