#include "support/gfx/GfxTestSupport.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/FontManager.h"
#include "gfx/TextAttributes.h"
#include "gfx/TextDrawing.h"
#include "gfx/WindowManager.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

class BitmapFontTest : public ::testing::Test {};

// Loads the glyphs as a BDF font in the folder and registers it under the
// font number; the font index.
int32_t LoadTestFont(const TempFolder& folder, const std::string& name, const std::vector<TestGlyph>& glyphs,
                     int32_t height, int32_t font)
{
    const std::string path = folder.Host(name + ".bdf");
    WriteTextFile(path, MakeBdfText(glyphs, height));
    const int32_t index = LoadBdfFont(path);
    EXPECT_GE(index, 0);
    EXPECT_EQ(GetWindowManager()->RegisterFont(font, GetFontGlyphs(index), GetFontGlyphCount(index),
                                               GetFontAscent(index), GetFontDescent(index)),
              0);
    return index;
}

TEST_F(BitmapFontTest, CacheFileIsNamedAfterTheBdf)
{
    EXPECT_EQ(FontCachePath("shnm_p16.bdf"), "shnm_p16.mlf");
    EXPECT_EQ(FontCachePath("/fonts/softKeyboard.bdf"), "/fonts/softKeyboard.mlf");
}

TEST_F(BitmapFontTest, RowsAreStoredInWholeBytesOfTheWidth)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        const std::string path = folder.Host("wide.bdf");
        WriteTextFile(path, MakeBdfText({{'0', 8, "81"}, {0xE38182, 16, "FF"}, {'?', 8, "f"}}, 16));
        const int32_t index = LoadBdfFont(path);
        ASSERT_EQ(index, 0);
        EXPECT_TRUE(std::filesystem::exists(folder.Host("wide.mlf")));
        ASSERT_EQ(GetFontGlyphCount(index), 3);
        const GlyphRecord* glyphs = GetFontGlyphs(index);
        EXPECT_EQ(glyphs[0].code, uint32_t{'0'}); // sorted by code
        EXPECT_EQ(glyphs[1].code, uint32_t{'?'});
        EXPECT_EQ(glyphs[1].bitmap[0], 0xF0); // a lone digit is the high half
        EXPECT_EQ(glyphs[2].code, 0xE38182u);
        EXPECT_EQ(glyphs[2].width, 16);
        EXPECT_EQ(glyphs[2].height, 16);
        EXPECT_EQ(glyphs[2].bitmap[0], 0xFF);
        EXPECT_EQ(glyphs[2].bitmap[1], 0x00);
        EXPECT_EQ(GetFontAscent(index), 14);
        EXPECT_EQ(GetFontDescent(index), 2);
        EXPECT_EQ(LoadBdfFont(folder.Host("missing.bdf")), -1);
    }));
}

TEST_F(BitmapFontTest, LargeFontsGoToTheLargeTable)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        for (const int32_t count : {1024, 1025}) {
            std::vector<TestGlyph> glyphs;
            for (int32_t i = 0; i < count; ++i) {
                glyphs.push_back({static_cast<uint32_t>(0x20 + i), 8, "AA"});
            }
            const std::string path = folder.Host("n" + std::to_string(count) + ".bdf");
            WriteTextFile(path, MakeBdfText(glyphs, 16));
            const int32_t index = LoadBdfFont(path);
            EXPECT_EQ(index, count == 1024 ? 0 : 0x4000);
            EXPECT_EQ(GetFontGlyphCount(index), count);
        }
        EXPECT_EQ(GetFontGlyphCount(0x4003), 0);
        EXPECT_EQ(GetFontAscent(0x4003), 0);
        EXPECT_EQ(GetFontDescent(0x4003), 0);
        EXPECT_EQ(GetFontGlyphs(0x4003), nullptr);
        EXPECT_EQ(GetFontGlyphs(0x4001), nullptr);
    }));
}

TEST_F(BitmapFontTest, MissingCodesFallBackToTheQuestionMark)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        LoadTestFont(folder, "blocks", BlockGlyphs8x16(), 16, 0);
        LoadTestFont(folder, "noquestion", {{'0', 6, "FC"}, {'A', 7, "FE"}}, 12, 1);
        cWMFontManager* const fonts = GetFontManager();
        GlyphRecord glyph;
        const int32_t surface = fonts->FindGlyph(0, 'Z', &glyph);
        EXPECT_EQ(surface, 100);
        EXPECT_EQ(glyph.code, uint32_t{'?'});
        EXPECT_EQ(fonts->FindGlyph(1, 'Z', &glyph), -1);
        EXPECT_EQ(glyph.code, 0u);
        EXPECT_EQ(glyph.width, 0);
        EXPECT_EQ(fonts->GetGlyphWidth(1, 'A'), 7);
        EXPECT_EQ(fonts->GetGlyphWidth(1, 'Z'), 0); // no "?" either
        EXPECT_EQ(fonts->GetGlyphWidth(0, 'Z'), 8);
        EXPECT_EQ(fonts->GetGlyphWidth(15, 'A'), 0);
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(fonts->GetCellSize(1, &width, &height), 0);
        EXPECT_EQ(width, 6);
        EXPECT_EQ(height, 12);
        EXPECT_EQ(fonts->GetCellSize(7, &width, &height), -1);
        // Font numbers past 14, missing records and a taken slot are refused.
        GlyphRecord* records = GetFontGlyphs(0);
        EXPECT_EQ(fonts->RegisterFont(15, records, 5, 14, 2), -1);
        EXPECT_EQ(fonts->RegisterFont(3, nullptr, 5, 14, 2), -1);
        EXPECT_EQ(fonts->RegisterFont(0, records, 5, 14, 2), -1);
    }));
}

TEST_F(BitmapFontTest, TextIsMeasuredLineByLine)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        LoadTestFont(folder, "blocks", BlockGlyphs8x16(), 16, 0);
        const struct {
            const char* text;
            int32_t width;
            int32_t height;
        } cases[] = {{"A\nBC", 16, 32}, {"A\n", 8, 16}, {"\n", 0, 16}, {"", 0, 0}, {"ABC", 24, 16},
                     {"A\n\nB", 8, 48}, {"\xE3\x81", 8, 16} /* cut character: "?" */};
        for (const auto& c : cases) {
            int32_t width = -1;
            int32_t height = -1;
            EXPECT_EQ(GetWindowManager()->MeasureText(c.text, 0, &width, &height), 0) << c.text;
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        }
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(GetFontManager()->MeasureText(nullptr, 0, &width, &height), -1);
    }));
}

TEST_F(BitmapFontTest, CharactersAreDecodedWithinTheText)
{
    uint32_t code = 0;
    EXPECT_EQ(DecodeTextCharacter("\xE3\x81\x82x", &code), 3);
    EXPECT_EQ(code, 0xE38182u);
    EXPECT_EQ(DecodeTextCharacter("\xD0\xAF", &code), 2);
    EXPECT_EQ(code, 0xD0AFu);
    EXPECT_EQ(DecodeTextCharacter("\x82\xA0", &code), 2); // a local double-byte code
    EXPECT_EQ(DecodeTextCharacter("\xE3\x81", &code), 2); // stops at the end
    EXPECT_EQ(code, uint32_t{'?'});
    EXPECT_EQ(DecodeTextCharacter("\xC3", &code), 1);
    EXPECT_EQ(code, uint32_t{'?'});
    int32_t id = 0;
    const char* text = "@@123@@rest";
    EXPECT_TRUE(IsImageEscape(text));
    EXPECT_STREQ(ParseImageEscape(text, &id), "rest");
    EXPECT_EQ(id, 123);
    const char* open = "@@12 and more";
    const char* after = ParseImageEscape(open, &id);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(*after, '\0');
}

TEST_F(BitmapFontTest, CacheFileGivesTheSamePixelsAsTheBdf)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        std::vector<TestGlyph> glyphs;
        for (uint32_t code = 0x21; code < 0x21 + 300; ++code) {
            // Varied widths and patterns, so that bands and columns differ.
            glyphs.push_back({code, static_cast<int32_t>(3 + code % 14), code % 2 == 0 ? "A5C3" : "5AF0"});
        }
        const std::string path = folder.Host("mixed.bdf");
        WriteTextFile(path, MakeBdfText(glyphs, 16));
        const int32_t fromBdf = LoadBdfFont(path);
        cWMWindowManager* const manager = GetWindowManager();
        ASSERT_EQ(manager->RegisterFont(0, GetFontGlyphs(fromBdf), GetFontGlyphCount(fromBdf), -1, -1), 0);
        const int32_t fromCache = LoadBdfFont(path); // the cache is current now
        ASSERT_GE(fromCache, 0);
        EXPECT_NE(fromCache, fromBdf);
        EXPECT_EQ(GetFontGlyphs(fromCache)[0].bitmap, nullptr); // no BDF was read
        ASSERT_EQ(manager->RegisterFont(1, GetFontGlyphs(fromCache), GetFontGlyphCount(fromCache), -1, -1), 0);
        std::string text;
        for (uint32_t code = 0x21; code < 0x21 + 300; code += 3) {
            text.push_back(static_cast<char>(code < 0x80 ? code : '?'));
            if (code % 40 == 0) {
                text.push_back('\n');
            }
        }
        const int32_t a = FreshSurface();
        const int32_t b = FreshSurface();
        EXPECT_EQ(SurfaceDrawString(a, 3, 5, text.c_str(), 7, 255, 0), 0);
        EXPECT_EQ(SurfaceDrawString(b, 3, 5, text.c_str(), 7, 255, 1), 0);
        EXPECT_GT(CountSetPixels(a, 0, 0, 799, 200), 500);
        SurfaceView viewA;
        SurfaceView viewB;
        ASSERT_TRUE(GetSurfaceView(a, &viewA));
        ASSERT_TRUE(GetSurfaceView(b, &viewB));
        EXPECT_EQ(std::memcmp(viewA.pixels, viewB.pixels, 800 * 600), 0);
    }));
}

TEST_F(BitmapFontTest, BadOrOldCacheFilesAreRebuiltFromTheBdf)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        TempFolder folder;
        const std::string path = folder.Host("f.bdf");
        const std::string cache = folder.Host("f.mlf");
        WriteTextFile(path, MakeBdfText(BlockGlyphs8x16(), 16));
        ASSERT_GE(LoadBdfFont(path), 0);
        std::vector<char> good(std::filesystem::file_size(cache));
        std::FILE* file = std::fopen(cache.c_str(), "rb");
        ASSERT_EQ(std::fread(good.data(), 1, good.size(), file), good.size());
        std::fclose(file);
        const auto withWord = [&](size_t offset, int32_t value) {
            std::vector<char> bytes = good;
            std::memcpy(bytes.data() + offset, &value, sizeof value);
            return bytes;
        };
        const std::vector<std::vector<char>> bad = {
            withWord(0, 0), withWord(0, 15801), withWord(0, 6), withWord(12 + 8, 0), withWord(12 + 8, 257),
            withWord(12 + 12, 65), std::vector<char>(good.begin(), good.end() - 1), std::vector<char>(good.begin(), good.begin() + 40)};
        for (size_t i = 0; i < bad.size(); ++i) {
            SCOPED_TRACE(i);
            std::FILE* out = std::fopen(cache.c_str(), "wb");
            std::fwrite(bad[i].data(), 1, bad[i].size(), out);
            std::fclose(out);
            EXPECT_EQ(ReadFontCache(cache), -1);
            const int32_t index = LoadBdfFont(path); // imported again, the cache rewritten
            ASSERT_GE(index, 0);
            EXPECT_NE(GetFontGlyphs(index)[0].bitmap, nullptr);
            EXPECT_EQ(std::filesystem::file_size(cache), good.size());
        }
        // A BDF newer than its cache is imported again.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(cache) + std::chrono::seconds(5));
        const int32_t index = LoadBdfFont(path);
        ASSERT_GE(index, 0);
        EXPECT_NE(GetFontGlyphs(index)[0].bitmap, nullptr);
    }));
}

TEST_F(BitmapFontTest, FileInformationTellsFilesFromFolders)
{
    TempFolder folder;
    const std::string path = folder.Host("x.bdf");
    WriteTextFile(path, "12345");
    FontFileInformation information;
    ASSERT_EQ(ReadFontFileInformation(path, &information), 0);
    EXPECT_EQ(information.attributes & 0x30u, 0x20u);
    EXPECT_EQ(information.size, 5);
    EXPECT_NE(information.lastWriteTime, 0);
    ASSERT_EQ(ReadFontFileInformation(folder.Host(), &information), 0);
    EXPECT_EQ(information.attributes & 0x30u, 0x10u);
    EXPECT_EQ(ReadFontFileInformation(folder.Host("none.bdf"), &information), -1);
    EXPECT_EQ(ReadFontFileInformation(path, nullptr), -1);
}

TEST_F(BitmapFontTest, AttributesResetAndAssign)
{
    TextAttributes attributes;
    EXPECT_EQ(attributes.hidden, 0);
    EXPECT_EQ(attributes.effects.keepBackground, 1);
    EXPECT_EQ(attributes.effects.shadowColour, 255);
    EXPECT_EQ(attributes.effects.widthFactor, 1);
    TextAttributes other;
    other.hidden = 1;
    other.effects.italicBands = 3;
    attributes.Assign(&other);
    EXPECT_EQ(attributes.effects.italicBands, 3);
    attributes.Assign(nullptr);
    EXPECT_EQ(attributes.hidden, 1);
    attributes.Reset();
    EXPECT_EQ(attributes.hidden, 0);
    EXPECT_EQ(attributes.effects.italicBands, 0);
}

} // namespace
