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
#ifndef VAULTMERE_TRANSCRIPT_H
#define VAULTMERE_TRANSCRIPT_H

#include <ostream>
#include <sys/types.h>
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

// Starting the program by hand, on descriptors of the caller's.
struct Fds {
    int in, out, err;
    bool ignoreSigpipe = false;  // as a shell's trap '' PIPE leaves it
};
pid_t start(const std::vector<std::string> &args, const std::vector<std::string> &env, Fds fds);
pid_t start(Fds fds);  // the real game, no fakes, in this environment
int finish(pid_t pid);  // its exit status, or -1 if it did not exit

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &text);

}  // namespace transcript

#endif
