// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Chromium, through playwright-core: Debian's chromium, or the one that
// VAULTMERE_CHROMIUM names; none is downloaded. Each page has a context of
// its own, but the served one, whose worker needs a persistent profile (an
// incognito one is never installable). Each may use the clipboard.
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';

export async function launch({nodeModules, work, sockets, fail, find}) {
  const executablePath = process.env.VAULTMERE_CHROMIUM || find('chromium', 'chromium');
  const {chromium} = createRequire(resolve(nodeModules, 'x.js'))('playwright-core');
  const options = {
    executablePath,
    env: {...process.env, HOME: work, TMPDIR: sockets},
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  };
  const browser = await chromium.launch(options);
  const permissions = ['clipboard-read', 'clipboard-write'];
  const persistent = [];

  function wrap(page, url) {
    let expected = null;  // a report the test has asked for
    page.on('console', (message) => {
      if (message.type() === 'error' && expected && expected.test(message.text()))
        return;
      if (message.type() === 'error')
        fail(`${url} reports: ${message.text()}`);
      // Served, a preload the page does not take, in the mode it asked, is
      // the game downloaded twice.
      if (message.type() === 'warning' && /^https?:/.test(url) && /preload/i.test(message.text()))
        fail(`${url} warns: ${message.text()}`);
    });
    page.on('pageerror', (error) => fail(`${url} threw: ${error.message}`));
    return {
      eval: (fn, arg) => page.evaluate(fn, arg),
      expect: (report) => { expected = report; },
      type: (text) => page.keyboard.type(text),
      press: (key) => page.keyboard.press(key),
      insertText: (text) => page.keyboard.insertText(text),
      clipboard: () => page.evaluate(() => navigator.clipboard.readText()),
      // Through the clipboard, as a player pastes.
      paste: async (text) => {
        await page.evaluate((text) => navigator.clipboard.writeText(text), text);
        await page.keyboard.press('Control+V');
      },
      tap: (selector) => page.tap(selector),
      click: (selector) => page.click(selector),
      reload: () => page.reload(),
      goto: (to) => page.goto(to),
      screenshot: (path) => page.screenshot({path}),
      // What Chromium finds missing for installing the page as an app.
      installability: async () => {
        const session = await page.context().newCDPSession(page);
        return (await session.send('Page.getInstallabilityErrors')).installabilityErrors.map((e) => e.errorId);
      },
      close: () => page.context().close(),
    };
  }

  return {
    // A phone's, as narrow as WCAG's reflow asks, and a 1280-px window at
    // 200 % zoom.
    widths: [{width: 390}, {width: 320}, {width: 640, zoom: 2}],
    async open(url, {phone, width, zoom = 1, served, watch} = {}) {
      let context;
      if (served) {
        context = await chromium.launchPersistentContext(join(work, `profile-${persistent.length}`), {...options, permissions});
        persistent.push(context);
      } else {
        context = await browser.newContext(phone ? {viewport: {width, height: 844}, deviceScaleFactor: zoom,
                                                     isMobile: zoom === 1, hasTouch: true, permissions} : {permissions});
      }
      const page = context.pages()[0] || await context.newPage();
      context.on('request', (request) => watch(request.url()));
      const handle = wrap(page, url);
      await page.goto(url);
      return handle;
    },
    close: async () => {
      for (const context of persistent)
        await context.close();
      await browser.close();
    },
  };
}
