# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides how every tree compiles: C++17, the build type, where things
# install, and the policy target its own code links.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
include(GNUInstallDirs)
# Installing installs what the tree has built, and builds nothing: a
# package is made from the game alone, not the whole tree, tests and all.
# CMake reads this in the top folder's scope only.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(${CMAKE_CURRENT_LIST_DIR}/missing.cmake)
# Flags on the command line rather than in response files, for a platform
# whose compiler reads what CMake writes in one differently: called by the
# platform's own compile.cmake, which says why.
macro(vaultmere_no_response_files)
  foreach(kind INCLUDES OBJECTS LIBRARIES)
    set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_${kind} OFF)
    set(CMAKE_C_USE_RESPONSE_FILE_FOR_${kind} OFF)
  endforeach()
endmacro()
# What the project's own code is compiled with, whatever the folder:
# warnings, the same-bytes maps, the fortified functions. Every target of
# its own links it (the game's through vaultmere_core); a GoogleTest built
# here does not.
add_library(vaultmere_policy INTERFACE)
# For clang-tidy and editors: how each source is compiled.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
option(BUILD_TESTING "Build the tests" ON)
