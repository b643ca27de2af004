# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides what keeps a build's bytes the same wherever and whenever it runs:
# no folder of the machine's in the objects, and one date for everything.
# The build tree's map goes last, since it may lie inside the sources and
# the last match wins.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag("-ffile-prefix-map=a=b" has_file_prefix_map)
if(has_file_prefix_map)
  target_compile_options(vaultmere_policy INTERFACE
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()

# The date of the source, which every date the build writes comes from:
# SOURCE_DATE_EPOCH if the builder sets it, else the last commit, else (an
# unpacked release tarball) the time its files carry. The top of a checkout
# is known as cmake/checkout.sh knows it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VAULTMERE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git rev-parse --show-toplevel
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_git)
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" here)
  if(NOT no_git AND top STREQUAL here)
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE VAULTMERE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    file(TIMESTAMP "${PROJECT_SOURCE_DIR}/CMakeLists.txt" VAULTMERE_SOURCE_DATE_EPOCH %s UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${VAULTMERE_SOURCE_DATE_EPOCH}")  # for string(TIMESTAMP) below
endif()
string(TIMESTAMP VAULTMERE_DATE %Y-%m-%d UTC)
