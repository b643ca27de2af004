#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Links as emcc links, and fails where Binaryen warns that a name in an
# Asyncify list is no function of the program: the page would then have a
# read that cannot suspend, and stop at its first question in a browser.
# Usage (CMake's linker launcher): sh ports/web/link.sh EMCC ARGUMENTS...
log=.asyncify.$$.log
status=0
"$@" 2>"$log" || status=$?
cat "$log" >&2
if grep 'Asyncify .* non-existing function' "$log" >&2; then
    echo "link: the Asyncify list names functions this emscripten does not make (above)" >&2
    status=1
fi
rm -f "$log"
exit $status
