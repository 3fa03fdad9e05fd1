/*
 * Drives the network base gram through Dispatch and compares the outcome with the raw bytes of its
 * block. NetworkGram wraps the building of requests and opens the block, so a test can set through
 * one route and check through the other, or plant values that no setter was asked to store. Copies
 * of the block taken before refused requests show that a refusal changes nothing. Two further
 * subclasses override one operation each to show how its result travels back through Dispatch.
 */
#include "support/params/areas/AreaRequestSupport.h"

#include "params/GramContainers.h"
#include "params/areas/NetworkBaseGram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace lumidoc::test {
namespace {

class NetworkGram : public CNetworkBaseGram {
public:
    NetworkGram() : CNetworkBaseGram(nullptr) {}
    // Returns the live block and not a copy, so a write through this reference changes what the
    // gram answers next. Tests that need a snapshot copy it into a NetworkBlock of their own.
    NetworkBlock& Block() { return *static_cast<NetworkBlock*>(GetDataBlock()); }
    const uint8_t* Bytes() { return static_cast<const uint8_t*>(GetDataBlock()); }

    int32_t Dispatch16(uint32_t function, uint16_t value, uint32_t index = 0)
    {
        GramFunctionRequest request = SetRequest16(kAreaNetwork, function, value, index);
        return Dispatch(&request);
    }
    int32_t SetText(uint32_t function, const char* text, uint32_t index = 0)
    {
        GramFunctionRequest request = TextRequest(kAreaNetwork, function, kOperationSet, text, index);
        return Dispatch(&request);
    }
    // The buffer starts full of '#' and the length is bounded, so a get that wrote no terminator
    // gives a string of '#' and not a read past the buffer.
    std::string GetText(uint32_t function, uint32_t index = 0)
    {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        GramFunctionRequest request = TextRequest(kAreaNetwork, function, kOperationGet, buffer, index);
        EXPECT_EQ(Dispatch(&request), 0);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
};

// Copies a block field into a std::array, because built-in arrays would compare by address.
std::array<uint16_t, 4> Octets(const uint16_t (&field)[4])
{
    return {field[0], field[1], field[2], field[3]};
}

TEST(NetworkBaseGramTest, AddressTextRoundTripsThroughTheOctets)
{
    NetworkGram gram;
    EXPECT_EQ(gram.SetText(37, "192.168.1.20"), 0);
    EXPECT_EQ(Octets(gram.Block().IpAddressOctets), (std::array<uint16_t, 4>{192, 168, 1, 20}));
    EXPECT_EQ(gram.GetText(37), "192.168.1.20");

    // Function 100 reads one octet of the same address by index: entry 3 is the 20 at its end,
    // answered as 32 bits.
    GramFunctionRequest request = GetRequest(kAreaNetwork, 100, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 20u);
    EXPECT_TRUE(RestUntouched(request, 4));

    // The text shows the low 8 bits of each stored octet.
    gram.Block().GatewayOctets[0] = 0x1FF;
    // 0x1FF keeps 0xFF, which is 255. The other three octets are still zero in this new gram.
    EXPECT_EQ(gram.GetText(39), "255.0.0.0");
}

TEST(NetworkBaseGramTest, AddressTextsThatDoNotParseChangeNothing)
{
    NetworkGram gram;
    // The default mask gives a known value that none of the texts below could produce, even in
    // part.
    gram.SetDefaults();
    // The texts cover too few parts, a part above 255, too many parts, a non-digit, an empty text
    // and a number that does not fit in 32 bits. The mask must keep even its first octet, so the
    // text has to be judged before any octet is stored.
    for (const char* text : {"1.2.3", "256.1.1.1", "1.2.3.4.5", "10.0.0.x", "", "1.2.3.4567890123"}) {
        EXPECT_EQ(gram.SetText(38, text), 1) << text;
        EXPECT_EQ(Octets(gram.Block().NetMaskOctets), (std::array<uint16_t, 4>{255, 255, 255, 0}))
            << text;
    }
    // A null text answers 0, while an empty one is refused with 1.
    GramFunctionRequest request = TextRequest(kAreaNetwork, 38, kOperationSet, nullptr);
    EXPECT_EQ(gram.Dispatch(&request), 0);
}

// An octet set that refuses the third octet, to show the text set goes
// through the octet operations.
class RefusingGram : public NetworkGram {
public:
    int32_t SetNetMaskOctet(uint16_t index, uint16_t value) override
    {
        // The 9 differs from the 1 that the text set answers, so the test can see that a refusal
        // is reported as 1 and not handed on as it is.
        return index == 2 ? 9 : CNetworkBaseGram::SetNetMaskOctet(index, value);
    }
};

TEST(NetworkBaseGramTest, AddressTextStopsAtTheFirstRefusedOctet)
{
    RefusingGram gram;
    EXPECT_EQ(gram.SetText(38, "255.255.0.0"), 1);
    // Octets stored before the refusal stay. The last two would be 0 here in any case, so this
    // text does not yet show that the set stops.
    EXPECT_EQ(Octets(gram.Block().NetMaskOctets), (std::array<uint16_t, 4>{255, 255, 0, 0}));
    gram.Block().NetMaskOctets[1] = 7;
    EXPECT_EQ(gram.SetText(38, "1.2.3.4"), 1);
    // This text shows the stop: octets 0 and 1 are overwritten with 1 and 2, but the 4 for octet 3
    // never arrives. There is no return to the earlier mask.
    EXPECT_EQ(Octets(gram.Block().NetMaskOctets), (std::array<uint16_t, 4>{1, 2, 0, 0}));
}

TEST(NetworkBaseGramTest, IndexedFunctionsTestEveryIndex)
{
    NetworkGram gram;
    struct Case {
        uint32_t function;
        uint32_t count;
        size_t offset;  // of entry 0
        size_t stride;
    };
    // The rows give function, entry count, offset and stride. The entries of function 106 are 4
    // bytes apart, yet they too keep just the low 16 bits of the value.
    const Case cases[] = {
        {100, 4, 36, 2}, {101, 4, 44, 2}, {102, 4, 52, 2},
        {103, 8, 94, 2}, {105, 3, 390, 2}, {106, 4, 568, 4},
    };
    for (const Case& c : cases) {
        for (uint32_t index = 0; index < c.count; ++index) {
            // 32 bits in, the low 16 bits stored.
            GramFunctionRequest request = SetRequest32(kAreaNetwork, c.function, 0x70000 + index + 1, index);
            EXPECT_EQ(gram.Dispatch(&request), 0);
            uint32_t stored = 0;
            // Copies 2 or 4 bytes into a zeroed word. With 2 bytes this gives the right number
            // because the low byte is stored first.
            std::memcpy(&stored, gram.Bytes() + c.offset + c.stride * index, c.stride);
            EXPECT_EQ(stored, index + 1) << c.function << "[" << index << "]";
            request = GetRequest(kAreaNetwork, c.function, index);
            EXPECT_EQ(gram.Dispatch(&request), 0);
            EXPECT_EQ(request.GetValue32(), index + 1);
        }
        const NetworkBlock before = gram.Block();
        // The first index past the end and larger ones are refused with 1 for both set and get,
        // and the get must leave its request unanswered.
        for (uint32_t index : {c.count, c.count + 1, 0xFFFFu, 0x10000u + c.count}) {
            GramFunctionRequest request = SetRequest32(kAreaNetwork, c.function, 77, index);
            EXPECT_EQ(gram.Dispatch(&request), 1) << c.function << "[" << index << "]";
            request = GetRequest(kAreaNetwork, c.function, index);
            EXPECT_EQ(gram.Dispatch(&request), 1) << c.function << "[" << index << "]";
            EXPECT_TRUE(RestUntouched(request, 0));
        }
        EXPECT_EQ(std::memcmp(&before, gram.GetDataBlock(), sizeof before), 0) << c.function;
    }
    // Index 5 of function 103 is octet 1 of the second address, at 94 + 8 + 2.
    EXPECT_EQ(gram.Block().AddressPairOctets[5], 6);
    // The loop left index + 1 in each entry, so the second address, entries 4 to 7, reads 5, 6, 7,
    // 8.
    std::array<uint16_t, 4> pair{};
    EXPECT_EQ(gram.GetAddressPair(1, pair), 0);
    EXPECT_EQ(pair, (std::array<uint16_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(gram.GetAddressPair(2, pair), 1);
    // Called directly, the octet getter has no result to refuse with and gives 0 past the end. The
    // stored octets are 1 to 4, so this 0 cannot be one of them.
    EXPECT_EQ(gram.GetIpAddressOctet(4), 0);
}

TEST(NetworkBaseGramTest, TextPairIsIndexedAndBounded)
{
    NetworkGram gram;
    EXPECT_EQ(gram.SetText(104, "second", 1), 0);
    EXPECT_EQ(std::string(gram.Block().TextPair[1].text), "second");
    EXPECT_EQ(gram.GetText(104, 1), "second");
    // The snapshot includes "second", so the final comparison also shows that the refused set did
    // not touch the last valid entry.
    const NetworkBlock before = gram.Block();
    EXPECT_EQ(gram.SetText(104, "third", 2), 1);
    char buffer[32] = "kept";
    GramFunctionRequest request = TextRequest(kAreaNetwork, 104, kOperationGet, buffer, 2);
    EXPECT_EQ(gram.Dispatch(&request), 1);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(std::memcmp(&before, gram.GetDataBlock(), sizeof before), 0);
}

TEST(NetworkBaseGramTest, TextSetsReadNoMoreThanTheFieldHolds)
{
    NetworkGram gram;
    struct Case {
        uint32_t function;
        char* field;
        size_t size;
    };
    // The table below points into the live block, so each check sees the bytes the set has just
    // written.
    NetworkBlock& b = gram.Block();
    const Case cases[] = {
        {4, b.NetworkText4, 30},   {5, b.ControlUserName, 15}, {6, b.ControlPassword, 15},
        {9, b.NetworkText9, 30},   {10, b.NetworkText10, 40},  {11, b.NetworkText11, 30},
        {15, b.NetworkText15, 30}, {16, b.NetworkText16, 15},  {17, b.NetworkText17, 15},
        {20, b.NetworkText20, 30}, {21, b.NetworkText21, 30},  {33, b.NetworkText33, 30},
        {36, b.NetworkText36, 43},
    };
    const std::string longText(80, 'x');
    for (const Case& c : cases) {
        // A short caller text in a buffer of its own size: nothing beyond it is read.
        auto shortText = std::make_unique<char[]>(3);
        std::memcpy(shortText.get(), "ab", 3);
        // The '#' fill makes leftovers visible: the set must write zeros from the end of the short
        // text to the end of the field.
        std::memset(c.field, '#', c.size);
        EXPECT_EQ(gram.SetText(c.function, shortText.get()), 0);
        EXPECT_STREQ(c.field, "ab");
        EXPECT_EQ(std::string(c.field, c.size), std::string("ab") + std::string(c.size - 2, '\0'));

        // A long one is cut to the field, terminator included.
        EXPECT_EQ(gram.SetText(c.function, longText.c_str()), 0);
        EXPECT_EQ(std::string(c.field), std::string(c.size - 1, 'x')) << c.function;
        // Function 6 is left out because its get gives an empty text, as the password test shows.
        if (c.function != 6) {
            EXPECT_EQ(gram.GetText(c.function), std::string(c.size - 1, 'x')) << c.function;
        }
    }
    // A raw block whose field lacks its terminator still gives a bounded text.
    std::memset(b.NetworkText16, 'y', sizeof b.NetworkText16 + 1);
    // The field is 15 bytes long, so 14 characters come back and one place is kept for the
    // terminator.
    EXPECT_EQ(gram.GetText(16), std::string(14, 'y'));
}

TEST(NetworkBaseGramTest, PasswordIsWriteOnlyThroughDispatch)
{
    NetworkGram gram;
    gram.SetDefaults();
    EXPECT_EQ(gram.SetText(6, "s3cret"), 0);
    // The answer must not depend on where the request comes from, so the origins include local,
    // remote with and without the checked flag, and 0.
    for (uint32_t origin : {kOriginRemote, kOriginRemote | kOriginRemoteChecked, kOriginLocal, 0u}) {
        char buffer[16] = "unchanged";
        GramFunctionRequest request = TextRequest(kAreaNetwork, 6, kOperationGet, buffer);
        request.origin = origin;
        EXPECT_EQ(gram.Dispatch(&request), 0);
        // The buffer held "unchanged", so an empty text means the get did write, and wrote just a
        // terminator.
        EXPECT_STREQ(buffer, "") << origin;
    }
    char stored[16] = {};
    // The direct getter still returns the stored password, so code that holds the gram can use it.
    // The text is withheld in Dispatch.
    gram.GetControlPassword(stored, sizeof stored);
    EXPECT_STREQ(stored, "s3cret");
    EXPECT_EQ(gram.GetText(5), "anonymous"); // the user name stays readable
}

TEST(NetworkBaseGramTest, FactoryBlock)
{
    NetworkGram gram;
    gram.SetDefaults();
    const NetworkBlock& b = gram.Block();
    EXPECT_EQ(gram.GetText(5), "anonymous");
    char password[16] = "x";
    gram.GetControlPassword(password, sizeof password);
    EXPECT_STREQ(password, "");
    EXPECT_EQ(gram.GetText(38), "255.255.255.0");
    EXPECT_EQ(gram.GetText(37), "0.0.0.0");
    EXPECT_EQ(gram.GetText(16), "anonymous");
    EXPECT_EQ(gram.GetText(21), "PASSTHRU");
    uint16_t word174 = 0;
    // Reads this word by its byte offset, which pins its place in the block as well as its value.
    std::memcpy(&word174, gram.Bytes() + 174, 2);
    EXPECT_EQ(word174, 600);
    EXPECT_EQ(b.NetworkValue18, 15);
    EXPECT_EQ(b.NetworkValue23, 15);
    EXPECT_EQ(b.NetworkValue24, 15);
    EXPECT_EQ(b.TimeZoneHour, 9);
    EXPECT_EQ(b.NetworkValue34, 3u);
    EXPECT_EQ(b.PingTargetOctets[0], 192u);
    EXPECT_EQ(b.PingTargetOctets[3], 2u);
    EXPECT_EQ(b.PingFrameLength, 32u);
    EXPECT_EQ(b.PingMode, 1);
    EXPECT_EQ(b.PingFrameCount, 4u);
    EXPECT_EQ(b.PingTime, 10u);
    EXPECT_EQ(b.PingInterval, 3);
    EXPECT_EQ(b.UpnpEnabled, 0);
    // The bytes between fields are zero.
    for (size_t offset : {92u, 93u, 212u, 229u, 245u, 263u, 279u, 466u, 512u, 565u, 590u, 602u, 610u}) {
        EXPECT_EQ(gram.Bytes()[offset], 0) << offset;
    }
}

TEST(NetworkBaseGramTest, ValueWidthsAndRefusedIds)
{
    NetworkGram gram;
    // 32/16: carried as 32 bits, stored and answered as the low 16.
    GramFunctionRequest request = SetRequest32(kAreaNetwork, 18, 65541);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    // 65541 is 0x10005, so the low half is 5.
    EXPECT_EQ(gram.Block().NetworkValue18, 5);
    request = GetRequest(kAreaNetwork, 18);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 5u);

    // Function 45: a 32-bit field written and read as 16 bits.
    EXPECT_EQ(gram.Dispatch16(45, 0xBEEF), 0);
    EXPECT_EQ(gram.Block().NetworkValue45, 0xBEEFu);
    request = GetRequest(kAreaNetwork, 45);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 0xBEEF);
    EXPECT_TRUE(RestUntouched(request, 2));

    // The negative value travels as unsigned bits and must be read as signed again in the block.
    request = SetRequest32(kAreaNetwork, 7, static_cast<uint32_t>(-30));
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.Block().ControlTimeout, -30);

    const NetworkBlock before = gram.Block();
    // An unknown id is refused here with 1, while the Misc and PowerMeter base grams answer 0.
    for (uint32_t function : {8u, 48u, 99u, 107u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationGet, kOperationSet}) {
            request = MakeRequest(kAreaNetwork, function, operation);
            EXPECT_EQ(gram.Dispatch(&request), 1) << function;
            EXPECT_TRUE(RestUntouched(request, 0));
        }
    }
    EXPECT_EQ(std::memcmp(&before, gram.GetDataBlock(), sizeof before), 0);
}

class ResultGram : public NetworkGram {
public:
    // 12 is neither of the usual results 0 and 1, so it can only reach the caller if Dispatch
    // hands it on.
    int32_t RunFunction27() override { return 12; }
};

TEST(NetworkBaseGramTest, FunctionTwentySevenAndRunRows)
{
    ResultGram gram;
    GramFunctionRequest request = SetRequest16(kAreaNetwork, 27, 0);
    EXPECT_EQ(gram.Dispatch(&request), 12);
    // Function 27 runs on a set. A get answers 0 without calling the operation, or the result
    // would be 12 again.
    request = GetRequest(kAreaNetwork, 27);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 0));
    for (uint32_t function : {1u, 13u, 14u, 19u, 46u}) {
        request = SetRequest16(kAreaNetwork, function, 1);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
    }
}

using NetworkRegistrationTest = GramRegistryTest;

TEST_F(NetworkRegistrationTest, ContainersCopyTheWholeBlock)
{
    RegisterNetworkBaseGram();
    CGramOfSync sync;
    CGramOfUpnp upnp;
    ASSERT_NE(sync.GetNetworkGram(), nullptr);
    ASSERT_NE(upnp.GetNetworkGram(), nullptr);
    // The defaults fill the source with nonzero values, so the comparison below cannot pass on two
    // empty blocks.
    sync.GetNetworkGram()->SetDefaults();
    upnp.CopyAreaDataFrom(&sync);
    // 612 is the length in bytes of the compared block, padding included.
    EXPECT_EQ(std::memcmp(upnp.GetNetworkGram()->GetDataBlock(), sync.GetNetworkGram()->GetDataBlock(), 612), 0);
}

} // namespace
} // namespace lumidoc::test
