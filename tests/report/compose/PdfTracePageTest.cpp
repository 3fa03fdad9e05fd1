/*
 * Composes one report page with a trace graph and an event table, saves it as a PDF and checks the
 * file from outside. The trace section goes first because it moves the page cursor, from which the
 * table then takes its place. The graph's frame is read from the composer before saving and later
 * compared with the rendered picture. The checks go from page data through text colours and word
 * positions to pixels. Each external tool is asked for just before it is needed, so the checks
 * ahead of it have already run when the test is skipped.
 */
#include "support/report/compose/ComposeTraceSupport.h"

#include "params/areas/FileBaseGram.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

// A full-layout page with the trace section and the event table under it.
class TracePageTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        CFileBaseGram& file = *gram_->GetFileGram();
        file.SetReportWave(1);
        file.SetReportEventList(1);
        file.SetFunction73(1);
        gram_->GetDisplayGram()->SetDecibelUpper(45000);
        gram_->GetDisplayGram()->SetDivideDecibel(5000);
        gram_->GetDisplayGram()->SetDigitDistance(2);
        Display().distancePerDivision = 100000;
        Display().distanceRight = 1000000;
        LoadComposeTrace(viewer_, {8000, 12000, 16000});
        viewer_.GetSystemInformation()->SetFileName("A001.SOR");
        // Maps each of the nine columns to itself, so the headings are expected in their natural
        // order from left to right.
        for (int32_t i = 0; i < 9; ++i) {
            composer_->columnMap_[i] = i;
        }
        composer_->columnCount_ = 9;
        Analysis().judgement = 1;
        Analysis().eventValues[0] = {1, 150000, 120, 45000, 120, 350, 2, 146800};
        Analysis().eventValues[1] = {2, 400000, 80, 52000, 200, 340, 1, 146800};
        Analysis().eventValues[2] = {0, 600000, 0, 0, 200, 330, 5, 146800};
        // Puts event index 0 on the failed list for splice loss. The queries object is a fixture
        // member because only its address is handed over, and it has to live as long as the
        // composer may ask it.
        queries.failedSplice = {0};
        SetReportAnalysisQueries(&queries);
    }

    ComposeMergedQueries queries;
};

TEST_F(TracePageTest, SavedPageShowsTheGraphCaptionScaleAndEventTable)
{
    CPdf10gPage& page = FirstPage();
    Pdf10gRect c = Cursor(page);
    // Starts 10 points below the cursor; the cursor is read again afterwards, so the table begins
    // under whatever the trace section took up.
    composer_->WriteTraceSection(gram_.get(), &page, FirstTable(), c.left, c.bottom, c.right, c.top - 10.0F);
    ASSERT_TRUE(composer_->IsSectionPlaced(kTraceGraph));
    c = Cursor(page);
    composer_->WriteEventTableSection(gram_.get(), &page, FirstTable(), 1, 0, c.left, c.bottom, c.right, c.top, 3);
    ASSERT_TRUE(composer_->Component<CPdf10gListPanel>(0, kEventTable)->IsVisible());
    Pdf10gRect graph;
    composer_->Component<CPdf10gComponent>(0, kTraceGraph)->GetFrame(graph);
    const std::string path = DrawAndSave(page, "trace.pdf");

    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    const ToolResult info = RunTool({"pdfinfo", path});
    EXPECT_EQ(PdfInfoField(info.out, "Pages"), "1");
    EXPECT_EQ(PdfInfoField(info.out, "Page size"), "595 x 841 pts (A4)");

    // The failed splice loss and its event number in red.
    const auto shown = ShownTexts(ParseContent(PageContent(path)));
    // The table numbers events from 1 and puts a star before a failed one, so the failed index 0
    // appears as "*1".
    const auto starred = std::find_if(shown.begin(), shown.end(),
                                      [](const ShownText& text) { return text.text == "*1"; });
    ASSERT_NE(starred, shown.end());
    EXPECT_EQ(starred->red, 1.0);
    EXPECT_EQ(starred->green, 0.0);
    EXPECT_EQ(starred->blue, 0.0);

    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    for (const char* text : {"File", "Name", ":", "A001.SOR", "5dB/div", "E"}) {
        EXPECT_NE(FindWord(words, text), nullptr) << text;
    }
    // The headings from left to right in column order, row 2 under row 1.
    double previous = 0.0;
    for (const char* text : {"No", "Distance", "Splice", "Return", "Cumulate", "dB/km", "Type", "IOR"}) {
        const Word* word = FindWord(words, text);
        ASSERT_NE(word, nullptr) << text;
        // Comparing each left edge with the one before proves the column order without fixing
        // column widths.
        EXPECT_GT(word->left, previous) << text;
        previous = word->left;
    }
    const Word* distance = FindWord(words, "Distance");
    const Word* unit = FindWord(words, "(km)");
    ASSERT_NE(unit, nullptr);
    EXPECT_LT(unit->top, distance->bottom + 1.0);
    // Left plus right is twice the centre of a word, so the tolerance of 30 lets the two centres
    // lie up to 15 points apart.
    EXPECT_NEAR(unit->left + unit->right, distance->left + distance->right, 30.0);

    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    // At 72 dpi one pixel is one point, so frame coordinates can be used as pixel positions
    // without scaling.
    const Raster raster = Render(path, 0, 72);
    ASSERT_EQ(raster.exitCode, 0);
    EXPECT_EQ(raster.err, "");
    ASSERT_EQ(raster.width, 595);
    // The graph's top and bottom frame edges are black across its width.
    const auto darkNear = [&raster](int x, int y) {
        // Looks one row up and down as well, since rounding and smoothing can move a thin line by
        // a pixel. The row is clamped to keep an edge at the page border inside the raster.
        for (int dy = -1; dy <= 1; ++dy) {
            const int row = std::clamp(y + dy, 0, raster.height - 1);
            const uint8_t* px = raster.At(x, row);
            if (px[0] < 96 && px[1] < 96 && px[2] < 96) {
                return true;
            }
        }
        return false;
    };
    for (const float edge : {graph.top, graph.bottom}) {
        // PDF coordinates grow upwards from the bottom and raster rows grow downwards, so the edge
        // is subtracted from the page height of 841: an edge at 700.4 gives row 141.
        const int y = static_cast<int>(std::lround(841.0F - edge));
        int dark = 0;
        int total = 0;
        // Leaves out two pixels at either end, where the corners are. Total counts the columns
        // tested, and each of them must be dark, so a single gap in the line fails.
        for (int x = static_cast<int>(graph.left) + 2; x < static_cast<int>(graph.right) - 2; ++x, ++total) {
            dark += darkNear(x, y) ? 1 : 0;
        }
        EXPECT_EQ(dark, total) << "edge at " << edge;
    }
}

} // namespace
} // namespace lumidoc::report::test
