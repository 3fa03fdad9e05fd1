/*
 * Checks how a measurement-condition panel places, colours and draws its rows as settings and
 * instrument status change. The tests share one display manager and one settings table: a test
 * writes settings, calls UpdateLayout, UpdateValues or Redraw on the panel, then reads labels or
 * pixels back, in that order. Tests that read labels alone build the panel without a root, while
 * the pixel tests build panel, scheme and root inside a toolkit scene. Settings and status flags
 * outlast a test, so a test that changes them puts them back before it ends.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/panels/MeasureContainer.h"

#include <gtest/gtest.h>


namespace {

using namespace lumidoc::screens::test;

// Returns the shared manager ready for a test: settings are read from the test table and the table
// is zeroed, so a test starts from known values. Instrument status flags are not touched here; a
// test that sets one has to clear it itself.
CDisplayManager& MeasureTestManager()
{
    CDisplayManager& manager = GetDisplayManager();
    manager.SetSettingReader(&ReadScreenTestSetting);
    // The roots are built on the first call and reused afterwards, because the manager outlives
    // the single test.
    if (manager.GetOtdrRoot() == nullptr) {
        manager.BuildRoots();
    }
    ScreenTestSettings().fill(0);
    return manager;
}

// A standard panel at (0, 0) of the scene's root with colour scheme 0.
struct MeasureScenePanel {
    // MeasureTestManager() runs inside the initialiser list, so the settings are already zeroed
    // when the panel is constructed.
    MeasureScenePanel() : panel(10, 0, 0, 320, 180, &MeasureTestManager().GetLabelSet(), &scheme, &root)
    {
        // The panel received only the scheme's address above; the colours are loaded here, before
        // the labels are created.
        scheme.Load(0);
        panel.CreateLabels(4, 1, 0, 0, &panel);
    }
    // The panel is given pointers to the scheme and the root, so both must stay declared before
    // it: members are constructed in this order and destroyed in reverse.
    ColourScheme scheme;
    lumidoc::gfx::test::ToolkitScene::Root root;
    CMeasureContainer panel;
};

TEST(MeasureContainerTest, RowsVanishBottomUpWithTheHeight)
{
    CDisplayManager& manager = MeasureTestManager();
    CMeasureContainer panel(10, 4, 399, 320, 180, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(4, 1, 0, 0, &panel);
    EXPECT_EQ(panel.GetLabel(27)->GetWidth(), 80);
    // Label positions are relative to the panel: the value column is at 212 although the panel
    // itself starts at x 4.
    EXPECT_EQ(panel.GetLabel(17)->GetX(), 212);
    struct Case {
        int32_t height;
        int32_t shownRows;
    };
    // Rows are 30 high, so 90 leaves room for 90 / 30 = 3 rows, 150 for 5 and 180 for 6. The
    // heights rise from case to case, so rows hidden by the first one must also come back.
    for (const Case c : {Case{90, 3}, Case{150, 5}, Case{180, 6}}) {
        panel.SetHeight(c.height);
        for (int32_t row = 0; row < kMeasureRowCount; ++row) {
            // Rows are kept from index 0 upwards, so at height 90 rows 0 to 2 stay and the later
            // ones go. The value is an integer because IsVisible is compared as one.
            const int32_t shown = row < c.shownRows ? 1 : 0;
            EXPECT_EQ(panel.IsRowShown(row), shown == 1) << c.height << " row " << row;
            EXPECT_EQ(panel.GetRowLabel(row, 0)->IsVisible(), shown) << c.height << " row " << row;
        }
    }
}

TEST(MeasureContainerTest, WidePanelPlacesItsRightColumnAndCursorPanel)
{
    CDisplayManager& manager = MeasureTestManager();
    CMeasureContainerWide panel(59, 4, 489, 666, 90, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(1, 1, 0, 0, &panel);
    // A fatal check, since the lines below dereference the cursor panel.
    ASSERT_NE(panel.GetCursorPanel(), nullptr);
    EXPECT_EQ(panel.GetCursorPanel()->GetId(), CMeasureContainerWide::kCursorPanelId);
    EXPECT_EQ(panel.GetCursorPanel()->GetX(), 319);
    EXPECT_EQ(panel.GetCursorPanel()->IsHandleShown(), 0);
    EXPECT_EQ(panel.GetRowLabel(kMeasureAveragingRow, 3)->GetX(), 530);
    // The right column uses the same 30-pixel pitch from y 1: averaging on the second line at 1 +
    // 30 = 31, the IOR on the third at 1 + 60 = 61.
    EXPECT_EQ(panel.GetRowLabel(kMeasureAveragingRow, 3)->GetY(), 31);
    EXPECT_EQ(panel.GetRowLabel(kMeasureIorRow, 3)->GetY(), 61);
    // The wide panel has no caption label for attenuation, so code that walks the rows of either
    // panel must expect a null label here.
    EXPECT_EQ(panel.GetRowLabel(kMeasureAttenuationRow, 0), nullptr);
    // Five rows count as shown at height 90, where the standard panel manages three, because they
    // are spread over two columns.
    for (int32_t row : {kMeasureWavelengthRow, kMeasureRangeRow, kMeasurePulseRow, kMeasureAveragingRow,
                        kMeasureIorRow}) {
        EXPECT_TRUE(panel.IsRowShown(row)) << row;
    }
}

// Text colours of the colour pass by setting mode, range Auto and the
// read-only states.
TEST(MeasureContainerTest, ColourPassFollowsTheEditableAndReadOnlyConditions)
{
    CDisplayManager& manager = MeasureTestManager();
    ColourScheme scheme;
    scheme.Load(0);
    CMeasureContainer panel(10, 4, 399, 320, 180, &manager.GetLabelSet(), &scheme, nullptr);
    panel.CreateLabels(4, 1, 0, 0, &panel);
    const uint32_t plain = scheme.GetWord(SchemeEntry::Text);
    const uint32_t high = scheme.GetWord(SchemeEntry::AltText);
    // If the scheme gave both entries the same colour, the checks below could not tell an editable
    // row from a read-only one, so the test stops here.
    ASSERT_NE(plain, high);

    SetScreenTestSetting(DisplaySetting::AcquisitionMode, 0);
    panel.UpdateLayout();
    // In mode 0 the wavelength is the one value that stays highlighted; the loop starts at 1 to
    // leave out its row, which is checked separately below.
    for (int32_t row = 1; row < kMeasureRowCount; ++row) {
        EXPECT_EQ(panel.GetRowLabel(row, 3)->GetTextColour(), plain) << row;
    }
    EXPECT_EQ(panel.GetRowLabel(kMeasureWavelengthRow, 3)->GetTextColour(), high);

    SetScreenTestSetting(DisplaySetting::AcquisitionMode, 1);
    // Code 1 means Auto for both rows. With the range Auto, its Auto caption is highlighted but
    // the pulse-width value turns plain, as it cannot be edited then.
    SetScreenTestSetting(DisplaySetting::DistanceRangeCode, 1);
    SetScreenTestSetting(DisplaySetting::PulseWidthCode, 1);
    panel.UpdateLayout();
    EXPECT_EQ(panel.GetRowLabel(kMeasureRangeRow, 2)->GetTextColour(), high);
    EXPECT_EQ(panel.GetRowLabel(kMeasurePulseRow, 3)->GetTextColour(), plain);
    EXPECT_EQ(panel.GetRowLabel(kMeasureIorRow, 3)->GetTextColour(), high);

    // Any fixed range will do to end Auto: its caption turns grey, and the pulse-width caption is
    // highlighted because its own code is still 1 from above.
    SetScreenTestSetting(DisplaySetting::DistanceRangeCode, 100);
    panel.UpdateLayout();
    EXPECT_EQ(panel.GetRowLabel(kMeasureRangeRow, 2)->GetTextColour(), kGtColourDarkGrey);
    EXPECT_EQ(panel.GetRowLabel(kMeasurePulseRow, 2)->GetTextColour(), high);

    // Averaging running, then the multi-fibre function: every value plain,
    // captions untouched.
    GetInstrumentStatus().SetAveragingRunning(true);
    panel.UpdateLayout();
    EXPECT_EQ(panel.GetRowLabel(kMeasureWavelengthRow, 3)->GetTextColour(), plain);
    EXPECT_EQ(panel.GetRowLabel(kMeasureIorRow, 3)->GetTextColour(), plain);
    // Averaging is cleared before the function changes, so the plain colour checked next can come
    // only from function 7.
    GetInstrumentStatus().SetAveragingRunning(false);
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    panel.UpdateLayout();
    EXPECT_EQ(panel.GetRowLabel(kMeasureIorRow, 3)->GetTextColour(), plain);
    // Function 7 is still set and averaging is off, so the two calls differ only in the argument:
    // with true the multi-fibre function blocks editing, with false it is ignored.
    EXPECT_FALSE(IsMeasurePanelEditable(true));
    EXPECT_TRUE(IsMeasurePanelEditable(false));
    ScreenTestSettings().fill(0);
}

// Edit markers are drawn in entry 0 left of the value label; none in setting
// mode 0 or while averaging.
TEST(MeasureContainerTest, EditMarkersOnlyWhileEditable)
{
    EXPECT_IN_TOOLKIT_SCENE([](lumidoc::gfx::test::ToolkitScene& scene) {
        MeasureScenePanel scenePanel;
        const ColourScheme& scheme = scenePanel.scheme;
        CMeasureContainer& panel = scenePanel.panel;
        // The resolved colour is cut to one byte because the scene's pixels are compared as
        // palette bytes.
        const auto marker = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::Text)));
        // The IOR row's marker tip: value label x - 18, vertical centre.
        const cGTTitleLabel* ior = panel.GetRowLabel(kMeasureIorRow, 3);
        // The panel sits at (0, 0) of the root, so label coordinates serve directly as scene
        // coordinates. With the value at x 212 the tip is at 194.
        const int32_t xm = ior->GetX() - 18;
        const int32_t yc = (2 * ior->GetY() + ior->GetHeight()) / 2;
        struct Case {
            int32_t mode;
            bool averaging;
            bool drawn;
        };
        for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
            SetScreenTestSetting(DisplaySetting::AcquisitionMode, c.mode);
            GetInstrumentStatus().SetAveragingRunning(c.averaging);
            // The first case draws the marker and the next two expect none, so a leftover pixel
            // would make them fail without this clearing.
            scene.Clear();
            panel.Redraw();
            // Samples one pixel inside the marker, 3 right of the tip and 4 above the centre; for
            // a value at x 212 that is x 197.
            EXPECT_EQ(lumidoc::gfx::test::ToolkitScene::At(xm + 3, yc - 4) == marker, c.drawn)
                << c.mode << " " << c.averaging;
        }
        // The averaging flag is not part of the settings table, so zeroing the table would leave
        // it set for later tests.
        GetInstrumentStatus().SetAveragingRunning(false);
        ScreenTestSettings().fill(0);
    });
}

// The top border: entries 98, 99, 98 at y 0 to 2, none in the schedule
// function while the schedule screen's view is shown.
TEST(MeasureContainerTest, TopBorderFollowsTheScheduleView)
{
    EXPECT_IN_TOOLKIT_SCENE([](lumidoc::gfx::test::ToolkitScene& scene) {
        MeasureScenePanel scenePanel;
        const ColourScheme& scheme = scenePanel.scheme;
        CMeasureContainer& panel = scenePanel.panel;
        const auto border = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::HandleEdge)));
        // The border is recognised by a single pixel, which proves nothing if the panel's fill has
        // the same colour.
        ASSERT_NE(border,
                  static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::InfoPanelFill))));
        struct Case {
            int32_t function;
            int32_t view;
            bool drawn;
        };
        // The border is dropped only when function 14 and view 0 coincide; the other two cases
        // change one of the pair at a time and must bring it back.
        for (const Case c : {Case{14, 0, false}, Case{14, 1, true}, Case{1, 0, true}}) {
            SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
            SetScreenTestSetting(DisplaySetting::ScheduleView, c.view);
            scene.Clear();
            panel.Redraw();
            EXPECT_EQ(lumidoc::gfx::test::ToolkitScene::At(100, 1) == border, c.drawn) << c.function << " " << c.view;
        }
        ScreenTestSettings().fill(0);
    });
}

// The icon shows the list position of the trace's wavelength (4 when a full
// list lacks it); none while the trace is processed or in the schedule
// function.
TEST(MeasureContainerTest, WavelengthIconNamesTheListPosition)
{
    CDisplayManager& manager = MeasureTestManager();
    CMeasureContainer panel(10, 4, 399, 320, 180, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(4, 1, 0, 0, &panel);
    struct Case {
        int32_t traceNm;
        int32_t processing;
        int32_t function;
        const char* icon;
    };
    SetScreenTestSetting(DisplaySetting::FirstWavelength, 3);
    SetScreenTestSetting(DisplaySetting::SecondWavelength, 5);
    SetScreenTestSetting(DisplaySetting::ThirdWavelength, 6);
    // The icon number is 60020 plus the list index counted from 0. 1550 nm is found at index 1 and
    // gives 60021; 850 nm is not listed, and the first free place, index 3, gives 60023.
    for (const Case c : {Case{1550, 0, 1, "@@60021@@"}, Case{850, 0, 1, "@@60023@@"}}) {
        SetScreenTestSetting(DisplaySetting::FourthWavelength, 0xFFFF);
        SetScreenTestSetting(DisplaySetting::TraceWavelength, c.traceNm);
        panel.UpdateValues();
        EXPECT_STREQ(panel.GetRowLabel(kMeasureWavelengthRow, 2)->GetText(), c.icon) << c.traceNm;
    }
    // Filling the fourth place leaves no free index, so the unlisted 850 nm now gives 60020 + 4 =
    // 60024.
    SetScreenTestSetting(DisplaySetting::FourthWavelength, 7);
    // The last case sets processing back to 0, so its empty text is due to function 14 alone.
    for (const Case c : {Case{850, 0, 1, "@@60024@@"}, Case{850, 2, 1, ""}, Case{850, 0, 14, ""}}) {
        SetScreenTestSetting(DisplaySetting::TraceWavelength, c.traceNm);
        SetScreenTestSetting(DisplaySetting::TraceProcessingMode, c.processing);
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        panel.UpdateValues();
        EXPECT_STREQ(panel.GetRowLabel(kMeasureWavelengthRow, 2)->GetText(), c.icon)
            << c.processing << " " << c.function;
    }
    ScreenTestSettings().fill(0);
}

// Auto pictures and edit markers of the range and pulse-width rows: none in
// setting mode 0 or during a schedule measurement; with the range Auto the
// pulse-width row has neither.
TEST(MeasureContainerTest, AutoPicturesAndMarkersFollowTheEditableRows)
{
    EXPECT_IN_TOOLKIT_SCENE([](lumidoc::gfx::test::ToolkitScene& scene) {
        MeasureScenePanel scenePanel;
        const ColourScheme& scheme = scenePanel.scheme;
        CMeasureContainer& panel = scenePanel.panel;
        const auto marker = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::Text)));
        const auto fill = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::InfoPanelFill)));
        // Any pixel of the 16 x 16 place other than the panel's fill.
        const auto pictureShown = [&](int32_t row) {
            const cGTTitleLabel* label = panel.GetRowLabel(row, 2);
            // Top of a 16-pixel picture centred on the label, halved last to keep the rounding in
            // one place: a label at y 31 and 28 high gives (62 + 28 - 15) / 2 = 37.
            const int32_t y = (2 * label->GetY() + label->GetHeight() - 15) / 2;
            // Both corners are included, so the area holds 256 pixels; a count of 256 means bare
            // fill, and one differing pixel is enough to count as a picture.
            return lumidoc::gfx::test::ToolkitScene::CountColour(label->GetX(), y, label->GetX() + 15, y + 15, fill) <
                   16 * 16;
        };
        const auto markerShown = [&](int32_t row) {
            const cGTTitleLabel* value = panel.GetRowLabel(row, 3);
            const int32_t yc = (2 * value->GetY() + value->GetHeight()) / 2;
            return lumidoc::gfx::test::ToolkitScene::At(value->GetX() - 15, yc - 4) == marker;
        };
        struct Case {
            const char* name;
            int32_t mode;
            int32_t range;
            bool schedule;
            bool rangePicture;
            bool pulsePicture;
            bool pulseMarker;
        };
        // The range picture appears with code 100 as well as with code 1, so it depends on the row
        // being editable and not on Auto being on. The pulse-width code stays at 100 throughout,
        // so changes in that row come from the other conditions.
        for (const Case c : {Case{"editable", 1, 100, false, true, true, true},
                             Case{"mode 0", 0, 100, false, false, false, false},
                             Case{"range Auto", 1, 1, false, true, false, false},
                             Case{"schedule measurement", 1, 100, true, false, false, false}}) {
            SetScreenTestSetting(DisplaySetting::AcquisitionMode, c.mode);
            SetScreenTestSetting(DisplaySetting::DistanceRangeCode, c.range);
            SetScreenTestSetting(DisplaySetting::PulseWidthCode, 100);
            GetInstrumentStatus().SetScheduleMeasurement(c.schedule);
            scene.Clear();
            panel.Redraw();
            EXPECT_EQ(pictureShown(kMeasureRangeRow), c.rangePicture) << c.name;
            EXPECT_EQ(pictureShown(kMeasurePulseRow), c.pulsePicture) << c.name;
            EXPECT_EQ(markerShown(kMeasurePulseRow), c.pulseMarker) << c.name;
        }
        GetInstrumentStatus().SetScheduleMeasurement(false);
        ScreenTestSettings().fill(0);
    });
}

} // namespace
