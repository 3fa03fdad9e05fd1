// The panels of the OTDR screen: the overview, the scale lines, the label
// lines, the summary and the section panel, over the settings the tests set.

#include "support/screens/tools/LauncherTestSupport.h"

#include "gfx/toolkit/GTTrendGraph.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "screens/otdr/trace/RouteIconLabel.h"
#include "screens/otdr/trace/ScaleTouchSelectors.h"
#include "screens/otdr/trace/SectionInfomationContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/otdr/trace/WaveHorizontalContainer.h"
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Feeds settings, pointer events and redraw calls to the panels of one OTDR root and compares the
// label texts, pixel positions, posted requests and opened selectors that result. The root comes
// from a global test manager, so the fixture resets layout mode, setting reader, selectors and
// services around the tests. Input goes in through the screen and tool test settings; output is
// caught by recording grams and recording views. The tests change a setting or layout first and
// then make the panel's update, redraw or pointer call whose effect they check.
class RecordingPanelGram : public CGram {
public:
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        // Stores a copy, so the checks after the tap do not depend on how long the caller's
        // request object lives.
        requests.push_back(*request);
        return 0;
    }
    std::vector<GramFunctionRequest> requests;
};
// The analysis service is handed over as a plain function, which carries no object with it, so the
// gram it returns is passed through this global.
RecordingPanelGram* gPanelTestAnalysis = nullptr;
CGram* PanelTestAnalysis() { return gPanelTestAnalysis; }

class OtdrRootPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager_ = &UseGlobalScreenTestManager();
        ClearScreenTestStatus();
        root_ = manager_->GetOtdrRoot();
        root_->SetLayoutMode(0);
        ToolSettings().clear();
        SetToolSettingReader(&ReadToolTestSetting);
        // Bit 0 has to be clear at the start: while it is set the technique label refuses taps.
        for (const uint32_t bit : {0u, 1u, 52u}) {
            GetInstrumentStatus().ClearBit(bit);
        }
    }
    void TearDown() override
    {
        // The reader, selectors and services are set process-wide and some point at locals of the
        // finished test, so they are taken out before the next one starts.
        SetToolSettingReader(nullptr);
        ScreenTestSettings().fill(0);
        SetScaleTouchSelectors({});
        SetScreenServices(ScreenServices{});
        manager_->SetSettingsContainer(nullptr);
        root_->SetLayoutMode(0);
    }

    CDisplayManager* manager_ = nullptr;
    COtdrRootContainer* root_ = nullptr;
};

TEST_F(OtdrRootPanelsTest, OverviewRowsAndRedrawRequest)
{
    struct Case {
        int32_t level;
        double row;
    };
    // Level 70000 is row 0 and level 0 is row 90, which makes a row about 777.8 levels high; 69223
    // lies 777 below the top and counts as row 1. Levels beyond either end are held at the edge,
    // as 71000 and -5000 show, yet -1 gives kGtNoValue instead of row 90.
    for (const Case& c : {Case{70000, 0}, Case{71000, 0}, Case{69223, 1}, Case{1, 90}, Case{0, 90},
                          Case{-5000, 90}, Case{-1, kGtNoValue}}) {
        EXPECT_EQ(OverviewLevelToRow(c.level), c.row) << c.level;
    }
    COverViewManagementContainer& overview = *root_->GetOverview();
    ASSERT_EQ(overview.IsVisible(), 1);
    SetScreenTestSetting(DisplaySetting::OverviewShown, 1);
    // Confirms that the manager reads the test's setting; otherwise the redraw checks below would
    // say nothing about the overview.
    ASSERT_EQ(manager_->ReadSetting(DisplaySetting::OverviewShown), 1);
    overview.Redraw();
    EXPECT_TRUE(overview.IsRedrawRequested());
    // With the overview setting 0 the last drawing stays: the request is
    // taken and nothing is computed.
    SetScreenTestSetting(DisplaySetting::OverviewShown, 0);
    overview.Refresh();
    EXPECT_FALSE(overview.IsRedrawRequested());
    EXPECT_EQ(overview.GetValue(60), kGtNoValue);
    // With the setting at 0 Redraw does not even raise a request, unlike the same call with the
    // setting at 1 above.
    overview.Redraw();
    EXPECT_FALSE(overview.IsRedrawRequested());
}

TEST_F(OtdrRootPanelsTest, OverviewTouchMovesTheShownPartInBothContainers)
{
    // Two separate grams, because a press must reach both: one is found through the analysis
    // service, the other through the manager's settings container.
    RecordingPanelGram analysis;
    RecordingPanelGram display;
    gPanelTestAnalysis = &analysis;
    ScreenServices services;
    services.analysisContainer = &PanelTestAnalysis;
    SetScreenServices(services);
    manager_->SetSettingsContainer(&display);
    SetScreenTestSetting(DisplaySetting::TraceLength, 1200000);
    root_->GetOverview()->OnPointer(60, 10, kRootPointerPress);
    for (const RecordingPanelGram* gram : {&analysis, &display}) {
        ASSERT_EQ(gram->requests.size(), 1u);
        EXPECT_EQ(gram->requests[0].area, kAreaDisplay);
        EXPECT_EQ(gram->requests[0].function, 14u);
        // Column 60 of 120 is half the trace, so 1200000 * 60 / 120 gives 600000. The
        // multiplication has to come first, as 60 / 120 in integers would be 0.
        EXPECT_EQ(static_cast<int32_t>(gram->requests[0].GetValue32()), 1200000 * 60 / 120);
    }
    root_->GetOverview()->OnPointer(60, 10, kRootPointerRelease);
    EXPECT_EQ(analysis.requests.size(), 1u) << "a release moves nothing";
    // The gram is a local of this test, so the global must not keep its address after the return.
    gPanelTestAnalysis = nullptr;
}

TEST_F(OtdrRootPanelsTest, HorizontalLineTextsAndTechnique)
{
    struct Technique {
        int32_t layout;
        int32_t function;
    };
    // Layouts 1, 2 and 5 share function 32 and layout 8 has 33, while 0 and 10 give 31. The tap in
    // layout 8 further down must post the function listed here.
    for (const Technique& c : {Technique{1, 32}, Technique{2, 32}, Technique{5, 32}, Technique{8, 33},
                               Technique{0, 31}, Technique{10, 31}}) {
        EXPECT_EQ(LossTechniqueFunctionForLayout(c.layout), c.function) << c.layout;
    }
    // The message texts are set up at their first lookup; the English texts
    // go in after that.
    char probe[8];
    GetMessageTextById(1, probe, sizeof probe);
    const lumidoc::test::EnglishScreenTextRange texts;
    char text[64];
    // The flag picks the word and the interval goes into brackets after it; with neither flag set
    // the interval stands alone, without brackets.
    FormatSamplingText(0x4000, "0.5m", text, sizeof text);
    EXPECT_STREQ(text, "Normal [0.5m]");
    FormatSamplingText(0x8000, "0.5m", text, sizeof text);
    EXPECT_STREQ(text, "High-Res [0.5m]");
    FormatSamplingText(0, "0.5m", text, sizeof text);
    EXPECT_STREQ(text, "0.5m");

    CWaveHorizontalContainer& line = *root_->GetHorizontalLine();
    EXPECT_EQ(line.GetHeight(), 31) << "one pixel taller than asked";
    line.UpdateTexts();
    EXPECT_STREQ(line.GetLabel(1)->GetText(), "SMP :");
    EXPECT_STREQ(line.GetLabel(3)->GetText(), "Marker :");
    EXPECT_STREQ(line.GetLabel(4)->GetText(), "TPA");

    ScreenGramScope grams;
    const cGTTitleLabel& technique = *line.GetLabel(4);
    // On the border: nothing.
    line.OnPointer(technique.GetX(), technique.GetY() + 5, kRootPointerRelease);
    EXPECT_TRUE(ScreenGrams().sets.empty());
    // The centre is well clear of the border, so a refusal below can only come from the
    // instrument's state, not from the hit test.
    const int32_t midX = technique.GetX() + technique.GetWidth() / 2;
    const int32_t midY = technique.GetY() + technique.GetHeight() / 2;
    GetInstrumentStatus().SetBit(0);
    EXPECT_FALSE(IsTechniqueSelectable());
    line.OnPointer(midX, midY, kRootPointerRelease);
    EXPECT_TRUE(ScreenGrams().sets.empty()) << "real-time runs";
    GetInstrumentStatus().ClearBit(0);
    root_->SetLayoutMode(8);
    line.OnPointer(midX, midY, kRootPointerRelease);
    ASSERT_EQ(ScreenGrams().sets.size(), 1u);
    // Area, function and value of the posted setting: 33 is the function of layout 8 in the table
    // above.
    EXPECT_EQ(ScreenGrams().sets[0], std::make_tuple(int32_t{kAreaAnalysis}, 33, 1));

    // The sampling label opens its selector only in layouts 0, 1 and 2.
    ToolRecordingView sampling;
    ToolRecordingView distance;
    // The selectors are given by position: level, distance, sampling. The level one stays null
    // because no tap here lands on its label.
    SetScaleTouchSelectors({nullptr, &distance, &sampling});
    const cGTTitleLabel& interval = *line.GetLabel(2);
    // The layout is still 8 from the technique tap, so this opens nothing; the identical tap after
    // the return to layout 0 does.
    line.OnPointer(interval.GetX() + 10, interval.GetY() + 10, kRootPointerRelease);
    EXPECT_EQ(sampling.opened, 0);
    root_->SetLayoutMode(0);
    line.OnPointer(interval.GetX() + 10, interval.GetY() + 10, kRootPointerRelease);
    EXPECT_EQ(sampling.opened, 1);
    const cGTTitleLabel& scale = *line.GetLabel(0);
    line.OnPointer(scale.GetX() + 10, scale.GetY() + 10, kRootPointerRelease);
    EXPECT_EQ(distance.opened, 1);
}

TEST_F(OtdrRootPanelsTest, VerticalLineOpensTheLevelSelectorInsideItsLabel)
{
    ToolRecordingView level;
    SetScaleTouchSelectors({&level, nullptr, nullptr});
    CWaveVerticalInfomationContainer& line = *root_->GetVerticalLine();
    const cGTTitleLabel& label = *line.GetScaleLabel();
    EXPECT_EQ(label.GetX(), 40);
    EXPECT_EQ(label.GetWidth(), 104);
    // The label covers x 40 to 143, so this release falls on its last column, which does not count
    // as inside. The press that follows is inside but is the wrong kind of event, and the count
    // must still be 0 after both.
    line.OnPointer(label.GetX() + label.GetWidth() - 1, label.GetY() + 5, kRootPointerRelease);
    line.OnPointer(label.GetX() + 5, label.GetY() + 5, kRootPointerPress);
    EXPECT_EQ(level.opened, 0);
    line.OnPointer(label.GetX() + 5, label.GetY() + 5, kRootPointerRelease);
    EXPECT_EQ(level.opened, 1);
}

TEST_F(OtdrRootPanelsTest, SummaryRowsAndSectionCaptions)
{
    // 0xFFFF stands for a choice that is switched off, which leaves the row's texts empty. The
    // value 3 set next is a real choice, but the row stays empty all the same as no trace is
    // loaded for it.
    ToolSettings()[{kAreaAcquisition, 85}] = 0xFFFF;
    const SummaryRowTexts empty = BuildSummaryRow(0);
    EXPECT_STREQ(empty.wavelength, "");
    EXPECT_STREQ(empty.distance, "");
    ToolSettings()[{kAreaAcquisition, 85}] = 3;
    const SummaryRowTexts noTrace = BuildSummaryRow(1);
    EXPECT_STREQ(noTrace.wavelength, "") << "no trace of that wavelength";

    CSectionInfomationContainer& section = *root_->GetSection();
    for (const auto& [unit, caption] : {std::pair{0, "dB/km"}, std::pair{1, "dB/mi"}, std::pair{2, "dB/kf"}}) {
        SetScreenTestSetting(DisplaySetting::DistanceUnit, unit);
        // The caption is rewritten by this call, so it has to follow each change of the unit.
        section.UpdateValues();
        EXPECT_STREQ(section.GetRow(5)->GetItem(0)->GetText(), caption) << unit;
    }
    EXPECT_STREQ(section.GetSideCaption()->GetText(), "S-E");
    EXPECT_EQ(section.GetRow(3)->GetX(), 38);
    // Six rows of 25 pixels below a top offset of 1, which is 151.
    EXPECT_EQ(section.GetRow(6)->GetY(), 1 + 25 * 6);
}

TEST_F(OtdrRootPanelsTest, FileNameLineDuringAveraging)
{
    CRecallFileNameContainer& line = *root_->GetFileNameLabel();
    EXPECT_EQ(line.GetValue()->GetX(), 1 + 104);
    EXPECT_EQ(line.GetValue()->GetWidth(), 400);
    EXPECT_EQ(root_->GetRegistrationLabel()->GetValue()->GetWidth(), 288);
    const uint8_t blink = line.GetBlink();
    root_->OnPeriodicUpdate();
    EXPECT_NE(line.GetBlink(), blink) << "the periodic update blinks the next name";
    root_->OnPeriodicUpdate();
    char text[64];
    manager_->SetNoticeKind(2);
    SetScreenTestSetting(DisplaySetting::AutoDataSave, 0);
    line.BuildValueText(text, sizeof text);
    EXPECT_STREQ(text, "") << "averaging without automatic save";
    // The manager outlives the test and TearDown does not touch the notice kind, so it is put back
    // here.
    manager_->SetNoticeKind(0);
}

TEST(RouteIconLabelTest, FiveRoutePictures)
{
    for (int32_t n = 0; n < kRouteImageCount; ++n) {
        EXPECT_EQ(GetRouteImage(n).width, 168);
        EXPECT_EQ(GetRouteImage(n).height, 110);
        EXPECT_NE(GetRouteImage(n).image, nullptr);
    }
    // Comparing addresses shows that an index past the end yields the very entry of index 4, the
    // last picture.
    EXPECT_EQ(&GetRouteImage(9), &GetRouteImage(4));
}

} // namespace
