/*
 * Rebuilds a SOR file around a new supplier name in one pass: it reads the map into a list of
 * entries, walks the block sizes to the supplier block, splices the name in, then corrects the
 * size in the map and the checksum. The order matters, because the checksum covers the corrected
 * size as well. The output vector is written to once the block and its old name have been read
 * successfully.
 */
#include "fileio/SorRelabel.h"

#include "fileio/ByteCursor.h"
#include "fileio/SorChecksum.h"

#include <cstring>
#include <string>

namespace {

struct SorRelabelEntry {
    std::string name;
    size_t sizeOffset; // where the entry's 32-bit size lies in the map
    uint32_t size;
};

// Stores the low byte first, so 0x0102 becomes 02 01 00 00. The four bytes from offset must
// already exist.
void StoreSorRelabelU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The text at the reader's position without its zero byte.
std::string ReadSorRelabelText(CByteReader& in)
{
    std::string text;
    for (uint8_t c = in.U8(); !in.Failed() && c != 0; c = in.U8()) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

} // namespace

bool RelabelSorSupplier(std::span<const uint8_t> bytes, const char* supplierName, std::vector<uint8_t>& out)
{
    if (supplierName == nullptr || std::strlen(supplierName) > 255) {
        return false;
    }
    CByteReader in(bytes);
    // A version 2 file opens with the map's own name, which is skipped here; a version 1 file
    // begins directly with the revision.
    const bool version2 = bytes.size() >= 4 && std::memcmp(bytes.data(), "Map\0", 4) == 0;
    if (version2) {
        in.MoveBy(4);
    }
    in.U16(); // revision
    const uint32_t mapSize = in.U32();
    const uint16_t blockCount = in.U16();
    std::vector<SorRelabelEntry> entries;
    // Counts from 1 because the block count includes the map itself: a count of 5 means four
    // entries follow.
    for (uint16_t i = 1; i < blockCount && !in.Failed(); ++i) {
        SorRelabelEntry entry;
        entry.name = ReadSorRelabelText(in);
        in.U16();
        entry.sizeOffset = in.Position();
        entry.size = in.U32();
        entries.push_back(entry);
    }
    if (in.Failed() || mapSize > bytes.size()) {
        return false;
    }
    // The blocks follow the map in the order of its entries, so a block's start is the map size
    // plus the sizes of the blocks before it.
    size_t offset = mapSize;
    for (const SorRelabelEntry& entry : entries) {
        if (entry.name != "SupParams") {
            offset += entry.size;
            continue;
        }
        if (offset + entry.size > bytes.size()) {
            return false;
        }
        // The reader is confined to this block, so a name without a zero byte fails instead of
        // running on into the next block.
        CByteReader block(bytes.subspan(offset, entry.size));
        // Version 2 blocks repeat their name in front of their contents; reading it also moves the
        // reader on to the supplier name.
        if (version2 && ReadSorRelabelText(block) != "SupParams") {
            return false;
        }
        const size_t nameStart = block.Position();
        const std::string oldName = ReadSorRelabelText(block);
        if (block.Failed()) {
            return false;
        }
        const size_t nameEnd = block.Position(); // after the zero byte
        const std::string newName = supplierName;
        out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + nameStart));
        out.insert(out.end(), newName.begin(), newName.end());
        out.push_back(0);
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + nameEnd), bytes.end());
        // The zero byte is counted in both sizes and cancels out: a block of 60 bytes whose name
        // grows from 4 to 7 characters becomes 63.
        const auto newSize = static_cast<uint32_t>(entry.size - oldName.size() + newName.size());
        // The size field lies in the map, ahead of the replaced name, so its offset in the input
        // holds for the output too.
        StoreSorRelabelU32(out, entry.sizeOffset, newSize);
        // The checksum block ends the file: its value covers every byte before it.
        if (!entries.empty() && entries.back().name == "Cksum" && out.size() >= 2) {
            // The last two bytes are the stored checksum itself and stay out of the sum; the
            // result goes there low byte first.
            const uint16_t checksum = ComputeSorChecksum(std::span<const uint8_t>(out.data(), out.size() - 2));
            out[out.size() - 2] = static_cast<uint8_t>(checksum & 0xFF);
            out[out.size() - 1] = static_cast<uint8_t>(checksum >> 8);
        }
        return true;
    }
    return false;
}
