// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Writes the page as one file: index.html with the style, the game's
// WebAssembly, the glue and the page's scripts inside it, and a policy that
// allows exactly those, by their hashes. The same file plays from file://
// and served, and the WebAssembly, first among the body's scripts, is
// compiled while the rest of the page arrives.
// Usage: node ports/web/inline.mjs TEMPLATE GAME OUT NAME=FILE...
//   TEMPLATE   index.html with its @NAME@ places
//   GAME       the folder of the linked game, vaultmere.js and vaultmere.wasm
//   NAME=FILE  the file that goes in @NAME@: a style sheet (.css) or a
//              script, in the order given; GAME and GLUE are the game's
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [template, game, out, ...places] = process.argv.slice(2);
const read = (folder, name) => readFileSync(join(folder, name), 'utf8');

// The game's bytes as a string literal that the page's UTF-8 carries and
// gzip packs about as well as the bytes themselves (base64 packs far
// worse): each byte, shifted by a constant, as the character of its value,
// one byte of UTF-8 below 0x80 and two above. The characters a string
// literal or HTML would change (NUL, a line end, CR, the quote, '<', the
// backslash) are sent 0x100 higher instead, and the page takes every
// character's value less the shift, modulo 256. The shift is the one that
// makes the string shortest, where the commonest bytes fall below 0x80.
const unsafe = new Set([0x00, 0x0a, 0x0d, 0x22, 0x3c, 0x5c]);
function bytesAsText(bytes) {
  const counts = new Array(256).fill(0);
  for (const byte of bytes)
    counts[byte]++;
  const length = (shift) => counts.reduce((sum, n, byte) => {
    const c = (byte + shift) & 255;
    return sum + n * (c >= 0x80 || unsafe.has(c) ? 2 : 1);
  }, 0);
  let shift = 0;
  for (let k = 1; k < 256; k++)
    if (length(k) < length(shift))
      shift = k;
  let text = '';
  for (const byte of bytes) {
    const c = (byte + shift) & 255;
    text += String.fromCharCode(unsafe.has(c) ? c | 0x100 : c);
  }
  return {text, shift};
}
const wasm = bytesAsText(readFileSync(join(game, 'vaultmere.wasm')));
const scripts = {
  GAME: `window.vaultmereGame = WebAssembly.compile(Uint8Array.from("${wasm.text}", (c) => (c.charCodeAt(0) - ${wasm.shift}) & 255));`,
  GLUE: read(game, 'vaultmere.js'),
};
const styles = {};
for (const place of places) {
  const [name, file] = [place.slice(0, place.indexOf('=')), place.slice(place.indexOf('=') + 1)];
  (file.endsWith('.css') ? styles : scripts)[name] = readFileSync(file, 'utf8');
}

// The policy's hash of an inline script or style: of its text as UTF-8.
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
let page = readFileSync(template, 'utf8');
for (const [name, text] of Object.entries({...scripts, ...styles})) {
  if (/<\/(script|style)|<!--/i.test(text))
    throw new Error(`inline.mjs: ${name} holds what would end its element early`);
  if (!page.includes(`@${name}@`))
    throw new Error(`inline.mjs: ${template} has no @${name}@`);
  page = page.replace(`@${name}@`, () => text);
}
page = page.replace('@SCRIPT_HASHES@', Object.values(scripts).map(hash).join(' '))
  .replace('@STYLE_HASHES@', Object.values(styles).map(hash).join(' '));
writeFileSync(out, page);
