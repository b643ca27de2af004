# SPDX-License-Identifier: MIT
# Run by CPack on the staged tree of the .deb, just before it is packed: what
# a Debian package holds beyond `cmake --install`.
set(usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
set(doc "${usr}/share/doc/vaultmere")
set(src "${CPACK_VAULTMERE_SOURCE_DIR}")

# Every time in the package is the source's date, unless the builder set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VAULTMERE_SOURCE_DATE_EPOCH}")
endif()

# Stripped as Debian strips: the compiler's notes are of no use to a player.
execute_process(COMMAND "${CPACK_VAULTMERE_STRIP}" --remove-section=.comment --remove-section=.note
                        "${usr}/${CPACK_VAULTMERE_BINDIR}/vaultmere"
                COMMAND_ERROR_IS_FATAL ANY)

# Pages and changelogs compressed the most, with no name or time inside.
function(gzip_to from to)
  execute_process(COMMAND gzip -9 -n -c "${from}" OUTPUT_FILE "${to}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(page "${usr}/${CPACK_VAULTMERE_MANDIR}/man6/vaultmere.6")
gzip_to("${page}" "${page}.gz")
file(REMOVE "${page}")

file(MAKE_DIRECTORY "${doc}")
gzip_to("${src}/CHANGELOG" "${doc}/changelog.gz")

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
