# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Writes, in OUT, the files a distribution's package holds in place of the
# plain ones: the manual page PAGE and the CHANGELOG compressed, and the
# LICENSE as Debian's copyright file. Run as
#   cmake -DPAGE=... -DCHANGELOG=... -DLICENSE=... -DOUT=... -P packaged.cmake

# Compressed the most, with no name or time inside. gzip reads standard
# input: it refuses a file name over 1,024 bytes.
function(gzip_to from to)
  execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${from}" OUTPUT_FILE "${to}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
file(MAKE_DIRECTORY "${OUT}")
gzip_to("${PAGE}" "${OUT}/vaultmere.6.gz")
gzip_to("${CHANGELOG}" "${OUT}/changelog.gz")

# The licence in Debian's machine-readable copyright format: its text after
# the copyright line, each line indented, each empty line a lone full stop.
file(READ "${LICENSE}" licence)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]*)\n\n" notice "${licence}")
set(holders "${CMAKE_MATCH_1}")
string(FIND "${licence}" "${notice}" at)
string(LENGTH "${notice}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${licence}" ${at} -1 terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n$" "" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(WRITE "${OUT}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vaultmere

Files: *
Copyright: ${holders}
License: Expat
${terms}
")
