#pragma once
// A copy of a SOR file (version 1 or 2) with the supplier name of its
// supplier parameters block replaced: the block's size in the map follows
// the new name, every other byte stays as it was, and the checksum block's
// value is computed again. Support tools and tests use it to turn public
// sample files into files of the maker.

#include <cstdint>
#include <span>
#include <vector>

// False when the bytes are no SOR file with a map and a supplier block, or
// the new name is longer than 255 bytes.
bool RelabelSorSupplier(std::span<const uint8_t> bytes, const char* supplierName, std::vector<uint8_t>& out);
