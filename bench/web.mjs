// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// From loading the page to the menu's prompt, in headless Chromium: the
// median of several loads, each in a fresh context, timed by the page's own
// clock, from file:// and on a slow phone; then how long an opening's
// pauses take on the page.
// Usage: node bench/web.mjs SITE NODE_MODULES
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {extname, join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';

const [site, nodeModules] = process.argv.slice(2);
const {chromium} = createRequire(resolve(nodeModules, 'x.js'))('playwright-core');
const browser = await chromium.launch({
  executablePath: process.env.VAULTMERE_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic'],
});
// The page's clock when the menu's prompt shows, or false.
function menuShown() {
  const terminal = window.vaultmere && window.vaultmere.terminal;
  if (!terminal)
    return false;
  const buffer = terminal.buffer.active;
  const row = buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
  return row === 'Please enter your choice: ' && performance.now();
}
const loads = 9, times = [];
for (let i = 0; i < loads; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`file://${resolve(site, 'index.html')}`);
  const handle = await page.waitForFunction(menuShown, null, {polling: 'raf'});
  times.push(await handle.jsonValue());
  await context.close();
}
times.sort((a, b) => a - b);
console.log(`load to the menu's prompt: ${times[loads >> 1].toFixed(0)} ms, the median of ${loads} loads ` +
            `(${times[0].toFixed(0)} to ${times[loads - 1].toFixed(0)} ms)`);

// On a slow phone, as Lighthouse's mobile profile has one: the CPU four
// times slower, 1.6 Mbps down, 150 ms a round trip. The site served from
// here, gzip'd as static hosts serve it, and plain; each load in a fresh
// context, so nothing is cached. The first contentful paint, the menu, and
// how far the layout shifted once painted. The menu can show no sooner
// than the bytes take over the link, plus three round trips: the
// connection, the page, and its files, were the WebAssembly asked for
// with the scripts (the page asks for it once xterm.js has run, and makes
// the terminal while it downloads).
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
  let body;
  try {
    if (name.includes('/') || name.startsWith('.'))
      throw new Error('not a file of the site');
    body = readFileSync(join(site, name));
  } catch {
    response.writeHead(404);
    response.end();
    return;
  }
  const headers = {'Content-Type': types[extname(name)] || 'application/octet-stream'};
  if (gzipped && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    headers['Content-Encoding'] = 'gzip';
    body = gzipped.get(name) || gzipped.set(name, gzipSync(body, {level: 9})).get(name);
  }
  response.writeHead(200, headers);
  response.end(body);
});
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm'};
let gzipped = null;
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;
const rate = 1.6 * 1024 * 1024 / 8, latency = 150;
for (const served of ['gzip\'d', 'plain']) {
  gzipped = served === 'plain' ? null : new Map();
  const paints = [], menus = [], limits = [], shifts = [];
  let bytes = 0;
  for (let i = 0; i < 3; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency,
      downloadThroughput: rate, uploadThroughput: 750 * 1024 / 8});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    bytes = 0;
    cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    await page.goto(`${origin}/index.html`, {waitUntil: 'commit'});
    menus.push(await (await page.waitForFunction(menuShown, null, {polling: 'raf', timeout: 60000})).jsonValue());
    paints.push(await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime));
    shifts.push(await page.evaluate(() => new Promise((done) => {
      let shifted = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
          shifted += entry.hadRecentInput ? 0 : entry.value;
      }).observe({type: 'layout-shift', buffered: true});
      setTimeout(() => done(shifted), 100);
    })));
    limits.push(bytes / rate * 1000 + 3 * latency);
    await context.close();
  }
  const median = (list) => [...list].sort((a, b) => a - b)[1];
  const menu = median(menus), limit = median(limits);
  console.log(`a slow phone (4x CPU, 1.6 Mbps, 150 ms), served ${served}: the first contentful paint ` +
              `${median(paints).toFixed(0)} ms, the menu ${menu.toFixed(0)} ms (medians of 3; ${menus.map((m) => m.toFixed(0)).join(', ')}), ` +
              `${(menu / limit).toFixed(2)} times the ${limit.toFixed(0)} ms that its ${(bytes / 1024).toFixed(0)} KiB ` +
              `and three round trips take; the layout shifted by ${median(shifts).toFixed(3)} once painted`);
}
server.close();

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
