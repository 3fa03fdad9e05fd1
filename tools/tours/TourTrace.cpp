// lumidoc-tour-trace drop|empty|tavo IN OUT: a copy of a SOR file without
// its key events (the block dropped or emptied, as the tests make them), or
// with a foreign "TAVO_Special" block before its checksum block whose points
// ask for the noise step (the batch tour reports each public trace with its
// key events kept, emptied and dropped, and with that block).

#include "support/fileio/SorBlockAdd.h"
#include "support/fileio/SorKeyEventsDrop.h"
#include "support/fileio/TavoTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kTavoNoiseFlagAt = 166;
constexpr uint16_t kTavoRevision = 200;

bool AddTavoBlock(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& edited)
{
    sortest::SorMap map;
    if (!sortest::ReadSorMap(bytes, map)) {
        return false;
    }
    tavotest::TavoBlock block;
    tavotest::Poke16(block.settings, kTavoNoiseFlagAt, 1);
    return sortest::AddSorBlock(bytes, "TAVO_Special", kTavoRevision, block.Get(map.version2), edited);
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc == 4 ? argv[1] : "";
    const bool drop = std::strcmp(mode, "drop") == 0;
    const bool empty = std::strcmp(mode, "empty") == 0;
    const bool tavo = std::strcmp(mode, "tavo") == 0;
    if (!drop && !empty && !tavo) {
        std::fprintf(stderr, "usage: lumidoc-tour-trace drop|empty|tavo IN OUT\n");
        return 2;
    }
    std::ifstream input(argv[2], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> edited;
    const bool made = tavo ? AddTavoBlock(bytes, edited)
                           : (drop ? sortest::DropSorKeyEvents(bytes, edited) : sortest::EmptySorKeyEvents(bytes, edited));
    if (!made) {
        std::fprintf(stderr, "lumidoc-tour-trace: %s is no SOR file %s\n", argv[2],
                     tavo ? "ending in a checksum block" : "with key events");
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
