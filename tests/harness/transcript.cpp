// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
#include "transcript.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace transcript {
namespace {

// Each line keeps its '\n', so the sizes of the lines add up to the size of the text, which
// render() needs for its byte offsets. "a\nb" gives "a\n" and "b"; an empty text gives no lines.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Runs the game with input on a pipe, its output to the given files.
int spawn(const std::string &input, const std::vector<std::string> &env, int outFd, int errFd)
{
    // VAULTMERE_RUN_WRAPPER runs the game under a tool, such as valgrind.
    std::vector<std::string> args;
    if (const char *wrapper = std::getenv("VAULTMERE_RUN_WRAPPER")) {
        std::istringstream words(wrapper);
        for (std::string w; words >> w;)
            args.push_back(w);
    }
    args.push_back(VAULTMERE_FAKED_BIN);

    int in[2];  // not inherited: the game must not hold its own input open
    makePipe(in);
    const Process game = start(args, env, {in[0], outFd, errFd});
    // With the game holding the only read end, a write fails once the game is gone instead of
    // blocking on a full pipe.
    close(in[0]);
#ifdef SIGPIPE
    // The game may stop reading before the input ends (it quit): not a fault here.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // A write may take only part of the input, so the loop goes on from where it stopped. A failed
    // write ends the feeding but not the run: the game's status still counts.
    for (std::size_t done = 0; done < input.size();) {
        const auto n = write(in[1], input.data() + done, static_cast<unsigned>(input.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // This is the game's end of input. It must come before finish(), or a game still reading and
    // this process would wait for each other forever.
    close(in[1]);
    return finish(game);
}

// Settings of the caller's own that start with VAULTMERE_ are dropped, so that a run depends on
// its Conditions alone. Without draws or a log path the variable is left out altogether, not set
// to nothing.
std::vector<std::string> environmentFor(const Conditions &c, const std::string &log)
{
    std::vector<std::string> env;
    for (const std::string &entry : environment())
        if (entry.rfind("VAULTMERE_", 0) != 0)
            env.push_back(entry);
    env.push_back("VAULTMERE_FAKE_CLOCK=" + c.clock);
    if (!c.draws.empty())
        env.push_back("VAULTMERE_FAKE_DRAWS=" + c.draws);
    if (!log.empty())
        env.push_back("VAULTMERE_FAKE_LOG=" + log);
    return env;
}

int openNew(const std::string &path)
{
    const int fd = openFile(path, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    return fd;
}

// Windows writes text mode's CRLF line ends; the transcripts show lines.
// Every line end must carry its CR, and the pauses move back with the CRs.
void fromTextMode(std::string &text, std::vector<Pause> *pauses = nullptr)
{
#ifdef _WIN32
    std::string lines;
    std::size_t crs = 0, next = 0;
    // Pauses must be in ascending order, as one pass serves both. Each moves back by the CRs
    // dropped before it: in "a\r\nb\r\n" pauses at 3 and 6 become 2 and 4, the ends of the same
    // lines in "a\nb\n".
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (; pauses && next < pauses->size() && (*pauses)[next].at <= static_cast<long long>(i); ++next)
            (*pauses)[next].at -= static_cast<long long>(crs);
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            throw std::runtime_error("a line end without its CR at byte " + std::to_string(i));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++crs;
        else
            lines += text[i];
    }
    // Pauses at the very end of the text lie past the last index the loop visits.
    for (; pauses && next < pauses->size(); ++next)
        (*pauses)[next].at -= static_cast<long long>(crs);
    text = lines;
#else
    (void)text;
    (void)pauses;
#endif
}

}  // namespace

ScratchDir::ScratchDir()
{
    fs::create_directories(fs::u8path(VAULTMERE_SCRATCH));
    std::random_device random;
    // create_directory returns false for a name already there, so two tests running at once cannot
    // both take it. Another number is then tried, up to 102 names.
    for (int tries = 0; path.empty(); ++tries) {
        const std::string name = std::string(VAULTMERE_SCRATCH) + "/test." + std::to_string(random());
        if (fs::create_directory(fs::u8path(name)))
            path = name;
        else if (tries > 100)
            throw std::runtime_error("cannot make a folder in " VAULTMERE_SCRATCH);
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // The error_code form reports a failure without throwing, as an exception leaving a destructor
    // would end the test program.
    fs::remove_all(fs::u8path(path), ignored);
}

Process start(Fds fds)
{
    return start({VAULTMERE_BIN}, environment(), fds);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(fs::u8path(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string readOutput(const std::string &path)
{
    std::string text = readFile(path);
    fromTextMode(text);
    return text;
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream(fs::u8path(path), std::ios::binary) << text;
}

Outcome play(const std::string &input, const Conditions &conditions)
{
    const ScratchDir dir;
    Outcome run;

    const int out = openNew(dir.file("out")), err = openNew(dir.file("err"));
    // This run keeps no log: the pauses are wanted as offsets in the combined output, which only
    // the second run has.
    const int apart = spawn(input, environmentFor(conditions, ""), out, err);
    close(out);
    close(err);
    run.out = readOutput(dir.file("out"));
    run.err = readOutput(dir.file("err"));

    const int all = openNew(dir.file("all"));
    // Both streams share one descriptor, and so one file position: their bytes land in the order
    // written, and the log's byte counts cover both.
    const int together = spawn(input, environmentFor(conditions, dir.file("calls")), all, all);
    close(all);
    run.all = readFile(dir.file("all"));

    for (const std::string &line : splitLines(readFile(dir.file("calls")))) {
        // The log's line end is cut off here. Lines of the other calls fail the sscanf and add no
        // pause.
        run.calls.push_back(line.substr(0, line.size() - 1));
        long micros = 0;
        long long at = 0;
        if (std::sscanf(line.c_str(), "usleep %ld at %lld", &micros, &at) == 2)
            run.pauses.push_back({at, micros});
    }
    // Only now are all the pauses known, so run.all was read raw above and is converted together
    // with their offsets.
    fromTextMode(run.all, &run.pauses);
    // Runs that ended differently count as a failure, even if one of them returned 0.
    run.status = apart == together ? apart : -1;
    return run;
}

std::string render(const Outcome &run)
{
    // Find which stream each line of the combined output came from: the
    // combined lines must be an interleaving of the two streams' lines.
    const auto out = splitLines(run.out), err = splitLines(run.err), all = splitLines(run.all);
    const std::size_t n = out.size(), m = err.size();
    if (all.size() != n + m)
        return "(the two runs disagree: the combined output is not the two streams together)\n";
    // can[i][j] says whether the first i + j combined lines can be made from the first i lines of
    // out and the first j of err, each in its own order. A greedy match could go wrong where both
    // streams hold the same line.
    std::vector<std::vector<char>> can(n + 1, std::vector<char>(m + 1, 0));
    can[0][0] = 1;
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = 0; j <= m; ++j)
            if ((i > 0 && can[i - 1][j] && out[i - 1] == all[i + j - 1]) ||
                (j > 0 && can[i][j - 1] && err[j - 1] == all[i + j - 1]))
                can[i][j] = 1;
    if (!can[n][m])
        return "(the two runs disagree: the combined output is not the two streams together)\n";
    std::vector<char> tags(n + m);
    // Walks back from the full match through reachable cells only, so the tags always form a valid
    // interleaving. Where both streams fit, the later line goes to standard output: out "x" and
    // err "x" give '!' and then '|'.
    for (std::size_t i = n, j = m; i + j > 0;) {
        if (i > 0 && can[i - 1][j] && out[i - 1] == all[i + j - 1])
            tags[--i + j] = '|';
        else
            tags[i + --j] = '!';
    }

    std::string text;
    std::size_t pause = 0;
    long long at = 0;
    auto pausesUpTo = [&](long long offset) {
        for (; pause < run.pauses.size() && run.pauses[pause].at <= offset; ++pause)
            text += "~ " + std::to_string(run.pauses[pause].micros) + "\n";
    };
    for (std::size_t k = 0; k < all.size(); ++k) {
        pausesUpTo(at);
        std::string line = all[k];
        // Counted with its line end, before that is removed, so that at is the offset just after
        // this line.
        at += static_cast<long long>(line.size());
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        text += tags[k];
        text += line.empty() ? "" : " " + line;
        text += "\n";
        // A pause before the whole line had reached the stream: show it as such.
        for (; pause < run.pauses.size() && run.pauses[pause].at < at; ++pause)
            text += "~ " + std::to_string(run.pauses[pause].micros) + " (inside the line above)\n";
    }
    pausesUpTo(at);
    return text;
}

// Reads back what render() writes, along with the notes. An empty text gives the default
// conditions and no output, which is how a new transcript is recorded.
Expected parse(const std::string &text)
{
    Expected e;
    for (std::string line : splitLines(text)) {
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // A blank line in the file is only spacing; an empty line of output has to be written as
        // its marker alone.
        if (line.empty())
            continue;
        // Drops the marker and the blank after it; a lone "|" has an empty body.
        const std::string body = line.size() > 2 ? line.substr(2) : "";
        if (line[0] != '#')
            e.lines += line + "\n";
        switch (line[0]) {
        case '#':
            e.notes += line + "\n";
            if (line.rfind("# draws: ", 0) == 0)
                e.conditions.draws = line.substr(9);
            else if (line.rfind("# clock: ", 0) == 0)
                e.conditions.clock = line.substr(9);
            break;
        case '|':
            e.out += body + "\n";
            e.all += body + "\n";
            break;
        case '!':
            e.err += body + "\n";
            e.all += body + "\n";
            break;
        case '~':
            // The offset is the output gathered so far: after "| ab" alone, all is "ab\n" and the
            // pause falls at byte 3, as play() would count it.
            e.pauses.push_back({static_cast<long long>(e.all.size()), std::stol(body)});
            break;
        default:
            throw std::runtime_error("a transcript line must start with #, |, ! or ~: " + line);
        }
    }
    return e;
}

}  // namespace transcript
