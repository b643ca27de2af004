# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides the protections the game is built with, as distributions build
# their packages. The compiler's and the linker's go before the caller's
# own flags, in the same variables, so that a packager's choices still win
# (a target's options would come after them); the fortified functions,
# which a packager's define stands against, on vaultmere_policy.
option(VAULTMERE_HARDENING "Build with stack protector, fortified functions, full RELRO and PIE" ON)
if(NOT VAULTMERE_HARDENING)
  return()
endif()
include(CheckCXXSourceCompiles)
# Each protection where the target has it, tried on a program that needs it,
# and linked: WebAssembly compiles a stack protector but cannot link one,
# and clang only warns of a flag its target lacks. Windows probes every
# large stack frame anyway, and MinGW's GCC 12 crashes on stack clash
# protection.
set(flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
if(WIN32)
  set(flags -fstack-protector-strong -fcf-protection)
endif()
foreach(flag IN LISTS flags)
  string(MAKE_C_IDENTIFIER "has${flag}" has)
  set(CMAKE_REQUIRED_FLAGS "${flag} -Werror")
  check_cxx_source_compiles("#include <cstring>
    int main(int argc, char **argv) { char copy[4096]; std::strcpy(copy, argv[0]); return copy[argc]; }" ${has})
  if(${has})
    string(PREPEND CMAKE_CXX_FLAGS "${flag} ")
  endif()
endforeach()
unset(CMAKE_REQUIRED_FLAGS)
# MinGW's linker gives a Windows program ASLR, high-entropy addresses and NX
# by default, and WebAssembly has no such addresses. Elsewhere each option
# the linker takes: GNU ld's and lld's -z, which Apple's ld lacks.
if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  include(CheckLinkerFlag)
  set(lacking "")
  foreach(protection "full RELRO=-z,relro" "BIND_NOW=-z,now")
    string(REGEX REPLACE ".*=" "" option "${protection}")
    string(MAKE_C_IDENTIFIER "links${option}" links)
    check_linker_flag(CXX "LINKER:${option}" ${links})
    if(${links})
      foreach(kind EXE SHARED)
        string(PREPEND CMAKE_${kind}_LINKER_FLAGS "-Wl,${option} ")
      endforeach()
    else()
      string(REGEX REPLACE "=.*" "" name "${protection}")
      list(APPEND lacking "${name} (${option})")
    endif()
  endforeach()
  if(lacking)
    list(JOIN lacking ", " lacking)
    message(STATUS "This toolchain's linker cannot give: ${lacking}")
  endif()
endif()
# Fortified functions need the optimiser; a define of the caller's stands.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  target_compile_definitions(vaultmere_policy INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
