# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The browser's WebAssembly, with Debian's emscripten and its own toolchain
# file. The tests run the game under node, as the other foreign builds run
# theirs under qemu or Wine.
find_program(VAULTMERE_NODE NAMES node nodejs REQUIRED)
# Node 20's own fetch cannot load emscripten 3.1.6's .wasm from a file.
set(CMAKE_CROSSCOMPILING_EMULATOR "${VAULTMERE_NODE}" --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Linking runs emscripten's JavaScript tools, which need Debian's acorn from
# /usr/share/nodejs: Debian's node searches there, other builds of node do not.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
# Flags before include folders, so that the tree's --valid-abspath (see
# compile.cmake) comes before the -I it vouches for.
set(CMAKE_CXX_COMPILE_OBJECT "<CMAKE_CXX_COMPILER> <FLAGS> <DEFINES> <INCLUDES> -o <OBJECT> -c <SOURCE>")
