// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// What the page shows, as a player reads it, for the browser tests and
// dev/bench/web.mjs. Each function here runs in the page (page.eval(fn) sends
// its text there), so it uses nothing from outside itself.

// The page's text: the transcript and the line in progress, exactly as the
// game wrote them with the echo of what was sent and the page's notices;
// the game's own text alone; the echo of each line sent, in order; the
// line being typed; and whether the page says the run has ended. Null
// while the page is still loading.
export function shown() {
  const transcript = document.getElementById('transcript'), partial = document.getElementById('partial');
  if (!transcript || transcript.hidden)
    return null;
  const walk = document.createTreeWalker(transcript.parentElement, NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => transcript.contains(node) || partial.contains(node) ?
      NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_REJECT,
  });
  let text = '', game = '';
  for (let node = walk.nextNode(); node; node = walk.nextNode()) {
    text += node.data;
    if (!node.parentElement.closest('.echo, .notice'))
      game += node.data;
  }
  return {
    text, game,
    echo: [...transcript.parentElement.querySelectorAll('.echo')].map((span) => span.textContent),
    typing: document.getElementById('line').value,
    ended: !document.getElementById('ended').hidden,
  };
}

// The page's clock when the game's question shows, its prompt the line in
// progress, or false.
export function asking(prompt) {
  const partial = document.getElementById('partial');
  return partial !== null && !document.getElementById('now').hidden && partial.textContent === prompt &&
    performance.now();
}

// From now on, each text added to the page's transcript or to its line in
// progress, with the page's clock when it was added: window.changes holds
// [time, text] pairs.
export function recordChanges() {
  window.changes = [];
  const observer = new MutationObserver((records) => {
    const now = performance.now();
    for (const record of records)
      for (const node of record.addedNodes)
        window.changes.push([now, node.textContent]);
  });
  for (const id of ['transcript', 'partial'])
    observer.observe(document.getElementById(id), {childList: true});
}

// Whether the page's text holds the line, whole.
export function showsLine(line) {
  const transcript = document.getElementById('transcript');
  return transcript !== null && !transcript.hidden &&
    (transcript.textContent + document.getElementById('partial').textContent).split('\n').includes(line);
}
