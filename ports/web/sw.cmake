# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Writes the service worker with the site's files and their hash:
#   cmake -DSITE=FOLDER -DFILES=NAME;... -DTEMPLATE=sw.js.in -P sw.cmake
# writes FOLDER/sw.js. The hash is of the files' names and contents, so it
# changes with any of them, and is the same from every build of a commit.
set(sums "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
  list(APPEND names "'${name}'")
endforeach()
string(SHA256 hash "${sums}")
string(SUBSTRING "${hash}" 0 16 SITE_HASH)
list(JOIN names ", " SITE_FILES)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
