# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides how the browser's game compiles: every player downloads it, so
# the smallest code, optimised across the game and the C++ library. These
# come after the build type's own flags, so that they win.
add_compile_options($<$<CONFIG:Release>:-Oz> $<$<CONFIG:Release>:-flto>)
add_link_options($<$<CONFIG:Release>:-Oz> $<$<CONFIG:Release>:-flto>)
# The game throws nothing, so none of the C++ library's unwinding is
# linked either: 750 bytes less gzip'd.
add_compile_options($<$<CONFIG:Release>:-fno-exceptions>)
add_link_options($<$<CONFIG:Release>:-fno-exceptions>)
# The tree's own headers: emcc would warn of an -I of an absolute path, and
# 3.1.6 fails making that warning where the path holds a '%'.
add_compile_options(--valid-abspath "${PROJECT_SOURCE_DIR}")
# Emscripten's platform would hand emcc its flags in response files, into
# which CMake writes a path's '$' escaped for make ('\$$'), which emcc
# reads as it stands: they go on the command line instead.
vaultmere_no_response_files()
