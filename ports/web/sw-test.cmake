# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# The service worker's cache is named after the site's content: two sites of
# the same files, one of them changed, get two names, so that a new release
# is a new worker; the same site, the same name.
# Usage: cmake -DSCRATCH=FOLDER -DSW=sw.cmake -DTEMPLATE=sw.js.in -P sw-test.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 tag)
set(work "${SCRATCH}/sw-test.${tag}")
function(site name content)
  file(WRITE "${work}/${name}/index.html" "${content}")
  file(WRITE "${work}/${name}/page.js" "// the page\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSITE=${work}/${name}" "-DFILES=index.html;page.js"
                          "-DTEMPLATE=${TEMPLATE}" -P "${SW}" COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${work}/${name}/sw.js" worker)
  string(REGEX MATCH "\nconst cacheName = '([^']*)'" cache "${worker}")
  set(${name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
site(release "<title>Vaultmere</title>\n")
site(again "<title>Vaultmere</title>\n")
site(changed "<title>Vaultmere, changed</title>\n")
file(REMOVE_RECURSE "${work}")
if(NOT release MATCHES "^vaultmere-[0-9a-f]+$")
  message(FATAL_ERROR "sw-test: the worker's cache is named ${release}")
endif()
if(NOT again STREQUAL release)
  message(FATAL_ERROR "sw-test: the same site gave two cache names: ${release}, ${again}")
endif()
if(changed STREQUAL release)
  message(FATAL_ERROR "sw-test: a changed file kept the cache's name: ${release}")
endif()
message("sw-test: the same site, one cache name (${release}); a file changed, another (${changed})")
