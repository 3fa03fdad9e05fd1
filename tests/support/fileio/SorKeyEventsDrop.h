#pragma once
// A copy of a SOR file (version 1 or 2) without its key-events block: the
// block's entry leaves the map (the map's size and block count follow), the
// block's bytes leave the file, every other byte stays as it was, and the
// checksum block's value is computed again. Tests use it to hand the event
// search a public sample file that holds no key events.

#include "support/fileio/SorTestMap.h"

namespace sortest {

// False when the bytes are no SOR file with a map, or the map lists no
// key-events block; out then holds nothing useful.
inline bool DropSorKeyEvents(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    SorMap map;
    if (!ReadSorMap(bytes, map)) {
        return false;
    }
    const SorMapEntry* entry = map.Find("KeyEvents");
    if (entry == nullptr) {
        return false;
    }
    const size_t entryLength = entry->mapEnd - entry->mapStart;
    out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entry->mapStart));
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry->mapEnd),
               bytes.begin() + static_cast<std::ptrdiff_t>(entry->offset));
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry->offset + entry->size), bytes.end());
    PutSorU32(out, map.mapSizeAt, static_cast<uint32_t>(map.mapSize - entryLength));
    PutSorU16(out, map.countAt, static_cast<uint16_t>(map.blockCount - 1));
    RenewSorChecksum(map, out);
    return true;
}

} // namespace sortest
