#pragma once
// Shared helpers of the screen-graphics tests: the kernel and display set up
// for the process, pixel reads, and small BDF fonts written on the fly.

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "gfx/AreaManagers.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/StartUpScreen.h"

#include <png.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace lumidoc::gfx::test {

using lumidoc::util::test::TempFolder;

// Surfaces, windows and fonts live for the process: tests that need fresh
// tables run their body in a process of its own.
template <typename Body>
void RunGfxBody(Body body)
{
    OpenDisplay();
    body();
}

// The display with the screen's planes and off-screen windows, made once for
// the process: the window tables hold the windows of one start-up only.
inline void OpenStartedScreen()
{
    OpenDisplay();
    static const bool started = [] {
        StartUpScreen();
        return true;
    }();
    static_cast<void>(started);
}

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        OpenDisplay();
    }
};

// An 800 x 600 off-screen surface, cleared: a few are handed out once and
// then reused in turn, so that a whole run in one process does not run out.
inline int32_t FreshSurface()
{
    static std::vector<int32_t> pool;
    static size_t next = 0;
    constexpr size_t kPoolSize = 4;
    if (pool.size() < kPoolSize) {
        pool.push_back(AllocateSurface(kScreenWidth, kScreenHeight, kByteSurfaceType));
        EXPECT_NE(pool.back(), kNoSurface);
        return pool.back();
    }
    const int32_t id = pool[next++ % kPoolSize];
    ResetSurface(id);
    return id;
}

// True when another thread can take the window's lock within the time: the
// window is not held here. The trial thread is left to finish once the
// holder lets go.
inline bool WindowLockIsFree(cWMWindow* window, std::chrono::milliseconds wait = std::chrono::milliseconds(300))
{
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> done = taken->get_future();
    std::thread([window, taken] {
        window->Lock();
        window->Unlock();
        taken->set_value();
    }).detach();
    return done.wait_for(wait) == std::future_status::ready;
}

// Records every area report and answers a chosen result; hands nothing over.
class RecordingAreaManager : public cWMAreaManager {
public:
    int32_t InvalidateRect(const cWMWindow*, int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        rects.push_back({left, top, right, bottom});
        return answer;
    }
    int32_t InvalidateMove(const cWMWindow*, const cWMWindow*) override { return answer; }
    int32_t InvalidateWindow(const cWMWindow*) override { return answer; }
    int32_t TakeDirtyRegion(int32_t, int32_t* changed, AreaWindowRects*, AreaRect*) override
    {
        *changed = 0;
        return 0;
    }
    std::vector<AreaRect> rects;
    int32_t answer = 0;
};

inline uint8_t PixelAt(int32_t id, int32_t x, int32_t y)
{
    SurfaceView view;
    EXPECT_TRUE(GetSurfaceView(id, &view)) << id;
    return view.pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x)];
}

inline bool BitAt(int32_t id, int32_t x, int32_t y)
{
    SurfaceView view;
    EXPECT_TRUE(GetSurfaceView(id, &view)) << id;
    return (view.pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x / 8)] &
            (0x80u >> (x % 8))) != 0;
}

// Pixels of the rectangle (inclusive) that are not 255.
inline int32_t CountSetPixels(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int32_t count = 0;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            count += PixelAt(id, x, y) != kTransparentColour ? 1 : 0;
        }
    }
    return count;
}

// The PNG file as 8-bit RGB rows; empty when it cannot be read.
inline std::vector<uint8_t> ReadPngRgb(const std::string& path, uint32_t* width, uint32_t* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        return {};
    }
    *width = image.width;
    *height = image.height;
    return rgb;
}

struct TestGlyph {
    uint32_t code;
    int32_t width;       // DWIDTH
    std::string rowHex;  // every row of the glyph
};

// A BDF font of glyphs of the given height (every row the same).
inline std::string MakeBdfText(const std::vector<TestGlyph>& glyphs, int32_t height)
{
    std::string text = "STARTFONT 2.1\nFONT test\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 " + std::to_string(height) +
                       " 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT " + std::to_string(height - 2) +
                       "\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS " + std::to_string(glyphs.size()) + "\n";
    for (const TestGlyph& glyph : glyphs) {
        text += "STARTCHAR c" + std::to_string(glyph.code) + "\nENCODING " + std::to_string(glyph.code) +
                "\nSWIDTH 500 0\nDWIDTH " + std::to_string(glyph.width) + " 0\nBBX " + std::to_string(glyph.width) +
                " " + std::to_string(height) + " 0 -2\nBITMAP\n";
        for (int32_t row = 0; row < height; ++row) {
            text += glyph.rowHex + "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// "0", "?", "A", "B", "C" and a few more, 8 x 16, every glyph a solid block
// of its width.
inline std::vector<TestGlyph> BlockGlyphs8x16()
{
    std::vector<TestGlyph> glyphs;
    for (const uint32_t code : {uint32_t{'0'}, uint32_t{'?'}, uint32_t{'A'}, uint32_t{'B'}, uint32_t{'C'}}) {
        glyphs.push_back({code, 8, "FF"});
    }
    return glyphs;
}

} // namespace lumidoc::gfx::test
