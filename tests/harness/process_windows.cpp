// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Starting programs on Windows: CreateProcess, with the child's standard
// handles taken from the C runtime's descriptors. Every path and argument is
// UTF-8 here and UTF-16 to Windows, so that a folder's name in any script
// reaches the file system as it is.
#include "transcript.h"

#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <stdexcept>
#include <sys/stat.h>
#include <windows.h>

namespace transcript {
namespace {

std::wstring wide(const std::string &text)
{
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
    if (n <= 0)
        throw std::runtime_error("not UTF-8: " + text);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
    return w;
}

std::string narrow(const std::wstring &text)
{
    const int length = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, s.data(), n, nullptr, nullptr);
    return s;
}

// One argument as the C runtime of the child will split it again.
std::string quoted(const std::string &arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string q = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        q.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    return q.append(2 * slashes, '\\') + "\"";
}

HANDLE inheritable(int fd)
{
    HANDLE copy = nullptr;
    const HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, reinterpret_cast<HANDLE>(_get_osfhandle(fd)), self, &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS))
        throw std::runtime_error("cannot pass a descriptor to a child");
    return copy;
}

}  // namespace

Process start(const std::vector<std::string> &args, const std::vector<std::string> &env, Fds fds)
{
    std::string line;
    for (const std::string &a : args)
        line += (line.empty() ? "" : " ") + quoted(a);
    std::wstring command = wide(line), block;
    for (const std::string &e : env)
        block += wide(e) + L'\0';
    block += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(fds.in);
    startup.hStdOutput = inheritable(fds.out);
    startup.hStdError = fds.err == fds.out ? startup.hStdOutput : inheritable(fds.err);
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                        block.data(), nullptr, &startup, &child);
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput})
        CloseHandle(h);
    if (startup.hStdError != startup.hStdOutput)
        CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("cannot start " + args[0]);
    CloseHandle(child.hThread);
    return reinterpret_cast<Process>(child.hProcess);
}

int finish(Process process, int *signal)
{
    const HANDLE h = reinterpret_cast<HANDLE>(process);
    DWORD status = 0;
    WaitForSingleObject(h, INFINITE);
    GetExitCodeProcess(h, &status);
    CloseHandle(h);
    if (signal)
        *signal = 0;  // Windows has no signals to end a program with
    return static_cast<int>(status);
}

void makePipe(int fds[2])
{
    if (_pipe(fds, 65536, _O_BINARY | _O_NOINHERIT) != 0)
        throw std::runtime_error("pipe failed");
}

int openFile(const std::string &path, int flags)
{
    return _wopen(wide(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

std::vector<std::string> environment()
{
    std::vector<std::string> env;
    wchar_t *const block = GetEnvironmentStringsW();
    for (const wchar_t *e = block; *e; e += std::wcslen(e) + 1)
        if (*e != L'=')  // the drives' working folders, which are the system's own
            env.push_back(narrow(e));
    FreeEnvironmentStringsW(block);
    return env;
}

}  // namespace transcript
