# SPDX-License-Identifier: MIT
# Run by `cmake --install` before it puts any file in place, with `folders`
# (where the install rules put files, relative to the prefix or absolute)
# and `record` set: appends to the record each of those folders, and each
# parent up to the prefix, that does not exist yet, deepest first, one a
# line. Uninstalling removes those that are then empty, and no others. An
# install under DESTDIR is a packager's staging tree, removed whole: none.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
# CMake writes its manifest a line a path, from a list: a ";" or a line end
# in the prefix would split a path in two, and uninstalling would then take
# each half for a file to remove.
if(CMAKE_INSTALL_PREFIX MATCHES "[;\n]")
  message(FATAL_ERROR "Cannot install under a path with a \";\" or a line end in it: ${CMAKE_INSTALL_PREFIX}")
endif()
set(root "${CMAKE_INSTALL_PREFIX}")
cmake_path(SET root NORMALIZE "${root}")
string(REGEX REPLACE "(.)/$" "\\1" root "${root}")
set(made "")
foreach(folder IN LISTS folders)
  if(IS_ABSOLUTE "${folder}")
    set(path "${folder}")
  else()
    set(path "${root}/${folder}")
  endif()
  cmake_path(SET path NORMALIZE "${path}")
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  # Up to the prefix, which may be new too, but never the prefix's parents.
  while(NOT EXISTS "${path}")
    string(APPEND made "${path}\n")
    if(path STREQUAL root)
      break()
    endif()
    cmake_path(GET path PARENT_PATH parent)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
endforeach()
file(APPEND "${record}" "${made}")
