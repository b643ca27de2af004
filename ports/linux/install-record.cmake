# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, recorded for uninstalling. Run with
# `record` (the build tree's folder for the record) and `step` set:
#   begin  by the first install rule, before any file is put in place, with
#          `folders` (where the rules put files, relative to the prefix or
#          absolute) and `game` (the game's file): stops, making nothing,
#          if the game has not been built; else appends to
#          install_folders.txt each of those folders, and each of their
#          parents, the prefix's included, that does not exist yet, deepest
#          first, one a line;
#   end    by the last rule: writes install_files.txt, the files installed,
#          one a line, as CMake's own install_manifest.txt lists them.
# Uninstalling removes those files, then those folders once empty, and
# nothing else. An install under DESTDIR is a packager's staging tree, and
# CPack's is one: it is not recorded, and CPack's manifest, which names the
# files where the package will put them, does not count.
if(step STREQUAL "begin" AND NOT EXISTS "${game}")
  message(FATAL_ERROR "Build the game first (cmake --build): nothing was installed.")
endif()
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

if(step STREQUAL "end")
  string(REPLACE ";" "\n" files "${CMAKE_INSTALL_MANIFEST_FILES}")
  file(WRITE "${record}/install_files.txt" "${files}\n")
  return()
endif()

# A list of paths holds no ";", and a line a path no line end: a prefix with
# either would split a path in two, and each half would pass for a file.
# CMake itself cannot install under a path with a backslash, and would stop
# halfway.
if(CMAKE_INSTALL_PREFIX MATCHES "[;\n\\]")
  message(FATAL_ERROR "Cannot install under a path with a \";\", a backslash or a line end in it: ${CMAKE_INSTALL_PREFIX}")
endif()
# A path as the loop below compares it: normal, without a slash at the end.
function(normal var path)
  cmake_path(SET path NORMALIZE "${path}")
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  set(${var} "${path}" PARENT_SCOPE)
endfunction()
# A relative prefix is the install's folder's, and so is recorded: the
# uninstall runs from elsewhere.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX OUTPUT_VARIABLE root)
normal(root "${root}")
set(made "")
foreach(folder IN LISTS folders)
  if(IS_ABSOLUTE "${folder}")
    normal(path "${folder}")
  else()
    normal(path "${root}/${folder}")
  endif()
  # Up to the first that exists: the prefix and its parents may be new too.
  while(NOT EXISTS "${path}")
    string(APPEND made "${path}\n")
    cmake_path(GET path PARENT_PATH parent)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
endforeach()
file(APPEND "${record}/install_folders.txt" "${made}")
