/*
 * Drives the key handlers for mode changes, the PIN lock, the fibre scope, power adjustment and
 * loss tests, and checks what they leave behind. A test seeds the recorded store by area and
 * function number, calls a handler, then compares the posts, messages and opened views. Views have
 * to be registered under a role first, so that a handler can find them and their open count can be
 * read. Lock flags, light source flags and the loss test switch outlive a single call, so the
 * fixture puts them back around each test.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "engine/fiberscope/FiberScopeManager.h"

#include <utility>

namespace {

using namespace callback_test;

// RunLockedAction takes a plain function address, which can carry no test object, so the run count
// sits at namespace scope and SetUp zeroes it.
int gLockedRuns = 0;
void CountLockedRun()
{
    ++gLockedRuns;
}

class ModeAndLockActionsTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        gLockedRuns = 0;
        // An unlock or a pending action left from an earlier test would change whether the next
        // one is asked for the PIN, so both flags and the pending entry start empty.
        StartUnlocked = 0;
        SettingUnlocked = 0;
        PendingLockedAction = PendingLock{};
        host.adminPin = "0042";
        GetInstrumentStatus().SetOpticalLightSourceOn(false);
        GetInstrumentStatus().SetVisibleLightSourceOn(false);
    }
    void TearDown() override
    {
        GetInstrumentStatus().SetOpticalLightSourceOn(false);
        // PreviousProjectRunsThroughTheLossTestSwitch installs a switch function; clearing it
        // keeps that function from running in a later test.
        SetLossTestMenuSwitch(nullptr);
        CallbackTest::TearDown();
    }
};

// The same call is made twice with only the light source flag changed. While it is on, message
// 1032 appears and no view opens; once it is off, Menu 21 becomes 1 and the view opens.
TEST_F(ModeAndLockActionsTest, OtdrKeyRefusedWhileALaserIsOn)
{
    RoleView& otdr = Register(MenuViewRole::OtdrMenu);
    GetInstrumentStatus().SetOpticalLightSourceOn(true);
    OpenOtdrFunction();
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{1032});
    EXPECT_TRUE(store.PostedTo(kAreaMenu).size() == 1);
    EXPECT_EQ(otdr.opened, 0);
    GetInstrumentStatus().SetOpticalLightSourceOn(false);
    OpenOtdrFunction();
    EXPECT_EQ(store.Get(kAreaMenu, 21), 1);
    EXPECT_EQ(otdr.opened, 1);
}

// Network 1 is the gate: until it is set the key only shows message 68, afterwards Menu 21 becomes
// 12 and the view opens.
TEST_F(ModeAndLockActionsTest, IpTestNeedsAValidNetwork)
{
    RoleView& ipTest = Register(MenuViewRole::IpTestMenu);
    OpenIpTestFunction();
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{68});
    EXPECT_EQ(ipTest.opened, 0);
    store.Set(kAreaNetwork, 1, 1);
    OpenIpTestFunction();
    EXPECT_EQ(store.Get(kAreaMenu, 21), 12);
    EXPECT_EQ(ipTest.opened, 1);
}

// In mode 1 the first correct PIN runs the waiting action and is remembered, so the second action
// runs with no new PIN view.
TEST_F(ModeAndLockActionsTest, LockModeOneAsksOnceUntilTheModeIsSetAgain)
{
    RoleView& pinEntry = Register(MenuViewRole::LockCodeField4);
    store.Set(kAreaSystem, 44, 1);
    RunLockedAction(&CountLockedRun);
    EXPECT_EQ(pinEntry.opened, 1);
    EXPECT_EQ(gLockedRuns, 0);
    SetLockPinEntry(42); // compared as "0042"
    EXPECT_EQ(gLockedRuns, 1);
    RunLockedAction(&CountLockedRun);
    EXPECT_EQ(gLockedRuns, 2);
    EXPECT_EQ(pinEntry.opened, 1);
    // Setting the mode again forgets the unlock even though the value is still 1, so the next
    // action waits and the count stays at 2.
    SetStartLockMode(1);
    RunLockedAction(&CountLockedRun);
    EXPECT_EQ(pinEntry.opened, 2);
    EXPECT_EQ(gLockedRuns, 2);
}

// Mode 2 remembers no unlock: after the correct PIN has run one action, the next one opens the PIN
// view again and waits.
TEST_F(ModeAndLockActionsTest, LockModeTwoAsksEveryTimeAndAWrongPinRunsNothing)
{
    RoleView& pinEntry = Register(MenuViewRole::LockCodeField4);
    store.Set(kAreaSystem, 44, 2);
    RunLockedAction(&CountLockedRun);
    SetLockPinEntry(43);
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{931});
    EXPECT_EQ(gLockedRuns, 0);
    // The wrong entry 43 left the action pending, so 42 runs it without another RunLockedAction
    // call.
    SetLockPinEntry(42);
    EXPECT_EQ(gLockedRuns, 1);
    RunLockedAction(&CountLockedRun);
    EXPECT_EQ(pinEntry.opened, 2);
    EXPECT_EQ(gLockedRuns, 1);
    // With mode 0 the action runs at once. The count goes from 1 to 2, not 3, so the action still
    // waiting from the previous call is not run along with it.
    store.Set(kAreaSystem, 44, 0);
    RunLockedAction(&CountLockedRun);
    EXPECT_EQ(gLockedRuns, 2);
}

// The requested mode is held back until the PIN is accepted: System 45 stays 0, then becomes 2.
// SettingUnlocked stays 0, so accepting this PIN does not count as a lasting unlock.
TEST_F(ModeAndLockActionsTest, LockModeTwinAppliesTheModeAfterThePin)
{
    Register(MenuViewRole::LockCodeField8);
    RequestSettingLockMode(2);
    EXPECT_EQ(store.Get(kAreaSystem, 45), 0);
    SetLockPinEntry(42);
    EXPECT_EQ(store.Get(kAreaSystem, 45), 2);
    EXPECT_EQ(SettingUnlocked, 0);
}

TEST_F(ModeAndLockActionsTest, ReferencesAreTruncatedTowardZero)
{
    // The last decimal digit is dropped, not rounded or floored: -1234 gives -1230, where a floor
    // would give -1240, and 9 gives 0. A value already on a ten, such as -10, passes unchanged.
    const std::pair<int32_t, int32_t> cases[] = {{1234, 1230}, {-1234, -1230}, {9, 0}, {-10, -10}};
    for (const auto& [value, sent] : cases) {
        SetPowerMeterReference(value);
        SetPowerCheckerReference(value);
        EXPECT_EQ(store.Get(kAreaPowerMeter, 8), sent) << value;
        EXPECT_EQ(store.Get(kAreaPowerMonitor, 6), sent) << value;
    }
}

// RunLossTestMenuSwitch calls whatever function was installed and reports that one ran. Here it
// posts MultiFiberLossTest 2 and moves from the first loss test menu to the second, which ends up
// on top.
TEST_F(ModeAndLockActionsTest, PreviousProjectRunsThroughTheLossTestSwitch)
{
    RoleView& first = Register(MenuViewRole::MultiCoreLossTestMenu);
    RoleView& second = Register(MenuViewRole::SecondMultiCoreLossTestMenu);
    first.mask = 0x100;
    OpenRoleView(MenuViewRole::MultiCoreLossTestMenu);
    SetLossTestMenuSwitch(&ExecuteFunction22_2AndSwitchMenu);
    EXPECT_TRUE(RunLossTestMenuSwitch());
    EXPECT_EQ(store.PostedTo(kAreaMultiFiberLossTest), (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    EXPECT_EQ(second.opened, 1);
    EXPECT_EQ(GetMenuManager().GetTopView(), &second);
}

TEST_F(ModeAndLockActionsTest, OtdrStartCorrectsTheAutoSaveKindBehindTheLock)
{
    Register(MenuViewRole::LockCodeField6);
    store.Set(kAreaAcquisition, 34, 1);
    store.Set(kAreaFile, 23, 5);
    store.Set(kAreaFile, 25, 2);
    store.Set(kAreaSystem, 44, 2);
    ExecuteWithOperationLock(0);
    // store.Set seeds values without recording a post, so an empty list proves that the file
    // settings are left alone until the PIN is accepted. After it, File 23 goes from 5 to 0 and
    // File 25 from 2 to 1.
    EXPECT_TRUE(store.PostedTo(kAreaFile).empty());
    SetLockPinEntry(42);
    EXPECT_EQ(store.Get(kAreaFile, 23), 0);
    EXPECT_EQ(store.Get(kAreaFile, 25), 1);
}

// In mode 14 the start key acts as a stop key while a schedule is measuring: it posts Schedule 18
// rather than starting anything.
TEST_F(ModeAndLockActionsTest, ScheduleModeStartKeyStopsARunningSchedule)
{
    store.Set(kAreaMenu, 21, 14);
    GetInstrumentStatus().SetScheduleMeasurement(true);
    ExecuteWithOperationLock(0);
    GetInstrumentStatus().SetScheduleMeasurement(false);
    EXPECT_EQ(store.PostedTo(kAreaSchedule), (std::vector<std::pair<int32_t, int32_t>>{{18, 0}}));
}

TEST_F(ModeAndLockActionsTest, FiberScopeJudgeAndStop)
{
    using Posted = std::vector<std::pair<int32_t, int32_t>>;
    CFiberScopeManager& manager = GetFiberScopeManager();
    FiberScopeAnalysisRequested.store(0);
    ClearFiberScopeMenuState();
    RequestFiberScopeAnalysis();
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 1);
    // The live picture is captured first (no probe delivers one to freeze),
    // and the capture is kept for the Save keys.
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{11, 2}, {13, 0}}));
    EXPECT_EQ(GetFiberScopeMenuState(), 2);
    // Emptying the record leaves only the posts of the next request to compare. State 2 already
    // marks a held picture, so no second capture (11 with 2) goes out.
    store.sets.clear();
    RequestFiberScopeAnalysis();
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{13, 0}})) << "a held picture is judged as it is";

    store.sets.clear();
    manager.StartLive();
    // With argument 0 a live probe makes the call a no-op: nothing is posted and the kept state 2
    // survives.
    SendFunction14_11ForFiberScope(0);
    EXPECT_TRUE(store.PostedTo(kAreaFiberScope).empty()) << "the probe is live";
    EXPECT_EQ(GetFiberScopeMenuState(), 2);
    // Once the manager holds a picture, the same call posts 11 with 0 and clears both the menu
    // state and the analysis request.
    manager.Hold();
    SendFunction14_11ForFiberScope(0);
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{11, 0}})) << "a held picture goes live again";
    EXPECT_EQ(GetFiberScopeMenuState(), 0);
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 0);
    store.sets.clear();
    manager.StartLive();
    SendFunction14_11ForFiberScope(1);
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{11, 0}})) << "forced";
    // The manager was left live by StartLive, so its display state is reset for the tests that
    // follow.
    manager.ResetDisplayState();
}

// The Video/Still radio of the probe menus: "Still" holds a picture once
// and keeps the capture, "Video" returns to the live picture and forgets it.
TEST_F(ModeAndLockActionsTest, FiberScopeStillAndVideoKeepTheCaptureState)
{
    using Posted = std::vector<std::pair<int32_t, int32_t>>;
    ClearFiberScopeMenuState();
    // The argument reads against the function name: 1 takes the Still side and posts 11 with 2, 0
    // takes the Video side and posts 11 with 0. The repeated call finds the picture already held
    // and posts nothing.
    SetFiberScopeLive(1);
    SetFiberScopeLive(1);
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{11, 2}})) << "one capture";
    EXPECT_EQ(GetFiberScopeMenuState(), 2);
    store.sets.clear();
    SetFiberScopeLive(0);
    EXPECT_EQ(store.PostedTo(kAreaFiberScope), (Posted{{11, 0}}));
    EXPECT_EQ(GetFiberScopeMenuState(), 0);
}

TEST_F(ModeAndLockActionsTest, PowerAdjustKeysTakeThePortBySide)
{
    store.Set(kAreaMenu, 21, 3);
    store.Set(kAreaLightSource, 0, 2);
    store.Set(kAreaLightSource, 11, 5);
    struct Case {
        void (*key)();
        bool ready;
        int32_t port;
    };
    // The port depends on both the key and the readiness of the light source: the source key gives
    // port 0 when not ready and 1 when ready, while the slave key gives 1 when not ready.
    const Case cases[] = {
        {StartSourceAdjustment, false, 0},
        {StartSourceAdjustment, true, 1},
        {StartSlaveSourceAdjustment, false, 1},
    };
    for (const Case& c : cases) {
        host.lightSourceReady = c.ready;
        c.key();
        EXPECT_EQ(store.Get(kAreaLightSource, 15), c.port) << c.ready;
        EXPECT_EQ(store.Get(kAreaDisplay, 40), 5) << "the light source's own wavelength";
    }
}

TEST_F(ModeAndLockActionsTest, CancelledLossTestStartsAPendingProjectAgain)
{
    // The flag value doubles as the expected count: pending 0 must cause no database reset,
    // pending 1 exactly one.
    for (const uint8_t pending : {0, 1}) {
        host.databaseResets = 0;
        GetProjectMenuState().ProjectSetupPending.store(pending);
        CancelLossTest();
        EXPECT_EQ(host.databaseResets, pending);
    }
    GetProjectMenuState().ProjectSetupPending.store(0);
}

} // namespace
