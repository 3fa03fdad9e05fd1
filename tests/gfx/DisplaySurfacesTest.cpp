#include "support/gfx/GfxTestSupport.h"

#include "gfx/SurfaceLayer.h"
#include "gfx/SurfacePng.h"
#include "gfx/SurfacePrimitives.h"
#include "platform/drivers/DriverAccessDisplay.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

class DisplaySurfacesTest : public GfxTest {};

// A 20 x 10 surface, handed out once.
int32_t SmallSurface()
{
    static const int32_t id = AllocateSurface(20, 10, kByteSurfaceType);
    EXPECT_NE(id, kNoSurface);
    return id;
}

// A bit surface, handed out once and reset to all bits set.
int32_t FreshBitSurface()
{
    static const int32_t id = AllocateSurface(0, 0, kBitSurfaceType);
    EXPECT_NE(id, kNoSurface);
    ResetSurface(id);
    return id;
}

TEST_F(DisplaySurfacesTest, OnlyTheSurfaceIdsExist)
{
    for (const int32_t id : {10, 33, 105, -1, 200, 19, 99}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetSurfacePixels(id), nullptr);
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(GetSurfaceSize(id, &width, &height), 1);
        EXPECT_EQ(PutPixel(id, 0, 0, 1), 1);
        EXPECT_EQ(FillRectClipped(id, 0, 0, 5, 5, 1, 0), 1);
        EXPECT_EQ(SetSurfaceClip(id, 0, 0, 0, 1, 1), 1);
        EXPECT_EQ(BlitSurface(id, 9, 0, 0, 1, 1, 0, 0, 1, 1), 1);
    }
    for (const int32_t id : {0, 1, 8, 9, 100}) {
        EXPECT_NE(GetSurfacePixels(id), nullptr) << id;
    }
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(GetSurfaceSize(0, &width, &height), 0);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(LcdGetPlaneBuffer(3), GetSurfacePixels(3));
}

TEST_F(DisplaySurfacesTest, AllocationStopsAtTheLastSurface)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        // Sizes that do not fit a buffer are refused without using a surface.
        for (const auto& size : {std::pair{0, 10}, std::pair{10, -1}, std::pair{801, 600}, std::pair{480001, 1}}) {
            EXPECT_EQ(AllocateSurface(size.first, size.second, kByteSurfaceType), kNoSurface);
        }
        for (int32_t id = 20; id <= 32; ++id) {
            EXPECT_EQ(AllocateSurface(100, 50, kByteSurfaceType), id);
        }
        EXPECT_EQ(AllocateSurface(100, 50, kByteSurfaceType), kNoSurface); // the 14th
        for (int32_t id = 100; id <= 104; ++id) {
            EXPECT_EQ(CreateSurface(0, 0, 0, 0), id); // width and height ignored
        }
        EXPECT_EQ(CreateSurface(8, 8, 0, 0), kNoSurface); // the 6th
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(GetSurfaceSize(32, &width, &height), 0);
        EXPECT_EQ(width, 100);
        EXPECT_EQ(height, 50);
    }));
}

TEST_F(DisplaySurfacesTest, FixedSurfacesTakeTheirSizeAndClip)
{
    EXPECT_EQ(DefineFixedSurface(800, 8, 10), kNoSurface);
    EXPECT_EQ(DefineFixedSurface(801, 600, 4), kNoSurface);
    EXPECT_EQ(DefineFixedSurface(0, 8, 4), kNoSurface);
    EXPECT_EQ(DefineFixedSurface(800, 8, 4), 4);
    SurfaceView view;
    ASSERT_TRUE(GetSurfaceView(4, &view));
    EXPECT_EQ(view.clip.left, 0);
    EXPECT_EQ(view.clip.top, 0);
    EXPECT_EQ(view.clip.right, 799);
    EXPECT_EQ(view.clip.bottom, 7);
    EXPECT_EQ(CreateSurface(16, 600, 1, 3), 3);
    ASSERT_TRUE(GetSurfaceView(3, &view));
    EXPECT_EQ(view.width, 16);
    EXPECT_EQ(view.stride, 16);
}

TEST_F(DisplaySurfacesTest, DefaultPaletteHasTheCubeAndTheGreys)
{
    const struct {
        int32_t index;
        uint32_t rgb;
    } cases[] = {{0, 0x000000}, {5, 0x0000FF}, {180, 0xFF0000}, {215, 0xFFFFFF}, {43, 0x333333},
                 {216, 0x000000}, {224, 0x000000}, {225, 0x111111}, {239, 0xFFFFFF}};
    for (const auto& c : cases) {
        uint8_t red = 0, green = 0, blue = 0;
        ASSERT_EQ(LcdGetPaletteEntry(c.index, &red, &green, &blue), 0);
        EXPECT_EQ(uint32_t{red} << 16 | uint32_t{green} << 8 | blue, c.rgb) << c.index;
    }
}

TEST_F(DisplaySurfacesTest, NamedPaletteColoursAreTheCubesGreySteps)
{
    const struct {
        uint8_t index;
        uint32_t rgb;
    } cases[] = {{kPaletteBlack, 0x000000},
                 {kPaletteDarkGrey, 0x666666},
                 {kPaletteGrey, 0x999999},
                 {kPaletteLightGrey, 0xCCCCCC},
                 {kPaletteWhite, 0xFFFFFF}};
    for (const auto& c : cases) {
        uint8_t red = 0, green = 0, blue = 0;
        ASSERT_EQ(LcdGetPaletteEntry(c.index, &red, &green, &blue), 0);
        EXPECT_EQ(uint32_t{red} << 16 | uint32_t{green} << 8 | blue, c.rgb) << int32_t{c.index};
    }
}

TEST_F(DisplaySurfacesTest, PatternLineStartsAtTheTopBit)
{
    const int32_t id = FreshSurface();
    EXPECT_EQ(DrawPatternLineRaw(id, 10, 5, 3, 5, 7, 0x8000, 16), 0);
    EXPECT_EQ(CountSetPixels(id, 0, 5, 20, 5), 1);
    EXPECT_EQ(PixelAt(id, 3, 5), 7);
    // 0b101 over three bits, repeating, down a column.
    EXPECT_EQ(DrawPatternLineRaw(id, 50, 0, 50, 5, 7, 0x5, 3), 0);
    const uint8_t expected[] = {7, 255, 7, 7, 255, 7};
    for (int32_t y = 0; y < 6; ++y) {
        EXPECT_EQ(PixelAt(id, 50, y), expected[y]) << y;
    }
    EXPECT_EQ(DrawPatternLineRaw(id, 60, 0, 70, 10, 7, 0xFFFF, 16), 0); // diagonal: nothing
    EXPECT_EQ(CountSetPixels(id, 60, 0, 70, 10), 0);
}

TEST_F(DisplaySurfacesTest, DiagonalLinesWalkTheLongerAxis)
{
    const int32_t id = FreshSurface();
    EXPECT_EQ(DrawStyledLine(id, 0, 0, 10, 5, 3, 0), 0);
    EXPECT_EQ(CountSetPixels(id, 0, 0, 20, 20), 11);
    for (int32_t x = 0; x <= 10; ++x) {
        EXPECT_EQ(CountSetPixels(id, x, 0, x, 20), 1) << x;
    }
    EXPECT_EQ(PixelAt(id, 0, 0), 3);
    // Drawn from the other end it is the same line.
    const int32_t other = FreshSurface();
    EXPECT_EQ(DrawStyledLine(other, 10, 5, 0, 0, 3, 0), 0);
    for (int32_t y = 0; y <= 5; ++y) {
        for (int32_t x = 0; x <= 10; ++x) {
            EXPECT_EQ(PixelAt(other, x, y), PixelAt(id, x, y)) << x << "," << y;
        }
    }
    // Steep and 45-degree lines; parts off the surface are skipped.
    EXPECT_EQ(DrawStyledLine(id, 100, 100, 103, 120, 3, 0), 0);
    EXPECT_EQ(CountSetPixels(id, 90, 100, 110, 120), 21);
    EXPECT_EQ(DrawStyledLine(id, 200, 10, 190, 0, 3, 0), 0);
    EXPECT_EQ(CountSetPixels(id, 190, 0, 200, 10), 11);
    EXPECT_EQ(DrawStyledLine(id, -5, -5, 5, 5, 3, 0), 0);
    EXPECT_EQ(PixelAt(id, 5, 5), 3);
}

TEST_F(DisplaySurfacesTest, StyledRunsEndOnTheirLastPixel)
{
    const int32_t id = FreshSurface();
    EXPECT_EQ(DrawStyledLine(id, 9, 2, 0, 2, 4, 1), 0); // one on, four off
    const uint8_t expected[] = {4, 255, 255, 255, 255, 4, 255, 255, 255, 4};
    for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(PixelAt(id, x, 2), expected[x]) << x;
    }
    // A run clamped into the surface; a fixed coordinate outside draws nothing.
    EXPECT_EQ(DrawStyledLine(id, 790, 3, 900, 3, 4, 0), 0);
    EXPECT_EQ(CountSetPixels(id, 780, 3, 799, 3), 10);
    EXPECT_EQ(DrawStyledLine(id, 0, 600, 10, 600, 4, 0), 0);
    EXPECT_EQ(MapLineStyle(2), 5);
    EXPECT_EQ(MapLineStyle(4), 0);
}

TEST_F(DisplaySurfacesTest, TransparentColourFillsAndOutlinesNothing)
{
    const int32_t id = FreshSurface();
    EXPECT_EQ(FillRectClipped(id, 0, 0, 50, 50, 9, 0), 0);
    EXPECT_EQ(FillRectClipped(id, 0, 0, 50, 50, 255, 0), 0);
    EXPECT_EQ(DrawRectOutline(id, 0, 0, 50, 50, 255, 0), 0);
    EXPECT_EQ(CountSetPixels(id, 0, 0, 50, 50), 51 * 51);
    EXPECT_EQ(ClearRectRaw(id, 10, 10, 19, 19), 0);
    EXPECT_EQ(CountSetPixels(id, 0, 0, 50, 50), 51 * 51 - 100);
    // An outline draws the four edges only.
    const int32_t other = FreshSurface();
    EXPECT_EQ(DrawRectOutline(other, 5, 5, 14, 9, 2, 0), 0);
    EXPECT_EQ(CountSetPixels(other, 0, 0, 20, 20), 2 * 10 + 2 * 3);
}

// A clear on a surface not drawn on yet (a new window's) makes no buffer;
// once drawn on, a clear clears again.
TEST_F(DisplaySurfacesTest, ClearingAnUndrawnSurfaceMakesNoBuffer)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        for (const int32_t type : {kByteSurfaceType, kBitSurfaceType}) {
            SCOPED_TRACE(type);
            const int32_t id = AllocateSurface(40, 30, type);
            ASSERT_NE(id, kNoSurface);
            EXPECT_EQ(ClearRectRaw(id, 0, 0, 39, 29), 0);
            EXPECT_TRUE(IsSurfaceUnmadeClear(id));
            EXPECT_EQ(FillRectClipped(id, 0, 0, 9, 9, 0, 0), 0);
            EXPECT_FALSE(IsSurfaceUnmadeClear(id));
            EXPECT_EQ(ClearRectRaw(id, 0, 0, 4, 9), 0);
            const auto isSet = [id](int32_t x, int32_t y) {
                return IsBitSurfaceId(id) ? BitAt(id, x, y) : PixelAt(id, x, y) == kTransparentColour;
            };
            EXPECT_TRUE(isSet(4, 9));
            EXPECT_FALSE(isSet(5, 9));
            EXPECT_TRUE(isSet(39, 29));
        }
        EXPECT_FALSE(IsSurfaceUnmadeClear(kComposeSurfaceId)); // made black, not clear
        EXPECT_FALSE(IsSurfaceUnmadeClear(1));
    }));
}

TEST_F(DisplaySurfacesTest, FillsFromEitherCornerAndKeepsToTheClip)
{
    const int32_t a = FreshSurface();
    const int32_t b = FreshSurface();
    EXPECT_EQ(FillRectClipped(a, 10, 20, 30, 40, 6, 0), 0);
    EXPECT_EQ(FillRectClipped(b, 30, 40, 10, 20, 6, 0), 0);
    EXPECT_EQ(CountSetPixels(a, 0, 0, 50, 50), 21 * 21);
    EXPECT_EQ(CountSetPixels(b, 0, 0, 50, 50), 21 * 21);
    EXPECT_EQ(PixelAt(b, 10, 20), 6);
    EXPECT_EQ(SetSurfaceClip(a, 1, 100, 100, 109, 104), 0);
    EXPECT_EQ(FillRectClipped(a, 0, 0, 799, 599, 6, 0), 0);
    EXPECT_EQ(CountSetPixels(a, 60, 60, 200, 200), 50);
    EXPECT_EQ(SetSurfaceClip(a, 0, 0, 0, 0, 0), 0);
    SurfaceView view;
    ASSERT_TRUE(GetSurfaceView(a, &view));
    EXPECT_EQ(view.clip.right, 799);
}

TEST_F(DisplaySurfacesTest, PixelBlocksSkipTheKeyAndCutOffEdges)
{
    const int32_t id = FreshSurface();
    const std::vector<uint8_t> block = {1, 2, 255, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(PutPixels(id, -1, -1, 3, 3, block.data()), 0);
    EXPECT_EQ(PixelAt(id, 0, 0), 5);
    EXPECT_EQ(PixelAt(id, 1, 0), 6);
    EXPECT_EQ(PixelAt(id, 0, 1), 8);
    EXPECT_EQ(PixelAt(id, 1, 1), 9);
    EXPECT_EQ(PutPixels(id, 798, 0, 3, 1, block.data()), 0);
    EXPECT_EQ(PixelAt(id, 799, 0), 2);
    EXPECT_EQ(PutPixels(id, 0, 0, 0, 1, block.data()), 1);
    EXPECT_EQ(PutPixels(id, 0, 0, 1, 1, nullptr), 1);
}

TEST_F(DisplaySurfacesTest, CopiesAreCutToTheDestinationAndTheSource)
{
    const int32_t source = SmallSurface();
    for (int32_t x = 0; x < 20; ++x) {
        DrawStyledLine(source, x, 0, x, 9, x, 0);
    }
    const int32_t target = FreshSurface();
    EXPECT_EQ(CopySurfaceRect(target, source, 4, 0, 100, 0, 100, 9), 0); // one column
    EXPECT_EQ(CountSetPixels(target, 90, 0, 110, 20), 10);
    EXPECT_EQ(PixelAt(target, 100, 5), 4);
    EXPECT_EQ(CopySurfaceRect(target, source, 0, 0, -30, 0, -10, 9), 1); // wholly left
    EXPECT_EQ(CountSetPixels(target, 0, 0, 20, 9), 0);
    // The source has 20 columns: a wider destination stops there.
    EXPECT_EQ(CopySurfaceRect(target, source, 15, 0, 200, 0, 299, 9), 0);
    EXPECT_EQ(CountSetPixels(target, 200, 0, 299, 9), 50);
    // Keyed: 255 leaves the destination.
    const int32_t keyed = FreshSurface();
    FillRectClipped(keyed, 0, 0, 40, 40, 77, 0);
    ClearRectRaw(source, 0, 0, 9, 9);
    EXPECT_EQ(CopySurfaceRectTransparent(keyed, source, 0, 0, 0, 0, 19, 9, 0), 0);
    EXPECT_EQ(PixelAt(keyed, 3, 3), 77);
    EXPECT_EQ(PixelAt(keyed, 12, 3), 12);
}

TEST_F(DisplaySurfacesTest, BitSourcesPaintTheirSetBits)
{
    const int32_t bits = FreshBitSurface(); // all bits set
    const uint8_t pattern[] = {0xA0, 0x00};
    EXPECT_EQ(PutPixels(bits, 16, 0, 16, 1, pattern), 0);
    const int32_t target = FreshSurface();
    EXPECT_EQ(SurfaceBlit(bits, target, 16, 0, 16, 1, 300, 300, 1, 42), 0);
    EXPECT_EQ(PixelAt(target, 300, 300), 42);
    EXPECT_EQ(PixelAt(target, 301, 300), 255);
    EXPECT_EQ(PixelAt(target, 302, 300), 42);
    EXPECT_EQ(CountSetPixels(target, 295, 300, 320, 300), 2);
}

TEST_F(DisplaySurfacesTest, SurfaceBlitMovesTheSourceWithTheDestination)
{
    const int32_t source = FreshSurface();
    for (int32_t x = 0; x < 40; ++x) {
        PutPixel(source, x, 0, x);
    }
    const int32_t target = FreshSurface();
    EXPECT_EQ(SurfaceBlit(source, target, 0, 0, 20, 1, -5, 0, 0, 0), 0);
    EXPECT_EQ(PixelAt(target, 0, 0), 5);
    EXPECT_EQ(PixelAt(target, 14, 0), 19);
    EXPECT_EQ(PixelAt(target, 15, 0), 255);
    EXPECT_EQ(SurfaceBlit(source, target, 0, 0, 20, 1, 800, 0, 0, 0), -1);
    EXPECT_EQ(SurfaceBlit(source, target, 0, 0, 20, 1, 0, 600, 0, 0), -1);
    EXPECT_EQ(SurfaceBlit(source, target, 0, 0, 20, 1, 790, 5, 0, 0), 0);
    EXPECT_EQ(PixelAt(target, 799, 5), 9);
}

TEST_F(DisplaySurfacesTest, TilesAreWholeFromTheLeftInBandsOf24)
{
    const int32_t source = FreshSurface();
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            PutPixel(source, 100 + x, 200 + y, x + 24 * (y % 2)); // column and row parity
        }
    }
    const int32_t target = FreshSurface();
    EXPECT_EQ(TileRect(source, target, 100, 200, 10, 20, 59, 49, 0), 0);
    EXPECT_EQ(CountSetPixels(target, 0, 0, 799, 599), 50 * 30);
    const struct {
        int32_t x, y;
        uint8_t value;
    } cases[] = {{10, 20, 0}, {33, 20, 23}, {34, 20, 0}, {58, 20, 0}, {59, 20, 1},
                 {10, 43, 23 + 1}, {10, 44, 0}, {59, 49, 1 + 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelAt(target, c.x, c.y), c.value) << c.x << "," << c.y;
    }
}

TEST_F(DisplaySurfacesTest, PresentCopiesTheComposeSurfaceToTheScreen)
{
    FillRectClipped(9, 0, 0, 799, 599, 17, 0);
    FillRectClipped(0, 0, 0, 799, 599, 0, 0);
    EXPECT_EQ(PresentRect(10, 10, 5, 5), 0);
    EXPECT_EQ(PixelAt(0, 10, 10), 17);
    EXPECT_EQ(PixelAt(0, 14, 14), 17);
    EXPECT_EQ(PixelAt(0, 15, 14), 0);
    std::vector<uint8_t> copy(480000);
    EXPECT_EQ(CopyScreenPixels(copy.data()), 0);
    EXPECT_EQ(copy[10 * 800 + 10], 17);
}

// REM:ZSCR? copies the screen while the window task presents frames: every
// copy is one frame, never the top of one and the bottom of the next.
TEST_F(DisplaySurfacesTest, ScreenCopiesBesidePresentedFramesAreWholeFrames)
{
    constexpr int32_t kScreenBytes = 800 * 600;
    FillRectClipped(9, 0, 0, 799, 599, 17, 0);
    ASSERT_EQ(PresentRect(0, 0, 800, 600), 0);
    std::atomic<bool> presenting{true};
    std::thread windowTask([&presenting] {
        for (uint8_t colour = 17; presenting.load(); colour = colour == 17 ? 34 : 17) {
            FillRectClipped(9, 0, 0, 799, 599, colour, 0);
            PresentRect(0, 0, 800, 600);
        }
    });
    std::vector<uint8_t> copy(kScreenBytes);
    int32_t torn = 0;
    for (int32_t n = 0; n < 200; ++n) {
        ASSERT_EQ(CopyScreenPixels(copy.data()), 0);
        torn += std::all_of(copy.begin(), copy.end(), [&copy](uint8_t pixel) { return pixel == copy[0]; }) ? 0 : 1;
    }
    presenting.store(false);
    windowTask.join();
    EXPECT_EQ(torn, 0) << "of 200 copies";
}

TEST_F(DisplaySurfacesTest, PngHoldsThePaletteColours)
{
    TempFolder folder;
    const int32_t id = FreshSurface();
    FillRectClipped(id, 0, 0, 799, 599, 180, 0);
    FillRectClipped(id, 1, 1, 1, 1, 5, 0);
    const std::string path = folder.Host("surface.png");
    ASSERT_EQ(WriteSurfacePng(id, path), 0);
    EXPECT_EQ(WriteSurfacePng(100, path), -1);
    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<uint8_t> rgb = ReadPngRgb(path, &width, &height);
    ASSERT_EQ(rgb.size(), 800u * 600u * 3u);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_EQ(rgb[0], 0xFF);
    EXPECT_EQ(rgb[2], 0x00);
    const size_t hole = (800 + 1) * 3;
    EXPECT_EQ(rgb[hole], 0x00);
    EXPECT_EQ(rgb[hole + 2], 0xFF);
}

} // namespace
