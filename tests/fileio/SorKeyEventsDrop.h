#pragma once
// A copy of a SOR file (version 1 or 2) without its key-events block: the
// block's entry leaves the map (the map's size and block count follow), the
// block's bytes leave the file, every other byte stays as it was, and the
// checksum block's value is computed again. Tests use it to hand the event
// search a public sample file that holds no key events.

#include "fileio/ByteCursor.h"
#include "fileio/SorChecksum.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace sortest {

// False when the bytes are no SOR file with a map, or the map lists no
// key-events block; out then holds nothing useful.
inline bool DropSorKeyEvents(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    struct Entry {
        std::string name;
        size_t mapStart; // the entry's first byte in the map
        size_t mapEnd;   // one past its size field
        uint32_t size;
    };
    CByteReader in(bytes);
    const bool version2 = bytes.size() >= 4 && std::memcmp(bytes.data(), "Map\0", 4) == 0;
    if (version2) {
        in.MoveBy(4);
    }
    in.U16(); // revision
    const size_t mapSizeAt = in.Position();
    const uint32_t mapSize = in.U32();
    const size_t countAt = in.Position();
    const uint16_t blockCount = in.U16();
    std::vector<Entry> entries;
    for (uint16_t i = 1; i < blockCount && !in.Failed(); ++i) {
        Entry entry;
        entry.mapStart = in.Position();
        for (uint8_t c = in.U8(); !in.Failed() && c != 0; c = in.U8()) {
            entry.name.push_back(static_cast<char>(c));
        }
        in.U16(); // revision
        entry.size = in.U32();
        entry.mapEnd = in.Position();
        entries.push_back(entry);
    }
    if (in.Failed() || mapSize > bytes.size() || blockCount < 2) {
        return false;
    }
    size_t offset = mapSize;
    for (const Entry& entry : entries) {
        if (entry.name != "KeyEvents") {
            offset += entry.size;
            continue;
        }
        if (offset + entry.size > bytes.size()) {
            return false;
        }
        const size_t entryLength = entry.mapEnd - entry.mapStart;
        out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entry.mapStart));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry.mapEnd),
                   bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + entry.size), bytes.end());
        const auto newMapSize = static_cast<uint32_t>(mapSize - entryLength);
        for (size_t i = 0; i < 4; ++i) {
            out[mapSizeAt + i] = static_cast<uint8_t>(newMapSize >> (8 * i));
        }
        const auto newCount = static_cast<uint16_t>(blockCount - 1);
        out[countAt] = static_cast<uint8_t>(newCount & 0xFF);
        out[countAt + 1] = static_cast<uint8_t>(newCount >> 8);
        // The checksum block ends the file: its value covers every byte before it.
        if (entries.back().name == "Cksum" && out.size() >= 2) {
            const uint16_t checksum = ComputeSorChecksum(std::span<const uint8_t>(out.data(), out.size() - 2));
            out[out.size() - 2] = static_cast<uint8_t>(checksum & 0xFF);
            out[out.size() - 1] = static_cast<uint8_t>(checksum >> 8);
        }
        return true;
    }
    return false;
}

} // namespace sortest
