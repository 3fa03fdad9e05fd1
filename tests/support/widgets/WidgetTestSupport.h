#pragma once
// Shared helpers of the widget tests: the screen windows made once per
// process, an 8 x 16 test font in font 0 (every printable character, the
// blank too, a solid block), a few message texts and one 24 x 40 image, and
// pixel reads of the widget plane.

#include "support/gfx/GfxTestSupport.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lumidoc::widgets::test {

using lumidoc::gfx::test::TempFolder;

inline constexpr int32_t kTestGlyphWidth = 8;
inline constexpr int32_t kTestGlyphHeight = 16;
// Message ids of the test texts.
inline constexpr int32_t kTestMessageFirst = 9000;
inline const char* const kTestMessages[] = {"AAAAA", "AB", "@@50000@@"};
// The test image: id 50000, 24 x 40, colour 7.
inline constexpr int32_t kTestImageId = 50000;
inline constexpr int32_t kTestImageWidth = 24;
inline constexpr int32_t kTestImageHeight = 40;
inline constexpr uint8_t kTestImageColour = 7;

// The screen windows and the test font, made once for the process.
inline void PrepareWidgetScreen()
{
    using namespace lumidoc::gfx::test;
    static bool ready = false;
    OpenStartedScreen();
    if (ready) {
        return;
    }
    std::vector<TestGlyph> glyphs;
    glyphs.push_back({' ', kTestGlyphWidth, "FF"}); // visible, so that drawn blanks show
    for (uint32_t code = 0x21; code < 0x7F; ++code) {
        glyphs.push_back({code, kTestGlyphWidth, "FF"});
    }
    static TempFolder fonts;
    const std::string path = fonts.Host("widgets.bdf");
    WriteTextFile(path, MakeBdfText(glyphs, kTestGlyphHeight));
    const int32_t index = LoadBdfFont(path);
    ASSERT_GE(index, 0);
    ASSERT_EQ(GetWindowManager()->RegisterFont(0, GetFontGlyphs(index), GetFontGlyphCount(index),
                                               GetFontAscent(index), GetFontDescent(index)),
              0);
    ASSERT_EQ(GetWindowManager()->RegisterMessageTexts(kTestMessages, 3, kTestMessageFirst), 0);
    static const ImageRect image[] = {{kTestImageId, 0, 0, kTestImageWidth, kTestImageHeight}};
    static const std::vector<uint8_t> pixels(kTestImageWidth * kTestImageHeight, kTestImageColour);
    ASSERT_EQ(GetWindowManager()->RegisterImage(image, 1, kTestImageId, pixels.data(), kTestImageWidth,
                                                kTestImageHeight, 1),
              0);
    ready = true;
}

// The widget plane's window, without taking its lock: the tests draw on one
// thread, and a lock taken outside a drawing would stay with this thread for
// the process and stop another test's drawing task.
inline cWMWindow* WidgetPlane()
{
    return GetWindowManager()->FindWindow(GetWidgetPlaneId());
}

inline uint8_t WidgetPixel(int32_t x, int32_t y)
{
    return lumidoc::gfx::test::PixelAt(GetWidgetPlaneId(), x, y);
}

// Pixels of the rectangle (inclusive) on the widget plane that are not 255.
inline int32_t WidgetPaintedCount(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return lumidoc::gfx::test::CountSetPixels(GetWidgetPlaneId(), left, top, right, bottom);
}

// The first column and row of the rectangle that hold a pixel of the colour;
// -1 when none.
struct PaintedEdges {
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;
};
inline PaintedEdges FindColour(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    PaintedEdges edges;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            if (WidgetPixel(x, y) != colour) {
                continue;
            }
            edges.left = edges.left < 0 ? x : std::min(edges.left, x);
            edges.top = edges.top < 0 ? y : edges.top;
            edges.right = std::max(edges.right, x);
            edges.bottom = y;
        }
    }
    return edges;
}

class WidgetScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        PrepareWidgetScreen();
        ASSERT_NE(WidgetPlane(), nullptr);
        WidgetPlane()->ClearRect(0, 0, 799, 599);
    }
};

} // namespace lumidoc::widgets::test
