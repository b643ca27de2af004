// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Finishes the site once its files are in it: beside each file that
// compresses, its .gz and .br copies, for hosts that serve them as they
// are. The same bytes from every build: gzip's header holds no time.
// Usage: node ports/web/compress.mjs SITE FILE...
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [site, ...files] = process.argv.slice(2);
for (const name of files) {
  const body = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.gz`), gzipSync(body, {level: 9}));
  writeFileSync(join(site, `${name}.br`), brotliCompressSync(body, {params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: body.length}}));
}
