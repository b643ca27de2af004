#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vaultmere authors
# SPDX-License-Identifier: MIT
# Runs Binaryen's optimiser once more over a linked game, until it finds
# nothing more to take. wasm-opt knows only the WebAssembly features it
# enables by default, since emcc strips the section that says which the
# game uses: where the game uses more (emscripten 4 on: bulk memory,
# saturating conversions), wasm-opt finds it invalid, and the game is left
# as emcc optimised it, which plays as well, with a line saying so.
# Usage: sh ports/web/converge.sh WASM-OPT GAME.wasm
set -u
if "$1" -Oz --converge "$2" -o "$2.converged" 2>"$2.log"; then
    mv "$2.converged" "$2"
elif grep -q 'validator error' "$2.log"; then
    echo "converge: $2 uses WebAssembly features that $1 does not assume; left as emcc optimised it"
else
    cat "$2.log" >&2
    rm -f "$2.log" "$2.converged"
    exit 1
fi
rm -f "$2.log" "$2.converged"
