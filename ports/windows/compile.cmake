# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Decides how the Windows game compiles. MinGW's platform would hand the
# compiler its flags in response files, into which CMake writes a path's
# '$' escaped for make ('\$$'), which the compiler reads as it stands: they
# go on the command line instead.
foreach(kind INCLUDES OBJECTS LIBRARIES)
  set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_${kind} OFF)
  set(CMAKE_C_USE_RESPONSE_FILE_FOR_${kind} OFF)
endforeach()
