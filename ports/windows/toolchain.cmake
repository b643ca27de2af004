# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# 64-bit Windows, cross-built with Debian's MinGW-w64; the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++-win32 ${triple}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc-posix ${triple}-gcc-win32 ${triple}-gcc REQUIRED)  # GoogleTest's

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL beyond Windows' own: the C++ runtime, libgcc and
# winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine, with a prefix of this build tree's own, so that nothing is written
# under the home folder, and its server's folder (which it leaves behind) in
# the tree too: the server binds its socket from inside that folder, so a
# deep tree's long path does no harm. Its menu builder, which would write
# desktop entries under the home folder, is left out. Wine reads Unix paths
# through the locale: with none set it cannot even start from a folder whose
# name is not ASCII, so it always has C.UTF-8. Debian keeps wine64 off PATH.
find_program(VAULTMERE_WINE NAMES wine64 PATHS /usr/lib/wine)
find_program(VAULTMERE_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
set(VAULTMERE_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
set(VAULTMERE_WINE_ENV "WINEPREFIX=${VAULTMERE_WINEPREFIX}" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
    LC_ALL=C.UTF-8)
# A command that runs what follows in Wine's environment.
set(VAULTMERE_WINE_RUN env)
# Wine 10.0 aborts whenever TMPDIR is set, even to /tmp (its ntdll frees
# the variable's value: "free(): invalid pointer"). There Wine and its
# tests get no TMPDIR (VAULTMERE_WINE_TMPDIR is empty), and Wine puts its
# server's folder where it does for any user, under /tmp.
set(VAULTMERE_WINE_TMPDIR "${CMAKE_BINARY_DIR}/wine-tmp")
if(VAULTMERE_WINE)
  execute_process(COMMAND "${VAULTMERE_WINE}" --version OUTPUT_VARIABLE wine_version ERROR_QUIET)
  if(wine_version MATCHES "^wine-10\\.")
    set(VAULTMERE_WINE_TMPDIR "")
    list(APPEND VAULTMERE_WINE_RUN -u TMPDIR)
  endif()
endif()
if(VAULTMERE_WINE_TMPDIR)
  list(APPEND VAULTMERE_WINE_ENV "TMPDIR=${VAULTMERE_WINE_TMPDIR}")
endif()
list(APPEND VAULTMERE_WINE_RUN ${VAULTMERE_WINE_ENV})
if(VAULTMERE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VAULTMERE_WINE_RUN} "${VAULTMERE_WINE}")
endif()
