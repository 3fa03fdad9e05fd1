#pragma once
// A copy of a SOR file (version 1 or 2) without its key events, either way a
// file comes without them: the block dropped (its entry leaves the map, the
// map's size and block count follow, its bytes leave the file) or the block
// emptied (no event and a zeroed summary, as an instrument saves a trace
// before analysis; the entry's size follows). Every other byte stays as it
// was, and the checksum block's value is computed again. Tests use them to
// hand the event search a public sample file that holds no key events.

#include "support/fileio/SorTestMap.h"

namespace sortest {

// The map's key-events entry, or nullptr when the bytes are no SOR file with
// a map or the map lists no such block.
inline const SorMapEntry* FindSorKeyEvents(std::span<const uint8_t> bytes, SorMap& map)
{
    return ReadSorMap(bytes, map) ? map.Find("KeyEvents") : nullptr;
}

// False when the bytes are no SOR file with a map, or the map lists no
// key-events block; out then holds nothing useful.
inline bool DropSorKeyEvents(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    SorMap map;
    const SorMapEntry* entry = FindSorKeyEvents(bytes, map);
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

// The key-events block holding no event: its name (version 2), a count of 0
// and a summary of zeros (end-to-end loss, fibre start and length, return
// loss and its start and end).
inline bool EmptySorKeyEvents(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    constexpr size_t kSummarySize = 22;
    SorMap map;
    const SorMapEntry* entry = FindSorKeyEvents(bytes, map);
    if (entry == nullptr) {
        return false;
    }
    std::vector<uint8_t> block;
    if (map.version2) {
        block.assign(entry->name.begin(), entry->name.end());
        block.push_back(0);
    }
    block.resize(block.size() + 2 + kSummarySize, 0);
    out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entry->offset));
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry->offset + entry->size), bytes.end());
    PutSorU32(out, entry->mapEnd - 4, static_cast<uint32_t>(block.size()));
    RenewSorChecksum(map, out);
    return true;
}

} // namespace sortest
