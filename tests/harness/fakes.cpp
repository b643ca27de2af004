// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
#include "fakes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#define O_LOGFILE (O_WRONLY | O_CREAT | O_APPEND | O_BINARY)
#else
#define O_LOGFILE (O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC)
#endif

namespace {

struct State {
    bool fixedClock = false;
    std::time_t clock = 0;
    std::vector<long> draws;
    std::size_t nextDraw = 0;
    std::minstd_rand generator;  // the draws when none are fixed, seeded by srand()
    int log = -1;
    long pauses = 0;
    long pauseMicros = 0;
};

#ifdef __EMSCRIPTEN__
// A WebAssembly program's environment is not node's, and a page has none:
// the settings come from node's environment, or from the page's address
// (index.html?VAULTMERE_FAKE_DRAWS=26).
EM_JS(int, webSetting, (const char *name, char *value, int size), {
    const key = UTF8ToString(name);
    const found = typeof process !== 'undefined' ? process.env[key] : new URLSearchParams(location.search).get(key);
    if (found === undefined || found === null)
        return 0;
    stringToUTF8(found, value, size);
    return 1;
});

// Good until the next call, which is all fromEnvironment() needs.
const char *setting(const char *name)
{
    static char value[4096];
    return webSetting(name, value, sizeof value) ? value : nullptr;
}
#else
const char *setting(const char *name)
{
    return std::getenv(name);
}
#endif

State fromEnvironment()
{
    State s;
    if (const char *clock = setting("VAULTMERE_FAKE_CLOCK")) {
        s.fixedClock = true;
        s.clock = static_cast<std::time_t>(std::strtoll(clock, nullptr, 10));
    }
    if (const char *draws = setting("VAULTMERE_FAKE_DRAWS")) {
        for (char *end = nullptr; *draws; draws = *end ? end + 1 : end) {
            s.draws.push_back(std::strtol(draws, &end, 10));
            if (end == draws)
                break;
        }
    }
#ifdef _WIN32
    // The log's path from the wide environment: the narrow one is in the
    // ANSI code page, which cannot hold every folder's name.
    if (const wchar_t *log = _wgetenv(L"VAULTMERE_FAKE_LOG"))
        s.log = _wopen(log, O_LOGFILE, 0600);
#else
    if (const char *log = setting("VAULTMERE_FAKE_LOG"))
        s.log = open(log, O_LOGFILE, 0600);
#endif
    return s;
}

State &state()
{
    static State s = fromEnvironment();
    return s;
}

void record(const char *what, long long value, long long at = -2)
{
    const State &s = state();
    if (s.log < 0)
        return;
    char line[96];
    int n = at == -2 ? std::snprintf(line, sizeof line, "%s %lld\n", what, value)
                     : std::snprintf(line, sizeof line, "%s %lld at %lld\n", what, value, at);
    if (write(s.log, line, static_cast<unsigned>(n)) != n)
        std::abort();  // a test that cannot see its log must not pass
}

// Where a pause falls: the bytes both streams have written before it, which
// the tests send to one file. Under node each descriptor counts its own
// offset, so there it is the end of the file they share.
long long outputSoFar()
{
#ifdef __EMSCRIPTEN__
    return lseek(STDOUT_FILENO, 0, SEEK_END);
#else
    return lseek(STDOUT_FILENO, 0, SEEK_CUR);
#endif
}

std::time_t fakeTime(std::time_t *out)
{
    const State &s = state();
    // The real clock without the C library's time(), which is this file's own.
    const std::time_t now =
        s.fixedClock ? s.clock : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (out)
        *out = now;
    record("time", now);
    return now;
}

}  // namespace

namespace fakes {

void setClock(std::time_t seconds)
{
    state().fixedClock = true;
    state().clock = seconds;
}

void setDraws(const std::vector<long> &draws)
{
    state().draws = draws;
    state().nextDraw = 0;
}

void reset()
{
    const int log = state().log;
    state() = State{};
    state().log = log;
}

long pauseCount()
{
    return state().pauses;
}

long pauseTotal()
{
    return state().pauseMicros;
}

}  // namespace fakes

// The program's own definitions of the C library's functions: every linker
// takes those before a library's, so the game's calls land here without any
// option of the linker's, and the C library's own are not linked at all.
extern "C" {

#ifdef _WIN32
// MinGW's time() is _time64, which no definition of time() can replace:
// mingw-w64 10 calls it inline through the C runtime's import slot, 12 by
// its own name. Both are wrapped (GNU ld's --wrap, which MinGW always has):
// the slot, a pointer, and the function.
__time64_t (*__wrap___imp__time64)(__time64_t *) = fakeTime;
__time64_t __wrap__time64(__time64_t *out)
{
    return fakeTime(out);
}
#else
std::time_t time(std::time_t *out)
{
    return fakeTime(out);
}
#endif

void srand(unsigned seed)
{
    record("srand", seed);
    state().generator.seed(seed);
}

// Fixed draws, or draws of a generator of this file's own from the seed:
// games then vary with the clock, as the shipped game's do.
int rand()
{
    State &s = state();
    const long draw = s.draws.empty() ? static_cast<long>(s.generator() % (RAND_MAX + 1UL))
                                      : s.draws[s.nextDraw++ % s.draws.size()];
    record("rand", draw);
    return static_cast<int>(draw);
}

int usleep(useconds_t micros)
{
    State &s = state();
    ++s.pauses;
    s.pauseMicros += static_cast<long>(micros);
    record("usleep", static_cast<long long>(micros), outputSoFar());
    return 0;
}

}  // extern "C"
