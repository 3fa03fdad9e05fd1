#include "platform/util/DottedAddress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace lumidoc::util {
namespace {

using Octets = std::array<uint8_t, 4>;

TEST(DottedAddressTest, ParseReadsFourDecimalOctets)
{
    struct Case {
        const char* text;
        Octets octets;
    };
    const Case cases[] = {
        {"192.168.1.20", {192, 168, 1, 20}},
        {"0.0.0.0", {0, 0, 0, 0}},
        {"255.255.255.255", {255, 255, 255, 255}},
        {"010.001.1.2", {10, 1, 1, 2}},
        {"000000.1.2.34", {0, 1, 2, 34}},
    };
    for (const Case& c : cases) {
        Octets octets{9, 9, 9, 9};
        EXPECT_EQ(ParseDottedAddress(c.text, octets), 0) << c.text;
        EXPECT_EQ(octets, c.octets) << c.text;
    }
}

TEST(DottedAddressTest, ParseRefusesAnythingElseAndLeavesTheOctets)
{
    const char* const refused[] = {
        "1.2.3",            // shorter than 7 characters
        "1.2.3.4.5",        // a fifth run
        "10.20.30",         // two separators
        "256.1.1.1",        // an octet above 255 is not cut to its low 8 bits
        "1.1.1.300",
        "1.1.1.99999",
        "1.2.3.4.",
        ".1.2.3.4",
        "1..2.3.4",
        "1.2.3.x",
        "1.2.3.4 ",
        " 1.2.3.4",
        "-1.2.3.4",
        "1.2.3.4444444444", // longer than 15
        "",
    };
    for (const char* text : refused) {
        Octets octets{9, 9, 9, 9};
        EXPECT_EQ(ParseDottedAddress(text, octets), -1) << '"' << text << '"';
        EXPECT_EQ(octets, (Octets{9, 9, 9, 9})) << text;
    }
    Octets octets{};
    EXPECT_EQ(ParseDottedAddress(nullptr, octets), -1);
}

TEST(DottedAddressTest, FormatRoundTripsAndStaysInsideTheBuffer)
{
    char text[kDottedAddressSize];
    const Octets octets{255, 255, 255, 0};
    EXPECT_EQ(FormatDottedAddress(octets, text, sizeof text), 0);
    EXPECT_STREQ(text, "255.255.255.0");

    Octets parsed{};
    ASSERT_EQ(ParseDottedAddress(text, parsed), 0);
    EXPECT_EQ(parsed, octets);

    char small[6];
    EXPECT_EQ(FormatDottedAddress(Octets{192, 168, 100, 200}, small, sizeof small), 0);
    EXPECT_STREQ(small, "192.1");
    EXPECT_EQ(FormatDottedAddress(octets, nullptr, 0), 0);
}

TEST(DottedAddressTest, DottedQuadNamesFollowTheSameRules)
{
    Octets octets{7, 7, 7, 7};
    EXPECT_EQ(ParseDottedQuad("192.168.0.2", octets), 0);
    EXPECT_EQ(octets, (Octets{192, 168, 0, 2}));
    for (const char* text : {"1.2.3", "1234567", "256.1.1.1", "1a.2.3.4"}) {
        Octets untouched{7, 7, 7, 7};
        EXPECT_EQ(ParseDottedQuad(text, untouched), -1) << text;
        EXPECT_EQ(untouched, (Octets{7, 7, 7, 7})) << text;
    }
    const Octets address{10, 0, 0, 255};
    char text[kDottedAddressSize];
    EXPECT_EQ(FormatDottedQuad(address, text, sizeof text), 0);
    EXPECT_STREQ(text, "10.0.0.255");
}

} // namespace
} // namespace lumidoc::util
