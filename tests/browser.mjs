// SPDX-License-Identifier: MIT
// The page in a real browser: headless Chromium, driven by playwright-core,
// the site served from 127.0.0.1 by a server of this test's own. It plays a
// game with fixed draws word by word and reads the terminal's lines against
// the transcript's; plays the shipped game with its pauses real and times
// them from the page; ends the input with Ctrl+D; opens the page from
// file://; types as a phone's on-screen keyboard does; and fails on any
// request that leaves the page's origin and on any error the page reports.
// VAULTMERE_SCREENSHOT=FILE.png also writes a picture of the page mid-game.
// Usage: node tests/browser.mjs SITE FAKED_GAME TRANSCRIPTS NODE_MODULES SCRATCH
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {delimiter, extname, join, resolve} from 'node:path';

const [site, fakedGame, transcripts, nodeModules, scratch] = process.argv.slice(2);
const {chromium} = createRequire(resolve(nodeModules, 'x.js'))('playwright-core');

// A folder of this test's own, gone at its end: Chromium's profile (made
// under TMPDIR) and what it keeps under HOME go there. Its singleton socket
// goes in a folder under Chromium's own TMPDIR, and a socket's path holds at
// most 107 bytes: where the tree is too deep for that, a short folder of the
// test's own under /tmp, gone at the end too.
mkdirSync(scratch, {recursive: true});
const work = mkdtempSync(join(scratch, 'browser.'));
const socketName = 'org.chromium.Chromium.XXXXXX/SingletonSocket';
const sockets = Buffer.byteLength(join(work, socketName)) <= 107 ? work : mkdtempSync('/tmp/vaultmere.');
const cleanUp = () => {
  for (const folder of new Set([work, sockets]))
    rmSync(folder, {recursive: true, force: true});
};
process.on('exit', cleanUp);
process.env.TMPDIR = work;

function fail(message) {
  console.error(`browser: ${message}`);
  process.exit(1);
}

// Debian's Chromium, or the one VAULTMERE_CHROMIUM names; none is downloaded.
function findChromium() {
  if (process.env.VAULTMERE_CHROMIUM)
    return process.env.VAULTMERE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    try {
      accessSync(join(dir, 'chromium'), constants.X_OK);
      return join(dir, 'chromium');
    } catch {}
  }
  console.log('browser: skipped: chromium is not installed (on Debian: apt install chromium)');
  process.exit(77);
}

// The site, and under /faked/ the same site with the stand-ins' game, whose
// draws and clock the address sets (?VAULTMERE_FAKE_DRAWS=...).
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css'};
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  const faked = path.startsWith('/faked/');
  const name = path.replace(/^\/(faked\/)?/, '') || 'index.html';
  try {
    if (name.includes('/') || name.startsWith('.'))
      throw new Error('not a file of the site');
    const body = readFileSync(faked && name === 'vaultmere.js' ? fakedGame : join(site, name));
    response.writeHead(200, {'Content-Type': types[extname(name)] || 'text/plain'});
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: findChromium(),
  env: {...process.env, HOME: work, TMPDIR: sockets},
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic'],
});
// Again, after Playwright's own handler, which ends Chromium at exit.
process.on('exit', cleanUp);

// A page of its own context, whose every request must stay in its origin
// (or be data: within it) and which must report no error.
async function open(url, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const allowed = url.startsWith('file:') ? 'file:' : origin;
  page.on('request', (request) => {
    const to = request.url();
    if (!to.startsWith('data:') && !(allowed === 'file:' ? to.startsWith('file:') : new URL(to).origin === origin))
      fail(`${url} asked for ${to}`);
  });
  page.on('console', (message) => {
    if (message.type() === 'error')
      fail(`${url} reports: ${message.text()}`);
  });
  page.on('pageerror', (error) => fail(`${url} threw: ${error.message}`));
  await page.goto(url);
  return page;
}

// The terminal as the player sees it: a line per row, wrapped rows joined,
// trailing blanks gone (a terminal cannot show them), to the cursor's row.
function screen(page) {
  return page.evaluate(() => {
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

// Waits until the game has stopped at a question: the cursor's row shows
// the prompt, the cursor just after it.
async function prompted(page, prompt, what) {
  const text = prompt.replace(/\t/g, '        ');
  try {
    await page.waitForFunction(([text]) => {
      const buffer = window.vaultmere.terminal.buffer.active;
      return buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true).trimEnd() === text.trimEnd() &&
             buffer.cursorX === text.length;
    }, [text], {timeout: 60000});
  } catch {
    fail(`${what}: the page never showed the prompt ${JSON.stringify(prompt)}:\n${(await screen(page)).slice(-8).join('\n')}`);
  }
}

// Waits until the terminal shows a line, or fails.
async function shows(page, line, what) {
  try {
    await page.waitForFunction((line) => {
      const buffer = window.vaultmere.terminal.buffer.active;
      for (let i = 0; i <= buffer.baseY + buffer.cursorY; i++)
        if (buffer.getLine(i).translateToString(true).trimEnd() === line)
          return true;
      return false;
    }, line, {timeout: 60000});
  } catch {
    fail(`${what}: the terminal never showed ${JSON.stringify(line)}:\n${(await screen(page)).slice(-8).join('\n')}`);
  }
}

// Waits until the page says the program has ended.
const ended = (page) => page.locator('#ended').waitFor({state: 'visible'});

async function answer(page, word) {
  await page.keyboard.type(word);
  await page.keyboard.press('Enter');
}

// The game's questions, each written without a line end, and the read after it.
const prompts = /Please enter your choice: |Select a briefcase and we'll get started \.\.\. |Briefcase \d+:  |NOT like to make a deal\.\n\n\t/g;
const menu = 'Please enter your choice: ';

// 1. A transcript's game, with its draws, typed word by word: the terminal
// shows the transcript's standard output with each word echoed after its
// question, tabs as a terminal sets them.
{
  const name = 'game-deal-middle';
  const screenFile = readFileSync(join(transcripts, `${name}.screen`), 'utf8');
  const words = readFileSync(join(transcripts, `${name}.in`), 'utf8').split(/\s+/).filter(Boolean);
  const draws = (screenFile.match(/^# draws: (.*)$/m) || [])[1];
  const clock = (screenFile.match(/^# clock: (.*)$/m) || [, '1700000000'])[1];
  if (screenFile.includes('\n!'))
    fail(`${name} writes to standard error, which the terminal would show among the lines`);
  const out = screenFile.split('\n').filter((l) => l.startsWith('|')).map((l) => l.slice(2) + '\n').join('');

  let expected = '', from = 0, k = 0;
  const questions = [];
  for (const m of out.matchAll(prompts)) {
    const end = m.index + m[0].length;
    questions.push(m[0].split('\n').pop());
    expected += out.slice(from, end) + (words[k++] || '') + '\n';
    from = end;
  }
  expected += out.slice(from);
  if (k !== words.length)
    fail(`${name}: ${words.length} words for ${k} questions`);
  const lines = expected.replace(/\n$/, '').split('\n').map((line) => {
    let shown = '';
    for (const c of line)
      shown += c === '\t' ? ' '.repeat(8 - shown.length % 8) : c;
    return shown.trimEnd();
  });

  const query = `VAULTMERE_FAKE_CLOCK=${clock}` + (draws ? `&VAULTMERE_FAKE_DRAWS=${draws}` : '');
  const page = await open(`${origin}/faked/index.html?${query}`);
  for (let i = 0; i < words.length; i++) {
    await prompted(page, questions[i], name);
    await answer(page, words[i]);
  }
  await ended(page);
  const shown = (await screen(page)).slice(0, lines.length);
  for (let i = 0; i < lines.length; i++)
    if (shown[i] !== lines[i])
      fail(`${name}: line ${i + 1} of the terminal is ${JSON.stringify(shown[i])}, not ${JSON.stringify(lines[i])}`);
  console.log(`browser: ${name} typed word by word: the terminal's ${lines.length} lines are the transcript's`);
  await page.context().close();
}

// 2. The shipped game, pauses real, timed from the page by when its writes
// reach the terminal; then play again from the start.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'the shipped game');
  await page.evaluate(() => {
    const terminal = window.vaultmere.terminal, write = terminal.write.bind(terminal);
    window.writes = [];
    terminal.write = (data, done) => {
      window.writes.push([performance.now(), typeof data === 'string' ? data : new TextDecoder().decode(data)]);
      return write(data, done);
    };
  });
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
  if (process.env.VAULTMERE_SCREENSHOT) {
    await page.screenshot({path: process.env.VAULTMERE_SCREENSHOT});
    console.log(`browser: wrote ${process.env.VAULTMERE_SCREENSHOT}`);
  }
  const writes = await page.evaluate(() => window.writes);
  const when = (pattern, after = 0) => {
    const found = writes.find(([t, text]) => t > after && pattern.test(text));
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
  console.log(`browser: pauses real: an opening's dots took ${dots.toFixed(1)} ms (750), the banker's call ${offer.toFixed(1)} ms (1500)`);

  await answer(page, 'D');
  await prompted(page, menu, 'the shipped game');
  await answer(page, '3');
  await ended(page);
  if (!(await screen(page)).includes('Thank you for playing Vaultmere, from the Vaultmere authors.'))
    fail('Quit did not say farewell');
  await page.getByRole('button', {name: 'Play again'}).click();
  await prompted(page, menu, 'playing again');
  if ((await screen(page)).filter((line) => line === '**  Welcome to Vaultmere').length !== 2)
    fail('playing again did not start the program anew, banner and all');
  console.log('browser: the deal taken, Quit said farewell, and the program started again');
  await page.context().close();
}

// 3. A line mended with Backspace, words pasted, then Ctrl+D at the menu:
// the end of input, and the farewell.
{
  const page = await open(`${origin}/index.html`);
  await prompted(page, menu, 'Ctrl+D');
  await page.keyboard.type('x');
  await page.keyboard.press('Backspace');
  await answer(page, '2');
  await shows(page, 'Please enter your choice: 2', 'Backspace');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'Backspace');
  await prompted(page, menu, 'Backspace');
  // Two words in one paste: a game started, case 4 kept, then Ctrl+D, at
  // the first opening, ends the game; again at the menu, the program.
  await page.evaluate(() => window.vaultmere.terminal.paste('1\r4\r'));
  await prompted(page, 'Briefcase 1:  ', 'a paste');
  await page.keyboard.press('Control+D');
  await ended(page);
  await page.getByRole('button', {name: 'Play again'}).click();
  await prompted(page, menu, 'Ctrl+D');
  await page.keyboard.press('Control+D');
  await ended(page);
  const lines = await screen(page);
  if (!lines.includes('Thank you for playing Vaultmere, from the Vaultmere authors.'))
    fail(`Ctrl+D did not end with the farewell:\n${lines.slice(-6).join('\n')}`);
  console.log('browser: a line mended with Backspace, two words pasted, and Ctrl+D at a question and at the menu ended the input, with the farewell');
  await page.context().close();
}

// 4. Opened from the unpacked folder, as a double-click opens it.
{
  const page = await open(`file://${join(site, 'index.html')}`);
  await prompted(page, menu, 'file://');
  console.log('browser: opened from file://, the page reached the menu');
  await page.context().close();
}

// 5. A phone: the font shrinks to fit 80 columns, and text sent as an
// on-screen keyboard sends it, without key events, reaches the game.
{
  const page = await open(`${origin}/index.html`, {viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
  await prompted(page, menu, 'a phone');
  const {cols, width} = await page.evaluate(() => ({cols: window.vaultmere.terminal.cols,
                                                     width: document.documentElement.scrollWidth}));
  if (cols < 80 || width > 390)
    fail(`on a phone the terminal has ${cols} columns in a page ${width} px wide`);
  await page.tap('#terminal');
  await page.keyboard.insertText('2');
  await page.keyboard.press('Enter');
  await shows(page, 'The idea for the game came around when I was thinking of the algorithm', 'a phone');
  console.log(`browser: on a 390 px phone, ${cols} columns, and the on-screen keyboard's text was taken`);
  await page.context().close();
}

await browser.close();
server.close();
