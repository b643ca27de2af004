// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// What a screen reader is told of the game's output: every line with a word
// or an amount in it, trimmed, and each table the game draws (a heading line
// over rows of bracketed cells) as the short list of the cells still
// holding a number, from the least. Blank lines, the screen-clearing runs
// among them, say nothing. The page and the tests both use this file.
'use strict';

(function (exported) {
  // How a table's heading is said, and its cells; a table not named here is
  // said by its own heading, its cells as they are drawn.
  const asDrawn = (text) => text;
  const tables = {
    'Unopend Briefcases': {name: 'Unopened briefcases', cell: asDrawn},
    'Money Available': {name: 'Money still in play', cell: dollars},
  };
  // 1000000.00 as $1,000,000, 0.01 as $0.01.
  function dollars(amount) {
    const [whole, cents] = amount.split('.');
    return `$${whole.replace(/\B(?=(\d{3})+$)/g, ',')}${cents && cents !== '00' ? '.' + cents : ''}`;
  }
  const row = /^ *(\[[^\]]*\] *)+$/;
  const speaks = (text) => /[\p{L}\p{N}]/u.test(text);

  // One run's listener: hear(text) takes the game's text as it comes,
  // question() says the line the game waits at, and burst() gives the lines
  // said since the last burst. A line with a word is held back until the
  // next one shows whether it heads a table.
  function listener() {
    let partial = '';    // the game's line being written
    let told = 0;        // how much of it was said already, as a question
    let held = null;     // the last line, which may head a table
    let table = null;    // the table being drawn: {heading, cells}
    let said = [];
    function endTable() {
      if (!table)
        return;
      const kind = tables[table.heading] || {name: table.heading, cell: asDrawn};
      const cells = table.cells.sort((a, b) => parseFloat(a) - parseFloat(b)).map(kind.cell);
      said.push(`${kind.name}: ${cells.length ? cells.join(', ') : 'none'}.`);
      table = null;
    }
    function release() {
      if (held !== null)
        said.push(held);
      held = null;
    }
    function line(text) {
      if (row.test(text) && (table || held !== null)) {
        if (!table) {
          table = {heading: held, cells: []};
          held = null;
        }
        for (const cell of text.match(/\[[^\]]*\]/g))
          if (/\d/.test(cell))
            table.cells.push(cell.slice(1, -1).trim());
        return;
      }
      endTable();
      release();
      if (speaks(text))
        held = text.trim();
    }
    function settle() {
      endTable();
      release();
    }
    return {
      hear(text) {
        const lines = (partial + text).split('\n');
        partial = lines.pop();
        for (const text of lines) {
          line(text.slice(told));
          told = 0;
        }
      },
      // Said once: not again when the answer ends its line.
      question() {
        settle();
        const asked = partial.slice(told);
        if (speaks(asked))
          said.push(asked.trim());
        told = partial.length;
      },
      burst() {
        settle();
        const lines = said;
        said = [];
        return lines;
      },
    };
  }

  // All that is said of a whole output, heard at once.
  function all(text) {
    const ear = listener();
    ear.hear(text);
    ear.question();
    return ear.burst();
  }

  exported({listener, all});
})((told) => {
  if (typeof module === 'object')
    module.exports = told;
  else
    window.vaultmereTold = told;
});
