/*
 * Checks the built BDF screen fonts in two ways: as text, for glyph order, height and required
 * characters, and as pixels, by drawing sample characters. The drawing tests register each font
 * under a small number through the window manager, then hand character and font pairs to a shared
 * helper that looks up each glyph and draws it on a fresh surface. Registration has to come first,
 * because lookup and drawing name a font by that number alone.
 */
#include "support/gfx/GfxTestSupport.h"

#include "gfx/BitmapFontStore.h"
#include "gfx/FontManager.h"
#include "gfx/TextDrawing.h"
#include "gfx/WindowManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace lumidoc::gfx::test;

const std::string kScreenFontDir = LUMIDOC_FONT_DIR;

class ScreenFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One font stands for the whole set: if it exists but another is missing, the tests run
        // and those that need the missing one fail.
        if (!std::filesystem::exists(kScreenFontDir + "/shnm_fj16.bdf")) {
            GTEST_SKIP() << "the screen fonts are not built (pcf2bdf and the font packages: make deps)";
        }
    }
};

// Registers the built font under the font number.
void RegisterScreenFont(const char* name, int32_t font)
{
    // A negative index means the load failed. The ASSERTs leave only this helper, so the calling
    // test goes on to its next line after a failure.
    const int32_t index = LoadBdfFont(kScreenFontDir + "/" + name + ".bdf");
    ASSERT_GE(index, 0) << name;
    ASSERT_EQ(GetWindowManager()->RegisterFont(font, GetFontGlyphs(index), GetFontGlyphCount(index), -1, -1), 0)
        << name;
}

// Draws each character in its font side by side; every cell must have ink
// and every character its own glyph.
void ExpectInkInEveryCell(const std::vector<std::pair<const char*, int32_t>>& characters)
{
    const int32_t surface = FreshSurface();
    int32_t x = 0;
    for (const auto& [text, font] : characters) {
        uint32_t code = 0;
        // The code is the character's UTF-8 bytes packed into one number, first byte highest: E3
        // 81 82 becomes 0xE38182, which is 14909826.
        DecodeTextCharacter(text, &code);
        GlyphRecord glyph;
        ASSERT_GE(GetFontManager()->FindGlyph(font, code, &glyph), 0) << text;
        // A found index alone does not prove that the record belongs to the character asked for.
        EXPECT_EQ(glyph.code, code) << text;
        EXPECT_EQ(SurfaceDrawString(surface, x, 10, text, 7, 255, font), 0);
        // The corners are inclusive, hence the minus ones. At least five set pixels are needed, so
        // a blank cell fails.
        EXPECT_GT(CountSetPixels(surface, x, 10, x + glyph.width - 1, 10 + glyph.height - 1), 4) << text;
        x += glyph.width + 4;
    }
}

TEST_F(ScreenFontsTest, TheBuildMakesThirteenFontsOfFontHeightGlyphsInCodeOrder)
{
    const char* const names[] = {"shnm_pj16", "shnm_fj16", "shnm_p16",  "shnm_f16", "shnm_pca16",
                                 "shnm_fca16", "shnm_pk16", "shnm_fk16", "shnm_pc16", "shnm_fc16",
                                 "shnm_f12",  "shnm_p14",  "softKeyboard"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::ifstream file(kScreenFontDir + "/" + name + ".bdf");
        ASSERT_TRUE(file.good());
        std::string line;
        int32_t height = 0;
        int64_t lastCode = -1;
        int32_t glyphs = 0;
        // -1 means outside a bitmap; from BITMAP to ENDCHAR it counts the rows read so far.
        int32_t rows = -1;
        bool ordered = true;
        bool fullHeight = true;
        bool hasZero = false;
        bool hasQuestion = false;
        while (std::getline(file, line)) {
            if (line.rfind("FONTBOUNDINGBOX ", 0) == 0) {
                // The box line gives the width first, so the second read overwrites it: "16 12 0
                // -2" leaves 12.
                std::istringstream(line.substr(16)) >> height >> height;
            } else if (line.rfind("ENCODING ", 0) == 0) {
                const int64_t code = std::stoll(line.substr(9));
                // Strictly greater, so a duplicate code fails as well as a descending one;
                // starting from -1 lets code 0 pass.
                ordered = ordered && code > lastCode;
                lastCode = code;
                hasZero = hasZero || code == '0';
                hasQuestion = hasQuestion || code == '?';
            } else if (line == "BITMAP") {
                rows = 0;
            } else if (line == "ENDCHAR") {
                // Tested before the row count below, so the ENDCHAR line itself is not counted as
                // a row.
                fullHeight = fullHeight && rows == height;
                rows = -1;
                ++glyphs;
            } else if (rows >= 0) {
                ++rows;
            }
        }
        EXPECT_TRUE(ordered);
        EXPECT_TRUE(fullHeight);
        EXPECT_TRUE(hasZero);
        EXPECT_TRUE(hasQuestion);
        EXPECT_GT(glyphs, 100);
        EXPECT_LE(glyphs, 15800);
        // The expected height follows from the name: softKeyboard is 24, a name with 12 or 14 has
        // that height, and the others are 16.
        EXPECT_EQ(height, std::string(name) == "softKeyboard" ? 24 : std::string(name).find("12") != std::string::npos ? 12
                          : std::string(name).find("14") != std::string::npos                                      ? 14
                                                                                                                    : 16);
    }
}

TEST_F(ScreenFontsTest, JapaneseKoreanAndChineseFontsDrawTheirCharacters)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        RegisterScreenFont("shnm_fj16", 0);
        RegisterScreenFont("shnm_fk16", 1);
        RegisterScreenFont("shnm_fc16", 2);
        GlyphRecord glyph;
        EXPECT_GE(GetFontManager()->FindGlyph(0, 65, &glyph), 0);
        EXPECT_EQ(glyph.code, 65u);
        EXPECT_GE(GetFontManager()->FindGlyph(0, 14909826, &glyph), 0); // あ
        EXPECT_EQ(glyph.code, 14909826u);
        EXPECT_EQ(glyph.width, 16);
        // Latin is asked of the Japanese and the Chinese font, kana, hangul and hanzi each of the
        // font for its own language.
        ExpectInkInEveryCell({{"A", 0}, {"\xE3\x81\x82", 0}, {"\xED\x95\x9C", 1}, {"\xE4\xB8\xAD", 2}, {"A", 2}});
    }));
}

TEST_F(ScreenFontsTest, LatinCyrillicSmallAndKeyboardFontsDrawTheirCharacters)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        RegisterScreenFont("shnm_f16", 0);
        RegisterScreenFont("shnm_f12", 1);
        RegisterScreenFont("softKeyboard", 2);
        ExpectInkInEveryCell({{"\xD0\xAF", 0}, {"A", 0}, {"A", 1}, {"\xE3\x81\x82", 1}, {"\xED\x95\x9C", 1},
                              {"A", 2}, {"\xE4\xB8\xAD", 2}, {"\xE6\x96\x87", 2}, {"\xED\x95\x9C", 2}});
    }));
}

// The set of the European and Russian regions keeps its Latin and Cyrillic
// and draws traditional Chinese, one of the European region's languages, up
// to the last hanzi of Big5; the glyph cache holds it with the fonts that
// the start-up registers after it.
TEST_F(ScreenFontsTest, EuropeanSetDrawsLatinCyrillicAndTraditionalChinese)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        RegisterScreenFont("shnm_pca16", 0);
        RegisterScreenFont("shnm_fca16", 1);
        RegisterScreenFont("shnm_f12", 5);
        RegisterScreenFont("softKeyboard", 6);
        RegisterScreenFont("shnm_p14", 7);
        ExpectInkInEveryCell({{"A", 0}, {"\xC5\x81", 0}, {"\xD0\xAF", 0}, {"\xE4\xB8\xAD", 0}, {"\xE9\xBE\x8D", 0},
                              {"\xE9\xAB\x94", 1}, {"A", 5}, {"A", 6}, {"\xE3\x81\x82", 7}});
    }));
}

} // namespace
