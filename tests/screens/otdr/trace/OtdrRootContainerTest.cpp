// The OTDR root screen: its layouts and the visibility rule, the trace
// panel's placement, the touch keys and header tab, the texts it draws, and
// touch fed from the menu task while the display task draws.

#include "support/screens/display/ScreenTestSupport.h"

#include "gfx/PlaneWindowTable.h"
#include "menus/engine/OtdrMenuShownFlag.h"
#include "menus/engine/UIEventHandler.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "screens/otdr/trace/TraceViewStep.h"
#include "screens/otdr/trace/WaveHorizontalContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/CursorInfomationContainer.h"
#include "screens/panels/MarkerInfomationContainer.h"
#include "screens/panels/MarkerManager.h"
#include "screens/panels/MeasureContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Holds the posted keys outside the fixture, because the poster is a plain function without access
// to it. The list lives across tests, so a test clears it before use.
std::vector<uint16_t>& OtdrRootTestKeys()
{
    static std::vector<uint16_t> keys;
    return keys;
}
void RecordOtdrRootTestKey(uint16_t key) { OtdrRootTestKeys().push_back(key); }

// A container that records the requests run on it.
class RecordingGram : public CGram {
public:
    // Stores a copy of the request, so the checks do not depend on the caller's object still
    // existing, and answers 0 without running anything.
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        requests.push_back(*request);
        return 0;
    }
    std::vector<GramFunctionRequest> requests;
};
// The analysis hook is a plain function with no argument, so the gram it returns has to come from
// a global. The pointer is not owned.
RecordingGram* gOtdrRootTestAnalysis = nullptr;
CGram* OtdrRootTestAnalysis() { return gOtdrRootTestAnalysis; }

// Works on the one OTDR root of the global manager, so layout, label visibility, touch state and
// settings would carry over from test to test. SetUp puts them into a known state, with layout 0,
// menus shown and the label hidden. TearDown does much the same and also removes the key poster
// and services that a test may have installed.
class OtdrRootContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager_ = &UseGlobalScreenTestManager();
        ClearScreenTestStatus();
        root_ = manager_->GetOtdrRoot();
        // A fatal check: the lines after it use children that exist only once the root is built.
        ASSERT_TRUE(root_->IsBuilt());
        SetOtdrMenuShown(1);
        COtdrRootContainer::ResetTouchState();
        root_->SetLayoutMode(0);
        root_->GetRegistrationLabel()->SetVisible(0);
        // The instrument always shows the first trace graph (its viewer is
        // there before any trace); these roots have no viewers, so a redraw
        // by an earlier test hides it.
        root_->GetTracePanel()->GetGraph()->SetVisible(1);
    }
    void TearDown() override
    {
        ScreenTestSettings().fill(0);
        SetOtdrMenuShown(1);
        COtdrRootContainer::ResetTouchState();
        root_->GetRegistrationLabel()->SetVisible(0);
        root_->SetLayoutMode(0);
        // Both hooks are removed for each test, including those that never set them, so no later
        // test reaches a recorder by accident.
        SetMenuKeyPoster(nullptr);
        SetScreenServices(ScreenServices{});
    }
    const cGTComponent& Trace() const { return *root_->GetTracePanel(); }
    // Takes the divider at the handle and drags it `drags` times far down.
    void DragDividerDown(const cGTComponent& edge, int32_t drags)
    {
        // The handle is grabbed 5 pixels in from the right end of the panel's top edge. The result
        // must be 1, otherwise the drags that follow would move nothing.
        GtPointerEvent grab{edge.GetX() + edge.GetWidth() - 5, edge.GetY(), kRootPointerPress, &hit_};
        ASSERT_EQ(root_->DispatchPointer(grab), 1);
        for (int32_t i = 0; i < drags; ++i) {
            // Moves arrive with the press kind too; what makes this one a drag is the grab before
            // it. The y of 599 is the bottom row of the screen, far past the last step.
            GtPointerEvent drag{300, 599, kRootPointerPress, &hit_};
            root_->DispatchPointer(drag);
        }
    }
    // A touch where no panel lies: it reaches the root's own listener.
    void TouchNowhere(int32_t kind)
    {
        GtPointerEvent event{750, 300, kind, &hit_};
        root_->DispatchPointer(event);
    }

    CDisplayManager* manager_ = nullptr;
    COtdrRootContainer* root_ = nullptr;
    // The touch router hands every event a result slot.
    cGTComponent* hit_ = nullptr;
};

TEST_F(OtdrRootContainerTest, VisibilityFollowsTheLayoutAndTheWideSetting)
{
    // Visibility of nine panels. All members are int32_t, so there is no padding and the memcmp
    // below compares values only.
    struct Shown {
        int32_t measure, cursor, marker, wide, normal, merge, current, section, summary;
    };
    // Reads the flags in the order of the struct's members; a change to one order needs the same
    // change to the other and to the table.
    const auto shown = [this] {
        return Shown{root_->GetMeasurePanel()->IsVisible(),   root_->GetCursorInformation()->IsVisible(),
                     root_->GetMarkerInformation()->IsVisible(), root_->GetWideMeasurePanel()->IsVisible(),
                     root_->FindChildById(15)->IsVisible(),     root_->FindChildById(17)->IsVisible(),
                     root_->FindChildById(16)->IsVisible(),     root_->FindChildById(18)->IsVisible(),
                     root_->FindChildById(62)->IsVisible()};
    };
    // Per mode: the plain table and, with the wide setting 1, the wide panel
    // in place of conditions, cursor and markers where both groups show.
    const Shown plain[11] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 1, 0, 0},
        {1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 1, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 1, 0},
        {1, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const int32_t wideSetting : {0, 1}) {
        SetScreenTestSetting(DisplaySetting::CursorLevelShown, wideSetting);
        for (int32_t mode = 0; mode <= 10; ++mode) {
            root_->SetLayoutMode(mode);
            Shown expected = plain[mode];
            // True for modes 0, 3, 4, 6, 7 and 9, where the measure and marker panels both show.
            // Mode 2 lacks the measure panel and mode 8 the markers, so those keep their plain
            // row.
            if (wideSetting == 1 && expected.measure == 1 && expected.marker == 1) {
                expected = Shown{0, 0, 0, 1, 0, 0, 0, 0, 0};
            }
            const Shown actual = shown();
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << "mode " << mode << " wide " << wideSetting;
        }
    }
    // Starts from a mode that differs from the default, so a rejected 11 can be told apart from a
    // fallback to 0.
    root_->SetLayoutMode(5);
    root_->SetLayoutMode(11);
    EXPECT_EQ(root_->GetLayoutMode(), 5) << "mode 11 changes nothing";
    EXPECT_EQ(root_->GetShownEventList(), root_->FindChildById(17));
}

TEST_F(OtdrRootContainerTest, TracePanelHeightFollowsDividerWideSettingAndLabel)
{
    EXPECT_EQ(RoundTracePanelHeight(310), 304);
    EXPECT_EQ(RoundTracePanelHeight(294), 288);
    root_->Relayout();
    EXPECT_EQ(Trace().GetY(), 55);
    EXPECT_EQ(Trace().GetHeight(), 304);
    EXPECT_EQ(Trace().GetX(), 20);
    EXPECT_EQ(Trace().GetWidth(), 650);

    // The label takes 16 pixels off the top: y goes from 55 to 71, and 310 - 16 = 294 rounds to
    // 288.
    root_->GetRegistrationLabel()->SetVisible(1);
    root_->Relayout();
    EXPECT_EQ(Trace().GetY(), 71);
    EXPECT_EQ(Trace().GetHeight(), 288);
    root_->GetRegistrationLabel()->SetVisible(0);

    // Layout 0 with the wide setting: 90 pixels more whatever the divider.
    SetScreenTestSetting(DisplaySetting::CursorLevelShown, 1);
    // Three steps of 30 pixels would be 90 as well. Running with 0 and 3 steps shows that the
    // divider's growth is not added on top of the wide setting's 90.
    for (const int32_t steps : {0, 3}) {
        COtdrRootContainer::ResetTouchState();
        root_->SetLayoutMode(0);
        if (steps > 0) {
            DragDividerDown(*root_->GetCursorInformation(), steps);
        }
        // Sets the layout again after the drags, so the height checked is the one worked out with
        // the steps already in place.
        root_->SetLayoutMode(0);
        EXPECT_EQ(Trace().GetHeight(), RoundTracePanelHeight(310 + 90)) << steps;
        EXPECT_EQ(root_->GetCursorInformation()->IsVisible(), 0);
        EXPECT_EQ(root_->GetMarkerInformation()->IsVisible(), 0);
        EXPECT_EQ(root_->GetWideMeasurePanel()->IsVisible(), 1);
    }
}

TEST_F(OtdrRootContainerTest, DividerDragStopsAtItsStepsAndResetsOutsideItsLayouts)
{
    struct Case {
        int32_t mode;
        int32_t most;
        int32_t stepHeight;
    };
    // Layouts 0 and 2 stop after 3 steps of 30 pixels, layout 1 after 4 steps of 20. For layout 1
    // the line ends at 367 + 80 = 447 and the height comes from 310 + 80 = 390. It has to stay
    // last, because the check after the loop expects its 4 steps.
    for (const Case& c : {Case{0, 3, 30}, Case{2, 3, 30}, Case{1, 4, 20}}) {
        COtdrRootContainer::ResetTouchState();
        root_->SetLayoutMode(c.mode);
        // The handle sits on the panel below the divider: the event list in layout 1, the cursor
        // information in the other two.
        const cGTComponent& edge = c.mode == 1 ? *root_->FindChildById(15) : *root_->GetCursorInformation();
        // A press at the handle takes the divider; drags far below grow it.
        DragDividerDown(edge, 6);
        EXPECT_EQ(COtdrRootContainer::IsOtdrTouchActive(), 1);
        EXPECT_EQ(COtdrRootContainer::GetDividerSteps(), c.most) << c.mode;
        EXPECT_EQ(Trace().GetHeight(), RoundTracePanelHeight(310 + c.most * c.stepHeight)) << c.mode;
        EXPECT_EQ(root_->GetHorizontalLine()->GetY(), 367 + c.most * c.stepHeight);
        // The release ends the touch but keeps the steps, which the check after the loop reads.
        GtPointerEvent release{300, 599, kRootPointerRelease, &hit_};
        root_->DispatchPointer(release);
        EXPECT_EQ(COtdrRootContainer::IsOtdrTouchActive(), 0);
    }
    // A move with the touch flag clear changes nothing; a drag in layout 5
    // sets the steps back to 0.
    TouchNowhere(kRootPointerPress);
    EXPECT_EQ(COtdrRootContainer::GetDividerSteps(), 4);
    root_->SetLayoutMode(1);
    // No release follows this drag, so the touch is still active when the layout changes to 5. The
    // next press event is then handled as a move in a layout without a divider and resets the
    // steps.
    DragDividerDown(*root_->FindChildById(15), 1);
    root_->SetLayoutMode(5);
    TouchNowhere(kRootPointerPress);
    EXPECT_EQ(COtdrRootContainer::GetDividerSteps(), 0);
}

TEST_F(OtdrRootContainerTest, HeaderTapHidesTheMenusAndWidensTheTrace)
{
    // Lives only until the end of the test body, while TearDown removes the hook later. The global
    // pointer is therefore cleared on the last line of the test.
    RecordingGram analysis;
    gOtdrRootTestAnalysis = &analysis;
    ScreenServices services;
    services.analysisContainer = &OtdrRootTestAnalysis;
    SetScreenServices(services);
    SetMenuKeyPoster(&RecordOtdrRootTestKey);
    OtdrRootTestKeys().clear();
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);

    const int32_t width = Trace().GetWidth();
    // The toggle needs both halves of the tap, press then release, at the same place in the
    // header.
    for (const int32_t kind : {kRootPointerPress, kRootPointerRelease}) {
        GtPointerEvent tap{700, 40, kind, &hit_};
        EXPECT_EQ(root_->DispatchPointer(tap), 1);
    }
    EXPECT_EQ(GetOtdrMenuShown(), 0);
    // Hiding the menus gives their 120 pixels of width to the trace panel.
    EXPECT_EQ(Trace().GetWidth(), width + 120);
    // One tap sends two requests for display function 11, first with 1 and then with -1. The value
    // is cast to int16_t so that the second compares as negative. The size check is fatal because
    // the loop indexes both.
    ASSERT_EQ(analysis.requests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(analysis.requests[i].area, kAreaDisplay);
        EXPECT_EQ(analysis.requests[i].function, 11u);
        EXPECT_EQ(static_cast<int16_t>(analysis.requests[i].GetValue16()), i == 0 ? 1 : -1);
    }
    // A release without the press in the header does not toggle.
    GtPointerEvent release{700, 40, kRootPointerRelease, &hit_};
    // The earlier tap used up its press, so this lone release must leave the menus hidden.
    root_->DispatchPointer(release);
    EXPECT_EQ(GetOtdrMenuShown(), 0);

    // Unlike the header, this key acts on a release alone and posts key 1.
    GtPointerEvent menuKey{770, 470, kRootPointerRelease, &hit_};
    EXPECT_EQ(root_->DispatchPointer(menuKey), 1);
    EXPECT_EQ(OtdrRootTestKeys(), std::vector<uint16_t>{1});

    // A move with the touch flag clear reaches the listener and changes
    // nothing.
    TouchNowhere(kRootPointerPress);
    EXPECT_EQ(COtdrRootContainer::GetDividerSteps(), 0);
    EXPECT_EQ(Trace().GetWidth(), width + 120);
    gOtdrRootTestAnalysis = nullptr;
}

// Gives the touch router the OTDR root as the current screen. It is a plain function, as
// SetCurrentRootQuery takes no state with it.
cGTContainer* OtdrRootTestEventRoot() { return GetDisplayManager().GetOtdrRoot(); }

// A drag on the trace as the menu task routes it: the press finds its taker
// through the root, the move and the release go to that taker.
TEST_F(OtdrRootContainerTest, TouchOnTheTraceReachesItsHandlersInPanelCoordinates)
{
    CWaveManagementContainer& trace = *root_->GetTracePanel();
    // A hidden panel would not take the press, so the test stops here instead of failing on the
    // later checks.
    ASSERT_EQ(trace.IsVisible(), 1);
    SetCurrentRootQuery(&OtdrRootTestEventRoot);
    cUIEventHandler& router = GetUIEventHandler();
    const int32_t ax = trace.GetAbsoluteX();
    const int32_t ay = trace.GetAbsoluteY();
    // A point inside the panel, in panel coordinates. The router gets it with the panel's absolute
    // origin added, and the touch state must hold it without.
    const int32_t x = trace.GetWidth() / 2;
    const int32_t y = trace.GetHeight() / 3;
    router.OnTouchPress(ax + x, ay + y);
    EXPECT_EQ(PointerCaptureComponent, trace.GetGraph());
    // A reference, so the checks after the move and the release read the current state and not a
    // copy from the press.
    const TracePanelTouchState& touch = CWaveManagementContainer::GetTouchState();
    EXPECT_EQ(touch.pressX, x);
    EXPECT_EQ(touch.pressY, y);
    EXPECT_EQ(touch.dragging, 1);
    // Moves 20 pixels sideways with y unchanged, which the panel classes as drag kind 1.
    router.OnPointerMove(ax + x + 20, ay + y);
    EXPECT_EQ(touch.dragKind, 1);
    router.OnTouchUp(ax + x + 20, ay + y);
    // The release has to give up the capture and reset the state; pressX goes back to -1, as 0
    // would be a valid position.
    EXPECT_EQ(PointerCaptureComponent, nullptr);
    EXPECT_EQ(touch.pressX, -1);
    EXPECT_EQ(touch.dragging, 0);
    EXPECT_EQ(touch.dragKind, 0);
    // The query is global and TearDown does not reset it, so it is removed here.
    SetCurrentRootQuery(nullptr);
}

TEST_F(OtdrRootContainerTest, RestartTextAndUserKeyCaptions)
{
    char text[40];
    // Above 60 seconds the text changes to minutes, rounded up: 61 gives 2. Exactly 60 stays in
    // seconds. The number is padded to three places, hence the extra blanks.
    FormatScheduleRestartText(61, text, sizeof text);
    EXPECT_STREQ(text, "Restart to   2(min)");
    FormatScheduleRestartText(60, text, sizeof text);
    EXPECT_STREQ(text, "Restart to  60(sec)");
    EXPECT_STREQ(UserKeyCaption(7), "SOR Save");
    EXPECT_STREQ(UserKeyCaption(19), "File Name");
    // A key without a caption gives a null pointer, not an empty string, so a caller has to test
    // for it.
    EXPECT_EQ(UserKeyCaption(9), nullptr);
}

TEST_F(OtdrRootContainerTest, MarkerModeSetsTheTwoPointFlagOfTheCurrentManager)
{
    CWaveManagementContainer& trace = *root_->GetTracePanel();
    // The chosen marker manager belongs to the shared panel and is not reset by the fixture; it is
    // remembered as 0 or 1 and put back at the end.
    const int32_t before = trace.GetCurrentMarkerManager() == TraceManagerChoice::Free ? 0 : 1;
    // Goes through both managers to show that the mode reaches the one selected at that moment.
    for (const int32_t subView : {0, 1}) {
        trace.SelectMarkerManager(subView);
        CMarkerManager* manager = trace.GetMarkerManager();
        ASSERT_NE(manager, nullptr);
        // Ends with 0, so both managers are left with drawing and two-point mode off.
        for (const int32_t mode : {1, 0}) {
            root_->SetMarkerMode(mode);
            EXPECT_EQ(root_->GetMarkerMode(), mode);
            EXPECT_EQ(manager->IsDrawingEnabled(), mode) << subView;
            EXPECT_EQ(manager->GetTwoPointMode(), mode) << subView;
        }
    }
    trace.SelectMarkerManager(before);
}

TEST_F(OtdrRootContainerTest, TraceStepDrawsOnlyTheScreenOnShow)
{
    CWaveManagementContainer& trace = *root_->GetTracePanel();
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    // Redraw only marks the panel as pending; the drawing itself happens in DrawTraceViewStep. The
    // pending flag therefore tells whether a step has drawn.
    trace.Redraw();
    ASSERT_TRUE(trace.IsRedrawPending());
    manager_->SetOtdrView(1);
    // With view 1 selected the step must leave the request standing, so that it is still there
    // when the trace comes back.
    DrawTraceViewStep(*manager_, false, false);
    EXPECT_TRUE(trace.IsRedrawPending()) << "the event list is on show";
    manager_->SetOtdrView(0);
    trace.Redraw();
    // A step for a mere cursor move leaves the pending request alone; the next call, with both
    // flags false, carries it out.
    DrawTraceViewStep(*manager_, true, false);
    EXPECT_TRUE(trace.IsRedrawPending()) << "only the cursor moved";
    DrawTraceViewStep(*manager_, false, false);
    EXPECT_FALSE(trace.IsRedrawPending());

    // One setting and value per case, with the function passed directly. Functions 7, 14 and 13
    // each depend on their own setting, and function 0 is not due.
    struct Due {
        int32_t function;
        DisplaySetting setting;
        int32_t value;
        bool due;
    };
    for (const Due& c : {Due{7, DisplaySetting::MultiFiberTool, 1, true}, Due{7, DisplaySetting::MultiFiberTool, 0, false},
                         Due{14, DisplaySetting::ScheduleState, 2, true}, Due{14, DisplaySetting::ScheduleState, 0, false},
                         Due{13, DisplaySetting::EventMapView, 2, true}, Due{13, DisplaySetting::EventMapView, 1, false},
                         Due{0, DisplaySetting::MenuFunction, 0, false}}) {
        // Zeroed for each case, so the result depends on the one setting stored next and not on
        // the case before.
        ScreenTestSettings().fill(0);
        SetScreenTestSetting(c.setting, c.value);
        EXPECT_EQ(IsOtdrTraceViewDue(*manager_, c.function), c.due) << c.function;
    }
}

// Runs touch handling on a second thread while this one draws, as the menu and display tasks do.
// The thread makes 200 rounds of grab, drag and release, and the display loop goes on until they
// are done. The final checks cover only the range of the steps; a data race itself would show
// under a tool such as ThreadSanitizer.
TEST_F(OtdrRootContainerTest, TouchFromTheMenuTaskDoesNotRaceTheDisplayStep)
{
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    std::atomic<bool> stop{false};
    std::thread menuTask([this, &stop] {
        const cGTComponent& cursor = *root_->GetCursorInformation();
        // The thread has its own result slot, so the fixture's hit_ is not shared between threads.
        cGTComponent* hit = nullptr;
        for (int32_t i = 0; i < 200; ++i) {
            GtPointerEvent grab{cursor.GetX() + cursor.GetWidth() - 5, cursor.GetY(), kRootPointerPress, &hit};
            root_->DispatchPointer(grab);
            // Alternates between the bottom of the screen and y 100, so the steps are pushed both
            // ways and the layout keeps changing under the drawing thread.
            GtPointerEvent drag{300, i % 2 == 0 ? 599 : 100, kRootPointerPress, &hit};
            root_->DispatchPointer(drag);
            GtPointerEvent release{300, 300, kRootPointerRelease, &hit};
            root_->DispatchPointer(release);
        }
        // Set after the last release, so the drawing loop overlaps the touches to their end.
        stop.store(true);
    });
    while (!stop.load()) {
        // The window is attached and detached in each pass, around the step and the value update
        // that draw.
        AttachWindow(1);
        DrawTraceViewStep(*manager_, false, true);
        root_->OnTraceValueChanged();
        DetachWindow(1);
    }
    // Joined before the steps are read, and before root_ is reset by TearDown.
    menuTask.join();
    EXPECT_GE(COtdrRootContainer::GetDividerSteps(), 0);
    // Layout 0 is in use from SetUp, and there the divider stops at 3 steps.
    EXPECT_LE(COtdrRootContainer::GetDividerSteps(), 3);
}

} // namespace
