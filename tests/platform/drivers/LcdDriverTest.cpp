#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/LcdDriver.h"

#include <cstring>
#include <vector>

namespace {

using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;
using lumidoc::drivers::test::RunBody;

int32_t Lcd(int32_t code, Block& block)
{
    return Control("LCDDRV", code, block);
}

int32_t LcdWord(int32_t code, int32_t word)
{
    Block block{word};
    return Lcd(code, block);
}

int32_t Answer(int32_t code)
{
    Block block;
    EXPECT_EQ(Lcd(code, block), 0);
    return block.Get(0);
}

uint8_t* PlaneBuffer(int32_t plane)
{
    EXPECT_EQ(LcdWord(66, plane), 0);
    Block block;
    EXPECT_EQ(Lcd(27, block), 0);
    return static_cast<uint8_t*>(block.Address(0));
}

std::vector<uint8_t> Image()
{
    std::vector<uint8_t> image(kLcdImageBytes);
    EXPECT_EQ(LcdCopyImage(image.data(), image.size()), kLcdImageBytes);
    return image;
}

class LcdDriverTest : public KernelTest {};

TEST_F(LcdDriverTest, StartsAt800By600With8Bits)
{
    Block size;
    EXPECT_EQ(Lcd(38, size), 0);
    EXPECT_EQ(size.Get(0), 800);
    EXPECT_EQ(size.Get(1), 600);
    EXPECT_EQ(Answer(19), 8);
    EXPECT_EQ(Answer(35), 1);
}

TEST_F(LcdDriverTest, BrightnessClampsAndDimOrOffRestoreOnOn)
{
    struct Case {
        int32_t requested;
        int32_t stored;
    };
    for (const Case c : {Case{300, 255}, Case{-5, 0}, Case{128, 128}}) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(LcdWord(28, c.requested), 0);
        EXPECT_EQ(Answer(29), c.stored);
    }
    for (const int32_t lowering : {32, 34}) {
        SCOPED_TRACE(lowering);
        EXPECT_EQ(LcdWord(28, 200), 0);
        EXPECT_EQ(LcdWord(lowering, 0), 0);
        EXPECT_EQ(Answer(29), 48);
        EXPECT_EQ(LcdWord(33, 0), 0);
        EXPECT_EQ(Answer(29), 200);
        EXPECT_EQ(Answer(35), 1);
    }
    EXPECT_EQ(LcdWord(28, 255), 0);
}

TEST_F(LcdDriverTest, PaletteHoldsTheColourCubeAndGreys)
{
    struct Case {
        int32_t index;
        uint8_t red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0},          {1, 0, 0, 0x33},      {43, 0x33, 0x33, 0x33},
        {215, 0xFF, 0xFF, 0xFF}, {216, 0, 0, 0},     {225, 0x11, 0x11, 0x11},
        {230, 0x66, 0x66, 0x66}, {239, 0xFF, 0xFF, 0xFF}, {240, 0, 0, 0},
        {255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Block block{c.index};
        ASSERT_EQ(Lcd(50, block), 0);
        EXPECT_EQ(block.bytes[4], c.red);
        EXPECT_EQ(block.bytes[5], c.green);
        EXPECT_EQ(block.bytes[6], c.blue);
    }
}

TEST_F(LcdDriverTest, PaletteEntriesOutside0To255AreRefused)
{
    for (const int32_t index : {256, 1000, -1}) {
        SCOPED_TRACE(index);
        Block block{index};
        block.bytes[4] = 0x12;
        EXPECT_EQ(Lcd(49, block), -1);
        EXPECT_EQ(Lcd(50, block), -1);
        EXPECT_EQ(block.bytes[4], 0x12);
    }
    Block set{254};
    set.bytes[4] = 1;
    set.bytes[5] = 2;
    set.bytes[6] = 3;
    ASSERT_EQ(Lcd(49, set), 0);
    Block get{254};
    ASSERT_EQ(Lcd(50, get), 0);
    EXPECT_EQ(get.bytes[4] * 65536 + get.bytes[5] * 256 + get.bytes[6], 0x010203);
}

TEST_F(LcdDriverTest, PlanesMapOntoTheEighteenBuffersAndLargerPlanesAreRefused)
{
    uint8_t* const main = PlaneBuffer(0);
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(PlaneBuffer(9), main);
    EXPECT_NE(PlaneBuffer(1), main);
    EXPECT_NE(PlaneBuffer(18), PlaneBuffer(17));

    uint8_t* const last = PlaneBuffer(18);
    for (const int32_t plane : {19, 100, -1}) {
        SCOPED_TRACE(plane);
        EXPECT_EQ(LcdWord(66, plane), -1);
        Block block;
        ASSERT_EQ(Lcd(27, block), 0);
        EXPECT_EQ(block.Address(0), last); // the selection stays
    }
    // Clearing the small buffer of plane 3 stays within its 9600 bytes.
    uint8_t* const small = PlaneBuffer(3);
    std::memset(small, 0x5A, 9600);
    EXPECT_EQ(LcdWord(36, 0), 0);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(small[9599], 0);
}

TEST_F(LcdDriverTest, RefreshConvertsTheMainBufferBottomRowFirstAsBgr)
{
    uint8_t* const main = PlaneBuffer(0);
    std::memset(main, 5, 800);                  // top row: pure blue (entry 5)
    std::memset(main + 599 * 800, 180, 800);    // bottom row: pure red (entry 180)
    main[599 * 800 + 1] = 1;                    // second pixel of the bottom row
    EXPECT_EQ(LcdWord(28, 255), 0);
    EXPECT_EQ(LcdWord(37, 0), 0);

    const std::vector<uint8_t> image = Image();
    const uint8_t bottomRed[] = {0x00, 0x00, 0xFF};
    const uint8_t darkBlue[] = {0x33, 0x00, 0x00};
    const uint8_t topBlue[] = {0xFF, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(image.data(), bottomRed, 3), 0);
    EXPECT_EQ(std::memcmp(image.data() + 3, darkBlue, 3), 0);
    EXPECT_EQ(std::memcmp(image.data() + kLcdImageBytes - 3, topBlue, 3), 0);

    // Buffer 17 holds the copy the conversion worked on.
    EXPECT_EQ(std::memcmp(PlaneBuffer(18), main, 480000), 0);
}

// The image is converted when it is asked for, from what the last refresh
// took: drawing, a new palette or a new brightness after the refresh do not
// reach it until the next refresh.
TEST_F(LcdDriverTest, TheImageShowsTheFrameOfTheLastRefresh)
{
    uint8_t* const main = PlaneBuffer(0);
    main[599 * 800] = 180; // pure red
    EXPECT_EQ(LcdWord(28, 255), 0);
    EXPECT_EQ(LcdWord(37, 0), 0);
    main[599 * 800] = 5; // pure blue, not yet refreshed
    Block entry{180};
    entry.bytes[kLcdGreenByte] = 0xFF; // entry 180 turns green
    EXPECT_EQ(Lcd(49, entry), 0);
    const std::vector<uint8_t> refreshed = Image();
    EXPECT_EQ(refreshed[0], 0x00);
    EXPECT_EQ(refreshed[1], 0x00);
    EXPECT_EQ(refreshed[2], 0xFF);
    EXPECT_EQ(LcdWord(37, 0), 0);
    EXPECT_EQ(Image()[0], 0xFF);
}

TEST_F(LcdDriverTest, BrightnessScalesTheImage)
{
    uint8_t* const main = PlaneBuffer(0);
    main[599 * 800] = 215; // white
    EXPECT_EQ(LcdWord(28, 128), 0);
    EXPECT_EQ(Image()[0], 128);
    EXPECT_EQ(Image()[2], 128);
    EXPECT_EQ(LcdWord(28, 255), 0);
    EXPECT_EQ(Image()[1], 255);
}

TEST_F(LcdDriverTest, DisplayOffClearsTheSelectedPlaneOnRefresh)
{
    uint8_t* const main = PlaneBuffer(0);
    std::memset(main, 215, 480000);
    EXPECT_EQ(LcdWord(34, 0), 0);
    EXPECT_EQ(Answer(35), 0);
    EXPECT_EQ(main[0], 0);
    EXPECT_EQ(main[479999], 0);
    EXPECT_EQ(Image()[0], 0);
    EXPECT_EQ(LcdWord(33, 0), 0);
    EXPECT_EQ(Answer(29), 255);
}

TEST_F(LcdDriverTest, UnknownCodesAnswerMinusOne)
{
    for (const int32_t code : {17, 30, 31, 39, 47, 52, 63, 71}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LcdWord(code, 0), -1);
    }
    for (const int32_t code : {26, 48, 51, 67, 68, 69, 70}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LcdWord(code, 0), 0);
    }
}

// Geometry changes alter the process's display: each runs in its own process.
TEST_F(LcdDriverTest, GeometryThatOverrunsTheBuffersIsRefused)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        EXPECT_EQ(LcdWord(18, 16), -1); // 800 x 600 x 2 bytes
        EXPECT_EQ(LcdWord(18, 24), -1);
        EXPECT_EQ(LcdWord(18, 12), -1);
        EXPECT_EQ(LcdWord(22, 601), -1);
        EXPECT_EQ(LcdWord(20, -1), -1);
        EXPECT_EQ(Answer(19), 8);
        EXPECT_EQ(Answer(23), 600);
        EXPECT_EQ(Answer(21), 800);
        EXPECT_EQ(LcdWord(20, 400), 0);
        EXPECT_EQ(LcdWord(22, 1200), 0); // 480000 bytes still fit
        EXPECT_EQ(LcdWord(22, 1201), -1);
        EXPECT_EQ(LcdWord(37, 0), 0);
    }));
}

TEST_F(LcdDriverTest, SixteenBitPixelsExpandToFullComponents)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        ASSERT_EQ(LcdWord(20, 400), 0);
        ASSERT_EQ(LcdWord(18, 16), 0); // 400 x 600 x 2 bytes fit
        uint8_t* const main = PlaneBuffer(0);
        const size_t bottomRow = 599 * 400 * 2;
        main[bottomRow] = 0xFF; // 0x7FFF, little-endian
        main[bottomRow + 1] = 0x7F;
        main[bottomRow + 2] = 0x00; // 0x7C00: red only
        main[bottomRow + 3] = 0x7C;
        ASSERT_EQ(LcdWord(37, 0), 0);
        const std::vector<uint8_t> image = Image();
        const uint8_t expected[] = {255, 255, 255, 0, 0, 255};
        EXPECT_EQ(std::memcmp(image.data(), expected, sizeof expected), 0);
    }));
}

} // namespace
