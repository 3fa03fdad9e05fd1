#include "support/report/compose/ComposeTestSupport.h"

#include "support/report/layout/LayoutTestSupport.h"
#include "platform/os/Os.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/pdf/PdfPassFailIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

int64_t FixedSectionsClock()
{
    return 1700000000; // 2023-11-14 22:13:20 UTC
}

class PdfPageSectionsTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        CMiscInformation& misc = viewer_.misc;
        misc.SetMakerText2("L-1");
        misc.SetMakerText("ACME");
        misc.SetOperator("Ann");
        misc.SetFiberId("F01");
        misc.SetCableId("C9");
        misc.SetCableCode("CC7");
        misc.SetOriginatingLocation("Here");
        misc.SetTerminatingLocation("There");
        CSystemInformation& system = viewer_.system;
        system.SetSystemTextC("KM5510");
        system.SetSystemTextD("S123");
        system.SetSystemTextE("13K");
        system.SetSystemTextF("U77");
        system.SetSoftwareRevision("1.23");
        // The file's fibre type and current data flag (the Label settings
        // differ: the page shows the file's).
        misc.SetFiberTypeCode(1);
        misc.SetFiberTypeGiven(true);
        misc.SetCurrentDataText("RC");
        Label().fiberType = 3;
        Label().currentDataFlag = 0;
        os::SetWallClockSource(&FixedSectionsClock);
    }

    CPdf10gListPanel& Panel(int32_t key, int32_t pass = 0)
    {
        auto* panel = composer_->Component<CPdf10gListPanel>(0, key, pass);
        EXPECT_NE(panel, nullptr) << key;
        return *panel;
    }
    CPdf10gText& Text(int32_t key, int32_t pass = 0)
    {
        auto* text = composer_->Component<CPdf10gText>(0, key, pass);
        EXPECT_NE(text, nullptr) << key;
        return *text;
    }
    void WriteHeaderAndTitle()
    {
        composer_->WritePageHeader(gram_.get(), &FirstPage(), FirstTable());
        composer_->WriteLinkReportTitle(gram_.get(), &FirstPage(), FirstTable());
    }
    void FillJob(int32_t pass)
    {
        composer_->pass_ = pass;
        CPdf10gPage& page = FirstPage();
        const Pdf10gRect c = Cursor(page);
        composer_->FillPageHeader(gram_.get(), &page, composer_->Table(0, pass), c.left, c.bottom, c.right, c.top);
    }
    // Both condition sections side by side, as the summary page places them.
    void WriteConditions(int32_t rows = 0)
    {
        CPdf10gPage& page = FirstPage();
        const Pdf10gRect c = Cursor(page);
        const float l = c.left + 20.0F;
        const float r = c.right - 20.0F;
        const float m = l + (r - l) / 2.0F;
        composer_->WriteEventSearchConditions(gram_.get(), &page, FirstTable(), l, c.bottom, m, c.top, rows);
        composer_->WritePassFailConditions(gram_.get(), &page, FirstTable(), m, c.bottom, r, c.top, rows);
    }
    std::vector<std::string> Column(CPdf10gListPanel& panel, int32_t column, int32_t rows)
    {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < rows; ++row) {
            texts.push_back(CellText(panel, row, column));
        }
        return texts;
    }
};

TEST_F(PdfPageSectionsTest, HeaderTakesTheTopBandWithItsRuleAndLogo)
{
    composer_->WritePageHeader(gram_.get(), &FirstPage(), FirstTable());
    auto& header = *composer_->Component<CPdf10gPageHeader>(0, PdfLayoutKey::kPageHeader);
    const Pdf10gRect frame = FrameOf(header);
    EXPECT_FLOAT_EQ(frame.left, 15.0F);
    EXPECT_FLOAT_EQ(frame.bottom, 793.0F);
    EXPECT_FLOAT_EQ(frame.right, 580.0F);
    EXPECT_FLOAT_EQ(frame.top, 823.0F);
    EXPECT_TRUE(header.GetBorder(CPdf10gComponent::kSideBottom));
    EXPECT_TRUE(header.IsVisible());
    auto& logo = *dynamic_cast<CPdf10gQntrLogo*>(header.GetChild(0));
    const Pdf10gRect logoFrame = FrameOf(logo);
    EXPECT_FLOAT_EQ(logoFrame.left, 450.0F);
    EXPECT_FLOAT_EQ(logoFrame.bottom, 796.0F);
    EXPECT_STREQ(logo.GetPicturePath(), ""); // the built-in logo
    EXPECT_FLOAT_EQ(Cursor(FirstPage()).top, 790.0F);
}

TEST_F(PdfPageSectionsTest, UsersLogoReplacesTheBuiltInOne)
{
    std::snprintf(composer_->logoPath_, CPdfPageManager::kPathSize, "%s", "C:\\LOGO.JPG");
    composer_->WritePageHeader(gram_.get(), &FirstPage(), FirstTable());
    auto& header = *composer_->Component<CPdf10gPageHeader>(0, PdfLayoutKey::kPageHeader);
    auto& logo = *dynamic_cast<CPdf10gQntrLogo*>(header.GetChild(0));
    EXPECT_STREQ(logo.GetPicturePath(), "C:\\LOGO.JPG");
    EXPECT_EQ(logo.GetPicture().pixels, nullptr);
}

TEST_F(PdfPageSectionsTest, ReportTitleFollowsTheHeader)
{
    WriteHeaderAndTitle();
    CPdf10gText& title = Text(PdfLayoutKey::kReportTitle);
    EXPECT_STREQ(title.GetText(), "Link Report");
    const Pdf10gRect frame = FrameOf(title);
    EXPECT_FLOAT_EQ(frame.left, 15.0F);
    EXPECT_FLOAT_EQ(frame.bottom, 770.0F);
    EXPECT_FLOAT_EQ(frame.right, 580.0F);
    EXPECT_FLOAT_EQ(frame.top, 790.0F);
    EXPECT_EQ(title.GetFontSizeCode(), 1);
    EXPECT_FALSE(title.GetBorder(CPdf10gComponent::kSideTop));
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kReportTitle));
    EXPECT_EQ(composer_->GetPassFailIcon()->GetCount(), 0); // judgement off
}

TEST_F(PdfPageSectionsTest, JudgementIsCollectedOnlyForJudgedEventsOrAnInspection)
{
    struct Case {
        uint16_t judgement;
        int32_t events;
        const char* inspection;
        int32_t collected;
    };
    const Case cases[] = {
        {0, 3, "", 0}, {1, 0, "", 0}, {1, -1, "", 0}, {1, 3, "", 1}, {0, 0, "A001.CSV", 1},
    };
    for (const Case& c : cases) {
        composer_->ResetJob();
        composer_->GetPassFailIcon()->DrawJudgement(); // drops what was collected
        Analysis().judgement = c.judgement;
        Analysis().events = c.events;
        std::snprintf(composer_->inspectionCsvPath_, CPdfPageManager::kPathSize, "%s", c.inspection);
        composer_->WriteLinkReportTitle(gram_.get(), &FirstPage(), FirstTable());
        EXPECT_EQ(composer_->GetPassFailIcon()->GetCount(), c.collected)
            << c.judgement << " " << c.events << " " << c.inspection;
    }
}

// Red and green pixels of the judgement icon's square at 72 dpi.
struct IconInk {
    int red = 0;
    int green = 0;
};

IconInk InkInJudgementBox(const Raster& page)
{
    IconInk ink;
    for (int y = 841 - 836; y < 841 - 800; ++y) {
        for (int x = 545; x < 589; ++x) {
            const uint8_t* p = page.At(x, y);
            ink.red += p[0] > 180 && p[1] < 100 && p[2] < 100 ? 1 : 0;
            ink.green += p[1] > 100 && p[0] < 100 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(PdfPageSectionsTest, FailedInspectionDrawsTheFailIconOverAPassingTrace)
{
    Analysis().judgement = 1;
    Analysis().events = 3;
    Analysis().totalLossThreshold = 20000;
    Analysis().totalLoss = 12345;
    for (const bool inspectionPassed : {true, false}) {
        composer_->ResetJob();
        std::snprintf(composer_->inspectionCsvPath_, CPdfPageManager::kPathSize, "%s", "A001.CSV");
        composer_->inspectionPassed_ = inspectionPassed ? 1 : 0;
        WriteHeaderAndTitle();
        composer_->GetPassFailIcon()->DrawJudgement();
        const std::string path = DrawAndSave(FirstPage(), inspectionPassed ? "pass.pdf" : "fail.pdf");

        bool placed = false;
        for (const ContentOp& op : OpsNamed(ParseContent(PageContent(path)), "cm")) {
            placed = placed || op.numbers == std::vector<double>{44, 0, 0, 36, 545, 800};
        }
        EXPECT_TRUE(placed) << inspectionPassed;
        LUMIDOC_SKIP_WITHOUT("pdftoppm");
        const IconInk ink = InkInJudgementBox(Render(path, 0, 72));
        if (inspectionPassed) {
            EXPECT_GT(ink.green, 50);
            EXPECT_EQ(ink.red, 0);
        } else {
            EXPECT_GT(ink.red, 50);
            EXPECT_EQ(ink.green, 0);
        }
    }
}

// A file without a fibre type or current data flag: "----", not a default.
TEST_F(PdfPageSectionsTest, JobInformationWithoutTheFilesFibreTypeOrFlag)
{
    viewer_.misc.SetFiberTypeGiven(false);
    viewer_.misc.SetCurrentDataText("");
    FillJob(ReportPass::kSingle);
    CPdf10gListPanel& panel = Panel(PdfLayoutKey::kJobInformation);
    EXPECT_EQ(CellText(panel, 4, 1), "----");
    EXPECT_EQ(CellText(panel, 2, 3), "----");
}

TEST_F(PdfPageSectionsTest, JobInformationOfOneTrace)
{
    FillJob(ReportPass::kSingle);
    CPdf10gListPanel& panel = Panel(PdfLayoutKey::kJobInformation);
    EXPECT_EQ(Column(panel, 0, 8),
              (std::vector<std::string>{"Label:", "Company Name:", "Name:", "Fiber ID:", "Fiber Type:", "Cable ID:",
                                        "Cable Code:", "Reporting Date:"}));
    EXPECT_EQ(Column(panel, 1, 8), (std::vector<std::string>{"L-1", "ACME", "Ann", "F01", "Dispersion Shifted SMF",
                                                             "C9", "CC7", "2023/11/14 22:13"}));
    EXPECT_EQ(Column(panel, 2, 8),
              (std::vector<std::string>{"Originating Loc(A):", "Terminating Loc(B):", "Current Data Flag:",
                                        "Supplier Name:", "Model Name:", "Unit Name:", "FW Ver.:", ""}));
    EXPECT_EQ(Column(panel, 3, 8),
              (std::vector<std::string>{"Here", "There", "RC", "QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.",
                                        "KM5510 S123", "KM5513K U77", "1.23", ""}));
    CPdf10gText& title = Text(PdfLayoutKey::kJobInformationTitle);
    EXPECT_STREQ(title.GetText(), "Job Information");
    EXPECT_EQ(title.GetBackColor(), CPdf10gComponent::kColorLightGrey);
    EXPECT_TRUE(title.IsVisible());
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kJobInformation));
}

TEST_F(PdfPageSectionsTest, SecondTraceShowsOnlyTheJoinedFiberIds)
{
    viewer_.misc.SetFiberId("id1");
    FillJob(ReportPass::kFirstOfTwo);
    viewer_.misc.SetFiberId("id2");
    FillJob(ReportPass::kSecondOfTwo);

    EXPECT_EQ(CellText(Panel(PdfLayoutKey::kJobInformation), 3, 1), "id1");
    CPdf10gListPanel& second = Panel(PdfLayoutKey::kJobInformation, ReportPass::kSecondOfTwo);
    EXPECT_EQ(CellText(second, 3, 1), "id1 / id2");
    for (int32_t row = 0; row < 8; ++row) {
        EXPECT_FALSE(IsCellShown(second, row, 0)) << row; // no label, not even the fibre ID's
        EXPECT_EQ(IsCellShown(second, row, 1), row == 3) << row;
        EXPECT_EQ(CellText(second, row, 2), "") << row;
        EXPECT_EQ(CellText(second, row, 3), "") << row;
    }
}

TEST_F(PdfPageSectionsTest, SecondTracePanelOnThePage)
{
    viewer_.misc.SetFiberId("id1");
    FillJob(ReportPass::kFirstOfTwo);
    composer_->ResetJob(); // the first trace's components empty again
    viewer_.misc.SetFiberId("id2");
    FillJob(ReportPass::kSecondOfTwo);
    const std::string path = DrawAndSave(FirstPage(), "second.pdf");
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    std::string shown;
    for (const Word& word : words) {
        if (word.text != ".") { // the dots that measure a text's font
            shown += word.text + " ";
        }
    }
    EXPECT_EQ(shown, "Job Information id1 / id2 ");
}

TEST_F(PdfPageSectionsTest, LongLabelIsCutToTheCellOnACharacterBoundary)
{
    // 100 double-byte characters: 200 bytes in Shift_JIS, more than a cell holds.
    std::string label;
    for (int i = 0; i < 100; ++i) {
        label += "\xE3\x81\x82";
    }
    const char* const texts[] = {label.c_str()};
    // The long text over the English ones, in the slot before them.
    messages::MessageTextRegistry& registry = messages::GetMessageTextRegistry();
    registry.SetRange(0, 2841, 1, texts);
    registry.SetRange(1, kComposeFirstTextId, kComposeTextCount, ComposeEnglishTexts());
    messages::SetTextCodePageKind(4);
    FillJob(ReportPass::kSingle);
    registry.SetRange(1, 0, 0, nullptr);

    const std::string cell = CellText(Panel(PdfLayoutKey::kJobInformation), 0, 0);
    ASSERT_EQ(cell.size(), 126u); // 63 whole characters; the 64th would need byte 128
    for (size_t i = 0; i < cell.size(); i += 2) {
        EXPECT_EQ(cell.substr(i, 2), "\x82\xA0") << i;
    }
}

TEST_F(PdfPageSectionsTest, JobPanelThatDoesNotFitTakesItsTitleAlong)
{
    FirstPage().SetFrame(15.0F, 760.0F, 580.0F, 826.0F);
    FillJob(ReportPass::kSingle);
    EXPECT_FALSE(Panel(PdfLayoutKey::kJobInformation).IsVisible());
    EXPECT_FALSE(Text(PdfLayoutKey::kJobInformationTitle).IsVisible());
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kJobInformation));
    EXPECT_FALSE(FirstPage().GetFitFlag());
}

TEST_F(PdfPageSectionsTest, PassFailConditionsWithoutJudgementAreDashes)
{
    Analysis().judgement = 0;
    Analysis().spliceLoss = 50;
    WriteConditions();
    CPdf10gListPanel& panel = Panel(PdfLayoutKey::kPassFail);
    EXPECT_EQ(Column(panel, 0, 6), (std::vector<std::string>{"Connector Loss:", "Splice Loss:", "Return Loss:",
                                                             "Splitter Loss:", "dB/km:", "Total Loss:"}));
    EXPECT_EQ(Column(panel, 1, 6), std::vector<std::string>(6, "----"));
    EXPECT_STREQ(Text(PdfLayoutKey::kPassFailTitle).GetText(), "Pass Fail Conditions");
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kPassFail));
}

TEST_F(PdfPageSectionsTest, PassFailConditionsWithJudgement)
{
    ComposeAnalysisGram& analysis = Analysis();
    analysis.judgement = 1;
    analysis.connectorLoss = 500;
    analysis.spliceLoss = 50;
    analysis.returnLoss = 45500;
    analysis.splitterLoss = 15300;
    analysis.lossPerKm = 350;
    analysis.totalLossThreshold = 20999;
    for (const uint16_t splitter : {1, 0}) {
        analysis.splitter = splitter;
        composer_->ResetJob();
        WriteConditions();
        EXPECT_EQ(Column(Panel(PdfLayoutKey::kPassFail), 1, 6),
                  (std::vector<std::string>{"0.50 dB", "0.05 dB", "45 dB", splitter != 0 ? "15.3 dB" : "----",
                                            "0.35 dB", "20 dB"}))
            << splitter;
    }
}

TEST_F(PdfPageSectionsTest, EventSearchConditionsFollowTheSplitterMode)
{
    ComposeAnalysisGram& analysis = Analysis();
    analysis.searchSpliceLoss = 50;
    analysis.searchReturnLoss = 45500;
    analysis.searchEndOfFiber = 3000;
    analysis.searchSplitterLoss = 12000;
    analysis.macroBendingThreshold = 500;
    Acquisition().backscatter = -81000;
    struct Case {
        uint16_t splitter;
        uint16_t macroBending;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {1, 0, {"0.05 dB", "45 dB", "----", "12.0 dB", "-81.00 dB", "----"}},
        {0, 1, {"0.05 dB", "45 dB", "3 dB", "----", "-81.00 dB", "0.500 dB"}},
    };
    for (const Case& c : cases) {
        analysis.splitter = c.splitter;
        analysis.macroBending = c.macroBending;
        composer_->ResetJob();
        WriteConditions();
        CPdf10gListPanel& panel = Panel(PdfLayoutKey::kEventSearch);
        EXPECT_EQ(Column(panel, 1, 6), c.values) << c.splitter;
        EXPECT_EQ(Column(panel, 0, 6),
                  (std::vector<std::string>{"Splice Loss:", "Return Loss:", "End of Fiber:", "Splitter Loss:",
                                            "Backscatter Level:", "Macro Bending:"}));
        EXPECT_STREQ(Text(PdfLayoutKey::kEventSearchTitle).GetText(), "Event Search Condition");
    }
}

TEST_F(PdfPageSectionsTest, ConditionsKeepOrSetTheRowCount)
{
    WriteConditions(0);
    EXPECT_EQ(Panel(PdfLayoutKey::kPassFail).GetRowCount(), 6);
    composer_->ResetJob();
    WriteConditions(4);
    EXPECT_EQ(Panel(PdfLayoutKey::kPassFail).GetRowCount(), 4);
    EXPECT_EQ(Panel(PdfLayoutKey::kEventSearch).GetRowCount(), 4);
}

TEST_F(PdfPageSectionsTest, NothingIsAddedToAPageThatAlreadyOverflowed)
{
    FirstPage().SetFitFlag(false);
    WriteConditions();
    EXPECT_EQ(CellText(Panel(PdfLayoutKey::kPassFail), 0, 0), "");
    EXPECT_EQ(CellText(Panel(PdfLayoutKey::kEventSearch), 0, 0), "");
    EXPECT_STREQ(Text(PdfLayoutKey::kPassFailTitle).GetText(), "");
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kPassFail));
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kEventSearch));
}

TEST_F(PdfPageSectionsTest, ConditionPanelThatDoesNotFitHidesItsTitle)
{
    FirstPage().SetFrame(15.0F, 760.0F, 580.0F, 826.0F);
    WriteConditions();
    EXPECT_FALSE(Panel(PdfLayoutKey::kEventSearch).IsVisible());
    EXPECT_FALSE(Text(PdfLayoutKey::kEventSearchTitle).IsVisible());
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kEventSearch));
}

TEST_F(PdfPageSectionsTest, OverflowWithdrawsPlacedSectionsFromThePage)
{
    for (const int32_t key : {12, 20, 25, 27}) {
        composer_->sectionPlaced_[key] = 1;
    }
    composer_->sectionPlaced_[PdfLayoutKey::kLinkSummary] = 1;
    composer_->HideOverflowSections(gram_.get(), &FirstPage(), FirstTable());
    for (const int32_t key : {12, 13, 20, 24, 25, 26, 27}) {
        EXPECT_FALSE(composer_->Component<CPdf10gComponent>(0, key)->IsVisible()) << key;
    }
    for (const int32_t key : {12, 20, 25, 27}) {
        EXPECT_FALSE(composer_->IsSectionPlaced(key)) << key;
    }
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kLinkSummary));
    EXPECT_TRUE(composer_->Component<CPdf10gComponent>(0, PdfLayoutKey::kLinkSummary)->IsVisible());
}

TEST_F(PdfPageSectionsTest, OverflowLeavesUnplacedSectionsAlone)
{
    composer_->HideOverflowSections(gram_.get(), &FirstPage(), FirstTable());
    for (const int32_t key : {12, 13, 20, 24, 25, 26, 27}) {
        EXPECT_TRUE(composer_->Component<CPdf10gComponent>(0, key)->IsVisible()) << key;
    }
}

// Words whose left edge lies inside a component's frame.
std::vector<std::string> SectionWordsIn(const std::vector<Word>& words, const Pdf10gRect& frame)
{
    std::vector<std::string> inside;
    for (const Word& word : words) {
        if (word.left >= frame.left && word.left < frame.right && word.bottom >= frame.bottom &&
            word.top <= frame.top) {
            inside.push_back(word.text);
        }
    }
    return inside;
}

TEST_F(PdfPageSectionsTest, SummaryPageDrawsEverySection)
{
    ComposeAnalysisGram& analysis = Analysis();
    analysis.judgement = 0;
    analysis.splitter = 1;
    analysis.searchSpliceLoss = 50;
    analysis.searchReturnLoss = 45500;
    analysis.events = 3;
    analysis.totalLoss = 12345;
    WriteHeaderAndTitle();
    FillJob(ReportPass::kSingle);
    WriteConditions();
    CPdf10gPage& page = FirstPage();
    const Pdf10gRect c = Cursor(page);
    const float l = c.left + 20.0F;
    const float r = c.right - 20.0F;
    const float m = l + (r - l) / 2.0F;
    composer_->WriteMeasureConditionSection(gram_.get(), &page, FirstTable(), l, c.bottom, m, c.top - 10.0F);
    composer_->WriteLinkSummarySection(gram_.get(), &page, FirstTable(), m, c.bottom, r, c.top - 10.0F, 0);
    for (const int32_t key : {2, 12, 14, 17, 25, 27}) {
        EXPECT_TRUE(composer_->IsSectionPlaced(key)) << key;
    }
    EXPECT_TRUE(page.GetFitFlag());
    const std::string path = DrawAndSave(page, "summary.pdf");

    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    const ToolResult info = RunTool({"pdfinfo", path});
    EXPECT_EQ(PdfInfoField(info.out, "Pages"), "1");
    EXPECT_EQ(PdfInfoField(info.out, "Page size"), "595 x 841 pts (A4)");

    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster raster = Render(path, 0, 72);
    EXPECT_EQ(raster.exitCode, 0);
    EXPECT_EQ(raster.err, "");
    EXPECT_EQ(raster.width, 595);

    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    const Word* link = FindWord(words, "Link");
    const Word* report = FindWord(words, "Report");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_NEAR((link->left + report->right) / 2.0, 297.5, 0.5);
    // Right under the header's band (793) and above the job information.
    EXPECT_LT(link->top, 793.0);
    EXPECT_LT(link->bottom, 772.5);
    EXPECT_GT(link->top, 772.5);
    const auto shown = ShownTexts(ParseContent(PageContent(path)));
    const auto title = std::find_if(shown.begin(), shown.end(),
                                    [](const ShownText& text) { return text.text == "Link Report"; });
    ASSERT_NE(title, shown.end());
    EXPECT_NEAR(title->y, 772.5, 0.5);

    // The job information's labels from top to bottom, left and right.
    const Word* heading = FindWord(words, "Job");
    ASSERT_NE(heading, nullptr);
    const std::vector<std::vector<std::string>> columns = {
        {"Label:", "Company", "Reporting"},
        {"Originating", "Terminating", "Current", "Supplier", "Model", "Unit", "FW", "Ver.:"},
    };
    for (const std::vector<std::string>& column : columns) {
        double previousTop = heading->bottom;
        for (const std::string& label : column) {
            const Word* word = FindWord(words, label);
            ASSERT_NE(word, nullptr) << label;
            EXPECT_LE(word->top, previousTop + 0.5) << label;
            previousTop = word->top;
        }
    }
    const Word* label = FindWord(words, "Label:");
    const Word* originating = FindWord(words, "Originating");
    EXPECT_NEAR(label->top, originating->top, 0.5);
    EXPECT_LT(label->right, originating->left);

    const auto* passFail = composer_->Component<CPdf10gListPanel>(0, PdfLayoutKey::kPassFail);
    const auto passFailWords = SectionWordsIn(words, FrameOf(*passFail));
    EXPECT_EQ(std::count(passFailWords.begin(), passFailWords.end(), "----"), 6);
    const auto* search = composer_->Component<CPdf10gListPanel>(0, PdfLayoutKey::kEventSearch);
    const auto searchWords = SectionWordsIn(words, FrameOf(*search));
    const auto at = [&searchWords](const std::string& text) {
        return std::find(searchWords.begin(), searchWords.end(), text) - searchWords.begin();
    };
    EXPECT_EQ(searchWords[static_cast<size_t>(at("Splice") + 2)], "0.05");
    EXPECT_EQ(searchWords[static_cast<size_t>(at("Return") + 2)], "45");
    EXPECT_EQ(searchWords[static_cast<size_t>(at("Return") + 3)], "dB");
    EXPECT_EQ(searchWords[static_cast<size_t>(at("End") + 3)], "----");
    EXPECT_NE(FindWord(words, "Measure"), nullptr);
    EXPECT_NE(FindWord(words, "Summary"), nullptr);
}

} // namespace
} // namespace lumidoc::report::test
