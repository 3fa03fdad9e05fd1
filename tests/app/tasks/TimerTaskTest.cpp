/*
 * Runs the timer task tick by tick with scripted parameter words and an injected clock, then
 * checks the requests, notices and event bits the ticks leave behind. The check functions create
 * the task objects first; those with a rig also register the gram kinds before building it, then
 * drive it through Ticks, which empties two queues after each tick. Kernel objects, script, clock
 * and recorded output calls are process-wide, so each check gets a fresh process. One check runs
 * the real loop on a thread instead.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfTimer.h"
#include "params/AcquisitionRunKind.h"
#include "platform/status/DisplayFlags.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/os/Os.h"
#include "platform/status/ScheduleTimerHolder.h"

#include <thread>

namespace timer_task_test {

using namespace lumidoc::test;

// A container of the areas the timer reads: scripted words for Menu,
// Acquisition, PowerMeter and System, the real Schedule and File grams.
constexpr GramSlotFill kTimerTestSlots[] = {
    {kAreaFile, GramKind::Upnp},     {kAreaSystem, GramKind::Upnp},   {kAreaAcquisition, GramKind::Upnp},
    {kAreaMenu, GramKind::Upnp},     {kAreaPowerMeter, GramKind::Upnp}, {kAreaSchedule, GramKind::Upnp},
};

class TimerTestContainer : public CGram {
public:
    TimerTestContainer() { FillSlots(kTimerTestSlots); }
};

// Four areas are wrapped in ScriptedWorkerGram, so a check chooses what the timer reads by area
// and function number, as SetValue(kAreaPowerMeter, 37, 3) does. File and Schedule stay real
// because CheckScheduleStart sets a drive and start fields on them and reads results back.
void RegisterTimerTestGrams()
{
    RegisterBaseGrams();
    RegisterGramKind(kAreaFile, GramKind::Upnp, &MakeGram<CFileBaseGram>);
    RegisterGramKind(kAreaSchedule, GramKind::Upnp, &MakeGram<CScheduleBaseGram>);
    RegisterGramKind(kAreaSystem, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CSystemBaseGram>>);
    RegisterGramKind(kAreaAcquisition, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CAcquisitionBaseGram>>);
    RegisterGramKind(kAreaMenu, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CMenuBaseGram>>);
    RegisterGramKind(kAreaPowerMeter, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CPowerMeterBaseGram>>);
}

// At namespace scope because the clock source is a plain function pointer without state. Ticks do
// not advance this time; a check moves it by storing here.
std::atomic<int64_t> timerTestNow{0};
int64_t TimerTestClock()
{
    return timerTestNow.load();
}

struct OutputCall {
    CGram* container;
    int64_t measurementTime;
};
std::vector<OutputCall>& OutputCalls()
{
    static std::vector<OutputCall> calls;
    return calls;
}
int32_t RecordOutputPreparation(CGram& container, int64_t measurementTime)
{
    OutputCalls().push_back({&container, measurementTime});
    return 0;
}

// The timer with its containers on a fresh kernel and an injected clock.
struct TimerRig {
    // The containers are declared before the timer, so they are built first and destroyed last,
    // and the pointers handed to the timer stay valid for its whole life.
    TimerTestContainer sync;
    TimerTestContainer file;
    CTaskOfTimer timer;

    TimerRig()
    {
        timer.SetSyncContainer(&sync);
        timer.SetFileContainer(&file);
        // With UTC the start fields and the hour of an output do not depend on the time zone of
        // the machine.
        lumidoc::os::SetTimeZone("UTC");
        lumidoc::os::SetWallClockSource(&TimerTestClock);
        SetScheduleOutputPreparation(&RecordOutputPreparation);
    }
    // Runs ticks and takes what each left in "Timer2SyncQ" and "DispQ".
    void Ticks(int32_t count, std::vector<std::pair<uint32_t, Notice>>* sync,
               std::vector<std::pair<uint32_t, uint16_t>>* display = nullptr)
    {
        for (int32_t i = 0; i < count; ++i) {
            // Read before Tick, so a message is listed under the count the tick began with; the
            // first tick of a new rig is 0.
            const uint32_t n = timer.GetTickCount();
            timer.Tick();
            // The message is taken before sync is tested, so the queue is emptied even when the
            // caller passes null. Left there, it would make the timer's next request be dropped.
            if (auto request = TakeMessage(AppQueue::Timer2SyncQ, AppEvent::SyncTaskEv, kSyncTaskTimer, 0);
                request && sync != nullptr) {
                sync->push_back({n, AsNotice(*request)});
            }
            if (auto notice = TakeMessage(AppQueue::DispQ, AppEvent::DispTaskEv, kDispTaskRequest, 0);
                notice && display != nullptr) {
                EXPECT_EQ(notice->area, kAreaDisplay);
                EXPECT_EQ(notice->function, 43u);
                EXPECT_EQ(notice->origin, kOriginLocal);
                display->push_back({n, notice->GetValue16()});
            }
        }
    }
};

bool TakeEventBit(AppEvent event, uint32_t bit)
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(event), &flags);
    // The mask names the bits to keep, so other bits of the same event survive: after taking
    // kAcqTaskTimerTick, CheckScreenAndWakeJobs can still take kAcqTaskTenSecondCheck.
    OsClearEventFlags(GetEventId(event), ~bit);
    return (flags & bit) != 0;
}

void CheckScheduleStart()
{
    CreateWorkerTaskObjects();
    RegisterTimerTestGrams();
    TimerRig rig;
    CScheduleBaseGram& schedule = *rig.sync.GetScheduleGram();
    // Set on the file container only; finding 2 in the sync container later shows that taking the
    // run carried the drive across.
    rig.file.GetFileGram()->SetDrive(2);
    GetInstrumentStatus().SetScheduleMeasurement(true);
    schedule.SetIntervalMinutes(15);
    schedule.SetDurationDays(2);
    // LocalTime counts years from 1900 and months from 0, while the schedule holds calendar
    // numbers: now + 25 becomes 2023, 11, 14, 22, 13, 45. The closing assertion checks that the
    // fields turn back into the same second; a failure leaves just this lambda, not the whole
    // check.
    const auto setStart = [&](int64_t seconds) {
        const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(seconds);
        schedule.SetStartYear(t.year + 1900);
        schedule.SetStartMonth(t.month + 1);
        schedule.SetStartDay(t.day);
        schedule.SetStartHour(t.hour);
        schedule.SetStartMinute(t.minute);
        schedule.SetStartSecond(t.second);
        ASSERT_EQ(schedule.GetStartTime(), seconds);
    };
    CScheduleTimerHolder& holder = GetScheduleTimerHolder();

    // 25 s ahead: the display is woken and the run waits for its start.
    const int64_t now = 1'700'000'000; // 20 s past a whole minute
    timerTestNow = now;
    setStart(now + 25);
    holder.Arm();
    std::vector<std::pair<uint32_t, Notice>> posted;
    TakeEventBit(AppEvent::DispTaskEv, kDispTaskThirtySecond);
    rig.Ticks(1, &posted);
    EXPECT_TRUE(TakeEventBit(AppEvent::DispTaskEv, kDispTaskThirtySecond));
    EXPECT_TRUE(holder.IsArmed());
    EXPECT_EQ(holder.GetNextTime(), now + 25);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(OutputCalls().empty());

    // 3 s ahead (on the next schedule pass, 1 s later): the run is taken
    // with its start as the first measurement's time, and the output of
    // that hour is prepared; the measurement waits for the start.
    rig.Ticks(9, &posted);
    // Nine ticks complete the second begun by tick 0, so the single tick below, count 10, runs the
    // next schedule pass and is the first to see the new time and start.
    timerTestNow = now + 1;
    const int64_t start = now + 4;
    setStart(start);
    rig.Ticks(1, &posted);
    EXPECT_FALSE(holder.IsArmed());
    EXPECT_EQ(holder.GetPeriod(), 15 * 60);
    EXPECT_EQ(holder.GetEndTime(), start + 2 * 86400);
    EXPECT_EQ(holder.GetNextTime(), start);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(rig.sync.GetFileGram()->GetDrive(), 2);
    ASSERT_EQ(OutputCalls().size(), 1u);
    EXPECT_EQ(OutputCalls()[0].container, &rig.file);
    EXPECT_EQ(OutputCalls()[0].measurementTime, start);

    // At the start the first measurement is posted, named by the start.
    timerTestNow = start;
    rig.Ticks(10, &posted);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (Notice{kAreaAcquisition, 1, 0}));
    EXPECT_EQ(holder.GetLastStart(), start);
    EXPECT_EQ(holder.GetNextTime(), start + 15 * 60);
    EXPECT_EQ(OutputCalls().size(), 1u);

    // Nothing more until the period has passed; then Acquisition 91 for the
    // multi-wavelength kind.
    posted.clear();
    timerTestNow = start + 60;
    rig.Ticks(10, &posted);
    EXPECT_TRUE(posted.empty());
    WorkerGramScript::Get().SetValue(kAreaAcquisition, 15, 3);
    timerTestNow = start + 15 * 60 + 1;
    rig.Ticks(10, &posted);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, (Notice{kAreaAcquisition, 91, 0}));
    // The clock stands one second past the grid, yet the last start is start + 900 and the next
    // start + 1800, so a late pass does not shift the measurements that follow.
    EXPECT_EQ(holder.GetLastStart(), start + 15 * 60);
    EXPECT_EQ(holder.GetNextTime(), start + 30 * 60);

    // The first measurement of the next hour (22:13 UTC at the start)
    // prepares that hour's output, by the measurement's grid time.
    for (int32_t m = 2; m <= 4; ++m) {
        // The start is 22:13:24, so m = 2 and 3 give 22:43:24 and 22:58:24, still in the hour
        // already prepared; m = 4 gives 23:13:24 and makes the second call.
        timerTestNow = start + m * 15 * 60;
        rig.Ticks(10, &posted);
    }
    ASSERT_EQ(OutputCalls().size(), 2u);
    EXPECT_EQ(OutputCalls()[1].measurementTime, start + 4 * 15 * 60);

    // After the end time the schedule's end is posted.
    posted.clear();
    WorkerGramScript::Get().SetValue(kAreaAcquisition, 15, 0);
    // The end lies at now + 4 s + 2 days, so this time is almost a day past it, and the end
    // request must come before anything else posted.
    timerTestNow = now + 3 * 86400;
    rig.Ticks(10, &posted);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0].second, (Notice{kAreaSchedule, 18, 0}));
    GetInstrumentStatus().SetScheduleMeasurement(false);
}

void CheckLoggingAndAlert()
{
    CreateWorkerTaskObjects();
    RegisterTimerTestGrams();
    TimerRig rig;
    WorkerGramScript& script = WorkerGramScript::Get();

    // Interval choice 3: one logging request every 5 s (50 ticks).
    script.SetValue(kAreaPowerMeter, 37, 3);
    PowerMeterLoggingArmed.store(0);
    GetInstrumentStatus().SetOpticalPowerMeterLogging(true);
    std::vector<std::pair<uint32_t, Notice>> posted;
    rig.Ticks(200, &posted);
    std::vector<uint32_t> ticks;
    for (const auto& [n, notice] : posted) {
        EXPECT_EQ(notice, (Notice{kAreaPowerMeter, 39, 0}));
        ticks.push_back(n);
    }
    // The request falls on tick 45 of each 50, so the first comes 4.5 s after tick 0, and 200
    // ticks hold four.
    EXPECT_EQ(ticks, (std::vector<uint32_t>{45, 95, 145, 195}));
    EXPECT_EQ(PowerMeterLoggingArmed.load(), 1);
    GetInstrumentStatus().SetOpticalPowerMeterLogging(false);

    // (9, 94, 0) every 0.5 s only while Acquisition 15 is 1 and the
    // deferred alert is set.
    const struct {
        uint16_t kind;
        uint8_t alert;
        size_t expected;
    } cases[] = {{1, 1, 2}, {1, 0, 0}, {2, 1, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        script.SetValue(kAreaAcquisition, 15, c.kind);
        GetInstrumentStatus().SetDeferredAlert(c.alert);
        posted.clear();
        // Ten ticks are 1 s and hold two half-second slots, hence 2 for kind 1 with the alert; a
        // case lacking either condition expects 0.
        rig.Ticks(10, &posted);
        EXPECT_EQ(posted.size(), c.expected) << c.kind << " " << int(c.alert);
        for (const auto& entry : posted) {
            EXPECT_EQ(entry.second, (Notice{kAreaAcquisition, 94, 0}));
        }
    }
    GetInstrumentStatus().SetDeferredAlert(0);

    // A request meeting an occupied mailbox is dropped.
    GramFunctionRequest filler{};
    // Ticks has emptied the queue, so the filler is accepted and becomes the message that blocks
    // the next post; the non-zero result reports the drop.
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::Timer2SyncQ), &filler, sizeof filler), kOsOk);
    EXPECT_NE(CTaskOfTimer::PostTimerRequest(kAreaPowerMeter, 39, 0), 0);
}

void CheckFileAccessBlink()
{
    CreateWorkerTaskObjects();
    RegisterTimerTestGrams();
    TimerRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();
    std::vector<std::pair<uint32_t, uint16_t>> notices;
    status.SetFileAccessBusy(true);
    rig.Ticks(30, nullptr, &notices);
    std::vector<uint16_t> values;
    std::vector<uint32_t> at;
    for (const auto& [n, value] : notices) {
        values.push_back(value);
        at.push_back(n);
    }
    // One notice every five ticks. The first three carry 0, then 1 and 0 alternate, so the first 1
    // comes only with the 20th busy tick, count 19.
    EXPECT_EQ(values, (std::vector<uint16_t>{0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(at, (std::vector<uint32_t>{4, 9, 14, 19, 24, 29}));

    status.SetFileAccessBusy(false);
    notices.clear();
    rig.Ticks(40, nullptr, &notices);
    // Of the eight five-tick slots in these 40 ticks just two carry a notice. The last one is 0,
    // so the indicator is not left at 1 once the file access is over.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].second, 0);
    EXPECT_EQ(rig.timer.GetFileBlinkCounter(), 0);

    // The file-access flag holds the indicator as it is.
    status.SetFileAccessBusy(true);
    status.SetFileAccessFlag(1);
    notices.clear();
    rig.Ticks(20, nullptr, &notices);
    EXPECT_TRUE(notices.empty());
    status.SetFileAccessFlag(0);
    status.SetFileAccessBusy(false);
}

void CheckStopBitEndsTheLoop()
{
    CreateWorkerTaskObjects();
    CTaskOfTimer timer;
    OsSetEventFlags(GetEventId(AppEvent::PowerOn2TimerEvent), kPowerOnMenuReady);
    std::thread loop([&] { timer.MainLoop(); });
    uint32_t flags = 0;
    // The half-second display wake shows the loop ticking.
    ASSERT_EQ(OsWaitEventFlags(GetEventId(AppEvent::DispTaskEv), kDispTaskHalfSecond, kOsEventWaitAny, &flags,
                               5000),
              kOsOk);
    OsSetEventFlags(GetEventId(AppEvent::TimerStopEvent), kTimerStop);
    loop.join();
    // Read after the join, when the loop thread can no longer change it. The half-second wake
    // takes five ticks of 0.1 s, hence at least 5.
    const uint32_t ticks = timer.GetTickCount();
    EXPECT_GE(ticks, 5u);
    OsReadEventFlags(GetEventId(AppEvent::PowerOn2TimerEvent), &flags);
    EXPECT_EQ(flags & kPowerOnMenuReady, 0u);
    OsReadEventFlags(GetEventId(AppEvent::TimerStopEvent), &flags);
    EXPECT_EQ(flags & kTimerStop, 0u);
}


// Screens the timer asks; counts what it is told.
class RecordingTimerScreen : public ITimerTaskScreen {
public:
    // The answers start as true, and closing the dialog does not change errorDialog, so the timer
    // goes on seeing an open dialog and dialogsClosed can count repeats.
    bool otdrCurrent = true;
    bool memoryCurrent = true;
    bool errorDialog = true;
    int32_t highlightsEnded = 0;
    int32_t dialogsClosed = 0;
    bool IsOtdrRootCurrent() override { return otdrCurrent; }
    bool IsPowerMeterMemoryRootCurrent() override { return memoryCurrent; }
    bool IsErrorDialogActive() override { return errorDialog; }
    void EndOtdrHighlight() override { ++highlightsEnded; }
    void CloseErrorDialog() override { ++dialogsClosed; }
};

void CheckScreenAndWakeJobs()
{
    CreateWorkerTaskObjects();
    RegisterTimerTestGrams();
    TimerRig rig;
    RecordingTimerScreen screen;
    rig.timer.SetScreen(&screen);
    AcquisitionRunKind.store(4);
    WorkerGramScript& script = WorkerGramScript::Get();
    script.SetValue(kAreaMenu, 21, 2);
    script.SetValue(kAreaSystem, 34, 1);

    // Tick 0: the run's tick, the 30 s display wake, the ten-second job.
    std::vector<std::pair<uint32_t, Notice>> posted;
    rig.Ticks(1, &posted);
    EXPECT_TRUE(TakeEventBit(AppEvent::AcqTaskEvent, kAcqTaskTimerTick));
    EXPECT_TRUE(TakeEventBit(AppEvent::AcqTaskEvent, kAcqTaskTenSecondCheck));
    EXPECT_TRUE(TakeEventBit(AppEvent::DispTaskEv, kDispTaskThirtySecond));
    rig.Ticks(1, &posted);
    EXPECT_FALSE(TakeEventBit(AppEvent::AcqTaskEvent, kAcqTaskTenSecondCheck));

    // The highlight ends after three seconds: once, with a refresh.
    DisplayRefreshPending.store(0);
    script.SetValue(kAreaMenu, 21, 1);
    // Arms the countdown at 3. The passes at m = 10, 20 and 30 take it to 2, 1 and 0, and reaching
    // 0 ends the highlight.
    rig.timer.ArmHighlightTimeout();
    rig.Ticks(28, &posted); // ticks 2 .. 29: m = 10, 20, 30
    EXPECT_EQ(screen.highlightsEnded, 1);
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
    EXPECT_EQ(rig.timer.GetHighlightCountdown(), 0);
    rig.Ticks(20, &posted);
    EXPECT_EQ(screen.highlightsEnded, 1);
    // The pass at m = 40 moves the countdown from 0 to -1, where it rests: m = 50 neither lowers
    // it nor ends the highlight again.
    EXPECT_EQ(rig.timer.GetHighlightCountdown(), -1);

    // The error dialog closes every fourth second while System 34 is 1.
    EXPECT_EQ(screen.dialogsClosed, 1); // at m = 40: the countdown 3 started at 10
    EXPECT_EQ(AnalysisDone.load(), 1);

    // The memory screen's request every 0.2 s while the meter runs.
    script.SetValue(kAreaMenu, 21, 5);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
    posted.clear();
    rig.Ticks(4, &posted);
    EXPECT_EQ(posted.size(), 2u);
    for (const auto& entry : posted) {
        EXPECT_EQ(entry.second, (Notice{kAreaPowerMeter, 94, 0}));
    }
    EXPECT_TRUE(TakeEventBit(AppEvent::OpticalPowerMeterTaskEvent, kOpticalPowerMeterTaskMeasureTick));
    GetInstrumentStatus().SetOpticalPowerMeterRunning(false);
    AcquisitionRunKind.store(0);
}

} // namespace timer_task_test

TEST(TimerTaskTest, HighlightCountdown)
{
    CTaskOfTimer timer;
    // Arming raises the countdown to 3 but does not shorten a longer one: 0, 2 and -1 become 3,
    // while 5 stays 5.
    EXPECT_EQ(timer.GetHighlightCountdown(), 0);
    timer.ArmHighlightTimeout();
    EXPECT_EQ(timer.GetHighlightCountdown(), 3);
    timer.SetHighlightCountdown(2);
    timer.ArmHighlightTimeout();
    EXPECT_EQ(timer.GetHighlightCountdown(), 3);
    timer.SetHighlightCountdown(5);
    timer.ArmHighlightTimeout();
    EXPECT_EQ(timer.GetHighlightCountdown(), 5);
    timer.SetHighlightCountdown(-1);
    timer.ArmHighlightTimeout();
    EXPECT_EQ(timer.GetHighlightCountdown(), 3);
}

TEST(TimerTaskTest, ScheduleMeasuresFromItsStartOrWaits)
{
    EXPECT_IN_FRESH_PROCESS(timer_task_test::CheckScheduleStart());
}

TEST(TimerTaskTest, LoggingEveryFiveSecondsAndDeferredAlert)
{
    EXPECT_IN_FRESH_PROCESS(timer_task_test::CheckLoggingAndAlert());
}

TEST(TimerTaskTest, FileAccessBlink)
{
    EXPECT_IN_FRESH_PROCESS(timer_task_test::CheckFileAccessBlink());
}

TEST(TimerTaskTest, StopBitEndsTheLoop)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(timer_task_test::CheckStopBitEndsTheLoop());
}

TEST(TimerTaskTest, ScreenAndWakeJobs)
{
    EXPECT_IN_FRESH_PROCESS(timer_task_test::CheckScreenAndWakeJobs());
}
