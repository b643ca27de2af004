// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The page's rule of what a screen reader is told (screen-reader.js), held
// to what a player hears, as written by hand: a whole game's output against
// its NAME.heard, and a few tables the game does not draw today. Fast, under
// node alone, so that a fault of the rule fails before any browser starts.
// Usage: node ports/web/browser/screen-reader.mjs TRANSCRIPTS
import {createRequire} from 'node:module';
import {heard, transcript} from './site.mjs';

const {all, listener} = createRequire(import.meta.url)('../screen-reader.js');
const [transcripts] = process.argv.slice(2);
let failed = 0;
function expect(what, got, wanted) {
  for (let i = 0; i < Math.max(got.length, wanted.length); i++)
    if (got[i] !== wanted[i]) {
      console.error(`heard: ${what}: line ${i + 1} is ${JSON.stringify(got[i])}, not ${JSON.stringify(wanted[i])}`);
      failed++;
      return;
    }
}

const fail = (message) => { throw new Error(message); };
const game = transcript(transcripts, 'game-deal-middle', 'http://127.0.0.1', fail);
expect('game-deal-middle', all(game.out), heard('game-deal-middle'));

// Each case: the game's output, and what is heard of it.
const cases = [
  ['a table of one row, its cells from the least',
   'Money Available\n[ 1000000.00 ] [ 0.01 ] [ 1000.00 ]\n',
   ['Money still in play: $0.01, $1,000, $1,000,000.']],
  ['a table of several rows, the first row\'s cells too',
   'Unopend Briefcases\n[ 9] [10]\n[ 1] [ x]\n',
   ['Unopened briefcases: 1, 9, 10.']],
  ['a table with nothing left',
   'Unopend Briefcases\n[ x] [ x]\n',
   ['Unopened briefcases: none.']],
  ['a table not named, by its own heading',
   'Offers\n[ 3] [ 12]\nDone\n',
   ['Offers: 3, 12.', 'Done']],
  ['blank and bracket-free lines of no word, silent; a line trimmed',
   '\n\n****\n   Deal?   \n',
   ['Deal?']],
  ['a bracketed line with no heading above it, as it stands',
   '[1]  $20000\n',
   ['[1]  $20000']],
];
for (const [what, out, wanted] of cases)
  expect(what, all(out), wanted);

// A question is said once, not again when the answer ends its line.
const ear = listener();
ear.hear('Please enter your choice: ');
ear.question();
ear.hear('\nThank you\n');
expect('a question and what follows it', ear.burst(), ['Please enter your choice:', 'Thank you']);

if (failed)
  process.exit(1);
console.log(`heard: screen-reader.js says game-deal-middle as its ${heard('game-deal-middle').length} lines written by hand, ` +
            `and ${cases.length + 1} tables and questions as a player hears them`);
