/*
 * Checks the SOR checksum function against fixed results, then the block that puts such a sum at
 * the end of a file. The function takes a plain byte span, while the block sums what the writer
 * already holds, so it has to be written after the data it covers.
 */
#include "fileio/sor/SorChecksum.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(SorChecksumTest, IsCrc16WithPolynomial1021AndInitialValueFFFF)
{
    struct Case {
        std::string_view bytes;
        uint16_t crc;
    };
    const Case cases[] = {
        {"123456789", 0x29B1},
        {"", 0xFFFF},
        {"A", 0xB915},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ComputeSorChecksum(AsBytes(c.bytes)), c.crc);
    }
}

TEST(SorChecksumTest, TheBlockEndsWithTheChecksumOfEveryByteBeforeIt)
{
    CSorChecksumBlock block;
    block.Initialize();
    block.SetChecksum(0x1234); // the stored value is never written
    EXPECT_EQ(block.GetWrittenSize(), 8);
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) {
        out.Text("Map");
        block.Write(out);
    });
    ASSERT_EQ(image.size(), 4u + 8u);
    EXPECT_EQ(sortest::TextAt(image, 4, 6), std::string("Cksum\0", 6));
    // Covers 10 of the 12 bytes: "Map" and "Cksum", each with its terminating zero. The block's
    // own name is part of the sum; only the two checksum bytes stay out.
    const std::span<const uint8_t> covered(image.data(), image.size() - 2);
    EXPECT_EQ(sortest::U16At(image, image.size() - 2), ComputeSorChecksum(covered));
}

TEST(SorChecksumTest, InitializeRestoresNameAndValue)
{
    CSorChecksumBlock block;
    block.SetName("X");
    block.SetChecksum(9);
    block.Initialize();
    EXPECT_STREQ(block.GetName(), "Cksum");
    EXPECT_EQ(block.GetChecksum(), 0);
}

} // namespace
