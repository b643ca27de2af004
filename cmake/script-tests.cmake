# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides how a test script of a port or of dev/ is registered, and where
# every test writes: under tests/scratch in the build tree, in a folder of
# its own.
set(VAULTMERE_SCRATCH "${PROJECT_BINARY_DIR}/tests/scratch")
file(MAKE_DIRECTORY "${VAULTMERE_SCRATCH}")

# A foreign build's tests run under its emulator (qemu, Wine); a test that
# starts the game itself puts the emulator in front of it too. A Windows
# harness already runs inside Wine, and starts the game there directly.
# Its words, blank-separated, are passed on to the harness and the scripts.
set(VAULTMERE_EMULATOR "")
if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " VAULTMERE_EMULATOR)
endif()

#   vaultmere_script(NAME [NEEDS COMMAND=DEBIAN_PACKAGE...] ARGS ARG...)
# runs NAME.sh of the calling folder with bash; a tree it configures gets
# this tree's generator, whatever CMAKE_GENERATOR says. A test whose command is
# missing is skipped (the script exits 77), and configuring says what to
# install.
function(vaultmere_script name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NEEDS;ARGS")
  vaultmere_missing(missing ${arg_NEEDS})
  foreach(lacking IN LISTS missing)
    message(STATUS "The ${name} test will be skipped: no ${lacking}")
  endforeach()
  list(JOIN arg_NEEDS " " needs)
  add_test(NAME ${name} COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/${name}.sh" ${arg_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 ENVIRONMENT
    "VAULTMERE_NEEDS=${needs};VAULTMERE_EMULATOR=${VAULTMERE_EMULATOR};CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND};CMAKE_GENERATOR=${CMAKE_GENERATOR}")
endfunction()
