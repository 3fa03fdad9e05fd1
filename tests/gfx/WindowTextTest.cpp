#include "support/gfx/GfxTestSupport.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/FontManager.h"
#include "gfx/TextDrawing.h"
#include "gfx/WindowManager.h"

#include <string>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

class WindowTextTest : public ::testing::Test {};

// Font 0: 8 x 16 solid blocks for "0", "?", "A", "B", "C"; an 800 x 600
// window (off-screen, at the origin) reporting to the recorder.
struct TextScene {
    TempFolder folder;
    RecordingAreaManager recorder;
    cWMWindowManager* manager = GetWindowManager();
    int32_t id = -1;
    cWMWindow* window = nullptr;

    TextScene()
    {
        const std::string path = folder.Host("blocks.bdf");
        WriteTextFile(path, MakeBdfText(BlockGlyphs8x16(), 16));
        const int32_t index = LoadBdfFont(path);
        EXPECT_EQ(manager->RegisterFont(0, GetFontGlyphs(index), GetFontGlyphCount(index), -1, -1), 0);
        manager->SetAreaManager(&recorder);
        id = manager->CreateWindow(0, 0, 800, 600, 1, 0, 0, 0);
        window = manager->GetWindow(id);
        recorder.rects.clear();
    }
    ~TextScene()
    {
        manager->ReleaseWindow(window);
        manager->SetAreaManager(nullptr);
    }
};

TEST_F(WindowTextTest, TextIsDrawnInTheColourLineByLine)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TextScene scene;
        EXPECT_EQ(scene.window->DrawText(10, 20, "AB\nC", 9, 255, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 0, 0, 100, 100), 3 * 8 * 16);
        EXPECT_EQ(PixelAt(scene.id, 10, 20), 9);
        EXPECT_EQ(PixelAt(scene.id, 25, 35), 9);
        EXPECT_EQ(PixelAt(scene.id, 17, 51), 9);  // C on the second line
        EXPECT_EQ(PixelAt(scene.id, 18, 51), 255);
        ASSERT_EQ(scene.recorder.rects.size(), 2u);
        EXPECT_EQ(scene.recorder.rects[1].top, 36);
        // Hidden: nothing, result 0.
        TextAttributes hidden;
        hidden.hidden = 1;
        EXPECT_EQ(scene.window->DrawTextWithAttributes(200, 200, "A\nB", 9, 255, 0, hidden), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 200, 200, 300, 300), 0);
        // A background fills the measured box.
        EXPECT_EQ(SurfaceDrawString(scene.id, 300, 300, "A\nBC", 9, 4, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 300, 300, 400, 400), 16 * 32);
        EXPECT_EQ(PixelAt(scene.id, 308, 300), 4);
    }));
}

TEST_F(WindowTextTest, InlineImagesAreCentredOnTheLine)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TextScene scene;
        static const ImageRect rects[] = {{900, 0, 0, 6, 24}};
        const std::vector<uint8_t> pixels(6 * 24, 3);
        ASSERT_EQ(scene.manager->RegisterImage(rects, 1, 900, pixels.data(), 6, 24, 1), 0);
        EXPECT_EQ(scene.window->DrawText(100, 100, "A@@900@@B", 9, 255, 0), 0);
        EXPECT_EQ(PixelAt(scene.id, 108, 96), 3);   // 4 px above the line's top
        EXPECT_EQ(PixelAt(scene.id, 108, 95), 255);
        EXPECT_EQ(PixelAt(scene.id, 113, 119), 3);
        EXPECT_EQ(PixelAt(scene.id, 114, 100), 9); // B after the image
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(scene.manager->MeasureText("A@@900@@B", 0, &width, &height), 0);
        EXPECT_EQ(width, 22);
        EXPECT_EQ(height, 24);
        // Unknown and unclosed escapes draw "?".
        EXPECT_EQ(scene.window->DrawText(100, 200, "@@901@@A", 9, 255, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 100, 200, 130, 230), 2 * 8 * 16);
        EXPECT_EQ(scene.window->DrawText(100, 300, "A@@90", 9, 255, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 100, 300, 130, 330), 2 * 8 * 16);
    }));
}

TEST_F(WindowTextTest, MessageTextsAndLongSegments)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TextScene scene;
        EXPECT_EQ(scene.window->DrawMessageText(10, 10, 424242, 9, 255, 0), -1);
        EXPECT_EQ(CountSetPixels(scene.id, 0, 0, 799, 599), 0);
        static const char* const texts[] = {"AB", "@@901@@"};
        ASSERT_EQ(scene.manager->RegisterMessageTexts(texts, 2, 7000), 0);
        EXPECT_EQ(scene.window->DrawMessageText(10, 10, 7000, 9, 255, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 0, 0, 100, 100), 2 * 8 * 16);
        ASSERT_FALSE(scene.recorder.rects.empty());
        EXPECT_EQ(scene.recorder.rects.back().right, 26); // one pixel larger than the text
        EXPECT_EQ(scene.window->DrawMessageText(10, 50, 7001, 9, 255, 0), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 0, 50, 100, 100), 8 * 16);

        // 1,000 bytes without escapes: 767, then 233 from where the first ended.
        scene.recorder.rects.clear();
        const std::string text(1000, 'A');
        EXPECT_EQ(scene.window->DrawText(0, 300, text.c_str(), 9, 255, 0), 0);
        ASSERT_EQ(scene.recorder.rects.size(), 2u);
        EXPECT_EQ(scene.recorder.rects[0].left, 0);
        EXPECT_EQ(scene.recorder.rects[0].right, 767 * 8 - 1);
        EXPECT_EQ(scene.recorder.rects[1].left, 767 * 8);
        EXPECT_EQ(scene.recorder.rects[1].right, 1000 * 8 - 1);
        // A cut never splits a character: 766 bytes, then the three-byte one.
        scene.recorder.rects.clear();
        std::string kana(765, 'A');
        kana.append("\xE3\x81\x82" "B");
        EXPECT_EQ(scene.window->DrawText(0, 400, kana.c_str(), 9, 255, 0), 0);
        ASSERT_EQ(scene.recorder.rects.size(), 2u);
        EXPECT_EQ(scene.recorder.rects[1].left, 765 * 8);
    }));
}

TEST_F(WindowTextTest, EffectsStretchAndShadow)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TextScene scene;
        TextAttributes wide;
        wide.effects.widthFactor = 2;
        EXPECT_EQ(scene.window->DrawTextWithAttributes(100, 100, "AB", 9, 255, 0, wide), 0);
        EXPECT_EQ(CountSetPixels(scene.id, 90, 90, 200, 130), 32 * 16);
        EXPECT_EQ(PixelAt(scene.id, 131, 115), 9);
        EXPECT_EQ(PixelAt(scene.id, 132, 115), 255);

        TextAttributes shadow;
        shadow.effects.shadowColour = 4;
        shadow.effects.shadowDx = 2;
        shadow.effects.shadowDy = 1;
        EXPECT_EQ(scene.window->DrawTextWithAttributes(300, 300, "A", 9, 255, 0, shadow), 0);
        EXPECT_EQ(PixelAt(scene.id, 300, 300), 9);
        EXPECT_EQ(PixelAt(scene.id, 309, 316), 4);
        EXPECT_EQ(PixelAt(scene.id, 308, 300), 255);

        TextAttributes italic;
        italic.effects.italicBands = 2;
        EXPECT_EQ(scene.window->DrawTextWithAttributes(500, 300, "A", 9, 255, 0, italic), 0);
        EXPECT_EQ(PixelAt(scene.id, 502, 300), 9); // the top band furthest right
        EXPECT_EQ(PixelAt(scene.id, 501, 300), 255);
        EXPECT_EQ(PixelAt(scene.id, 501, 315), 9);
        EXPECT_EQ(CountSetPixels(scene.id, 490, 290, 520, 320), 8 * 16);
    }));
}

} // namespace
