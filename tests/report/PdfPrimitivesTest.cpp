/*
 * Paints each PDF primitive into a document, saves it to a temporary folder and checks the
 * operators, numbers and pictures read back from the file. Most tests take the same path: build a
 * CPdfFile, set up primitives that point to it, paint them, then save, and parse the page content
 * into operators. Two states live outside a document, the font code and the event icon cache, so
 * the fixture sets both before each test. Checks that need an external tool come after those that
 * read the file directly, so the latter still run where the tool is absent.
 */
#include "support/report/PdfTestSupport.h"

#include "report/pdf/PdfBuiltInPictures.h"
#include "report/pdf/PdfEventTypeIcon.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfImage.h"
#include "report/pdf/PdfLine.h"
#include "report/pdf/PdfPassFailIcon.h"
#include "report/pdf/PdfQntrLogo.h"
#include "report/pdf/PdfRect.h"
#include "report/pdf/PdfText.h"
#include "trace/markers/IMarker.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>

namespace lumidoc::report::test {
namespace {

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa". Callers look for plain tokens in page content or in the raw bytes of a saved
// file.
size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// A grey baseline JPEG file of the given size.
void WriteJpeg(const std::string& path, int width, int height)
{
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which already reports its
    // own failures through it.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&compressor, out);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = 1;
    compressor.in_color_space = JCS_GRAYSCALE;
    // jpeg_set_defaults derives its settings from in_color_space, so the colour space and
    // component count have to be set before it. Anything set earlier that it also covers would be
    // overwritten.
    jpeg_set_defaults(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    // One row of mid grey serves for the whole picture. With a single component per pixel, a row
    // is exactly width samples long.
    std::vector<JSAMPLE> row(static_cast<size_t>(width), 128);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop. All rows
    // must be written before jpeg_finish_compress, which treats a short picture as an error.
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // The library does not close the stream it was given, and jpeg_finish_compress still writes to
    // it, so it is closed last.
    std::fclose(out);
}

class PdfPrimitivesTest : public ::testing::Test {
protected:
    // A font code or cached icon left by an earlier test in the same process would otherwise
    // change which font or picture a test gets. This also covers a test that stops at a failed
    // assertion before it restores the code.
    void SetUp() override
    {
        SetPdfFontCode(0);
        CPdfEventTypeIcon::ResetImageCache();
    }

    // A failed save is reported but does not end the test, and the path is returned either way.
    // Saving twice under the default name overwrites the first file, so a test that needs both
    // files passes a second name.
    std::string Save(CPdfFile& file, const char* name = "page.pdf")
    {
        const std::string path = folder_.Path(name);
        EXPECT_EQ(file.SaveToFile(path.c_str()), 0u);
        return path;
    }

    // googletest builds a new fixture object for each test, so no two tests share this folder
    // object.
    TempFolder folder_;
};

TEST_F(PdfPrimitivesTest, DashStylesGiveTheirPatterns)
{
    CPdfFile file;
    for (int32_t style = 1; style <= 4; ++style) {
        CPdfLine line(&file);
        line.SetDashStyle(style);
        line.SetStart(10.0F, 10.0F * style);
        line.SetEnd(200.0F, 10.0F * style);
        line.Paint();
    }
    // No dash style is set on this line, so it paints with the default. It follows the four dashed
    // styles directly, which lets the test see whether the default adds a second solid pattern
    // after style 4.
    CPdfLine solid(&file);
    solid.Paint();
    CPdfLine dottedAgain(&file);
    dottedAgain.SetDashStyle(1);
    dottedAgain.Paint();
    const std::string content = PageContent(Save(file));
    const size_t dotted = content.find("[3 ] 1 d");
    const size_t sparse = content.find("[3 7 ] 2 d");
    const size_t dotDash = content.find("[8 7 2 7 ] 0 d");
    const size_t solidAfter = content.find("[] 0 d", dotDash);
    ASSERT_NE(dotted, std::string::npos) << content;
    EXPECT_LT(dotted, sparse);
    // If the dot-dash pattern were missing, dotDash would be npos and pass this comparison. The
    // search for solidAfter would then start at npos, find nothing and fail the assertion below.
    EXPECT_LT(sparse, dotDash);
    ASSERT_NE(solidAfter, std::string::npos);
    // Style 4 turns the pattern off; the solid line after it finds the page
    // solid already, so the pattern is written only where it changes.
    EXPECT_EQ(CountOf(content.substr(solidAfter), "[] 0 d"), 1u);
    // The last line returns to style 1, so its pattern must be written a second time, after the
    // solid one: a change back counts as a change.
    EXPECT_NE(content.find("[3 ] 1 d", solidAfter), std::string::npos);
}

// A style the page already has is not written again; a changed one is.
TEST_F(PdfPrimitivesTest, OnlyChangedStylesAreWritten)
{
    CPdfFile file;
    for (int i = 0; i < 3; ++i) {
        CPdfRect rect(&file);
        rect.SetStyle(2);
        rect.SetStrokeColor(1.0F, 0.0F, 0.0F);
        rect.SetFillColor(PdfColor{0.0F, 0.0F, 1.0F});
        rect.SetLineWidth(0.5F);
        rect.SetRect(10.0F, 10.0F + 30.0F * i, 20.0F, 20.0F);
        rect.Paint();
    }
    // This rectangle differs from the three before it only in its stroke colour; fill colour and
    // line width stay the same.
    CPdfRect other(&file);
    other.SetStyle(2);
    other.SetStrokeColor(0.0F, 1.0F, 0.0F);
    other.SetFillColor(PdfColor{0.0F, 0.0F, 1.0F});
    other.SetLineWidth(0.5F);
    other.SetRect(100.0F, 10.0F, 20.0F, 20.0F);
    other.Paint();
    const std::vector<ContentOp> ops = ParseContent(PageContent(Save(file)));
    // All four rectangles appear, but RG only twice, red before the first and green before the
    // fourth. The fill colour and the width are set four times with equal values and so are
    // written once each.
    EXPECT_EQ(OpsNamed(ops, "re").size(), 4u);
    EXPECT_EQ(OpsNamed(ops, "RG").size(), 2u);
    EXPECT_EQ(OpsNamed(ops, "rg").size(), 1u);
    EXPECT_EQ(OpsNamed(ops, "w").size(), 1u);
}

TEST_F(PdfPrimitivesTest, LineAndRectanglePaintWithTheirStyle)
{
    CPdfFile file;
    CPdfLine line(&file);
    line.SetStrokeColor(1.0F, 0.0F, 0.0F);
    line.SetLineWidth(0.5F);
    line.SetLineCap(1);
    line.SetStart(10.0F, 20.0F);
    line.SetEnd(30.0F, 40.0F);
    line.Paint();
    // Indexed by rectangle style: 0 strokes the outline, 1 fills, 2 does both.
    const char* const painters[] = {"S", "f", "B"};
    for (int32_t style = 0; style <= 2; ++style) {
        CPdfRect rect(&file);
        rect.SetStyle(style);
        rect.SetFillColor(PdfColor{0.0F, 0.0F, 1.0F});
        rect.SetRect(100.0F, 200.0F + 50.0F * style, 40.0F, 20.0F);
        rect.Paint();
    }
    const std::vector<ContentOp> ops = ParseContent(PageContent(Save(file)));
    // The rectangles are written with the re operator and add no segments, so the one segment is
    // the line from (10, 20) to (30, 40).
    const std::vector<Segment> segments = Segments(ops);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x0, 10.0);
    EXPECT_EQ(segments[0].y1, 40.0);
    EXPECT_EQ(OpsNamed(ops, "J")[0].numbers[0], 1.0);
    EXPECT_EQ(OpsNamed(ops, "w")[0].numbers[0], 0.5);
    const std::vector<ContentOp> rects = OpsNamed(ops, "re");
    ASSERT_EQ(rects.size(), 3u);
    // SetRect(x, y, w, h) keeps y1 = y + h and y2 = y: the path runs down from the top.
    EXPECT_EQ(rects[0].numbers, (std::vector<double>{100.0, 220.0, 40.0, -20.0}));
    // Counts rectangles, not operators, and pairs each re with the painter of its style. It stays
    // within painters because exactly three rectangles were asserted above. The painting operator
    // must come directly after re, with nothing written between them.
    size_t index = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].op == "re") {
            EXPECT_EQ(ops[i + 1].op, painters[index++]);
        }
    }
}

TEST_F(PdfPrimitivesTest, TextStartsAtTheRectangleAndAnEmptyTextStillMakesATextObject)
{
    CPdfFile file;
    CPdfText text(&file);
    EXPECT_EQ(text.GetFontSize(), 10.0F);
    // Measured in its own font and size (Helvetica "R" is 722/1000 em), with
    // nothing drawn and no error.
    EXPECT_NEAR(text.MeasureWidth("R"), 7.22F, 1e-3);
    text.SetFontSize(20.0F);
    // Two letters at 20 points give 2 * 722 / 1000 * 20 = 28.88, so the width grows with the font
    // size and adds up over letters without extra spacing.
    EXPECT_NEAR(text.MeasureWidth("RR"), 28.88F, 1e-3);
    // Back to 10 points, because the painted text and the measurement after it rely on that size.
    text.SetFontSize(10.0F);
    EXPECT_EQ(file.GetLastError().errorCode, 0u);
    text.SetRect(50.0F, 700.0F, 100.0F, 10.0F);
    text.SetFillColor(0.0F, 0.0F, 0.6F);
    text.SetText("Report");
    text.Paint();
    EXPECT_NEAR(text.MeasureWidth("R"), 7.22, 0.01); // Helvetica "R" at 10 points
    CPdfText empty(&file);
    // A null text is accepted and treated as empty; it must neither fail nor show anything.
    empty.SetText(nullptr);
    empty.Paint();
    const std::vector<ShownText> shown = ShownTexts(ParseContent(PageContent(Save(file))));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Report");
    EXPECT_EQ(shown[0].x, 50.0);
    EXPECT_EQ(shown[0].y, 700.0);
    EXPECT_NEAR(shown[0].blue, 0.6, 1e-6);
    // Two text objects against one shown text: the empty CPdfText still opens its own BT without
    // showing a string.
    EXPECT_EQ(CountOf(PageContent(folder_.Path("page.pdf")), "BT"), 2u);
}

TEST_F(PdfPrimitivesTest, FontCodesSelectTheirFontAndEncoding)
{
    struct Case {
        int32_t code;
        const char* font;
        const char* encoding;
    };
    // Code 9 stands for a value outside the known ones and gets the same font and encoding as code
    // 0.
    const Case cases[] = {
        {0, "Helvetica", "StandardEncoding"}, {1, "Helvetica", "CP1252"}, {2, "Helvetica", "CP1250"},
        {4, "Helvetica", "CP1254"},           {9, "Helvetica", "StandardEncoding"},
    };
    CPdfFile file;
    for (const Case& c : cases) {
        // The code is set before the CPdfText is built, and no selection method is called on the
        // text, so the font it reports comes from the code alone.
        SetPdfFontCode(c.code);
        CPdfText text(&file);
        ASSERT_NE(text.GetFont(), nullptr) << c.code;
        EXPECT_STREQ(HPDF_Font_GetFontName(text.GetFont()), c.font) << c.code;
        EXPECT_STREQ(HPDF_Font_GetEncodingName(text.GetFont()), c.encoding) << c.code;
    }
    // The CJK codes draw in the embedded Unicode fonts when they are
    // installed, else in the built-in CID fonts.
    const Case cjk[] = {{5, "MS-Gothic", "90ms-RKSJ-H"}, {6, "SimSun", "GB-EUC-H"}, {7, "DotumChe", "KSC-EUC-H"}};
    const HPDF_Font embedded = file.GetUnicodeFont(CPdfFile::kUnicodeSans);
    // The CJK codes cover Japanese, Chinese and Korean, so the embedded fonts are expected only
    // when both script fonts are present as well. If one is missing, the built-in CID fonts are
    // expected for all three codes.
    const bool scripts = file.GetUnicodeFont(CPdfFile::kUnicodeCjk) != nullptr &&
                         file.GetUnicodeFont(CPdfFile::kUnicodeHangul) != nullptr;
    for (const Case& c : cjk) {
        SetPdfFontCode(c.code);
        CPdfText text(&file);
        ASSERT_NE(text.GetFont(), nullptr) << c.code;
        if (embedded != nullptr && scripts) {
            EXPECT_EQ(text.GetFont(), embedded) << c.code;
            EXPECT_STREQ(HPDF_Font_GetEncodingName(text.GetFont()), "UTF-8") << c.code;
        } else {
            EXPECT_STREQ(HPDF_Font_GetFontName(text.GetFont()), c.font) << c.code;
            EXPECT_STREQ(HPDF_Font_GetEncodingName(text.GetFont()), c.encoding) << c.code;
        }
    }
    SetPdfFontCode(0);
}

TEST_F(PdfPrimitivesTest, CjkSelectionsFollowTheirTable)
{
    CPdfFile file;
    // With the embedded font present, a selection would report that font instead of the names in
    // the table, so there is nothing to compare.
    if (file.GetUnicodeFont(CPdfFile::kUnicodeCjk) != nullptr) {
        GTEST_SKIP() << "the embedded Unicode fonts take the place of the built-in ones";
    }
    CPdfText text(&file);
    // Rows 0 to 15 are four families with four styles each, at family * 4 + style: row 6 is family
    // 1, style 2, "MS-PMincho,Italic". Rows 16 and 17 have a single style. The loop indexes this
    // table up to kCjkFontCount, so a new selection needs a row here too.
    const char* const expected[][2] = {
        {"MS-Mincho", "90ms-RKSJ-H"},           {"MS-Mincho,Bold", "90ms-RKSJ-H"},
        {"MS-Mincho,Italic", "90ms-RKSJ-H"},    {"MS-Mincho,BoldItalic", "90ms-RKSJ-H"},
        {"MS-PMincho", "90msp-RKSJ-H"},         {"MS-PMincho,Bold", "90msp-RKSJ-H"},
        {"MS-PMincho,Italic", "90msp-RKSJ-H"},  {"MS-PMincho,BoldItalic", "90msp-RKSJ-H"},
        {"MS-Gothic", "90ms-RKSJ-H"},           {"MS-Gothic,Bold", "90ms-RKSJ-H"},
        {"MS-Gothic,Italic", "90ms-RKSJ-H"},    {"MS-Gothic,BoldItalic", "90ms-RKSJ-H"},
        {"MS-PGothic", "90msp-RKSJ-H"},         {"MS-PGothic,Bold", "90msp-RKSJ-H"},
        {"MS-PGothic,Italic", "90msp-RKSJ-H"},  {"MS-PGothic,BoldItalic", "90msp-RKSJ-H"},
        {"SimSun", "GB-EUC-H"},                 {"DotumChe", "KSC-EUC-H"},
    };
    for (int32_t index = 0; index < CPdfText::kCjkFontCount; ++index) {
        text.SelectFontCJK(index);
        EXPECT_STREQ(HPDF_Font_GetFontName(text.GetFont()), expected[index][0]) << index;
        EXPECT_STREQ(HPDF_Font_GetEncodingName(text.GetFont()), expected[index][1]) << index;
    }
    // Indexes on either side of the table are ignored: the font stays the one of index 17, the
    // loop's last selection, and no error is left in the document.
    text.SelectFontCJK(18);
    text.SelectFontCJK(-1);
    EXPECT_STREQ(HPDF_Font_GetFontName(text.GetFont()), "DotumChe");
    EXPECT_EQ(file.GetLastError().errorCode, 0u);
}

// Every CJK selection takes texts in its code page and measures (and draws)
// them as the same text in UTF-8 in the embedded Unicode fonts.
TEST_F(PdfPrimitivesTest, CjkSelectionsDrawTheirCodePageInTheEmbeddedFonts)
{
    CPdfFile file;
    if (file.GetUnicodeFont(CPdfFile::kUnicodeCjk) == nullptr ||
        file.GetUnicodeFont(CPdfFile::kUnicodeHangul) == nullptr) {
        GTEST_SKIP() << "the embedded Unicode fonts are not installed";
    }
    // The reference for the comparison: it takes UTF-8 directly, while the other text takes bytes
    // in the code page of its selection.
    CPdfText unicode(&file);
    unicode.SelectFontUnicode();
    CPdfText text(&file);
    for (int32_t index = 0; index < CPdfText::kCjkFontCount; ++index) {
        SCOPED_TRACE(index);
        // "日本 A1" in Shift_JIS, "日本 A1" in GB2312 and "한국 A1" in EUC-KR.
        const char* local = index < 16 ? "\x93\xFA\x96\x7B A1" : index == 16 ? "\xC8\xD5\xB1\xBE A1" : "\xC7\xD1\xB1\xB9 A1";
        // The Japanese and the Chinese samples are the same characters once in UTF-8, so only
        // index 17 needs another string.
        const char* utf8 = index < 17 ? "日本 A1" : "한국 A1";
        text.SelectFontCJK(index);
        EXPECT_EQ(text.GetFont(), file.GetUnicodeFont(CPdfFile::kUnicodeSans));
        const float width = text.MeasureWidth(local);
        // Being wider than "A1" alone shows that the two leading characters have a width of their
        // own and were not dropped. The equality below then shows that they were converted to the
        // right characters.
        EXPECT_GT(width, unicode.MeasureWidth("A1"));
        EXPECT_FLOAT_EQ(width, unicode.MeasureWidth(utf8));
    }
    // A selection after it draws its own bytes again.
    text.SelectFontCP1252("Helvetica");
    EXPECT_STREQ(HPDF_Font_GetEncodingName(text.GetFont()), "CP1252");
    // The font gives the width in thousandths of the font size, hence the division by 1000. The
    // text's size was not changed in this test, so the default size applies.
    EXPECT_FLOAT_EQ(text.MeasureWidth("A1"), HPDF_Font_TextWidth(text.GetFont(),
                                                                 reinterpret_cast<const HPDF_BYTE*>("A1"), 2)
                                                     .width *
                                                 CPdfText::kDefaultFontSize / 1000.0F);
    EXPECT_EQ(file.GetLastError().errorCode, 0u);
}

TEST_F(PdfPrimitivesTest, ImageIsStretchedOverItsRectangleAndBadRawParametersLatchAnError)
{
    CPdfFile file;
    // Two rows of two pixels, one byte each at 8 bits of grey.
    const uint8_t grey[] = {0, 255, 255, 0};
    CPdfImage image(&file);
    CPdfImage nothing(&file);
    nothing.SetRect(0.0F, 0.0F, 10.0F, 10.0F);
    nothing.Paint(); // no image: nothing drawn
    ASSERT_NE(image.LoadRawImage(grey, 2, 2, CPdfImage::kGray, 8), nullptr);
    image.SetRect(100.0F, 300.0F, 50.0F, 40.0F);
    image.Paint();
    const std::vector<ContentOp> matrices = OpsNamed(ParseContent(PageContent(Save(file))), "cm");
    ASSERT_EQ(matrices.size(), 1u);
    // The matrix is width, 0, 0, height, x, y. The square 2 by 2 picture fills the 50 by 40
    // rectangle, so CPdfImage does not keep the aspect.
    EXPECT_EQ(matrices[0].numbers, (std::vector<double>{50.0, 0.0, 0.0, 40.0, 100.0, 300.0}));

    // This comes after Save, which expects a result of 0, because the error stays in the document.
    // 3 is not a bit depth that PDF images allow.
    CPdfImage bad(&file);
    EXPECT_EQ(bad.LoadRawImage(grey, 2, 2, CPdfImage::kGray, 3), nullptr);
    EXPECT_NE(file.GetLastError().errorCode, 0u);
}

TEST_F(PdfPrimitivesTest, EventTypeIconsDrawTypesOneToFiveOncePerDocument)
{
    CPdfFile file;
    // Types 0, 6 and -1 lie outside 1 to 5 and draw nothing, but x still moves on by 40 for them.
    // The first picture is therefore the third entry, at 20 + 2 * 40 = 100, which the first matrix
    // confirms.
    const int32_t types[] = {0, 6, 1, 1, 5, -1};
    float x = 20.0F;
    for (const int32_t type : types) {
        CPdfEventTypeIcon icon(&file);
        icon.SetType(type);
        icon.SetRect(PdfFrame{x, 500.0F, x + 32.0F, 516.0F});
        icon.Paint();
        x += 40.0F;
    }
    const std::string path = Save(file);
    const std::vector<ContentOp> matrices = OpsNamed(ParseContent(PageContent(path)), "cm");
    ASSERT_EQ(matrices.size(), 3u);
    EXPECT_EQ(matrices[0].numbers, (std::vector<double>{32.0, 0.0, 0.0, 16.0, 100.0, 500.0}));
    // Type 1 twice and type 5 once: two pictures in the document.
    EXPECT_EQ(CountOf(ReadFile(path), "/Subtype /Image"), 2u);

    // A new document loads its own pictures even when nobody emptied the cache.
    file.Reset();
    CPdfEventTypeIcon again(&file);
    again.SetType(1);
    again.SetRect(PdfFrame{20.0F, 500.0F, 52.0F, 516.0F});
    again.Paint();
    // A second file name keeps the two documents apart. The count of 1 shows that the picture was
    // loaded into the new document, not left out because an earlier one had it.
    EXPECT_EQ(CountOf(ReadFile(Save(file, "second.pdf")), "/Subtype /Image"), 1u);
}

// The event list's loss (a positive splice loss) is drawn as a step down of
// the trace, its gain as a step up: the trace's rows right of the step lie
// below, or above, its rows left of it.
TEST_F(PdfPrimitivesTest, EventTypePicturesDrawALossAsAStepDownAndAGainAsAStepUp)
{
    // The mean row of the picture's dark pixels in columns [from, to).
    const auto meanDarkRow = [](const uint8_t* pixels, int32_t from, int32_t to) {
        double rows = 0.0;
        int32_t count = 0;
        for (int32_t y = 0; y < kEventTypeHeight; ++y) {
            for (int32_t x = from; x < to; ++x) {
                // Pixels are stored row by row with three bytes each; the first byte is enough to
                // tell dark from light.
                if (pixels[(y * kEventTypeWidth + x) * 3] < 128) {
                    rows += y;
                    ++count;
                }
            }
        }
        // -1 marks a range without dark pixels. No real mean can be negative, so the assertions
        // below catch it.
        return count > 0 ? rows / count : -1.0;
    };
    const struct {
        int32_t type;
        bool stepDown;
    } cases[] = {{IMarker::kTypeLoss, true}, {IMarker::kTypeGain, false}};
    for (const auto& c : cases) {
        const uint8_t* pixels = BuiltInEventTypePicture(c.type);
        ASSERT_NE(pixels, nullptr) << c.type;
        // The two ranges are columns 1 to 11 and 18 to 29. The columns between them are left out
        // of both means, so that what is drawn there pulls neither side.
        const double before = meanDarkRow(pixels, 1, 12);
        const double after = meanDarkRow(pixels, 18, 30);
        ASSERT_GE(before, 0.0) << c.type;
        ASSERT_GE(after, 0.0) << c.type;
        // Row numbers grow downwards, so a larger mean after the step means that the trace lies
        // lower there.
        EXPECT_EQ(after > before, c.stepDown) << "type " << c.type << ": rows " << before << " then " << after;
    }
}

TEST_F(PdfPrimitivesTest, BuiltInLogoKeepsItsAspectAndLaterPagesReuseItsImage)
{
    CPdfFile file;
    {
        CPdfQntrLogo logo(&file);
        // The logo leaf's 20-point frame with its top edge lowered by 7 points.
        logo.SetRect(PdfFrame{30.0F, 800.0F, 300.0F, 813.0F});
        logo.Paint();
        EXPECT_EQ(logo.GetPictureWidth(), 100);
        EXPECT_EQ(logo.GetPictureHeight(), 15);
    }
    file.AddPage();
    {
        // The first logo object is gone by now, so the image it left for UseCachedLogo must not
        // depend on that object's life.
        CPdfQntrLogo logo(&file);
        logo.UseCachedLogo();
        logo.SetRect(PdfFrame{30.0F, 800.0F, 300.0F, 813.0F});
        logo.Paint();
    }
    const std::string path = Save(file);
    const std::vector<ContentOp> matrices = OpsNamed(ParseContent(PageContent(path)), "cm");
    ASSERT_EQ(matrices.size(), 2u);
    // The frame is 270 by 13 and the picture 100 by 15, so the height is the limit: 100 * 13 / 15
    // = 86.67. The logo keeps to the left edge of the frame.
    EXPECT_NEAR(matrices[0].numbers[0], 86.7, 0.05);
    EXPECT_EQ(matrices[0].numbers[3], 13.0);
    EXPECT_EQ(matrices[0].numbers[4], 30.0);
    EXPECT_EQ(matrices[0].numbers[5], 800.0);
    LUMIDOC_SKIP_WITHOUT("pdfimages");
    const std::vector<std::pair<int, int>> images = ListedImages(path);
    ASSERT_EQ(images.size(), 2u);
    // The first member of each pair is the page. The same second member on both pages shows that
    // one image is used twice.
    EXPECT_EQ(images[0].first, 1);
    EXPECT_EQ(images[1].first, 2);
    EXPECT_EQ(images[0].second, images[1].second);
}

TEST_F(PdfPrimitivesTest, CachedLogoOfAnotherDocumentIsNotUsed)
{
    {
        // Painting here leaves a cached logo behind, and the document ends with the block. A
        // libHaru image belongs to the document that created it, so the second document must not
        // draw this one.
        CPdfFile first;
        CPdfQntrLogo logo(&first);
        logo.SetRect(PdfFrame{30.0F, 800.0F, 300.0F, 813.0F});
        logo.Paint();
    }
    CPdfFile second;
    CPdfQntrLogo logo(&second);
    logo.UseCachedLogo();
    // A width of 0 shows that no picture was taken over from the first document.
    EXPECT_EQ(logo.GetPictureWidth(), 0);
    logo.SetRect(PdfFrame{30.0F, 800.0F, 300.0F, 813.0F});
    logo.Paint(); // falls back to the built-in logo of this document
    EXPECT_EQ(CountOf(ReadFile(Save(second)), "/Subtype /Image"), 1u);
}

TEST_F(PdfPrimitivesTest, JpegLogoTakesItsSizeFromTheFrameHeader)
{
    const std::string jpeg = folder_.Path("logo.jpg");
    WriteJpeg(jpeg, 60, 20);
    CPdfFile file;
    CPdfQntrLogo logo(&file);
    ASSERT_NE(logo.LoadJpegFile(jpeg.c_str()), nullptr);
    EXPECT_EQ(logo.GetPictureWidth(), 60);
    EXPECT_EQ(logo.GetPictureHeight(), 20);
    logo.SetRect(PdfFrame{30.0F, 800.0F, 300.0F, 813.0F});
    logo.Paint();
    const std::vector<ContentOp> matrices = OpsNamed(ParseContent(PageContent(Save(file))), "cm");
    ASSERT_EQ(matrices.size(), 1u);
    // Scaled to the frame's height of 13, the 60 by 20 picture becomes 60 * 13 / 20 = 39 wide.
    EXPECT_NEAR(matrices[0].numbers[0], 39.0, 1e-4);
}

TEST_F(PdfPrimitivesTest, UnreadableLogoFileLeavesTheRestOfTheDocumentBlank)
{
    const std::string notJpeg = folder_.Path("logo.jpg");
    WriteFile(notJpeg, "not a picture");
    CPdfFile file;
    CPdfQntrLogo logo(&file);
    EXPECT_EQ(logo.LoadJpegFile(notJpeg.c_str()), nullptr);
    EXPECT_NE(file.GetLastError().errorCode, 0u);
    // Both paints run on a document that already holds an error; they have to return without
    // disturbing it.
    logo.Paint();
    CPdfText text(&file);
    text.SetText("after");
    text.Paint();
    // The Save helper is not used because it expects 0. Here the save must return the error that
    // the failed load left in the document.
    EXPECT_EQ(file.SaveToFile(folder_.Path("logo.pdf").c_str()), file.GetLastError().errorCode);
}

struct JudgementCase {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    // One flag per AddJudgement call, in the order in which they are added.
    std::vector<uint8_t> passes;
    bool expectCheck;
};

// The parameter interface is added to the existing fixture, so these tests keep its SetUp, Save
// and folder and gain GetParam.
class PdfPassFailIconTest : public PdfPrimitivesTest, public ::testing::WithParamInterface<JudgementCase> {};

TEST_P(PdfPassFailIconTest, DrawsTheCheckOnlyWhenEveryJudgementPassed)
{
    CPdfFile file;
    CPdfPassFailIcon icon(&file);
    for (const uint8_t pass : GetParam().passes) {
        icon.AddJudgement(545.0F, 0.0F, 0.0F, 800.0F, pass);
    }
    icon.DrawJudgement();
    // Drawing also empties the list, so the icon could collect a new set of judgements.
    EXPECT_EQ(icon.GetCount(), 0);
    const std::string path = Save(file);
    const std::vector<ContentOp> matrices = OpsNamed(ParseContent(PageContent(path)), "cm");
    // One picture is drawn however many judgements were added, 44 by 36 at (545, 800).
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_EQ(matrices[0].numbers, (std::vector<double>{44.0, 0.0, 0.0, 36.0, 545.0, 800.0}));

    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    // At 72 dots per inch a pixel is one point, so page coordinates can be used as pixel
    // positions.
    const Raster page = Render(path, 0, 72);
    ASSERT_EQ(page.width, 595);
    int red = 0;
    int green = 0;
    // Raster rows count from the top and PDF coordinates from the bottom. The icon's span from 800
    // to 836 becomes rows 5 to 40, which with 44 columns makes 1584 pixels.
    for (int y = 841 - 836; y < 841 - 800; ++y) {
        for (int x = 545; x < 589; ++x) {
            const uint8_t* pixel = page.At(x, y);
            // The limits ask for one strong channel and two weak ones, so white and grey pixels
            // count for neither colour.
            red += pixel[0] > 150 && pixel[1] < 90 && pixel[2] < 90 ? 1 : 0;
            green += pixel[1] > 120 && pixel[0] < 90 && pixel[2] < 130 ? 1 : 0;
        }
    }
    if (GetParam().expectCheck) {
        EXPECT_GT(green, 100);
        EXPECT_EQ(red, 0);
    } else {
        EXPECT_GT(red, 100);
        EXPECT_EQ(green, 0);
    }
}

// A single failed flag among the first three entries is enough for the failing picture, as in
// passFail.
INSTANTIATE_TEST_SUITE_P(Judgements, PdfPassFailIconTest,
                         ::testing::Values(JudgementCase{"pass", {1}, true},
                                           JudgementCase{"passFail", {1, 0}, false},
                                           JudgementCase{"fail", {0}, false},
                                           JudgementCase{"threePasses", {1, 1, 1}, true},
                                           // A fourth judgement is ignored.
                                           JudgementCase{"fourthIgnored", {1, 1, 1, 0}, true},
                                           // Later entries pass only with flag 1.
                                           JudgementCase{"laterFlagTwo", {2, 2}, false}),
                         [](const ::testing::TestParamInfo<JudgementCase>& info) { return info.param.name; });

TEST_F(PdfPrimitivesTest, JudgementWithoutEntriesDrawsNothing)
{
    CPdfFile file;
    CPdfPassFailIcon icon(&file);
    icon.DrawJudgement();
    const std::string path = Save(file);
    // The first check shows that no picture was put into the file, the second that the page does
    // not paint one either.
    EXPECT_EQ(CountOf(ReadFile(path), "/Subtype /Image"), 0u);
    EXPECT_TRUE(OpsNamed(ParseContent(PageContent(path)), "Do").empty());
}

} // namespace
} // namespace lumidoc::report::test
