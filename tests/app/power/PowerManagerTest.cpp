/*
 * Tests the power manager at three levels. CPowerManager is called directly, first without a
 * context and then with one over fake hardware. The free functions are then run over the PC
 * drivers and with the real kernel tasks, in fresh processes because their objects are shared by
 * the whole process. Last, the task's MainLoop runs on the test's own thread with a
 * RecordingManager, which notes each call and ends the loop by raising the end bit of the shared
 * manager event.
 */
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/kernel/KernelTestSupport.h"

#include "app/power/PowerManagement.h"
#include "app/power/PowerManager.h"
#include "app/power/TaskOfPowerManager.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/LcdDriver.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/drivers/RtcDriver.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using lumidoc::app::power::test::FakePowerHardware;
using lumidoc::app::power::test::TestWallClock;

TEST(PowerManagerTest, WithoutAContextAnswersTheFixedDefaults)
{
    // Without a context the setters do nothing and the getters return fixed answers: state code 6,
    // null texts and false or 0. ResetInputs and NotifyActivity still return true.
    CPowerManager manager(nullptr);
    manager.Start();
    manager.Update(true, true, true);
    manager.SetPowerSaveTimeOnAc(10);
    manager.SetBacklightLevelOnBattery(2);
    EXPECT_TRUE(manager.ResetInputs());
    EXPECT_TRUE(manager.NotifyActivity());
    EXPECT_EQ(manager.GetPowerStateCode(), 6);
    EXPECT_EQ(manager.GetBatteryVoltageText(), nullptr);
    EXPECT_EQ(manager.GetTemperatureText(), nullptr);
    EXPECT_FALSE(manager.SetDisplayPower(true));
    EXPECT_FALSE(manager.GetSleepOnAc());
    EXPECT_FALSE(manager.SetHighTemperatureLimit(50.0));
    EXPECT_FALSE(manager.SetSleepHooks(true, true));
    EXPECT_FALSE(manager.IsInPowerSave());
    EXPECT_EQ(manager.IsAcAdapterConnected(), 0);
    EXPECT_EQ(manager.CheckBatteryPresent(), 0);
}

TEST(PowerManagerTest, ForwardsToItsContext)
{
    TestWallClock clock;
    auto hardware = std::make_unique<FakePowerHardware>();
    // The hardware is moved into the context below, which then owns it. This plain pointer is good
    // only as long as the manager lives.
    FakePowerHardware* fake = hardware.get();
    fake->ac = kAcNormal;
    fake->voltage = 12345;
    CPowerManager manager(std::make_unique<CStateContext>(std::move(hardware)));
    manager.Start();
    EXPECT_EQ(manager.IsAcAdapterConnected(), 1);
    // The reading of 12345 is shown as a decimal number with three places.
    EXPECT_STREQ(manager.GetBatteryVoltageText(), "12.345");
    manager.SetBacklightLevelOnAc(2);
    EXPECT_EQ(fake->GetBacklight(), 128);
    // The wall clock is moved on by one second per poll by hand, so the state can advance without
    // real waiting.
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1);
        manager.Update(false, false, false);
    }
    EXPECT_EQ(manager.GetPowerStateCode(), 4);
    // The result says whether the display was already off: false for the first call, true for the
    // repeat.
    EXPECT_FALSE(manager.SetDisplayPower(false));
    EXPECT_TRUE(manager.SetDisplayPower(false));
    EXPECT_TRUE(manager.NotifyActivity()); // the display was off
}

TEST(PowerFacadeTest, MapsBacklightLevelsAndStateCodes)
{
    // Only 1 to 3 pass through; other levels become 0, including 255.
    const std::pair<int32_t, int32_t> levels[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                                  {4, 0}, {-1, 0}, {255, 0}};
    for (const auto& [level, mapped] : levels) {
        EXPECT_EQ(MapBacklightLevel(level), mapped) << level;
    }
    const std::pair<int32_t, int32_t> codes[] = {{0, 0}, {3, 3}, {5, 5}, {6, 6},
                                                 {7, 7}, {8, 6}, {-1, 6}, {1000, 6}};
    // Codes 0 to 7 pass through. Others become 6, the code a manager without a context gives.
    for (const auto& [code, mapped] : codes) {
        EXPECT_EQ(MapPowerStateCode(code), mapped) << code;
    }
}

// Reads the brightness back from the LCD driver itself, as the first word of the block that
// request 29 fills. This shows that a level went all the way through the facade and the manager.
int32_t LcdBrightness()
{
    uint8_t block[4]{};
    LcdDriverIoctl(29, block);
    return lumidoc::drivers::BlockWord(block, 0);
}

void CheckFacadeOverTheDrivers()
{
    ASSERT_EQ(LcdOpen(), 0);
    StartPowerManagement();
    // On battery: the PC's driver reports no adapter.
    EXPECT_EQ(IsAcAdapterConnected(), 0);
    const int32_t code = GetPowerStateCode();
    EXPECT_TRUE(code >= 0 && code <= 7) << code;

    // Levels outside 1 to 3 reach the manager as 0, whose value is 255.
    const std::pair<int32_t, int32_t> levels[] = {{2, 128}, {4, 255}, {2, 128}, {-1, 255}, {1, 224}};
    // The valid level 2 before each invalid one puts the brightness back to 128, so each 255 must
    // come from the call just made and cannot be left over.
    for (const auto& [level, brightness] : levels) {
        SetBacklightLevelOnBattery(level);
        EXPECT_EQ(LcdBrightness(), brightness) << level;
    }

    // Before the task's loop runs, activity is not passed on.
    EXPECT_FALSE(SetDisplayPower(false));
    // The false result and the next call together show that the activity was dropped and did not
    // light the display.
    EXPECT_FALSE(NotifyUserActivity());
    EXPECT_TRUE(SetDisplayPower(false)); // still off
}

TEST(PowerFacadeTest, LevelsAndTextsOverThePcDrivers)
{
    EXPECT_IN_FRESH_PROCESS(CheckFacadeOverTheDrivers());
}

void CheckActivityOnceTheLoopRuns()
{
    TestWallClock clock;
    // On the adapter, as the shell reports once it runs: on battery the PC's
    // empty level settles after a few polls and the machine rightly shuts down.
    SetSupplyState(1);
    StartPowerManagement();
    // A short interval, set before the task is created, makes the polls follow each other quickly.
    GetPowerManagerTask().SetPollInterval(2);
    ASSERT_EQ(CreatePowerManagementObjects(), 0);
    clock.Advance(60); // PowerOn's second has passed
    // Under a loaded machine the first polls can come late: the waits allow 30 s.
    // Once the loop has run the machine out of PowerOn, activity lights the
    // display it finds off.
    bool lit = false;
    for (int i = 0; i < 15000 && !lit; ++i) {
        // The display is switched off before each try, because activity is only reported as true
        // when it finds the display off and the loop has started.
        SetDisplayPower(false);
        lit = NotifyUserActivity();
        if (!lit) {
            lumidoc::os::SleepMs(2);
        }
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(GetPowerManagerTask().IsLoopRunning());

    // A new output routine gets every output on the next poll, although
    // nothing changed.
    static std::atomic<int32_t> codesSeen{0};
    // The counter is static so that this lambda needs no capture and can serve as a plain
    // callback. It is atomic because the task's thread raises it while the test's thread reads it.
    SetPowerOutputCallback([](int32_t kind, int32_t) {
        if (kind == kPowerOutputStateCode) {
            codesSeen.fetch_add(1);
        }
    });
    for (int i = 0; i < 15000 && codesSeen.load() == 0; ++i) {
        lumidoc::os::SleepMs(2);
    }
    EXPECT_GE(codesSeen.load(), 1);
}

TEST(PowerFacadeTest, ActivityIsPassedOnOnceTheLoopRuns)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckActivityOnceTheLoopRuns());
}

void CheckObjectsCreated()
{
    ASSERT_EQ(CreatePowerManagementObjects(), 0);
    COsObjectRegistry* registry = GetOsObjectRegistry();
    const int32_t managerEvent = GetPowerManagerEvent().GetKernelId();
    const int32_t rtcEvent = GetRtcIntEvent().GetKernelId();
    EXPECT_GE(managerEvent, 1);
    EXPECT_GE(rtcEvent, 1);
    // The registry has to lead from the kernel id back to the very same front-end object, so
    // addresses are compared.
    EXPECT_EQ(registry->GetEvent(managerEvent), &GetPowerManagerEvent());
    EXPECT_GE(GetEventId(AppEvent::PowerOffEvent), 1);
    EXPECT_EQ(registry->GetEvent(GetEventId(AppEvent::PowerOffEvent)),
              &GetEventFrontEnd(AppEvent::PowerOffEvent));
    const int32_t managerTask = GetTaskId(AppTask::PowerManagement);
    const int32_t offTask = GetTaskId(AppTask::PowerOffTask);
    ASSERT_GE(managerTask, 1);
    ASSERT_GE(offTask, 1);
    EXPECT_EQ(registry->GetTask(managerTask), &GetPowerManagerTask());
    EXPECT_EQ(registry->GetTask(offTask), &GetPowerOffTask());
    EXPECT_STREQ(OsGetTaskName(managerTask), "PowerManagement");
    EXPECT_STREQ(OsGetTaskName(offTask), "PowerOffTask");

    // The clock's interrupt handler raises bit 0x01 of "RtcIntEv".
    StartPowerManagement();
    // Calls the registered handler directly in place of a real clock interrupt. The result would
    // be false if StartPowerManagement had registered none.
    EXPECT_TRUE(lumidoc::drivers::CallInterruptHandler(kRtcInterruptEntry, 0));
    uint32_t flags = 0;
    GetRtcIntEvent().ReadFlags(&flags);
    EXPECT_EQ(flags, 0x01u);
}

TEST(PowerFacadeTest, CreatesTheNamedObjectsAndRegistersTheClockHandler)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckObjectsCreated());
}

// ---- The power-manager task's loop, run on the test's thread ----------------

// Records the polls; raises the end bit after the last one wanted.
class RecordingManager : public CPowerManager {
public:
    // The base class gets no context, so nothing reaches any hardware and only the overrides below
    // have an effect.
    RecordingManager() : CPowerManager(nullptr) {}

    void Update(bool measuring, bool printing, bool forceRefresh) override
    {
        updates.emplace_back(measuring, printing, forceRefresh);
        // The bit is raised from within the poll, on the loop's own thread. The loop sees it when
        // it next looks at the event, so exactly this many polls are recorded.
        if (static_cast<int>(updates.size()) == endAfterUpdates) {
            GetPowerManagerEvent().SetFlags(kPowerManagerEnd);
        }
    }
    bool NotifyActivity() override
    {
        ++activities;
        // Lets a test end the loop through an activity bit, without waiting for a number of polls.
        if (endOnActivity) {
            GetPowerManagerEvent().SetFlags(kPowerManagerEnd);
        }
        return true;
    }
    void SetWakeAlarmCallback(WakeAlarmCallback callback) override { wakeAlarm = callback; }

    // Each entry holds measuring, printing and forceRefresh, in that order.
    std::vector<std::tuple<bool, bool, bool>> updates;
    int endAfterUpdates = 3;
    bool endOnActivity = false;
    int activities = 0;
    WakeAlarmCallback wakeAlarm = nullptr;
};

// Registers only the event and starts no task, so MainLoop can run on the test's thread without a
// second loop taking its bits.
void CreateManagerEvent()
{
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredEvent(&id, &GetPowerManagerEvent(), "PowerManagerEv"), 0);
}

void CheckPollsWithoutStatusRoutine()
{
    CreateManagerEvent();
    RecordingManager manager;
    CTaskOfPowerManager task(manager);
    // Init hands the manager WaitRtcInterrupt as its wake alarm routine; the recorded pointer
    // proves it.
    EXPECT_EQ(task.Init(), 0);
    EXPECT_EQ(manager.wakeAlarm, &WaitRtcInterrupt);
    EXPECT_FALSE(task.IsLoopRunning());
    task.SetPollInterval(1);
    task.MainLoop();
    // The flag stays set after MainLoop has returned, so it tells that the loop was entered, not
    // that it is still active.
    EXPECT_TRUE(task.IsLoopRunning());
    const std::tuple<bool, bool, bool> quiet{false, false, false};
    EXPECT_EQ(manager.updates, (std::vector<std::tuple<bool, bool, bool>>{quiet, quiet, quiet}));
}

TEST(PowerManagerTaskTest, PollsWithMeasuringAndPrintingFalseWithoutAStatusRoutine)
{
    EXPECT_IN_FRESH_PROCESS(CheckPollsWithoutStatusRoutine());
}

void BusyStatus(bool* measuring, bool* printing)
{
    *measuring = true;
    *printing = true;
}

void CheckStatusRoutineAndForcedRefresh()
{
    CreateManagerEvent();
    RecordingManager manager;
    CTaskOfPowerManager task(manager);
    task.SetPollInterval(1);
    // The setter returns the routine it replaces: null here, and BusyStatus at the end of the
    // test.
    EXPECT_EQ(task.SetStatusCallback(BusyStatus), nullptr);
    // Requested before the loop starts. The first poll passes it on and clears it, so only the
    // first of the three entries has forceRefresh true.
    task.RequestForcedRefresh();
    task.MainLoop();
    const std::vector<std::tuple<bool, bool, bool>> expected = {
        {true, true, true}, {true, true, false}, {true, true, false}};
    EXPECT_EQ(manager.updates, expected);
    EXPECT_EQ(task.SetStatusCallback(nullptr), &BusyStatus);
}

TEST(PowerManagerTaskTest, StatusRoutineFillsTheFlagsAndAForcedRefreshIsPassedOnce)
{
    EXPECT_IN_FRESH_PROCESS(CheckStatusRoutineAndForcedRefresh());
}

void CheckEventBits()
{
    CreateManagerEvent();
    // The event bits present when the loop starts, and the number of polls and activity calls
    // expected by its end.
    struct Case {
        uint32_t bits;
        size_t updates;
        int activities;
    };
    // The loop ends on the bit the activity raises; the poll interval is too
    // long to matter.
    const Case cases[] = {
        {kPowerManagerActivity, 1, 1},                     // activity, then a poll
        {kPowerManagerActivity | kPowerManagerWake, 0, 1}, // a wake skips the poll
        {kPowerManagerEnd | kPowerManagerActivity, 0, 0},  // the end comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        RecordingManager manager;
        manager.endOnActivity = true;
        CTaskOfPowerManager task(manager);
        task.SetPollInterval(60000);
        // The bits are set together before the loop starts, so it finds them all at once and the
        // test shows the order in which it serves them.
        GetPowerManagerEvent().SetFlags(c.bits);
        // With the activity bit alone, NotifyActivity raises the end bit, one poll still follows
        // and then the loop stops. With the wake bit added that poll is left out. With the end bit
        // set from the start neither call is made.
        task.MainLoop();
        EXPECT_EQ(manager.updates.size(), c.updates);
        EXPECT_EQ(manager.activities, c.activities);
    }
}

TEST(PowerManagerTaskTest, ServesActivityWakeAndEndBits)
{
    EXPECT_IN_FRESH_PROCESS(CheckEventBits());
}

} // namespace
