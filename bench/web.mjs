// SPDX-License-Identifier: MIT
// From loading the page to the menu's prompt, in headless Chromium: the
// median of several loads, each in a fresh context, timed by the page's own
// clock; then how long an opening's pauses take on the page.
// Usage: node bench/web.mjs SITE NODE_MODULES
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
times.sort((a, b) => a - b);
console.log(`load to the menu's prompt: ${times[loads >> 1].toFixed(0)} ms, the median of ${loads} loads ` +
            `(${times[0].toFixed(0)} to ${times[loads - 1].toFixed(0)} ms)`);

// The pauses as a player sees them: from the write of an opening's first
// line to that of its amount, five pauses of 150 ms, in a few openings.
const page = await (await browser.newContext()).newPage();
await page.goto(`file://${resolve(site, 'index.html')}`);
const prompt = (text) => page.waitForFunction((text) => {
  const buffer = window.vaultmere && window.vaultmere.terminal.buffer.active;
  return buffer && buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true).trimEnd() === text;
}, text);
await prompt('Please enter your choice:');
await page.evaluate(() => {
  const terminal = window.vaultmere.terminal, write = terminal.write.bind(terminal);
  window.writes = [];
  terminal.write = (data, done) => {
    window.writes.push([performance.now(), typeof data === 'string' ? '' : new TextDecoder().decode(data)]);
    return write(data, done);
  };
});
for (const word of ['1', '4'])
  await page.keyboard.type(word + '\n');
const dots = [];
for (let box = 1; box <= 3; box++) {
  await prompt(`Briefcase ${box}:`);
  await page.keyboard.type(`${box}\n`);
  await prompt(`Briefcase ${box + 1}:`);
  const writes = await page.evaluate(() => window.writes.splice(0));
  const chosen = writes.find(([, text]) => text.includes('You have chosen briefcase'))[0];
  dots.push(writes.find(([t, text]) => t >= chosen && text.includes('And the dollar amount'))[0] - chosen);
}
console.log(`an opening's five pauses of 150 ms: ${dots.map((d) => d.toFixed(1)).join(', ')} ms, ` +
            `at most ${((Math.max(...dots) / 750 - 1) * 100).toFixed(1)} % over their 750 ms`);
await browser.close();
