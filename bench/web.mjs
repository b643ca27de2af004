// SPDX-License-Identifier: MIT
// From loading the page to the menu's prompt, in headless Chromium: the
// median of several loads, each in a fresh context, timed by the page's own
// clock. Usage: node bench/web.mjs SITE NODE_MODULES
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';

const [site, nodeModules] = process.argv.slice(2);
const {chromium} = createRequire(resolve(nodeModules, 'x.js'))('playwright-core');
const browser = await chromium.launch({
  executablePath: process.env.VAULTMERE_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic'],
});
const loads = 9, times = [];
for (let i = 0; i < loads; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`file://${resolve(site, 'index.html')}`);
  const handle = await page.waitForFunction(() => {
    const terminal = window.vaultmere && window.vaultmere.terminal;
    if (!terminal)
      return false;
    const buffer = terminal.buffer.active;
    const row = buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
    return row === 'Please enter your choice: ' && performance.now();
  }, null, {polling: 'raf'});
  times.push(await handle.jsonValue());
  await context.close();
}
await browser.close();
times.sort((a, b) => a - b);
console.log(`load to the menu's prompt: ${times[loads >> 1].toFixed(0)} ms, the median of ${loads} loads ` +
            `(${times[0].toFixed(0)} to ${times[loads - 1].toFixed(0)} ms)`);
