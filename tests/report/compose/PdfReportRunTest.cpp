#include "support/report/compose/ReportRunSupport.h"

#include "support/report/picture/PictureTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

int CountRunWords(const std::vector<Word>& words, std::string_view text, int page)
{
    return static_cast<int>(std::count_if(words.begin(), words.end(), [&](const Word& word) {
        return word.text == text && (page < 0 || word.page == page);
    }));
}

// True when the rendered row at PDF height y is dark from x0 to x1 (within
// one pixel up or down).
bool RunDarkRow(const Raster& raster, double y, int x0, int x1)
{
    const int row = static_cast<int>(std::lround(kPageHeight - y));
    for (int x = x0; x <= x1; ++x) {
        bool dark = false;
        for (int dy = -1; dy <= 1 && !dark; ++dy) {
            const uint8_t* px = raster.At(x, std::clamp(row + dy, 0, raster.height - 1));
            dark = px[0] < 96 && px[1] < 96 && px[2] < 96;
        }
        if (!dark) {
            return false;
        }
    }
    return true;
}

bool RunHasRect(const std::vector<ContentOp>& ops, double left, double bottom, double right, double top)
{
    return std::any_of(ops.begin(), ops.end(), [&](const ContentOp& op) {
        return op.op == "re" && op.numbers.size() == 4 && std::fabs(op.numbers[0] - left) <= 0.5 &&
               std::fabs(op.numbers[1] - bottom) <= 0.5 && std::fabs(op.numbers[0] + op.numbers[2] - right) <= 0.5 &&
               std::fabs(op.numbers[1] + op.numbers[3] - top) <= 0.5;
    });
}

class ReportRunPassTest : public ReportRunTest {
protected:
    void SetUp() override
    {
        ReportRunTest::SetUp();
        Analysis().eventValues[-1].number = 101; // the reference row "R"
    }
};

TEST_F(ReportRunPassTest, OneTracePerReportWritesTwoNumberedPages)
{
    const std::string path = Run(ReportPass::kSingle, "A001.pdf");
    ASSERT_EQ(result_, 0);
    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    const ToolResult info = RunTool({"pdfinfo", path});
    EXPECT_EQ(PdfInfoField(info.out, "Pages"), "2");
    EXPECT_EQ(PdfInfoField(info.out, "Page size"), "595 x 841 pts (A4)");

    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    EXPECT_EQ(CountRunWords(words, "Report", -1), 1);
    EXPECT_NE(FindWord(words, "Report", 0), nullptr);
    for (const char* text : {"Job", "Information", "Summary", "A001.SOR", "Name"}) {
        EXPECT_NE(FindWord(words, text, 0), nullptr) << text;
    }
    const Word* name = FindWord(words, "A001.SOR", 0);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(FindWord(words, "File", 0), nullptr);
    for (int page = 0; page < 2; ++page) {
        const std::string number = std::to_string(page + 1) + "/2";
        const Word* footer = FindWord(words, number, page);
        ASSERT_NE(footer, nullptr) << number;
        EXPECT_NEAR((footer->left + footer->right) / 2.0, 555.0, 1.0) << number;
    }
    for (const ShownText& text : ShownTexts(ParseContent(PageContent(path)))) {
        if (text.text == "1/2" || text.text == "2/2") {
            EXPECT_NEAR(text.y, 21.5, 0.01) << text.text;
        }
    }
    // The event table stands on page 2 alone: the first page's row formula gives -1.
    EXPECT_EQ(FindWord(words, "Cumulate", 0), nullptr);
    EXPECT_NE(FindWord(words, "Cumulate", 1), nullptr);
    std::vector<const Word*> column;
    for (const Word& word : words) {
        if (word.page == 1 && word.left < 60.0 && word.bottom < 740.0 && word.top > 500.0) {
            column.push_back(&word);
        }
    }
    ASSERT_EQ(column.size(), 10U);
    EXPECT_EQ(column.front()->text, "R");
    EXPECT_EQ(column.back()->text, "E");

    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    for (int page = 0; page < 2; ++page) {
        const Raster raster = Render(path, page, 72);
        ASSERT_EQ(raster.exitCode, 0);
        EXPECT_EQ(raster.err, "");
        ASSERT_EQ(raster.width, 595);
        EXPECT_TRUE(RunDarkRow(raster, 35.0, 15, 579)) << page;
        EXPECT_TRUE(RunDarkRow(raster, 55.0, 15, 579)) << page;
    }
}

TEST_F(ReportRunPassTest, FirstPageFollowsTheWorkedLayout)
{
    const std::string path = Run(ReportPass::kSingle, "layout.pdf");
    ASSERT_EQ(result_, 0);
    const std::vector<ContentOp> ops = ParseContent(PageContent(path));
    EXPECT_TRUE(RunHasRect(ops, 15, 770, 580, 790)) << "title";
    EXPECT_TRUE(RunHasRect(ops, 25, 754, 570, 768)) << "job information bar";
    EXPECT_TRUE(RunHasRect(ops, 25, 421, 385, 435)) << "caption";
    EXPECT_TRUE(RunHasRect(ops, 25, 221, 385, 421)) << "graph";
    EXPECT_TRUE(RunHasRect(ops, 530, 19, 580, 31)) << "footer";
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* link = FindWord(words, "Link", 0);
    ASSERT_NE(link, nullptr);
    EXPECT_GT(link->bottom, 769.0);
    EXPECT_LT(link->top, 791.0);
}

TEST_F(ReportRunPassTest, RowsGoToContinuationPagesAndTheSlotsBoundTheReport)
{
    struct Case {
        int32_t events;
        std::vector<int32_t> rows; // event rows per slot, -1 for a slot not composed
        int32_t pages;
    };
    // With the reference row: 1 + events rows.
    const Case cases[] = {
        {9, {0, 10, -1, -1, -1}, 2},
        {150, {0, 47, 47, 50, 7}, 5},
        {300, {0, 47, 47, 50, 50}, 5},
    };
    for (const Case& c : cases) {
        Analysis().events = c.events;
        composer_->pass_ = ReportPass::kSingle;
        ASSERT_EQ(composer_->ComposePages(gram_.get()), 0) << c.events;
        EXPECT_EQ(composer_->totalPages_, c.pages) << c.events;
        for (int32_t slot = 1; slot < CPdfPageManager::kPageSlotCount; ++slot) {
            if (c.rows[static_cast<size_t>(slot)] < 0) {
                continue;
            }
            const auto* table = composer_->Component<CPdf10gListPanel>(slot, kEventTable);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->GetRowCount(), c.rows[static_cast<size_t>(slot)]) << c.events << " slot " << slot;
            EXPECT_TRUE(table->IsVisible());
        }
        EXPECT_FALSE(composer_->Component<CPdf10gListPanel>(0, kEventTable)->IsVisible() &&
                     composer_->Component<CPdf10gListPanel>(0, kEventTable)->GetRowCount() > 0 &&
                     composer_->firstEventRow_ < 0);
        composer_->ResetJob();
    }
    // Past the five slots the report is written as far as it goes.
    const std::string path = Run(ReportPass::kSingle, "long.pdf");
    ASSERT_EQ(result_, 0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    EXPECT_NE(FindWord(words, "5/5", 4), nullptr);
}

TEST_F(ReportRunPassTest, ANoResultTableGivesOnePage)
{
    viewer_.events.SetAnalysed(false);
    const std::string path = Run(ReportPass::kSingle, "plain.pdf");
    ASSERT_EQ(result_, 0);
    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    EXPECT_EQ(PdfInfoField(RunTool({"pdfinfo", path}).out, "Pages"), "1");
}

TEST_F(ReportRunPassTest, TwoTraceReportSharesItsPagesAndNumbersThemOverBoth)
{
    const std::string path = folder_.Path("pair.pdf");
    ASSERT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kFirstOfTwo, 0), 0);
    EXPECT_FALSE(FileExists(path)) << "the first trace only composes";
    const float firstTop = composer_->pageTops_[0];
    viewer_.GetSystemInformation()->SetFileName("A002.SOR");
    viewer_.misc.SetFiberId("id2");
    ASSERT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kSecondOfTwo, 0), 0);
    ASSERT_TRUE(FileExists(path));
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* first = FindWord(words, "A001.SOR", 0);
    const Word* second = FindWord(words, "A002.SOR", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(first->right, 297.5);
    EXPECT_GE(second->left, 297.5);
    EXPECT_NEAR(first->bottom, second->bottom, 0.5) << "the second column starts level with the first";
    EXPECT_GT(firstTop, 0.0F);
    // The second trace's job panel shows the joined fibre IDs.
    const auto joined = std::find_if(words.begin(), words.end(), [&words](const Word& word) {
        const auto at = static_cast<size_t>(&word - words.data());
        return word.text == "id1" && at + 2 < words.size() && words[at + 1].text == "/" && words[at + 2].text == "id2";
    });
    EXPECT_NE(joined, words.end());
    EXPECT_NE(FindWord(words, "1/" + PdfInfoField(RunTool({"pdfinfo", path}).out, "Pages"), 0), nullptr);
}

TEST_F(ReportRunPassTest, FinishingAfterTheFirstTraceWritesItAlone)
{
    const std::string path = folder_.Path("single.pdf");
    ASSERT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kFirstOfTwo, 0), 0);
    viewer_.GetSystemInformation()->SetFileName("A002.SOR");
    ASSERT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kFinish, 0), 0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    EXPECT_NE(FindWord(words, "A001.SOR", 0), nullptr);
    EXPECT_EQ(CountRunWords(words, "A002.SOR", -1), 0);
}

TEST_F(ReportRunPassTest, ColumnSwitchesApplyInTwoTracePassesOnly)
{
    CFileBaseGram& file = *gram_->GetFileGram();
    file.SetFunction78(1); // the column flags are read
    for (uint16_t i = 0; i < 9; ++i) {
        file.SetFunction81(i, 1);
    }
    file.SetFunction81(2, 0);
    file.SetFunction81(5, 0);
    ASSERT_EQ(composer_->ComposePages(gram_.get()), 0);
    EXPECT_EQ(composer_->columnCount_, 9);
    composer_->ResetJob();

    composer_->pass_ = ReportPass::kFirstOfTwo;
    ASSERT_EQ(composer_->ComposePages(gram_.get()), 0);
    EXPECT_EQ(composer_->columnCount_, 7);
    const int32_t expected[9] = {0, 1, -1, 2, 3, -1, 4, 5, 6};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(composer_->columnMap_[i], expected[i]) << i;
    }
    EXPECT_FALSE(composer_->IsSectionPlaced(kEventTable));
    composer_->ResetJob();

    for (uint16_t i = 0; i < 9; ++i) {
        file.SetFunction81(i, 0);
    }
    composer_->pass_ = ReportPass::kFirstOfTwo;
    ASSERT_EQ(composer_->ComposePages(gram_.get()), 0);
    EXPECT_EQ(composer_->columnCount_, 0);
    EXPECT_TRUE(composer_->IsSectionPlaced(kEventTable)) << "counts as written";
    EXPECT_EQ(composer_->firstEventRow_, -1) << "no row listed";
    composer_->ResetJob();
}

// ---- Pictures and logo ----

RunRgb RunPictureColour(int32_t x, int32_t y)
{
    return {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 9), static_cast<uint8_t>(200 - x % 100)};
}

TEST_F(ReportRunPassTest, CompanionPicturesOfTheListedSizesAreShown)
{
    const std::string picture = folder_.Path("A001.BMP");
    WriteRunBmp(picture, 640, 480, RunPictureColour);
    const std::string path = Run(ReportPass::kSingle, "picture.pdf", picture);
    ASSERT_EQ(result_, 0);
    LUMIDOC_SKIP_WITHOUT("pdfimages");
    const std::string list = RunTool({"pdfimages", "-list", path}).out;
    EXPECT_NE(list.find("  640   480  rgb     3   8"), std::string::npos) << list;

    WriteRunBmp(picture, 320, 480, RunPictureColour);
    Run(ReportPass::kSingle, "narrow.pdf", picture);
    EXPECT_EQ(result_, 0);

    WriteRunBmp(picture, 300, 240, RunPictureColour);
    const std::string refused = Run(ReportPass::kSingle, "refused.pdf", picture);
    EXPECT_EQ(result_, -1);
    EXPECT_FALSE(FileExists(refused));
}

TEST_F(ReportRunPassTest, PictureFilesThatCannotBeLoadedAreDropped)
{
    // Not a BMP: the report is made without the picture.
    const std::string broken = folder_.Path("A001.BMP");
    WriteFile(broken, "not a picture");
    Run(ReportPass::kSingle, "broken.pdf", broken);
    EXPECT_EQ(result_, 0);
    // A JPEG path naming a missing file or a file of another kind.
    Run(ReportPass::kSingle, "missing.pdf", folder_.Path("A001.JPG"));
    EXPECT_EQ(result_, 0);
    const std::string text = folder_.Path("A002.JPG");
    WriteFile(text, "plain text");
    const std::string path = Run(ReportPass::kSingle, "text.pdf", text);
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(FileExists(path));
}

TEST_F(ReportRunPassTest, LogoComesOutWithExactlyItsColours)
{
    const auto logoColour = [](int32_t x, int32_t y) {
        return RunRgb{static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y * 6), static_cast<uint8_t>(255 - x % 256)};
    };
    const std::string logo = folder_.Path("LOGO.bmp");
    WriteRunBmp(logo, 297, 40, logoColour);
    gram_->GetFileGram()->SetFunction83(logo.c_str());
    const std::string path = Run(ReportPass::kSingle, "logo.pdf");
    ASSERT_EQ(result_, 0);
    LUMIDOC_SKIP_WITHOUT("pdfimages");
    const std::string prefix = folder_.Path("logo-image");
    ASSERT_EQ(RunTool({"pdfimages", "-png", path, prefix}).exitCode, 0);
    bool found = false;
    for (int n = 0; n < 20 && !found; ++n) {
        char name[32] = {};
        std::snprintf(name, sizeof name, "-%03d.png", n);
        const picturetest::Decoded image = picturetest::DecodePng(prefix + name);
        if (image.width != 297 || image.height != 40) {
            continue;
        }
        found = true;
        int wrong = 0;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 297; ++x) {
                const RunRgb c = logoColour(x, y);
                const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * 297 + x) * 3;
                wrong += p[0] != c.red || p[1] != c.green || p[2] != c.blue ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_TRUE(found) << "no 297 x 40 image in the PDF";
}

TEST_F(ReportRunPassTest, LogoLimitsAndMissingLogoFiles)
{
    const std::string logo = folder_.Path("LOGO.BMP");
    WriteRunBmp(logo, 301, 55, RunPictureColour);
    gram_->GetFileGram()->SetFunction83(logo.c_str());
    const std::string large = Run(ReportPass::kSingle, "large.pdf");
    EXPECT_EQ(result_, -1);
    EXPECT_FALSE(FileExists(large));

    gram_->GetFileGram()->SetFunction83(folder_.Path("NOLOGO.JPG").c_str());
    const std::string missing = Run(ReportPass::kSingle, "builtin.pdf");
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(FileExists(missing));
}

TEST_F(ReportRunPassTest, LoadedPicturesArePackedRgbRows)
{
    const std::string picture = folder_.Path("ROWS.BMP");
    WriteRunBmp(picture, 297, 3, RunPictureColour);
    PdfBmpImagePtr image;
    ASSERT_EQ(composer_->LoadBmpPicture(picture.c_str(), image), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelBytes, 297 * 3 * 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 297; ++x) {
            const RunRgb c = RunPictureColour(x, y);
            const uint8_t* p = image->pixels + (static_cast<size_t>(y) * 297 + x) * 3;
            ASSERT_TRUE(p[0] == c.red && p[1] == c.green && p[2] == c.blue) << x << "," << y;
        }
    }
    // A slot that holds a picture keeps it.
    BmpImage* held = image.get();
    EXPECT_EQ(composer_->LoadBmpPicture("missing.bmp", image), 0);
    EXPECT_EQ(image.get(), held);
    PdfBmpImagePtr none;
    EXPECT_EQ(composer_->LoadBmpPicture(folder_.Path("missing.bmp").c_str(), none), -1);
    EXPECT_EQ(none, nullptr);
}

// ---- Failures leave nothing half-written ----

TEST_F(ReportRunPassTest, FailedRunsKeepWhatTheOutputPathHeld)
{
    const std::string path = folder_.Path("keep.pdf");
    const std::string older = "%PDF-1.3 an older report\n";
    WriteFile(path, older);

    const std::string picture = folder_.Path("A001.BMP");
    WriteRunBmp(picture, 300, 240, RunPictureColour);
    EXPECT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), picture.c_str(), ReportPass::kSingle, 0), -1);
    EXPECT_EQ(ReadFile(path), older);

    composer_->pageSlots_[0].pageIndex = 99; // a slot without its page
    EXPECT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kSingle, 0), -1);
    EXPECT_EQ(ReadFile(path), older);
    composer_->pageSlots_[0].pageIndex = 0;

    EXPECT_EQ(composer_->CreateReportFile(gram_.get(), path.c_str(), "", ReportPass::kSingle, 0), 0);
    EXPECT_NE(ReadFile(path), older);
}

TEST_F(ReportRunPassTest, WithoutADocumentNothingIsWritten)
{
    composer_->passFailIcon_.reset();
    composer_->document_.reset();
    EXPECT_EQ(composer_->CheckDocument(), -1);
    const std::string path = Run(ReportPass::kSingle, "none.pdf");
    EXPECT_EQ(result_, -1);
    EXPECT_FALSE(FileExists(path));
}

} // namespace
} // namespace lumidoc::report::test
