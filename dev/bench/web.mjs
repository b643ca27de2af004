// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// From loading the page to the menu, in headless Chromium, each load in a
// fresh context: from file://, and on a slow phone as Lighthouse's mobile
// profile has one (the CPU four times slower, 1.6 Mbps down, 150 ms a round
// trip), served gzip'd as static hosts serve it, and plain. Given the site
// of another release, its loads alternate with this one's, and each figure
// is given for both, with Lighthouse's scores where VAULTMERE_LIGHTHOUSE
// names its command. Then how long an opening's pauses take on the page.
// Usage: node dev/bench/web.mjs SITE NODE_MODULES [OTHER_SITE]
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {extname, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';
import {asking, recordChanges} from '../../ports/web/browser/page-text.mjs';
import {floor, link, median} from './figures.mjs';

const [site, nodeModules, other] = process.argv.slice(2);
const {chromium} = createRequire(resolve(nodeModules, 'x.js'))('playwright-core');
const browser = await chromium.launch({
  executablePath: process.env.VAULTMERE_CHROMIUM,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic'],
});
// The page's clock when the menu's question shows. Any release's page,
// whatever draws it, shows it as text somewhere in the document.
const menuShown = () => document.body.textContent.includes('Please enter your choice:') && performance.now();
const sites = other ? [['this', site], ['other', other]] : [['this', site]];

const loads = 9;
for (const [name, folder] of sites) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(resolve(folder, 'index.html')).href);
    times.push(await (await page.waitForFunction(menuShown, null, {polling: 'raf'})).jsonValue());
    await context.close();
  }
  console.log(`${name} release, from file://: the menu after ${median(times).toFixed(0)} ms, the median of ${loads} loads ` +
              `(${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`);
}

// Each site from a server of its own, gzip'd where asked and the browser
// takes it. The floor: no page shows its menu sooner than the bytes it
// loads before the menu take over the link, plus the one round trip that
// asks for the first of them. The emulation charges no round trip for the
// connection, and files asked for together share one.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm'};
async function serve(folder) {
  const zipped = new Map();
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
    let body;
    try {
      if (name.includes('/') || name.startsWith('.'))
        throw new Error('not a file of the site');
      body = readFileSync(join(folder, name));
    } catch {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = {'Content-Type': types[extname(name)] || 'application/octet-stream'};
    if (server.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      body = zipped.get(name) || zipped.set(name, gzipSync(body, {level: 9})).get(name);
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  server.origin = `http://127.0.0.1:${server.address().port}`;
  return server;
}
const servers = await Promise.all(sites.map(([, folder]) => serve(folder)));
const {rate, latency} = link;
async function slowLoad(origin) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency,
    downloadThroughput: rate, uploadThroughput: 750 * 1024 / 8});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.goto(`${origin}/index.html`, {waitUntil: 'commit'});
  const menu = await (await page.waitForFunction(menuShown, null, {polling: 'raf', timeout: 60000})).jsonValue();
  // What crossed the link before the menu showed, headers and all.
  const bytes = await page.evaluate((menu) => performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource')).filter((entry) => entry.responseEnd <= menu)
    .reduce((sum, entry) => sum + entry.transferSize, 0), menu);
  const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  const shift = await page.evaluate(() => new Promise((done) => {
    let shifted = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        shifted += entry.hadRecentInput ? 0 : entry.value;
    }).observe({type: 'layout-shift', buffered: true});
    setTimeout(() => done(shifted), 100);
  }));
  await context.close();
  return {menu, paint, shift, bytes, floor: floor(bytes)};
}
const slowLoads = other ? 5 : 3;
for (const served of ['gzip\'d', 'plain']) {
  const results = sites.map(() => []);
  for (let i = 0; i < slowLoads; i++) {
    for (const [k, server] of servers.entries()) {
      server.gzip = served !== 'plain';
      results[k].push(await slowLoad(server.origin));
    }
  }
  const menus = [];
  for (const [k, [name]] of sites.entries()) {
    const figure = (key) => median(results[k].map((load) => load[key]));
    const menu = figure('menu'), least = figure('floor');
    menus.push(menu);
    console.log(`${name} release on a slow phone (4x CPU, 1.6 Mbps, 150 ms), served ${served}: ` +
                `the first contentful paint ${figure('paint').toFixed(0)} ms, the menu ${menu.toFixed(0)} ms ` +
                `(medians of ${slowLoads}; ${results[k].map((load) => load.menu.toFixed(0)).join(', ')}), ` +
                `${(menu / least).toFixed(2)} times the floor of ${least.toFixed(0)} ms: the ${(figure('bytes') / 1024).toFixed(0)} KiB ` +
                `before the menu over the link, and one round trip; the layout shifted by ${figure('shift').toFixed(3)} once painted`);
  }
  if (other)
    console.log(`served ${served}, this release shows the menu in ${(menus[0] / menus[1]).toFixed(2)} of the other's time`);
}
// Lighthouse's own view, where dev/bench/web.sh has installed it: its mobile
// profile, simulated, gzip'd, the median of three runs for each site.
if (process.env.VAULTMERE_LIGHTHOUSE) {
  for (const [k, [name]] of sites.entries()) {
    servers[k].gzip = true;
    const scores = {performance: [], accessibility: []};
    for (let i = 0; i < 3; i++) {
      // Not a synchronous call: this process serves the pages it loads.
      const {stdout} = await promisify(execFile)(process.env.VAULTMERE_LIGHTHOUSE, [`${servers[k].origin}/index.html`,
        '--quiet', '--only-categories=performance,accessibility', '--output=json', '--output-path=stdout',
        `--chrome-flags=--headless=new --disable-background-networking --disable-component-update --disable-sync --no-first-run${
          process.getuid?.() === 0 ? ' --no-sandbox' : ''}`],
        {env: {...process.env, CHROME_PATH: process.env.VAULTMERE_CHROMIUM}, maxBuffer: 1 << 28});
      const report = JSON.parse(stdout);
      for (const category of Object.keys(scores))
        scores[category].push(Math.round(report.categories[category].score * 100));
    }
    console.log(`${name} release, Lighthouse ${process.env.VAULTMERE_LIGHTHOUSE_VERSION} mobile (simulated), gzip'd: ` +
                `performance ${median(scores.performance)}, accessibility ${median(scores.accessibility)} ` +
                `(medians of 3; ${scores.performance.join(', ')} and ${scores.accessibility.join(', ')})`);
  }
}
for (const server of servers)
  server.close();

// The pauses as a player sees them: from the line before an opening's
// dots to its amount, five pauses of 150 ms, in a few openings, timed by
// the page's own clock as the text is added.
const page = await (await browser.newContext()).newPage();
await page.goto(pathToFileURL(resolve(site, 'index.html')).href);
await page.waitForFunction(asking, 'Please enter your choice: ');
await page.evaluate(recordChanges);
for (const [word, next] of [['1', "Select a briefcase and we'll get started ... "], ['4', 'Briefcase 1:  ']]) {
  await page.keyboard.type(`${word}\n`);
  await page.waitForFunction(asking, next);
}
const dots = [];
for (let box = 1; box <= 3; box++) {
  await page.keyboard.type(`${box}\n`);
  await page.waitForFunction(asking, `Briefcase ${box + 1}:  `);
  const changes = await page.evaluate(() => window.changes.splice(0));
  const chosen = changes.find(([, text]) => text.includes('You have chosen briefcase'))[0];
  dots.push(changes.find(([t, text]) => t >= chosen && text.includes('And the dollar amount'))[0] - chosen);
}
console.log(`an opening's five pauses of 150 ms: ${dots.map((d) => d.toFixed(1)).join(', ')} ms, ` +
            `at most ${((Math.max(...dots) / 750 - 1) * 100).toFixed(1)} % over their 750 ms`);
await browser.close();
