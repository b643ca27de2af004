// SPDX-License-Identifier: MIT
#include "fakes.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct State {
    bool fixedClock = false;
    std::time_t clock = 0;
    std::vector<long> draws;
    std::size_t nextDraw = 0;
    int log = -1;
    long pauses = 0;
    long pauseMicros = 0;
};

State fromEnvironment()
{
    State s;
    if (const char *clock = std::getenv("VAULTMERE_FAKE_CLOCK")) {
        s.fixedClock = true;
        s.clock = static_cast<std::time_t>(std::strtoll(clock, nullptr, 10));
    }
    if (const char *draws = std::getenv("VAULTMERE_FAKE_DRAWS")) {
        for (char *end = nullptr; *draws; draws = *end ? end + 1 : end) {
            s.draws.push_back(std::strtol(draws, &end, 10));
            if (end == draws)
                break;
        }
    }
    if (const char *log = std::getenv("VAULTMERE_FAKE_LOG"))
        s.log = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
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
    if (write(s.log, line, static_cast<std::size_t>(n)) != n)
        std::abort();  // a test that cannot see its log must not pass
}

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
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

extern "C" {

std::time_t time(std::time_t *out) noexcept
{
    State &s = state();
    std::time_t now;
    if (s.fixedClock) {
        now = s.clock;
        if (out)
            *out = now;
    } else {
        static const auto realTime = real<std::time_t (*)(std::time_t *)>("time");
        now = realTime(out);
    }
    record("time", now);
    return now;
}

void srand(unsigned seed) noexcept
{
    record("srand", seed);
    if (state().draws.empty()) {
        static const auto realSrand = real<void (*)(unsigned)>("srand");
        realSrand(seed);
    }
}

int rand() noexcept
{
    State &s = state();
    long draw;
    if (s.draws.empty()) {
        static const auto realRand = real<int (*)()>("rand");
        draw = realRand();
    } else {
        draw = s.draws[s.nextDraw++ % s.draws.size()];
    }
    record("rand", draw);
    return static_cast<int>(draw);
}

int usleep(useconds_t micros)
{
    State &s = state();
    ++s.pauses;
    s.pauseMicros += micros;
    record("usleep", micros, lseek(STDOUT_FILENO, 0, SEEK_CUR));
    return 0;
}

}  // extern "C"
