// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page's own game under node, its reads suspending as in a tab: each
// read waits for a byte handed over later, as a player's keys come, and
// each pause for a timer (here made to fire at once). A function missing
// from the page's Asyncify list traps at the first read that needs it,
// which the node tests of the game built for node never meet: their reads
// go through node's own files and never suspend.
// Usage: node ports/web/reads.mjs PAGE_GAME.js
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [game] = process.argv.slice(2);
const fail = (message) => {
  console.error(`page-reads: ${message}`);
  process.exit(1);
};
globalThis.setTimeout = (callback, ms, ...args) => setImmediate(callback, ...args);
const createVaultmere = createRequire(import.meta.url)(resolve(game));
const wasm = readFileSync(game.replace(/\.js$/, '.wasm'));

// About, a game dealt at the first offer, and Quit.
const input = new TextEncoder().encode('2\n1\n4\n1 2 3 5 6 7\nD\n3\n');
let at = 0, reads = 0, shown = '';
process.on('exit', (status) => {
  if (status === 0 && !/^Thank you for playing Vaultmere, from the Vaultmere authors\.$/m.test(shown))
    fail(`the game ended after ${reads} reads without its farewell; it showed:\n${shown.slice(-400)}`);
});
createVaultmere({
  instantiateWasm(imports, receive) {
    WebAssembly.instantiate(wasm, imports).then(({instance, module}) => receive(instance, module), (error) => fail(`${error}`));
    return {};
  },
  waitForInput(max, deliver) {
    reads++;
    setImmediate(() => deliver(input.subarray(at, (at += Math.min(max, 1, input.length - at)))));
  },
  write(fd, bytes) {
    shown += Buffer.from(bytes).toString();
  },
  onExit(status) {
    if (status !== 0)
      fail(`the game ended with status ${status}`);
    if (!/^You will be taking home \$[0-9,]+ today\.  HAVE FUN!$/m.test(shown))
      fail('the game did not deal the first offer');
    console.log(`page-reads: the page's game played About, a deal and Quit in ${reads} suspended reads`);
  },
});
process.on('uncaughtException', (error) => fail(`the game threw after ${reads} reads: ${error.message}`));
