// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// What the browser tests share: finding a program, the site served from
// 127.0.0.1 by a server of the test's own, a transcript's game as the page
// shows it, and what a screen reader is to be told of it.
import {createServer} from 'node:http';
import {accessSync, constants, readFileSync} from 'node:fs';
import {delimiter, extname, join} from 'node:path';

// A browser, and Orca, read the paths of their profiles and settings through
// the locale: with none set, they cannot open a folder whose name is not
// ASCII. Set here for every program a browser test starts.
process.env.LC_ALL = 'C.UTF-8';

// A program by its path or on PATH; a missing one skips the test (CTest's
// status 77) and names the Debian package.
export function find(test, command, debianPackage) {
  const places = command.includes('/') ? [command] :
    (process.env.PATH || '').split(delimiter).map((dir) => join(dir, command));
  for (const place of places) {
    try {
      accessSync(place, constants.X_OK);
      return place;
    } catch {}
  }
  console.log(`${test}: skipped: ${command} is not installed (on Debian: apt install ${debianPackage})`);
  process.exit(77);
}

// The site, under /copy/ the same site again, and under /faked/ the same
// site with the page of the stand-ins' game, FAKED_PAGE, whose draws and
// clock the address sets (?VAULTMERE_FAKE_DRAWS=...). redirect(path) may
// give an address to send the browser to instead. edit(name,
// body) may change what is served, and hold(name) may give a time in ms to
// keep a file waiting before it is sent. Every file is sent with a date a
// month old, as python3 -m http.server sends an unzipped release's (its
// files dated as its commit), so that a browser may keep it in its HTTP
// cache and answer from there without asking. requests lists what was
// asked for, [time, name, 'asked' or 'sent'], by the server's clock.
const released = new Date(Date.now() - 30 * 24 * 3600 * 1000).toUTCString();
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm'};
export async function serve(site, fakedPage, {edit = (name, body) => body, hold = () => 0, redirect = () => null} = {}) {
  const requests = [];
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const faked = path.startsWith('/faked/');
    const name = path.replace(/^\/(faked\/|copy\/)?/, '') || 'index.html';
    requests.push([performance.now(), name, 'asked']);
    response.on('finish', () => requests.push([performance.now(), name, 'sent']));
    const to = redirect(path);
    if (to) {
      response.writeHead(301, {Location: to});
      response.end();
      return;
    }
    try {
      if (name.includes('/') || name.startsWith('.'))
        throw new Error('not a file of the site');
      const file = faked && name === 'index.html' ? fakedPage : join(site, name);
      const body = edit(name, readFileSync(file));
      response.writeHead(200, {'Content-Type': types[extname(name)] || 'text/plain', 'Last-Modified': released});
      setTimeout(() => response.end(body), hold(name));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  const listen = (port) => new Promise((done) => server.listen(port, '127.0.0.1', done));
  await listen(0);
  const port = server.address().port;
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    stop: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
    again: () => listen(port),
  };
}

// A transcript's game: its words, draws and clock, and the game's standard
// output; each question, and the page's text once the game has ended, each
// word echoed after its question, with where each question ends in it; and
// its address on the site of origin.
export function transcript(transcripts, name, origin, fail) {
  const screenFile = readFileSync(join(transcripts, `${name}.screen`), 'utf8');
  const words = readFileSync(join(transcripts, `${name}.in`), 'utf8').split(/\s+/).filter(Boolean);
  const draws = (screenFile.match(/^# draws: (.*)$/m) || [])[1];
  const clock = (screenFile.match(/^# clock: (.*)$/m) || [, '1700000000'])[1];
  if (screenFile.includes('\n!'))
    fail(`${name} writes to standard error, which the page would show among the lines`);
  const out = screenFile.split('\n').filter((l) => l.startsWith('|')).map((l) => l.slice(2) + '\n').join('');
  const prompts = /Please enter your choice: |Select a briefcase and we'll get started \.\.\. |Briefcase \d+:  |NOT like to make a deal\.\n\n\t/g;
  let shown = '', from = 0, k = 0;
  const questions = [], asked = [];
  for (const m of out.matchAll(prompts)) {
    const end = m.index + m[0].length;
    questions.push(m[0].split('\n').pop());
    shown += out.slice(from, end);
    asked.push(shown.length);
    shown += (words[k++] || '') + '\n';
    from = end;
  }
  shown += out.slice(from);
  if (k !== words.length)
    fail(`${name}: ${words.length} words for ${k} questions`);
  const query = `VAULTMERE_FAKE_CLOCK=${clock}` + (draws ? `&VAULTMERE_FAKE_DRAWS=${draws}` : '');
  return {name, words, out, questions, shown, asked, url: `${origin}/faked/index.html?${query}`};
}

// The page's notice of a run's end, after the game's last lines; and what a
// screen reader is never to be told: a board's cell, or a taken amount's
// run of bars.
export const endNotice = '[The game has ended. Press Enter to play again.]';
export const drawing = /\[ +(\d|x)|\|\|/;

// What a screen reader is to be told of a transcript's game, in order, as
// NAME.heard beside this file says it, a line each: written as a player
// hears it, not made by the page's rule, which the tests hold to it.
export function heard(name) {
  return readFileSync(new URL(`${name}.heard`, import.meta.url), 'utf8').split('\n').slice(0, -1);
}
