#pragma once
// Shared helpers of the graph-toolkit tests: the screen started with a font
// whose glyphs spell their own code (every row of a glyph is the code's bits,
// 8 x 16), a root container on display plane 5, and pixel and text reads of
// that plane.

#include "support/gfx/GfxTestSupport.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTContainer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lumidoc::gfx::test {

inline constexpr int32_t kToolkitPlane = 5;
inline constexpr int32_t kToolkitGlyphWidth = 8;
inline constexpr int32_t kToolkitGlyphHeight = 16;

inline std::vector<TestGlyph> CodeGlyphs()
{
    std::vector<TestGlyph> glyphs;
    for (uint32_t code = 0x20; code <= 0x7E; ++code) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", code);
        glyphs.push_back({code, kToolkitGlyphWidth, hex});
    }
    return glyphs;
}

// A root container (the screen) on plane 5, every pixel of the plane cleared.
struct ToolkitScene {
    TempFolder folder;
    cWMWindow* window = nullptr;

    class Root : public cGTContainer {
    public:
        Root() : cGTContainer(0, 0, 0, 800, 600, nullptr) { SetPlaneId(kToolkitPlane); }
    };

    ToolkitScene()
    {
        StartUpScreen();
        const std::string path = folder.Host("code.bdf");
        WriteTextFile(path, MakeBdfText(CodeGlyphs(), kToolkitGlyphHeight));
        const int32_t index = LoadBdfFont(path);
        EXPECT_EQ(GetWindowManager()->RegisterFont(0, GetFontGlyphs(index), GetFontGlyphCount(index), -1, -1), 0);
        AttachWindow(kToolkitPlane);
        window = LookupWindow(kToolkitPlane);
        EXPECT_NE(window, nullptr);
        Clear();
    }
    ~ToolkitScene() { DetachWindow(kToolkitPlane); }

    void Clear() const { window->ClearRect(0, 0, 799, 599); }
    static uint8_t At(int32_t x, int32_t y) { return PixelAt(kToolkitPlane, x, y); }
    // Pixels of the inclusive rectangle that are not transparent.
    static int32_t Count(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return CountSetPixels(kToolkitPlane, left, top, right, bottom);
    }
    // Pixels of the inclusive rectangle in the colour.
    static int32_t CountColour(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour)
    {
        int32_t count = 0;
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                count += At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    // The text drawn in the colour with its first glyph's top-left at (x, y),
    // read until a cell without any pixel of the colour.
    static std::string TextAt(int32_t x, int32_t y, uint8_t colour)
    {
        std::string text;
        for (int32_t cell = x; cell + kToolkitGlyphWidth <= 800; cell += kToolkitGlyphWidth) {
            uint32_t code = 0;
            for (int32_t bit = 0; bit < kToolkitGlyphWidth; ++bit) {
                code = (code << 1) | (At(cell + bit, y) == colour ? 1u : 0u);
            }
            if (code == 0) {
                break;
            }
            text += static_cast<char>(code);
        }
        return text;
    }
    // The leftmost column of the row that is in the colour; -1 when none.
    static int32_t FirstColumn(int32_t y, uint8_t colour)
    {
        for (int32_t x = 0; x < 800; ++x) {
            if (At(x, y) == colour) {
                return x;
            }
        }
        return -1;
    }
    // The rows of the column in the colour, top first.
    static std::vector<int32_t> RowsInColumn(int32_t x, uint8_t colour, int32_t top = 0, int32_t bottom = 599)
    {
        std::vector<int32_t> rows;
        for (int32_t y = top; y <= bottom; ++y) {
            if (At(x, y) == colour) {
                rows.push_back(y);
            }
        }
        return rows;
    }
};

// Palette indices of the named colours the tests use.
inline constexpr uint8_t kToolkitBlack = 0;
inline constexpr uint8_t kToolkitWhite = 215;
inline constexpr uint8_t kToolkitGreen = 30;
inline constexpr uint8_t kToolkitRed = 180;

template <typename Body>
void RunToolkitScene(Body body)
{
    OpenDisplay();
    ToolkitScene scene;
    body(scene);
}

// Runs the body (a callable taking the scene) in a fresh process. With
// LUMIDOC_GFX_IN_PROCESS set it runs in the test's own process instead, so
// that its failures are reported in full (run one test at a time then).
#define EXPECT_IN_TOOLKIT_SCENE(...)                                                                \
    do {                                                                                            \
        if (std::getenv("LUMIDOC_GFX_IN_PROCESS") != nullptr) {                                     \
            ASSERT_EQ(OsInitKernel(), 0);                                                           \
            ::lumidoc::gfx::test::RunToolkitScene(__VA_ARGS__);                                     \
        } else {                                                                                    \
            EXPECT_IN_FRESH_PROCESS(::lumidoc::gfx::test::RunToolkitScene(__VA_ARGS__));            \
        }                                                                                           \
    } while (0)

} // namespace lumidoc::gfx::test
