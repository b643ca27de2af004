# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides which folders the tree refuses to build in, and whether a
# package's tools are at hand, before project() runs CMake's checks, which
# would write beside it and take a while.
# CMake splits a path at a ';' and writes a '"', a tab or a line end into its
# own files as they stand. Its makefiles read a ':' and a '|' in a path as
# make's own, a rule and an order-only list (a Windows drive's ':' they
# take). A backslash it reads as a slash, and so finds no tree at all.
function(vaultmere_refuse tree path character name)
  string(FIND "${path}" "${character}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Rename or move the folder: CMake cannot take ${name} in the ${tree} path.")
  endif()
endfunction()
foreach(tree source build)
  set(path "${CMAKE_SOURCE_DIR}")
  if(tree STREQUAL "build")
    set(path "${CMAKE_BINARY_DIR}")
  endif()
  vaultmere_refuse(${tree} "${path}" "\"" "'\"'")
  vaultmere_refuse(${tree} "${path}" ";" "';'")
  vaultmere_refuse(${tree} "${path}" "\\" "'\\'")
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    if(NOT CMAKE_HOST_WIN32)
      vaultmere_refuse(${tree} "${path}" ":" "':'")
    endif()
    vaultmere_refuse(${tree} "${path}" "|" "'|'")
  endif()
  vaultmere_refuse(${tree} "${path}" "\t" "a tab")
  vaultmere_refuse(${tree} "${path}" "\n" "a line end")
endforeach()

# Without dpkg-shlibdeps (dpkg-dev) the .deb would have no Depends, and
# without file CPack stops halfway: a tree configured for the .deb stops at
# once, before the compiler's checks, and ports/pack.sh checks again each
# time it runs.
if(VAULTMERE_PACKAGE STREQUAL "deb")
  include("${CMAKE_CURRENT_LIST_DIR}/missing.cmake")
  vaultmere_missing(missing dpkg-shlibdeps=dpkg-dev file=file)
  list(JOIN missing ", " missing)
  if(missing)
    message(FATAL_ERROR "The .deb needs ${missing}")
  endif()
endif()

# CMake cannot work in a folder whose path is 2,048 bytes or more, and its
# builds and the tests' own trees work deeper than the tree: a build folder
# takes 2,041 bytes at most, and every line is proven with the tree at up
# to 1,992 (its build folder at 1,998). Checked last, so that a deep tree
# of the tests' is still told about a character or a tool.
foreach(tree source build)
  set(path "${CMAKE_SOURCE_DIR}")
  set(most 1992)
  if(tree STREQUAL "build")
    set(path "${CMAKE_BINARY_DIR}")
    set(most 2041)
  endif()
  string(LENGTH "${path}" length)
  if(length GREATER most)
    message(FATAL_ERROR "Move the tree to a shorter path: the ${tree} path is ${length} bytes long, and the most it can take is ${most}.")
  endif()
endforeach()

# CMake reads CFLAGS and CXXFLAGS but not CPPFLAGS, where a distribution puts
# its preprocessor flags (-D_FORTIFY_SOURCE); take them on the first run.
if(DEFINED ENV{CPPFLAGS})
  set(CMAKE_CXX_FLAGS_INIT "$ENV{CPPFLAGS}")
endif()
