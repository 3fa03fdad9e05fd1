// The trace panel drawing synthetic traces on plane 1: the line colours, the
// current trace on top, the full-draw switch, the side strips, the interval
// marks, the untouched plane without a request, and the step joining. Each
// drawing test runs in a process of its own (the display is process-wide).

#include "support/screens/otdr/trace/TracePanelTestSettings.h"
#include "support/gfx/GfxTestSupport.h"
#include "support/params/FakeGrams.h"
#include "support/trace/TraceBuilder.h"

#include "analysis/record/OtdrFactory.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/values/LabelCodeTables.h"
#include "params/values/LabelSet.h"
#include "screens/display/LumpLabelSet.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/MarkerManager.h"
#include "trace/markers/IMarker.h"
#include "screens/display/ColourScheme.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/managers/NormalWaveformManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lumidoc::gfx::test::CountSetPixels;
using lumidoc::gfx::test::PixelAt;
using lumidoc::screens::test::ReadTracePanelTestSetting;
using lumidoc::screens::test::SetTracePanelTestSetting;
using lumidoc::screens::test::TracePanelTestSettings;

constexpr int32_t kPanelX = 20;
constexpr int32_t kPanelY = 55;
constexpr int32_t kPanelWidth = 650;
constexpr int32_t kPanelHeight = 310;
// At 5 thousandths of a dB per sample a whole trace falls by about 15 dB, so a start of 20000
// still ends near 5000, inside the panel's range.
constexpr int32_t kPoints = 3000;

// The trace model of the application record behind a container of the
// Valid grams, the panel over it and its parent screen, all on the heap.
struct SyntheticPanel {
    SyntheticPanel()
    {
        // The registered kinds are shared by the process, so they are cleared before being
        // registered again. Registration comes before the container is made, and the record is
        // connected before the container is bound to it.
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        record = std::make_unique<COtdrFactory>();
        ConnectTraceModelObjects(*record, "");
        gram = std::make_unique<CGramOfSync>();
        gram->BindApplicationObjects(record.get());
        TracePanelTestSettings().fill(0);
        // 40 dB from the top level down to 0 over the panel height.
        SetTracePanelTestSetting(TracePanelSetting::TopLevel, 40000);
        // The division of 5000 gives an axis range of 40000, eight divisions, so one of the 310
        // rows covers about 129 thousandths of a dB.
        SetTracePanelTestSetting(TracePanelSetting::LevelDivision, 5000);
        BuildLabelSet(labels, gram.get(), &FindLabelCodeTable);
        screen = std::make_unique<cGTContainer>(1, 0, 0, 800, 600, nullptr);
        screen->SetPlaneId(1);
        panel = std::make_unique<CWaveManagementContainer>(3, kPanelX, kPanelY, kPanelWidth, kPanelHeight, &labels,
                                                           &GetScreenColourScheme(), screen.get());
        panel->SetSettingsContainer(gram.get());
        // The reader must be in place before the marker panels are built and the panel is reset,
        // so that both steps run on the test's table.
        panel->SetSettingReader(&ReadTracePanelTestSetting);
        panel->BuildMarkerPanels();
        panel->ResetPanel();
    }

    // A fibre falling evenly from `start` (1/1000 dB) in the slot.
    IWaveform& Fill(int32_t slot, int32_t start, int32_t wavelength)
    {
        // The waveform belongs to the container's viewer. The reference returned stays usable only
        // as long as this object lives.
        IWaveform& trace = *gram->GetWaveformViewerAt(slot)->GetWaveform();
        trace.SetDataPointCount(kPoints);
        trace.SetSamplingInterval(2000);
        trace.SetPulseWidth(100);
        trace.SetWavelength(wavelength);
        for (int32_t i = 0; i < kPoints; ++i) {
            trace.SetDataPoint(i, static_cast<uint16_t>(tracetest::FibreLevel(i, start, 5, {})));
        }
        // Zooming comes last, once the point count and samples are in, so that the window spans
        // the new trace and not the one the slot held before.
        gram->GetWaveformViewerAt(slot)->ZoomWholeTrace();
        return trace;
    }

    void MakeCurrent(int32_t slot)
    {
        // The current trace is kept in two places, the waveform manager and the settings table.
        // Both must name the same slot, or the panel and the trace model would disagree on which
        // trace is current.
        gram->GetNormalWaveformManager()->SetMasterIndex(slot, false);
        SetTracePanelTestSetting(TracePanelSetting::CurrentTrace, slot);
    }

    void Draw()
    {
        // All three calls are needed: the flag has the cached rows computed again, Redraw only
        // records a request, and RedrawIfRequested does the drawing.
        panel->SetWaveRedrawFlag(1);
        panel->Redraw();
        panel->RedrawIfRequested();
    }

    // Plane 1's pixel on the top trace at column c; -1 without a row there.
    int32_t TracePixel(int32_t c) const
    {
        const int32_t row = panel->GetTraceValueAtPixel(c);
        // A level below the axis is given the row height + 1, so the row is checked against both
        // ends; otherwise the pixel read would belong to something outside the panel.
        return row < 0 || row >= kPanelHeight ? -1 : PixelAt(1, kPanelX + c, kPanelY + row);
    }

    // The order of these members is the order of their lifetimes. They are destroyed from the last
    // to the first, so the panel goes before the screen, labels and container it points to, and
    // the container before the record it is bound to.
    std::unique_ptr<COtdrFactory> record;
    std::unique_ptr<CGramOfSync> gram;
    LabelSet labels;
    std::unique_ptr<cGTContainer> screen;
    std::unique_ptr<CWaveManagementContainer> panel;
};

uint8_t SchemeColour(SchemeEntry entry)
{
    // A scheme entry holds a colour word, while a plane holds one byte per pixel. Resolving the
    // word and cutting it to a byte makes the two comparable.
    return static_cast<uint8_t>(cGTComponent::ResolveColour(GetScreenColourScheme().GetWord(entry)));
}

void OpenTestScreen()
{
    // The display has to be open and window 1 attached before a panel draws on plane 1. The scheme
    // is loaded here too, so that SchemeColour and the panel resolve the same entries.
    OpenDisplay();
    StartUpScreen();
    AttachWindow(1);
    GetScreenColourScheme().Load(0);
}

// Columns well inside the panel, clear of the scale labels.
std::vector<int32_t> InnerColumns()
{
    std::vector<int32_t> columns;
    // Gives twelve columns, from 60 to 555. The tests ask for more than five usable ones, so a
    // drawing that leaves most columns without a row fails instead of passing with nothing
    // compared.
    for (int32_t c = 60; c < 600; c += 45) {
        columns.push_back(c);
    }
    return columns;
}

void OneTraceIsDrawnInEntry17WhateverItsSlotBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(2, 30000, 1310);
    // The trace sits in slot 2 and no wavelength choice is set, so neither the slot number nor a
    // choice can be what leads to the first trace colour.
    s.MakeCurrent(2);
    s.Draw();
    int32_t checked = 0;
    for (const int32_t c : InnerColumns()) {
        const int32_t pixel = s.TracePixel(c);
        if (pixel >= 0) {
            ++checked;
            EXPECT_EQ(pixel, SchemeColour(SchemeEntry::Trace1)) << c;
        }
    }
    EXPECT_GT(checked, 5);
}

TEST(WaveManagementDrawingTest, OneTraceIsDrawnInEntry17WhateverItsSlot)
{
    EXPECT_IN_FRESH_PROCESS(OneTraceIsDrawnInEntry17WhateverItsSlotBody());
}

void CurrentTraceIsDrawnLastInItsWavelengthColourBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    const int32_t wavelengths[] = {1310, 1550, 1625, 850};
    for (int32_t slot = 0; slot < 4; ++slot) {
        // The starts are 4000 apart and all traces fall at the same rate, so they never cross. A
        // pixel on the row of one trace cannot be a crossing with another.
        s.Fill(slot, 36000 - 4000 * slot, wavelengths[slot]);
        // The slot is added to the number of the first choice, which relies on the four wavelength
        // choices following one another in the enumeration.
        SetTracePanelTestSetting(
            static_cast<TracePanelSetting>(static_cast<int32_t>(TracePanelSetting::WavelengthChoice0) + slot),
            wavelengths[slot]);
    }
    s.MakeCurrent(1);
    s.Draw();
    IWaveformViewer& current = *s.gram->GetWaveformViewerAt(1);
    int32_t checked = 0;
    for (const int32_t c : InnerColumns()) {
        const int32_t level = current.GetColumnLevel(c);
        if (level == -1 || s.TracePixel(c) < 0) {
            continue;
        }
        ++checked;
        // The top row is the current trace's; the same wavelength as the
        // current trace takes entry 17 + its choice.
        EXPECT_EQ(s.panel->GetTraceValueAtPixel(c), static_cast<int32_t>(s.panel->LevelToRow(level, 0))) << c;
        EXPECT_EQ(s.TracePixel(c), SchemeColour(SchemeEntry::Trace2)) << c;
    }
    EXPECT_GT(checked, 5);
}

TEST(WaveManagementDrawingTest, CurrentTraceIsDrawnLastInItsWavelengthColour)
{
    EXPECT_IN_FRESH_PROCESS(CurrentTraceIsDrawnLastInItsWavelengthColourBody());
}

// The trace drawn before the current one stays visible: the later trace
// graphs paint their lines only, not a background over it.
void TraceBesideTheCurrentOneStaysVisibleBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(0, 36000, 1310);
    s.Fill(1, 20000, 1550);
    SetTracePanelTestSetting(TracePanelSetting::WavelengthChoice0, 1310);
    SetTracePanelTestSetting(TracePanelSetting::WavelengthChoice1, 1550);
    s.MakeCurrent(1);
    s.Draw();
    IWaveformViewer& other = *s.gram->GetWaveformViewerAt(0);
    int32_t checked = 0;
    for (const int32_t c : InnerColumns()) {
        const int32_t level = other.GetColumnLevel(c);
        // The panel's cached rows follow the current trace, so the row of the other trace is
        // worked out from its own viewer's level. The two starts are 16000 apart, about 124 rows,
        // which keeps the lines well separated.
        const auto row = static_cast<int32_t>(s.panel->LevelToRow(level, 0));
        if (level == -1 || row < 0 || row >= kPanelHeight) {
            continue;
        }
        ++checked;
        // Another wavelength than the current trace's: entry 93 + its choice.
        EXPECT_EQ(PixelAt(1, kPanelX + c, kPanelY + row), SchemeColour(SchemeEntry::TraceItem1)) << c;
    }
    EXPECT_GT(checked, 5);
}

TEST(WaveManagementDrawingTest, TraceBesideTheCurrentOneStaysVisible)
{
    EXPECT_IN_FRESH_PROCESS(TraceBesideTheCurrentOneStaysVisibleBody());
}

void WithoutTheFullDrawSwitchGraph112IsNotDrawnBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(0, 30000, 1310);
    s.MakeCurrent(0);
    // With the fixed traces beside them the current trace is position 7:
    // graph 112.
    SetTracePanelTestSetting(TracePanelSetting::FixedTraces, 1);
    SetTracePanelTestSetting(TracePanelSetting::WavelengthChoice0, 1310);
    // The switch is static and so applies to every panel in the process, not just this one.
    CWaveManagementContainer::SetFullDrawSwitch(0);
    s.Draw();
    const int32_t c = 300;
    // The row is computed even while graph 112 is left out, so the same pixel can be compared
    // before and after the switch is set.
    ASSERT_GE(s.TracePixel(c), 0);
    EXPECT_NE(s.TracePixel(c), SchemeColour(SchemeEntry::Trace1));
    CWaveManagementContainer::SetFullDrawSwitch(1);
    s.Draw();
    EXPECT_EQ(s.TracePixel(c), SchemeColour(SchemeEntry::Trace1));
}

TEST(WaveManagementDrawingTest, WithoutTheFullDrawSwitchGraph112IsNotDrawn)
{
    EXPECT_IN_FRESH_PROCESS(WithoutTheFullDrawSwitchGraph112IsNotDrawnBody());
}

void WithoutARequestThePlaneStaysByteIdenticalBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(0, 30000, 1310);
    s.MakeCurrent(0);
    s.Draw();
    SurfaceView view;
    ASSERT_TRUE(GetSurfaceView(1, &view));
    // The stride is used rather than the width, so the comparison takes in every byte of the
    // plane, including any beyond the visible columns.
    const size_t bytes = static_cast<size_t>(view.stride) * static_cast<size_t>(view.height);
    const std::vector<uint8_t> before(view.pixels, view.pixels + bytes);
    // Another trace level: a drawing would show it.
    s.Fill(0, 20000, 1310);
    // The recompute flag alone is no request, so this call must leave the plane as it was although
    // new data is waiting.
    s.panel->SetWaveRedrawFlag(1);
    s.panel->RedrawIfRequested();
    EXPECT_EQ(std::vector<uint8_t>(view.pixels, view.pixels + bytes), before);
    s.panel->Redraw();
    s.panel->ConsumeRedrawRequest();
    EXPECT_FALSE(s.panel->IsRedrawPending());
    EXPECT_EQ(std::vector<uint8_t>(view.pixels, view.pixels + bytes), before);
}

TEST(WaveManagementDrawingTest, WithoutARequestThePlaneStaysByteIdentical)
{
    EXPECT_IN_FRESH_PROCESS(WithoutARequestThePlaneStaysByteIdenticalBody());
}

void ClippedMarksRepaintTheStripsBesideThePanelBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    const uint8_t strip = SchemeColour(SchemeEntry::RootFill);
    uint32_t other = 0x10002;
    // Looks for a colour word that resolves to something other than the strip colour. If both gave
    // the same byte, a repainted strip could not be told from an untouched one.
    while (cGTComponent::ResolveColour(other) == strip) {
        ++other;
    }
    s.screen->FillRectIn(0, 0, 800, 600, other, 0);
    ASSERT_NE(PixelAt(1, 4, kPanelY + 100), strip);
    s.panel->NoteClipping(-3, 16);
    s.Draw();
    for (const int32_t x : {0, 8}) {
        EXPECT_EQ(PixelAt(1, x, kPanelY), strip) << x;
        EXPECT_EQ(PixelAt(1, x, kPanelY + kPanelHeight - 1), strip) << x;
    }
    // The left strip ends at column 8, so column 9 keeps the background. The right strip is also
    // untouched, because only the left bit was set.
    EXPECT_NE(PixelAt(1, 9, kPanelY + 100), strip);
    EXPECT_NE(PixelAt(1, kPanelX + kPanelWidth + 5, kPanelY + 100), strip);
    // A mark 16 wide starting 10 columns before the right edge reaches 6 columns past it, which
    // sets the right bit.
    s.panel->NoteClipping(kPanelWidth - 10, 16);
    s.Draw();
    EXPECT_EQ(PixelAt(1, kPanelX + kPanelWidth, kPanelY + 100), strip);
    EXPECT_EQ(PixelAt(1, kPanelX + kPanelWidth + 19, kPanelY + 100), strip);
    EXPECT_EQ(s.panel->GetOverflowWord(), 0u);
}

TEST(WaveManagementDrawingTest, ClippedMarksRepaintTheStripsBesideThePanel)
{
    EXPECT_IN_FRESH_PROCESS(ClippedMarksRepaintTheStripsBesideThePanelBody());
}

void IntervalStartAndEndGetTheirMarksBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(0, 30000, 1310);
    s.MakeCurrent(0);
    CIntervalAnalysisMarker* interval = s.gram->GetCurrentIntervalMarker();
    ASSERT_NE(interval, nullptr);
    ASSERT_TRUE(interval->SetStart(500));
    ASSERT_TRUE(interval->SetEnd(1500));
    IWaveformViewer& viewer = *s.gram->GetWaveformViewerAt(0);
    // Without the byte (view type 0) no mark.
    s.Draw();
    int32_t at = 0;
    const int32_t start = viewer.FindColumnOfPoint(500, at);
    // Row 25 lies below the top of the mark, at row 20, but far above the trace, which is near row
    // 97 at sample 500: (40000 - 27500) / 129. Only a mark could colour this pixel.
    EXPECT_NE(PixelAt(1, kPanelX + start, kPanelY + 25), SchemeColour(SchemeEntry::TraceMarks));
    s.panel->SetViewType(8);
    ASSERT_EQ(s.panel->GetIntervalMarksByte(), 1);
    s.Draw();
    for (const int32_t point : {500, 1500}) {
        int32_t where = 0;
        const int32_t c = viewer.FindColumnOfPoint(point, where);
        // FindColumnOfPoint also reports through its second argument where the point lies; 1 is
        // required here, so that the column really belongs to a point in the window.
        ASSERT_EQ(where, 1) << point;
        // The line from row 20 to the bottom in entry 27.
        EXPECT_EQ(PixelAt(1, kPanelX + c, kPanelY + 25), SchemeColour(SchemeEntry::TraceMarks)) << point;
        EXPECT_EQ(PixelAt(1, kPanelX + c, kPanelY + kPanelHeight - 5), SchemeColour(SchemeEntry::TraceMarks)) << point;
    }
}

TEST(WaveManagementDrawingTest, IntervalStartAndEndGetTheirMarks)
{
    EXPECT_IN_FRESH_PROCESS(IntervalStartAndEndGetTheirMarksBody());
}

// The free marker with points 0 and 3 set, drawn by the free manager.
CStandardFreeMarkerManager& DrawFreeMarker(SyntheticPanel& s, int32_t mode, std::array<int32_t, 2>& columns)
{
    s.Fill(0, 30000, 1310);
    s.MakeCurrent(0);
    SetTracePanelTestSetting(TracePanelSetting::MarkerMode, mode);
    SetTracePanelTestSetting(TracePanelSetting::MarkerInformation, 1);
    // View type 0 selects the free marker manager and turns its marker lines on. The settings and
    // the view type are set before the drawing, which is what places the rows and symbols.
    s.panel->SetViewType(0);
    IWaveformViewer& viewer = *s.gram->GetWaveformViewerAt(0);
    IMarker& marker = *viewer.GetMarker();
    // These are EXPECT and not ASSERT because the function returns a value, and a fatal check can
    // only be used in one that returns void.
    EXPECT_TRUE(marker.SetMarkerPoint(0, 600));
    EXPECT_TRUE(marker.SetMarkerPoint(3, 1200));
    s.Draw();
    int32_t where = 0;
    columns = {viewer.FindColumnOfPoint(600, where), viewer.FindColumnOfPoint(1200, where)};
    return *s.panel->GetFreeMarkerManager();
}

void FreeMarkerRowsAndIconsInMode0Body()
{
    OpenTestScreen();
    SyntheticPanel s;
    std::array<int32_t, 2> columns{};
    CStandardFreeMarkerManager& free = DrawFreeMarker(s, 0, columns);
    // The manager must be working on the marker of the current slot's viewer, or the rows and
    // symbols below would describe another marker.
    ASSERT_EQ(free.GetMarker(), s.gram->GetWaveformViewerAt(0)->GetMarker());
    // Value rows at the panel's top right: x 650 - 144 - 30.
    for (int32_t n = 0; n < 2; ++n) {
        EXPECT_EQ(free.GetRow(n)->GetItem(0)->GetX(), 476) << n;
        EXPECT_EQ(free.GetRow(n)->GetY(), 1 + 16 * n) << n;
    }
    // Icons centred on their columns, beside the trace.
    for (int32_t n = 0; n < 2; ++n) {
        const int32_t c = columns[static_cast<size_t>(n)];
        // Half of a 16 pixel icon lies on each side of the column. The height comes from the
        // trace's row there, through PlaceMarkerSymbol.
        EXPECT_EQ(free.GetSymbol(n)->GetX(), c - 8) << n;
        const MarkerSymbolPlace place = PlaceMarkerSymbol(s.panel->GetTraceValueAtPixel(c));
        EXPECT_EQ(free.GetSymbol(n)->GetY(), place.y) << n;
    }
    // Without the two-point flag no A-B rows: row 2 keeps its place.
    EXPECT_EQ(free.GetRow(2)->GetItem(1)->GetX(), 476 + 24);
}

TEST(WaveManagementDrawingTest, FreeMarkerRowsAndIconsInMode0)
{
    EXPECT_IN_FRESH_PROCESS(FreeMarkerRowsAndIconsInMode0Body());
}

void FreeMarkerLettersInMode1Body()
{
    OpenTestScreen();
    SyntheticPanel s;
    std::array<int32_t, 2> columns{};
    CStandardFreeMarkerManager& free = DrawFreeMarker(s, 1, columns);
    for (int32_t n = 0; n < 2; ++n) {
        const int32_t c = columns[static_cast<size_t>(n)];
        EXPECT_EQ(free.GetSymbol(n)->GetY(), 1) << n;
        // In this mode the letter stays at the top of the panel whatever the trace's row, and is
        // shifted by 4 instead of 8 to sit over its column.
        EXPECT_EQ(free.GetSymbol(n)->GetX(), c - 4) << n;
        // The full-height line from row 16, in entry 16.
        EXPECT_EQ(PixelAt(1, kPanelX + c, kPanelY + kPanelHeight - 3), SchemeColour(SchemeEntry::PanelText)) << n;
    }
}

TEST(WaveManagementDrawingTest, FreeMarkerLettersInMode1)
{
    EXPECT_IN_FRESH_PROCESS(FreeMarkerLettersInMode1Body());
}

void TwoPointRowsNeedBothPointsBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    std::array<int32_t, 2> columns{};
    CStandardFreeMarkerManager& free = DrawFreeMarker(s, 0, columns);
    // The mode is set after the first drawing, so the new positions appear only once the panel is
    // drawn again.
    free.SetTwoPointMode(1);
    // Rows 0 and 1 (points 0 and 3) set: the A-B loss row at x 456.
    s.Draw();
    EXPECT_EQ(free.GetRow(2)->GetItem(0)->GetX(), 456);
    EXPECT_EQ(free.GetRow(2)->GetItem(1)->GetX(), 456 + 44);
    // Only point 0: rows 2 and 3 are not laid out again.
    free.GetRow(2)->SetItemX(0, 100);
    IMarker& marker = *s.gram->GetWaveformViewerAt(0)->GetMarker();
    // Clearing all points and setting point 0 again leaves point 3 unset, and with it the second
    // end of the A-B pair.
    marker.ResetPoints();
    ASSERT_TRUE(marker.SetMarkerPoint(0, 600));
    s.Draw();
    EXPECT_EQ(free.GetRow(2)->GetItem(0)->GetX(), 100);
}

TEST(WaveManagementDrawingTest, TwoPointRowsNeedBothPoints)
{
    EXPECT_IN_FRESH_PROCESS(TwoPointRowsNeedBothPointsBody());
}

// Pixels of the panel in the colour.
int32_t CountPanelPixels(uint8_t colour)
{
    int32_t count = 0;
    for (int32_t y = kPanelY; y < kPanelY + kPanelHeight; ++y) {
        for (int32_t x = kPanelX; x < kPanelX + kPanelWidth; ++x) {
            count += PixelAt(1, x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

bool FactoryModelForTest() { return true; }

void ToleranceLinesOnlyOnFactoryModelsBody()
{
    OpenTestScreen();
    SyntheticPanel s;
    std::array<int32_t, 2> columns{};
    SetTracePanelTestSetting(TracePanelSetting::ApproximationLines, 1);
    SetTracePanelTestSetting(TracePanelSetting::LeftDistance, 0);
    SetTracePanelTestSetting(TracePanelSetting::RightDistance, 1000000);
    SetTracePanelTestSetting(TracePanelSetting::GroupIndex, 147500);
    SetTracePanelTestSetting(TracePanelSetting::SampleStep, 2000);
    IMarker& marker = *s.gram->GetWaveformViewerAt(0)->GetMarker();
    ASSERT_TRUE(marker.SetMarkerPoint(5, 1800));
    CStandardFreeMarkerManager& free = DrawFreeMarker(s, 0, columns);
    std::array<int32_t, 4> points{};
    // Makes sure there is a line to draw around; otherwise the two counts could be equal for want
    // of an approximation line.
    ASSERT_TRUE(free.GetApproximationLine(0, 0, points));
    const uint8_t tolerance = SchemeColour(SchemeEntry::ToleranceLine);
    // The screen is filled before each drawing so that a count holds only the pixels of that
    // drawing.
    s.screen->FillRectIn(0, 0, 800, 600, 0x10001, 0);
    s.Draw();
    // Taken as a baseline instead of expecting 0, because other parts of the panel may use a
    // colour that resolves to the same byte.
    const int32_t without = CountPanelPixels(tolerance);
    ScreenServices services;
    services.isFactoryModel = &FactoryModelForTest;
    SetScreenServices(services);
    s.screen->FillRectIn(0, 0, 800, 600, 0x10001, 0);
    s.Draw();
    EXPECT_GT(CountPanelPixels(tolerance), without + 50);
    // The default services have no factory model hook, which puts the process-wide state back as
    // it was for the first count.
    SetScreenServices(ScreenServices{});
}

TEST(WaveManagementDrawingTest, ToleranceLinesOnlyOnFactoryModels)
{
    EXPECT_IN_FRESH_PROCESS(ToleranceLinesOnlyOnFactoryModelsBody());
}

void HorizontalCursorFollowsDisplay9Body()
{
    OpenTestScreen();
    SyntheticPanel s;
    s.Fill(0, 30000, 1310);
    s.MakeCurrent(0);
    s.Draw();
    // The cursor needs a column in the current viewer before it can be drawn, and the earlier Draw
    // has given the panel its rows.
    ASSERT_TRUE(s.gram->GetWaveformViewerAt(0)->SetCursorColumn(300));
    s.panel->DrawCursor();
    // The vertical line is looked for in the one-column side strip plane and the horizontal one in
    // the one-row top strip plane, so each can be checked without the other.
    EXPECT_GT(CountSetPixels(kSideStripPlane, 0, 0, 0, 449), 0);
    EXPECT_GT(CountSetPixels(kTopStripPlane, 0, 0, 799, 0), 0);
    // Display function 9 = 1: the vertical line stays, the horizontal window
    // is left clear.
    SetTracePanelTestSetting(TracePanelSetting::HorizontalCursorOff, 1);
    s.panel->DrawCursor();
    EXPECT_GT(CountSetPixels(kSideStripPlane, 0, 0, 0, 449), 0);
    // The first cursor drawing had set pixels here, so a count of 0 shows that the second one
    // cleared the window and did not merely skip it.
    EXPECT_EQ(CountSetPixels(kTopStripPlane, 0, 0, 799, 0), 0);
}

TEST(WaveManagementDrawingTest, HorizontalCursorFollowsDisplay9)
{
    EXPECT_IN_FRESH_PROCESS(HorizontalCursorFollowsDisplay9Body());
}

TEST(WaveManagementDrawingTest, StepTracesJoinBelowTheStartThreshold)
{
    // No screen is opened, since joining the traces changes only their end indexes and draws
    // nothing; the test can therefore run in the common process.
    SyntheticPanel s;
    IWaveform& first = s.Fill(0, 30000, 1550);
    s.Fill(1, 26000, 1550);
    // The end starts at the last sample, so a change made by the joining can be seen.
    first.SetEndIndex(kPoints - 1);
    // Without the step flag nothing is joined.
    s.panel->AlignTraces();
    EXPECT_EQ(first.GetEndIndex(), kPoints - 1);
    SetTracePanelTestSetting(TracePanelSetting::StepFlag, 1);
    s.panel->AlignTraces();
    // 30 dB falling 5 per sample reaches 17 dB at sample 2600; the next
    // trace has the same sampling and no events: one sample before it.
    EXPECT_EQ(first.GetEndIndex(), 2599);
}

} // namespace
