// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page as a blind player hears it: Orca, the screen reader, reads it in
// Chromium or in Firefox, in an X server and a session bus of this test's
// own, while a transcript's whole game is typed at the keyboard, a word at
// a time once its question has been heard, as a listener plays. Orca
// speaks through speech-dispatcher into speech-to-file, beside this file,
// which writes each utterance to a file. The test asserts what was spoken:
// every line of the game's with a word or an amount, in order, the board
// and the money table as short lists, each opened case's amount, each
// offer and its question once, the sum and the farewell; never "Too much
// output", and no board cell or run of bars. VAULTMERE_ORCA_DEBUG=FILE also
// has Orca write its debug log there, which says what it was told and when.
// Usage: node ports/web/browser/orca.mjs ENGINE SITE FAKED_PAGE TRANSCRIPTS NODE_MODULES SCRATCH
// (ENGINE chromium or firefox)
import {execFileSync, spawn, spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {drawing, endNotice, find, heard as hearsOf, serve, transcript} from './site.mjs';
import {asking, shown} from './page-text.mjs';

const [engine, site, fakedPage, transcripts, nodeModules, scratch] = process.argv.slice(2);
const name = `browser-orca-${engine}`;
// Ends the test as failed; what awaits it waits for that end.
const fail = (message) => {
  console.error(`${name}: ${message}`);
  end(1);
  return new Promise(() => {});
};
const say = (message) => console.log(`${name}: ${message}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const tools = {
  browser: engine === 'firefox' ? find(name, process.env.VAULTMERE_FIREFOX || 'firefox-esr', 'firefox-esr') :
    find(name, process.env.VAULTMERE_CHROMIUM || 'chromium', 'chromium'),
  orca: find(name, 'orca', 'orca'),
  speechd: find(name, 'speech-dispatcher', 'speech-dispatcher'),
  xvfb: find(name, 'Xvfb', 'xvfb'),
  xdotool: find(name, 'xdotool', 'xdotool'),
  session: find(name, 'dbus-run-session', 'dbus-daemon'),
};

// Orca runs only where no other Orca of the user's does: a screen reader
// already reading for this user (or one left behind) would stop this one.
if (spawnSync('pgrep', ['-u', String(process.getuid()), '-x', 'orca']).status === 0) {
  console.log(`${name}: skipped: another Orca runs for this user, and Orca allows one a user`);
  process.exit(77);
}

// A folder of the test's own, gone at its end, for HOME, the settings and
// the data of Orca and speech-dispatcher, and what was spoken; sockets in a
// short folder where the tree is too deep for them (107 bytes at most).
// Orca, the browser and the accessibility bus talk over a session bus: this
// test's own, which ends with it. The test runs again inside it, with HOME
// and the XDG folders in its folder, so that the services the bus starts
// for them (the accessibility bus, dconf, the portals) write there too;
// the folder is removed once the bus, and they with it, have gone.
if (!process.env.VAULTMERE_ORCA_WORK) {
  mkdirSync(scratch, {recursive: true});
  const work = mkdtempSync(join(scratch, `${name}.`));
  const longest = ['speech-dispatcher/speechd.sock', 'org.chromium.Chromium.XXXXXX/SingletonSocket']
    .map((socket) => Buffer.byteLength(join(work, socket))).reduce((a, b) => Math.max(a, b));
  const sockets = longest <= 107 ? work :
    mkdtempSync('/tmp/vaultmere.');
  for (const folder of ['home', 'config', 'data', 'cache'])
    mkdirSync(join(work, folder));
  const inner = spawn(tools.session, ['--', process.execPath, fileURLToPath(import.meta.url), ...process.argv.slice(2)], {
    stdio: 'inherit',
    env: {...process.env, VAULTMERE_ORCA_WORK: work, HOME: join(work, 'home'), TMPDIR: sockets, XDG_RUNTIME_DIR: sockets,
          XDG_CONFIG_HOME: join(work, 'config'), XDG_DATA_HOME: join(work, 'data'), XDG_CACHE_HOME: join(work, 'cache')},
  });
  // The document portal, which the bus starts for the browser, keeps its
  // files mounted in XDG_RUNTIME_DIR/doc until it has seen the bus go,
  // which may be after the test: detached first (unmounted lazily, as its
  // owner may), so that the folder can go.
  const mountsUnder = (folder) => readFileSync('/proc/self/mountinfo', 'utf8').split('\n')
    .map((line) => (line.split(' ')[4] || '').replace(/\\([0-7]{3})/g, (_, code) => String.fromCharCode(parseInt(code, 8))))
    .filter((point) => point.startsWith(`${folder}/`));
  const gone = () => {
    for (const folder of new Set([work, sockets])) {
      for (const point of mountsUnder(folder).reverse())
        ['fusermount3', 'fusermount'].find((tool) => spawnSync(tool, ['-u', '-z', point]).status === 0);
      rmSync(folder, {recursive: true, force: true, maxRetries: 10});
    }
  };
  for (const signal of ['SIGINT', 'SIGTERM'])
    process.on(signal, () => inner.kill(signal));
  inner.on('exit', (status, signal) => {
    gone();
    process.exit(signal ? 1 : status);
  });
  await new Promise(() => {});
}
const work = process.env.VAULTMERE_ORCA_WORK;
// Orca 48 in Chromium says nothing of the page's log: where the window's
// embedded document is not one that shows, it takes every live region for
// one in another tab (doc/orca-48-chromium.md). Orca 43 hears it whole.
// Asked here, in the test's own HOME: even --version writes under it.
const orca = /(\d+)\.\d+/.exec(execFileSync(tools.orca, ['--version'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
if (engine === 'chromium' && orca && orca[1] === '48') {
  console.log(`${name}: skipped: Orca 48 takes the page's log for another tab's in Chromium (doc/orca-48-chromium.md)`);
  process.exit(77);
}
// Every program started here ends with the test, reaped, so that no
// zombie of Orca's stays behind: Orca starts only where it finds no other
// process of that name of the user's.
const children = [];
let ending = false;
async function end(status) {
  if (ending)
    return;
  ending = true;
  try {
    await browser?.close();
  } catch {}
  await Promise.all(children.map((child) => new Promise((done) => {
    if (child.exitCode !== null || child.signalCode !== null)
      return done();
    child.on('exit', done);
    child.kill('SIGKILL');
  })));
  process.exit(status);
}
for (const signal of ['SIGINT', 'SIGTERM'])
  process.on(signal, () => end(1));
// What throws ends the test too, its programs with it.
for (const event of ['uncaughtException', 'unhandledRejection'])
  process.on(event, (error) => fail(`${error.stack || error}`));
let browser = null;  // the browser, once it runs
let page = null;     // its page
const spoken = join(work, 'spoken');
writeFileSync(spoken, '');
const home = process.env.HOME, config = process.env.XDG_CONFIG_HOME;
mkdirSync(join(config, 'speech-dispatcher/modules'), {recursive: true});
const env = {...process.env, VAULTMERE_SPOKEN: spoken};
// speech-dispatcher sends every utterance to speech-to-file, and plays no
// sound: its audio goes to ALSA's null device.
const module = join(dirname(fileURLToPath(import.meta.url)), 'speech-to-file');
writeFileSync(join(config, 'speech-dispatcher/speechd.conf'),
              `AddModule "file" "${module}" "file.conf"\nDefaultModule file\nAudioOutputMethod "alsa"\n`);
writeFileSync(join(config, 'speech-dispatcher/modules/file.conf'), '');
writeFileSync(join(home, '.asoundrc'), 'pcm.!default { type null }\n');

function start(command, args) {
  const child = spawn(command, args, {env, stdio: ['ignore', 'ignore', 'pipe']});
  let errors = '';
  child.stderr.on('data', (data) => { errors = (errors + data).slice(-2000); });
  child.on('exit', (status) => {
    if (!ending)
      fail(`${command} ended (${status}) before the test did:\n${errors}`);
  });
  children.push(child);
  return child;
}

// An X server of the test's own, on a display it chooses itself.
env.DISPLAY = await new Promise((done) => {
  const x = spawn(tools.xvfb, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                  {env, stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  children.push(x);
  x.stdio[3].on('data', (data) => done(`:${data.toString().trim()}`));
  x.on('exit', () => ending || fail('Xvfb ended'));
});

// What has been spoken so far, one utterance a line, blanks made single.
const heard = () => readFileSync(spoken, 'utf8').split('\n').filter(Boolean);
// Waits until what was spoken has every line of wanted, in order, from
// the utterance and place at; returns where it ends. A minute is far more
// than a busy machine needs: the bound only keeps a lost game from hanging.
async function hears(wanted, at, what) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline; await sleep(50)) {
    const found = match(heard(), wanted, at);
    if (found.missing === undefined)
      return found.at;
  }
  const found = match(heard(), wanted, at);
  // What the page shows, and what it told: whether the browser or the page
  // lost the line.
  let last = '', told = '';
  try {
    last = (await page.evaluate(shown)).text.split('\n').slice(-8).join('\n');
    told = await page.evaluate(() => [...document.getElementById('log').children].slice(-3)
      .map((entry) => entry.textContent).join('\n--\n'));
  } catch {}
  return fail(`${what}: Orca never said ${JSON.stringify(found.missing)}; it said, from there:\n` +
       `${heard().slice(found.at.utterance).join('\n')}\nThe page shows:\n${last}\n` +
       `The page's log's last entries told:\n${told}`);
}
// Finds each wanted line in the utterances, in order: a line may be one
// utterance, or part of one that tells a burst of the game's lines.
function match(utterances, wanted, at) {
  let {utterance, offset} = at;
  for (const line of wanted) {
    const text = line.replace(/\s+/g, ' ');
    for (;;) {
      if (utterance >= utterances.length)
        return {missing: line, at};
      const found = utterances[utterance].indexOf(text, offset);
      if (found >= 0) {
        offset = found + text.length;
        break;
      }
      utterance++;
      offset = 0;
    }
  }
  return {at: {utterance, offset}};
}

start(tools.speechd, ['--run-single', '--timeout', '0']);
start(tools.orca, process.env.VAULTMERE_ORCA_DEBUG ? ['--debug-file', process.env.VAULTMERE_ORCA_DEBUG] : []);
await hears(['Screen reader on.'], {utterance: 0, offset: 0}, 'Orca started');

// The browser, a real window in that X server, telling Orca what its pages
// hold: Chromium through playwright-core, Firefox through puppeteer-core,
// whose accessibility GNOME_ACCESSIBILITY turns on where no desktop asks
// for it.
const {origin, stop} = await serve(site, fakedPage);
const game = transcript(transcripts, 'game-deal-middle', origin, fail);
const load = createRequire(resolve(nodeModules, 'x.js'));
if (engine === 'firefox') {
  process.env.PUPPETEER_SKIP_DOWNLOAD = '1';
  browser = await load('puppeteer-core').launch({
    browser: 'firefox', executablePath: tools.browser, headless: false,
    env: {...env, GNOME_ACCESSIBILITY: '1'},
  });
} else {
  browser = await load('playwright-core').chromium.launch({
    executablePath: tools.browser, headless: false, env,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--force-renderer-accessibility'],
  });
}
page = await browser.newPage();
page.on('pageerror', (error) => fail(`the page threw: ${error.message}`));
await page.goto(game.url);
// The keys come from the X server, as a player's do: a click on the page
// gives its window the keyboard.
const xdotool = (...args) => execFileSync(tools.xdotool, args, {env});
for (const deadline = Date.now() + 60000; !(await page.evaluate(asking, 'Please enter your choice: ')); await sleep(50)) {
  if (Date.now() > deadline)
    await fail('the page never showed the menu');
}
// A click on the field itself: a click elsewhere would take the focus off
// it for a moment, and Orca may then take the page for one to browse. It is
// where the player sees it once the page has scrolled to it, at a frame.
const [x, y] = await page.evaluate(async () => {
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const box = document.getElementById('line').getBoundingClientRect();
  const left = window.mozInnerScreenX ?? screenX + outerWidth - innerWidth;
  const top = window.mozInnerScreenY ?? screenY + outerHeight - innerHeight;
  return [Math.round(left + box.left + 10), Math.round(top + box.top + box.height / 2)];
});
// Taken off the field first: a click on a field that has the focus
// already tells Orca nothing, and Orca may have missed the page's own
// focus while the page was still loading. At the click Orca hears the
// field, in focus mode: it turns to it there, as it does when a player
// clicks a field, or stays in it, where it turned to it at the page's own
// focus and a blur left it so.
const beforeClick = heard().length;
await page.evaluate(() => document.activeElement.blur());
xdotool('mousemove', String(x), String(y), 'click', '1');
const inFocusMode = () => heard().filter((said) => said === 'Focus mode' || said === 'Browse mode').pop() === 'Focus mode' &&
  heard().slice(beforeClick).some((said) => said.startsWith('Your answer'));
for (const deadline = Date.now() + 60000; !inFocusMode(); await sleep(50)) {
  if (Date.now() > deadline)
    await fail(`Orca was not in focus mode on the field after a click on it; it said: ${heard().slice(beforeClick).join(' | ')}`);
}

// The lines to be heard, each word typed once its question's line is heard
// (at an offer, whose question is a tab alone, the line before it).
const lines = hearsOf(game.name);
lines.push(endNotice);
let at = {utterance: 0, offset: 0}, from = 0;
for (let i = 0; i <= game.words.length; i++) {
  let to = lines.length - 1;
  if (i < game.words.length) {
    const question = game.questions[i].trim() || "Enter 'N' if you would NOT like to make a deal.";
    to = lines.indexOf(question, from);
    if (to < 0)
      await fail(`the question ${JSON.stringify(question)} is not among the lines`);
  }
  at = await hears(lines.slice(from, to + 1), at, `${game.name}, before word ${i + 1}`);
  from = to + 1;
  if (i < game.words.length) {
    xdotool('type', '--delay', '20', game.words[i]);
    xdotool('key', 'Return');
  }
}

// Then all of it, once more, and what must never be said.
const all = heard();
if (match(all, lines, {utterance: 0, offset: 0}).missing !== undefined)
  await fail('what Orca said is not the game in order');
const count = (text) => all.join('\n').split(text).length - 1;
const offers = lines.filter((line) => line === 'Would you like to make a deal?').length;
if (offers < 2 || count('Would you like to make a deal?') !== offers)
  await fail(`Orca said "Would you like to make a deal?" ${count('Would you like to make a deal?')} times for ${offers} offers`);
const amounts = lines.filter((line) => line.startsWith('And the dollar amount contained within this briefcase is'));
if (amounts.length < 10 || amounts.some((line) => count(line) !== 1))
  await fail('Orca did not say each opened case\'s amount once');
const drawn = all.find((utterance) => /Too much output/.test(utterance) || drawing.test(utterance));
if (drawn)
  await fail(`Orca said ${JSON.stringify(drawn)}`);
say(`Orca said the ${lines.length} lines of ${game.name} with a word or an amount in order, in ${all.length} ` +
    `utterances, typed word by word: the ${amounts.length} opened cases' amounts, each of the ${offers} offers ` +
    'with its question once, the sum taken home and the farewell; the board and the money table as lists');

await stop();
await end(0);
