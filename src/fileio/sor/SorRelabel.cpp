#include "fileio/sor/SorRelabel.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorChecksum.h"

#include <cstring>
#include <string>

namespace {

struct SorRelabelEntry {
    std::string name;
    size_t sizeOffset; // where the entry's 32-bit size lies in the map
    uint32_t size;
};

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

// The map of a SOR file: whether it is of version 2, the map's size and its
// entries; false when the bytes hold no whole map.
bool ReadSorRelabelMap(std::span<const uint8_t> bytes, bool& version2, uint32_t& mapSize,
                       std::vector<SorRelabelEntry>& entries)
{
    CByteReader in(bytes);
    version2 = bytes.size() >= 4 && std::memcmp(bytes.data(), "Map\0", 4) == 0;
    if (version2) {
        in.MoveBy(4);
    }
    in.U16(); // revision
    mapSize = in.U32();
    const uint16_t blockCount = in.U16();
    entries.clear();
    for (uint16_t i = 1; i < blockCount && !in.Failed(); ++i) {
        SorRelabelEntry entry;
        entry.name = ReadSorRelabelText(in);
        in.U16();
        entry.sizeOffset = in.Position();
        entry.size = in.U32();
        entries.push_back(entry);
    }
    return !in.Failed() && mapSize <= bytes.size();
}

// Where the supplier block's name lies: the block's offset, and the name's
// start and end (after its zero byte) within the block; false without one.
bool FindSorRelabelSupplier(std::span<const uint8_t> bytes, bool version2, uint32_t mapSize,
                            const std::vector<SorRelabelEntry>& entries, const SorRelabelEntry*& found,
                            size_t& offset, size_t& nameStart, size_t& nameEnd, std::string& name)
{
    offset = mapSize;
    for (const SorRelabelEntry& entry : entries) {
        if (entry.name != "SupParams") {
            offset += entry.size;
            continue;
        }
        if (offset + entry.size > bytes.size()) {
            return false;
        }
        CByteReader block(bytes.subspan(offset, entry.size));
        if (version2 && ReadSorRelabelText(block) != "SupParams") {
            return false;
        }
        nameStart = block.Position();
        name = ReadSorRelabelText(block);
        nameEnd = block.Position();
        found = &entry;
        return !block.Failed();
    }
    return false;
}

} // namespace

bool RelabelSorSupplier(std::span<const uint8_t> bytes, const char* supplierName, std::vector<uint8_t>& out)
{
    if (supplierName == nullptr || std::strlen(supplierName) > 255) {
        return false;
    }
    bool version2 = false;
    uint32_t mapSize = 0;
    std::vector<SorRelabelEntry> entries;
    const SorRelabelEntry* entry = nullptr;
    size_t offset = 0;
    size_t nameStart = 0;
    size_t nameEnd = 0;
    std::string oldName;
    if (!ReadSorRelabelMap(bytes, version2, mapSize, entries) ||
        !FindSorRelabelSupplier(bytes, version2, mapSize, entries, entry, offset, nameStart, nameEnd, oldName)) {
        return false;
    }
    const std::string newName = supplierName;
    out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + nameStart));
    out.insert(out.end(), newName.begin(), newName.end());
    out.push_back(0);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + nameEnd), bytes.end());
    const auto newSize = static_cast<uint32_t>(entry->size - oldName.size() + newName.size());
    StoreSorRelabelU32(out, entry->sizeOffset, newSize);
    // The checksum block ends the file: its value covers every byte before it.
    if (entries.back().name == "Cksum" && out.size() >= 2) {
        const uint16_t checksum = ComputeSorChecksum(std::span<const uint8_t>(out.data(), out.size() - 2));
        out[out.size() - 2] = static_cast<uint8_t>(checksum & 0xFF);
        out[out.size() - 1] = static_cast<uint8_t>(checksum >> 8);
    }
    return true;
}

SorFileInspection InspectSorFile(std::span<const uint8_t> bytes)
{
    // A version-1 map starts with its revision, its size and its block count.
    constexpr size_t kSorVersion1MapHead = 8;
    SorFileInspection result;
    bool version2 = false;
    uint32_t mapSize = 0;
    std::vector<SorRelabelEntry> entries;
    const bool mapRead = ReadSorRelabelMap(bytes, version2, mapSize, entries);
    // Version 1 has no "Map" name: its first word is the revision, 100 to 199.
    const uint16_t revision = bytes.size() >= 2 ? static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)) : 0;
    // A version-1 map cut by the file's end still tells its size.
    const bool version1 = revision >= kSorVersion1FirstRevision && revision <= kSorVersion1LastRevision &&
                          bytes.size() >= kSorVersion1MapHead &&
                          (mapRead ? !entries.empty() : mapSize > bytes.size());
    if (!version2 && !version1) {
        return result;
    }
    result.neededBytes = mapSize;
    for (const SorRelabelEntry& entry : entries) {
        result.neededBytes += entry.size;
    }
    if (!mapRead || result.neededBytes > bytes.size()) {
        result.shape = SorFileShape::kDamaged;
        return result;
    }
    result.shape = SorFileShape::kWhole;
    const SorRelabelEntry* entry = nullptr;
    size_t offset = 0;
    size_t nameStart = 0;
    size_t nameEnd = 0;
    result.hasSupplier =
        FindSorRelabelSupplier(bytes, version2, mapSize, entries, entry, offset, nameStart, nameEnd, result.supplierName);
    return result;
}

