# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Run by CPack on the staged tree of the .deb or the .rpm, just before it is
# packed: what each distribution's package holds beyond `cmake --install`.
set(usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
set(src "${CPACK_VAULTMERE_SOURCE_DIR}")
set(doc "${usr}/share/doc/vaultmere")

# Every time in the package is the source's date, unless the builder set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VAULTMERE_SOURCE_DATE_EPOCH}")
endif()

# The game where the distribution puts games, whatever the build tree's
# bindir: /usr/games on Debian, /usr/bin on Fedora and openSUSE.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(bindir games)
else()
  set(bindir bin)
endif()
set(game "${usr}/${bindir}/vaultmere")
if(NOT CPACK_VAULTMERE_BINDIR STREQUAL bindir)
  file(MAKE_DIRECTORY "${usr}/${bindir}")
  file(RENAME "${usr}/${CPACK_VAULTMERE_BINDIR}/vaultmere" "${game}")
  file(REMOVE_RECURSE "${usr}/${CPACK_VAULTMERE_BINDIR}")  # empty now, and no folder of ours
endif()
# Stripped as the distributions strip: no symbols a player needs, no notes.
execute_process(COMMAND "${CPACK_VAULTMERE_STRIP}" --strip-unneeded
                        --remove-section=.comment --remove-section=.note "${game}"
                COMMAND_ERROR_IS_FATAL ANY)

# Pages and changelogs compressed the most, with no name or time inside.
# gzip reads standard input: it refuses a file name over 1,024 bytes.
function(gzip_to from to)
  execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${from}" OUTPUT_FILE "${to}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(page "${usr}/${CPACK_VAULTMERE_MANDIR}/man6/vaultmere.6")
gzip_to("${page}" "${page}.gz")
file(REMOVE "${page}")

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  # An RPM's documents, as installed, and its licence where RPMs keep them,
  # marked %doc and %license in its file list.
  file(MAKE_DIRECTORY "${usr}/share/licenses/vaultmere")
  file(RENAME "${doc}/LICENSE" "${usr}/share/licenses/vaultmere/LICENSE")
  return()
endif()

# Debian's documents: the README as installed, the changelog compressed
# under Debian's name, and the licence in the copyright file below.
gzip_to("${doc}/CHANGELOG" "${doc}/changelog.gz")
file(REMOVE "${doc}/CHANGELOG" "${doc}/LICENSE")

# The licence in Debian's machine-readable copyright format: its text after
# the copyright line, each line indented, each empty line a lone full stop.
file(READ "${src}/LICENSE" licence)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]*)\n\n" notice "${licence}")
set(holders "${CMAKE_MATCH_1}")
string(FIND "${licence}" "${notice}" at)
string(LENGTH "${notice}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${licence}" ${at} -1 terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n$" "" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(WRITE "${doc}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vaultmere

Files: *
Copyright: ${holders}
License: Expat
${terms}
")
