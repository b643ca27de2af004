# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The harness that plays a built game as a player's program would, and the
# helper that registers a test program: for this tree's tests, and for
# ports/web/node, which plays the browser's game under node.
include(GoogleTest)

# vaultmere_transcript: plays GAME, or FAKED_GAME with the stand-ins, under
# EMULATOR (blank-separated words, or none), its files under SCRATCH.
function(vaultmere_harness game faked scratch emulator)
  set(harness "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  # Each transcript is a test named after it, with its hyphens made
  # underscores: GoogleTest takes no other character in a name.
  file(GLOB inputs CONFIGURE_DEPENDS RELATIVE "${harness}/../transcripts" "${harness}/../transcripts/*.in")
  foreach(input IN LISTS inputs)
    if(NOT input MATCHES "^[A-Za-z0-9-]+\\.in$")
      message(FATAL_ERROR "tests/transcripts/${input}: a transcript's name is letters, digits and hyphens, then .in")
    endif()
  endforeach()
  # How it starts a program: POSIX's way, or Windows'.
  set(process process_posix.cpp)
  if(WIN32)
    set(process process_windows.cpp)
  endif()
  add_library(vaultmere_transcript STATIC "${harness}/transcript.cpp" "${harness}/${process}")
  target_include_directories(vaultmere_transcript PUBLIC "${harness}")
  target_link_libraries(vaultmere_transcript PUBLIC vaultmere_policy)
  target_compile_definitions(vaultmere_transcript PUBLIC
    VAULTMERE_BIN="${game}"
    VAULTMERE_SCRATCH="${scratch}"
    PRIVATE
    VAULTMERE_FAKED_BIN="${faked}"
    VAULTMERE_EMULATOR="${emulator}")
endfunction()

# One test program per area: tests/NAME.cpp.
function(vaultmere_test name)
  set(harness "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  cmake_path(SET transcripts NORMALIZE "${harness}/../transcripts")
  add_executable(${name} "${harness}/../${name}.cpp")
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARGN})
  target_compile_definitions(${name} PRIVATE VAULTMERE_TRANSCRIPTS="${transcripts}")
  # A transcript added or removed changes its folder, which links the program
  # again at the next build, and so its tests are listed anew at the next run.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${transcripts}")
  # A test that finds no device it needs (GTEST_SKIP) is a skip, which CI forbids.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
