// lumidoc-tour-trace drop|empty IN OUT: a copy of a SOR file without its key
// events, the block dropped or emptied, as the tests make them (the batch
// tour reports each public trace with its key events kept, emptied and
// dropped).

#include "support/fileio/SorKeyEventsDrop.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    const bool drop = argc == 4 && std::strcmp(argv[1], "drop") == 0;
    if (argc != 4 || (!drop && std::strcmp(argv[1], "empty") != 0)) {
        std::fprintf(stderr, "usage: lumidoc-tour-trace drop|empty IN OUT\n");
        return 2;
    }
    std::ifstream input(argv[2], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> edited;
    if (!(drop ? sortest::DropSorKeyEvents(bytes, edited) : sortest::EmptySorKeyEvents(bytes, edited))) {
        std::fprintf(stderr, "lumidoc-tour-trace: %s is no SOR file with key events\n", argv[2]);
        return 1;
    }
    std::ofstream output(argv[3], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(edited.data()), static_cast<std::streamsize>(edited.size()));
    output.close();
    if (!output) {
        std::fprintf(stderr, "lumidoc-tour-trace: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
