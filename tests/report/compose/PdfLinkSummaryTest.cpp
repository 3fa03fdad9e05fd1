#include "support/report/compose/ComposeTestSupport.h"

#include "support/report/layout/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

constexpr int32_t kSummaryRed = 9;
constexpr int32_t kSummaryBlack = 1;
constexpr int64_t kSummaryMeasured = 1700000000; // 2023-11-14 22:13:20 UTC

class PdfLinkSummaryTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        ComposeAnalysisGram& analysis = Analysis();
        analysis.events = 3;
        analysis.judgement = 1;
        analysis.totalLoss = 12345;
        analysis.totalLossThreshold = 20000;
        analysis.totalReturnLoss = 38500;
        analysis.eventDistance = 1234567; // 12.34567 km
        viewer_.waveform->SetDateTime(kSummaryMeasured);
    }

    CPdf10gListPanel& Write(int32_t rowCount = 0)
    {
        CPdf10gPage& page = FirstPage();
        const Pdf10gRect c = Cursor(page);
        composer_->WriteLinkSummarySection(gram_.get(), &page, FirstTable(), c.left + 20, c.bottom, c.right - 20,
                                           c.top - 10, rowCount);
        return *composer_->Component<CPdf10gListPanel>(0, PdfLayoutKey::kLinkSummary);
    }
    static std::vector<std::string> Values(const CPdf10gListPanel& panel)
    {
        std::vector<std::string> values;
        for (int32_t row = 0; row < 7; ++row) {
            values.push_back(CellText(panel, row, 1));
        }
        return values;
    }
    static std::vector<int32_t> RowColors(const CPdf10gListPanel& panel)
    {
        std::vector<int32_t> colors;
        for (int32_t row = 0; row < 7; ++row) {
            EXPECT_EQ(CellColor(panel, row, 0), CellColor(panel, row, 1)) << row;
            colors.push_back(CellColor(panel, row, 1));
        }
        return colors;
    }
};

TEST_F(PdfLinkSummaryTest, PassingLinkInBlack)
{
    const CPdf10gListPanel& panel = Write();
    EXPECT_EQ(Values(panel), (std::vector<std::string>{"12.3 km", "12.345 dB", "38.5 dB", "3", "0", "PASS",
                                                       "2023/11/14 22:13"}));
    EXPECT_EQ(RowColors(panel), std::vector<int32_t>(7, kSummaryBlack));
    std::vector<std::string> labels;
    for (int32_t row = 0; row < 7; ++row) {
        labels.push_back(CellText(panel, row, 0));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Link Distance:", "Total Loss:", "Total RL:", "Number of Event:",
                                                "Fault Event:", "Judgement:", "Measured Date:"}));
    EXPECT_STREQ(composer_->Component<CPdf10gText>(0, PdfLayoutKey::kLinkSummaryTitle)->GetText(), "Link Summary");
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kLinkSummary));
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kLinkSummaryTitle));
    EXPECT_EQ(Analysis().lastDistanceEvent, 2); // the last of the three events
    EXPECT_EQ(Analysis().distanceTrace, kNoTraceOverride);
}

TEST_F(PdfLinkSummaryTest, LossAboveTheThresholdFailsInRed)
{
    Analysis().totalLossThreshold = 10000;
    Analysis().failedEvents = 2;
    const CPdf10gListPanel& panel = Write();
    const std::vector<std::string> values = Values(panel);
    EXPECT_EQ(values[1], "*12.345 dB");
    EXPECT_EQ(values[4], "*2");
    EXPECT_EQ(values[5], "FAIL");
    EXPECT_EQ(RowColors(panel), (std::vector<int32_t>{1, kSummaryRed, 1, 1, kSummaryRed, kSummaryRed, 1}));

    const std::string path = DrawAndSave(FirstPage(), "fail.pdf");
    const auto shown = ShownTexts(ParseContent(PageContent(path)));
    int redFails = 0;
    int redLosses = 0;
    for (const ShownText& text : shown) {
        const bool red = text.red == 1.0 && text.green == 0.0 && text.blue == 0.0;
        redFails += text.text == "FAIL" && red ? 1 : 0;
        redLosses += text.text == "*12.345 dB" && red ? 1 : 0;
        if (text.text == "3" || text.text == "Number of Event:") {
            EXPECT_EQ(text.red, 0.0) << text.text;
        }
    }
    EXPECT_EQ(redFails, 1);
    EXPECT_EQ(redLosses, 1);
}

TEST_F(PdfLinkSummaryTest, LossEqualToTheThresholdIsUnmarkedButFails)
{
    Analysis().totalLossThreshold = 12345;
    const CPdf10gListPanel& panel = Write();
    const std::vector<std::string> values = Values(panel);
    EXPECT_EQ(values[1], "12.345 dB");
    EXPECT_EQ(values[5], "FAIL");
    EXPECT_EQ(CellColor(panel, 1, 1), kSummaryBlack);
    EXPECT_EQ(CellColor(panel, 5, 1), kSummaryRed);
}

TEST_F(PdfLinkSummaryTest, NoEventsOrNoEventTableShowDashesAndTheDate)
{
    for (const int32_t events : {0, -1}) {
        Analysis().events = events;
        composer_->ResetJob();
        const CPdf10gListPanel& panel = Write();
        EXPECT_EQ(Values(panel), (std::vector<std::string>{"----", "----", "----", "----", "----", "----",
                                                           "2023/11/14 22:13"}))
            << events;
        EXPECT_EQ(Analysis().lastDistanceEvent, -100) << events; // no event was read
    }
}

TEST_F(PdfLinkSummaryTest, WithoutJudgementNothingIsMarked)
{
    Analysis().judgement = 0;
    Analysis().totalLossThreshold = 10000;
    Analysis().failedEvents = 2;
    const CPdf10gListPanel& panel = Write();
    const std::vector<std::string> values = Values(panel);
    EXPECT_EQ(values[1], "12.345 dB");
    EXPECT_EQ(values[4], "----");
    EXPECT_EQ(values[5], "----");
    EXPECT_EQ(RowColors(panel), std::vector<int32_t>(7, kSummaryBlack));
}

TEST_F(PdfLinkSummaryTest, MissingValuesReadAsDashes)
{
    Analysis().totalLoss = static_cast<int32_t>(0xEFFFFFFF);
    Analysis().totalReturnLoss = static_cast<int32_t>(0xEFFFFFFF);
    Analysis().eventDistance = -1;
    const std::vector<std::string> values = Values(Write());
    EXPECT_EQ(values[0], "");
    EXPECT_EQ(values[1], "----");
    EXPECT_EQ(values[2], "----");
}

TEST_F(PdfLinkSummaryTest, DistanceUnitIsSetApart)
{
    Analysis().distanceUnit = 1; // miles
    EXPECT_EQ(Values(Write())[0], "12.3 mi");
}

TEST_F(PdfLinkSummaryTest, MergedViewReadsTheLastPositionOnItsTrace)
{
    ComposeMergedQueries queries;
    queries.positions.count = 2;
    queries.positions.traces[0] = 0;
    queries.positions.events[0] = 0;
    queries.positions.traces[1] = 1;
    queries.positions.events[1] = 4;
    SetReportAnalysisQueries(&queries);
    Menu().SetMenuFunction(13);
    Acquisition().stepRun = 1;
    const std::vector<std::string> values = Values(Write());
    EXPECT_EQ(values[3], "2");
    EXPECT_EQ(Analysis().lastDistanceEvent, 4);
    EXPECT_EQ(Analysis().distanceTrace, 1);
    EXPECT_EQ(TraceOverride, kNoTraceOverride);

    // Not the multi-trace view without both settings: the current list's count.
    Acquisition().stepRun = 0;
    composer_->ResetJob();
    EXPECT_EQ(Values(Write())[3], "3");
}

TEST_F(PdfLinkSummaryTest, RowCountAndOverflow)
{
    EXPECT_EQ(Write(5).GetRowCount(), 5);
    composer_->ResetJob();
    composer_->sectionPlaced_[PdfLayoutKey::kLinkSummary] = 0; // as a new composing run starts
    FirstPage().SetFrame(15.0F, 760.0F, 580.0F, 826.0F);
    const CPdf10gListPanel& panel = Write();
    EXPECT_EQ(panel.GetRowCount(), 5); // kept from the last call
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(composer_->Component<CPdf10gText>(0, PdfLayoutKey::kLinkSummaryTitle)->IsVisible());
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kLinkSummary));
}

} // namespace
} // namespace lumidoc::report::test
