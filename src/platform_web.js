// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The game in WebAssembly: the read and the write that a browser tab needs,
// which C++ cannot say. The program is built with ASYNCIFY, so the read can
// suspend it, give the turn back to the page, and resume it where it stopped
// (as a pause does, in platform.h).

mergeInto(LibraryManager.library, {
#if !NODERAWFS
  // In a page, standard input is what the player has typed: the page calls
  // Module.waitForInput(max, deliver), and deliver(bytes) hands over at most
  // max bytes, none at the end of input. Under node (NODERAWFS) descriptors
  // are the process's own, read and written as any file is.
  fd_read__deps: ['$Asyncify', '$callUserCallback'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0) return {{{ cDefine('EBADF') }}};
    return Asyncify.handleSleep(function(wakeUp) {
      var max = 0;
      for (var i = 0; i < iovcnt; i++) max += HEAPU32[(iov + i * 8 + 4) >> 2];
      Module['waitForInput'](max, function(bytes) {
        var done = 0;
        for (var i = 0; i < iovcnt && done < bytes.length; i++) {
          var n = Math.min(HEAPU32[(iov + i * 8 + 4) >> 2], bytes.length - done);
          HEAPU8.set(bytes.subarray(done, done + n), HEAPU32[(iov + i * 8) >> 2]);
          done += n;
        }
        HEAPU32[pnum >> 2] = done;
        // So that the game's exit() on resuming ends it quietly.
        callUserCallback(function() { wakeUp(0); });
      });
    });
  },
  // Standard output and error go to Module.write(fd, bytes) as written,
  // prompts without a line end included: the page needs no file system.
  fd_write: function(fd, iov, iovcnt, pnum) {
    if (fd !== 1 && fd !== 2) return {{{ cDefine('EBADF') }}};
    var done = 0;
    for (var i = 0; i < iovcnt; i++) {
      var at = HEAPU32[(iov + i * 8) >> 2], n = HEAPU32[(iov + i * 8 + 4) >> 2];
      if (n > 0) Module['write'](fd, HEAPU8.slice(at, at + n));
      done += n;
    }
    HEAPU32[pnum >> 2] = done;
    return 0;
  },
#endif
});
