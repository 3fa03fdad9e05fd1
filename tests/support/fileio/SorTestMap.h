#pragma once
// The map of a SOR file (version 1 or 2) as the tests' file editors read it:
// each block's name, its entry in the map and where its bytes lie.

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorChecksum.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace sortest {

struct SorMapEntry {
    std::string name;
    size_t mapStart; // the entry's first byte in the map
    size_t mapEnd;   // one past its size field
    uint32_t size;
    size_t offset;   // the block's first byte in the file
};

struct SorMap {
    bool version2 = false;
    size_t mapSizeAt = 0;
    uint32_t mapSize = 0;
    size_t countAt = 0;
    uint16_t blockCount = 0;
    std::vector<SorMapEntry> entries;

    const SorMapEntry* Find(const std::string& name) const
    {
        for (const SorMapEntry& entry : entries) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }
};

// False when the bytes are no SOR file with a map that fits them.
inline bool ReadSorMap(std::span<const uint8_t> bytes, SorMap& map)
{
    CByteReader in(bytes);
    map.version2 = bytes.size() >= 4 && std::memcmp(bytes.data(), "Map\0", 4) == 0;
    if (map.version2) {
        in.MoveBy(4);
    }
    in.U16(); // revision
    map.mapSizeAt = in.Position();
    map.mapSize = in.U32();
    map.countAt = in.Position();
    map.blockCount = in.U16();
    map.entries.clear();
    size_t offset = map.mapSize;
    for (uint16_t i = 1; i < map.blockCount && !in.Failed(); ++i) {
        SorMapEntry entry;
        entry.mapStart = in.Position();
        for (uint8_t c = in.U8(); !in.Failed() && c != 0; c = in.U8()) {
            entry.name.push_back(static_cast<char>(c));
        }
        in.U16(); // revision
        entry.size = in.U32();
        entry.mapEnd = in.Position();
        entry.offset = offset;
        offset += entry.size;
        map.entries.push_back(entry);
    }
    return !in.Failed() && map.mapSize <= bytes.size() && map.blockCount >= 2 && offset <= bytes.size();
}

inline void PutSorU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutSorU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline uint32_t GetSorU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

// The checksum block ends the file: its value covers every byte before it.
inline void RenewSorChecksum(const SorMap& map, std::vector<uint8_t>& bytes)
{
    if (!map.entries.empty() && map.entries.back().name == "Cksum" && bytes.size() >= 2) {
        PutSorU16(bytes, bytes.size() - 2, ComputeSorChecksum(std::span<const uint8_t>(bytes.data(), bytes.size() - 2)));
    }
}

} // namespace sortest
