# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Another architecture's Linux, cross-built with clang against Debian's cross
# libraries (libstdc++-N-dev-ARCH-cross, libc6-dev-ARCH-cross) and linked by
# binutils-TRIPLE, which links every one of them (lld cannot link s390x).
# The tests run under qemu-user. VAULTMERE_ARCH, Debian's name, picks the
# line of cmake/arches.txt that gives its triple, processor and qemu.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VAULTMERE_ARCH)  # read again in each check
set(arches "${CMAKE_CURRENT_LIST_DIR}/../../cmake/arches.txt")
file(STRINGS "${arches}" line REGEX "^${VAULTMERE_ARCH} ")
if(NOT VAULTMERE_ARCH OR NOT line)
  file(STRINGS "${arches}" names REGEX "^[a-z0-9]+ ")
  list(TRANSFORM names REPLACE " .*" "")
  list(JOIN names ", " names)
  message(FATAL_ERROR "Set VAULTMERE_ARCH to one of cmake/arches.txt (${names}), not '${VAULTMERE_ARCH}'.")
endif()
string(REGEX REPLACE " +" ";" line "${line}")
list(GET line 1 triple)
list(GET line 2 processor)
list(GET line 3 qemu)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER clang)  # for GoogleTest's checks
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -fuse-ld=bfd)
endforeach()
find_program(CMAKE_STRIP ${triple}-strip)  # the build machine's strip knows only its own
if(VAULTMERE_ARCH STREQUAL "armel")
  # ARMv5 has no atomic instructions: clang calls libatomic for them.
  set(CMAKE_CXX_STANDARD_LIBRARIES_INIT -latomic)
endif()

# Libraries and headers of the target only; programs of the build machine.
# So the build machine's own GoogleTest is not taken: the tests build theirs.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No binfmt_misc is assumed: every program of the target runs under qemu,
# with the target's libraries from /usr/TRIPLE.
find_program(VAULTMERE_QEMU qemu-${qemu}-static)
if(VAULTMERE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VAULTMERE_QEMU}" -L /usr/${triple})
endif()
