// SPDX-License-Identifier: MIT
// The page: a terminal drawn by xterm.js, and the game (vaultmere.js) behind
// it. The page is the player's terminal: it shows what the game writes,
// echoes what the player types and lets them mend the line, and hands the
// game a line at a time when they press Enter. What is sent waits until the
// game reads it, whenever that is, as a terminal's input does. Ctrl+D on an
// empty line ends the input, as at a terminal. Served over http(s), a
// service worker (sw.js) keeps the site for playing offline.
'use strict';

(function () {
  const box = document.getElementById('terminal');
  const ended = document.getElementById('ended');
  const term = new Terminal({
    convertEol: true,        // the game ends its lines with a bare line feed
    screenReaderMode: true,  // so that assistive technology can read the screens
    scrollback: 10000,       // a whole game, 50 lines of every cleared screen included
    cursorBlink: true,
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);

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
  }

  /*** The player's input: a line discipline ***/

  const encoder = new TextEncoder();
  let line = '';       // what is being typed, not yet sent
  let typed = [];      // bytes sent, not yet read by the game
  let atEnd = false;   // the player ended the input
  let reader = null;   // the game's read in wait: {max, deliver}
  let running = false;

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
      if (/[\r\n]/.test(data))
        again();
      return;
    }
    if (data.startsWith('\x1b'))  // arrows and other keys the game has no use for
      return;
    for (const c of data) {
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
      } else if (c >= ' ' || c === '\t') {
        line += c;
        term.write(c);
      }
    }
  }
  term.onData(take);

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

  // Clicks and keys anywhere on the page go to the terminal.
  document.addEventListener('click', (event) => {
    if (event.target.id !== 'again')
      term.focus();
  });
  document.addEventListener('keydown', () => term.focus(), true);

  /*** One run of the program: banner, menu and games, until it exits ***/

  function start() {
    line = '';
    typed = [];
    atEnd = false;
    reader = null;
    running = true;
    ended.hidden = true;
    term.focus();
    createVaultmere({
      stdout: output,
      stderr: output,
      waitForInput: (max, deliver) => {
        reader = {max, deliver};
        handLater();
      },
      onExit: () => {
        running = false;
        setTimeout(() => {
          flush();
          term.write('\r\n[The game has ended. Press Enter to play again.]\r\n');
          ended.hidden = false;
        }, 0);
      },
    });
  }
  // Enter or the button, whichever comes first, starts one new run.
  function again() {
    if (!running)
      start();
  }
  document.getElementById('again').addEventListener('click', again);

  // Served, the site is kept for playing offline; from file:// there is
  // nothing to keep, and no worker can be registered.
  if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(() => {});

  // For scripts of the player's own, and the tests.
  window.vaultmere = {terminal: term};
  start();
})();
