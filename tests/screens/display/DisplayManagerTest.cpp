/*
 * Drives a display manager through its setters and checks which root container becomes current,
 * which redraw and refresh flags are raised, and how views, layouts and notices step back. The
 * current root follows from the display mode, the instrument status, the display settings and the
 * OTDR view together, so the tests set these first and then compare GetCurrentRoot with the root
 * of a slot. Status and settings are held outside the manager and have to be reset separately from
 * it. The last two tests cover the event map walk, which joins the events of consecutive traces
 * into numbered items.
 */
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/display/EventMapWalk.h"
#include "screens/display/StatusContainer.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

#include <gtest/gtest.h>

#include <array>

#include <vector>

using namespace lumidoc::screens::test;

class DisplayManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearScreenTestStatus();
        manager_ = &MakeScreenTestManager();
        manager_->SetOtdrView(0);
        manager_->ResetOtdrScreen();
        manager_->SetDisplayMode(0);
        manager_->SetCalibrationView(0);
        // Cleared last, so that a request raised by the resets above cannot be mistaken for one
        // raised by the test.
        manager_->SetRefreshRequest(0);
    }
    // The status is reached through a global accessor, so a flag such as warm-up would otherwise
    // outlive the test that set it.
    void TearDown() override { ClearScreenTestStatus(); }

    CRedrawingContainer* Root(RootSlot slot) const { return manager_->GetRoot(slot); }
    // Set anew by SetUp for each test; the fixture does not delete it.
    CDisplayManager* manager_ = nullptr;
};

TEST_F(DisplayManagerTest, PowerRootsTakeTheirPeriodicUpdateAsAPowerMeterChange)
{
    // Each of the three power-meter roots forwards the periodic event to
    // its power-meter handler: the status bar's blink phase flips.
    for (const RootSlot slot : {RootSlot::PowerMeter, RootSlot::PowerMeterMemory, RootSlot::LsPowerCalibrate}) {
        CRedrawingContainer* root = Root(slot);
        ASSERT_NE(root, nullptr);
        // The lookup goes by id and the cast then checks the class, so another component under the
        // same id fails the test too.
        auto* bar = dynamic_cast<CStatusContainer*>(root->FindChildById(CStatusContainer::kId));
        ASSERT_NE(bar, nullptr) << static_cast<int>(slot);
        const uint8_t before = bar->GetBlinkPhase();
        root->OnPeriodicUpdate();
        EXPECT_NE(bar->GetBlinkPhase(), before) << static_cast<int>(slot);
        // A second update brings the phase back, which shows that it alternates between two values
        // and that each update flips it just once.
        root->OnPeriodicUpdate();
        EXPECT_EQ(bar->GetBlinkPhase(), before) << static_cast<int>(slot);
    }
}

TEST_F(DisplayManagerTest, BuildRootsMakesTwentyRootsInOrder)
{
    // Listed in RootSlot order. Ids are not unique: 35 stands at slots 13, 14 and 15, so a root
    // has to be told apart by its slot and not by its id.
    constexpr int32_t kIds[kRootCount] = {0, 1, 42, 29, 20, 24, 39, 40, 41, 38, 34, 43, 44, 35, 35, 35, 45, 49, 55, 58};
    for (int32_t i = 0; i < kRootCount; ++i) {
        CRedrawingContainer* root = Root(static_cast<RootSlot>(i));
        ASSERT_NE(root, nullptr) << i;
        EXPECT_EQ(root->GetId(), kIds[i]) << i;
        // The warm-up root is the one on plane 2; the others share plane 1.
        EXPECT_EQ(root->GetPlaneId(), i == static_cast<int32_t>(RootSlot::WarmUp) ? 2 : 1) << i;
        EXPECT_EQ(root->GetWidth(), 800);
        EXPECT_EQ(root->GetHeight(), 600);
    }
    EXPECT_NE(manager_->GetTopRoot()->GetStatusBar(), nullptr);
    EXPECT_EQ(manager_->GetTopRoot()->FindChildById(2), manager_->GetTopRoot()->GetStatusBar());
    manager_->SetNoticeKind(3);
    manager_->SetRefreshRequest(1);
    // Building again on a manager already in use also clears the notice kind and the refresh
    // request, which were set to 3 and 1 just before.
    manager_->BuildRoots();
    EXPECT_EQ(manager_->GetNoticeKind(), 0);
    EXPECT_EQ(manager_->GetRefreshRequest(), 0);
}

TEST_F(DisplayManagerTest, CurrentRootTable)
{
    // One row of inputs and the root they must select. A row can change one display setting; the
    // others are 0 while it runs.
    struct Case {
        const char* name;
        int32_t mode;
        bool warmUp;
        bool filePrinting;
        bool fileListUpdating;
        bool calibrationView;
        DisplaySetting setting;
        int32_t settingValue;
        int32_t otdrView;
        RootSlot expected;
    };
    // Rows without a setting of their own name TraceCount with value 0, which rewrites a word that
    // the fill has already cleared.
    const DisplaySetting none = DisplaySetting::TraceCount;
    // The order in which inputs are weighed differs by mode. With the calibration view on and
    // PowerMeterMemoryView at 1, mode 5 shows the memory root but mode 9 the calibration root.
    // Warm-up overrides the mode in each mode tried, and a file list update keeps mode 7 on the
    // project root even with tool 2 chosen. OTDR view 2 brings up the measurement conditions in
    // modes 1 and 4 and in mode 7 with tool 1, while modes 2 and 8 ignore it.
    const Case kCases[] = {
        {"warm-up mode 0", 0, true, false, false, false, none, 0, 0, RootSlot::WarmUp},
        {"warm-up mode 5", 5, true, false, false, false, none, 0, 0, RootSlot::WarmUp},
        {"warm-up mode 13", 13, true, false, false, false, none, 0, 0, RootSlot::WarmUp},
        {"mode 0", 0, false, false, false, false, none, 0, 0, RootSlot::Top},
        {"mode 0 file print", 0, false, true, false, false, none, 0, 0, RootSlot::Otdr},
        {"mode 2", 2, false, false, false, false, none, 0, 0, RootSlot::PowerMonitor},
        {"mode 3", 3, false, false, false, false, none, 0, 0, RootSlot::LightSource},
        {"mode 5", 5, false, false, false, false, none, 0, 0, RootSlot::PowerMeter},
        {"mode 5 memory", 5, false, false, false, true, DisplaySetting::PowerMeterMemoryView, 1, 0,
         RootSlot::PowerMeterMemory},
        {"mode 5 calibration", 5, false, false, false, true, none, 0, 0, RootSlot::LsPowerCalibrate},
        {"mode 6", 6, false, false, false, false, none, 0, 0, RootSlot::VisibleLightSource},
        {"mode 7 project", 7, false, false, false, false, none, 0, 0, RootSlot::MultiFiber},
        {"mode 7 tool 2", 7, false, false, false, false, DisplaySetting::MultiFiberTool, 2, 0, RootSlot::PowerMeter},
        {"mode 7 tool 3", 7, false, false, false, false, DisplaySetting::MultiFiberTool, 3, 0, RootSlot::FiberScope},
        {"mode 7 tool 1", 7, false, false, false, false, DisplaySetting::MultiFiberTool, 1, 1, RootSlot::EventList},
        {"mode 7 list updating", 7, false, false, true, false, DisplaySetting::MultiFiberTool, 2, 0,
         RootSlot::MultiFiber},
        {"mode 8", 8, false, false, false, false, none, 0, 0, RootSlot::FaultLocator},
        {"mode 9", 9, false, false, false, false, none, 0, 0, RootSlot::MultiFiberLossTest},
        {"mode 9 calibration", 9, false, false, false, true, DisplaySetting::PowerMeterMemoryView, 1, 0,
         RootSlot::LsPowerCalibrate},
        {"mode 9 memory", 9, false, false, false, false, DisplaySetting::PowerMeterMemoryView, 2, 0,
         RootSlot::PowerMeterMemory},
        {"mode 10", 10, false, false, false, false, none, 0, 0, RootSlot::IPTest},
        {"mode 11", 11, false, false, false, false, none, 0, 0, RootSlot::FiberScope},
        {"mode 12 view 1", 12, false, false, false, false, DisplaySetting::EventMapView, 1, 0, RootSlot::EventList},
        {"mode 12 view 2", 12, false, false, false, false, DisplaySetting::EventMapView, 2, 0, RootSlot::Otdr},
        {"mode 12 view 0", 12, false, false, false, false, DisplaySetting::EventMapView, 0, 0,
         RootSlot::EventMapping},
        {"mode 13 state 1 list", 13, false, false, false, false, DisplaySetting::ScheduleState, 1, 1,
         RootSlot::EventList},
        {"mode 13 state 1", 13, false, false, false, false, DisplaySetting::ScheduleState, 1, 0, RootSlot::Otdr},
        {"mode 13 state 2", 13, false, false, false, false, DisplaySetting::ScheduleState, 2, 1, RootSlot::Otdr},
        {"mode 13 idle", 13, false, false, false, false, DisplaySetting::ScheduleState, 0, 0,
         RootSlot::ScheduleMeasurement},
        {"mode 1 view 0", 1, false, false, false, false, none, 0, 0, RootSlot::Otdr},
        {"mode 1 view 1", 1, false, false, false, false, none, 0, 1, RootSlot::EventList},
        {"mode 4 view 2", 4, false, false, false, false, none, 0, 2, RootSlot::MeasureCondition},
        {"mode 1 view 2", 1, false, false, false, false, none, 0, 2, RootSlot::MeasureCondition},
        {"mode 7 tool 1 view 2", 7, false, false, false, false, DisplaySetting::MultiFiberTool, 1, 2,
         RootSlot::MeasureCondition},
        {"mode 7 project view 2", 7, false, false, false, false, none, 0, 2, RootSlot::MultiFiber},
        {"mode 2 view 2", 2, false, false, false, false, none, 0, 2, RootSlot::PowerMonitor},
        {"mode 8 view 2", 8, false, false, false, false, none, 0, 2, RootSlot::FaultLocator},
        {"mode 1 view 3", 1, false, false, false, false, none, 0, 3, RootSlot::Otdr},
    };
    for (const Case& c : kCases) {
        // The fill must come before the row's own setting, or it would wipe it.
        ScreenTestSettings().fill(0);
        SetScreenTestSetting(c.setting, c.settingValue);
        CInstrumentStatus& status = GetInstrumentStatus();
        // All three flags are written for each row, so a true one does not carry over into the
        // next.
        status.SetWarmUpRunning(c.warmUp);
        status.SetFilePrinting(c.filePrinting);
        status.SetFileListUpdating(c.fileListUpdating);
        manager_->SetCalibrationView(c.calibrationView ? 1 : 0);
        manager_->SetOtdrView(c.otdrView);
        manager_->SetDisplayMode(c.mode);
        // Compares pointers, since several roots share an id.
        EXPECT_EQ(manager_->GetCurrentRoot(), Root(c.expected)) << c.name;
    }
}

TEST_F(DisplayManagerTest, MenuFunctionMap)
{
    // Indexed by menu function. The function is not the mode: function 8 gives mode 11 and
    // function 11 gives mode 9, while functions 1 and 4 both give mode 1.
    constexpr int32_t kModes[] = {0, 1, 2, 3, 1, 5, 6, 7, 11, 8, 0, 9, 10, 12, 13};
    for (int32_t function = 0; function <= 14; ++function) {
        EXPECT_EQ(DisplayModeForMenuFunction(function), kModes[function]) << function;
    }
    // One past the last function gives -1 rather than a mode.
    EXPECT_EQ(DisplayModeForMenuFunction(15), -1);
    // SetDisplayMode also writes the view byte of the power meter memory root, a root that modes 5
    // and 9 both use: 0 for mode 9, 1 for mode 5.
    manager_->SetDisplayMode(9);
    EXPECT_EQ(manager_->GetPowerMeterMemoryRoot()->GetViewByte(), 0);
    manager_->SetDisplayMode(5);
    EXPECT_EQ(manager_->GetPowerMeterMemoryRoot()->GetViewByte(), 1);
    // The flag is lowered first, so a pending refresh below can come only from entering mode 1.
    manager_->GetOtdrRoot()->GetTracePanel()->SetWaveRedrawFlag(0);
    manager_->SetDisplayMode(1);
    EXPECT_TRUE(manager_->GetOtdrRoot()->IsTraceRefreshPending());
}

TEST_F(DisplayManagerTest, FlagAccessorsRefuseOutOfRangeValues)
{
    // 13 is accepted and 14 is not; a refused value leaves the old one in place instead of being
    // clamped or reset.
    manager_->SetStatusMode(13);
    manager_->SetStatusMode(14);
    EXPECT_EQ(manager_->GetStatusMode(), 13);
    manager_->SetNoticeKind(2);
    // A refused notice must have no side effects: the kind, the status mode and the refresh
    // request all stay as they were.
    manager_->ShowNotice(8);
    EXPECT_EQ(manager_->GetNoticeKind(), 2);
    EXPECT_EQ(manager_->GetStatusMode(), 13);
    EXPECT_EQ(manager_->GetRefreshRequest(), 0);
    manager_->SetOtdrView(7);
    EXPECT_EQ(manager_->GetOtdrView(), 0);
}

TEST_F(DisplayManagerTest, UnchangedViewSetsNoRedrawFlag)
{
    CWaveManagementContainer& trace = *manager_->GetOtdrRoot()->GetTracePanel();
    manager_->SetOtdrView(1);
    // The change from view 0 to 1 may have raised the flag, so it is lowered before the call under
    // test.
    trace.SetWaveRedrawFlag(0);
    CWaveManagementContainer& locatorTrace = *manager_->GetFaultLocatorRoot()->GetTracePanel();
    locatorTrace.SetWaveRedrawFlag(0);
    // Setting the view it already has must not cost a redraw.
    manager_->SetOtdrView(1);
    EXPECT_FALSE(manager_->GetOtdrRoot()->IsTraceRefreshPending());
    // A real change marks the trace panels of both the OTDR root and the fault locator root.
    manager_->SetOtdrView(0);
    EXPECT_TRUE(manager_->GetOtdrRoot()->IsTraceRefreshPending());
    EXPECT_EQ(locatorTrace.GetWaveRedrawFlag(), 1);
    trace.SetWaveRedrawFlag(0);
    manager_->SetOtdrView(0);
    EXPECT_FALSE(manager_->GetOtdrRoot()->IsTraceRefreshPending());
}

namespace {
// A child that counts the redraws of its root.
class RedrawCounter : public cGTComponent {
public:
    // Id 90 is the handle by which the test takes the counter out of its root again.
    RedrawCounter() : cGTComponent(90, 0, 0, 1, 1, nullptr) {}
    void Redraw() override { ++redraws; }
    int32_t redraws = 0;
};
} // namespace

TEST_F(DisplayManagerTest, ShowNoticeRedrawsTheRootCurrentBeforeTheReset)
{
    RedrawCounter listCounter;
    RedrawCounter otdrCounter;
    // The roots are given the address of a local object, so each AddChild needs its RemoveChild
    // before the test ends.
    ASSERT_EQ(manager_->GetEventListRoot()->AddChild(&listCounter), 0);
    ASSERT_EQ(manager_->GetOtdrRoot()->AddChild(&otdrCounter), 0);
    // The event list on show: the notice resets the OTDR screen to the trace
    // view, but the redraw goes to the root taken before.
    manager_->SetDisplayMode(1);
    manager_->SetOtdrView(1);
    ASSERT_EQ(manager_->GetCurrentRoot(), Root(RootSlot::EventList));
    manager_->ShowNotice(5);
    EXPECT_EQ(listCounter.redraws, 1);
    EXPECT_EQ(otdrCounter.redraws, 0);
    // Besides storing its kind, a notice sets the status mode to 1, returns the OTDR view to 0 and
    // asks for a refresh.
    EXPECT_EQ(manager_->GetNoticeKind(), 5);
    EXPECT_EQ(manager_->GetStatusMode(), 1);
    EXPECT_EQ(manager_->GetOtdrView(), 0);
    EXPECT_EQ(manager_->GetRefreshRequest(), 1);
    // Kind 0 puts the status mode back to 0. The view is 0 by now, so the current root is the OTDR
    // root and its counter moves this time.
    manager_->ShowNotice(0);
    EXPECT_EQ(manager_->GetStatusMode(), 0);
    EXPECT_EQ(otdrCounter.redraws, 1);
    manager_->GetEventListRoot()->RemoveChild(90);
    manager_->GetOtdrRoot()->RemoveChild(90);
}

TEST_F(DisplayManagerTest, StepBackView)
{
    ScreenTestSettings().fill(0);
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    // Layout 0 in the trace view: nothing.
    EXPECT_EQ(manager_->StepBackView(), 0);
    EXPECT_EQ(manager_->GetRefreshRequest(), 0);
    // Layout 5 goes to 4 and repaints.
    manager_->GetOtdrRoot()->SetLayoutMode(5);
    // The display mode is still 0 from SetUp, so the step acts on the OTDR root's layout without
    // that root having been selected by mode.
    EXPECT_EQ(manager_->StepBackView(), 1);
    EXPECT_EQ(manager_->GetOtdrRoot()->GetLayoutMode(), 4);
    EXPECT_EQ(manager_->GetRefreshRequest(), 1);
    // The event list in layout 0 goes back to the trace view.
    manager_->SetRefreshRequest(0);
    // Layout 4 could itself step back to 0, so it is cleared to leave the view as the only thing
    // to step back from.
    manager_->GetOtdrRoot()->SetLayoutMode(0);
    manager_->SetOtdrView(1);
    EXPECT_EQ(manager_->StepBackView(), 1);
    EXPECT_EQ(manager_->GetOtdrView(), 0);
    EXPECT_EQ(manager_->GetRefreshRequest(), 1);
}

// The measurement conditions (sub-view 2) give way to the trace through the
// step-back, reset and return operations, and to the list or the trace
// through the event-list switches.
TEST_F(DisplayManagerTest, MeasurementConditionsLeaveByStepBackResetAndListSwitches)
{
    ScreenTestSettings().fill(0);
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    manager_->SetDisplayMode(1);
    // One way of leaving the conditions and the OTDR view it must end in. The lambdas capture
    // nothing, so they fit a plain function pointer.
    struct Case {
        const char* name;
        void (*leave)(CDisplayManager&);
        uint16_t view;
    };
    // The argument of the two switch functions is not a view number: 2 asks for the trace, which
    // is view 0, and 1 asks for the list, which is view 1.
    const Case kCases[] = {
        {"step back", [](CDisplayManager& m) { m.StepBackView(); }, 0},
        {"reset", [](CDisplayManager& m) { m.ResetOtdrScreen(); }, 0},
        {"return to trace", [](CDisplayManager& m) { m.ReturnToTraceScreen(); }, 0},
        {"sub-view trace", [](CDisplayManager& m) { m.SwitchOtdrSubView(2); }, 0},
        {"sub-view list", [](CDisplayManager& m) { m.SwitchOtdrSubView(1); }, 1},
        {"list screen trace", [](CDisplayManager& m) { m.SwitchEventListView(2); }, 0},
        {"list screen list", [](CDisplayManager& m) { m.SwitchEventListView(1); }, 1},
    };
    for (const Case& c : kCases) {
        manager_->ShowMeasurementConditions();
        ASSERT_EQ(manager_->GetCurrentRoot(), Root(RootSlot::MeasureCondition)) << c.name;
        // The request was lowered at the end of the previous round, so a 1 here comes from showing
        // the conditions.
        EXPECT_EQ(manager_->GetRefreshRequest(), 1) << c.name;
        c.leave(*manager_);
        EXPECT_EQ(manager_->GetOtdrView(), c.view) << c.name;
        EXPECT_NE(manager_->GetCurrentRoot(), Root(RootSlot::MeasureCondition)) << c.name;
        // The list cases end in view 1; the reset starts the next case from the trace again.
        manager_->ResetOtdrScreen();
        manager_->SetRefreshRequest(0);
    }
}

TEST_F(DisplayManagerTest, LayoutStepsBack)
{
    struct Case {
        int32_t from;
        int32_t eventMapView;
        int32_t to;
    };
    // Layouts 5, 7 and 9 go down by one, and 1, 3, 4, 6, 8 and 10 go straight to 0, so 9 takes two
    // steps: 9, 8, 0. Layout 2 depends on the event map view: it goes to 1 when that is 2, and to
    // 10 when it is 0.
    constexpr Case kCases[] = {{0, 0, 0}, {3, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}, {10, 0, 0},
                               {2, 2, 1}, {2, 0, 10}, {5, 0, 4}, {7, 0, 6}, {9, 0, 8}, {1, 0, 0}};
    for (const Case& c : kCases) {
        SetScreenTestSetting(DisplaySetting::EventMapView, c.eventMapView);
        manager_->GetOtdrRoot()->SetLayoutMode(c.from);
        // Only layout 0 reports that there was no step to take.
        EXPECT_EQ(manager_->GetOtdrRoot()->StepLayoutBack(), c.from != 0) << c.from;
        EXPECT_EQ(manager_->GetOtdrRoot()->GetLayoutMode(), c.to) << c.from;
    }
    SetScreenTestSetting(DisplaySetting::EventMapView, 0);
}

TEST_F(DisplayManagerTest, LauncherAvailability)
{
    struct Case {
        int32_t function;
        int32_t memoryView;
        bool expected;
    };
    // Of the functions listed, 1, 2, 5 and 11 allow the launcher, and 5 loses it once the memory
    // view is open.
    constexpr Case kCases[] = {{0, 0, false}, {1, 0, true}, {2, 0, true},  {5, 0, true},   {5, 1, false},
                               {7, 0, false}, {8, 0, false}, {10, 0, false}, {13, 0, false}, {14, 0, false},
                               {11, 0, true}};
    manager_->SetDisplayMode(1);
    for (const Case& c : kCases) {
        ScreenTestSettings().fill(0);
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        SetScreenTestSetting(DisplaySetting::PowerMeterMemoryView, c.memoryView);
        EXPECT_EQ(manager_->IsLauncherAvailable(), c.expected) << c.function;
    }
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    SetScreenTestSetting(DisplaySetting::PowerMeterMemoryView, 0);
    // Function 1 was available in the trace view; with the event list showing, the same function
    // is refused.
    manager_->SetOtdrView(1);
    EXPECT_FALSE(manager_->IsLauncherAvailable());
}

TEST_F(DisplayManagerTest, PowerMeterQueries)
{
    struct Case {
        int32_t code;
        double seconds;
    };
    // Codes 0 to 4 choose an interval. Codes outside that range, here 5 and -1, fall back to 1
    // second, the same as code 1.
    constexpr Case kIntervals[] = {{0, 0.5}, {1, 1.0}, {2, 2.0}, {3, 5.0}, {4, 10.0}, {5, 1.0}, {-1, 1.0}};
    for (const Case& c : kIntervals) {
        SetScreenTestSetting(DisplaySetting::PowerMeterLogInterval, c.code);
        EXPECT_DOUBLE_EQ(manager_->GetPowerLogIntervalSeconds(), c.seconds) << c.code;
    }
    // Code 6 lies past the last step and falls back to 1, the step of code 0.
    constexpr int32_t kSteps[] = {1, 2, 5, 10, 20, 50, 1};
    for (int32_t code = 0; code <= 6; ++code) {
        SetScreenTestSetting(DisplaySetting::PowerMeterStepCodeA, code);
        EXPECT_EQ(manager_->QueryPowerMeterCodeA(), kSteps[code]) << code;
    }
}

TEST(EventMapWalkTest, ItemsOverTraces)
{
    // Trace 1 ends at 1000; two events at 100 form one item; an event of
    // trace 2 before 1000 is dropped; one at the junction joins trace 1's
    // last item.
    const std::vector<EventMapEvent> first = {{0, 10}, {100, 120}, {100, 130}, {990, 1010}};
    const std::vector<EventMapEvent> second = {{500, 520}, {1000, 1005}, {1500, 1510}, {2500, 2510}};
    const EventMapTrace traces[] = {{1000, first}, {2000, second}};
    // The items are position 0, the pair at 100, the one at 990 joined by the junction event at
    // 1000, and the one at 1500. The event at 2500 is left out because trace 2 ends at 2000.
    EXPECT_EQ(CountEventMapItems(traces), 4);
    const EventMapItemAt item1 = FindEventMapItem(traces, 1);
    EXPECT_TRUE(item1.found);
    // Traces and events are counted from 0. Of the two events at 100, the first stands for the
    // item.
    EXPECT_EQ(item1.trace, 0);
    EXPECT_EQ(item1.event, 1);
    const EventMapItemAt item3 = FindEventMapItem(traces, 3);
    EXPECT_EQ(item3.trace, 1);
    // The event number is the place in the trace's own list, dropped events included: 1500 is
    // number 2 although 500 was skipped.
    EXPECT_EQ(item3.event, 2);
    // The junction event joins item 2 and stands for it.
    const EventMapItemAt item2 = FindEventMapItem(traces, 2);
    EXPECT_EQ(item2.trace, 1);
    EXPECT_EQ(item2.event, 1);
    // Four items are numbered 0 to 3, so 4 is the first that is not found.
    EXPECT_FALSE(FindEventMapItem(traces, 4).found);
    // The collected table holds the replacing entry.
    std::array<EventMapItemAt, 6> items{};
    ASSERT_EQ(CollectEventMapItems(traces, items), 4);
    EXPECT_EQ(items[2].trace, 1);
    EXPECT_EQ(items[2].event, 1);
    EXPECT_EQ(items[3].event, 2);
    std::array<EventMapItemAt, 2> few{};
    // A table too small for all four items is filled to its end, and the result is the number
    // stored rather than the number that exist.
    EXPECT_EQ(CollectEventMapItems(traces, few), 2);
}

TEST(EventMapWalkTest, AtMostOneHundredAndOneItems)
{
    std::vector<EventMapEvent> events;
    for (int32_t i = 0; i < 150; ++i) {
        // Positions run from 0 to 1490 in steps of 10, all different and well before the trace's
        // end at 10000, so nothing is joined or dropped and only the cap reduces 150 to 101.
        events.push_back({i * 10, i * 10 + 5});
    }
    const EventMapTrace traces[] = {{10000, events}};
    EXPECT_EQ(CountEventMapItems(traces), 101);
    // With 101 items the last number is 100; the search obeys the same cap as the count.
    EXPECT_TRUE(FindEventMapItem(traces, 100).found);
    EXPECT_FALSE(FindEventMapItem(traces, 101).found);
}
