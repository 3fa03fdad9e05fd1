#include "app/tasks/WorkerTaskTestSupport.h"

#include "analysis/OtdrFactory.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAcq.h"
#include "fileio/SorSupParams.h"
#include "measure/AveragingStop.h"
#include "measure/PowerMonitorData.h"
#include "params/AcquisitionRunKind.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/SystemInformation.h"

#include <thread>

namespace acq_task_test {

using namespace lumidoc::test;

// An engine whose answers a test sets and whose calls it counts.
class ScriptedAcqEngine : public CIdleAcqEngine {
public:
    int32_t state = 0;
    int32_t nextStepCode = 0;
    int32_t nextStepCalls = 0;
    int32_t stopCalls = 0;
    uint16_t controllerWord = 0;
    bool hasRun = true;
    std::vector<uint16_t> points;
    int32_t calibration[kCalibrationValueCount] = {};

    int32_t GetCurrentStateId() override { return state; }
    int32_t RunNextStep() override
    {
        ++nextStepCalls;
        return nextStepCode;
    }
    void StopMeasurement(int32_t) override { ++stopCalls; }
    uint16_t GetControllerWord() override { return controllerWord; }
    bool GetTraceData(int32_t& count, const uint16_t*& data) override
    {
        count = static_cast<int32_t>(points.size());
        data = points.data();
        return hasRun;
    }
    bool GetTraceValue(int32_t& value) override
    {
        value = 7;
        return hasRun;
    }
    int32_t GetSubMeasurements(AcqSubMeasurement* records) override
    {
        records[0] = {100, 5};
        records[1] = {200, 0};
        records[2] = {300, 6};
        return 3;
    }
    void GetCalibrationValues(int32_t* values) override
    {
        std::copy(std::begin(calibration), std::end(calibration), values);
    }
};

// Takes every notice of "Acq2NotifyQ" as the notify task would.
class AcqNoticeReader {
public:
    AcqNoticeReader()
        : thread_([this] {
              while (!stop_) {
                  if (auto notice = TakeMessage(AppQueue::Acq2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromAcq, 20)) {
                      std::lock_guard lock(mutex_);
                      notices_.push_back(AsNotice(*notice));
                      changed_.notify_all();
                  }
              }
          })
    {
    }
    ~AcqNoticeReader()
    {
        stop_ = true;
        thread_.join();
    }
    // Waits for `count` notices (all taken so far when fewer come) and
    // forgets them.
    std::vector<Notice> Take(size_t count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return notices_.size() >= count; });
        std::vector<Notice> out;
        out.swap(notices_);
        return out;
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Notice> notices_;
    std::thread thread_;
};

uint32_t ReadAcqEvent()
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::AcqTaskEvent), &flags);
    return flags;
}

struct AcqRig {
    ScriptedAcqEngine engine;
    CTaskOfAcq task;
    CPowerMonitorData monitor;

    AcqRig()
    {
        CreateWorkerTaskObjects();
        RegisterBaseGrams();
        task.SetContainer(std::make_unique<CGramOfAcq>());
        task.GetContainer()->SetPowerMonitorManager(&monitor);
        task.SetEngine(&engine);
        DisplayRefreshPending.store(0);
        PowerMonitorRefreshPending.store(0);
    }
};

void CheckAnswerTables()
{
    AcqRig rig;
    AcqNoticeReader reader;
    CInstrumentStatus& status = GetInstrumentStatus();
    const Notice none{0, 0, 0};
    struct Case {
        bool engineCode; // table B, else table A with an Acquisition 3 request
        int32_t code;
        Notice first;
        Notice second;
        bool commandZero;
    };
    const Case cases[] = {
        {false, 44, {kAreaNotify, 9, 521}, none, false},
        {false, 9, {kAreaNotify, 9, 500}, none, false},
        {false, 22, {kAreaMenu, 2, 28}, none, false},
        {false, 30, {kAreaNotify, 6, 0}, none, true},
        {false, 50, {kAreaMultiFiberLossTest, 11, 0}, none, false},
        {false, 54, {kAreaNotify, 121, 64}, none, false},
        {false, 99, {kAreaNotify, 9, 99}, none, false},
        {false, 5, {kAreaNotify, 9, 5}, none, false},
        {false, 0, none, none, false},
        {false, 32, none, none, false},
        {true, 44, {kAreaNotify, 9, 521}, none, false},
        {true, 29, {kAreaNotify, 6, 35}, none, true},
        {true, 25, {kAreaNotify, 9, 513}, {kAreaNotify, 71, 0}, true},
        {true, 37, {kAreaNotify, 8, 516}, none, true},
        {true, 38, {kAreaNotify, 8, 517}, none, false},
        {true, 43, {kAreaNotify, 100, 45}, none, true},
        {true, 57, {kAreaNotify, 132, 57}, none, false},
        {true, 2, none, none, false},
        {true, 58, none, none, false},
        {true, 10, none, none, false},
    };
    for (const Case& c : cases) {
        AcquisitionRunKind.store(5);
        if (c.engineCode) {
            rig.task.NotifyEngineEvent(c.code);
        } else {
            rig.task.NotifyResult(c.code, Request(kAreaAcquisition, 3));
        }
        std::vector<Notice> expected;
        for (const Notice& n : {c.first, c.second}) {
            if (n.area != 0) {
                expected.push_back(n);
            }
        }
        EXPECT_EQ(rig.task.GetContainer() != nullptr, true);
        EXPECT_EQ(reader.Take(expected.size()), expected) << (c.engineCode ? "B " : "A ") << c.code;
        EXPECT_EQ(AcquisitionRunKind.load(), c.commandZero ? 0 : 5) << c.code;
    }

    // Result 0 reports only for Acquisition functions 2 and 5.
    rig.task.NotifyResult(0, Request(kAreaAcquisition, 5));
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 2, 0}}));

    // Engine code 12 and result 12 carry the controller word.
    rig.engine.controllerWord = 0x1234;
    DisplayRefreshPending.store(1);
    rig.task.NotifyResult(12, Request(kAreaAcquisition, 3));
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 7, 0x1234}}));
    EXPECT_EQ(DisplayRefreshPending.load(), 0);

    // Engine code 3 ends the run, hands the trace over and reports the end.
    rig.engine.stopCalls = 0;
    rig.task.NotifyEngineEvent(3);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 5, 0}}));
    EXPECT_EQ(rig.engine.stopCalls, 1);

    // Result 48 with the light source off only paces; with it on, the
    // light-source step is asked for.
    OsClearEventFlags(GetEventId(AppEvent::AcqTaskEvent), 0);
    status.SetOpticalLightSourceOn(false);
    rig.task.NotifyResult(48, Request(kAreaAcquisition, 3));
    EXPECT_EQ(ReadAcqEvent() & kAcqTaskLightSource, 0u);
    status.SetOpticalLightSourceOn(true);
    rig.task.NotifyResult(48, Request(kAreaAcquisition, 3));
    EXPECT_NE(ReadAcqEvent() & kAcqTaskLightSource, 0u);
    status.SetOpticalLightSourceOn(false);
    EXPECT_TRUE(reader.Take(0).empty());

    // Engine code 40 sets status bit 15 only during the first acquisition.
    status.SetAcqRequestA(0);
    rig.task.NotifyEngineEvent(40);
    EXPECT_FALSE(status.TestBit(15));
    status.SetAcqRequestA(1);
    rig.task.NotifyEngineEvent(40);
    EXPECT_TRUE(status.TestBit(15));
    status.SetAcqRequestA(0);

    // Engine code 27: the 14 calibration values, limited, into the power
    // monitor data.
    for (int32_t i = 0; i < 7; ++i) {
        rig.engine.calibration[i] = i == 0 ? -5 : i == 1 ? 5000 : 100 * i;
        rig.engine.calibration[i + 7] = i == 0 ? 70000 : 1000 + i;
    }
    rig.task.NotifyEngineEvent(27);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 71, 0}}));
    EXPECT_EQ(rig.monitor.GetCalibrationDac(0), 0);
    EXPECT_EQ(rig.monitor.GetCalibrationDac(1), 4095);
    EXPECT_EQ(rig.monitor.GetCalibrationDac(6), 600);
    EXPECT_EQ(rig.monitor.GetCalibrationCoefficient(0), 65535);
    EXPECT_EQ(rig.monitor.GetCalibrationCoefficient(3), 1003);
}

void CheckEngineStepRules()
{
    AcqRig rig;
    AcqNoticeReader reader;
    CInstrumentStatus& status = GetInstrumentStatus();
    const int32_t event = GetEventId(AppEvent::AcqTaskEvent);

    // The screen has not caught up: the step is asked for again, nothing else.
    rig.engine.state = 3;
    status.SetRealtimeRunning(true);
    DisplayRefreshPending.store(1);
    OsSetEventFlags(event, kAcqTaskTimerTick);
    rig.task.RunTurn();
    EXPECT_NE(ReadAcqEvent() & kAcqTaskTimerTick, 0u);
    EXPECT_EQ(rig.engine.nextStepCalls, 0);
    EXPECT_EQ(rig.engine.stopCalls, 0);
    DisplayRefreshPending.store(0);
    PowerMonitorRefreshPending.store(1);
    rig.task.RunTurn();
    EXPECT_EQ(rig.engine.nextStepCalls, 0);
    PowerMonitorRefreshPending.store(0);

    // Caught up: the step runs and its code is answered.
    rig.engine.nextStepCode = 44;
    rig.task.RunTurn();
    EXPECT_EQ(ReadAcqEvent() & kAcqTaskTimerTick, 0u);
    EXPECT_EQ(rig.engine.nextStepCalls, 1);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 9, 521}}));

    // A state whose mode was switched off stops the run instead.
    struct Case {
        int32_t state;
        bool realtime;
        bool averaging;
        bool autoRange;
        uint8_t averageStop;
        bool stops;
    };
    const Case cases[] = {
        {3, false, false, false, 0, true},  {3, true, false, false, 0, false},
        {4, false, false, false, 0, true},  {5, false, false, false, 0, true},
        {4, false, true, false, 0, false},  {4, false, true, false, 1, true},
        {5, false, true, false, 1, false},  {2, false, false, false, 0, true},
        {2, false, false, true, 0, false},  {1, false, false, false, 0, false},
    };
    rig.engine.nextStepCode = 0;
    for (const Case& c : cases) {
        rig.engine.state = c.state;
        status.SetRealtimeRunning(c.realtime);
        status.SetAveragingRunning(c.averaging);
        status.SetAutoRangeRunning(c.autoRange);
        AveragingStopRequested.store(c.averageStop);
        rig.engine.stopCalls = 0;
        rig.engine.nextStepCalls = 0;
        rig.task.ServeEngineStep();
        EXPECT_EQ(rig.engine.stopCalls, c.stops ? 1 : 0) << c.state;
        EXPECT_EQ(rig.engine.nextStepCalls, c.stops ? 0 : 1) << c.state;
    }
    status.SetRealtimeRunning(false);
    status.SetAveragingRunning(false);
    status.SetAutoRangeRunning(false);
    AveragingStopRequested.store(0);
}

void CheckProgressIsDropped()
{
    AcqRig rig;
    const uint32_t before = GetDroppedProgressCount();
    GramFunctionRequest filler{};
    ASSERT_EQ(OsSendQueue(GetQueueId(AppQueue::Acq2NotifyQ), &filler, sizeof filler), kOsOk);
    GramFunctionRequest progress = Request(kAreaNotify, 4);
    EXPECT_EQ(rig.task.PostToNotify(progress), 0);
    EXPECT_EQ(GetDroppedProgressCount(), before + 1);

    // An empty mailbox whose bit is still set drops it too.
    OsReceiveQueue(GetQueueId(AppQueue::Acq2NotifyQ), &filler, sizeof filler, 0, nullptr, nullptr);
    OsSetEventFlags(GetEventId(AppEvent::NoifyTaskEvent), kNotifyFromAcq);
    progress = Request(kAreaNotify, 4);
    EXPECT_EQ(rig.task.PostToNotify(progress), 0);
    EXPECT_EQ(GetDroppedProgressCount(), before + 2);

    // A free route takes it.
    OsClearEventFlags(GetEventId(AppEvent::NoifyTaskEvent), ~kNotifyFromAcq);
    progress = Request(kAreaNotify, 4);
    EXPECT_EQ(rig.task.PostToNotify(progress), 0);
    EXPECT_EQ(GetDroppedProgressCount(), before + 2);
    const auto taken = TakeMessage(AppQueue::Acq2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromAcq, 0);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->function, 4u);
    EXPECT_EQ(taken->origin, 0u);
}

std::atomic<int32_t> acqTestSecondReads{0};
int32_t AcqTestInternalTemperature(int32_t* value)
{
    *value = 253000;
    return 0;
}
int32_t AcqTestSilentTemperature(int32_t* value)
{
    ++acqTestSecondReads;
    *value = 0;
    return -1;
}

void CheckHandOver()
{
    AcqRig rig;
    auto record = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record, "");
    rig.task.GetContainer()->BindApplicationObjects(record.get());
    rig.task.SetTemperatureReaders(&AcqTestInternalTemperature, &AcqTestSilentTemperature);
    IWaveform* trace = rig.task.GetContainer()->GetCurrentWaveform();
    ASSERT_NE(trace, nullptr);
    rig.engine.points.assign(100, 0);
    for (size_t i = 0; i < rig.engine.points.size(); ++i) {
        rig.engine.points[i] = static_cast<uint16_t>(60000 - i);
    }
    CInstrumentStatus& status = GetInstrumentStatus();

    // While an analysis is pending nothing is handed over.
    status.SetAnalysisPending(true);
    DisplayRefreshPending.store(0);
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 1);
    EXPECT_EQ(rig.task.GetSkipCount(), 1u);
    EXPECT_NE(trace->GetDataPointCount(), 100);
    EXPECT_EQ(DisplayRefreshPending.load(), 0);
    status.SetAnalysisPending(false);

    // Without a finished run: 0, and the semaphore is given back.
    rig.engine.hasRun = false;
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 0);
    cSemaphore& guard = GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore);
    ASSERT_EQ(guard.Wait(0), 0);
    guard.Signal();

    rig.engine.hasRun = true;
    GetSystemManager().SetSerial("SN0062");
    status.SetConfigCode(0x35);
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 1);
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
    ASSERT_EQ(guard.Wait(0), 0);
    guard.Signal();
    EXPECT_EQ(trace->GetDataPointCount(), 100);
    EXPECT_EQ(trace->GetDataPoint(0), 60000);
    EXPECT_EQ(trace->GetDataPoint(99), 60000 - 99);
    EXPECT_EQ(trace->GetExtraShortA(), 253);
    // A temperature that never comes is given up after 1 s of attempts.
    EXPECT_EQ(acqTestSecondReads.load(), CTaskOfAcq::kTemperatureAttempts);
    EXPECT_EQ(trace->GetExtraShortB(), CTaskOfAcq::kNoTemperature);
    EXPECT_EQ(trace->GetExtraListCount(), 2);
    EXPECT_EQ(trace->GetExtraList()[0], 105);
    EXPECT_EQ(trace->GetExtraList()[1], 306);

    IWaveformViewer* viewer = rig.task.GetContainer()->GetCurrentWaveformViewer();
    ASSERT_NE(viewer, nullptr);
    const CSystemInformation& info = *viewer->GetSystemInformation();
    EXPECT_STREQ(info.GetMainframeId(), "KM5510");
    EXPECT_STREQ(info.GetMainframeSerialNumber(), "SN0062");
    EXPECT_STREQ(info.GetSupplierName(), std::string(kSorMakerCompanyName).substr(0, 49).c_str());
    EXPECT_EQ(std::strlen(info.GetLanguageCode()), 2u);
    EXPECT_STREQ(info.GetSystemTextA(), "3.5");
    EXPECT_EQ(info.GetSystemCode(), 1);
}

void CheckRequestThroughTheLoop()
{
    AcqRig rig;
    AcqNoticeReader reader;
    WorkerGramScript::Get().SetResult(kAreaAcquisition, 3, 44);
    // The acquisition container must hold the scripted gram: rebuild it.
    RegisterGramKind(kAreaAcquisition, GramKind::Acq, &MakeGram<ScriptedWorkerGram<CAcquisitionBaseGram>>);
    rig.task.SetContainer(std::make_unique<CGramOfAcq>());
    PostAsSequence(AppQueue::AcquisitionQ, Request(kAreaAcquisition, 3, 0x0));
    rig.task.RunTurn();
    EXPECT_TRUE(IsDoneBitSet(AppEvent::Acq2SeqEvent));
    EXPECT_EQ(ReadAcqEvent() & kAcqTaskRequest, 0u);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 9, 521}}));
    ASSERT_EQ(WorkerGramScript::Get().Dispatched().size(), 1u);
}

} // namespace acq_task_test

TEST(AcqTaskTest, AcknowledgeOrigin)
{
    using lumidoc::test::Request;
    CInstrumentStatus& status = GetInstrumentStatus();
    const auto origin = [](GramFunctionRequest request, uint32_t value32 = 0) {
        request.SetValue32(value32);
        return CTaskOfAcq::AcknowledgeOrigin(request, nullptr) & 0x1u;
    };
    EXPECT_EQ(origin(Request(kAreaAcquisition, 1, 0x1)), 1u);
    EXPECT_EQ(origin(Request(kAreaAcquisition, 1, 0x0)), 0u);
    status.SetOpmZeroSet(true);
    EXPECT_EQ(origin(Request(kAreaAcquisition, 1, 0x1)), 0u);
    status.SetOpmZeroSet(false);
    EXPECT_EQ(origin(Request(kAreaLightSource, 4, 0x1), 1), 1u);
    status.SetOpticalLightSourceOn(true);
    EXPECT_EQ(origin(Request(kAreaLightSource, 4, 0x1), 1), 0u);
    EXPECT_EQ(origin(Request(kAreaLightSource, 4, 0x1), 0), 1u);
    status.SetOpticalLightSourceOn(false);
    EXPECT_EQ(origin(Request(kAreaLightSource, 10, 0x0), 0), 1u);
    EXPECT_EQ(origin(Request(kAreaLightSource, 10, 0x0), 2), 0u);
}

TEST(AcqTaskTest, TableRows)
{
    ASSERT_NE(FindAcqResultRow(44), nullptr);
    EXPECT_EQ(FindAcqResultRow(44)->first.value, 521);
    ASSERT_NE(FindAcqEngineRow(29), nullptr);
    EXPECT_EQ(FindAcqEngineRow(29)->first.value, 35);
    EXPECT_EQ(FindAcqResultRow(56), nullptr);
    EXPECT_EQ(FindAcqEngineRow(1), nullptr);
    EXPECT_EQ(FindAcqEngineRow(58), nullptr);
}

TEST(AcqTaskTest, AnswerTables)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckAnswerTables());
}

TEST(AcqTaskTest, EngineStepRules)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckEngineStepRules());
}

TEST(AcqTaskTest, ProgressNoticeIsDroppedWhenTheRouteIsBusy)
{
    EXPECT_IN_FRESH_PROCESS(acq_task_test::CheckProgressIsDropped());
}

TEST(AcqTaskTest, HandOverOfAMeasuredTrace)
{
    EXPECT_IN_FRESH_PROCESS(acq_task_test::CheckHandOver());
}

TEST(AcqTaskTest, RequestThroughOneTurn)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckRequestThroughTheLoop());
}
