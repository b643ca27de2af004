// SPDX-License-Identifier: MIT
// Replays fuzz inputs through the same checks, with any compiler: each
// argument is a file, or a folder whose files are all replayed.
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

static int replay(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return 1;
    }
    if (S_ISDIR(st.st_mode)) {
        int failures = 0, files = 0;
        DIR *dir = opendir(path.c_str());
        while (dirent *e = dir ? readdir(dir) : nullptr)
            if (e->d_name[0] != '.') {
                failures += replay(path + "/" + e->d_name);
                ++files;
            }
        if (dir)
            closedir(dir);
        return failures + (files == 0);  // an empty folder proves nothing
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.data()), data.size());
    std::printf("replayed %s\n", path.c_str());
    return 0;
}

int main(int argc, char **argv)
{
    int failures = argc < 2;
    for (int i = 1; i < argc; ++i)
        failures += replay(argv[i]);
    return failures != 0;
}
