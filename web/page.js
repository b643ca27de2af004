// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page: a terminal drawn by xterm.js, and the game (vaultmere.js) behind
// it. The page is the player's terminal: it shows what the game writes,
// echoes what the player types and lets them mend the line, and hands the
// game a line at a time when they press Enter. What is sent waits until the
// game reads it, whenever that is, as a terminal's input does. Ctrl+D on an
// empty line ends the input and Ctrl+C interrupts the run, as at a terminal.
// Each line of the game's that says something is also told to screen
// readers, through a log of the page's own. Served over http(s), a service
// worker (sw.js) keeps the site for playing offline, and a new release is
// taken up at the start of the next run.
'use strict';

(function () {
  const box = document.getElementById('terminal');
  const ended = document.getElementById('ended');
  const again = document.getElementById('again');
  const log = document.getElementById('log');
  document.getElementById('loading').remove();
  const term = new Terminal({
    convertEol: true,        // the game ends its lines with a bare line feed
    screenReaderMode: true,  // the rows, for a screen reader to read one by one
    scrollback: 10000,       // a whole game, 50 lines of every cleared screen included
    cursorBlink: true,
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);
  // xterm's own live region gives up on a cleared screen ("Too much output
  // to announce"), which is every screen of the game's: the log below says
  // each line instead, and nothing is said twice.
  for (const region of box.querySelectorAll('.live-region'))
    region.remove();

  // As many rows as the window holds, and the 80 columns the game's widest
  // lines need where a font of at least 12 px allows; narrower, as on a
  // phone, the few lines wider than the screen wrap rather than the font
  // shrinking past legibility. The board and the money table fit anyway.
  function resize() {
    for (let size = 15; size >= 12; size--) {
      term.options.fontSize = size;
      const fits = fit.proposeDimensions();
      if (!fits || fits.cols >= 80)
        break;
    }
    fit.fit();
  }
  new ResizeObserver(resize).observe(box);  // the window's size, or the notice below

  /*** What screen readers are told: a log of the game's lines ***/

  // Every line that holds a word or an amount, once, as it is written; a
  // question as soon as the game waits for its answer. Blank lines, and the
  // screen-clearing runs of them, say nothing. The log keeps its last lines.
  const logLength = 200;
  const decoder = new TextDecoder();
  let partial = '';  // the game's line being written
  let told = 0;      // how much of it has been told already
  function tell(text) {
    if (!/[\p{L}\p{N}]/u.test(text))
      return;
    const entry = document.createElement('p');
    entry.textContent = text.trim();
    log.append(entry);
    while (log.childElementCount > logLength)
      log.firstElementChild.remove();
  }
  function hear(bytes) {
    const lines = (partial + decoder.decode(bytes, {stream: true})).split('\n');
    partial = lines.pop();
    for (const line of lines) {
      tell(line.slice(told));
      told = 0;
    }
  }
  function tellQuestion() {
    tell(partial.slice(told));
    told = partial.length;
  }

  /*** The game's output: written once per turn of the event loop ***/

  // The game writes a byte at a time; the terminal gets them together when
  // the game stops, at a pause or a question, before the page goes on.
  let pending = [];
  function output(byte) {
    if (byte === null)
      return;
    if (pending.length === 0)
      queueMicrotask(flush);
    pending.push(byte);
  }
  function flush() {
    const bytes = Uint8Array.from(pending);
    pending = [];
    term.write(bytes);
    hear(bytes);
    if (reader)
      tellQuestion();
  }
  // A line of the page's own, shown and told.
  function notice(text) {
    term.write(`\r\n${text}\r\n`);
    tell(text);
  }

  /*** The player's input: a line discipline ***/

  const encoder = new TextEncoder();
  let line = '';       // what is being typed, not yet sent
  let typed = [];      // bytes sent, not yet read by the game
  let atEnd = false;   // the player ended the input
  let reader = null;   // the game's read in wait: {max, deliver}
  let running = false;
  let run = null;      // the run in progress: what its calls check they belong to

  function send(text) {
    typed.push(...encoder.encode(text));
    handLater();
  }
  // Gives the waiting game what has been sent, or the end of input: always
  // on a later turn of the event loop, never inside the game's read, whose
  // suspension must be complete before the game resumes.
  let handing = false;
  function handLater() {
    if (!handing) {
      handing = true;
      setTimeout(hand, 0);
    }
  }
  function hand() {
    handing = false;
    if (!reader || (typed.length === 0 && !atEnd))
      return;
    const {max, deliver} = reader;
    reader = null;
    deliver(Uint8Array.from(typed.splice(0, max)));
  }

  function take(data) {
    if (!running) {
      // The first Enter starts a new run, and what follows it is that
      // run's, typed ahead.
      const enter = data.search(/[\r\n]/);
      if (enter >= 0)
        playAgain(data.slice(enter + 1));
      return;
    }
    if (data.startsWith('\x1b'))  // arrows and other keys the game has no use for
      return;
    for (const c of data) {
      if (!running)  // interrupted: the rest is for the next run
        return;
      if (c === '\r' || c === '\n') {
        term.write('\r\n');
        send(line + '\n');
        line = '';
      } else if (c === '\x7f' || c === '\b') {
        if (line.length > 0) {
          line = line.slice(0, -1);
          term.write('\b \b');
        }
      } else if (c === '\x04') {  // Ctrl+D: the end of input, or the line so far
        if (line === '') {
          atEnd = true;
          handLater();
        } else {
          send(line);
          line = '';
        }
      } else if (c === '\x03') {  // Ctrl+C
        interrupt();
      } else if (c >= ' ') {
        line += c;
        term.write(c);
      }
    }
  }
  term.onData(take);

  // Tab moves the focus, as on any page: the game never needs one. Ctrl+C
  // copies what is selected, and interrupts the run when nothing is, as
  // terminals on the desktop do.
  term.attachCustomKeyEventHandler((event) => {
    if (event.key === 'Tab')
      return false;
    if (event.type === 'keydown' && event.ctrlKey && !event.altKey && !event.metaKey &&
        event.key.toLowerCase() === 'c' && term.hasSelection())
      return false;  // the browser copies, through xterm's own copy handler
    return true;
  });

  // In screen-reader mode xterm leaves out the text that an on-screen
  // keyboard sends as input events without key events: take it here. Text
  // that came with a key event xterm has taken already.
  let keyed = false;
  term.textarea.addEventListener('keydown', () => { keyed = true; }, true);
  term.textarea.addEventListener('keyup', () => { keyed = false; }, true);
  term.textarea.addEventListener('input', (event) => {
    if (event.inputType === 'insertText' && event.data && !keyed)
      take(event.data);
  });

  // Clicks and typing anywhere on the page go to the terminal, but for the
  // button and for moving the focus, so that the keyboard can reach and
  // press it.
  const own = (event) => event.target.closest && event.target.closest('button');
  document.addEventListener('click', (event) => {
    if (!own(event))
      term.focus();
  });
  document.addEventListener('keydown', (event) => {
    if (!own(event) && event.key !== 'Tab')
      term.focus();
  }, true);

  /*** One run of the program: banner, menu and games, until it exits ***/

  function start() {
    line = '';
    typed = [];
    atEnd = false;
    reader = null;
    partial = '';
    told = 0;
    running = true;
    ended.hidden = true;
    term.focus();
    const current = run = {};
    const ours = (fn) => (...args) => {
      if (run === current)
        return fn(...args);
    };
    createVaultmere({
      stdout: ours(output),
      stderr: ours(output),
      // An interrupted run's read is never answered: it stays suspended,
      // its output unseen, until the page lets it go.
      waitForInput: ours((max, deliver) => {
        reader = {max, deliver};
        handLater();
      }),
      onExit: ours(() => {
        running = false;
        setTimeout(() => {
          flush();
          finish();
        }, 0);
      }),
    });
  }
  function finish() {
    notice('[The game has ended. Press Enter to play again.]');
    ended.hidden = false;
  }
  // Ctrl+C: the run ends where it stands, without its farewell.
  function interrupt() {
    flush();
    running = false;
    run = null;
    term.write('^C');
    finish();
  }

  // Enter or the button, whichever comes first, starts one new run: the
  // new release, if one has arrived since this one began.
  let newRelease = false;
  function playAgain(typedAhead = '') {
    if (running)
      return;
    if (newRelease) {
      running = true;
      try {
        sessionStorage.setItem('vaultmere-typed', typedAhead);
      } catch {}
      location.reload();
      return;
    }
    start();
    take(typedAhead);
  }
  again.addEventListener('click', () => playAgain());

  // Served, the site is kept for playing offline, and the page can be
  // installed; from file:// there is nothing to keep, no worker can be
  // registered and the manifest could not be fetched. A worker that takes
  // over a page that had one is a new release.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) {
      const hadOne = navigator.serviceWorker.controller !== null;
      navigator.serviceWorker.addEventListener('controllerchange', () => { newRelease = hadOne; });
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // For scripts of the player's own, and the tests.
  window.vaultmere = {terminal: term};
  let typedAhead = '';
  try {
    typedAhead = sessionStorage.getItem('vaultmere-typed') || '';
    sessionStorage.removeItem('vaultmere-typed');
  } catch {}  // storage turned off: nothing was kept
  start();
  take(typedAhead);
})();
