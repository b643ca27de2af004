// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Firefox, headless over WebDriver BiDi through puppeteer-core: Debian's
// firefox-esr, or the one that VAULTMERE_FIREFOX names; none is downloaded.
// Its pages share one profile, which keeps a served page's worker.
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

export async function launch({nodeModules, work, sockets, fail, find}) {
  const executablePath = process.env.VAULTMERE_FIREFOX || find('firefox-esr', 'firefox-esr');
  process.env.PUPPETEER_SKIP_DOWNLOAD = '1';
  const puppeteer = createRequire(resolve(nodeModules, 'x.js'))('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    env: {...process.env, HOME: work, TMPDIR: sockets},
    // So that a script may fill the clipboard for a paste, and read it.
    extraPrefsFirefox: {'dom.events.testing.asyncClipboard': true, 'dom.events.asyncClipboard.readText': true},
  });

  return {
    widths: [{width: 390}, {width: 320}],  // a phone's, and as narrow as WCAG's reflow asks
    async open(url, {phone, width, watch} = {}) {
      const page = await browser.newPage();
      let expected = null;  // a report the test has asked for
      page.on('console', (message) => {
        if (message.type() === 'error' && !(expected && expected.test(message.text())))
          fail(`${url} reports: ${message.text()}`);
      });
      page.on('pageerror', (error) => {
        if (!(expected && expected.test(error.message)))
          fail(`${url} threw: ${error.message}`);
      });
      page.on('request', (request) => watch(request.url()));
      if (phone)
        await page.setViewport({width, height: 844, hasTouch: true});
      await page.goto(url);
      return {
        eval: (fn, arg) => page.evaluate(fn, arg),
        expect: (report) => { expected = report; },
        type: (text) => page.keyboard.type(text),
        press: (key) => key.includes('+') ? chord(page, key) : page.keyboard.press(key === 'Space' ? ' ' : key),
        insertText: (text) => page.keyboard.sendCharacter(text),
        clipboard: () => page.evaluate(() => navigator.clipboard.readText()),
        // Through the clipboard, as a player pastes.
        paste: async (text) => {
          await page.evaluate((text) => navigator.clipboard.writeText(text), text);
          await chord(page, 'Control+V');
        },
        tap: (selector) => page.click(selector),
        click: (selector) => page.click(selector),
        reload: () => page.reload(),
        goto: (to) => page.goto(to),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// A key with a modifier held: Control+D, Shift+Tab.
async function chord(page, keys) {
  const [modifier, key] = keys.split('+');
  await page.keyboard.down(modifier);
  await page.keyboard.press(key.length === 1 ? key.toLowerCase() : key);
  await page.keyboard.up(modifier);
}
