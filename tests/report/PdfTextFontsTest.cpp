/*
 * Writes text in several languages through CPdfText and checks with external PDF tools that the
 * saved file uses the intended fonts and really shows the text. Text starts as UTF-8 or code page
 * bytes, is painted with the font that the global font code selects, and is saved. The file is
 * then examined for its fonts, its extracted words and its rendered ink. The font code must be set
 * before a text object is built, and the fixture puts it back to 0 after each test.
 */
#include "support/report/PdfTestSupport.h"

#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfText.h"
#include "platform/messages/CodePageConverter.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace lumidoc::report::test {
namespace {

struct FontLine {
    std::string name;
    std::string encoding;
    bool embedded = false;
};

// Reads the table that pdffonts prints, one FontLine for each row that matches. The first two
// lines are the column heads and the rule below them, so they are read and dropped.
std::vector<FontLine> ListedFonts(const std::string& path)
{
    std::vector<FontLine> fonts;
    std::istringstream lines(RunTool({"pdffonts", path}).out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    // The type column can contain spaces, as in "Type 1", so the fields are matched from the end
    // of the row: encoding, three yes/no columns, then the two numbers of the object ID. Only the
    // first yes/no, whether the font is embedded, is kept.
    static const std::regex kTail(R"(\s(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, kTail)) {
            fonts.push_back(FontLine{line.substr(0, line.find(' ')), match[1], match[2] == "yes"});
        }
    }
    return fonts;
}

// Compares only the end of the name, because a subset font carries a tag in front, as in
// "ABCDEF+NanumGothic". The size check comes first so that the subtraction cannot wrap around. The
// result points into the given vector, or is null when nothing matches.
const FontLine* FindFont(const std::vector<FontLine>& fonts, const std::string& nameEnd)
{
    for (const FontLine& font : fonts) {
        if (font.name.size() >= nameEnd.size() &&
            font.name.compare(font.name.size() - nameEnd.size(), nameEnd.size(), nameEnd) == 0) {
            return &font;
        }
    }
    return nullptr;
}

// Inked columns of a word's line, a little beyond its box on either side.
int InkWidth(const Raster& page, const Word& word)
{
    // Word boxes count from the bottom of the page and raster rows from the top. Points are used
    // directly as pixels, so the page must be rendered at 72 dots per inch.
    const int rowTop = static_cast<int>(kPageHeight - word.top);
    const int rowBottom = static_cast<int>(kPageHeight - word.bottom);
    int firstInk = -1;
    int lastInk = -1;
    // The 8 extra columns on each side let ink that spills out of the box add to the width. They
    // would also take in a neighbour that stands closer than that.
    for (int x = static_cast<int>(word.left) - 8; x <= static_cast<int>(word.right) + 8; ++x) {
        for (int y = rowTop; y <= rowBottom; ++y) {
            if (page.At(x, y)[0] < 128) {
                firstInk = firstInk < 0 ? x : firstInk;
                lastInk = x;
                // One dark pixel is enough to mark a column, so the rest of it need not be read.
                break;
            }
        }
    }
    // Both end columns count: ink from column 60 to 89 is 30 wide. A word without ink gives 0,
    // which callers can tell from any drawn word.
    return firstInk < 0 ? 0 : lastInk - firstInk + 1;
}

class PdfTextFontsTest : public ::testing::Test {
protected:
    // WriteLine leaves its font code set for the whole process. Resetting it here also covers
    // tests that end early at a failed assertion or a skip.
    void TearDown() override { SetPdfFontCode(0); }

    // One line of text in the font of the font code, the text converted from
    // UTF-8 into the code page of the character-code kind.
    static void WriteLine(CPdfFile& file, int32_t fontCode, int32_t kind, const std::string& utf8, float y,
                          float size = 12.0F)
    {
        SetPdfFontCode(fontCode);
        CPdfText text(&file);
        text.SetFontSize(size);
        text.SetRect(50.0F, y, 400.0F, size);
        // SetText gets bytes in the code page that belongs to the font code, not UTF-8. An empty
        // result means that the sample could not be converted. The string lives until after Paint,
        // so the pointer passed on stays valid.
        const std::string local = ToCodePage(kind, utf8);
        EXPECT_FALSE(local.empty()) << utf8;
        text.SetText(local.c_str());
        text.Paint();
    }

    TempFolder folder_;
};

// The font code and the converter's kind are separate numberings. The kind is one less for codes 1
// to 5, but 6 goes with 6 and 7 with 5, so neither can be worked out from the other.
struct Sample {
    int32_t fontCode;
    int32_t kind; // character-code kind of the converter
    const char* utf8;
};

constexpr Sample kSamples[] = {
    {1, 0, "Report A001.SOR"},
    {2, 1, "Zażółć gęślą jaźń"},
    {3, 2, "Отчёт о трассе"},
    {4, 3, "Ölçüm raporu ğış İ"},
    {5, 4, "報告書 A001.SOR"},
    {6, 6, "报告 A001.SOR"},
    {7, 5, "보고서 A001.SOR"},
};

TEST_F(PdfTextFontsTest, EveryFontCodeWritesItsLanguage)
{
    CPdfFile file;
    // The seven lines stand 30 points apart, from 780 down to 600, so they do not overlap.
    float y = 780.0F;
    for (const Sample& sample : kSamples) {
        WriteLine(file, sample.fontCode, sample.kind, sample.utf8, y);
        y -= 30.0F;
    }
    const std::string path = folder_.Path("languages.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);

    LUMIDOC_SKIP_WITHOUT("pdffonts");
    const std::vector<FontLine> fonts = ListedFonts(path);
    struct Expected {
        const char* name;
        const char* encoding;
        bool embedded;
    };
    // The CJK codes' texts in the embedded Unicode fonts, none in a built-in
    // CID font.
    const Expected expected[] = {
        {"Helvetica", "Custom", false},          {"DroidSansFallback", "Identity-H", true},
        {"NanumGothic", "Identity-H", true},     {"DejaVuSans,Book", "Identity-H", true},
        {"DejaVuSerif,Book", "Custom", true},
    };
    const std::string listing = RunTool({"pdffonts", path}).out;
    for (const Expected& font : expected) {
        const FontLine* listed = FindFont(fonts, font.name);
        ASSERT_NE(listed, nullptr) << font.name << " in\n" << listing;
        EXPECT_EQ(listed->encoding, font.encoding) << font.name;
        EXPECT_EQ(listed->embedded, font.embedded) << font.name;
    }
    // Looks at the list from the other side: a font that is not embedded may only be Helvetica,
    // which rules out a built-in CID font that the table above does not name.
    for (const FontLine& font : fonts) {
        EXPECT_TRUE(font.embedded || font.name == "Helvetica") << font.name;
    }

    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::string text = FoldFullWidth(RunTool({"pdftotext", path, "-"}).out);
    for (const Sample& sample : kSamples) {
        EXPECT_NE(text.find(sample.utf8), std::string::npos) << sample.utf8 << " in\n" << text;
    }
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster page = Render(path, 0, 72);
    EXPECT_EQ(page.exitCode, 0);
    // The PDF library writes the ToUnicode map of its Unicode fonts with a
    // section poppler warns about; the texts are found all the same (above).
    const std::string kMapWarning = "Syntax Warning: Invalid 'begincidrange' operator in ToUnicode CMap\n";
    std::string errors = page.err;
    // Each pass removes one copy of the known warning and searches again from the start. Whatever
    // is left is an unexpected message and fails the test.
    for (size_t at = errors.find(kMapWarning); at != std::string::npos; at = errors.find(kMapWarning)) {
        errors.erase(at, kMapWarning.size());
    }
    EXPECT_EQ(errors, "");
    EXPECT_EQ(page.width, 595);
}

TEST_F(PdfTextFontsTest, UnknownFontCodeWritesHelveticaWithStandardEncoding)
{
    CPdfFile file;
    WriteLine(file, 9, 0, "Report", 700.0F);
    const std::string path = folder_.Path("standard.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    LUMIDOC_SKIP_WITHOUT("pdffonts");
    const std::vector<FontLine> fonts = ListedFonts(path);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].name, "Helvetica");
    // "Standard" is how pdffonts lists StandardEncoding.
    EXPECT_EQ(fonts[0].encoding, "Standard");
    EXPECT_FALSE(fonts[0].embedded);
}

TEST_F(PdfTextFontsTest, LatinReportsStayOnTheBaseFonts)
{
    CPdfFile file;
    WriteLine(file, 1, 0, "Report A001.SOR", 700.0F);
    WriteLine(file, 2, 1, "Zażółć gęślą jaźń", 670.0F);
    WriteLine(file, 4, 3, "Ölçüm raporu ğış İ", 640.0F);
    const std::string path = folder_.Path("latin.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    // An embedded font program is referenced by FontFile, FontFile2 or FontFile3, and the search
    // matches all three. This check needs no external tool.
    EXPECT_EQ(ReadFile(path).find("FontFile"), std::string::npos);
    LUMIDOC_SKIP_WITHOUT("pdffonts");
    for (const FontLine& font : ListedFonts(path)) {
        EXPECT_EQ(font.name, "Helvetica");
        EXPECT_FALSE(font.embedded);
    }
}

// Every Cyrillic letter of CP1251 (Ё and ё with them) is written three times
// as a word: each word must be as wide as its letters are in the embedded
// font, and its ink must stay within that width when rendered.
TEST_F(PdfTextFontsTest, EveryCyrillicLetterHasItsOwnWidth)
{
    const float size = 14.0F;
    // Ё and ё lie outside the unbroken range 0xC0 to 0xFF in CP1251, so they are listed first.
    // Together with the range's 64 letters this makes 66.
    std::vector<uint8_t> letters = {0xA8, 0xB8};
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        letters.push_back(static_cast<uint8_t>(byte));
    }
    CPdfFile file;
    SetPdfFontCode(3);
    struct Placed {
        std::string utf8;
        float width;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string word(3, static_cast<char>(letters[i]));
        CPdfText text(&file);
        text.SetFontSize(size);
        // Two columns of 33 words each: index 32 is the last in the left one, at 800 - 22 * 32 =
        // 96, and index 33 starts the right one at 800.
        text.SetRect(i < 33 ? 50.0F : 300.0F, 800.0F - 22.0F * static_cast<float>(i % 33), 100.0F, size);
        text.SetText(word.c_str());
        text.Paint();
        char utf8[32];
        ASSERT_GT(lumidoc::messages::ConvertLocalTextToUtf8(2, word.c_str(), utf8, sizeof utf8), 0);
        // The width is measured from the CP1251 bytes that were painted, while the UTF-8 form
        // serves to find the word in the extracted text. The check below asks for more than 3 *
        // 0.4 * 14 = 16.8 points, where the base fonts would give 10.5.
        placed.push_back(Placed{utf8, text.MeasureWidth(word.c_str())});
        // The base fonts would give every letter 0.25 em.
        EXPECT_GT(placed.back().width, 3 * 0.4F * size) << utf8;
    }
    const std::string path = folder_.Path("cyrillic.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);

    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster page = Render(path, 0, 72);
    ASSERT_EQ(page.width, 595);
    EXPECT_EQ(page.err, "");
    for (const Placed& letter : placed) {
        const Word* word = FindWord(words, letter.utf8);
        ASSERT_NE(word, nullptr) << letter.utf8;
        // Compares the width in the saved file, as the extraction tool sees it, with the one
        // MeasureWidth gave while painting.
        EXPECT_NEAR(word->right - word->left, letter.width, 0.5) << letter.utf8;
        const int ink = InkWidth(page, *word);
        ASSERT_GT(ink, 0) << letter.utf8;
        // For a word 30 points wide, 15 to 32 inked columns pass. More would mean letters running
        // past their width, fewer that letters are missing or lie on top of each other.
        EXPECT_LE(ink, letter.width + 2.0) << letter.utf8;
        EXPECT_GE(ink, 0.5 * letter.width) << letter.utf8;
    }
}

// Letters the embedded font builds from others are still drawn in a document
// that follows a Reset.
TEST_F(PdfTextFontsTest, CyrillicTextIsDrawnAfterReset)
{
    CPdfFile file;
    WriteLine(file, 3, 2, "Ещё", 700.0F, 24.0F);
    // The font is already in use when the document is reset, so the text after it depends on the
    // font being set up again for the new document.
    file.Reset();
    WriteLine(file, 3, 2, "Её её", 700.0F, 24.0F);
    const std::string path = folder_.Path("reset.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const std::vector<Word> words = Words(path);
    const Raster page = Render(path, 0, 72);
    for (const char* expected : {"Её", "её"}) {
        const Word* word = FindWord(words, expected);
        ASSERT_NE(word, nullptr) << expected;
        // Finding the word only proves that its text can be extracted. The ink, at least 70
        // percent of the box, shows that the letters are drawn.
        EXPECT_GE(InkWidth(page, *word), 0.7 * (word->right - word->left)) << expected;
    }
}

} // namespace
} // namespace lumidoc::report::test
