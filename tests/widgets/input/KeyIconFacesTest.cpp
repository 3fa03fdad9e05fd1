/*
 * Tests the labels, hit sizes and painting of the keys on the screen keyboard. The painting tests
 * draw a key on the widget plane and then probe single pixels or search an area for a colour. This
 * works because the fixture registers a font whose glyphs all have the same size and pattern, so
 * the place of a label can be calculated. Region and screen mode come from global query functions,
 * which a test replaces where it needs a certain answer.
 */
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include "widgets/input/KeyIconFaces.h"

#include <string>

namespace {

using namespace lumidoc::widgets::test;

// The test font of font 0 also as the key font 6.
class KeyIconFacesTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        using namespace lumidoc::gfx::test;
        // The window manager keeps the font between tests, so it is registered once per process.
        // The flag is set only at the end: a failed ASSERT leaves SetUp early, and the next test
        // tries again.
        static bool registered = false;
        if (!registered) {
            std::vector<TestGlyph> glyphs;
            for (uint32_t code = 0x20; code < 0x7F; ++code) {
                glyphs.push_back({code, kTestGlyphWidth, "FF"});
            }
            static TempFolder fonts;
            const std::string path = fonts.Host("keys.bdf");
            WriteTextFile(path, MakeBdfText(glyphs, kTestGlyphHeight));
            const int32_t index = LoadBdfFont(path);
            ASSERT_GE(index, 0);
            ASSERT_EQ(GetWindowManager()->RegisterFont(6, GetFontGlyphs(index), GetFontGlyphCount(index),
                                                       GetFontAscent(index), GetFontDescent(index)),
                      0);
            registered = true;
        }
        // TearDown clears only the region query, so a screen mode query installed by an earlier
        // test is removed here.
        SetRegionCodeQuery(nullptr);
        SetKeyScreenModeQuery(nullptr);
    }
    void TearDown() override { SetRegionCodeQuery(nullptr); }

    static std::string Label(uint16_t code)
    {
        char text[64];
        return GetKeyIconLabel(code, text, sizeof text) ? std::string(text) : std::string("<none>");
    }
};

TEST_F(KeyIconFacesTest, KeyCodesBecomeUtf8ByTheCodePageKind)
{
    char text[16];
    {
        // With this kind the key code is taken as Unicode, and 0xD55C needs three bytes in UTF-8.
        // The block ends the scope before the next kind is set.
        TextCodeKindScope kind(lumidoc::messages::kTextCodeHangul);
        EXPECT_EQ(KeyCodeToUtf8(0xD55C, text, sizeof text), 3);
        EXPECT_EQ(std::string(text), "한");
    }
    TextCodeKindScope kind(0);
    EXPECT_EQ(KeyCodeToUtf8('q', text, sizeof text), 1);
    EXPECT_EQ(std::string(text), "q");
}

TEST_F(KeyIconFacesTest, LabelsComeFromTheKeyTableAndKey19FromTheRegion)
{
    EXPECT_EQ(Label(1), "@@20006@@");
    EXPECT_EQ(Label(17), ".?!");
    EXPECT_EQ(Label('k'), "k");
    EXPECT_EQ(Label(19), "<none>");
    static const struct {
        const char* region;
        const char* label;
    } kRegions[] = {{"HK", "한글"}, {"HC", "中文"}, {"HM", "中文"}, {"HR", "Русский"}, {"HJ", "かな"}, {"HE", "<none>"}};
    for (const auto& row : kRegions) {
        // Static, so that the lambda can read it without a capture. The assignment must stay a
        // statement of its own: a static initialiser runs once, and every row would then see "HK".
        static const char* current = nullptr;
        current = row.region;
        SetRegionCodeQuery([] { return current; });
        EXPECT_EQ(Label(19), row.label) << row.region;
    }
}

TEST_F(KeyIconFacesTest, HitSizesFollowTheFaceOfTheCode)
{
    auto part = [](int32_t code) {
        int32_t w = 0;
        int32_t h = 0;
        GetPartRect(code, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    auto size = [](uint16_t code, int32_t state) {
        // Starts at -1 where part starts at 0, so sizes that were never written do not pass as
        // those of an empty part.
        int32_t w = -1;
        int32_t h = -1;
        GetKeyIconSize(code, state, &w, &h);
        return std::pair{w, h};
    };
    EXPECT_EQ(size(15, 0), part(3));
    EXPECT_EQ(size(19, 1), part(4));
    EXPECT_EQ(size(7, 0), part(1));
    EXPECT_EQ(size(7, 1), part(2));
    EXPECT_EQ(size('a', 1), part(6));
    EXPECT_EQ(size(0x0841, 0), part(3)); // the high byte decides
}

TEST_F(KeyIconFacesTest, APressedCharacterKeyIsLightWithADarkShadow)
{
    int32_t fw = 0;
    int32_t fh = 0;
    GetPartRect(6, nullptr, nullptr, &fw, &fh);
    // The label is centred, so its glyph begins half of the free width and height inside the face.
    const int32_t tx = 100 + (fw - kTestGlyphWidth) / 2;
    const int32_t ty = 100 + (fh - kTestGlyphHeight) / 2;
    const KeyIconRecord key{'A'};
    int32_t x = 100;
    PaintKeyIcon(&key, &x, 100, 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(WidgetPixel(tx, ty), 215);
    // These two pixels lie just right of and just below the glyph, where only a shadow moved by
    // one pixel both ways can reach.
    EXPECT_EQ(WidgetPixel(tx + kTestGlyphWidth, ty + 1), 0);
    EXPECT_EQ(WidgetPixel(tx + 1, ty + kTestGlyphHeight), 0);

    // Not pressed, screen mode 1: dark text without a shadow.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    SetKeyScreenModeQuery([] { return 1; });
    PaintKeyIcon(&key, &x, 100, 0);
    EXPECT_EQ(WidgetPixel(tx, ty), 0);
    EXPECT_NE(WidgetPixel(tx + kTestGlyphWidth, ty + 1), 0);
}

TEST_F(KeyIconFacesTest, Key20HasItsOwnFaceThirteenPixelsRight)
{
    const KeyIconRecord key{20};
    int32_t x = 100;
    PaintKeyIcon(&key, &x, 200, 0);
    // The position is passed by pointer and comes back moved from 100 to 113, while the character
    // key above left it unchanged.
    EXPECT_EQ(x, 113);
    EXPECT_EQ(WidgetPaintedCount(90, 200, 112, 255), 0);
    // The face covers columns 113 to 159 and rows 200 to 255. Its fill must stay within these
    // columns, and two opposite corners must be painted.
    const PaintedEdges edges = FindColour(GetSchemeColor(WidgetSchemeColour::SunkenFill), 100, 190, 200, 265);
    EXPECT_GE(edges.left, 113);
    EXPECT_LE(edges.right, 159);
    EXPECT_NE(WidgetPixel(113, 200), 255);
    EXPECT_NE(WidgetPixel(159, 255), 255);
    EXPECT_EQ(WidgetPaintedCount(160, 190, 200, 265), 0);
}

TEST_F(KeyIconFacesTest, AnUnknownImageDrawsAQuestionMarkAndAnUnlistedRegionNothing)
{
    const KeyIconRecord image{1}; // image 20006 is not registered here
    int32_t x = 300;
    PaintKeyIcon(&image, &x, 300, 0);
    EXPECT_GT(FindColour(215, 300, 300, 400, 400).left, -1);

    // The question mark was drawn at the same place and would otherwise be counted below.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    SetRegionCodeQuery([] { return "HE"; });
    const KeyIconRecord region{19};
    PaintKeyIcon(&region, &x, 300, 0);
    EXPECT_EQ(WidgetPaintedCount(250, 250, 450, 450), 0);
}

} // namespace
