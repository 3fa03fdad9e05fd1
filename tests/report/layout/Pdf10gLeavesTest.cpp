/*
 * Checks what the drawable parts of a page put into a PDF: text, pictures, the logo, the trace
 * graph and the event icon. Each test sets frame and content on a component, draws it into a
 * CPdfFile, saves that and compares the operators read back with positions worked out from the
 * frame. Where real glyph widths or embedded fonts matter, outside tools read the file, and those
 * checks are left out when the tool is absent. The language's font code and the logo's draw count
 * live outside the components, so tests have to put them back.
 */
#include "support/report/layout/LayoutTestSupport.h"
#include "report/draw/PdfTraceGraphData.h"
#include "report/layout/Pdf10gEventType.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gGraphImage.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/layout/Pdf10gText.h"
#include "report/pdf/PdfText.h"
#include "report/picture/JpegWriter.h"

#include <cstring>
#include <string>

namespace lumidoc::report::test {
namespace {

// Adds a one-call text drawing and a clean logo count to the common fixture.
class Pdf10gLeavesTest : public LayoutTest {
protected:
    // The component is gone when this returns, before the file is saved, so Draw has to leave all
    // it needs in the file. The length of 128 includes the terminator, so longer texts would be
    // cut.
    static void DrawText(CPdfFile& file, const Pdf10gRect& frame, int32_t sizeCode, int32_t alignH, int32_t alignV,
                         const char* text)
    {
        CPdf10gText component;
        component.SetFrame(frame.left, frame.bottom, frame.right, frame.top);
        component.SetFontSizeCode(sizeCode);
        component.SetAlign(alignH, alignV);
        component.SetText(text, 128);
        EXPECT_EQ(component.Draw(&file), 0);
    }

    // GetLogoDrawCount is shared by all logos, so resetting a throwaway one clears it for the test
    // that follows.
    void SetUp() override
    {
        LayoutTest::SetUp();
        // A logo drawn by another test would otherwise count here.
        CPdf10gQntrLogo resetter;
        resetter.Reset();
    }
};

// The images drawn ("cm" before "Do"): width, height, x, y.
struct DrawnImage {
    // The size and position are in points, with x and y at the lower left corner; the name is the
    // image's resource name on its page.
    double width, height, x, y;
    std::string name;
};
// A PDF image fills a unit square that the matrix before it scales and moves. For an upright
// image, numbers 0 and 3 are therefore its width and height, and 4 and 5 its corner.
std::vector<DrawnImage> DrawnImages(const std::vector<ContentOp>& ops)
{
    std::vector<DrawnImage> images;
    // Written as i + 1 < size so that an empty list ends at once and the look at the next operator
    // stays in range. An image whose matrix does not come directly before it is not counted.
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        if (ops[i].op == "cm" && ops[i].numbers.size() == 6 && ops[i + 1].op == "Do") {
            images.push_back({ops[i].numbers[0], ops[i].numbers[3], ops[i].numbers[4], ops[i].numbers[5],
                              ops[i + 1].text});
        }
    }
    return images;
}

TEST_F(Pdf10gLeavesTest, FontSizeCodesGiveTheirPointSizesAndPreferredHeights)
{
    struct Case {
        int32_t code;
        float points;
    };
    // Codes 4 and -1 have no size of their own and get 9 points, the same as code 2.
    const Case cases[] = {{0, 25.0F}, {1, 15.0F}, {2, 9.0F}, {3, 7.0F}, {4, 9.0F}, {-1, 9.0F}};
    for (const Case& c : cases) {
        CPdf10gText text;
        text.SetFontSizeCode(c.code);
        EXPECT_EQ(CPdf10gText::PointSize(c.code), c.points) << c.code;
        // The height adds 5 points to the size, so code 0 asks for 25 + 5 = 30.
        EXPECT_EQ(text.GetPreferredHeight(), c.points + 5.0F) << c.code;
        // An unknown code is stored as given; the fallback happens only when the size is worked
        // out.
        EXPECT_EQ(text.GetFontSizeCode(), c.code);
    }
    CPdf10gText text;
    EXPECT_EQ(text.GetFontSizeCode(), 3);
    EXPECT_EQ(text.GetSizeHint(), 8);
    text.SetSizeHint(3);
    EXPECT_EQ(text.GetSizeHint(), 3);
}

// The text box is the frame less 5 points on each side. Size code 2 gives 9 points and code 3
// gives 7.
TEST_F(Pdf10gLeavesTest, AlignmentPlacesTheBaselineInsideTheBox)
{
    CPdfFile file;
    DrawText(file, {100, 600, 300, 620}, 2, CPdf10gText::kAlignRight, CPdf10gText::kAlignCentre, "Loss");
    DrawText(file, {100, 400, 300, 500}, 2, CPdf10gText::kAlignLeft, CPdf10gText::kAlignTop, "Top");
    DrawText(file, {100, 200, 300, 240}, 2, CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre, "Mid");
    // 7 is no horizontal alignment, and the text is then placed at the left, 100 + 5 = 105.
    DrawText(file, {100, 100, 300, 140}, 3, 7, CPdf10gText::kAlignBottom, "Low");

    const std::string path = Save(file);
    const std::vector<ShownText> texts = Texts(ParseContent(PageContent(path)));
    const ShownText* topText = FindText(texts, "Top");
    ASSERT_NE(topText, nullptr);
    EXPECT_NEAR(topText->x, 105.0, 1e-3);
    // The inset of 5 plus the size of 9: the top of the text touches the box, and the baseline
    // lies one size lower.
    EXPECT_NEAR(topText->y, 500.0 - 14.0, 1e-3);
    EXPECT_EQ(topText->size, 9.0);
    const ShownText* midText = FindText(texts, "Mid");
    ASSERT_NE(midText, nullptr);
    EXPECT_NEAR(midText->y, 235.0 - 15.0 - 4.5, 1e-3); // box 205..235, centred, 9 points
    const ShownText* lowText = FindText(texts, "Low");
    ASSERT_NE(lowText, nullptr);
    EXPECT_NEAR(lowText->x, 105.0, 1e-3);
    EXPECT_NEAR(lowText->y, 105.0, 1e-3);
    EXPECT_EQ(lowText->size, 7.0);

    // The right and centred positions depend on glyph widths, which the content stream does not
    // show. The checks above have already run when the tool is absent.
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* loss = FindWord(words, "Loss");
    ASSERT_NE(loss, nullptr);
    // The frame ends at 300, less the inset of 5. The half point allows for the difference between
    // glyph and box edges.
    EXPECT_NEAR(loss->right, 295.0, 0.5);
    const Word* mid = FindWord(words, "Mid");
    ASSERT_NE(mid, nullptr);
    EXPECT_NEAR((mid->left + mid->right) / 2.0, 200.0, 0.5);
}

TEST_F(Pdf10gLeavesTest, BackgroundIsFilledUnlessCodeTenAndMeasuringPaintsNothing)
{
    struct Case {
        int32_t backColor;
        size_t rectangles;
    };
    // Codes 0 and 10 are both white as colours, but as a background 10 means that no rectangle is
    // painted, so whatever lies below stays visible.
    for (const Case c : {Case{10, 0}, Case{0, 1}, Case{4, 1}}) {
        CPdfFile file;
        CPdf10gText text;
        text.SetFrame(50.0F, 50.0F, 150.0F, 70.0F);
        text.SetBackColor(c.backColor);
        text.SetTextColor(9);
        text.SetText("Red", 4);
        text.Draw(&file);
        const std::vector<ContentOp> ops = SavedOps(file);
        const std::vector<ContentOp> rects = OpsNamed(ops, "re");
        ASSERT_EQ(rects.size(), c.rectangles) << c.backColor;
        if (c.rectangles == 1) {
            // The operator takes a corner and a size, not two corners: 150 - 50 = 100 wide and 70
            // - 50 = 20 high.
            EXPECT_EQ(rects[0].numbers, (std::vector<double>{50, 50, 100, 20})) << c.backColor;
            EXPECT_EQ(OpsNamed(ops, "f").size(), 1u);
        }
        // The text alone is shown: measuring it draws nothing.
        const std::vector<ShownText> shown = ShownTexts(ops);
        ASSERT_EQ(shown.size(), 1u) << c.backColor;
        EXPECT_EQ(shown[0].text, "Red");
        EXPECT_EQ(shown[0].red, 1.0);
        EXPECT_EQ(shown[0].green, 0.0);
    }
    // An empty text paints only its background.
    CPdfFile file;
    CPdf10gText empty;
    empty.SetFrame(50.0F, 50.0F, 150.0F, 70.0F);
    EXPECT_EQ(empty.Draw(nullptr), -1);
    empty.Draw(&file);
    const std::vector<ContentOp> ops = SavedOps(file, "empty.pdf");
    EXPECT_TRUE(ShownTexts(ops).empty());
    // The one rectangle shows that a new text has a painted background unless code 10 is set.
    EXPECT_EQ(OpsNamed(ops, "re").size(), 1u);
}

// With SetCutToBox on, Draw first reduces the size until the text fits, down to kSmallestCellSize,
// and only then drops characters. With it off, the text may run past its box.
TEST_F(Pdf10gLeavesTest, ACellTextLongerThanItsBoxShrinksToItThenIsCutAFreeTextIsDrawnWhole)
{
    struct Case {
        bool cut;
        int32_t fontCode;
        std::string text;
        std::string drawn;
        float size; // kOwnSize, kFillingSize (the text fills the box exactly) or a size
    };
    constexpr float kOwnSize = -1.0F;
    constexpr float kFillingSize = 0.0F;
    // Box 30 points wide, text box 20 after the insets: Helvetica in the
    // text's own 7 points holds "Fits"; "Shrunk" is drawn whole in the size
    // that fits it; at the smallest size (5 points) the box holds "Overlon"
    // and Shift-JIS double-byte characters are cut whole; a free text (a
    // scale label on a narrow frame) is drawn as it is.
    const std::string kana = "\x83\x41\x83\x41\x83\x41\x83\x41";
    // At 5 points "Overlon" is about 17.5 wide and one more "g" would make it about 20.3, beyond
    // the 20 available. "Shrunk" is about 22.2 wide at 7 points, so it is drawn at about 6.3,
    // still above the smallest size and therefore uncut.
    for (const Case& c : {Case{true, 1, "OverlongCaptionText", "Overlon", CPdf10gText::kSmallestCellSize},
                          Case{true, 1, "Shrunk", "Shrunk", kFillingSize}, Case{true, 1, "Fits", "Fits", kOwnSize},
                          Case{true, 5, kana + kana, kana, CPdf10gText::kSmallestCellSize},
                          Case{false, 1, "OverlongCaptionText", "OverlongCaptionText", kOwnSize}}) {
        CPdfFile file;
        CPdf10gText text;
        text.SetFrame(100.0F, 500.0F, 130.0F, 520.0F);
        text.SetCutToBox(c.cut);
        text.SetFontCode(c.fontCode);
        text.SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
        text.SetText(c.text.c_str(), 128);
        const float own = text.GetPointSize();
        text.Draw(&file);
        // The smaller size has to be temporary; kept, it would make every later text in the same
        // component start from it.
        EXPECT_EQ(text.GetPointSize(), own) << "the text keeps its own size for the next drawing";
        const std::string path = Save(file);
        if (c.fontCode == 5) {
            // Drawn as glyph numbers of the embedded font: the cut is read
            // from the leaf and from the page's text.
            EXPECT_EQ(std::string(text.GetText()), c.drawn);
            if (::lumidoc::report::test::HaveTool("pdftotext")) {
                const std::vector<Word> words = Words(path);
                ASSERT_EQ(words.size(), 1u);
                EXPECT_EQ(words[0].text, "アアアア");
            }
            continue;
        }
        const std::vector<ShownText> texts = Texts(ParseContent(PageContent(path)));
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].text, c.drawn) << c.text;
        CPdfText measure(&file);
        measure.SelectFontCP1252("Helvetica");
        measure.SetFontSize(own);
        // Width grows in proportion to size, so own * 20 / width is the size at which the text is
        // exactly 20 wide. The two named markers are not valid sizes and can't be mistaken for an
        // expected one.
        const float size = c.size == kOwnSize       ? own
                           : c.size == kFillingSize ? own * 20.0F / measure.MeasureWidth(c.text.c_str())
                                                    : c.size;
        EXPECT_NEAR(texts[0].size, size, 0.01) << c.text;
        if (c.cut && c.fontCode == 1 && ::lumidoc::report::test::HaveTool("pdftotext")) {
            const std::vector<Word> words = Words(path);
            ASSERT_FALSE(words.empty());
            EXPECT_NEAR(words[0].left, 105.0, 0.5);
            // 130 - 5 = 125, the right edge of the text box, which a shrunk or cut text may not
            // cross.
            EXPECT_LE(words[0].right, 125.0);
        }
    }
}

// The length passed in is the size of the source field including its terminator, so at most length
// - 1 bytes are kept. In a double-byte code page the cut moves back to the last whole character.
TEST_F(Pdf10gLeavesTest, SetTextKeepsAtMost127BytesCutOnACharacterAndTerminated)
{
    // A 200-byte caption in a 256-byte cell, handed on with length 128.
    char cell[256];
    std::memset(cell, 'C', 200);
    std::memset(cell + 200, 0, sizeof cell - 200);
    CPdf10gText caption;
    caption.SetText(cell, 128);
    EXPECT_EQ(std::strlen(caption.GetText()), 127u);
    // The same text without a terminator anywhere in the 128 bytes read.
    char unterminated[128];
    std::memset(unterminated, 'U', sizeof unterminated);
    // SetText has to stop at the given length by itself; searching for a terminator would run past
    // the end of the array.
    caption.SetText(unterminated, sizeof unterminated);
    EXPECT_EQ(std::string(caption.GetText()), std::string(127, 'U'));

    // 70 double-byte characters (140 bytes, Shift-JIS): the 64th would end at
    // byte 128, so 63 remain whole.
    std::string japanese;
    for (int i = 0; i < 70; ++i) {
        japanese += "\x83\x41"; // katakana A
    }
    CPdf10gText text;
    text.SetFontCode(5);
    text.SetText(japanese.c_str(), 128);
    // 127 bytes would split the 64th character, so 63 * 2 = 126 are kept.
    EXPECT_EQ(std::string(text.GetText()), japanese.substr(0, 126));
    // The language's code page serves a text that has no font code yet.
    SetPdfFontCode(5);
    CPdf10gText plain;
    plain.SetText(japanese.c_str(), 128);
    EXPECT_EQ(std::strlen(plain.GetText()), 126u);
    // The font code applies to the whole program, so leaving it at 5 would change how later tests
    // cut their texts.
    SetPdfFontCode(0);

    CPdf10gText shorter;
    // Length 4 leaves room for three characters and the terminator.
    shorter.SetText("abcdef", 4);
    EXPECT_STREQ(shorter.GetText(), "abc");
    // A null text keeps what is held, while a negative length below empties it, so null can't be
    // used to clear a text.
    shorter.SetText(nullptr, 128);
    EXPECT_STREQ(shorter.GetText(), "abc");
    shorter.SetText("xyz", -5);
    EXPECT_STREQ(shorter.GetText(), "");

    // The cut caption is drawn as it is held where its box is wide enough.
    CPdfFile file;
    caption.SetFrame(20.0F, 700.0F, 1000.0F, 720.0F);
    // Set again because the caption still holds the text of "U". At 7 points, 127 letters "C" take
    // about 642 of the 970 points in this box, so nothing needs to shrink.
    caption.SetText(cell, 128);
    caption.Draw(&file);
    const std::vector<ShownText> texts = Texts(SavedOps(file));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string(127, 'C'));
}

// A component can be reset and filled again without restyling, apart from the background and the
// font code. The code has to go with the text because it tells how the text's bytes are read.
TEST_F(Pdf10gLeavesTest, ResetEmptiesTextAndFontCodeButKeepsTheStyle)
{
    CPdf10gText text;
    text.SetFrame(1.0F, 2.0F, 3.0F, 4.0F);
    text.SetText("value", 6);
    text.SetFontCode(7);
    text.SetFontSizeCode(1);
    text.SetTextColor(9);
    text.SetBackColor(3);
    text.SetAlign(2, 4);
    text.Reset();
    EXPECT_STREQ(text.GetText(), "");
    EXPECT_EQ(text.GetFontCode(), 0);
    EXPECT_EQ(text.GetBackColor(), 0);
    EXPECT_EQ(text.GetFontSizeCode(), 1);
    EXPECT_EQ(text.GetTextColor(), 9);
    EXPECT_EQ(text.GetAlignH(), 2);
    EXPECT_EQ(FrameOf(text).top, 4.0F);
    text.SetFontCode(3);
    text.ResetFontCode();
    EXPECT_EQ(text.GetFontCode(), 0);
}

// The language's code helps SetText find where to cut, but it does not choose the font that is
// drawn; only the text's own code does.
TEST_F(Pdf10gLeavesTest, FontCodeSelectsTheTextsFontRegardlessOfTheLanguage)
{
    LUMIDOC_SKIP_WITHOUT("pdffonts");
    CPdfFile file;
    SetPdfFontCode(5);
    CPdf10gText japanese;
    japanese.SetFontCode(5);
    japanese.SetText("\x83\x41\x83\x43", 128);
    japanese.Draw(&file);
    // Font code 0: Helvetica, although the language's code is 5.
    DrawText(file, {20, 600, 300, 620}, 2, 0, 0, "Latin");
    // Both texts were drawn while the language's code was 5, so restoring it before the save does
    // not affect the fonts used.
    SetPdfFontCode(0);
    // The embedded fallback font stands in for the Japanese text, and MS-Gothic must not be named
    // in the file, as a viewer without it could not show the text.
    const ToolResult fonts = RunTool({"pdffonts", Save(file)});
    EXPECT_NE(fonts.out.find("DroidSansFallback"), std::string::npos) << fonts.out;
    EXPECT_EQ(fonts.out.find("MS-Gothic"), std::string::npos) << fonts.out;
    EXPECT_NE(fonts.out.find("Helvetica"), std::string::npos) << fonts.out;
}

TEST_F(Pdf10gLeavesTest, PreferredWidthIsTheMeasuredTextPlusTen)
{
    CPdfFile file;
    CPdf10gText text;
    text.SetFontSizeCode(2);
    // Even an empty text asks for 10 points, the inset of 5 on both sides.
    EXPECT_EQ(text.GetPreferredWidth(&file), 10.0F);
    text.SetText("WWW", 4);
    // Helvetica "W" is 944/1000 em.
    EXPECT_NEAR(text.GetPreferredWidth(&file), 3 * 9 * 0.944 + 10.0, 0.01);
    // Without a file nothing can be measured.
    EXPECT_EQ(text.GetPreferredWidth(nullptr), 10.0F);
}

// SetFrame itself narrows a frame wider than 650, so the stored frame already differs from the one
// passed in. From 700 wide, 25 is taken off each side: -50 + 25 = -25 and 650 - 25 = 625. The
// height is not touched.
TEST_F(Pdf10gLeavesTest, AWidePictureFrameDrawsSixHundredFiftyPointsCentred)
{
    CPdfFile file;
    CPdf10gGraph graph;
    graph.SetFrame(-50.0F, 100.0F, 650.0F, 300.0F);
    const Pdf10gRect fitted = FrameOf(graph);
    EXPECT_EQ(fitted.left, -25.0F);
    EXPECT_EQ(fitted.right, 625.0F);
    EXPECT_EQ(fitted.bottom, 100.0F);
    BmpImagePtr picture = SolidPicture(8, 4, 24, 0x80);
    // The owner of the pixels remains the local pointer, which has to outlive the drawing.
    graph.SetPicture(picture.get());
    EXPECT_EQ(graph.GetPicture().width, 8);
    EXPECT_EQ(graph.Draw(&file), 0);

    CPdf10gGraph narrow;
    narrow.SetFrame(100.0F, 400.0F, 218.0F, 490.0F);
    EXPECT_EQ(FrameOf(narrow).left, 100.0F);
    EXPECT_EQ(FrameOf(narrow).right, 218.0F);
    const std::string jpeg = folder_.Path("picture.jpg");
    BmpImageDesc desc{};
    ASSERT_EQ(GetBmpImageInfo(picture.get(), &desc), 0);
    ASSERT_EQ(WriteJpegFile(&desc, jpeg.c_str(), 80), 0);
    // A picture can also come from a JPEG file by path, and it is placed by the same frame rules.
    narrow.SetPicturePath(jpeg.c_str());
    narrow.Draw(&file);

    const std::vector<DrawnImage> images = DrawnImages(SavedOps(file));
    ASSERT_EQ(images.size(), 2u);
    // The 8 by 4 picture is stretched to 650 by 200: a graph fills its frame and does not keep the
    // picture's shape, as the logo does.
    EXPECT_EQ(images[0].width, 650.0);
    EXPECT_EQ(images[0].height, 200.0);
    EXPECT_EQ(images[0].x, -25.0);
    EXPECT_EQ(images[0].y, 100.0);
    EXPECT_EQ(images[1].width, 118.0);
    EXPECT_EQ(images[1].height, 90.0);
    EXPECT_EQ(images[1].x, 100.0);
}

// A picture in the wrong format is left out without an error on the file, so the rest of the
// report can still be saved.
TEST_F(Pdf10gLeavesTest, APictureThatIsNotPacked24BitRgbIsNotHandedToTheLibrary)
{
    CPdfFile file;
    CPdf10gGraph graph;
    graph.SetFrame(100.0F, 100.0F, 300.0F, 200.0F);
    BmpImagePtr grey = SolidPicture(64, 64, 8, 3);
    graph.SetPicture(grey.get());
    graph.Draw(&file);
    // A 24-bit picture declared larger than its pixels.
    CPdf10gGraph oversized;
    oversized.SetFrame(100.0F, 300.0F, 300.0F, 400.0F);
    BmpImagePtr small = SolidPicture(4, 4, 24, 9);
    oversized.SetPicture(small.get());
    // The pixels hold 4 * 4 * 3 = 48 bytes, while 400 by 400 would call for 480000. Draw has to
    // compare the declared size with the data before the pixels are read.
    oversized.SetPictureWidth(400);
    oversized.SetPictureHeight(400);
    oversized.Draw(&file);
    EXPECT_FALSE(file.HasError());
    EXPECT_TRUE(DrawnImages(SavedOps(file)).empty());

    graph.Reset();
    // Reset drops both sources, so a reused graph can't show an earlier picture.
    EXPECT_EQ(graph.GetPicture().pixels, nullptr);
    EXPECT_STREQ(graph.GetPicturePath(), "");
}

TEST_F(Pdf10gLeavesTest, TheLogoSitsAtTheRightEndAndOneImageServesEveryPage)
{
    CPdfFile file;
    CPdf10gQntrLogo logo;
    // Of the frame passed in only the right and bottom edges count here: the box is 130 wide, 580
    // - 130 = 450, and starts 3 above the bottom with a height of 20.
    logo.SetFrame(15.0F, 800.0F, 580.0F, 830.0F);
    const Pdf10gRect frame = FrameOf(logo);
    EXPECT_EQ(frame.left, 450.0F);
    EXPECT_EQ(frame.bottom, 803.0F);
    EXPECT_EQ(frame.right, 580.0F);
    EXPECT_EQ(frame.top, 823.0F);
    BmpImagePtr picture = SolidPicture(60, 20, 24, 0x40);
    logo.SetPicture(picture.get());
    EXPECT_EQ(logo.Draw(&file), 0);
    EXPECT_EQ(CPdf10gQntrLogo::GetLogoDrawCount(), 1);
    file.AddPage();
    CPdf10gQntrLogo second;
    second.SetFrame(15.0F, 800.0F, 580.0F, 830.0F);
    second.SetPicture(picture.get());
    second.Draw(&file);
    // The second logo is another object on another page, yet the count stays at 1: it reuses the
    // image that the first drawing put into the file.
    EXPECT_EQ(CPdf10gQntrLogo::GetLogoDrawCount(), 1);

    const std::vector<DrawnImage> images = DrawnImages(SavedOps(file));
    ASSERT_EQ(images.size(), 2u);
    // 13 points high (7 below the box's top), as wide as the picture's shape.
    EXPECT_EQ(images[0].x, 450.0);
    EXPECT_EQ(images[0].y, 803.0);
    EXPECT_EQ(images[0].height, 13.0);
    // 13 * 60 / 20 = 39, less than the 130 of the box, so the picture starts at the box's left
    // edge and leaves the rest free.
    EXPECT_EQ(images[0].width, 39.0);
    EXPECT_EQ(images[1].name, images[0].name);
    LUMIDOC_SKIP_WITHOUT("pdfimages");
    // Two drawings of one image object.
    const std::vector<std::pair<int, int>> listed = ListedImages(folder_.Path("layout.pdf"));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].second, listed[1].second);

    logo.Reset();
    // The count drops to 0 for every logo, not just for this one.
    EXPECT_EQ(CPdf10gQntrLogo::GetLogoDrawCount(), 0);
    EXPECT_EQ(logo.GetPicture().pixels, nullptr);
}

// Position and height follow the same rules as for a given picture. The width is not checked, as
// it depends on the shape of the built-in one.
TEST_F(Pdf10gLeavesTest, TheLogoWithoutPictureOrPathDrawsTheBuiltInOne)
{
    CPdfFile file;
    CPdf10gQntrLogo logo;
    logo.SetFrame(15.0F, 100.0F, 580.0F, 130.0F);
    logo.Draw(&file);
    const std::vector<DrawnImage> images = DrawnImages(SavedOps(file));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].x, 450.0);
    EXPECT_EQ(images[0].height, 13.0);
}

TEST_F(Pdf10gLeavesTest, TheGraphImageDrawsItsOwnCopyOfTheRecordInItsFrame)
{
    auto data = std::make_unique<PdfTraceGraphData>();
    data->pointCount = 3;
    data->levels[0] = 10.0F;
    data->levels[1] = 20.0F;
    data->levels[2] = 30.0F;
    data->eventPoints[0] = -1;
    CPdf10gGraphImage graph;
    graph.SetGraphData(*data);
    // Changed after the hand-over on purpose: a component that only kept a reference would now
    // have no points to draw.
    data->pointCount = 0; // the component holds its own copy
    EXPECT_EQ(graph.GetGraphData().pointCount, 3);
    graph.SetFrame(50.0F, 400.0F, 450.0F, 600.0F);
    EXPECT_EQ(graph.Draw(nullptr), -1);
    CPdfFile file;
    EXPECT_EQ(graph.Draw(&file), 0);
    const std::vector<Segment> segments = Segments(SavedOps(file));
    ASSERT_FALSE(segments.empty());
    for (const Segment& segment : segments) {
        EXPECT_GE(segment.x0, 50.0 - 1e-3);
        // Only x0 is held to the left bound and only x1 to the right one, while y uses both ends,
        // since a curve may rise or fall. The small margin allows for numbers rounded when written
        // to the file.
        EXPECT_LE(segment.x1, 450.0 + 1e-3);
        EXPECT_GE(std::min(segment.y0, segment.y1), 400.0 - 1e-3);
        EXPECT_LE(std::max(segment.y0, segment.y1), 600.0 + 1e-3);
    }
}

TEST_F(Pdf10gLeavesTest, TheEventTypeIconIsCentredInItsFrame)
{
    CPdfFile file;
    CPdf10gEventType icon;
    EXPECT_EQ(icon.GetPreferredWidth(&file), 32.0F);
    icon.SetFrame(100.0F, 200.0F, 200.0F, 214.0F);
    // Without a type nothing is drawn, which is why the second icon below adds no image.
    icon.SetType(2);
    EXPECT_EQ(icon.Draw(&file), 0);
    CPdf10gEventType none;
    none.SetFrame(100.0F, 300.0F, 200.0F, 314.0F);
    none.Draw(&file);
    const std::vector<DrawnImage> images = DrawnImages(SavedOps(file));
    ASSERT_EQ(images.size(), 1u);
    // The icon is 28 by 12: half of 28 left of the frame's middle at 150 gives 136, and half of 12
    // below 207 gives 201.
    EXPECT_EQ(images[0].x, 136.0);
    EXPECT_EQ(images[0].y, 201.0);
    EXPECT_EQ(images[0].height, 12.0);
    EXPECT_EQ(icon.Draw(nullptr), -1);
}

} // namespace
} // namespace lumidoc::report::test
