// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page in a real browser, the same checks in every engine, each engine
// driven by a small adapter beside this file (chromium.mjs, firefox.mjs,
// webkit.mjs). The site is served from 127.0.0.1 by a server of this test's
// own. It plays a game with fixed draws word by word, and again typed ahead
// without waiting for the questions, and reads the terminal against the
// transcript; plays the shipped game with its pauses real and times them
// from the page; mends a line, pastes several, ends the input with Ctrl+D;
// opens the page from file://; types as a phone's on-screen keyboard does on
// a phone's screen; served, lets a worker take the page over, plays with
// the server stopped, and takes a new release at the next run; checks what
// screen readers are told, that the keyboard alone reaches and presses the
// button, and Ctrl+C and a paste after the end. It fails on any request
// that leaves the page's origin and on any error the page reports.
// VAULTMERE_SCREENSHOT=FILE.png also writes a picture of the page mid-game.
// Usage: node tests/browser/checks.mjs ENGINE SITE FAKED_GAME TRANSCRIPTS NODE_MODULES SCRATCH
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {drawing, endNotice, find as findProgram, serve, told as toldOf, transcript as transcriptOf} from './site.mjs';

const find = (command, debianPackage) => findProgram(`browser-${engine}`, command, debianPackage);
function fail(message) {
  console.error(`browser-${engine}: ${message}`);
  process.exit(1);
}
const say = (message) => console.log(`browser-${engine}: ${message}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const [engine, site, fakedGame, transcripts, nodeModules, scratch] = process.argv.slice(2);

// A folder of this test's own, gone at its end: the browser's profile and
// what it keeps under HOME go there. Browsers put sockets under their
// TMPDIR, and a socket's path holds at most 107 bytes: where the tree is
// too deep for that, a short folder of the test's own under /tmp, gone at
// the end too.
mkdirSync(scratch, {recursive: true});
const work = mkdtempSync(join(scratch, `browser-${engine}.`));
const sockets = Buffer.byteLength(join(work, 'org.chromium.Chromium.XXXXXX/SingletonSocket')) <= 107 ? work :
  mkdtempSync('/tmp/vaultmere.');
const cleanUp = () => {
  for (const folder of new Set([work, sockets])) {
    try {
      rmSync(folder, {recursive: true, force: true, maxRetries: 10});
    } catch {}  // a browser still writing there: the call after its end removes the rest
  }
};
process.on('exit', cleanUp);
process.env.TMPDIR = work;

// The site, as site.mjs serves it. The page's first script starts by
// keeping what goes wrong in the page from then on (window.pageErrors), for
// engines whose driver reports nothing, each line told by a live region
// (window.told, and window.entries, how many entries told them), and the
// timers not yet fired (window.timers). A changed site stands for a new
// release: another title, another cache in its worker.
const errorsScript = `window.pageErrors = [];
addEventListener('error', (e) => pageErrors.push('error: ' + e.message));
addEventListener('unhandledrejection', (e) => pageErrors.push('unhandled rejection: ' + e.reason));
document.addEventListener('securitypolicyviolation', (e) => pageErrors.push('CSP: ' + e.violatedDirective + ' ' + e.blockedURI));
window.told = [];
window.entries = 0;
window.timers = new Set();
const setTimer = setTimeout, clearTimer = clearTimeout;
window.setTimeout = (fn, ms, ...args) => {
  const id = setTimer(() => { timers.delete(id); fn(...args); }, ms);
  timers.add(id);
  return id;
};
window.clearTimeout = (id) => { timers.delete(id); clearTimer(id); };
new MutationObserver((changes) => {
  for (const change of changes) {
    const at = change.target.nodeType === Node.ELEMENT_NODE ? change.target : change.target.parentElement;
    if (!at || !at.closest('[aria-live], [role=log], [role=status], [role=alert]'))
      continue;
    const added = change.type === 'characterData' ? [change.target] : [...change.addedNodes];
    for (const node of added) {
      const lines = node.textContent.split('\\n').map((line) => line.trim()).filter(Boolean);
      told.push(...lines);
      entries += lines.length > 0;
    }
  }
}).observe(document.documentElement, {childList: true, subtree: true, characterData: true});`;
let changed = false;
const {origin, stop: stopServer, again: restartServer} = await serve(site, fakedGame, (name, body) => {
  if (name === 'xterm.js')
    return errorsScript + '\n' + body;
  if (name === 'index.html' && changed)
    return body.toString().replace('<title>Vaultmere</title>', '<title>Vaultmere, changed</title>');
  if (name === 'sw.js' && changed)
    return body.toString().replace(/'vaultmere-[0-9a-f]+'/, "'vaultmere-changed'");
  return body;
});
const transcript = (name) => transcriptOf(transcripts, name, origin, fail);

const {launch} = await import(`./${engine}.mjs`);
const driver = await launch({nodeModules, work, sockets, fail, find});
// Again, after the driver's own handlers, which end the browser at exit.
process.on('exit', cleanUp);

// A page whose every request stays in its origin (or is data: within it).
function staysHome(url) {
  const home = url.startsWith('file:') ? 'file:' : origin;
  return (to) => {
    if (!to.startsWith('data:') && !to.startsWith(home))
      fail(`${url} asked for ${to}`);
  };
}
async function open(url, options = {}) {
  const page = await driver.open(url, {...options, watch: staysHome(url)});
  page.url = url;
  return page;
}
// What the page itself saw: no error, and no resource from another origin.
async function leave(page) {
  const {errors, away} = await page.eval((home) => ({
    errors: window.pageErrors || [],
    away: performance.getEntriesByType('resource').map((entry) => entry.name)
      .filter((name) => !name.startsWith('data:') && !name.startsWith(home)),
  }), page.url.startsWith('file:') ? 'file:' : origin);
  if (errors.length)
    fail(`${page.url} reports: ${errors.join('; ')}`);
  if (away.length)
    fail(`${page.url} asked for ${away.join(', ')}`);
  await page.close();
}

// The terminal as the player sees it: a line per row, wrapped rows joined,
// trailing blanks gone (a terminal cannot show them), to the cursor's row.
function screen(page) {
  return page.eval(() => {
    const buffer = window.vaultmere.terminal.buffer.active;
    const lines = [];
    for (let i = 0; i <= buffer.baseY + buffer.cursorY; i++) {
      const row = buffer.getLine(i);
      const text = row.translateToString(true);
      if (row.isWrapped)
        lines[lines.length - 1] += text;
      else
        lines.push(text);
    }
    return lines.map((line) => line.trimEnd());
  });
}

// Waits until a function of the page returns true. A minute is far more
// than a busy machine needs: the bound only keeps a lost page from hanging.
async function until(page, fn, arg, what) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await sleep(50)) {
    try {
      if (await page.eval(fn, arg))
        return;
    } catch {}  // the page is between two documents
  }
  let shown = [];
  try {
    shown = (await screen(page)).slice(-8);
  } catch {}
  fail(`${what}:\n${shown.join('\n')}`);
}

// Waits until the game has stopped at a question: the cursor's row shows
// the prompt, the cursor just after it (a prompt wider than the terminal
// wraps: the cursor is then on the last of its rows).
function prompted(page, prompt, what) {
  const text = prompt.replace(/\t/g, '        ');
  return until(page, (text) => {
    const terminal = window.vaultmere && window.vaultmere.terminal;
    if (!terminal)
      return false;
    const buffer = terminal.buffer.active;
    let y = buffer.baseY + buffer.cursorY, row = buffer.getLine(y).translateToString(true);
    while (buffer.getLine(y).isWrapped)
      row = buffer.getLine(--y).translateToString(true) + row;
    return row.trimEnd() === text.trimEnd() && (buffer.cursorX === text.length % terminal.cols ||
                                               buffer.cursorX === text.length);
  }, text, `${what}: the page never showed the prompt ${JSON.stringify(prompt)}`);
}

// Waits until the terminal shows a line.
function shows(page, line, what) {
  return until(page, (line) => {
    const buffer = window.vaultmere.terminal.buffer.active;
    let text = '';
    for (let i = 0; i <= buffer.baseY + buffer.cursorY; i++) {
      const row = buffer.getLine(i);
      text = (row.isWrapped ? text : '') + row.translateToString(true);
      if (text.trimEnd() === line)
        return true;
    }
    return false;
  }, line, `${what}: the terminal never showed ${JSON.stringify(line)}`);
}

// Waits until the page says the program has ended.
// The terminal takes what it is given a moment later than the page: the
// end is there once the notice is the terminal's last line too.
const ended = (page, what) => until(page, (notice) => {
  const buffer = window.vaultmere.terminal.buffer.active;
  let y = buffer.baseY + buffer.cursorY - 1, row = buffer.getLine(y).translateToString(true);
  while (y > 0 && buffer.getLine(y).isWrapped)
    row = buffer.getLine(--y).translateToString(true) + row;
  return !document.getElementById('ended').hidden && row.trimEnd() === notice;
}, endNotice, `${what}: the page never said the program had ended`);

async function answer(page, word) {
  await page.type(word);
  await page.press('Enter');
}

// Keeps, from now on, what the game writes to the terminal, apart from what
// the page echoes of the player's typing: the game's bytes come as arrays.
const keepWrites = (page) => page.eval(() => {
  const terminal = window.vaultmere.terminal, write = terminal.write.bind(terminal);
  window.writes = [];
  terminal.write = (data, done) => {
    window.writes.push([performance.now(), typeof data === 'string' ? null : new TextDecoder().decode(data)]);
    return write(data, done);
  };
});

const menu = 'Please enter your choice: ';
const farewell = 'Thank you for playing Vaultmere, from the Vaultmere authors.';
const count = (lines, line) => lines.filter((l) => l === line).length;

// 1. A transcript's game typed word by word, each at its question: the
// terminal shows the transcript's lines.
{
  const game = transcript('game-deal-middle');
  const page = await open(game.url);
  for (let i = 0; i < game.words.length; i++) {
    await prompted(page, game.questions[i], game.name);
    await answer(page, game.words[i]);
  }
  await ended(page, game.name);
  const shown = (await screen(page)).slice(0, game.lines.length);
  for (let i = 0; i < game.lines.length; i++)
    if (shown[i] !== game.lines[i])
      fail(`${game.name}: line ${i + 1} of the terminal is ${JSON.stringify(shown[i])}, not ${JSON.stringify(game.lines[i])}`);
  say(`${game.name} typed word by word: the terminal's ${game.lines.length} lines are the transcript's`);

  // What screen readers were told: each line of the game's with a word or
  // an amount in it, once and in order, the board and the money table as
  // lists, questions included, then the page's notice; never xterm's "Too
  // much output", nor a run of brackets or bars. A burst an entry, each
  // question in its burst's: fewer entries than questions would be lines
  // lost to one entry, more than twice as many a line an entry. The log
  // keeps its last entries only.
  const wanted = toldOf(game.out);
  wanted.push(endNotice);
  const {told, entries, kept} = await page.eval(() => ({told: window.told, entries: window.entries,
                                                       kept: document.getElementById('log').childElementCount}));
  if (told.some((t) => /Too much output/.test(t)))
    fail(`${game.name}: a live region said "Too much output"`);
  const drawn = told.find((t) => drawing.test(t));
  if (drawn)
    fail(`${game.name}: a live region told a drawing: ${JSON.stringify(drawn)}`);
  for (let i = 0; i < Math.max(told.length, wanted.length); i++)
    if (told[i] !== wanted[i])
      fail(`${game.name}: the live regions' line ${i + 1} is ${JSON.stringify(told[i])}, not ${JSON.stringify(wanted[i])}`);
  const offers = count(wanted, 'Would you like to make a deal?');
  if (offers < 2 || count(told, 'Would you like to make a deal?') !== offers)
    fail(`${game.name}: the offer's question was not told once an offer`);
  if (entries < game.words.length || entries > 2 * game.words.length + 2)
    fail(`${game.name}: ${entries} entries told the game's ${game.words.length} bursts`);
  if (kept > 200)
    fail(`${game.name}: the log holds ${kept} entries`);
  say(`${game.name}: the live regions were told its ${wanted.length} lines with a word or an amount, in order, ` +
      `in ${entries} entries, each of its ${offers} offers' question once, and the log keeps ${kept}`);
  await leave(page);
}

// 2. The same game typed ahead, each word 150 ms after the last, whatever
// the game is doing then (pausing, writing, waiting): every word waits for
// the read it answers, so the game writes the transcript's output, and
// ends once, at its Quit.
{
  const game = transcript('game-deal-middle');
  const page = await open(game.url);
  await prompted(page, menu, `${game.name} typed ahead`);
  await keepWrites(page);
  for (const word of game.words) {
    await answer(page, word);
    await sleep(150);
  }
  await ended(page, `${game.name} typed ahead`);
  const written = (await page.eval(() => window.writes)).map(([, text]) => text).filter((t) => t !== null).join('');
  const wanted = game.out.slice(game.out.indexOf(menu) + menu.length);
  if (written !== wanted) {
    let at = 0;
    while (written[at] === wanted[at])
      at++;
    fail(`${game.name} typed ahead: the game wrote ${JSON.stringify(written.slice(at, at + 80))} at byte ${at}, ` +
         `not ${JSON.stringify(wanted.slice(at, at + 80))}`);
  }
  const lines = await screen(page);
  if (count(lines, farewell) !== 1 || count(lines, '[The game has ended. Press Enter to play again.]') !== 1)
    fail(`${game.name} typed ahead: the game did not end once, with one farewell:\n${lines.slice(-6).join('\n')}`);
  say(`${game.name} typed ahead, a word each 150 ms: the game wrote the transcript's output and ended once`);
  await leave(page);
}

// 3. The shipped game, pauses real, timed from the page by when its writes
// reach the terminal; then play again from the start.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'the shipped game');
  await keepWrites(page);
  await answer(page, '1');
  await prompted(page, "Select a briefcase and we'll get started ... ", 'the shipped game');
  await answer(page, '4');
  for (const [n, box] of [[1, '1'], [2, '2'], [3, '3'], [4, '5'], [5, '6']]) {
    await prompted(page, `Briefcase ${n}:  `, 'the shipped game');
    await answer(page, box);
  }
  await prompted(page, 'Briefcase 6:  ', 'the shipped game');
  await answer(page, '7');
  await prompted(page, '\t', 'the shipped game');
  if (process.env.VAULTMERE_SCREENSHOT && page.screenshot) {
    await page.screenshot(process.env.VAULTMERE_SCREENSHOT);
    say(`wrote ${process.env.VAULTMERE_SCREENSHOT}`);
  }
  const writes = await page.eval(() => window.writes);
  const when = (pattern, after = 0) => {
    const found = writes.find(([t, text]) => t > after && text !== null && pattern.test(text));
    if (!found)
      fail(`the shipped game never wrote ${pattern}`);
    return found[0];
  };
  const chosen = when(/You have chosen briefcase number 1\./);
  const dots = when(/And the dollar amount/, chosen) - chosen;
  const call = when(/It looks like we are getting a call/);
  const offer = when(/^\$\d+$/m, call) - call;
  // Timers never fire early, so the pauses are real if they took their
  // time; a busy machine may make them late, by far less than a pause
  // skipped is early or a doubled one late. bench/web.sh measures them.
  for (const [what, took, wanted] of [["an opening's dots", dots, 750], ["the banker's call", offer, 1500]]) {
    if (took < wanted - 5 || took > 1.9 * wanted)
      fail(`${what} took ${took.toFixed(1)} ms, not ${wanted} ms (less than double, none early)`);
  }
  say(`pauses real: an opening's dots took ${dots.toFixed(1)} ms (750), the banker's call ${offer.toFixed(1)} ms (1500)`);

  await answer(page, 'D');
  await prompted(page, menu, 'the shipped game');
  await answer(page, '3');
  await ended(page, 'the shipped game');
  if (!(await screen(page)).includes(farewell))
    fail('Quit did not say farewell');
  await page.click('#again');
  await prompted(page, menu, 'playing again');
  if (count(await screen(page), '**  Welcome to Vaultmere') !== 2)
    fail('playing again did not start the program anew, banner and all');
  say('the deal taken, Quit said farewell, and the program started again');
  await leave(page);
}

// 4. A line mended with Backspace, lines pasted, then Ctrl+D at a question
// and at the menu: the end of input, and the farewell.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Ctrl+D');
  await page.type('x');
  await page.press('Backspace');
  await answer(page, '2');
  await shows(page, 'Please enter your choice: 2', 'Backspace');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'Backspace');
  await prompted(page, menu, 'Backspace');
  // Three lines in one paste: About again, a game started, case 4 kept.
  await page.eval(() => window.vaultmere.terminal.paste('2\r1\r4\r'));
  await prompted(page, 'Briefcase 1:  ', 'a paste');
  if (count(await screen(page), 'The idea for the game came around when I was thinking of the algorithm') !== 2)
    fail('a paste of three lines did not show About first');
  await page.press('Control+D');
  await ended(page, 'Ctrl+D');
  await page.click('#again');
  await prompted(page, menu, 'Ctrl+D');
  await page.press('Control+D');
  await ended(page, 'Ctrl+D');
  const lines = await screen(page);
  if (!lines.includes(farewell))
    fail(`Ctrl+D did not end with the farewell:\n${lines.slice(-6).join('\n')}`);
  say('a line mended with Backspace, three lines pasted, and Ctrl+D at a question and at the menu ended the input, with the farewell');
  await leave(page);
}

// 5. Opened from the unpacked folder, as a double-click opens it: no
// manifest to fetch, which file:// cannot.
{
  const page = await open(`file://${join(site, 'index.html')}`);
  await prompted(page, menu, 'file://');
  if (await page.eval(() => document.querySelector('link[rel=manifest]') !== null))
    fail('from file://, the page links its manifest');
  say('opened from file://, the page reached the menu, with no manifest linked');
  await leave(page);
}

// 6. A phone's screen, where the driver can make one: a legible font, the
// wider lines wrapped, nothing wider than the screen; About and Quit typed
// as an on-screen keyboard types, without key events.
{
  const page = await open(`${origin}/index.html`, {phone: driver.phone});
  await prompted(page, menu, 'a phone');
  const {size, cols, width, screenWidth} = await page.eval(() => ({
    size: window.vaultmere.terminal.options.fontSize, cols: window.vaultmere.terminal.cols,
    width: document.documentElement.scrollWidth, screenWidth: window.innerWidth}));
  if (driver.phone && screenWidth !== 390)
    fail(`the phone's screen is ${screenWidth} px wide, not 390`);
  if (size < 12 || width > screenWidth)
    fail(`on a screen ${screenWidth} px wide the font is ${size} px and the page ${width} px wide`);
  await page.tap('#terminal');
  await page.insertText('2');
  await page.press('Enter');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'a phone');
  await prompted(page, menu, 'a phone');
  await page.insertText('3');
  await page.press('Enter');
  await ended(page, 'a phone');
  if (!(await screen(page)).includes(farewell))
    fail('on a phone, Quit did not say farewell');
  say(`on a screen ${screenWidth} px wide: a ${size} px font, ${cols} columns, nothing wider; ` +
      'About and Quit typed as an on-screen keyboard types');
  await leave(page);
}

// 7. Served: a worker takes the page over; with the server stopped, a
// reload plays from the worker's cache; a changed site at the same origin
// replaces the cached one at the next visit.
{
  // The manifest's icons are PNGs of the site, of the sizes it says.
  const manifest = await (await fetch(`${origin}/manifest.webmanifest`)).json();
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, `${origin}/`))).arrayBuffer());
    const size = png.length > 24 && png.toString('latin1', 1, 4) === 'PNG' && `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    if (size !== icon.sizes)
      fail(`the manifest's icon ${icon.src} is ${size || 'not a PNG'}, not ${icon.sizes}`);
  }
  const page = await open(`${origin}/index.html`, {served: true});
  await until(page, () => navigator.serviceWorker.controller !== null, null, 'no worker took the page over');
  if (page.installability) {
    const errors = await page.installability();
    if (errors.length)
      fail(`the page is not installable: ${errors.join(', ')}`);
  }
  await stopServer();
  await page.reload();
  await prompted(page, menu, 'offline');
  await answer(page, '2');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'offline');
  await prompted(page, menu, 'offline');
  await answer(page, '3');
  await ended(page, 'offline');
  say(`the manifest's icons are the site's PNGs; a worker took the page over` +
      `${page.installability ? ', which is installable' : ''}; ` +
      'with the server stopped, a reload played About and Quit');

  // The first visit after the release plays the old one to its end, and
  // the next run, by Enter, is the new release's.
  changed = true;
  await restartServer();
  await page.reload();
  await until(page, async () => (await caches.keys()).join() === 'vaultmere-changed', null,
              'the changed site did not replace the cached one');
  await prompted(page, menu, 'the changed site');
  await answer(page, '2');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'the changed site');
  await prompted(page, menu, 'the changed site');
  if (await page.eval(() => document.title) !== 'Vaultmere')
    fail('the changed site was taken up in the middle of a run');
  await answer(page, '3');
  await ended(page, 'the changed site');
  // With the page's storage full, what is typed ahead cannot be kept across
  // the reload: the next run is still the old release's, and plays it.
  await page.eval(() => {
    for (let size = 1 << 20, i = 0; size >= 1; size >>= 2) {
      try {
        for (;;)
          sessionStorage.setItem(`filler${i++}`, 'x'.repeat(size));
      } catch {}
    }
  });
  await page.eval(() => window.vaultmere.terminal.paste('\r2\r3\r'));
  await ended(page, 'storage full');
  let lines = await screen(page);
  if (await page.eval(() => document.title) !== 'Vaultmere' || count(lines, farewell) !== 2 ||
      count(lines, 'The idea for the game came around when I was thinking of the algorithm') !== 2)
    fail(`with the storage full, Enter, 2 and 3 did not play About and Quit in the old release:\n${lines.slice(-6).join('\n')}`);
  await page.eval(() => sessionStorage.clear());
  await page.press('Enter');
  await until(page, () => document.title === 'Vaultmere, changed', null, 'the next run was not the changed site');
  await prompted(page, menu, 'the changed site');
  say('served with month-old dates, a changed site replaced the cached one at the next visit, whose run went on; ' +
      'with the storage full, the next run kept what was typed ahead and played the old release; then the next was the new one');
  await leave(page);
}

// 8. The keyboard alone: after Quit, Tab leaves the terminal for the button,
// which shows its focus, Shift+Tab goes back, and Enter on the button, then
// Space after another Quit, starts a new run.
{
  const page = await open(`${origin}/index.html`);
  const focused = () => page.eval(() => ({
    id: document.activeElement.id, terminal: document.activeElement === window.vaultmere.terminal.textarea,
    // A window without the system's focus (WebKit's, in an X server with no
    // window manager) matches no :focus, and so cannot show one.
    windowFocused: document.hasFocus(),
    visible: getComputedStyle(document.activeElement).outlineStyle !== 'none' &&
      parseFloat(getComputedStyle(document.activeElement).outlineWidth) > 0}));
  let shown = true;
  for (const key of ['Enter', 'Space']) {
    await prompted(page, menu, 'the keyboard alone');
    await answer(page, '3');
    await ended(page, 'the keyboard alone');
    await page.press('Tab');
    const now = await focused();
    if (now.id !== 'again' || (now.windowFocused && !now.visible))
      fail(`after Quit, Tab went to ${JSON.stringify(now)}, not to the button with its focus shown`);
    shown = shown && now.windowFocused;
    await page.press('Shift+Tab');
    if (!(await focused()).terminal)
      fail('Shift+Tab from the button did not go back to the terminal');
    await page.press('Tab');
    await page.press(key);
    await prompted(page, menu, `${key} on the button`);
  }
  if (count(await screen(page), '**  Welcome to Vaultmere') !== 3)
    fail('Enter and Space on the button did not each start the program anew');
  say(`the keyboard alone: Tab reached the button${shown ? ', its focus shown' : ' (its focus unseen: the window has none)'}, ` +
      'Shift+Tab went back, and Enter and Space on it each started a new run');
  await leave(page);
}

// 9. A terminal's keys: Ctrl+C copies what is selected, and interrupts the
// run when nothing is: ^C, no farewell, the notice. Lines pasted after the
// end start a new run at their first Enter, and the rest is its input.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Ctrl+C');
  await page.eval(() => {
    window.copied = [];
    document.addEventListener('copy', (e) => copied.push(e.clipboardData.getData('text/plain')));
    const terminal = window.vaultmere.terminal, buffer = terminal.buffer.active;
    let row = 0;
    while (buffer.getLine(row).translateToString(true) !== '****************')
      row++;
    terminal.select(0, row, 16);
  });
  await page.press('Control+C');
  await until(page, () => window.copied.length > 0, null, 'Ctrl+C with text selected copied nothing');
  const copied = await page.eval(() => window.copied[0]);
  if (copied !== '****************')
    fail(`Ctrl+C copied ${JSON.stringify(copied)}, not the banner's first line`);
  await page.eval(() => window.vaultmere.terminal.clearSelection());
  await answer(page, '1');
  await prompted(page, "Select a briefcase and we'll get started ... ", 'Ctrl+C');
  await page.press('Control+C');
  await shows(page, '[The game has ended. Press Enter to play again.]', 'Ctrl+C');
  await ended(page, 'Ctrl+C');
  let lines = await screen(page);
  if (lines.includes(farewell) || !lines.includes("Select a briefcase and we'll get started ... ^C"))
    fail(`Ctrl+C did not interrupt the run at its question, without the farewell:\n${lines.slice(-6).join('\n')}`);
  await page.eval(() => window.vaultmere.terminal.paste('\r2\r3\r'));
  await shows(page, farewell, 'a paste after the end');
  await ended(page, 'a paste after the end');
  lines = await screen(page);
  if (count(lines, '**  Welcome to Vaultmere') !== 2 ||
      count(lines, 'The idea for the game came around when I was thinking of the algorithm') !== 1 ||
      count(lines, farewell) !== 1)
    fail(`a paste of Enter, 2 and 3 after the end did not play About and Quit in a new run:\n${lines.slice(-6).join('\n')}`);
  say('Ctrl+C copied the selection, and with none interrupted the run without the farewell; ' +
      'a paste after the end played About and Quit in a new run');
  await leave(page);
}

// 10. Ctrl+C in a pause, with an answer typed ahead, then Enter: the new
// run gets nothing of the old one, neither what it typed ahead, which goes
// with it as at a terminal, nor what the old game would have written after
// its pause, once every timer of the old run has fired.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Ctrl+C in a pause');
  await answer(page, '1');
  await prompted(page, "Select a briefcase and we'll get started ... ", 'Ctrl+C in a pause');
  await answer(page, '4');
  await prompted(page, 'Briefcase 1:  ', 'Ctrl+C in a pause');
  await answer(page, '1');
  await shows(page, 'You have chosen briefcase number 1.', 'Ctrl+C in a pause');
  await answer(page, '2');
  await page.press('Control+C');
  const waiting = await page.eval(() => [...window.timers]);
  await page.press('Enter');
  await prompted(page, menu, 'after Ctrl+C in a pause');
  await until(page, (waiting) => waiting.every((id) => !window.timers.has(id)), waiting,
              "the old run's timers never fired");
  await page.eval(() => new Promise((done) => setTimeout(done, 0)));
  const lines = await screen(page);
  const after = lines.slice(lines.findIndex((line) => line.endsWith('^C')) + 1);
  if (after.some((line) => /^\.+$|dollar amount|The idea for the game|Money Available/.test(line)) ||
      count(after, '**  Welcome to Vaultmere') !== 1 || after[after.length - 1] !== menu.trimEnd())
    fail(`after Ctrl+C in a pause and Enter, the new run is not alone:\n${after.join('\n')}`);
  say(`Ctrl+C in a pause, then Enter: once the old run's ${waiting.length} timers had fired, the new run ` +
      'had nothing of it, nor the answer typed ahead');
  await leave(page);
}

// 11. A pasted line far longer than the game's longest word, then Quit:
// both answered, the line with the menu's complaint.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'a long line');
  await page.eval(() => window.vaultmere.terminal.paste('x'.repeat(150001) + '\r3\r'));
  await ended(page, 'a long line');
  const lines = await screen(page);
  if (!lines.includes('What you entered could not be processed.') || count(lines, farewell) !== 1)
    fail(`a pasted line of 150,001 characters, then 3, did not draw the complaint and Quit:\n${lines.slice(-6).join('\n')}`);
  say('a pasted line of 150,001 characters drew the complaint, and the 3 after it Quit');
  await leave(page);
}

await driver.close();
await stopServer();
