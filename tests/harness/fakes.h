// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Stand-ins for the C library calls that make a game vary or wait: time,
// srand, rand and usleep. The shipped program calls the real ones. A test
// build of the game, and each test program, is linked with these, which take
// the place of the C library's, so that the game's calls land here on every
// platform and with every linker, from the same object files as the shipped
// game.
//
// Each one is asked for separately, by environment or by the calls below:
//   VAULTMERE_FAKE_CLOCK=SECONDS   time() returns SECONDS
//   VAULTMERE_FAKE_DRAWS=A,B,...   rand() returns A, B, ... over and over;
//                                  srand() then changes nothing (without
//                                  them, rand() draws from a generator of
//                                  the stand-ins' own, seeded by srand())
//   VAULTMERE_FAKE_LOG=PATH        every call is appended to PATH, one line each:
//                                  "time T", "srand S", "rand R", and
//                                  "usleep U at N", N being how many bytes
//                                  standard output (a file) held at that moment
// usleep() never sleeps: it only records the pause.
#ifndef VAULTMERE_FAKES_H
#define VAULTMERE_FAKES_H

#include <ctime>
#include <string>
#include <vector>

namespace fakes {

// For a test in the same process: replace what the environment said.
void setClock(std::time_t seconds);
void setDraws(const std::vector<long> &draws);  // empty: the seeded generator
void reset();                                   // real clock, seeded generator, no counts
long pauseCount();                              // usleep calls since reset
long pauseTotal();                              // their microseconds, summed

}  // namespace fakes

#endif
