#pragma once
// A copy of a SOR file (version 1 or 2) with the supplier name of its
// supplier parameters block replaced: the block's size in the map follows
// the new name, every other byte stays as it was, and the checksum block's
// value is computed again. Support tools and tests use it to turn public
// sample files into files of the maker.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// False when the bytes are no SOR file with a map and a supplier block, or
// the new name is longer than 255 bytes.
bool RelabelSorSupplier(std::span<const uint8_t> bytes, const char* supplierName, std::vector<uint8_t>& out);

// What a file's bytes are as a SOR file, so that a refusal can say why: no
// SOR file at all (no map of either version), a damaged one (its map cannot
// be read, or its blocks need more bytes than the file holds: truncated), or
// a whole one, with its supplier name when it has a supplier block.
enum class SorFileShape : uint8_t { kNotSor, kDamaged, kWhole };
struct SorFileInspection {
    SorFileShape shape = SorFileShape::kNotSor;
    uint64_t neededBytes = 0; // the map's and the blocks' sizes together
    bool hasSupplier = false;
    std::string supplierName;
};
// Version-1 files start with their revision number in this range.
inline constexpr uint16_t kSorVersion1FirstRevision = 100;
inline constexpr uint16_t kSorVersion1LastRevision = 199;
SorFileInspection InspectSorFile(std::span<const uint8_t> bytes);
