// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Plays the real vaultmere on piped input, with the fakes loaded, and captures
// what it writes: each stream alone, both in the order a terminal shows them,
// and where every pause fell.
//
// A transcript file shows one run as the player sees it, a line per line:
//   | text    a line of standard output ("|" alone for an empty one)
//   ! text    a line of standard error
//   ~ MICROS  a pause, at this point in the output
//   # ...     a note; "# draws: A,B" and "# clock: SECONDS" set the fakes
//
// Paths are UTF-8 everywhere, on Windows too: there they go to the wide
// file functions, never to the narrow ones, which read the ANSI code page.
#ifndef VAULTMERE_TRANSCRIPT_H
#define VAULTMERE_TRANSCRIPT_H

#include <ostream>
#include <string>
#include <vector>

namespace transcript {

struct Pause {
    long long at;  // bytes of output (both streams) written before it
    long micros;
    bool operator==(const Pause &o) const { return at == o.at && micros == o.micros; }
};
inline std::ostream &operator<<(std::ostream &os, const Pause &p)
{
    return os << p.micros << "us at byte " << p.at;
}

struct Conditions {
    std::string draws;                // empty: the real generator
    std::string clock = "1700000000"; // every game is set up at this second
};

struct Outcome {
    std::string out, err, all;        // standard output, standard error, both in order
    std::vector<Pause> pauses;
    std::vector<std::string> calls;   // the fakes' log: "time T", "rand R", ...
    int status = -1;                  // exit status, or -1 if it did not exit
};

// Two runs of the game on the same input: one with the streams apart, one with
// standard error in the same file as standard output.
Outcome play(const std::string &input, const Conditions &conditions = {});

// The run as a transcript (without notes).
std::string render(const Outcome &run);

struct Expected {
    std::string notes;  // the "#" lines, as they stand
    std::string lines;  // the others, as render() would write them
    Conditions conditions;
    std::string out, err, all;
    std::vector<Pause> pauses;
};
Expected parse(const std::string &text);

// Starting a program by hand, on descriptors of the caller's. What differs
// between POSIX and Windows is in process_posix.cpp and process_windows.cpp.
struct Fds {
    int in, out, err;
    bool ignoreSigpipe = false;  // as a shell's trap '' PIPE leaves it (POSIX)
};
using Process = long long;  // a process id, or on Windows a process handle
// Runs args[0] with the given environment; a foreign build's game runs
// under the emulator that the build names.
Process start(const std::vector<std::string> &args, const std::vector<std::string> &env, Fds fds);
Process start(Fds fds);  // the shipped game, no fakes, in this environment
// Its exit status, or -1 if a signal ended it (then *signal is that signal).
int finish(Process process, int *signal = nullptr);
// A pipe, and a file opened for the harness alone: neither is inherited.
void makePipe(int fds[2]);
int openFile(const std::string &path, int flags);
// The environment of this process, as NAME=VALUE entries.
std::vector<std::string> environment();

// A folder of the calling test's own under the build tree's scratch folder,
// removed with everything in it when the test is done with it. Every file a
// test makes goes in one, so tests never share a name, however they are run.
struct ScratchDir {
    std::string path;
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    std::string file(const std::string &name) const { return path + "/" + name; }
};

std::string readFile(const std::string &path);
// A file of the game's output, with text mode's CRLF line ends (Windows)
// made plain line ends again; every line end must have had its CR.
std::string readOutput(const std::string &path);
void writeFile(const std::string &path, const std::string &text);

}  // namespace transcript

#endif
