#include "fileio/sor/SorMap.h"

#include "fileio/io/ByteCursor.h"

#include <cstring>

namespace {

// Header bytes counted in the map's size: name, revision, size, count.
constexpr int32_t kIssue2MapHeaderSize = 12;
constexpr int32_t kIssue1MapHeaderSize = 8;
constexpr int16_t kMaxMapBlockCount = 31;

} // namespace

bool IsSorIssue2(std::span<const uint8_t> file)
{
    return file.size() >= sizeof kSorMapName &&
           std::memcmp(file.data(), kSorMapName, sizeof kSorMapName) == 0;
}

bool ReadSorMap(CByteReader& in, bool issue2, CSorMapBlockHeader& header, std::span<CSorMapBlock> entries)
{
    if (issue2) {
        in.MoveBy(sizeof kSorMapName);
    }
    header.Read(in);
    if (in.Failed() || static_cast<int16_t>(header.GetBlockCount()) > kMaxMapBlockCount) {
        return false;
    }
    int64_t remaining = int64_t{header.GetSize()} - (issue2 ? kIssue2MapHeaderSize : kIssue1MapHeaderSize);
    size_t count = 0;
    while (remaining != 0) {
        if (remaining < 0 || count == entries.size()) {
            return false;
        }
        const size_t start = in.Position();
        entries[count++].Read(in);
        if (in.Failed()) {
            return false;
        }
        remaining -= static_cast<int64_t>(in.Position() - start);
    }
    header.SetBlockCount(static_cast<uint16_t>(count + 1));
    return true;
}
