# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# GoogleTest: the one installed (libgtest-dev), or else built here from its
# sources; either way GTest::gtest_main, or a line saying what to install.
set(VAULTMERE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest sources to build the tests with when no installed GoogleTest is found")
find_package(GTest QUIET)
if(NOT GTest_FOUND AND EXISTS "${VAULTMERE_GOOGLETEST_SOURCE}/CMakeLists.txt")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${VAULTMERE_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest_main)  # older sources do not name it so
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
if(NOT TARGET GTest::gtest_main)
  message(STATUS "GoogleTest not found: the tests are not built (on Debian: apt install libgtest-dev)")
endif()
