# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# vaultmere_missing(OUT COMMAND=DEBIAN_PACKAGE...): each command looked for
# on PATH, as a test or a script will look for it when it runs; OUT is the
# list of the missing ones, each as "COMMAND (on Debian: apt install
# PACKAGE)", for configuring to say what a test or a target will lack.
function(vaultmere_missing out)
  set(missing "")
  foreach(need IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" command "${need}")
    string(REGEX REPLACE ".*=" "" package "${need}")
    unset(found)
    find_program(found ${command} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    if(NOT found)
      list(APPEND missing "${command} (on Debian: apt install ${package})")
    endif()
  endforeach()
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()
