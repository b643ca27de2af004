// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// WebKit, the engine of Safari and of every iPhone browser: WebKitGTK's
// MiniBrowser under WebKitWebDriver (classic WebDriver), through
// webdriverio's ES module, in an X server of its own (xvfb-run), for it has
// no headless mode. Classic WebDriver has one window and reports neither
// console messages nor requests: the checks read both in the page.
// VAULTMERE_MINIBROWSER names another MiniBrowser.
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';
import {resolve} from 'node:path';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

export async function launch({nodeModules, work, sockets, fail, find}) {
  find('xvfb-run', 'xvfb');
  find('xauth', 'xauth');
  find('WebKitWebDriver', 'webkit2gtk-driver');
  const binary = process.env.VAULTMERE_MINIBROWSER || find(miniBrowser, 'libwebkit2gtk-4.1-0');
  // webdriverio's CommonJS entry sends keys that never reach the page.
  const {remote} = await import(resolve(nodeModules, 'webdriverio/build/node.js'));

  const port = await new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
  // Its own process group, ended with this test however it ends.
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'WebKitWebDriver', `--port=${port}`], {
    detached: true,
    stdio: ['ignore', 'ignore', 'inherit'],
    env: {...process.env, HOME: work, TMPDIR: sockets, XDG_RUNTIME_DIR: sockets},
  });
  const end = () => {
    try {
      process.kill(-driver.pid, 'SIGTERM');
    } catch {}
  };
  process.on('exit', end);
  for (let tries = 0;; tries++) {
    try {
      if ((await (await fetch(`http://127.0.0.1:${port}/status`)).json()).value.ready)
        break;
    } catch {}
    if (tries > 600)
      fail('WebKitWebDriver never answered');
    await new Promise((done) => setTimeout(done, 100));
  }
  const browser = await remote({
    hostname: '127.0.0.1',
    port,
    logLevel: 'silent',
    capabilities: {
      'wdio:enforceWebDriverClassic': true,
      'webkitgtk:browserOptions': {binary, args: ['--automation']},
    },
  });
  // The narrowest window it takes; no phone's 390 pixels.
  await browser.setWindowSize(390, 844);

  // One key an action: in one action WebKitGTK drops a key pressed twice.
  const keys = {Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Space: 'Space', ArrowLeft: 'ArrowLeft',
                'Shift+Tab': ['Shift', 'Tab'], 'Shift+Home': ['Shift', 'Home'],
                'Control+D': ['Control', 'd'], 'Control+C': ['Control', 'c']};
  const page = {
    eval: (fn, arg) => browser.execute(fn, arg),
    expect: () => {},  // its driver reports nothing of the page's
    async type(text) {
      for (const c of text)
        await browser.keys([c]);
    },
    press: (key) => browser.keys(keys[key]),
    // As an on-screen keyboard types: input events with no key events.
    insertText: (text) => browser.execute((text) => {
      const field = document.getElementById('line');
      field.value += text;
      field.dispatchEvent(new InputEvent('input', {inputType: 'insertText', data: text}));
    }, text),
    // Classic WebDriver reaches no clipboard: the paste event a browser
    // makes of one, handed to the field.
    paste: (text) => browser.execute((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.getElementById('line').dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, text),
    tap: (selector) => browser.$(selector).click(),
    click: (selector) => browser.$(selector).click(),
    reload: () => browser.refresh(),
    goto: (to) => browser.url(to),
    close: async () => {},
  };
  return {
    widths: [{}],  // its narrowest window: no phone's 390 pixels
    async open(url) {
      await browser.url(url);
      return page;
    },
    async close() {
      await browser.deleteSession();
      end();
    },
  };
}
