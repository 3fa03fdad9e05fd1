/*
 * Drives the optical power meter task against scripted grams and a recording measurement, and
 * checks the notices it sends, the acknowledges it gives and the channels it measures. Work
 * reaches the task as requests on its queue or as event bits; results come back through the notify
 * mailbox, which is a queue plus one event flag. The script fixes what a dispatch answers and
 * which values the task reads, while the recorder fixes what a measuring step answers. Script,
 * recorder, meter data and task are shared by the whole process, so each check runs in a process
 * of its own. Within a check, inputs are set before the request or bit that uses them, and an
 * acknowledge is awaited before side effects are read.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfOpticalPowerMeter.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/areas/CalibratePowerMeterBaseGram.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

namespace optical_power_meter_task_test {

using namespace lumidoc::test;

// Measurement operations that answer scripted step results per channel and
// record what the task asked of them.
class RecordingOpmMeasurement : public IOpticalPowerMeterMeasurement {
public:
    void StartController(CGram&) override { Count(started); }
    int32_t MeasureChannel(CGram&, uint16_t channel) override
    {
        std::lock_guard lock(mutex);
        channels.push_back(channel);
        // The channel indexes a two-entry array, so only channels 0 and 1 may be measured here.
        // The result stays in place until the next SetStepResults, so repeated ticks get the same
        // answer.
        return stepResult[channel];
    }
    void UpdateReading(CGram&) override { Count(readingUpdates); }
    void UpdateMeasurement(CGram&) override { Count(measurementUpdates); }
    void StoreCalibrationValues(CGram&) override { Count(calibrationStores); }
    void StoreAdjustValues(CGram&) override { Count(adjustStores); }

    bool WaitStarted()
    {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so a start that happened before this call still
        // counts. After five seconds without one the result is false.
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return started > 0; });
    }
    std::vector<uint16_t> TakeChannels()
    {
        std::lock_guard lock(mutex);
        // Hands over the list and leaves an empty one behind, so the next call sees only channels
        // measured since this one.
        return std::exchange(channels, {});
    }
    // Must be called before the tick or step that is to see the results, since MeasureChannel
    // looks them up when it runs.
    void SetStepResults(int32_t channel0, int32_t channel1)
    {
        std::lock_guard lock(mutex);
        stepResult[0] = channel0;
        stepResult[1] = channel1;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int32_t stepResult[2]{};
    std::vector<uint16_t> channels;
    // The counters are raised under the mutex on the task's thread. The checks read them directly,
    // but after an acknowledge has shown that the task is past the step in question.
    int started = 0;
    int readingUpdates = 0;
    int measurementUpdates = 0;
    int calibrationStores = 0;
    int adjustStores = 0;

private:
    // Notifies while still holding the lock; WaitStarted then rechecks its own counter, so
    // notifications from the other counters wake it without ending its wait.
    void Count(int& counter)
    {
        std::lock_guard lock(mutex);
        ++counter;
        changed.notify_all();
    }
};

void RegisterOpmGrams()
{
    RegisterBaseGrams();
    RegisterGramKind(kAreaPowerMeter, GramKind::OpticalPowerMeterAcq,
                     &MakeGram<ScriptedWorkerGram<CPowerMeterBaseGram>>);
    RegisterGramKind(kAreaMenu, GramKind::OpticalPowerMeterAcq, &MakeGram<ScriptedWorkerGram<CMenuBaseGram>>);
    RegisterGramKind(kAreaCalibratePowerMeter, GramKind::OpticalPowerMeterAcq,
                     &MakeGram<ScriptedWorkerGram<CCalibratePowerMeterBaseGram>>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Valid,
                     &MakeGram<ScriptedWorkerGram<CMultiFiberLossTestBaseGram>>);
}

// The power-meter data the container works on, module present.
CPowerMeterData& OpmData()
{
    // Allocated once and never deleted, so no destructor runs at process exit while the task's
    // thread may still be using the data.
    static CPowerMeterData* data = new CPowerMeterData;
    return *data;
}

RecordingOpmMeasurement& OpmMeasurement()
{
    static RecordingOpmMeasurement* measurement = new RecordingOpmMeasurement;
    return *measurement;
}

// The task on a container with scripted grams, the data and the recording
// measurement; started when asked.
CTaskOfOpticalPowerMeter& PrepareOpmTask(bool modulePresent, bool start)
{
    // The task objects and gram kinds come first, then the container and module state, and the
    // start last, so the running task finds its whole set-up in place. Without a start the caller
    // can still change settings, or run a step on its own thread.
    CreateWorkerTaskObjects();
    RegisterOpmGrams();
    auto container = std::make_unique<CGramOfOpticalPowerMeterAcq>();
    container->SetPowerMeterManager(&OpmData());
    OpmData().SetModulePresent(modulePresent ? 1 : 0);
    CTaskOfOpticalPowerMeter& task = GetOpticalPowerMeterTask();
    task.SetContainer(std::move(container));
    task.SetMeasurement(&OpmMeasurement());
    if (start) {
        // A non-fatal check, because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(StartWorkerTask(task, AppTask::OpticalPowerMeterTask), 0);
    }
    return task;
}

// Takes up to count notices in order and stops at the first one that does not come in time, so a
// shortfall shows up as a shorter list. A count of 0 returns at once and says nothing about
// surplus notices; NoOpmNoticeWaiting covers those.
std::vector<Notice> TakeOpmNotices(size_t count, int32_t timeoutMs = 5000)
{
    std::vector<Notice> notices;
    for (size_t i = 0; i < count; ++i) {
        const auto notice = TakeMessage(AppQueue::OpticalPowerMeter2NotifyQ, AppEvent::NoifyTaskEvent,
                                        kNotifyFromOpticalPowerMeter, timeoutMs);
        if (!notice) {
            break;
        }
        notices.push_back(AsNotice(*notice));
    }
    return notices;
}

// Looks at both halves of the mailbox, the flag and the queue, without waiting. It is therefore
// meaningful only after an acknowledge or another sign that the task has finished sending.
bool NoOpmNoticeWaiting()
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::NoifyTaskEvent), &flags);
    return (flags & kNotifyFromOpticalPowerMeter) == 0 &&
           OsIsQueueEmpty(GetQueueId(AppQueue::OpticalPowerMeter2NotifyQ)) == 1;
}

// A request whose dispatch answers `result`, acknowledged after its reports.
void RunOpmRequest(int32_t result)
{
    // The answer has to be in the script before the request is posted, as the task may dispatch it
    // immediately. Origin bit 0 is set in the request, which puts the acknowledge after the
    // reports.
    WorkerGramScript::Get().SetResult(kAreaPowerMeter, 50, result);
    PostAsSequence(AppQueue::OpticalPowerMeterQ, Request(kAreaPowerMeter, 50, 0x1));
}

// Raises the bits and waits until the task has taken them (it clears each
// bit before serving it), so that a request posted next is served after them.
void RaiseOpmBits(uint32_t bits)
{
    const int32_t event = GetEventId(AppEvent::OpticalPowerMeterTaskEvent);
    OsSetEventFlags(event, bits);
    EXPECT_EQ(OsWaitEventFlagsClear(event, bits, 5000), kOsOk);
}

// Everything the task did before this returns has been served: a request
// answering 0 is acknowledged after it.
bool OpmTaskServedAll()
{
    RunOpmRequest(0);
    return WaitDone(AppEvent::OpticalPowerMeter2SeqEvent);
}

constexpr int32_t kMeter = kAreaOpticalPowerMeterNotify;

void CheckRequestResultTable()
{
    PrepareOpmTask(true, true);
    ASSERT_TRUE(OpmMeasurement().WaitStarted());
    // Each row pairs a dispatch result with the notices expected for it, in sending order: area,
    // function, value. Some results pass through as the value, such as 104, others are translated,
    // such as 100 to 500, and 105 gives two notices: value 519 under function 2, then function 1.
    const std::pair<int32_t, std::vector<Notice>> table[] = {
        {0, {}},
        {1, {{kMeter, 2, 1}}},
        {99, {{kMeter, 2, 99}}},
        {100, {{kMeter, 2, 500}}},
        {101, {{kMeter, 2, 520}}},
        {104, {{kMeter, 2, 104}}},
        {105, {{kMeter, 2, 519}, {kMeter, 1, 0}}},
        {106, {{kMeter, 2, 518}, {kMeter, 1, 0}}},
        {107, {{kMeter, 1, 0}}},
        {108, {{kMeter, 2, 108}}},
        {110, {{kMeter, 2, 110}}},
        {111, {{kMeter, 2, 514}, {kMeter, 2, 514}}},
        {112, {{0, 0, 0}}},
        {113, {{kMeter, 2, 113}}},
        {116, {{kMeter, 2, 116}}},
        {117, {{kMeter, 2, 932}}},
        {118, {{kAreaMenu, 2, 19}}},
        {119, {{kMeter, 2, 119}}},
        {102, {{kMeter, 0, 0}}},
    };
    for (const auto& [result, notices] : table) {
        // The notices are taken before the acknowledge is awaited. For 105 the second notice waits
        // until the first has left the mailbox, so waiting for the acknowledge first would block
        // both sides until the timeout.
        RunOpmRequest(result);
        EXPECT_EQ(TakeOpmNotices(notices.size()), notices) << result;
        EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent)) << result;
        EXPECT_TRUE(NoOpmNoticeWaiting()) << result;
    }
    // Result 107 has a side effect besides its notice: it clears bit 10. The bit is raised here so
    // that the clearing can be seen.
    GetInstrumentStatus().SetBit10(true);
    RunOpmRequest(107);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 1, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    EXPECT_FALSE(GetInstrumentStatus().IsBit10Set());

    // A held reading reports function 0 once per hold.
    WorkerGramScript& script = WorkerGramScript::Get();
    // Value 27 of the power meter area is what the task reads as the hold. The 102 below uses up
    // the one report of this hold, so the 103 after it stays silent although it is a different
    // result.
    script.SetValue(kAreaPowerMeter, 27, 1);
    RunOpmRequest(102);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 0, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    RunOpmRequest(103);
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    EXPECT_TRUE(NoOpmNoticeWaiting());
    script.SetValue(kAreaPowerMeter, 27, 0);

    // A one-shot reading of the loss test: reported once every channel has one.
    script.SetValue(kAreaMenu, 21, 11);
    OpmData().SetChannelCount(1);
    // This hold flag belongs to the meter data and marks a one-shot reading as wanted; it is
    // separate from the scripted value 27. It must stay 1 while a channel lacks a reading and drop
    // to 0 once the result is reported.
    OpmData().SetHoldFlag(1);
    RunOpmRequest(103);
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    EXPECT_TRUE(NoOpmNoticeWaiting()) << "channel 0 has no reading yet";
    EXPECT_EQ(OpmData().GetHoldFlag(), 1);
    // With averaging over one reading, the single value added next is enough to complete channel
    // 0, the only channel counted. The following 103 can then report to the loss test area.
    OpmData().SetAverageTimes(0, 1);
    OpmData().AddChannelReading(0, -3000);
    RunOpmRequest(103);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kAreaMultiFiberLossTest, 19, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    EXPECT_EQ(OpmData().GetHoldFlag(), 0);

    // The light-source view with its source off takes no one-shot reading.
    script.SetValue(kAreaMenu, 21, 15);
    script.SetValue(kAreaPowerMeter, 90, 2);
    // Earlier requests may already have raised the counter, so the check compares with a snapshot
    // and not with a fixed number.
    const int updates = OpmMeasurement().measurementUpdates;
    RunOpmRequest(103);
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    EXPECT_TRUE(NoOpmNoticeWaiting());
    EXPECT_EQ(OpmMeasurement().measurementUpdates, updates);
    // Value 90 is left at 2, so the menu function is the only input changed. The same result 103
    // now reports function 0 again.
    script.SetValue(kAreaMenu, 21, 1);
    RunOpmRequest(103);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 0, 0}}));
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
}

void CheckFunctionZeroIsDroppedWhileBusy()
{
    PrepareOpmTask(true, true);
    const int32_t notifyEvent = GetEventId(AppEvent::NoifyTaskEvent);
    // Raising the flag by hand with an empty queue makes the mailbox look occupied to the task,
    // without a notice that would have to be taken out later.
    OsSetEventFlags(notifyEvent, kNotifyFromOpticalPowerMeter);
    // Function 0 does not wait for the busy mailbox: the acknowledge after
    // the report comes, and nothing is left to send.
    RunOpmRequest(102);
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    // The mask names the bits to keep, so its complement clears this one flag and leaves the other
    // sources alone.
    OsClearEventFlags(notifyEvent, ~kNotifyFromOpticalPowerMeter);
    EXPECT_TRUE(NoOpmNoticeWaiting());
    // A further request goes through the task with the mailbox free. A function 0 that had been
    // kept back instead of dropped would have a chance to appear here.
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_TRUE(NoOpmNoticeWaiting());
    // Any other notification waits for the mailbox.
    OsSetEventFlags(notifyEvent, kNotifyFromOpticalPowerMeter);
    RunOpmRequest(101);
    // The missing acknowledge shows that the task is still waiting to send, since this request is
    // acknowledged after its report. The short limit keeps this expected timeout brief.
    EXPECT_FALSE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent, 200));
    OsClearEventFlags(notifyEvent, ~kNotifyFromOpticalPowerMeter);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 2, 520}}));
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    // Origin bit 0 clear: acknowledged before the dispatch.
    OsSetEventFlags(notifyEvent, kNotifyFromOpticalPowerMeter);
    WorkerGramScript::Get().SetResult(kAreaPowerMeter, 50, 101);
    PostAsSequence(AppQueue::OpticalPowerMeterQ, Request(kAreaPowerMeter, 50, 0));
    // The mailbox is still marked busy at this point, so the acknowledge cannot have waited for
    // the 520 notice. That notice arrives only after the flag is cleared.
    EXPECT_TRUE(WaitDone(AppEvent::OpticalPowerMeter2SeqEvent));
    OsClearEventFlags(notifyEvent, ~kNotifyFromOpticalPowerMeter);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 2, 520}}));
}

void CheckStepResultTable()
{
    PrepareOpmTask(true, true);
    WorkerGramScript& script = WorkerGramScript::Get();
    script.SetValue(kAreaMenu, 21, 1);
    // These are results of a measuring step, and they are reported differently from the same
    // numbers answered to a request: 106 gives 515 here but 518 there, 111 gives one notice
    // instead of two, and 112 gives none. Row order matters, because 114 leaves a report pending
    // which the next 109 sends as function 4 and the last 109 no longer has.
    const std::pair<int32_t, std::vector<Notice>> table[] = {
        {101, {{kMeter, 2, 520}}},
        {103, {}},
        {106, {{kMeter, 2, 515}, {kMeter, 1, 0}}},
        {107, {{kMeter, 1, 0}}},
        {109, {}},
        {111, {{kMeter, 2, 514}}},
        {112, {}},
        {113, {}},
        {114, {{kMeter, 2, 67}}},
        {109, {{kMeter, 4, 67}}}, // the pending zero-set report, once
        {109, {}},
    };
    GetInstrumentStatus().SetBit10(true);
    for (const auto& [result, notices] : table) {
        OpmMeasurement().SetStepResults(result, 0);
        RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
        EXPECT_EQ(TakeOpmNotices(notices.size()), notices) << result;
        // RaiseOpmBits returns as soon as the bit is taken, which is before the step has ended.
        // The acknowledged request behind it makes sure the step is over before the mailbox is
        // checked and the next result is set.
        EXPECT_TRUE(OpmTaskServedAll()) << result;
        EXPECT_TRUE(NoOpmNoticeWaiting()) << result;
    }
    EXPECT_FALSE(GetInstrumentStatus().IsBit10Set());
    // Counted over the whole table: each of the two stores ran exactly once, so repeating a row
    // that stores would change these numbers.
    EXPECT_EQ(OpmMeasurement().calibrationStores, 1);
    EXPECT_EQ(OpmMeasurement().adjustStores, 1);

    // 102 updates the reading once per display refresh and not while held.
    const int updates = OpmMeasurement().readingUpdates;
    // A pending value of 0 lets the next 102 update the reading, and the task then sets it to 1.
    // The second tick finds it still 1 and skips the update, so the count stays at updates + 1.
    DisplayRefreshPending.store(0);
    OpmMeasurement().SetStepResults(102, 0);
    RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_EQ(OpmMeasurement().readingUpdates, updates + 1);
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
    RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_EQ(OpmMeasurement().readingUpdates, updates + 1);
    script.SetValue(kAreaPowerMeter, 27, 1);
    // Cleared again so that the pending refresh cannot be the reason for the missing update; what
    // remains is the hold.
    DisplayRefreshPending.store(0);
    RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_TRUE(GetOpticalPowerMeterTask().IsReadingHeld());
    EXPECT_EQ(OpmMeasurement().readingUpdates, updates + 1);
    // 104 while held: function 0 once per hold (the hold began with 102).
    OpmMeasurement().SetStepResults(104, 0);
    RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_TRUE(NoOpmNoticeWaiting());
    script.SetValue(kAreaPowerMeter, 27, 0);
    RaiseOpmBits(kOpticalPowerMeterTaskMeasureTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_FALSE(GetOpticalPowerMeterTask().IsReadingHeld());
    // The scripted step result is still 104, so with the hold gone a 104 updates the reading as
    // well, taking the count from updates + 1 to updates + 2.
    EXPECT_EQ(OpmMeasurement().readingUpdates, updates + 2);
}

void CheckStepSelection()
{
    // The task is not started, so the steps run on the test's own thread. Their return values can
    // be compared directly and no tick can add channels to the record.
    CTaskOfOpticalPowerMeter& task = PrepareOpmTask(true, false);
    WorkerGramScript& script = WorkerGramScript::Get();
    CPowerMeterDetectorTable& detectors = GetPowerMeterDetectorTable();
    // One case of the channel choice: five inputs, then the channels expected in measuring order
    // and the value the step returns. An empty list with 110 means the step ends without
    // measuring.
    struct Row {
        uint16_t menu;
        uint16_t detectorType;
        uint16_t ponMode;
        uint16_t ponDirection;
        uint16_t wavelength;
        std::vector<uint16_t> channels;
        int32_t result;
    };
    // The recording measurement answers 0 for every channel.
    const Row rows[] = {
        {1, 1, 1, 1, 1310, {0}, 0},     // no flagged detector: channel 0
        {11, 3, 1, 1, 1310, {0}, 0},    // the loss test: channel 0
        {5, 3, 1, 1, 1310, {0, 1}, 0},  // PON, both directions
        {7, 4, 1, 0, 1310, {1}, 0},     // PON, one direction
        {9, 3, 0, 0, 1550, {0}, 0},     // 1550 nm on channel 0
        {2, 3, 0, 0, 1310, {1}, 0},     // others on channel 1
        {0, 3, 0, 0, 1550, {}, 110},
        {4, 1, 0, 0, 1550, {}, 110},
        {8, 1, 0, 0, 1550, {}, 110},
        {10, 1, 0, 0, 1550, {}, 110},
        {12, 1, 0, 0, 1550, {}, 110},
    };
    for (const Row& row : rows) {
        // Each row sets all five inputs and TakeChannels empties the record, so no row depends on
        // the one before it.
        script.SetValue(kAreaMenu, 21, row.menu);
        detectors.SetDetectorType(0, row.detectorType);
        script.SetValue(kAreaPowerMeter, 60, row.ponMode);
        script.SetValue(kAreaPowerMeter, 61, row.ponDirection);
        script.SetValue(kAreaPowerMeter, 7, row.wavelength);
        EXPECT_EQ(task.RunMeasurementStep(), row.result) << row.menu;
        EXPECT_EQ(OpmMeasurement().TakeChannels(), row.channels) << row.menu;
        // The running mark must be off again after each step, including those that return 110
        // without measuring.
        EXPECT_FALSE(task.IsStepRunning());
    }
    // Both directions: a 104 after a first 102 counts as 102.
    script.SetValue(kAreaMenu, 21, 5);
    script.SetValue(kAreaPowerMeter, 60, 1);
    script.SetValue(kAreaPowerMeter, 61, 1);
    detectors.SetDetectorType(0, 3);
    DisplayRefreshPending.store(1);
    OpmMeasurement().SetStepResults(102, 104);
    EXPECT_EQ(task.RunMeasurementStep(), 102);
    // The counterpart: with 109 on channel 0 there is no 102 to carry over, so the 104 from
    // channel 1 is returned as it is.
    OpmMeasurement().SetStepResults(109, 104);
    EXPECT_EQ(task.RunMeasurementStep(), 104);
}

void CheckSetUpAndTicks()
{
    // The module memory cannot be read: its checksum is off.
    WorkerGramScript::Get().SetResult(kAreaCalibratePowerMeter, 3, -1);
    CTaskOfOpticalPowerMeter& task = PrepareOpmTask(true, false);
    // Also has to precede the start. With a period of 0, the single two-second tick raised below
    // is enough to restart the averaging.
    task.SetAveragingRestartPeriod(0);
    ASSERT_EQ(StartWorkerTask(task, AppTask::OpticalPowerMeterTask), 0);
    ASSERT_TRUE(OpmMeasurement().WaitStarted());
    // Set-up read the module memory, then wrote the head calibration once.
    ASSERT_TRUE(WorkerGramScript::Get().WaitDispatched([](const std::vector<GramFunctionRequest>& d) {
        return d.size() >= 2;
    }));
    const std::vector<GramFunctionRequest> setUp = WorkerGramScript::Get().Dispatched();
    EXPECT_EQ(setUp[0].area, kAreaCalibratePowerMeter);
    EXPECT_EQ(setUp[0].function, 3u);
    EXPECT_EQ(setUp[1].area, kAreaCalibratePowerMeter);
    EXPECT_EQ(setUp[1].function, 2u);

    // The two-second tick restarts the averaging unless the reading is held.
    OpmData().SetAverageTimes(0, 1);
    OpmData().AddChannelReading(0, -5000);
    RaiseOpmBits(kOpticalPowerMeterTaskTwoSecondTick);
    EXPECT_EQ(TakeOpmNotices(1), (std::vector<Notice>{{kMeter, 0, 0}}));
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_EQ(OpmData().GetChannelPower(0), -99990);
    WorkerGramScript::Get().SetValue(kAreaPowerMeter, 27, 1);
    // Under a hold the tick sends nothing at all, not even the one function 0 that a held request
    // result would report.
    RaiseOpmBits(kOpticalPowerMeterTaskTwoSecondTick);
    EXPECT_TRUE(OpmTaskServedAll());
    EXPECT_TRUE(NoOpmNoticeWaiting());

    // The interrupt routine raises 0x10, which the task clears.
    OpticalPowerMeterInterrupt(0);
    EXPECT_EQ(OsWaitEventFlagsClear(GetEventId(AppEvent::OpticalPowerMeterTaskEvent),
                                    kOpticalPowerMeterTaskInterrupt, 5000),
              kOsOk);
}

void CheckModuleAbsentClearsItsTexts()
{
    // The texts and the flag are filled in before the task starts, so that finding them empty
    // afterwards shows the start cleared them.
    OpmData().SetModuleModel(0, "OPM-1");
    OpmData().SetModuleIdText(1, "A123");
    OpmData().SetModuleShortIdText(0, "FC");
    OpmData().SetModuleOptionFlag(1);
    CTaskOfOpticalPowerMeter& task = PrepareOpmTask(false, true);
    EXPECT_TRUE(OpmTaskServedAll());
    // Starts out non-empty, so the first comparison would fail if the getter left the buffer
    // untouched.
    char text[16] = "x";
    OpmData().GetModuleModel(0, text, sizeof text);
    EXPECT_STREQ(text, "");
    OpmData().GetModuleIdText(1, text, sizeof text);
    EXPECT_STREQ(text, "");
    OpmData().GetModuleShortIdText(0, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(OpmData().GetModuleOptionFlag(), 0);
    // Without a module the controller is not started, yet the task has just acknowledged a request
    // and keeps its container.
    EXPECT_EQ(OpmMeasurement().started, 0);
    EXPECT_NE(task.GetContainer(), nullptr);
}

} // namespace optical_power_meter_task_test

// The check runs in a fresh process, so its counters start at 0 and no task, hold or pending
// report is left over from another test.
TEST(OpticalPowerMeterTaskTest, RequestResultsAreReportedAsTableA)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckRequestResultTable());
}

TEST(OpticalPowerMeterTaskTest, FunctionZeroIsDroppedWhileTheMailboxIsBusyOthersWait)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckFunctionZeroIsDroppedWhileBusy());
}

TEST(OpticalPowerMeterTaskTest, StepResultsAreReportedAsTableB)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckStepResultTable());
}

TEST(OpticalPowerMeterTaskTest, StepChoosesChannelsByMenuFunction)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckStepSelection());
}

TEST(OpticalPowerMeterTaskTest, SetUpReadsTheModuleWritesAnUnreadableOneAndServesTicks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckSetUpAndTicks());
}

TEST(OpticalPowerMeterTaskTest, WithoutModuleItsTextsAreCleared)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(optical_power_meter_task_test::CheckModuleAbsentClearsItsTexts());
}
