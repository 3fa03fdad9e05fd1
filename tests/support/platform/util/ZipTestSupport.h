#pragma once
// Hand-made ZIP archives for the extractor tests: members with any name,
// method, flags and sizes, laid out as local headers, central directory and
// end record.

#include "platform/util/ZipRecord.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace lumidoc::util::test {

struct CraftedMember {
    std::string name;
    std::string data; // the bytes stored as the member's data
    uint16_t method = kZipMethodStored;
    uint16_t flags = 0;
    std::optional<uint32_t> uncompressedSize{}; // default: the data's size
    std::optional<uint32_t> crc32{};            // default: CRC-32 of the data
};

template <typename Record>
void AppendRecord(std::string& out, const Record& record)
{
    out.append(reinterpret_cast<const char*>(&record), sizeof(record));
}

inline std::string BuildArchive(const std::vector<CraftedMember>& members)
{
    std::string local;
    std::string central;
    for (const CraftedMember& m : members) {
        const auto offset = static_cast<uint32_t>(local.size());
        const uint32_t crc = m.crc32.value_or(Crc32(m.data.size(), m.data.data()));
        const uint32_t size = m.uncompressedSize.value_or(static_cast<uint32_t>(m.data.size()));
        const auto nameLength = static_cast<uint16_t>(m.name.size());
        const auto dataLength = static_cast<uint32_t>(m.data.size());
        AppendRecord(local, ZipLocalHeader{kZipLocalSignature, 20, m.flags, m.method, 0, 0x21, crc, dataLength, size,
                                           nameLength, 0});
        local += m.name;
        local += m.data;
        AppendRecord(central, ZipCentralHeader{kZipCentralSignature, 20, 20, m.flags, m.method, 0, 0x21, crc,
                                               dataLength, size, nameLength, 0, 0, 0, 0, 32, offset});
        central += m.name;
    }
    const auto count = static_cast<uint16_t>(members.size());
    std::string archive = local + central;
    AppendRecord(archive, ZipEndRecord{kZipEndSignature, 0, 0, count, count, static_cast<uint32_t>(central.size()),
                                       static_cast<uint32_t>(local.size()), 0});
    return archive;
}

} // namespace lumidoc::util::test
