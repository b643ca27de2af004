// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page: a terminal drawn by xterm.js, and the game (vaultmere.js) behind
// it. The page is the player's terminal: it shows what the game writes,
// echoes what the player types and lets them mend the line, and hands the
// game a line at a time when they press Enter. What is sent waits until the
// game reads it, whenever that is, as a terminal's input does. Ctrl+D on an
// empty line ends the input and Ctrl+C interrupts the run, as at a terminal.
// What the game says is also told to screen readers, through a log of the
// page's own. Served over http(s), a service worker (sw.js) keeps the site
// for playing offline, and a new release is taken up at the start of the
// next run.
'use strict';

(function () {
  /*** The game's WebAssembly, compiled once for every run ***/

  // Served, its own file, asked for once xterm.js has arrived and run: the
  // terminal is then made while the WebAssembly still downloads, rather
  // than after it, as it would be if the two shared the link to the end.
  // It is compiled as it downloads; a host that sends it as another type
  // than application/wasm can still be played: it is then compiled once it
  // has all arrived. From file://, where a page may fetch nothing, the copy
  // inside vaultmere-wasm.js.
  const compiled = /^https?:$/.test(location.protocol) ?
    fetch('vaultmere.wasm', {credentials: 'same-origin'}).then((answer) =>
      WebAssembly.compileStreaming(answer.clone()).catch(() => answer.arrayBuffer().then(WebAssembly.compile))) :
    new Promise((done, failed) => {
      const script = document.createElement('script');
      script.src = 'vaultmere-wasm.js';
      script.onload = () => done(WebAssembly.compile(Uint8Array.from(atob(window.vaultmereWasmCopy), (c) => c.charCodeAt(0))));
      script.onerror = failed;
      document.head.append(script);
    });
  const game = {
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)));
      return {};
    },
  };

  const box = document.getElementById('terminal');
  const ended = document.getElementById('ended');
  const again = document.getElementById('again');
  const log = document.getElementById('log');

  /*** The terminal, sized once before it is first drawn ***/

  // As many rows as the window holds, and the 80 columns the game's widest
  // lines need where a font of at least 12 px allows; narrower, as on a
  // phone, the few lines wider than the screen wrap rather than the font
  // shrinking past legibility. The board and the money table fit anyway.
  // The font is measured as xterm measures it, so that the terminal is
  // made at its size and shape at once: no size is tried on the terminal
  // itself, and no resize follows the first paint, each of which costs a
  // layout and a redraw.
  const family = 'monospace';
  const options = {
    fontFamily: family,
    convertEol: true,        // the game ends its lines with a bare line feed
    screenReaderMode: true,  // the rows, for a screen reader to read one by one
    scrollback: 10000,       // a whole game, 50 lines of every cleared screen included
    cursorBlink: true,
  };
  const scrollbar = 14;  // what xterm keeps at the right for its scrollbar
  const pen = document.createElement('canvas').getContext('2d');
  function measure(size) {
    pen.font = `${size}px ${family}`;
    const w = pen.measureText('W');
    return {width: w.width, height: w.fontBoundingBoxAscent + w.fontBoundingBoxDescent};
  }
  const perPixel = measure(100).width / 100;  // a W's width at 1 px, which grows with the size
  function shape() {
    const style = getComputedStyle(box);
    const width = parseInt(style.width, 10) - scrollbar, height = parseInt(style.height, 10);
    const fontSize = Math.max(12, Math.min(15, Math.floor(width / (80 * perPixel))));
    const font = measure(fontSize), dpr = window.devicePixelRatio || 1;
    const cell = {width: font.width, height: Math.ceil(font.height * dpr) / dpr};
    return {fontSize, cols: Math.max(2, Math.floor(width / cell.width)), rows: Math.max(1, Math.floor(height / cell.height))};
  }
  document.getElementById('loading').remove();
  const term = new Terminal({...options, ...shape()});
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);
  fit.fit();  // where the measurement was not xterm's: no change, else the right shape
  // xterm's own live region gives up on a cleared screen ("Too much output
  // to announce"), which is every screen of the game's: the log below says
  // what the game says instead, and nothing is said twice.
  for (const region of box.querySelectorAll('.live-region'))
    region.remove();
  // The window's size, or the notice below: only a change is worth a redraw.
  new ResizeObserver(() => {
    const size = shape().fontSize;
    if (size !== term.options.fontSize)
      term.options.fontSize = size;
    const fits = fit.proposeDimensions();
    if (fits && (fits.cols !== term.cols || fits.rows !== term.rows))
      fit.fit();
  }).observe(box);

  /*** What screen readers are told: a log of what the game says ***/

  // Each burst of the game's output (what it writes between two pauses or
  // questions) is one entry of the log, its lines in order, the question it
  // stops at included: many entries added at once reach a screen reader as
  // many events, which it says in no fixed order and partly drops. Lines
  // with no word or amount in them, the screen-clearing runs of blank lines
  // among them, say nothing. The board and the money table, drawn cell by
  // bracketed cell, are told as the short lists a listener needs.
  const logLength = 200;  // entries kept
  const boardRow = /^ \[ *(\d+|x) *\]  \[ *(\d+|x) *\] $/;
  const moneyRow = /^ \[ *([\d.]+|\|+) *\]  \[ *([\d.]+|\|+) *\] $/;
  const tables = {
    ' Unopend Briefcases': {heading: 'Unopened briefcases', row: boardRow, spoken: (cell) => cell},
    ' Money Available': {heading: 'Money still in play', row: moneyRow, spoken: dollars},
  };
  // 1000000.00 as $1,000,000, 0.01 as $0.01.
  function dollars(amount) {
    const [whole, cents] = amount.split('.');
    return `$${whole.replace(/\B(?=(\d{3})+$)/g, ',')}${cents && cents !== '00' ? '.' + cents : ''}`;
  }
  const speaks = (text) => /[\p{L}\p{N}]/u.test(text);

  // One run's listener: takes the game's text as it comes, and gives the
  // lines it says, the tables' rows gathered into their lists.
  function listener() {
    const decoder = new TextDecoder();
    let partial = '';    // the game's line being written
    let told = 0;        // how much of it has been told already, as a question
    let table = null;    // the table being drawn: {kind, cells, rows}
    let said = [];       // the lines of this burst, to be told
    function line(text) {
      if (table) {
        const cells = text.match(table.kind.row);
        if (cells) {
          table.cells.push(...cells.slice(1).filter((cell) => /\d/.test(cell)));
          if (++table.rows < 13)
            return;
        }
        // Both tables list their cells from the least: the board by rows,
        // the money table by columns.
        const items = table.cells.sort((a, b) => a - b).map(table.kind.spoken);
        said.push(`${table.kind.heading}: ${items.length ? items.join(', ') : 'none'}.`);
        table = null;
        if (cells)
          return;
      }
      if (tables[text]) {
        table = {kind: tables[text], cells: [], rows: 0};
        return;
      }
      if (speaks(text))
        said.push(text.trim());
    }
    return {
      hear(bytes) {
        const lines = (partial + decoder.decode(bytes, {stream: true})).split('\n');
        partial = lines.pop();
        for (const text of lines) {
          line(text.slice(told));
          told = 0;
        }
      },
      // The question the game waits at, said once: not again when the
      // answer ends its line.
      question() {
        if (speaks(partial.slice(told)))
          said.push(partial.slice(told).trim());
        told = partial.length;
      },
      burst() {
        const lines = said;
        said = [];
        return lines;
      },
    };
  }
  function tell(lines) {
    if (lines.length === 0)
      return;
    // One text, not an element a line, which a screen reader would take as
    // that many entries.
    const entry = document.createElement('p');
    entry.textContent = lines.join('\n');
    log.append(entry);
    while (log.childElementCount > logLength)
      log.firstElementChild.remove();
  }

  /*** One run of the program: banner, menu and games, until it exits ***/

  // The run in progress, or null between runs. Everything a run has is in
  // it, so that nothing of an ended run can reach the next: its callbacks
  // do nothing once it is not the run in progress.
  let run = null;
  function start() {
    const current = run = {
      line: '',            // what is being typed, not yet sent
      typed: [],           // what has been sent and not yet read: byte arrays
      atEnd: false,        // the player ended the input
      reader: null,        // the game's read in wait: {max, deliver}
      handing: false,      // a hand-over to that read is due
      pending: [],         // the game's bytes not yet on the terminal
      exited: false,       // the program has ended
      listener: listener(),
    };
    const ours = (fn) => (...args) => {
      if (run === current)
        return fn(current, ...args);
    };
    ended.hidden = true;
    term.focus();
    createVaultmere({
      ...game,
      stdout: ours(output),
      stderr: ours(output),
      // An interrupted run's read is never answered: it stays suspended,
      // its output unseen, until the page lets it go.
      waitForInput: ours((current, max, deliver) => {
        current.reader = {max, deliver};
        handLater(current);
      }),
      onExit: ours((current) => {
        current.exited = true;
        setTimeout(() => {
          if (run !== current)  // interrupted in the meantime: ended already
            return;
          const lines = flush(current);
          run = null;
          finish(lines);
        }, 0);
      }),
    });
  }
  // The page's notice of the end, shown, and told with the last lines of
  // the run: as entries of their own, added a moment apart, a screen reader
  // may be handed the two in one update, and say them either way round.
  function finish(lines) {
    const notice = '[The game has ended. Press Enter to play again.]';
    term.write(`\r\n${notice}\r\n`);
    tell([...lines, notice]);
    ended.hidden = false;
  }
  // Ctrl+C: the run ends where it stands, without its farewell. What was
  // typed ahead goes with it, as a terminal discards its input at Ctrl+C.
  function interrupt() {
    const lines = flush(run);
    run = null;
    term.write('^C');
    finish(lines);
  }

  /*** The game's output: written once per turn of the event loop ***/

  // The game writes a byte at a time; the terminal gets them together when
  // the game stops, at a pause or a question, before the page goes on.
  function output(current, byte) {
    if (byte === null)
      return;
    if (current.pending.length === 0) {
      queueMicrotask(() => {
        if (!current.exited)  // the last burst is told with the notice of the end
          tell(flush(current));
      });
    }
    current.pending.push(byte);
  }
  // Writes what the game has written, and gives the lines of its burst.
  function flush(current) {
    if (current.pending.length > 0) {
      const bytes = Uint8Array.from(current.pending);
      current.pending = [];
      term.write(bytes);
      current.listener.hear(bytes);
    }
    if (current.reader)
      current.listener.question();
    return current.listener.burst();
  }

  /*** The player's input: a line discipline ***/

  const encoder = new TextEncoder();
  function send(current, text) {
    current.typed.push(encoder.encode(text));
    handLater(current);
  }
  // Gives the waiting game what has been sent, or the end of input: always
  // on a later turn of the event loop, never inside the game's read, whose
  // suspension must be complete before the game resumes.
  function handLater(current) {
    if (!current.handing) {
      current.handing = true;
      setTimeout(() => hand(current), 0);
    }
  }
  function hand(current) {
    current.handing = false;
    if (run !== current || !current.reader || (current.typed.length === 0 && !current.atEnd))
      return;
    const {max, deliver} = current.reader;
    current.reader = null;
    const waiting = current.typed.reduce((size, bytes) => size + bytes.length, 0);
    const handed = new Uint8Array(Math.min(max, waiting));
    for (let at = 0; at < handed.length;) {
      const part = current.typed[0].subarray(0, handed.length - at);
      handed.set(part, at);
      at += part.length;
      if (part.length === current.typed[0].length)
        current.typed.shift();
      else
        current.typed[0] = current.typed[0].subarray(part.length);
    }
    deliver(handed);
  }

  function take(data) {
    if (reloading)
      return;
    if (!run) {
      // The first Enter starts a new run, and what follows it is that
      // run's, typed ahead.
      const enter = data.search(/[\r\n]/);
      if (enter >= 0)
        playAgain(data.slice(enter + 1));
      return;
    }
    if (data.startsWith('\x1b'))  // arrows and other keys the game has no use for
      return;
    const current = run;
    let echo = '';
    for (let i = 0; i < data.length; i++) {
      const c = data[i];
      if (c === '\r' || c === '\n') {
        echo += '\r\n';
        send(current, current.line + '\n');
        current.line = '';
      } else if (c === '\x7f' || c === '\b') {
        if (current.line.length > 0) {
          current.line = current.line.slice(0, -1);
          echo += '\b \b';
        }
      } else if (c === '\x04') {  // Ctrl+D: the end of input, or the line so far
        if (current.line === '') {
          current.atEnd = true;
          handLater(current);
        } else {
          send(current, current.line);
          current.line = '';
        }
      } else if (c === '\x03') {  // Ctrl+C
        term.write(echo);
        interrupt();
        // What comes after it, as in a paste, arrives after the run's end.
        take(data.slice(i + 1));
        return;
      } else if (c >= ' ') {
        current.line += c;
        echo += c;
      }
    }
    term.write(echo);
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

  // Enter or the button, whichever comes first, starts one new run: the
  // new release, if one has arrived since this one began, with what was
  // typed ahead kept across the reload. Where the browser cannot keep it
  // (its storage full or turned off), the run is this release's, and the
  // new one comes at the run after.
  let newRelease = false;
  let reloading = false;  // nothing more is taken before the reload
  const keptName = 'vaultmere-typed';
  function playAgain(typedAhead = '') {
    if (run || reloading)
      return;
    if (newRelease) {
      try {
        sessionStorage.setItem(keptName, typedAhead);
        reloading = true;
        location.reload();
        return;
      } catch {}
    }
    start();
    take(typedAhead);
  }
  again.addEventListener('click', () => playAgain());

  // Served, the site is kept for playing offline, and the page can be
  // installed; from file:// there is nothing to keep, no worker can be
  // registered and the manifest could not be fetched. A worker that takes
  // over a page that had one is a new release. It says so in a message,
  // kept for the page until it listens: on a busy machine a new worker can
  // take over the page before this script has run, and the change of
  // controller, an event of the moment, would pass unseen.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) {
      const hadOne = navigator.serviceWorker.controller !== null;
      navigator.serviceWorker.addEventListener('message', (event) => {
        if (event.data === 'taken over')
          newRelease = hadOne;
      });
      navigator.serviceWorker.startMessages();
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // For scripts of the player's own, and the tests.
  window.vaultmere = {terminal: term};
  let typedAhead = '';
  try {
    typedAhead = sessionStorage.getItem(keptName) || '';
    sessionStorage.removeItem(keptName);
  } catch {}  // storage turned off: nothing was kept
  compiled.then(() => {
    start();
    take(typedAhead);
  });
})();
