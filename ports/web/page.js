// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page: the game (vaultmere.js) and the player's terminal around it. What
// the game writes joins the transcript as text; the player's line is typed
// in the field at its end and sent with Enter, echoed in the transcript.
// What is sent waits until the game reads it, whenever that is, as a
// terminal's input does; Ctrl+D on an empty line ends the input and Ctrl+C
// interrupts the run. Screen readers are told what the game says through a
// log of the page's own. Served over http(s), a service worker (sw.js) keeps
// the site for playing offline, and a new release is taken up at the start
// of the next run.
'use strict';

(function () {
  /*** The game's WebAssembly, compiled once for every run ***/

  // Compiled from the copy inside the page as soon as that arrived
  // (index.html): the same from file:// and served.
  const compiled = window.vaultmereGame;

  const transcript = document.getElementById('transcript');  // the lines written so far
  const partial = document.getElementById('partial');        // the line being written
  const field = document.getElementById('line');             // what the player is typing
  const ended = document.getElementById('ended');
  const again = document.getElementById('again');
  const log = document.getElementById('log');

  /*** The transcript: the game's text, and the echo of what was sent ***/

  // A game with every screen cleared is some 3,000 lines: the transcript
  // keeps the last 10,000, so that a tab left playing for hours stays small.
  const keptLines = 10000;
  const chunkLines = [];  // the line ends in each of the transcript's chunks
  let lines = 0;
  function piece(text, kind) {
    if (!kind)
      return document.createTextNode(text);
    const span = document.createElement('span');
    span.className = kind;
    span.textContent = text;
    return span;
  }
  // Drops the oldest n lines, a burst's chunk whole or its first lines.
  function drop(n) {
    lines -= n;
    if (n === chunkLines[0]) {
      chunkLines.shift();
      transcript.firstChild.remove();
      return;
    }
    chunkLines[0] -= n;
    for (const chunk = transcript.firstChild; n > 0;) {
      const node = chunk.firstChild, text = node.textContent;
      let at = -1;
      while (n > 0 && (at = text.indexOf('\n', at + 1)) >= 0)
        n--;
      if (at < 0 || at === text.length - 1)
        node.remove();
      else
        node.textContent = text.slice(at + 1);
    }
  }
  // Appends text at the end: the game's, the echo of the player's, or the
  // page's own notice. Whole lines go to the transcript, one chunk a call;
  // the rest stays on the line in progress, before the field. The newest
  // line stays in view, unless the player has scrolled back. Where the
  // view is, is asked once a frame: asking lays the page out, and asked
  // once a line it took a long paste square time.
  let following = null;  // whether the view follows the newest line, until the next frame
  let endInView = false;  // the notice of a run's end to be brought into view
  let framed = false;
  function inFrame() {
    if (framed)
      return;
    framed = true;
    requestAnimationFrame(() => {
      if (following)
        scrollTo(0, document.documentElement.scrollHeight);
      if (endInView && !ended.hidden)
        ended.scrollIntoView({block: 'nearest'});
      following = null;
      endInView = false;
      framed = false;
    });
  }
  function show(text, kind) {
    if (following === null) {
      following = innerHeight + scrollY >= document.documentElement.scrollHeight - 2;
      inFrame();
    }
    const end = text.lastIndexOf('\n') + 1;
    if (end > 0) {
      const chunk = document.createElement('span');
      chunk.append(...partial.childNodes, piece(text.slice(0, end), kind));
      transcript.append(chunk);
      const ends = text.slice(0, end).split('\n').length - 1;
      chunkLines.push(ends);
      for (lines += ends; lines > keptLines;)
        drop(Math.min(lines - keptLines, chunkLines[0]));
    }
    if (end < text.length)
      partial.append(piece(text.slice(end), kind));
  }

  /*** What screen readers are told: a log of what the game says ***/

  // The transcript is text for a screen reader's reading cursor, the tables
  // as the game draws them; it is not a live region, for it would be heard
  // as drawn too, cell by bracketed cell and blank line by blank line. The
  // log says each burst of the game's output (what it writes between two
  // pauses or questions) as one entry, in order, the tables as short lists
  // (screen-reader.js): many entries added at once reach a screen reader as
  // many events, which it says in no fixed order and partly drops.
  const logLength = 200;  // entries kept
  function tell(said) {
    if (said.length === 0)
      return;
    const entry = document.createElement('p');
    entry.textContent = said.join('\n');
    log.append(entry);
    while (log.childElementCount > logLength)
      log.firstElementChild.remove();
  }

  /*** One run of the program: banner, menu and games, until it exits ***/

  // The run in progress, or null between runs. Everything a run has is in
  // it, so that nothing of an ended run can reach the next: its callbacks
  // do nothing once it is not the run in progress.
  let run = null;
  let worker = () => {};  // registers the service worker, once a run has begun
  function start() {
    const current = run = {
      typed: [],           // what has been sent and not yet read: byte arrays
      atEnd: false,        // the player ended the input
      afterEnd: '',        // what came after that, taken once the run has ended
      reader: null,        // the game's read in wait: {max, deliver}
      handing: false,      // a hand-over to that read is due
      pending: [],         // the game's bytes not yet shown: byte arrays
      exited: false,       // the program has ended
      decoder: new TextDecoder(),
      listener: vaultmereTold.listener(),
    };
    const ours = (fn) => (...args) => {
      if (run === current)
        return fn(current, ...args);
    };
    ended.hidden = true;
    field.focus({preventScroll: true});
    createVaultmere({
      // A run interrupted before it had its WebAssembly gets none: runs
      // begun and interrupted in one paste cost no memory.
      instantiateWasm: (imports, receive) => {
        compiled.then((module) => {
          if (run === current)
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
        });
        return {};
      },
      write: ours(output),
      // An interrupted run's reads meet the end of input, on a later turn,
      // so that it ends and lets its memory go; its output stays unseen.
      waitForInput: (max, deliver) => {
        if (run !== current) {
          setTimeout(() => deliver(new Uint8Array(0)), 0);
          return;
        }
        current.reader = {max, deliver};
        handLater(current);
        worker();
      },
      onExit: ours((current) => {
        current.exited = true;
        setTimeout(() => {
          if (run !== current)  // interrupted in the meantime: ended already
            return;
          const said = flush(current);
          run = null;
          finish(said);
          if (current.afterEnd)
            take(current.afterEnd);
        }, 0);
      }),
    });
  }
  // The page's notice of the end, shown, and told with the last lines of
  // the run: as entries of their own, added a moment apart, a screen reader
  // may be handed the two in one update, and say them either way round.
  const notice = '[The game has ended. Press Enter to play again.]';
  function finish(said) {
    show(`${partial.textContent ? '\n' : ''}${notice}\n`, 'notice');
    tell([...said, notice]);
    field.value = '';
    ended.hidden = false;
    endInView = true;
    inFrame();
  }
  // Ctrl+C: the run ends where it stands, without its farewell. What was
  // typed ahead goes with it, as a terminal discards its input at Ctrl+C.
  function interrupt(line) {
    const stopped = run;
    const said = flush(stopped);
    run = null;
    if (stopped.reader)
      setTimeout(() => stopped.reader.deliver(new Uint8Array(0)), 0);
    show(`${line}^C`, 'echo');
    finish(said);
  }

  /*** The game's output: shown once per turn of the event loop ***/

  // What the game writes comes together on the screen when it stops, at a
  // pause or a question, before the page goes on.
  function output(current, fd, bytes) {
    if (current.pending.length === 0) {
      queueMicrotask(() => {
        if (!current.exited)  // the last burst is told with the notice of the end
          tell(flush(current));
      });
    }
    current.pending.push(bytes);
  }
  // Shows what the game has written, and gives the lines of its burst.
  function flush(current) {
    if (current.pending.length > 0) {
      const text = current.pending.map((bytes) => current.decoder.decode(bytes, {stream: true})).join('');
      current.pending = [];
      show(text);
      current.listener.hear(text);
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

  // Takes a line and what follows it, as a terminal takes typed or pasted
  // keys: each line end sends the line, Backspace mends it, Ctrl+D ends the
  // input (or sends the line so far), Ctrl+C interrupts the run. What is
  // left is the line being typed, in the field. What comes after the end
  // of input is past it, as a terminal's next lines are the shell's: it
  // waits for the run's end, unless a Ctrl+C ends the run first.
  // Each piece is taken whole before the next, in a loop rather than one
  // inside another: a paste of thousands of Ctrl+C and Enter would
  // otherwise nest as deep.
  // A line as the field holds it: no control character but the tab.
  const printable = (text) => text.replace(/[\x00-\x08\x0a-\x1f\x7f]/g, '');
  const toTake = [];
  let taking = false;
  function take(data) {
    toTake.push(data);
    if (taking)
      return;
    taking = true;
    try {
      while (toTake.length > 0)
        takeNow(toTake.shift());
    } finally {
      taking = false;
    }
  }
  function takeNow(data) {
    if (reloading)
      return;
    if (!run) {
      // The first Enter starts a new run, and what follows it is that
      // run's, typed ahead.
      const enter = data.search(/[\r\n]/);
      if (enter < 0) {
        field.value = printable(data);
        return;
      }
      field.value = '';
      playAgain(data.slice(enter + 1));
      return;
    }
    const current = run;
    if (current.atEnd) {
      field.value = '';
      const stop = data.indexOf('\x03');
      if (stop < 0) {
        current.afterEnd += data;
        return;
      }
      const typed = current.afterEnd + data.slice(0, stop);
      interrupt(printable(typed.slice(typed.search(/[^\r\n]*$/))));
      take(data.slice(stop + 1));
      return;
    }
    let line = '';
    for (let i = 0; i < data.length; i++) {
      const c = data[i];
      if (c === '\r' || c === '\n') {
        show(`${line}\n`, 'echo');
        send(current, `${line}\n`);
        line = '';
      } else if (c === '\x7f' || c === '\b') {
        line = line.slice(0, -1);
      } else if (c === '\x04') {
        if (line === '') {
          current.atEnd = true;
          handLater(current);
          take(data.slice(i + 1));
          return;
        } else {
          show(line, 'echo');
          send(current, line);
          line = '';
        }
      } else if (c === '\x03') {
        field.value = '';
        interrupt(line);
        // What comes after it, as in a paste, arrives after the run's end.
        take(data.slice(i + 1));
        return;
      } else if (c >= ' ' || c === '\t') {
        line += c;
      }
    }
    field.value = line;
  }

  // Ctrl+C copies what is selected, and interrupts the run when nothing is,
  // as terminals on the desktop do.
  const selected = () => String(getSelection()) !== '' || field.selectionStart !== field.selectionEnd;
  // The keys a terminal takes, wherever the focus is but on the button:
  // Enter, Ctrl+D and Ctrl+C. Other typing goes to the field, and Tab moves
  // the focus, as on any page: the game never needs one.
  document.addEventListener('keydown', (event) => {
    if (event.isComposing || event.target === again)
      return;
    const bare = !event.ctrlKey && !event.altKey && !event.metaKey;
    const control = event.ctrlKey && !event.altKey && !event.metaKey;
    const key = event.key.toLowerCase();
    let data = null;
    if (event.key === 'Enter' && bare)
      data = '\n';
    else if (control && key === 'd')
      data = '\x04';
    else if (control && key === 'c' && !selected())
      data = '\x03';
    if (data !== null) {
      event.preventDefault();
      take(field.value + data);
    }
    if (event.target === field)
      return;
    // Typed elsewhere on the page: the key goes to the end of the line, which
    // not every browser would do of itself for a focus moved under it.
    const typed = event.key.length === 1 && bare;
    if (data !== null || typed || event.key === 'Backspace')
      field.focus({preventScroll: true});
    if (typed) {
      event.preventDefault();
      field.value += event.key;
    }
  }, true);
  // With the focus in the field and nothing selected there, a copy is of
  // what is selected on the page, which Firefox would leave out.
  document.addEventListener('copy', (event) => {
    const text = String(getSelection());
    if (document.activeElement === field && field.selectionStart === field.selectionEnd && text !== '' &&
        event.clipboardData) {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    }
  });
  // A paste of several lines is several lines typed; one within a line is
  // the field's own.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!/[\r\n\x03\x04]/.test(text))
      return;
    event.preventDefault();
    const {value, selectionStart, selectionEnd} = field;
    take(value.slice(0, selectionStart) + text + value.slice(selectionEnd));
  });
  // A click anywhere but on the button, and that selects nothing, puts the
  // focus back in the field.
  document.addEventListener('click', (event) => {
    if (event.target !== again && !selected())
      field.focus({preventScroll: true});
  });

  // Enter or the button, whichever comes first, starts one new run: the
  // new release, if one has arrived since this one began, with what was
  // typed ahead kept across the reload. A new release's worker waits for
  // this moment to take over, and the page reloads once it has. Where the
  // browser cannot keep what was typed (its storage full or turned off),
  // the run is this release's, and the new one comes at the run after.
  let newRelease = false;  // another page's Enter took this one over
  let registration = null;
  let reloading = false;  // nothing more is taken before the reload
  const keptName = 'vaultmere-typed';
  function playAgain(typedAhead = '') {
    if (run || reloading)
      return;
    const waiting = registration && registration.waiting;
    if (newRelease || waiting) {
      try {
        sessionStorage.setItem(keptName, typedAhead);
        reloading = true;
        if (!waiting) {
          location.reload();
          return;
        }
        // Replaced by a newer one, the worker is redundant: the reload
        // finds whichever is active.
        waiting.addEventListener('statechange', () => {
          if (waiting.state === 'activated' || waiting.state === 'redundant')
            location.reload();
        });
        waiting.postMessage('take over');
        return;
      } catch {}
    }
    start();
    take(typedAhead);
  }
  again.addEventListener('click', () => playAgain());

  // Served, the site is kept for playing offline, and the page can be
  // installed; from file:// there is nothing to keep, no worker can be
  // registered and the manifest could not be fetched. The worker is
  // registered once the game waits for the player, so that its fetches do
  // not share the link with the game's own. A worker that takes over a page
  // that had one is a new release; it says so in a message, which waits
  // until the page listens, since a busy page may be taken over before
  // this script runs.
  const served = /^https?:$/.test(location.protocol);
  if (served) {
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
      worker = () => {
        worker = () => {};
        navigator.serviceWorker.register('sw.js').then((registered) => { registration = registered; },
                                                      () => {});
      };
    }
  }

  let typedAhead = '';
  try {
    typedAhead = sessionStorage.getItem(keptName) || '';
    sessionStorage.removeItem(keptName);
  } catch {}  // storage turned off: nothing was kept
  compiled.then(() => {
    document.getElementById('loading').remove();
    transcript.hidden = false;
    document.getElementById('now').hidden = false;
    start();
    take(typedAhead);
  });
})();
