// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page in a real browser, the same checks in every engine, each engine
// driven by a small adapter beside this file (chromium.mjs, firefox.mjs,
// webkit.mjs). The site is served from 127.0.0.1 by a server of this test's
// own. It plays a game with fixed draws word by word, and again typed ahead
// without waiting for the questions, and reads the page's text against the
// transcript, byte for byte; plays the shipped game with its pauses real
// and times them from the page; checks the line discipline key by key and
// paste by paste; opens the page from file://; types as a phone's
// on-screen keyboard does on a phone's screen, and reads it 320 px wide;
// served, lets a worker take the page over once the game has started,
// plays with the server stopped, and takes a new release at the next run;
// checks what screen readers are told, that the keyboard alone reaches and
// presses the button, and Ctrl+C. It fails on any request that leaves the
// page's origin and on any error the page reports.
// VAULTMERE_SCREENSHOT=FILE.png also writes a picture of the page mid-game.
// Usage: node ports/web/browser/checks.mjs ENGINE SITE FAKED_PAGE TRANSCRIPTS NODE_MODULES SCRATCH
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {drawing, endNotice, find as findProgram, heard, serve, transcript as transcriptOf} from './site.mjs';
import {asking, recordChanges, shown, showsLine} from './page-text.mjs';

const find = (command, debianPackage) => findProgram(`browser-${engine}`, command, debianPackage);
function fail(message) {
  console.error(`browser-${engine}: ${message}`);
  process.exit(1);
}
const say = (message) => console.log(`browser-${engine}: ${message}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const [engine, site, fakedPage, transcripts, nodeModules, scratch] = process.argv.slice(2);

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

// The site, as site.mjs serves it. The page's first script, put first in
// its head with its hash added to the page's policy, starts by keeping
// what goes wrong in the page from then on (window.pageErrors), for
// engines whose driver reports nothing, each line told by a live region
// (window.told, and window.entries, how many entries told them), and the
// timers not yet fired (window.timers); a refusal by the page's policy of
// a kind the test asks for (window.refusalsAsked) is not kept. A changed
// site stands for a new release: another title, another cache in its
// worker. A held page is sent whole, a while after it was asked for.
const errorsScript = `window.pageErrors = [];
addEventListener('error', (e) => pageErrors.push('error: ' + e.message));
addEventListener('unhandledrejection', (e) => pageErrors.push('unhandled rejection: ' + e.reason));
window.refusalsAsked = [];
document.addEventListener('securitypolicyviolation', (e) => {
  if (!refusalsAsked.includes(e.effectiveDirective || e.violatedDirective))
    pageErrors.push('CSP: ' + e.violatedDirective + ' ' + e.blockedURI);
});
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
// Each server's own: a change made to one server's site is not the other's.
async function served() {
  const state = {changed: false, heldPage: 0, redirect: () => null};
  const watching = `'sha256-${createHash('sha256').update(errorsScript, 'utf8').digest('base64')}'`;
  const server = await serve(site, fakedPage, {
    edit: (name, body) => {
      if (name === 'index.html') {
        let page = body.toString().replace('<head>', () => `<head>\n<script>${errorsScript}</script>`)
          .replace("script-src 'sha256-", `script-src ${watching} 'sha256-`);
        if (state.changed)
          page = page.replace('<title>Vaultmere</title>', '<title>Vaultmere, changed</title>');
        return page;
      }
      if (name === 'sw.js' && state.changed)
        return body.toString().replace(/'vaultmere-[0-9a-f]+'/, "'vaultmere-changed'");
      return body;
    },
    hold: (name) => name === 'index.html' ? state.heldPage : 0,
    redirect: (path) => state.redirect(path),
  });
  return Object.assign(server, {state});
}
const {origin, stop: stopServer} = await served();
const transcript = (name) => transcriptOf(transcripts, name, origin, fail);

const {launch} = await import(`./${engine}.mjs`);
const driver = await launch({nodeModules, work, sockets, fail, find});
// Again, after the driver's own handlers, which end the browser at exit.
process.on('exit', cleanUp);

// A page whose every request stays in its origin (or is data: within it).
const homeOf = (url) => url.startsWith('file:') ? 'file:' : new URL(url).origin;
function staysHome(url) {
  const home = homeOf(url);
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
  }), homeOf(page.url));
  if (errors.length)
    fail(`${page.url} reports: ${errors.join('; ')}`);
  if (away.length)
    fail(`${page.url} asked for ${away.join(', ')}`);
  await page.close();
}

// What the page shows (page-text.mjs), and its text line by line.
const look = (page) => page.eval(shown);
const lines = async (page) => ((await look(page)) || {text: ''}).text.split('\n');

// Waits until a function of the page returns true. A minute is far more
// than a busy machine needs: the bound only keeps a lost page from hanging.
async function until(page, fn, arg, what) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await sleep(50)) {
    try {
      if (await page.eval(fn, arg))
        return;
    } catch {}  // the page is between two documents
  }
  let last = [];
  try {
    last = (await lines(page)).slice(-8);
  } catch {}
  fail(`${what}:\n${last.join('\n')}`);
}
// Waits until the game asks, its prompt the page's line in progress.
const prompted = (page, prompt, what) =>
  until(page, asking, prompt, `${what}: the page never asked ${JSON.stringify(prompt)}`);
// Waits until the page's text holds a line.
const shows = (page, line, what) => until(page, showsLine, line, `${what}: the page never showed ${JSON.stringify(line)}`);
// Waits until the page says the program has ended: its notice, and the end
// of the transcript.
const ended = (page, what) => until(page, (notice) => {
  const transcript = document.getElementById('transcript');
  return !document.getElementById('ended').hidden && transcript.textContent.endsWith(`${notice}\n`) &&
    document.getElementById('partial').textContent === '';
}, endNotice, `${what}: the page never said the program had ended`);

async function answer(page, word) {
  await page.type(word);
  await page.press('Enter');
}
const paste = (page, text) => page.paste(text);

const menu = 'Please enter your choice: ';
const about = 'The idea for the game came around when I was thinking of the algorithm';
const farewell = 'Thank you for playing Vaultmere, from the Vaultmere authors.';
const banner = '**  Welcome to Vaultmere';
const complaint = 'What you entered could not be processed.';
const count = (list, line) => list.filter((l) => l === line).length;

// 1. A transcript's game typed word by word, each at its question: at each
// question and at the end, the page's text is the transcript's output with
// the echo of each word after its question, byte for byte.
{
  const game = transcript('game-deal-middle');
  const page = await open(game.url);
  // What the page hides is not there at all, for the eye or for Tab: the
  // notice of the end during a run, and the line being typed, laid out by
  // the page's own style, while the game loads (hidden here again, since
  // loading is over by now).
  await prompted(page, game.questions[0], game.name);
  const boxes = await page.eval(() => {
    const now = document.getElementById('now');
    now.hidden = true;
    const shown = {ended: document.getElementById('ended').getClientRects().length, now: now.getClientRects().length};
    now.hidden = false;
    return shown;
  });
  if (boxes.ended !== 0 || boxes.now !== 0)
    fail(`${game.name}: hidden, the notice of the end has ${boxes.ended} boxes, the line being typed ${boxes.now}`);
  for (let i = 0; i < game.words.length; i++) {
    await prompted(page, game.questions[i], game.name);
    const {text} = await look(page);
    if (text !== game.shown.slice(0, game.asked[i]))
      fail(`${game.name}: at question ${i + 1} the page's text is not the transcript's (its last 200 characters: ` +
           `${JSON.stringify(text.slice(-200))})`);
    await answer(page, game.words[i]);
  }
  await ended(page, game.name);
  const {text} = await look(page);
  if (text !== `${game.shown}${endNotice}\n`) {
    let k = 0;
    while (text[k] === game.shown[k])
      k++;
    fail(`${game.name}: the page's text differs from the transcript's at byte ${k}: ${JSON.stringify(text.slice(k, k + 80))}`);
  }
  say(`${game.name} typed word by word: the page's text is the transcript's ${game.shown.length} bytes with the echo, ` +
      `at each of its ${game.words.length} questions and at the end`);

  // What screen readers were told: each line of the game's with a word or
  // an amount in it, once and in order, the board and the money table as
  // lists, questions included, then the page's notice; never a live
  // region's "Too much output", nor a run of brackets or bars. A burst an
  // entry, each question in its burst's: fewer entries than questions would
  // be lines lost to one entry, more than twice as many a line an entry.
  // The log keeps its last entries only.
  const wanted = heard(game.name);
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
  // The log's newest entry is its last, as a screen reader reads a log;
  // the game's last lines are told in one entry with the notice of the
  // end, since two entries a moment apart may be said either way round.
  const newest = await page.eval(() => document.getElementById('log').lastElementChild.textContent);
  if (!newest.endsWith(endNotice) || !newest.split('\n').includes(wanted[wanted.length - 2]))
    fail(`${game.name}: the log's last entry is ${JSON.stringify(newest.slice(-80))}, not the game's last lines ` +
         'with the notice of the end');
  // Each of its lines is laid out as a line of its own (the log itself
  // keeps to one), as a screen reader reading by line meets them.
  const lineBoxes = await page.eval(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('log').lastElementChild);
    return new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size;
  });
  if (lineBoxes < newest.split('\n').length)
    fail(`${game.name}: the log's last entry of ${newest.split('\n').length} lines is laid out in ${lineBoxes}`);
  say(`${game.name}: the live regions were told its ${wanted.length} lines with a word or an amount, in order, ` +
      `in ${entries} entries, each of its ${offers} offers' question once, and the log keeps ${kept}, the newest last`);

  // The text as a terminal lays it out: a tab stop every 8 columns. The
  // field, as a player's keyboard should treat it: no correction, no
  // capital, no spelling, no suggestions, and Enter to send.
  const {tabSize, field} = await page.eval(() => {
    const line = document.getElementById('line');
    return {tabSize: getComputedStyle(document.getElementById('transcript')).tabSize,
            field: ['autocomplete', 'autocapitalize', 'autocorrect', 'spellcheck', 'enterkeyhint']
              .map((name) => `${name}=${line.getAttribute(name)}`).join(' ')};
  });
  if (tabSize !== '8')
    fail(`${game.name}: the transcript's tab stops are ${tabSize} columns apart, not 8`);
  if (field !== 'autocomplete=off autocapitalize=none autocorrect=off spellcheck=false enterkeyhint=send')
    fail(`the field is ${field}`);
  say('tab stops of 8 columns; the field with no correction, capital, spelling or suggestion, Enter to send');

  // The page's policy allows only what the page uses: no fetch, not even
  // of its own site, no image in a data: address, no base address and no
  // form's sending. Each is refused before it happens.
  const other = origin.replace('127.0.0.1', 'localhost');
  // The browser reports each refusal, later in Firefox: asked for, on this page.
  page.expect(/Content.Security.Policy|connect-src|img-src|base-uri|form-action/);
  const refused = await page.eval(async (other) => {
    const attempts = {
      'connect-src': () => fetch('index.html').catch(() => {}),
      'img-src': () => { new Image().src = 'data:image/gif;base64,R0lGODlhAQABAAAAACw='; },
      'base-uri': () => {
        const base = document.createElement('base');
        base.href = `${other}/`;
        document.head.append(base);
      },
      'form-action': () => {
        const form = document.createElement('form');
        form.action = `${other}/`;
        document.body.append(form);
        form.submit();
      },
    };
    const refused = [];
    window.refusalsAsked = Object.keys(attempts);  // refused on purpose: not the page's errors
    for (const [directive, attempt] of Object.entries(attempts)) {
      refused.push(await new Promise((done) => {
        document.addEventListener('securitypolicyviolation', (e) => done(e.effectiveDirective || e.violatedDirective),
                                  {once: true});
        try {
          attempt();
        } catch {}  // Firefox refuses a form's sending by throwing, too
        setTimeout(() => done(`${directive} neither refused nor let through in 30 s`), 30000);
      }));
    }
    document.querySelectorAll('base, form').forEach((element) => element.remove());
    return refused.join(' ');
  }, other);
  if (refused !== 'connect-src img-src base-uri form-action')
    fail(`the page's policy refused ${refused}, not a fetch, a data: image, a base address and a form's sending`);
  say(`the page's policy refused a fetch of its own site, a data: image, a base address of ${other} and a form's sending`);
  await leave(page);
}

// 2. The same game typed ahead, each word 150 ms after the last, whatever
// the game is doing then (pausing, writing, waiting): every word waits for
// the read it answers, so the game's text on the page is the transcript's
// output, each word is echoed once in order, and the game ends once.
{
  const game = transcript('game-deal-middle');
  const page = await open(game.url);
  await prompted(page, menu, `${game.name} typed ahead`);
  for (const word of game.words) {
    await answer(page, word);
    await sleep(150);
  }
  await ended(page, `${game.name} typed ahead`);
  const {text, game: written, echo} = await look(page);
  if (written !== game.out) {
    let at = 0;
    while (written[at] === game.out[at])
      at++;
    fail(`${game.name} typed ahead: the game wrote ${JSON.stringify(written.slice(at, at + 80))} at byte ${at}, ` +
         `not ${JSON.stringify(game.out.slice(at, at + 80))}`);
  }
  if (echo.join('') !== game.words.map((word) => `${word}\n`).join(''))
    fail(`${game.name} typed ahead: the echo is ${JSON.stringify(echo.slice(0, 8))}..., not the words sent`);
  const shownLines = text.split('\n');
  if (count(shownLines, farewell) !== 1 || count(shownLines, endNotice) !== 1)
    fail(`${game.name} typed ahead: the game did not end once, with one farewell:\n${shownLines.slice(-6).join('\n')}`);
  say(`${game.name} typed ahead, a word each 150 ms: the game's text is the transcript's output, ` +
      `each word echoed once, and it ended once`);
  await leave(page);
}

// 3. The shipped game, pauses real, timed from the page by when its text
// is added; then play again from the start.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'the shipped game');
  await page.eval(recordChanges);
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
  const changes = await page.eval(() => window.changes);
  const when = (pattern, after = 0) => {
    const found = changes.find(([t, text]) => t > after && pattern.test(text));
    if (!found)
      fail(`the shipped game never showed ${pattern}`);
    return found[0];
  };
  const chosen = when(/You have chosen briefcase number 1\./);
  const dots = when(/And the dollar amount/, chosen) - chosen;
  const call = when(/It looks like we are getting a call/);
  const offer = when(/^\$\d+$/m, call) - call;
  // Timers never fire early, so the pauses are real if they took their
  // time; a busy machine may make them late, by far less than a pause
  // skipped is early or a doubled one late. dev/dev/bench/web.sh measures them.
  for (const [what, took, wanted] of [["an opening's dots", dots, 750], ["the banker's call", offer, 1500]]) {
    if (took < wanted - 5 || took > 1.9 * wanted)
      fail(`${what} took ${took.toFixed(1)} ms, not ${wanted} ms (less than double, none early)`);
  }
  say(`pauses real: an opening's dots took ${dots.toFixed(1)} ms (750), the banker's call ${offer.toFixed(1)} ms (1500)`);

  await answer(page, 'D');
  await prompted(page, menu, 'the shipped game');
  await answer(page, '3');
  await ended(page, 'the shipped game');
  if (!(await lines(page)).includes(farewell))
    fail('Quit did not say farewell');
  await page.click('#again');
  await prompted(page, menu, 'playing again');
  if (count(await lines(page), banner) !== 2)
    fail('playing again did not start the program anew, banner and all');
  if ((await look(page)).ended)
    fail('the notice of the end still shows while the new run plays');
  say('the deal taken, Quit said farewell, and the program started again, the notice of the end hidden');
  await leave(page);
}

// 4. The line discipline, a key or a paste at a time: Backspace mends the
// line and leaves the prompt whole; blanks inside a line reach the game;
// Ctrl+D sends a line so far, and on an empty line ends the input, after
// whatever was typed ahead of it; a paste of several lines, and one longer
// than a read of the game's, loses nothing.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Backspace');
  await page.press('Backspace');
  await page.type('x');
  await page.press('Backspace');
  await page.press('Backspace');
  if (!(await look(page)).text.endsWith(menu))
    fail('Backspace at an empty line mended the prompt');
  // Backspace at the caret, and on a selection, is the field's own
  // editing: "23", the caret back one, Backspace leaves "3"; all of it
  // selected, Backspace leaves nothing.
  await page.type('23');
  await page.press('ArrowLeft');
  await page.press('Backspace');
  const field = () => page.eval(() => document.getElementById('line').value);
  if (await field() !== '3')
    fail(`Backspace with the caret before the 3 of "23" left ${JSON.stringify(await field())}`);
  await page.eval(() => document.getElementById('line').select());
  await page.press('Backspace');
  if (await field() !== '')
    fail(`Backspace on the selected line left ${JSON.stringify(await field())}`);
  await answer(page, '2');
  await shows(page, `${menu}2`, 'Backspace');
  await shows(page, about, 'Backspace');
  await prompted(page, menu, 'Backspace');
  // The newest line stays in view: the field, after a screen longer than
  // the window, from the next frame on.
  const inView = await page.eval(async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const box = document.getElementById('line').getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight && document.documentElement.scrollHeight > innerHeight;
  });
  if (!inView)
    fail('after About, the field is out of view');

  // "2   3" is two words: About, then Quit; its echo keeps its blanks.
  await answer(page, '2   3');
  await ended(page, 'a line of two words');
  let shownLines = await lines(page);
  if (count(shownLines, about) !== 2 || count(shownLines, farewell) !== 1 || !shownLines.includes(`${menu}2   3`))
    fail(`the line "2   3" did not play About and then Quit, echoed as typed:\n${shownLines.slice(-6).join('\n')}`);

  // Ctrl+D after "2" sends it without a line end: the game waits for the
  // rest of the word, so "3" and Enter make it 23, which it cannot take;
  // and "2", Ctrl+D and Enter is About.
  const sentSoFar = () => until(page, (menu) => document.getElementById('partial').textContent === `${menu}2` &&
                                document.getElementById('line').value === '', menu, 'Ctrl+D did not send the line so far');
  await page.press('Enter');
  await prompted(page, menu, 'Ctrl+D');
  await page.type('2');
  await page.press('Control+D');
  await sentSoFar();
  await answer(page, '3');
  await shows(page, complaint, 'Ctrl+D after 2, then 3');
  await prompted(page, menu, 'Ctrl+D');
  if (count(await lines(page), about) !== 2 || (await look(page)).ended)
    fail('Ctrl+D after 2 ended the input, or ended the word');
  await page.type('2');
  await page.press('Control+D');
  await sentSoFar();
  await page.press('Enter');
  await shows(page, about, 'Ctrl+D');
  await prompted(page, menu, 'Ctrl+D');
  if (count(await lines(page), about) !== 3)
    fail('Ctrl+D after 2, then Enter, did not play About once');

  // Three lines in one paste: About again, a game started, case 4 kept.
  await paste(page, '2\r1\r4\r');
  await prompted(page, 'Briefcase 1:  ', 'a paste');
  if (count(await lines(page), about) !== 4)
    fail('a paste of three lines did not show About first');
  // Ctrl+D at a question ends the input, as at the menu.
  await page.press('Control+D');
  await ended(page, 'Ctrl+D');
  await page.click('#again');
  await prompted(page, menu, 'Ctrl+D');
  await page.press('Control+D');
  await ended(page, 'Ctrl+D');
  if (!(await lines(page)).includes(farewell))
    fail(`Ctrl+D did not end with the farewell:\n${(await lines(page)).slice(-6).join('\n')}`);

  // The end of input comes after what was sent before it, and what comes
  // after it is past the end, as a terminal's next lines go to the shell:
  // About, the farewell; then Enter starts a new run, which 3 quits.
  await page.press('Enter');
  await prompted(page, menu, 'the end after a line');
  const runs = count(await lines(page), banner);
  await paste(page, '2\n\x04\n3\n');
  await until(page, ([banner, runs]) => document.getElementById('transcript').textContent.split(banner).length > runs + 1 &&
    !document.getElementById('ended').hidden, [banner, runs], 'the lines after the end did not play a run of their own');
  shownLines = await lines(page);
  const next = shownLines.lastIndexOf(banner);
  const before = shownLines.slice(shownLines.lastIndexOf(banner, next - 1), next);
  if (!before.includes(farewell) || !before.includes(endNotice) || count(before, about) !== 1 ||
      count(shownLines.slice(next), about) ||
      count(shownLines.slice(next), farewell) !== 1)
    fail(`a paste of 2, Ctrl+D, Enter and 3 did not play About, the end, and a run quit:\n${shownLines.slice(-30).join('\n')}`);

  // Far more than one read of the game's takes (a kilobyte), and every
  // byte of it counts: "0000", 700 lines of "0", each refused, then 3. The
  // first line's odd length puts each read's end inside a line, where a
  // byte lost would join two lines, one refusal fewer.
  await page.press('Enter');
  await prompted(page, menu, 'a long paste');
  await paste(page, `0000\n${'0\n'.repeat(700)}3\n`);
  await ended(page, 'a long paste');
  shownLines = await lines(page);
  const run = shownLines.slice(shownLines.lastIndexOf(banner));
  if (count(run, complaint) !== 701 || count(run, farewell) !== 1)
    fail(`a paste of 0000, 700 lines of 0 and then 3 was refused ${count(run, complaint)} times, not 701`);
  // Ten thousand lines in one paste are echoed and played at once: a layout
  // for each echoed line took square time, 211 s in Chromium. The bound is
  // far above what any engine takes here, loaded or not.
  await page.press('Enter');
  await prompted(page, menu, 'a paste of 10,000 lines');
  const pasted = Date.now();
  await paste(page, `${'0\n'.repeat(9999)}3\n`);
  await ended(page, 'a paste of 10,000 lines');
  const took = Date.now() - pasted;
  shownLines = await lines(page);
  if (took > 30000 || shownLines[shownLines.length - 4] !== farewell || !shownLines.includes(complaint))
    fail(`a paste of 9,999 lines of 0 and then 3 took ${took} ms to be refused and quit:\n${shownLines.slice(-6).join('\n')}`);
  // A pasted line keeps its blanks and tabs, in the echo as in the game.
  await page.press('Enter');
  await prompted(page, menu, 'a paste of blanks and tabs');
  await paste(page, '2 \t  \t3\r');
  await ended(page, 'a paste of blanks and tabs');
  shownLines = await lines(page);
  if (!shownLines.includes(`${menu}2 \t  \t3`) || count(shownLines.slice(-30), about) !== 1)
    fail(`a pasted "2 \\t  \\t3" was not echoed as it was, or not played:\n${shownLines.slice(-6).join('\n')}`);
  say('Backspace mended the line, not the prompt, at the caret and on a selection; the field stayed ' +
      'in view; "2   3" played About and Quit, echoed as typed; Ctrl+D sent "2" and waited; three lines pasted; ' +
      'Ctrl+D at a question and at the menu ended the input, after a line sent before it and before the next run; ' +
      'a paste of 702 lines ' +
      `(1,407 bytes) gave 701 refusals and Quit, and one of 10,000 was played in ${took} ms; ` +
      'a pasted line kept its blanks and tabs');
  await leave(page);
}

// 5. Opened from a folder that holds the page and its icons alone, as a
// double-click opens it: the page holds the game, and links no manifest,
// which file:// cannot fetch.
{
  const alone = join(work, 'page alone');
  mkdirSync(alone);
  for (const name of ['index.html', 'vaultmere-192.png', 'vaultmere-512.png'])
    copyFileSync(join(site, name), join(alone, name));
  const page = await open(pathToFileURL(join(alone, 'index.html')).href);
  await prompted(page, menu, 'file://');
  if (await page.eval(() => document.querySelector('link[rel=manifest]') !== null))
    fail('from file://, the page links its manifest');
  await answer(page, '2');
  await shows(page, about, 'file://');
  say('opened from file:// in a folder of index.html and its icons alone, the page reached the menu and played About, ' +
      'with no manifest linked');
  await leave(page);
}

// 6. A phone's screen, where the driver can make one: a legible font, the
// wider lines wrapped, nothing wider than the screen; About and Quit typed
// as an on-screen keyboard types, without key events. Then as narrow as
// WCAG's reflow asks, 320 px, and a window at 200 % zoom: still nothing to
// scroll sideways.
for (const {width, zoom} of driver.widths) {
  const at = width ? `${width} px${zoom ? ` at ${zoom * 100} %` : ''}` : 'the narrowest window';
  const page = await open(`${origin}/index.html`, {phone: true, width, zoom});
  await prompted(page, menu, at);
  await page.tap('#transcript');
  await page.insertText('2');
  await page.press('Enter');
  await shows(page, about, at);
  await prompted(page, menu, at);
  const {size, scrolled, screenWidth} = await page.eval(() => ({
    size: parseFloat(getComputedStyle(document.getElementById('transcript')).fontSize),
    scrolled: document.documentElement.scrollWidth, screenWidth: window.innerWidth}));
  if (width && screenWidth !== width)
    fail(`the screen is ${screenWidth} px wide, not ${width}`);
  if (size < 12 || scrolled > screenWidth)
    fail(`on a screen ${screenWidth} px wide the font is ${size} px and the page ${scrolled} px wide`);
  await page.insertText('3');
  await page.press('Enter');
  await ended(page, at);
  if (!(await lines(page)).includes(farewell))
    fail(`${at}: Quit did not say farewell`);
  say(`${at}: a ${size} px font, nothing wider than the ${screenWidth} px screen; ` +
      'About and Quit typed as an on-screen keyboard types');
  await leave(page);
}

// 7. Served: the worker is registered once the game has started, so not
// before the page, which holds the game and is held back here, has
// arrived; it takes the page over; with the server stopped, a reload plays
// from its cache; a changed site at the same origin replaces the cached
// one at the next visit, and leaves another copy's at the same origin.
{
  // A server of its own, whose origin no worker and no cache of the
  // browser's knows yet: this is a first visit.
  const {origin, requests, stop: stopServer, again: restartServer, state} = await served();
  // The manifest's icons are PNGs of the site, of the sizes it says.
  const manifest = await (await fetch(`${origin}/manifest.webmanifest`)).json();
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, `${origin}/`))).arrayBuffer());
    const size = png.length > 24 && png.toString('latin1', 1, 4) === 'PNG' && `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    if (size !== icon.sizes)
      fail(`the manifest's icon ${icon.src} is ${size || 'not a PNG'}, not ${icon.sizes}`);
  }
  requests.length = 0;
  state.heldPage = 1000;
  const page = await open(`${origin}/index.html`, {served: true});
  await until(page, () => navigator.serviceWorker.controller !== null, null, 'no worker took the page over');
  state.heldPage = 0;
  const time = (name, what) => (requests.find(([, file, event]) => file === name && event === what) || [])[0];
  if (!(time('sw.js', 'asked') > time('index.html', 'sent')))
    fail('the worker was registered while the page was still downloading');
  if (page.installability) {
    const errors = await page.installability();
    if (errors.length)
      fail(`the page is not installable: ${errors.join(', ')}`);
  }
  // Another copy of the site, under /copy/ at the same origin: a worker
  // and a cache of its own.
  const copy = `${origin}/copy/`;
  await page.goto(`${copy}index.html`);
  await until(page, () => (navigator.serviceWorker.controller || {scriptURL: ''}).scriptURL.endsWith('/copy/sw.js'),
              null, 'no worker of its own took the copy over');
  await page.goto(`${origin}/index.html`);
  await prompted(page, menu, 'back from the copy');
  await stopServer();
  await page.reload();
  await prompted(page, menu, 'offline');
  await answer(page, '2');
  await shows(page, about, 'offline');
  await prompted(page, menu, 'offline');
  await answer(page, '3');
  await ended(page, 'offline');
  // The installed app starts at the manifest's start_url, offline too.
  const start = new URL(manifest.start_url, `${origin}/manifest.webmanifest`).href;
  await page.goto(start);
  await prompted(page, menu, `offline, at ${start}`);
  await answer(page, '3');
  await ended(page, `offline, at ${start}`);
  await page.goto(`${origin}/index.html`);
  await prompted(page, menu, 'offline');
  say(`the manifest's icons are the site's PNGs; a worker registered once the page had arrived took the page over` +
      `${page.installability ? ', which is installable' : ''}; ` +
      `with the server stopped, a reload played About and Quit, and the start_url (${manifest.start_url}) played`);

  // A new release found in the middle of a run waits for its end to take
  // over: one that took over at once could do so while the page was still
  // loading, and Firefox then failed the page's request for its icon.
  state.changed = true;
  await restartServer();
  await page.eval(async () => (await navigator.serviceWorker.getRegistration()).update());
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !registration.installing &&
      (registration.waiting !== null || (await caches.keys()).some((name) => name.startsWith('vaultmere-changed ')));
  }, null, 'the changed site\'s worker never installed');
  const found = await page.eval(async (scope) => ({
    waiting: (await navigator.serviceWorker.getRegistration()).waiting !== null,
    caches: (await caches.keys()).filter((name) => name.endsWith(` ${scope}`)).length}), `${origin}/`);
  if (!found.waiting || found.caches !== 2)
    fail('a new release took over in the middle of a run');

  // The first visit after the release plays the old one to its end, and
  // the next run, by Enter, is the new release's.
  await page.reload();
  await prompted(page, menu, 'the changed site');
  await answer(page, '2');
  await shows(page, about, 'the changed site');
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
  await paste(page, '\r2\r3\r');
  await ended(page, 'storage full');
  const shownLines = await lines(page);
  if (await page.eval(() => document.title) !== 'Vaultmere' || count(shownLines, farewell) !== 2 ||
      count(shownLines, about) !== 2)
    fail(`with the storage full, Enter, 2 and 3 did not play About and Quit in the old release:\n${shownLines.slice(-6).join('\n')}`);
  // With room again, Enter, 2 and 3 typed ahead: the new release, which
  // plays About and Quit.
  await page.eval(() => sessionStorage.clear());
  await paste(page, '\r2\r3\r');
  await until(page, () => document.title === 'Vaultmere, changed', null, 'the next run was not the changed site');
  await ended(page, 'the changed site, typed ahead');
  const after = await lines(page);
  if (count(after, about) !== 1 || count(after, farewell) !== 1 || count(after, banner) !== 1)
    fail(`what was typed ahead across the new release's reload was not played:\n${after.slice(-6).join('\n')}`);
  // Its old cache is gone; the copy's stays, and plays it offline.
  const kept = await page.eval(async () => caches.keys());
  if (kept.length !== 2 || !kept.includes(`vaultmere-changed ${origin}/`) ||
      !kept.some((name) => /^vaultmere-[0-9a-f]+ /.test(name) && name.endsWith(` ${copy}`)))
    fail(`the new release left the caches ${kept.join(', ')}`);
  await stopServer();
  await page.goto(`${copy}index.html`);
  await prompted(page, menu, 'the copy, offline');
  await answer(page, '3');
  await ended(page, 'the copy, offline');
  say('a new release found in the middle of a run waited for its end, and left the cache of a copy at /copy/, ' +
      'which played offline; ' +
      'served with month-old dates, a changed site replaced the cached one at the next visit, whose run went on; ' +
      'with the storage full, the next run kept what was typed ahead and played the old release; then the next ' +
      'was the new one, which played what was typed ahead across its reload');
  await leave(page);
  await stopServer();
}

// 7b. Behind a host that redirects, the folder to index.html or index.html
// to the folder: once the worker has the site, the page plays at both
// addresses, online and offline.
for (const [way, redirect] of [['the folder to index.html', (path) => path === '/' ? '/index.html' : null],
                               ['index.html to the folder', (path) => path === '/index.html' ? '/' : null]]) {
  const {origin, stop: stopServer, state} = await served();
  state.redirect = redirect;
  const page = await open(`${origin}/`, {served: true});
  await until(page, () => navigator.serviceWorker.controller !== null, null, `${way}: no worker took the page over`);
  for (const online of [true, false]) {
    if (!online)
      await stopServer();
    for (const address of [`${origin}/`, `${origin}/index.html`]) {
      const at = `redirecting ${way}, ${online ? 'online' : 'offline'}, at ${address}`;
      try {
        await page.goto(address);
      } catch (error) {
        fail(`${at}: ${error.message}`);
      }
      await prompted(page, menu, at);
      await answer(page, '3');
      await ended(page, at);
    }
  }
  say(`served by a host that redirects ${way}, the page played at ./ and ./index.html, online and offline`);
  await leave(page);
}

// 8. The keyboard alone: after Quit, Tab leaves the field for the button,
// which shows its focus, Shift+Tab goes back, and Enter on the button, then
// Space after another Quit, starts a new run.
{
  const page = await open(`${origin}/index.html`);
  const focused = () => page.eval(() => ({
    id: document.activeElement.id,
    // A window without the system's focus (WebKit's, in an X server with no
    // window manager) matches no :focus, and so cannot show one.
    windowFocused: document.hasFocus(),
    visible: getComputedStyle(document.activeElement).outlineStyle !== 'none' &&
      parseFloat(getComputedStyle(document.activeElement).outlineWidth) > 0}));
  let seen = true;
  for (const key of ['Enter', 'Space']) {
    await prompted(page, menu, 'the keyboard alone');
    await answer(page, '3');
    await ended(page, 'the keyboard alone');
    await page.press('Tab');
    const now = await focused();
    if (now.id !== 'again' || (now.windowFocused && !now.visible))
      fail(`after Quit, Tab went to ${JSON.stringify(now)}, not to the button with its focus shown`);
    seen = seen && now.windowFocused;
    await page.press('Shift+Tab');
    if ((await focused()).id !== 'line')
      fail('Shift+Tab from the button did not go back to the field');
    await page.press('Tab');
    await page.press(key);
    await prompted(page, menu, `${key} on the button`);
  }
  if (count(await lines(page), banner) !== 3)
    fail('Enter and Space on the button did not each start the program anew');
  say(`the keyboard alone: Tab reached the button${seen ? ', its focus shown' : ' (its focus unseen: the window has none)'}, ` +
      'Shift+Tab went back to the field, and Enter and Space on it each started a new run');
  await leave(page);
}

// 9. A terminal's keys: Ctrl+C copies what is selected, and interrupts the
// run when nothing is: ^C, no farewell, the notice. Lines pasted after the
// end start a new run at their first Enter, and the rest is its input; so
// does what follows a Ctrl+C in a paste.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Ctrl+C');
  // What was copied: the data the page gave the copy, or, where it let the
  // browser copy, what was selected.
  await page.eval(() => {
    window.copied = [];
    addEventListener('copy', (e) => copied.push(e.defaultPrevented ? e.clipboardData.getData('text/plain') :
                                                String(getSelection())));
    const walk = document.createTreeWalker(document.getElementById('transcript'), NodeFilter.SHOW_TEXT);
    let node = walk.nextNode();
    while (!node.data.includes('****************'))
      node = walk.nextNode();
    const range = document.createRange();
    const at = node.data.indexOf('****************');
    range.setStart(node, at);
    range.setEnd(node, at + 16);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await page.press('Control+C');
  await until(page, () => window.copied.length > 0, null, 'Ctrl+C with text selected copied nothing');
  const copied = await page.eval(() => window.copied[0]);
  if (copied !== '****************')
    fail(`Ctrl+C copied ${JSON.stringify(copied)}, not the banner's first line`);
  // And the clipboard holds it, where the driver can read it.
  const clipboard = page.clipboard ? await page.clipboard() : copied;
  if (clipboard !== '****************')
    fail(`after Ctrl+C the clipboard holds ${JSON.stringify(clipboard)}, not the banner's first line`);
  if ((await look(page)).ended)
    fail('Ctrl+C with text selected interrupted the run');
  // A click on the page, as a player ends a selection, puts the focus
  // back in the field.
  await page.click('#transcript');
  await answer(page, '1');
  await prompted(page, "Select a briefcase and we'll get started ... ", 'Ctrl+C');
  await page.press('Control+C');
  await ended(page, 'Ctrl+C');
  let shownLines = await lines(page);
  if (shownLines.includes(farewell) || !shownLines.includes("Select a briefcase and we'll get started ... ^C"))
    fail(`Ctrl+C did not interrupt the run at its question, without the farewell:\n${shownLines.slice(-6).join('\n')}`);
  await paste(page, '\r2\r3\r');
  await shows(page, farewell, 'a paste after the end');
  await ended(page, 'a paste after the end');
  shownLines = await lines(page);
  if (count(shownLines, banner) !== 2 || count(shownLines, about) !== 1 || count(shownLines, farewell) !== 1)
    fail(`a paste of Enter, 2 and 3 after the end did not play About and Quit in a new run:\n${shownLines.slice(-6).join('\n')}`);
  // 1, Ctrl+C, Enter, 2 and 3 in one paste: the run ends at "1^C", and a
  // new one plays About and Quit.
  await page.press('Enter');
  await prompted(page, menu, 'Ctrl+C in a paste');
  await paste(page, '1\x03\r2\r3\r');
  await shows(page, `${menu}1^C`, 'Ctrl+C in a paste');
  await until(page, (farewell) => document.getElementById('transcript').textContent.split('\n')
    .filter((line) => line === farewell).length === 2, farewell, 'what followed Ctrl+C in a paste was not played');
  await ended(page, 'Ctrl+C in a paste');
  shownLines = await lines(page);
  const after = shownLines.slice(shownLines.indexOf(`${menu}1^C`));
  if (count(after, banner) !== 1 || count(after, about) !== 1 || count(after, farewell) !== 1 ||
      after.some((line) => line.startsWith('Select a briefcase')))
    fail(`1, Ctrl+C, Enter, 2 and 3 in a paste did not play About and Quit in a new run:\n${after.slice(-6).join('\n')}`);
  // Each key of the paste echoed once: the new run's 2 and 3, after 1^C.
  const echoed = await page.eval(() => [...document.querySelectorAll('#transcript .echo')].map((e) => e.textContent).join(''));
  if (!echoed.endsWith('1^C2\n3\n'))
    fail(`after 1, Ctrl+C, Enter, 2 and 3 in a paste, the echo ends ${JSON.stringify(echoed.slice(-20))}`);
  // Three thousand runs begun and interrupted in one paste, then one that
  // quits: the page plays it, as any other. A WebAssembly instance for
  // each ran out of memory at 300, and at 3,000 the tab crashed.
  await page.press('Enter');
  await prompted(page, menu, 'a paste of 3,000 Ctrl+C');
  const interrupted = Date.now();
  await paste(page, `${'\x03\r'.repeat(3000)}3\r`);
  await until(page, (end) => !document.getElementById('ended').hidden &&
    document.getElementById('transcript').textContent.endsWith(end),
    `${farewell}\n\n${endNotice}\n`, 'after 3,000 Ctrl+C and Enter in a paste, the last run never quit');
  const quitting = Date.now() - interrupted;
  say(`Ctrl+C copied the selection${page.clipboard ? ', which the clipboard then held' : ''}, ` +
      'and with none interrupted the run without the farewell; ' +
      'a paste after the end, and the rest of a paste after its Ctrl+C, played About and Quit in a new run; ' +
      `after 3,000 runs begun and interrupted in one paste, the last quit, in ${quitting} ms`);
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
  const shownLines = await lines(page);
  const after = shownLines.slice(shownLines.findIndex((line) => line.endsWith('^C')) + 1);
  if (after.some((line) => /^\.+$|dollar amount|The idea for the game|Money Available/.test(line)) ||
      count(after, banner) !== 1 || after[after.length - 1] !== menu)
    fail(`after Ctrl+C in a pause and Enter, the new run is not alone:\n${after.join('\n')}`);
  say(`Ctrl+C in a pause, then Enter: once the old run's ${waiting.length} timers had fired, the new run ` +
      'had nothing of it, nor the answer typed ahead');
  await leave(page);
}

// 11. A pasted line far longer than the game's longest word, then Quit:
// both answered, the line with the menu's complaint, and the line wrapped
// on the page rather than widening it.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'a long line');
  await paste(page, 'x'.repeat(150001) + '\r3\r');
  await ended(page, 'a long line');
  const shownLines = await lines(page);
  if (!shownLines.includes(complaint) || count(shownLines, farewell) !== 1 ||
      !shownLines.includes(`${menu}${'x'.repeat(150001)}`))
    fail(`a pasted line of 150,001 characters, then 3, did not draw the complaint and Quit:\n${shownLines.slice(-6).join('\n')}`);
  const {scrolled, screenWidth} = await page.eval(() => ({scrolled: document.documentElement.scrollWidth,
                                                          screenWidth: window.innerWidth}));
  if (scrolled > screenWidth)
    fail(`the echo of a line of 150,001 characters made the page ${scrolled} px wide, in a window of ${screenWidth}`);
  say('a pasted line of 150,001 characters, echoed and wrapped, drew the complaint, and the 3 after it Quit');

  // Far more than the 10,000 lines the page keeps: 700 About screens, some
  // 13,000 lines. The oldest go, the newest stay whole.
  await page.press('Enter');
  await prompted(page, menu, 'a long transcript');
  await paste(page, `${'2\n'.repeat(700)}3\n`);
  await ended(page, 'a long transcript');
  const kept = await lines(page);
  if (kept.length !== 10000 + 1 || count(kept.slice(-25), farewell) !== 1 ||
      kept[kept.length - 2] !== endNotice)
    fail(`after 700 About screens the page keeps ${kept.length} lines, ending:\n${kept.slice(-6).join('\n')}`);
  say(`after some 13,000 lines, the page keeps the last ${kept.length - 1}, the newest whole`);
  await leave(page);
}

await driver.close();
await stopServer();
