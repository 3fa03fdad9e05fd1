// The trace panel's touch handling over the public sample trace-a.SOR: the
// order of the pointer handlers and their zones, the drag kinds and the tap,
// the column snapping, the double-tap and pinch scale steps with their
// bounds, and the pinch guides on their plane. Both the analysis task's
// container and the display container record what is run on them.

#include "support/screens/PublicSampleTraceFixture.h"
#include "support/gfx/GfxTestSupport.h"
#include "support/menus/callbacks/FakeGramStore.h"

#include "gfx/PlaneWindowTable.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/MarkerManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using lumidoc::screens::test::PublicSampleTraceTest;

// (area, function, value) of each set or run.
using AreaRun = std::tuple<int32_t, int32_t, int32_t>;

class RecordingContainer : public CGramOfSync {
public:
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->operation == kOperationSet) {
            const int32_t value = request->valueType == kValueType32 ? static_cast<int32_t>(request->GetValue32())
                                                                     : request->GetValue16();
            runs.emplace_back(request->area, static_cast<int32_t>(request->function), value);
        }
        return CGramOfSync::Dispatch(request);
    }
    std::vector<AreaRun> RunsOf(int32_t area, int32_t function) const
    {
        std::vector<AreaRun> found;
        for (const AreaRun& run : runs) {
            if (std::get<0>(run) == area && std::get<1>(run) == function) {
                found.push_back(run);
            }
        }
        return found;
    }
    std::vector<AreaRun> runs;
};

RecordingContainer* touchAnalysisContainer = nullptr;
std::atomic<int32_t> touchHighlightArms{0};

class TracePanelTouchTest : public PublicSampleTraceTest {
protected:
    explicit TracePanelTouchTest(const char* sample = "trace-a.SOR") : PublicSampleTraceTest(sample) {}

    std::unique_ptr<CGramOfSync> MakeContainer() override { return std::make_unique<RecordingContainer>(); }

    void SetUp() override
    {
        PublicSampleTraceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        analysis_.BindApplicationObjects(record_.get());
        touchAnalysisContainer = &analysis_;
        ScreenServices services;
        services.analysisContainer = [] { return static_cast<CGram*>(touchAnalysisContainer); };
        SetScreenServices(services);
        touchHighlightArms = 0;
        SetOverlayCursorServices({[] { ++touchHighlightArms; }, nullptr, nullptr});
        GetOverlayCursor().SetEnabled(0);
        GetOverlayCursor().SetHeld(0);
        panel_.SetSettingsContainer(gram_.get());
        panel_.BuildMarkerPanels();
        panel_.ResetPanel();
        Draw();
        viewer_ = panel_.GetWaveformViewer();
        ASSERT_NE(viewer_, nullptr);
        ASSERT_TRUE(viewer_->GetWaveform()->HasData());
        store_.Set(kAreaDisplay, 6, 0);
    }
    void TearDown() override
    {
        if (viewer_ != nullptr) {
            panel_.OnPointer(0, 0, 4); // leaves no touch state behind
        }
        SetOverlayCursorServices({});
        SetScreenServices(ScreenServices{});
        touchAnalysisContainer = nullptr;
        PublicSampleTraceTest::TearDown();
    }

    void Draw()
    {
        panel_.SetWaveRedrawFlag(1);
        panel_.Redraw();
        panel_.RedrawIfRequested();
    }
    // The drawing leaves the overlay cursor held; these presses start
    // without it.
    void HideCursor()
    {
        GetOverlayCursor().SetEnabled(0);
        GetOverlayCursor().SetHeld(0);
    }
    RecordingContainer& Display() { return static_cast<RecordingContainer&>(*gram_); }
    void ClearRuns()
    {
        analysis_.runs.clear();
        Display().runs.clear();
        store_.sets.clear();
    }
    // The same runs of the function in both containers.
    std::vector<AreaRun> RunsInBoth(int32_t area, int32_t function)
    {
        const std::vector<AreaRun> runs = analysis_.RunsOf(area, function);
        EXPECT_EQ(runs, Display().RunsOf(area, function)) << area << "/" << function;
        return runs;
    }
    std::vector<int32_t> PostedValues(int32_t area, int32_t function) const
    {
        std::vector<int32_t> values;
        for (const callback_test::PostedSet& set : store_.sets) {
            if (set.area == area && set.function == function) {
                values.push_back(set.value);
            }
        }
        return values;
    }
    // A column near the middle with a data point and a row inside the panel.
    int32_t PlacedColumn(int32_t from) const
    {
        for (int32_t c = from; c < panel_.GetWidth(); ++c) {
            if (viewer_->GetColumnPoint(c) != -1 && panel_.GetTraceValueAtPixel(c) > 40 &&
                panel_.GetTraceValueAtPixel(c) < 200) {
                return c;
            }
        }
        return -1;
    }

    RecordingContainer analysis_;
    callback_test::FakeGramStore store_;
    CWaveManagementContainer panel_{3, 20, 55, 650, 310, &labels_, &GetScreenColourScheme(), nullptr};
    IWaveformViewer* viewer_ = nullptr;
};

TEST(TracePanelTouchRules, DragKindsAndScaleSteps)
{
    struct Drag {
        int32_t dx, dy, kind;
    };
    for (const Drag& d : {Drag{5, 5, 0}, Drag{11, 0, 1}, Drag{-11, 5, 1}, Drag{0, 11, 2}, Drag{6, 11, 3},
                          Drag{10, 11, 3}, Drag{-11, -6, 3}, Drag{10, 10, 0}}) {
        EXPECT_EQ(ClassifyTraceDrag(d.dx, d.dy), d.kind) << d.dx << "," << d.dy;
    }
    // Double tap: one coarse step finer, 0.2 dB and below stay.
    for (const auto& [from, to] : {std::pair{200, 200}, std::pair{150, 150}, std::pair{900, 800},
                                   std::pair{4700, 3500}, std::pair{1000, 800}, std::pair{7500, 5000}}) {
        EXPECT_EQ(ZoomInLevelDivision(from), to) << from;
    }
    // End of a vertical pinch: 0.5 from 1.0 dB gives c = 500, hence 0.44 dB.
    EXPECT_EQ(PinchLevelDivision(500, 0.5), 440);
    EXPECT_EQ(PinchLevelDivision(150, 0.5), 200);
    EXPECT_EQ(PinchLevelDivision(2000, 2.0), 2300);
    EXPECT_EQ(PinchLevelDivision(9000, 3.0), 7500);
    // Spreading the fingers by half the panel width: 0 before the clamp.
    EXPECT_DOUBLE_EQ(PinchFactor(100 + 325, 100, 650, 0.01, 10.0), 0.2);
    EXPECT_DOUBLE_EQ(PinchFactor(100 + 325, 100, 650, 0.35, 10.0), 0.35);
    EXPECT_DOUBLE_EQ(PinchFactor(100 - 2000, 100, 650, 0.01, 3.0), 3.0);
}

TEST_F(TracePanelTouchTest, HandlersTakeThePressInTheirOrderAndZones)
{
    const int32_t c = PlacedColumn(300);
    ASSERT_GT(c, 100);
    viewer_->SetCursorColumn(c);
    const int32_t bottom = panel_.GetHeight() - 10;

    // The cursor shown: the bottom band steps it within 80 columns.
    struct Step {
        int32_t x, step;
    };
    for (const Step& s : {Step{c + 40, 1}, Step{c - 79, -1}, Step{c + 79, 1}, Step{c + 80, 0}}) {
        GetOverlayCursor().SetEnabled(1);
        viewer_->SetCursorColumn(c);
        ClearRuns();
        panel_.OnPointer(s.x, bottom, 3);
        EXPECT_EQ(RunsInBoth(kAreaAnalysis, 1), (std::vector<AreaRun>{{kAreaAnalysis, 1, s.step}})) << s.x;
        EXPECT_EQ(GetOverlayCursor().GetY(), panel_.GetAbsoluteY() + panel_.GetHeight() - 50);
        panel_.OnPointer(s.x, bottom, 4);
    }
    // On the cursor only the highlight time-out is armed again.
    ClearRuns();
    viewer_->SetCursorColumn(c);
    GetOverlayCursor().SetEnabled(1);
    touchHighlightArms = 0;
    panel_.OnPointer(c, bottom, 3);
    EXPECT_TRUE(RunsInBoth(kAreaAnalysis, 1).empty());
    EXPECT_EQ(touchHighlightArms, 1);
    panel_.OnPointer(c, bottom, 4);

    // Above the band, within 30 columns: a cursor drag with the fine knob.
    GetOverlayCursor().SetEnabled(0);
    GetOverlayCursor().SetHeld(0);
    store_.Set(kAreaDisplay, 6, 0);
    ClearRuns();
    panel_.OnPointer(c + 29, 100, 3);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().cursorDrag, 1);
    EXPECT_EQ(viewer_->GetCursorColumn(), panel_.SnapColumnToTrace(c + 29));
    EXPECT_EQ(GetOverlayCursor().IsHeld(), 1);
    // Once running, the drag follows x however far.
    panel_.OnPointer(c + 100, 100, 2);
    EXPECT_EQ(viewer_->GetCursorColumn(), panel_.SnapColumnToTrace(c + 100));
    panel_.OnPointer(c + 100, 100, 4);
    EXPECT_EQ(PostedValues(kAreaDisplay, 6), (std::vector<int32_t>{1, 0}));
    // The release shows the cursor at the new column, 50 rows above the bottom.
    EXPECT_EQ(GetOverlayCursor().GetX(), panel_.GetAbsoluteX() + viewer_->GetCursorColumn());
    EXPECT_EQ(GetOverlayCursor().GetY(), panel_.GetAbsoluteY() + panel_.GetHeight() - 50);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().cursorDrag, 0);

    // 30 columns away is no cursor drag: the press goes on to the drag.
    viewer_->SetCursorColumn(c);
    GetOverlayCursor().SetHeld(0);
    panel_.OnPointer(c + 30, 100, 3);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().cursorDrag, 0);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().dragging, 1);
    panel_.OnPointer(c + 30, 100, 4);
}

TEST_F(TracePanelTouchTest, MarkerPointsArePickedNearestFirstInTheirOrder)
{
    CMarkerManager* manager = panel_.GetMarkerManager();
    ASSERT_NE(manager, nullptr);
    IMarker* marker = manager->GetMarker();
    ASSERT_NE(marker, nullptr);
    viewer_->SetCursorColumn(20);
    const int32_t c = PlacedColumn(400);
    ASSERT_GT(c, 0);
    const int32_t row = panel_.GetTraceValueAtPixel(c);
    // The marker's own order rules are not under test here.
    marker->SetEditChecking(false);
    // Points 0 and 1 on one column: 0 comes first in the order.
    ASSERT_TRUE(marker->SetMarkerPoint(0, viewer_->GetColumnPoint(c)));
    ASSERT_TRUE(marker->SetMarkerPoint(1, viewer_->GetColumnPoint(c)));
    HideCursor();
    // Out of reach by rows (40 or more) unless Menu function 28 is on.
    panel_.OnPointer(c + 10, row + 40, 3);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().marker, -1);
    panel_.OnPointer(c + 10, row + 40, 4);
    viewer_->SetCursorColumn(20); // back from the tap
    HideCursor();
    panel_.OnPointer(c + 29, row + 39, 3);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().marker, 0);
    EXPECT_TRUE(manager->IsHighlighted(0));
    // The picked point follows x, in the marker of both containers.
    const int32_t to = PlacedColumn(c + 60);
    panel_.OnPointer(to, row, 2);
    EXPECT_EQ(marker->GetMarkerPoint(0), viewer_->GetColumnPoint(to));
    EXPECT_EQ(marker->GetMarkerPoint(1), viewer_->GetColumnPoint(c));
    panel_.OnPointer(to, row, 4);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().marker, -1);
}

// trace-b.SOR carries events.
class TracePanelEventTouchTest : public TracePanelTouchTest {
protected:
    TracePanelEventTouchTest() : TracePanelTouchTest("trace-b.SOR") {}
};

TEST_F(TracePanelEventTouchTest, EventsArePickedInTheEventLayoutsOnly)
{
    IEventList* events = viewer_->GetEventList();
    ASSERT_NE(events, nullptr);
    ASSERT_GT(events->GetEventCount(), 1);
    viewer_->SetCursorColumn(0);
    // The last event drawn inside the panel away from the cursor, which is
    // not the current event whose marker layout 2 shows.
    int32_t n = -1;
    int32_t column = -1;
    for (int32_t i = 0; i < events->GetEventCount(); ++i) {
        int32_t where = 0;
        const int32_t at =
            viewer_->FindColumnOfPoint(events->GetEvent(i)->GetMarker()->GetMarkerPoint(IMarker::kEventPointKind), where);
        if (where == 1 && at > 40 && at < panel_.GetWidth() - 40) {
            n = i;
            column = at;
        }
    }
    ASSERT_GE(n, 0);
    const int32_t row = panel_.GetTraceValueAtPixel(column);
    for (const int32_t layout : {0, 1, 2}) {
        panel_.SetViewType(layout);
        viewer_->SetCursorColumn(0);
        panel_.GetMarkerManager()->SetAllHighlights(0);
        // Layout 2 shows the current event's marker, whose points near the
        // event would be picked first.
        panel_.GetMarkerManager()->SetMarker(nullptr);
        HideCursor();
        ClearRuns();
        panel_.OnPointer(column + 19, row + 39, 3);
        const bool picked = layout == 1 || layout == 2;
        EXPECT_EQ(CWaveManagementContainer::GetTouchState().event, picked ? n : -1) << layout;
        EXPECT_EQ(PostedValues(kAreaAnalysis, 44), picked ? std::vector<int32_t>{n} : std::vector<int32_t>{})
            << layout;
        panel_.OnPointer(column + 19, row + 39, 4);
    }
    // 20 columns off is out of reach.
    panel_.SetViewType(2);
    viewer_->SetCursorColumn(0);
    HideCursor();
    panel_.OnPointer(column + 20, row, 3);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().event, -1);
}

TEST_F(TracePanelTouchTest, DragScrollsAndATapPlacesTheCursorOnTheSnappedColumn)
{
    viewer_->SetCursorColumn(10);
    HideCursor();
    // Decided by the first move, applied from the next, from the press point.
    ClearRuns();
    panel_.OnPointer(300, 150, 3);
    panel_.OnPointer(308, 161, 2);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().dragKind, 3);
    EXPECT_TRUE(RunsInBoth(kAreaDisplay, 11).empty());
    panel_.OnPointer(318, 171, 2);
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 11), (std::vector<AreaRun>{{kAreaDisplay, 11, 300 - 318}}));
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 12), (std::vector<AreaRun>{{kAreaDisplay, 12, 171 - 150}}));
    panel_.OnPointer(318, 171, 4);
    EXPECT_EQ(viewer_->GetCursorColumn(), 10); // a drag is no tap

    // Zoomed in until columns lack points.
    ASSERT_TRUE(viewer_->SetZoomSpan(viewer_->GetMinimumSpan()));
    viewer_->Refresh();
    Draw();
    int32_t gap = -1;
    for (int32_t x = 100; x < 600 && gap < 0; ++x) {
        if (viewer_->GetColumnPoint(x) == -1 && viewer_->GetColumnPoint(x - 1) != -1) {
            gap = x;
        }
    }
    ASSERT_GT(gap, 0) << "no column without a point";
    const int32_t snapped = panel_.SnapColumnToTrace(gap);
    EXPECT_NE(viewer_->GetColumnPoint(snapped), -1);
    EXPECT_EQ(snapped, gap - 1); // the left one is never farther

    // A tap above row 30 leaves the cursor; one below it moves it.
    const int32_t before = viewer_->GetCursorColumn();
    panel_.OnPointer(gap, 30, 3);
    panel_.OnPointer(gap + 5, 25, 4);
    EXPECT_EQ(viewer_->GetCursorColumn(), before);
    panel_.OnPointer(gap, 200, 3);
    panel_.OnPointer(gap + 5, 205, 4);
    EXPECT_EQ(viewer_->GetCursorColumn(), snapped);
    EXPECT_EQ(touchAnalysisContainer->GetCurrentWaveformViewer()->GetCursorColumn(), snapped);
}

// Events enter as the touch router sends them: screen coordinates, the
// press with a result slot, moves and the release without.
TEST_F(TracePanelTouchTest, ToolkitDispatchHandsTheHandlersPanelCoordinates)
{
    const int32_t c = PlacedColumn(300);
    ASSERT_GT(c, 0);
    const int32_t ax = panel_.GetAbsoluteX();
    const int32_t ay = panel_.GetAbsoluteY();
    viewer_->SetCursorColumn(10);
    HideCursor();
    auto tap = [&](int32_t x, int32_t y) {
        cGTComponent* taker = nullptr;
        GtPointerEvent press{ax + x, ay + y, 3, &taker};
        EXPECT_EQ(panel_.DispatchPointer(press), 1);
        EXPECT_EQ(taker, panel_.GetGraph());
        EXPECT_EQ(CWaveManagementContainer::GetTouchState().pressX, x);
        EXPECT_EQ(CWaveManagementContainer::GetTouchState().pressY, y);
        GtPointerEvent move{ax + x + 3, ay + y + 2, 3, nullptr};
        EXPECT_EQ(panel_.DispatchPointer(move), 1);
        GtPointerEvent release{ax + x + 3, ay + y + 2, 4, nullptr};
        EXPECT_EQ(panel_.DispatchPointer(release), 1);
    };
    // Rows count from the panel's top: a tap at row 25 leaves the cursor.
    tap(c, 25);
    EXPECT_EQ(viewer_->GetCursorColumn(), 10);
    tap(c, 200);
    EXPECT_EQ(viewer_->GetCursorColumn(), c);
    EXPECT_EQ(touchAnalysisContainer->GetCurrentWaveformViewer()->GetCursorColumn(), c);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().dragging, 0);

    // A pinch: the centre and the finger distances in panel coordinates.
    cGTComponent* taker = nullptr;
    GtGestureEvent pinch{2, ax + 320, ay + 110, 0, ax + 300, ay + 100, ax + 340, ay + 120, &taker};
    EXPECT_EQ(panel_.HitTest(pinch), 1);
    EXPECT_EQ(taker, panel_.GetGraph());
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    ASSERT_EQ(touch.pinching, 1);
    EXPECT_EQ(touch.pinchX, 320);
    EXPECT_EQ(touch.pinchY, 110);
    EXPECT_EQ(touch.pinchWidth, 40);
    EXPECT_EQ(touch.pinchHeight, 20);
    EXPECT_EQ(viewer_->GetCursorColumn(), 320);
    GtGestureEvent end{3, ax + 320, ay + 110, 0, ax + 300, ay + 100, ax + 340, ay + 120, nullptr};
    EXPECT_EQ(panel_.HitTest(end), 1);
    EXPECT_EQ(touch.pinching, 0);
}

TEST_F(TracePanelTouchTest, SnapKeepsTheColumnWithPointsOnOneSideOnly)
{
    ASSERT_TRUE(viewer_->SetZoomSpan(viewer_->GetMinimumSpan()));
    viewer_->Refresh();
    Draw();
    EXPECT_EQ(panel_.SnapColumnToTrace(-5), 0);
    int32_t last = -1;
    for (int32_t x = 0; x < panel_.GetWidth(); ++x) {
        if (viewer_->GetColumnPoint(x) != -1) {
            last = x;
        }
    }
    ASSERT_GE(last, 0);
    // Right of the last point there is nothing to the right.
    if (last + 1 < panel_.GetWidth()) {
        EXPECT_EQ(panel_.SnapColumnToTrace(last + 1), last + 1);
    }
    // Between two points the nearer wins, the left on a tie.
    for (int32_t x = 1; x + 1 < last; ++x) {
        if (viewer_->GetColumnPoint(x) != -1) {
            continue;
        }
        int32_t l = x - 1;
        while (l >= 0 && viewer_->GetColumnPoint(l) == -1) {
            --l;
        }
        int32_t r = x + 1;
        while (viewer_->GetColumnPoint(r) == -1) {
            ++r;
        }
        if (l >= 0) {
            EXPECT_EQ(panel_.SnapColumnToTrace(x), x - l <= r - x ? l : r) << x;
        }
    }
}

TEST_F(TracePanelTouchTest, DoubleTapZoomsOneStepFinerAtThePoint)
{
    viewer_->SetCursorColumn(0);
    viewer_->SetLevelScale(900);
    ClearRuns();
    const int32_t distance = panel_.ReadSetting(TracePanelSetting::DistanceDivision);
    panel_.OnGesture(4, 320, 150, 0, 0, 0, 0, 0);
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 19), (std::vector<AreaRun>{{kAreaDisplay, 19, 800}}));
    const std::vector<AreaRun> distances = RunsInBoth(kAreaDisplay, 17);
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_LE(std::get<2>(distances[0]), distance);
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 11).size(), 1u);
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 12), (std::vector<AreaRun>{{kAreaDisplay, 12, 1}}));
}

TEST_F(TracePanelTouchTest, PinchBoundsNeedAScaleAndAZoomSpan)
{
    viewer_->SetCursorColumn(0);
    // A level per division reading 0 (a refused read) divides nothing: no
    // pinch starts.
    panel_.SetSettingReader([](const CGram* gram, TracePanelSetting setting) {
        return setting == TracePanelSetting::LevelDivision ? 0 : ReadTracePanelSettingFromGram(gram, setting);
    });
    ClearRuns();
    panel_.OnGesture(2, 0, 0, 0, 300, 100, 340, 120);
    panel_.OnGesture(2, 0, 0, 0, 300, 80, 340, 160);
    EXPECT_EQ(CWaveManagementContainer::GetTouchState().pinching, 0);
    panel_.OnGesture(3, 0, 0, 0, 300, 80, 340, 160);
    EXPECT_TRUE(Display().runs.empty());
    panel_.SetSettingReader(&ReadTracePanelSettingFromGram);
    ASSERT_TRUE(viewer_->ZoomWholeTrace());
    viewer_->Refresh();
    Draw();
    const int32_t span = viewer_->GetZoomSpan();
    ASSERT_GT(span, 0);
    // Spreading by half the panel width: the lower bound or 0.2.
    panel_.OnGesture(2, 0, 0, 0, 300, 100, 340, 101);
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    ASSERT_EQ(touch.pinching, 1);
    panel_.OnGesture(2, 0, 0, 0, 300 - 163, 100, 340 + 162, 101);
    EXPECT_EQ(touch.pinchDirection, 1);
    EXPECT_DOUBLE_EQ(touch.horizontalFactor,
                     std::max(0.2, static_cast<double>(viewer_->GetMinimumSpan()) / span));
    // The display container's viewer keeps its span (the Valid grams leave
    // it alone): the factor is applied again, 10 times in all.
    const double factor = touch.horizontalFactor;
    const int32_t distance = panel_.ReadSetting(TracePanelSetting::DistanceDivision);
    ClearRuns();
    panel_.OnGesture(3, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(viewer_->GetZoomSpan(), span);
    const std::vector<AreaRun> asked = RunsInBoth(kAreaDisplay, 17);
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_EQ(std::get<2>(asked[0]), static_cast<int32_t>(distance * factor));
    EXPECT_EQ(std::get<2>(asked[9]), static_cast<int32_t>(distance * std::pow(factor, 10)));
    EXPECT_EQ(touch.pinching, 0);
}

TEST_F(TracePanelTouchTest, VerticalPinchEndsOnTheFineScaleBelow)
{
    viewer_->SetCursorColumn(0);
    viewer_->SetLevelScale(1000);
    ClearRuns();
    // Fingers 100 rows apart, moved together to 100 - 77: factor 1 - 2 x (-77) / 310 is above 1;
    // moved apart to 100 + 78: 1 - 156 / 310 = 0.4968.
    panel_.OnGesture(2, 0, 0, 0, 320, 100, 322, 200);
    panel_.OnGesture(2, 0, 0, 0, 320, 61, 322, 239);
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    EXPECT_EQ(touch.pinchDirection, 2);
    EXPECT_NEAR(touch.verticalFactor, 1.0 - 2.0 * 78 / 310, 1e-9);
    // The preview stretches every row about the centre row.
    const double j = 150 - static_cast<int32_t>(150 * touch.verticalFactor);
    const double k = touch.verticalFactor * (310 - 150) + 150;
    const TraceRowBuffer& row = panel_.GetCachedRow(0);
    for (int32_t x = 10; x < 600; x += 97) {
        if (row[static_cast<size_t>(x)] != kTracePanelNoValue) {
            EXPECT_DOUBLE_EQ(panel_.GetPreviewRow(0)[static_cast<size_t>(x)],
                             310 * (row[static_cast<size_t>(x)] - j) / (k - j));
        }
    }
    panel_.OnGesture(3, 0, 0, 0, 0, 0, 0, 0);
    // c = 496: the largest entry under it is 470, the one before it 440.
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 19), (std::vector<AreaRun>{{kAreaDisplay, 19, 440}}));
    EXPECT_EQ(RunsInBoth(kAreaDisplay, 12), (std::vector<AreaRun>{{kAreaDisplay, 12, 1}}));
}

// The kernel and the screen's planes made before the containers, which open
// the display at their first text lookup: the window locks are real.
class TracePanelScreenTest : public TracePanelTouchTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        lumidoc::gfx::test::OpenStartedScreen();
        // Widgets an earlier test drew outside a drawing bracket leave their
        // planes' windows held by this thread; a bracket gives them back, so
        // that the touch task can take every plane.
        BeginWidgetDrawing();
        EndWidgetDrawing();
        TracePanelTouchTest::SetUp();
    }
};

// Touch runs on its own task while the display task draws the panel, each
// holding the root plane's window for its step (run under ThreadSanitizer).
// After each redraw the display side waits for the next touch gesture: the
// window's lock hands no turn to a waiter, so back-to-back redraws could keep
// the touch task out for ever.
TEST_F(TracePanelScreenTest, DragsAndPinchesFromAnotherTaskKeepToTheRootPlane)
{
    viewer_->SetCursorColumn(0);
    HideCursor();
    std::mutex gestureMutex;
    std::condition_variable gestureEnded;
    int32_t gestures = 0;
    bool done = false;
    const auto endGesture = [&](bool last) {
        {
            std::lock_guard lock(gestureMutex);
            ++gestures;
            done = last;
        }
        gestureEnded.notify_all();
    };
    std::thread touch([this, &endGesture] {
        constexpr int32_t kRounds = 12;
        for (int32_t i = 0; i < kRounds; ++i) {
            const int32_t shift = i % 3;
            panel_.OnPointer(300, 150, 3);
            panel_.OnPointer(320 + shift, 170, 2);
            panel_.OnPointer(330 + shift, 180, 2);
            panel_.OnPointer(330 + shift, 180, 4);
            endGesture(false);
            panel_.OnGesture(2, 0, 0, 0, 300, 100, 340, 101);
            panel_.OnGesture(2, 0, 0, 0, 280 - shift, 100, 360 + shift, 101);
            panel_.OnGesture(3, 0, 0, 0, 0, 0, 0, 0);
            endGesture(false);
            panel_.OnGesture(2, 0, 0, 0, 320, 100, 322, 200);
            panel_.OnGesture(2, 0, 0, 0, 320, 80 - shift, 322, 220);
            panel_.OnGesture(3, 0, 0, 0, 0, 0, 0, 0);
            endGesture(i + 1 == kRounds);
        }
    });
    int32_t steps = 0;
    int32_t seen = 0;
    for (;;) {
        AttachWindow(kRootPlane);
        panel_.SetWaveRedrawFlag(1);
        panel_.Redraw();
        panel_.RedrawIfRequested();
        DetachWindow(kRootPlane);
        ++steps;
        std::unique_lock lock(gestureMutex);
        gestureEnded.wait(lock, [&] { return done || gestures != seen; });
        if (done) {
            break;
        }
        seen = gestures;
    }
    touch.join();
    EXPECT_GT(steps, 0);
    const TracePanelTouchState& state = CWaveManagementContainer::GetTouchState();
    EXPECT_EQ(state.pinching, 0);
    EXPECT_EQ(state.dragging, 0);
    EXPECT_EQ(state.dragKind, 0);
    // Every drag saved the knob setting and gave it back.
    const std::vector<int32_t> knob = PostedValues(kAreaDisplay, 6);
    ASSERT_FALSE(knob.empty());
    EXPECT_EQ(knob.back(), 0);
}

TEST_F(TracePanelScreenTest, GuidesShowOnThePinchPlaneUntilTheEnd)
{
    using lumidoc::gfx::test::PixelAt;
    viewer_->SetCursorColumn(0);
    panel_.OnGesture(2, 0, 0, 0, 300, 100, 340, 101);
    panel_.OnGesture(2, 0, 0, 0, 280, 100, 360, 101);
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    ASSERT_EQ(touch.pinchDirection, 1);
    const int32_t x = panel_.GetAbsoluteX();
    const int32_t y = panel_.GetAbsoluteY();
    // The bar across the panel, the finger distance (80) centred on it.
    EXPECT_EQ(PixelAt(kPinchPlane, x + 5, y + 11), 86);
    EXPECT_EQ(PixelAt(kPinchPlane, x + 325 - 39, y + 12), 105);
    EXPECT_EQ(PixelAt(kPinchPlane, x + 325 + 41, y + 12), 86);
    // The mark at the centre.
    EXPECT_EQ(PixelAt(kPinchPlane, x + touch.pinchX, y + touch.pinchY), 105);
    panel_.OnGesture(3, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(lumidoc::gfx::test::CountSetPixels(kPinchPlane, 0, 0, 699, 469), 0);
}

// The stepped measurement over the real container: trace-a as three steps
// (the second normal manager's traces) of instrument function 13 with the
// step flag on; steps 0 and 1 end at columns near 200 and 400.
class SteppedBoundaryTouchTest : public TracePanelTouchTest {
protected:
    static constexpr int32_t kSteps = 3;

    void SetUp() override
    {
        TracePanelTouchTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CNormalWaveformManager* steps = gram_->GetSecondWaveformManager();
        CAcquisitionBaseGram* acquisition = gram_->GetAcquisitionGram();
        for (int32_t step = 0; step < kSteps; ++step) {
            CTranslate translate;
            ASSERT_TRUE(translate.LoadTraceFromFile(sor_.get(), steps->GetViewer(step), sampleName_, 0, 1, gram_.get()));
            acquisition->CAcquisitionBaseGram::SetStepPulseWidth(static_cast<uint16_t>(step), 1000, 0);
        }
        acquisition->CAcquisitionBaseGram::SetStepPulseWidth(kSteps, kAcquisitionNoEntry, 0);
        acquisition->CAcquisitionBaseGram::SetStepRun(1);
        gram_->GetMenuGram()->CMenuBaseGram::SetMenuFunction(13);
        ASSERT_TRUE(panel_.IsSteppedMeasurement());
        Draw();
        for (int32_t step = 0; step + 1 < kSteps; ++step) {
            IWaveformViewer* viewer = steps->GetViewer(step);
            const int32_t point = viewer->GetColumnPoint(200 * (step + 1));
            ASSERT_GE(point, 0) << step;
            viewer->GetWaveform()->SetEndIndex(point);
        }
        Draw();
        HideCursor();
    }
    int32_t Boundary(int32_t i) const
    {
        return panel_.ReadSetting(
            static_cast<TracePanelSetting>(static_cast<int32_t>(TracePanelSetting::SectionBoundary0) + i));
    }
    int32_t JoinPoint(int32_t step) const
    {
        return gram_->GetSecondWaveformManager()->GetViewer(step)->GetWaveform()->GetEndIndex();
    }
};

TEST_F(SteppedBoundaryTouchTest, APressNearABoundaryDragsItAndItsJoinPoint)
{
    EXPECT_EQ(Boundary(0), 200);
    EXPECT_EQ(Boundary(1), 400);
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    // Farther than 30 columns from every boundary: no boundary is picked.
    panel_.OnPointer(250, 100, 3);
    EXPECT_EQ(touch.boundary, -1);
    panel_.OnPointer(250, 100, 4);
    panel_.OnPointer(420, 100, 3);
    ASSERT_EQ(touch.boundary, 1);
    panel_.OnPointer(480, 120, 3);
    EXPECT_EQ(touch.boundary, 1);
    EXPECT_EQ(Boundary(1), 480);
    EXPECT_EQ(JoinPoint(1), gram_->GetSecondWaveformManager()->GetViewer(1)->GetColumnPoint(480));
    EXPECT_EQ(Boundary(0), 200);
    panel_.OnPointer(480, 120, 4);
    EXPECT_EQ(touch.boundary, -1);
    EXPECT_EQ(Boundary(1), 480);
}

TEST_F(SteppedBoundaryTouchTest, ABoundaryStaysBetweenItsNeighbours)
{
    // Boundary 1 dragged left past boundary 0 stops just right of it.
    panel_.OnPointer(395, 100, 3);
    panel_.OnPointer(100, 100, 3);
    EXPECT_EQ(Boundary(1), 201);
    panel_.OnPointer(100, 100, 4);
    // Boundary 0 dragged right past boundary 1 stops just left of it.
    panel_.OnPointer(195, 100, 3);
    ASSERT_EQ(CWaveManagementContainer::GetTouchState().boundary, 0);
    panel_.OnPointer(600, 100, 3);
    EXPECT_EQ(Boundary(0), 200);
    panel_.OnPointer(600, 100, 4);
    // Boundary 1 back to the right, then boundary 0 after it.
    panel_.OnPointer(205, 100, 3);
    ASSERT_EQ(CWaveManagementContainer::GetTouchState().boundary, 0);
    panel_.OnPointer(150, 100, 3);
    EXPECT_EQ(Boundary(0), 150);
    panel_.OnPointer(150, 100, 4);
    panel_.OnPointer(201, 100, 3);
    panel_.OnPointer(500, 100, 3);
    EXPECT_EQ(Boundary(1), 500);
    panel_.OnPointer(500, 100, 4);
    panel_.OnPointer(150, 100, 3);
    panel_.OnPointer(640, 100, 3);
    EXPECT_EQ(Boundary(0), 499);
    panel_.OnPointer(640, 100, 4);
}

TEST_F(SteppedBoundaryTouchTest, ACursorThatABoundaryPassesMovesToTheNextStep)
{
    CNormalWaveformManager* steps = gram_->GetSecondWaveformManager();
    steps->SetMasterIndex(1, true);
    Draw();
    HideCursor();
    IWaveformViewer* inUse = panel_.GetWaveformViewer();
    ASSERT_EQ(inUse, steps->GetViewer(1));
    inUse->SetCursorColumn(300);
    const int32_t point = inUse->GetCursorPoint();
    ASSERT_GE(point, 0);
    // Boundary 1 dragged left past the cursor: the cursor's point now lies
    // in step 2, which becomes current and keeps the point.
    panel_.OnPointer(405, 100, 3);
    panel_.OnPointer(250, 100, 3);
    panel_.OnPointer(250, 100, 4);
    EXPECT_EQ(Boundary(1), 250);
    EXPECT_EQ(steps->GetMasterIndex(), 2);
    EXPECT_EQ(steps->GetViewer(2)->GetCursorPoint(), point);
}

} // namespace
