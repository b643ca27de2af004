// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// For the build that finds the page's read frames (frames.mjs): its pauses
// take no time, so that whole games play in a moment.
mergeInto(LibraryManager.library, {
  emscripten_sleep: function(ms) {},
});
