/*
 * Computes the CRC a byte at a time from a 256-entry table built at compile time, and writes the
 * checksum block over whatever the writer already holds, so that block has to be written last.
 */
#include "fileio/sor/SorChecksum.h"

#include "fileio/io/ByteCursor.h"

#include <array>

namespace {

constexpr uint16_t kPolynomial = 0x1021;
constexpr uint16_t kInitialValue = 0xFFFF;

constexpr std::array<uint16_t, 256> MakeChecksumTable()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ kPolynomial : crc << 1);
        }
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kChecksumTable = MakeChecksumTable();

} // namespace

uint16_t ComputeSorChecksum(std::span<const uint8_t> bytes)
{
    uint16_t crc = kInitialValue;
    for (uint8_t byte : bytes) {
        // The register's high byte xored with the input picks the entry: from 0xFFFF, a first byte
        // of 0x00 picks entry 0xFF.
        crc = static_cast<uint16_t>((crc << 8) ^ kChecksumTable[((crc >> 8) ^ byte) & 0xFF]);
    }
    return crc;
}

void CSorChecksumBlock::Initialize()
{
    *this = CSorChecksumBlock();
}

void CSorChecksumBlock::Write(CByteWriter& out) const
{
    // The name goes out first because the checksum covers it too.
    out.Text(name_);
    out.U16(ComputeSorChecksum(out.Written()));
}

int32_t CSorChecksumBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
