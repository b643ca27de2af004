// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Starting programs on POSIX systems: fork and exec.
#include "transcript.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Only environment() reads it, as start() hands the
// child just the entries in env.
extern char **environ;

namespace transcript {

Process start(const std::vector<std::string> &args, const std::vector<std::string> &env, Fds fds)
{
    // A foreign build runs under its emulator: no binfmt_misc is assumed.
    std::vector<std::string> command;
    // Split at blanks into a command prefix; with no words in it, args[0] is itself the program
    // run.
    std::istringstream emulator(VAULTMERE_EMULATOR);
    for (std::string word; emulator >> word;)
        command.push_back(word);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char *> argv, envp;
    // The pointers lead into the strings of command and env, so neither may change before the
    // exec.
    for (auto &a : command)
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
        // dup2 copies lose close-on-exec, so descriptors from makePipe() and openFile() reach the
        // program as 0, 1 and 2 alone.
        dup2(fds.in, STDIN_FILENO);
        dup2(fds.out, STDOUT_FILENO);
        dup2(fds.err, STDERR_FILENO);
        for (int fd : {fds.in, fds.out, fds.err})
            if (fd > STDERR_FILENO)
                close(fd);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when the exec failed; finish() then reports 127. _exit skips the exit
        // handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    return pid;
}

int finish(Process process, int *signal)
{
    int status = 0;
    // A signal handled in this process may interrupt the wait, which is then taken up again.
    while (waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
    }
    if (signal)
        *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void makePipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
}

int openFile(const std::string &path, int flags)
{
    return open(path.c_str(), flags | O_CLOEXEC, 0600);
}

std::vector<std::string> environment()
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    return env;
}

}  // namespace transcript
