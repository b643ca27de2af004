// SPDX-License-Identifier: MIT
#include "transcript.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace transcript {
namespace {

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

// A folder of its own under the build tree's scratch folder, removed after.
struct TempDir {
    std::string path;
    TempDir()
    {
        mkdir(VAULTMERE_SCRATCH, 0700);  // may exist already
        std::string pattern = std::string(VAULTMERE_SCRATCH) + "/transcript.XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed in " VAULTMERE_SCRATCH);
        path = pattern;
    }
    ~TempDir()
    {
        for (const char *name : {"/out", "/err", "/all", "/calls"})
            unlink((path + name).c_str());
        rmdir(path.c_str());
    }
};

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
    args.push_back(VAULTMERE_BIN);

    int in[2];  // close-on-exec: the game must not hold its own input open
    if (pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = start(args, env, {in[0], outFd, errFd});
    close(in[0]);
    // The game may stop reading before the input ends (it quit): not a fault here.
    std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = write(in[1], input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(in[1]);
    return finish(pid);
}

std::vector<std::string> environmentFor(const Conditions &c, const std::string &log)
{
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";  // the fakes come first
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("VAULTMERE_", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0 ||
            entry.rfind("LD_LIBRARY_PATH=", 0) == 0)
            continue;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asan += ":" + entry.substr(13);
        else
            env.push_back(entry);
    }
    env.push_back(asan);
    // By name, from its folder: a preload path cannot hold a blank.
    env.push_back(std::string("LD_PRELOAD=") + VAULTMERE_FAKES_NAME);
    const char *libraries = std::getenv("LD_LIBRARY_PATH");
    env.push_back(std::string("LD_LIBRARY_PATH=") + VAULTMERE_FAKES_DIR +
                  (libraries && *libraries ? std::string(":") + libraries : ""));
    env.push_back("VAULTMERE_FAKE_CLOCK=" + c.clock);
    if (!c.draws.empty())
        env.push_back("VAULTMERE_FAKE_DRAWS=" + c.draws);
    if (!log.empty())
        env.push_back("VAULTMERE_FAKE_LOG=" + log);
    return env;
}

int openNew(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    return fd;
}

}  // namespace

pid_t start(const std::vector<std::string> &args, const std::vector<std::string> &env, Fds fds)
{
    std::vector<char *> argv, envp;
    for (auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (auto &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The game gets the signal as it would anywhere, unless asked not to.
        std::signal(SIGPIPE, fds.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        dup2(fds.in, STDIN_FILENO);
        dup2(fds.out, STDOUT_FILENO);
        dup2(fds.err, STDERR_FILENO);
        for (int fd : {fds.in, fds.out, fds.err})
            if (fd > STDERR_FILENO)
                close(fd);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

pid_t start(Fds fds)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    return start({VAULTMERE_BIN}, env, fds);
}

int finish(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

Outcome play(const std::string &input, const Conditions &conditions)
{
    TempDir dir;
    Outcome run;

    const int out = openNew(dir.path + "/out"), err = openNew(dir.path + "/err");
    const int apart = spawn(input, environmentFor(conditions, ""), out, err);
    close(out);
    close(err);
    run.out = readFile(dir.path + "/out");
    run.err = readFile(dir.path + "/err");

    const int all = openNew(dir.path + "/all");
    const int together = spawn(input, environmentFor(conditions, dir.path + "/calls"), all, all);
    close(all);
    run.all = readFile(dir.path + "/all");

    for (const std::string &line : splitLines(readFile(dir.path + "/calls"))) {
        run.calls.push_back(line.substr(0, line.size() - 1));
        long micros = 0;
        long long at = 0;
        if (std::sscanf(line.c_str(), "usleep %ld at %lld", &micros, &at) == 2)
            run.pauses.push_back({at, micros});
    }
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

Expected parse(const std::string &text)
{
    Expected e;
    for (std::string line : splitLines(text)) {
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.empty())
            continue;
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
            e.pauses.push_back({static_cast<long long>(e.all.size()), std::stol(body)});
            break;
        default:
            throw std::runtime_error("a transcript line must start with #, |, ! or ~: " + line);
        }
    }
    return e;
}

}  // namespace transcript
