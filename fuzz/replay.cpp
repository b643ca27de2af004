// SPDX-License-Identifier: MIT
// Replays fuzz inputs through the same checks, with any compiler: each
// argument is a file, or a folder whose files are all replayed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
        std::fprintf(stderr, "replay: cannot read %s\n", path.string().c_str());
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.data()), data.size());
    std::printf("replayed %s\n", path.string().c_str());
    return 0;
}

int main(int argc, char **argv)
{
    int failures = argc < 2;
    for (int i = 1; i < argc; ++i)
        failures += replay(argv[i]);
    return failures != 0;
}
