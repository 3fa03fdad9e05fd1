// lumidoc-relabel IN OUT [SUPPLIER]: copies a SOR file with its supplier
// name replaced (by default the maker's company name); every other block
// stays as it was, the map and the checksum follow.

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: lumidoc-relabel IN OUT [SUPPLIER]\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "lumidoc-relabel: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> relabelled;
    if (!RelabelSorSupplier(bytes, argc == 4 ? argv[3] : kSorMakerCompanyName, relabelled)) {
        std::fprintf(stderr, "lumidoc-relabel: %s is no SOR file with a supplier block\n", argv[1]);
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(relabelled.data()), static_cast<std::streamsize>(relabelled.size()));
    output.close();
    if (!output) {
        std::fprintf(stderr, "lumidoc-relabel: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
