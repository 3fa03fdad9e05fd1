#pragma once
// The map of a SOR file: its header (name "Map", revision, size of the whole
// map block, number of blocks with the map itself) and one entry per block
// (name, revision, size of the block with its name), in file order.

#include "fileio/sor/SorMapRecord.h"

#include <cstdint>
#include <span>

inline constexpr char kSorMapName[] = "Map";
// The file's map header: "Map" and its zero byte, revision 200, 7 blocks by
// default.
using CSorMapBlockHeader = TSorMapHeader<sizeof kSorMapName, kSorMapName, 200, 7>;

// One entry of the file's map (name kept to 15 characters, revision 200 by
// default).
using CSorMapBlock = TSorMapEntry<16, 200>;

// True when the file begins with "Map" and a zero byte (issue 2); anything
// else is read as issue 1.
bool IsSorIssue2(std::span<const uint8_t> file);

// Reads the map from the cursor at the file's first byte into the header and
// the entries. The entries end where the map's size says; false when the
// header announces 32 blocks or more, the entries overrun the map's size or
// outnumber the span, or the bytes run out. The header's block count becomes
// the number of entries read + 1, whatever the file said.
bool ReadSorMap(CByteReader& in, bool issue2, CSorMapBlockHeader& header, std::span<CSorMapBlock> entries);
