// The factory-defaults container: every area's block against its factory
// image, byte for byte, and the values its grams answer beside the blocks.
// The Rerouting and Schedule ROM grams are Valid grams; the grams' tests
// check their blocks.

#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "measure/SystemManagerQuery.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace lumidoc::test {
namespace {

// Registers the base gram kinds before a test builds its containers, and clears them afterwards so
// that the next test starts from an empty registry.
class RomGramImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
    }
    void TearDown() override
    {
        // An installed query outlives the test that set it, so it is taken out here; otherwise a
        // later test would still get its language from it.
        SetSystemManagerQuery(nullptr, nullptr, nullptr);
        ClearGramKinds();
    }
};

// Writes 16-bit values back to back from the offset and returns the same image, so calls can be
// chained or end a builder.
BlockImage& Words(BlockImage& image, size_t offset, std::initializer_list<uint16_t> values)
{
    for (uint16_t value : values) {
        image.Word(offset, value);
        offset += 2;
    }
    return image;
}

// The 32-bit counterpart of Words. Values are signed for readability, and the cast keeps their bit
// pattern, so -1 fills four bytes with 0xFF.
BlockImage& Dwords(BlockImage& image, size_t offset, std::initializer_list<int32_t> values)
{
    for (int32_t value : values) {
        image.Dword(offset, static_cast<uint32_t>(value));
        offset += 4;
    }
    return image;
}

// A text and its terminator (the image is zero around it).
BlockImage& Text(BlockImage& image, size_t offset, const char* text)
{
    // Packs two characters into each word, the first in the low byte. The bound includes the
    // terminator: "BIDI01" has six characters, so a fourth, zero word follows at i = 6. There low
    // is 0 and text[i + 1] is not read, as it would lie past the end of the string.
    for (size_t i = 0; i <= std::strlen(text); i += 2) {
        const auto low = static_cast<uint8_t>(text[i]);
        const auto high = low != 0 ? static_cast<uint8_t>(text[i + 1]) : uint8_t{0};
        image.Word(offset + i, static_cast<uint16_t>(low | high << 8));
    }
    return image;
}

// Fills a table of ten 32-bit values by wavelength code.
BlockImage& ByCode(BlockImage& image, size_t offset, std::function<int32_t(int32_t)> value)
{
    // Ten entries of four bytes make a table of 40 bytes, which is the step callers use between
    // neighbouring tables.
    for (int32_t code = 0; code < 10; ++code) {
        image.Dword(offset + 4 * static_cast<size_t>(code), static_cast<uint32_t>(value(code)));
    }
    return image;
}

// As in the other builders, an offset that is not written is expected to be zero, so a new default
// that is not zero must be added here as well.
BlockImage AcquisitionImage()
{
    BlockImage i(84);
    i.Word(22, 3).Dword(28, 3000);
    Words(i, 32, {1, 1, 32, 4});
    Words(i, 42, {3, 0xFFFF, 0xFFFF, 0xFFFF});
    Words(i, 52, {1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    i.Word(66, 1000);
    return Words(i, 76, {1, 1, 1, 1});
}

BlockImage AnalysisImage()
{
    BlockImage i(508);
    i.Word(4, 10).Word(138, 10).Word(392, 1).Dword(408, 100);
    Dwords(i, 428, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF});
    // Twelve dwords from 460 fill the block exactly to its end at 508.
    return Dwords(i, 460, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
}

BlockImage DisplayImage()
{
    BlockImage i(36);
    i.Word(6, 5000).Dword(8, 60000).Word(12, 7500).Word(14, 4).Word(16, 2).Word(18, 2);
    return i.Word(24, 1).Word(30, 1);
}

BlockImage FileImage()
{
    BlockImage i(1240);
    i.Word(2, 1).Word(18, 1);
    Words(i, 590, {1, 18, 2});
    i.Word(922, 1);
    Words(i, 924, {4, 10, 2, 2});
    // Report sections in the preset's order, then the event-table columns.
    const size_t sections[] = {932, 934, 948, 936, 938, 940, 942, 944, 950, 952, 946};
    // Paired with the offsets by index, and those are not in ascending order: the two zeros belong
    // to 948 and 950, and the last flag to 946.
    const uint16_t flags[] = {1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1};
    for (size_t s = 0; s < std::size(sections); ++s) {
        i.Word(sections[s], flags[s]);
    }
    return Words(i, 962, {1, 1, 1, 1, 0, 0, 0, 0, 0});
}

BlockImage PrintImage()
{
    BlockImage i(14);
    return Words(i, 0, {0, 1, 1, 1, 0, 0, 1});
}

BlockImage NetworkImage()
{
    BlockImage i(612);
    // One number per 16-bit word here, whereas the four numbers at 568 take a dword each.
    Words(i, 44, {255, 255, 255, 0});
    i.Word(174, 600);
    Words(i, 176, {15, 15, 15});
    Text(i, 214, "anonymous");
    Text(i, 248, "anonymous");
    Text(i, 430, "PASSTHRU");
    i.Dword(468, 9).Dword(516, 3);
    Dwords(i, 568, {192, 168, 0, 2});
    i.Dword(584, 32).Word(588, 1).Dword(592, 4).Dword(596, 10).Word(600, 3);
    return i;
}

BlockImage CalibrateOtdrImage()
{
    BlockImage i(2504);
    i.Word(8, 1);
    Text(i, 10, "BIDI01");
    Text(i, 26, "BIDI02");
    Text(i, 42, "12345678");
    Text(i, 58, "12345678");
    Dwords(i, 76, {1, 1, 1});
    i.Word(88, 1);
    Dwords(i, 92, {2048, 2048, 2048});
    // Each of the 13 values is stored twice, in a row of 8 bytes: 1100 goes to 152 and 156. The
    // rows end at 144 + 13 * 8 = 248, where the next tables begin.
    const int32_t apd[13] = {785, 1100, 1900, 2000, 2000, 2000, 2000, 0, 0, 0, 160, 0, 140};
    for (size_t t = 0; t < 13; ++t) {
        Dwords(i, 144 + 8 * t, {apd[t], apd[t]});
    }
    for (size_t drive = 0; drive < 15; ++drive) {
        // Codes 0 to 2 and 4 get 2300, codes 3 and 5 to 7 get 1000, and codes 8 and 9 get 0. The
        // fifteen tables run from 248 up to 848.
        ByCode(i, 248 + 40 * drive, [](int32_t c) { return c <= 2 || c == 4 ? 2300 : c <= 7 ? 1000 : 0; });
    }
    ByCode(i, 848, [](int32_t c) { return c <= 4 ? 12 : c == 5 ? 10 : c == 6 ? 5 : 0; });
    ByCode(i, 888, [](int32_t c) { return c <= 4 ? -16 : c == 5 ? -13 : 0; });
    ByCode(i, 1088, [](int32_t c) { return c <= 7 ? 600 : 0; });
    ByCode(i, 1208, [](int32_t c) { return c <= 7 ? 20 : 0; });
    // The runs from here to 1392 join without a gap, so adding or dropping a value in one list
    // would overlap or expose its neighbour.
    Dwords(i, 1248, {0, 10, 8, 9, -300});
    Dwords(i, 1268, {2048, 2048, 2048, 2048, 2048, 2048, 2048});
    Dwords(i, 1296, {16700, 16700, 16700, 16700, 16700, 16700, 16700});
    Dwords(i, 1324, {200, 0, 0, 200, 1200, 0, 0});
    ByCode(i, 1352, [](int32_t c) { return c == 4 ? -300 : c == 5 ? -500 : c == 6 ? -400 : c == 7 ? -350 : 0; });
    Dwords(i, 1392, {785, 785});
    ByCode(i, 1416, [](int32_t c) { return c <= 7 ? 4 : 0; });
    // Starts at 1 because the first table, at 1416, holds 4 instead of 22. The other three start
    // at 1456, 1496 and 1536.
    for (size_t ddf = 1; ddf < 4; ++ddf) {
        ByCode(i, 1416 + 40 * ddf, [](int32_t c) { return c <= 7 ? 22 : 0; });
    }
    // Entries 3 and 5 of a table of words, at offsets 1582 and 1586.
    i.Word(1576 + 2 * 3, 2).Word(1576 + 2 * 5, 2);
    // Sixteen tables from 1620 to 2260, each with 2147 for codes 0 to 7 and 0 for the last two.
    for (size_t bias = 0; bias < 16; ++bias) {
        ByCode(i, 1620 + 40 * bias, [](int32_t c) { return c <= 7 ? 2147 : 0; });
    }
    return i.Dword(2296, static_cast<uint32_t>(-300));
}

BlockImage FiberScopeImage()
{
    BlockImage i(116);
    i.Word(0, 6).Word(2, 2);
    i.Word(40, 1);
    // These fourteen words end at 72, where the eleven dwords take over and run to the end of the
    // block at 116.
    Words(i, 44, {1, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1});
    return Dwords(i, 72, {2, 0, 2, 0, -1, 3, -1, 5, 0, -1, 0});
}

BlockImage MultiFiberImage()
{
    BlockImage i(580);
    Words(i, 0, {10, 10, 10, 10});
    i.Word(10, 4);
    return Dwords(i, 568, {100, 1});
}

BlockImage MenuImage()
{
    BlockImage i(60);
    i.Word(8, 2).Word(10, 2);
    Words(i, 32, {0, 1, 2, 3, 4});
    i.Word(44, 1).Word(46, 1);
    return Words(i, 52, {1, 1, 1, 1});
}

BlockImage PowerMonitorImage()
{
    BlockImage i(32);
    i.Dword(0, static_cast<uint32_t>(-99990)).Word(4, 3);
    // Starts at 8, which leaves the word at offset 6 zero.
    Dwords(i, 8, {-30000, 0, -10000, -28000});
    return Words(i, 24, {1, 0, 1, 0});
}

BlockImage PowerMeterImage()
{
    BlockImage i(60);
    return i.Word(26, 1).Dword(28, 10).Word(58, 1);
}

BlockImage LightSourceImage()
{
    BlockImage i(14);
    return i.Word(0, 3);
}

TEST_F(RomGramImagesTest, EveryAreaBlockIsItsFactoryImage)
{
    struct Case {
        GramAreaId area;
        BlockImage image;
    };
    // An image with nothing written to it, as for the label and multi-fiber loss test areas,
    // expects a block of zeros of exactly that size.
    const Case cases[] = {
        {kAreaFile, FileImage()},
        {kAreaPrint, PrintImage()},
        {kAreaNetwork, NetworkImage()},
        {kAreaAcquisition, AcquisitionImage()},
        {kAreaAnalysis, AnalysisImage()},
        {kAreaCalibrateOTDR, CalibrateOtdrImage()},
        {kAreaDisplay, DisplayImage()},
        {kAreaFiberScope, FiberScopeImage()},
        {kAreaMultiFiber, MultiFiberImage()},
        {kAreaMenu, MenuImage()},
        {kAreaLabel, BlockImage(42)},
        {kAreaLightSource, LightSourceImage()},
        {kAreaPowerMeter, PowerMeterImage()},
        {kAreaPowerMonitor, PowerMonitorImage()},
        {kAreaMultiFiberLossTest, BlockImage(6)},
    };
    CGramOfRom rom;
    for (const Case& c : cases) {
        CAbstractFunctionGram* gram = rom.GetAreaGram(c.area);
        ASSERT_NE(gram, nullptr) << c.area;
        const std::vector<uint8_t> actual = BlockBytes(*gram);
        const std::vector<uint8_t>& expected = c.image.Bytes();
        // The sizes have to match before the loop, which indexes both vectors up to the length of
        // the actual one.
        ASSERT_EQ(actual.size(), expected.size()) << c.area;
        // Comparing byte by byte makes a failure name the area and the offset, which can be looked
        // up in the builders above.
        for (size_t byte = 0; byte < actual.size(); ++byte) {
            EXPECT_EQ(actual[byte], expected[byte]) << "area " << c.area << " byte " << byte;
        }
    }
    // These areas have no gram in the ROM container, so asking for one gives null.
    for (GramAreaId area : {kAreaMisc, kAreaSystem, kAreaSelfTest, kAreaNotify, kAreaOpticalPowerMeterNotify,
                            kAreaCalibratePowerMeter}) {
        EXPECT_EQ(rom.GetAreaGram(area), nullptr) << area;
    }
}

TEST_F(RomGramImagesTest, ACopyLeavesTheAreasWithoutARomGramAlone)
{
    CGramOfRom rom;
    CGramOfSync sync;
    const GramAreaId kept[] = {kAreaMisc,   kAreaSystem, kAreaSelfTest, kAreaNotify, kAreaOpticalPowerMeterNotify,
                               kAreaCalibratePowerMeter};
    // Fills the block of each gram in the sync container with 0xA5 before the copy, so that an
    // untouched block can be told from an overwritten one. The buffer is as long as the gram's own
    // block.
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        if (CAbstractFunctionGram* gram = sync.GetAreaGram(area)) {
            std::vector<uint8_t> marked(static_cast<size_t>(gram->GetDataSize()), 0xA5);
            gram->CopyDataFrom(marked.data());
        }
    }
    // Must come after the marking. Where the ROM container has no gram, the copy has to skip the
    // area instead of clearing it.
    sync.CopyAreaDataFrom(&rom);
    for (GramAreaId area : kept) {
        CAbstractFunctionGram* gram = sync.GetAreaGram(area);
        ASSERT_NE(gram, nullptr) << area;
        const std::vector<uint8_t> bytes = BlockBytes(*gram);
        EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0xA5)) << area;
    }
    // The opposite check: where the ROM container has a gram, its bytes must have replaced the
    // marks.
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        if (CAbstractFunctionGram* factory = rom.GetAreaGram(area)) {
            EXPECT_EQ(BlockBytes(*sync.GetAreaGram(area)), BlockBytes(*factory)) << area;
        }
    }
}

TEST_F(RomGramImagesTest, AcquisitionGramAnswersTheFactoryAveraging)
{
    CGramOfRom rom;
    struct Read {
        uint32_t function;
        uint16_t value;
    };
    // These values are read by function number through the container, so they pass through the
    // request path and not through a block comparison.
    for (const Read& read : {Read{24, 2}, Read{25, 2}, Read{26, 10}, Read{27, 1}, Read{33, 0}, Read{46, 0},
                             Read{47, 1}}) {
        EXPECT_EQ(DispatchGet16(rom, kAreaAcquisition, read.function), read.value) << read.function;
    }
}

// Lives at namespace scope so that the lambda below can read it without a capture.
std::string language;

TEST_F(RomGramImagesTest, DisplayGramsWaveExpansionFollowsTheLanguage)
{
    CGramOfRom rom;
    EXPECT_EQ(DispatchGet16(rom, kAreaDisplay, 44), 0); // no system manager yet
    SetSystemManagerQuery(nullptr, nullptr, [](char* buffer, size_t size) {
        // strncpy adds no terminator when the text fills the space it is given, so the last byte
        // is set by hand. The size must be at least 1.
        std::strncpy(buffer, language.c_str(), size - 1);
        buffer[size - 1] = '\0';
    });
    struct Case {
        const char* code;
        uint16_t expand;
    };
    // The same container serves all five codes, so the step from 1 for HM to 0 for HJ holds only
    // if the language is looked up again at each get.
    for (const Case& c : {Case{"HE", 1}, Case{"HC", 1}, Case{"HM", 1}, Case{"HJ", 0}, Case{"HK", 0}}) {
        language = c.code;
        EXPECT_EQ(DispatchGet16(rom, kAreaDisplay, 44), c.expand) << c.code;
    }
}

} // namespace
} // namespace lumidoc::test
