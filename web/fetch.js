// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The end of vaultmere.js, the page's first script: served over http(s),
// the game's WebAssembly is asked for as soon as this script has arrived,
// to share the link with the page's other scripts, still on their way, and
// page.js compiles it from this answer. From file://, where nothing may be
// fetched, there is none, and page.js takes the copy in vaultmere-wasm.js.
var vaultmereWasm = /^https?:$/.test(location.protocol) ?
  fetch(new URL('vaultmere.wasm', document.currentScript.src), {credentials: 'same-origin'}) : null;
