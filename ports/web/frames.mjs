// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Finds the functions that the page's read suspends through: the wasm
// frames on the stack at every read of whole games, played by a build of
// the page's game in which every function can unwind and keeps its name
// (and whose pauses take no time). Writes their names one a line, as the
// emscripten of this build spells them, for ASYNCIFY_ADD.
// Usage: node frames.mjs GAME.js OUT
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, resolve } from 'node:path';

const [game, out] = process.argv.slice(2);
const createVaultmere = createRequire(import.meta.url)(resolve(game));
// Handed over, so that no version's glue fetches it.
const wasmBinary = readFileSync(game.replace(/\.js$/, '.wasm'));
const module = `${basename(game, '.js')}.wasm.`;
Error.stackTraceLimit = Infinity;

// A game refused to the end with wrong words among the right ones (one
// longer than the game keeps), About, and the end of input at the menu;
// then the same with Quit.
const cases = [];
for (let n = 1; n <= 24; n++) if (n !== 4) cases.push(String(n));
const rounds = [6, 5, 4, 3, 2, 1, 1, 1];
const refused = [];
for (const size of rounds) refused.push(...cases.splice(0, size), 'N');
const games = [
  ['2', 'x', '7'.repeat(5000), '1', '4', ...refused].join('\n') + '\n',
  ['1', '4', ...refused, '3'].join(' ') + '\n',
];

const frames = new Set();
let reads = 0;
// Plays one game, handing over at most `most` bytes a read.
function play(words, most) {
  const input = new TextEncoder().encode(words);
  let at = 0;
  return new Promise((done, failed) => {
    createVaultmere({
      wasmBinary,
      waitForInput(max, deliver) {
        reads++;
        for (const line of new Error().stack.split('\n')) {
          const frame = /^ *at (.*) \(wasm:\/\/.*\)$/.exec(line);
          // A newer emscripten names the module too, which V8 puts first.
          if (frame) frames.add(frame[1].startsWith(module) ? frame[1].slice(module.length) : frame[1]);
        }
        const n = Math.min(max, most, input.length - at);
        setImmediate(() => deliver(input.subarray(at, (at += n))));
      },
      write() {},
      onExit: done,
      // The game's exit ends the game, not this script.
      quit(status, thrown) {
        throw thrown;
      },
    }).catch(failed);
  });
}

for (const words of games) {
  for (const most of [1, 4096]) await play(words, most);
}
const names = [...frames].sort();
if (reads === 0 || names.length === 0) {
  console.error(`frames: ${game} read ${reads} times and showed no wasm frame at a read`);
  process.exit(1);
}
writeFileSync(out, names.join('\n') + '\n');
