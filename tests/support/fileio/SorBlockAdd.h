#pragma once
// A copy of a SOR file (version 1 or 2) with one more block before its
// checksum block: the block's entry joins the map (the map's size and block
// count follow), its bytes stand where the checksum block began, and the
// checksum is computed again. Every other byte stays as it was.

#include "support/fileio/SorTestMap.h"

#include <string>

namespace sortest {

// False when the bytes are no SOR file with a map that ends in a checksum
// block; out then holds nothing useful.
inline bool AddSorBlock(std::span<const uint8_t> bytes, const std::string& name, uint16_t revision,
                        const std::vector<uint8_t>& block, std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map) || map.entries.empty() || map.entries.back().name != "Cksum") {
        return false;
    }
    const SorMapEntry& checksum = map.entries.back();
    std::vector<uint8_t> entry(name.begin(), name.end());
    entry.push_back(0);
    entry.resize(entry.size() + 6);
    PutSorU16(entry, name.size() + 1, revision);
    PutSorU32(entry, name.size() + 3, static_cast<uint32_t>(block.size()));
    out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(checksum.mapStart));
    out.insert(out.end(), entry.begin(), entry.end());
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(checksum.mapStart),
               bytes.begin() + static_cast<std::ptrdiff_t>(checksum.offset));
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(checksum.offset), bytes.end());
    PutSorU32(out, map.mapSizeAt, static_cast<uint32_t>(map.mapSize + entry.size()));
    PutSorU16(out, map.countAt, static_cast<uint16_t>(map.blockCount + 1));
    SorMap added;
    if (!ReadSorMap(out, added)) {
        return false;
    }
    RenewSorChecksum(added, out);
    return true;
}

} // namespace sortest
