/*
 * Checks the helpers that store numbers most significant byte first, reading and writing the same
 * tables of bytes and values. A read gives its value twice, as the result and through the pointer,
 * while a write returns 0.
 */
#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ByteOrderTest, SixteenBitValuesAreMostSignificantByteFirst)
{
    struct Case {
        std::array<uint8_t, 2> bytes;
        uint16_t value;
    };
    // 0x12 * 256 + 0x34 = 0x1234. With the bytes swapped, the last case would read 0x8000 instead
    // of 0x0080.
    const Case cases[] = {{{0x12, 0x34}, 0x1234}, {{0xFF, 0x01}, 0xFF01}, {{0x00, 0x80}, 0x0080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        uint16_t value = 0;
        EXPECT_EQ(OsReadBE16(c.bytes.data(), &value), c.value);
        EXPECT_EQ(value, c.value);
        std::array<uint8_t, 2> written{};
        EXPECT_EQ(OsWriteBE16(c.value, written.data()), 0);
        EXPECT_EQ(written, c.bytes);
    }
}

TEST(ByteOrderTest, ThirtyTwoBitValuesAreMostSignificantByteFirst)
{
    struct Case {
        std::array<uint8_t, 4> bytes;
        uint32_t value;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x01020304u},
        {{0xFF, 0xFF, 0xFF, 0xFE}, 0xFFFFFFFEu},
        {{0xDE, 0xAD, 0xBE, 0xEF}, 0xDEADBEEFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        uint32_t value = 0;
        EXPECT_EQ(OsReadBE32(c.bytes.data(), &value), c.value);
        EXPECT_EQ(value, c.value);
        std::array<uint8_t, 4> written{};
        EXPECT_EQ(OsWriteBEU32(c.value, written.data()), 0);
        EXPECT_EQ(written, c.bytes);
        // Cleared so that the signed writer has to fill the bytes itself. It gets 0xFFFFFFFE as -2
        // and must write the same four bytes as the unsigned one.
        written = {};
        EXPECT_EQ(OsWriteBE32(static_cast<int32_t>(c.value), written.data()), 0);
        EXPECT_EQ(written, c.bytes);
    }
}

TEST(ByteOrderTest, SingleBytesAndWireOrder)
{
    const uint8_t source = 0xC3;
    uint8_t destination = 0;
    EXPECT_EQ(OsReadByte(&source, &destination), 0xC3);
    EXPECT_EQ(destination, 0xC3);
    EXPECT_EQ(OsWriteByte(0x5A, &destination), 0);
    EXPECT_EQ(destination, 0x5A);
    EXPECT_EQ(OsIsWireOrderNative(), 0);
}

} // namespace
