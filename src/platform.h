// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// What differs between the systems the game runs on, and why. A port reads
// this file, and platform_web.js beside it: the page's read, which only
// JavaScript can say. Everything else is standard C++ and the C library.
#ifndef VAULTMERE_PLATFORM_H
#define VAULTMERE_PLATFORM_H

// usleep: POSIX, and on Windows MinGW-w64's runtime, where it sleeps too.
#include <unistd.h>

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// WebAssembly has no descriptor flags to clear: in a page the input is the
// page's own, and under node it is node's.
inline void keepInputBlocking() {}

// Without threads the C library's usleep spins until the time is up, and a
// page that spins draws nothing. The build links the C library's sleep to
// this instead (--wrap), which waits on the browser's timer: the program is
// suspended (ASYNCIFY) and the page goes on drawing.
extern "C" __attribute__((used)) inline void __wrap_emscripten_thread_sleep(double millis)
{
    emscripten_sleep(static_cast<unsigned>(millis));
}

#elif defined(_WIN32)

// Windows reads a console and an anonymous pipe blocking, always: there is no
// non-blocking mode for another program to leave behind. Standard streams
// stay in text mode, so lines end in CRLF as Windows' own tools write them,
// and Ctrl+Z at the start of a line ends the input.
inline void keepInputBlocking() {}

#else

#include <fcntl.h>

// Another program may have left standard input non-blocking (the open file
// is shared); a read would then fail at once instead of waiting for the player.
inline void keepInputBlocking()
{
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0)
        fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
}

#endif

#endif
