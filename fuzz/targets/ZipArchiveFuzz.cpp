// The ZIP reader: the member listing and the extraction into a folder.

#include "FuzzScratch.h"
#include "FuzzTargets.h"

#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipListing.h"

#include <string>

namespace lumidoc::fuzz {

int32_t FuzzZipArchive(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("A.ZIP", data, size));
    const std::string folder = FuzzInstrumentPath(FreshFuzzScratchFolder("unzipped"));
    if (path.empty() || folder.empty()) {
        return -1;
    }
    char names[4096] = {};
    util::ZipListEntryNames(path.c_str(), names, sizeof names);
    return util::ZipExtractArchiveEx(path.c_str(), folder.c_str(), nullptr, nullptr);
}

} // namespace lumidoc::fuzz
