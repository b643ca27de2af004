// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// Replays fuzz inputs through the same checks, with any compiler: each
// argument is a file, or a folder whose files are all replayed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

static int replay(const fs::path &path)
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        int failures = 0, files = 0;
        for (const auto &entry : fs::directory_iterator(path, error))
            if (entry.path().filename().string()[0] != '.') {
                failures += replay(entry.path());
                ++files;
            }
        return failures + (files == 0 || error);  // an empty folder proves nothing
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.u8string().c_str());
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.data()), data.size());
    std::printf("replayed %s\n", path.u8string().c_str());
    return 0;
}

// The arguments as paths. Windows gives main() its arguments in the ANSI
// code page, which cannot hold every folder's name: take them wide there.
static std::vector<fs::path> arguments(int argc, char **argv)
{
    std::vector<fs::path> paths;
#ifdef _WIN32
    (void)argv;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; wide && i < argc; ++i)
        paths.emplace_back(wide[i]);
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        paths.emplace_back(argv[i]);
#endif
    return paths;
}

int main(int argc, char **argv)
{
    const std::vector<fs::path> paths = arguments(argc, argv);
    int failures = paths.empty();
    for (const fs::path &path : paths)
        failures += replay(path);
    return failures != 0;
}
