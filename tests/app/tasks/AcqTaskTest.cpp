#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "app/state/SystemManager.h"
#include "support/engine/acquisition/AcqControllerTestSupport.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfTimer.h"
#include "engine/acquisition/AcqEngineObjects.h"
#include "fileio/sor/SorSupParams.h"
#include "measure/AveragingStop.h"
#include "measure/PowerMonitorData.h"
#include "params/AcquisitionRunKind.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceDataLock.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/model/SystemInformation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <chrono>
#include <thread>

namespace acq_task_test {

using namespace lumidoc::test;

// The task with its run resets and step preparations counted.
class CountingAcqTask : public CTaskOfAcq {
public:
    int32_t resets = 0;
    int32_t steps = 0;
    // The level-check result the task reads when scripted.
    bool scriptLevels = false;
    AcqLightSourceCalibrationList levels;

protected:
    bool ReadLightSourceCalibrationList(AcqLightSourceCalibrationList& list) override
    {
        if (!scriptLevels) {
            return CTaskOfAcq::ReadLightSourceCalibrationList(list);
        }
        list = levels;
        return true;
    }
    void ResetAcquisitionRun() override
    {
        ++resets;
        CTaskOfAcq::ResetAcquisitionRun();
    }
    void PrepareStep() override { ++steps; }
};

// Writes the class-wide search result as only a state can.
class LocatorResultAccess : public CAcqStatus {
public:
    static void Set(uint16_t value) { shared_.locatorResult = value; }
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

int32_t AcqRigNoDelay(int32_t) { return 0; }

uint32_t ReadAcqEvent()
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::AcqTaskEvent), &flags);
    return flags;
}

COtdrUnitSpec& AcqRigUnit()
{
    static COtdrUnitSpec unit;
    return unit;
}

// The task on the program's acquisition engine (the container built over
// the engine factory), with no waits in the engine.
struct AcqRig {
    CountingAcqTask task;
    CPowerMonitorData monitor;

    AcqRig()
    {
        CreateWorkerTaskObjects();
        RegisterBaseGrams();
        InstallAcqEngineFactory(&AcqRigUnit());
        task.SetContainer(std::make_unique<CGramOfAcq>());
        task.GetContainer()->SetPowerMonitorManager(&monitor);
        GetAcqEngineController()->SetDelayFunction(&AcqRigNoDelay);
        SetAcquisitionDelay(&AcqRigNoDelay);
        CAcqStatus::SetDelayFunction(&AcqRigNoDelay);
        DisplayRefreshPending.store(0);
        PowerMonitorRefreshPending.store(0);
    }
    ~AcqRig()
    {
        task.SetContainer(nullptr);
        RemoveAcqEngineFactory();
        CAcqStatus::SetDelayFunction(nullptr);
        SetAcquisitionDelay(nullptr);
    }
    AcqRig(const AcqRig&) = delete;
    AcqRig& operator=(const AcqRig&) = delete;

    CAcqContext& Engine() { return *task.GetEngine(); }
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
        // Below the first message id a result is a status, not a message.
        {false, 1, none, none, false},
        {false, 5, none, none, false},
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
    LocatorResultAccess::Set(0x1234);
    DisplayRefreshPending.store(1);
    rig.task.NotifyResult(12, Request(kAreaAcquisition, 3));
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 7, 0x1234}}));
    EXPECT_EQ(DisplayRefreshPending.load(), 0);

    // Engine code 3 ends the run, hands the trace over and reports the end.
    rig.task.resets = 0;
    rig.task.NotifyEngineEvent(3);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 5, 0}}));
    EXPECT_EQ(rig.task.resets, 1);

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

    // Result 53: the checked levels into the light-source level table (word
    // 272 of the calibration block, entry = wavelength code) of this and the
    // master container.
    CGramOfSync master;
    rig.task.SetSyncContainer(&master);
    rig.task.scriptLevels = true;
    rig.task.levels = AcqLightSourceCalibrationList{2, {3, 5, 0}, {610, 620, 0}};
    status.SetLightSourceBusy(false);
    rig.task.NotifyResult(53, Request(kAreaLightSource, 10));
    EXPECT_EQ(reader.Take(2), (std::vector<Notice>{{kAreaNotify, 120, 0}, {kAreaPowerMeter, 89, 0}}));
    constexpr uint16_t levelTable = offsetof(OtdrCalibrationBlock, laserCw);
    static_assert(levelTable / 4 == 272);
    for (CGram* gram : {static_cast<CGram*>(&master), static_cast<CGram*>(rig.task.GetContainer())}) {
        EXPECT_EQ(gram->GetCalibrateOTDRGram()->GetCalibrationEntry(levelTable, 3), 610);
        EXPECT_EQ(gram->GetCalibrateOTDRGram()->GetCalibrationEntry(levelTable, 5), 620);
    }
    rig.task.SetSyncContainer(nullptr);

    // Engine code 40 sets status bit 15 only during the first acquisition.
    status.SetAcqRequestA(0);
    rig.task.NotifyEngineEvent(40);
    EXPECT_FALSE(status.TestBit(15));
    status.SetAcqRequestA(1);
    rig.task.NotifyEngineEvent(40);
    EXPECT_TRUE(status.TestBit(15));
    status.SetAcqRequestA(0);

    // Engine code 27: the power monitor's 14 reference values (seven DAC
    // values, seven zero readings), limited, into the power monitor data.
    std::array<int32_t, 2 * CPowerMonitorEngine::kRanges> tables{};
    rig.Engine().GetPowerMonitorReferenceTables(&tables);
    rig.task.NotifyEngineEvent(27);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 71, 0}}));
    for (int32_t i = 0; i < CPowerMonitorEngine::kRanges; ++i) {
        EXPECT_EQ(rig.monitor.GetCalibrationDac(i), std::clamp(tables[static_cast<size_t>(i)], 0, 4095)) << i;
        EXPECT_EQ(rig.monitor.GetCalibrationCoefficient(i),
                  std::clamp(tables[static_cast<size_t>(i + CPowerMonitorEngine::kRanges)], 0, 65535))
            << i;
    }
}

void CheckEngineStepRules()
{
    AcqRig rig;
    AcqNoticeReader reader;
    CInstrumentStatus& status = GetInstrumentStatus();
    const int32_t event = GetEventId(AppEvent::AcqTaskEvent);

    // The screen has not caught up: the step is asked for again, nothing else.
    rig.Engine().SelectState(CAcqStatus::kStateRealtime);
    status.SetRealtimeRunning(true);
    DisplayRefreshPending.store(1);
    OsSetEventFlags(event, kAcqTaskTimerTick);
    rig.task.RunTurn();
    EXPECT_NE(ReadAcqEvent() & kAcqTaskTimerTick, 0u);
    EXPECT_EQ(rig.task.steps, 0);
    EXPECT_EQ(rig.task.resets, 0);
    DisplayRefreshPending.store(0);
    PowerMonitorRefreshPending.store(1);
    rig.task.RunTurn();
    EXPECT_EQ(rig.task.steps, 0);
    PowerMonitorRefreshPending.store(0);
    status.SetRealtimeRunning(false);

    // Caught up: the step runs and its code is answered (the warm-up has
    // reached its temperature on the PC).
    rig.Engine().SelectState(CAcqStatus::kStateWarmUp);
    CAcqStatus::SetStep(CAcqStatus::kStepConfigured);
    AcquisitionRunKind.store(5);
    rig.task.RunTurn();
    EXPECT_EQ(ReadAcqEvent() & kAcqTaskTimerTick, 0u);
    EXPECT_EQ(rig.task.steps, 1);
    EXPECT_EQ(reader.Take(1), (std::vector<Notice>{{kAreaNotify, 100, 45}}));
    EXPECT_EQ(AcquisitionRunKind.load(), 0);

    // A state whose mode was switched off ends the run instead: the run word
    // goes to 0 and the state is not stepped. (Step word 5 is none of the
    // states' steps: a state that runs answers 10.)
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
    for (const Case& c : cases) {
        rig.Engine().SelectState(c.state);
        CAcqStatus::SetStep(5);
        status.SetRealtimeRunning(c.realtime);
        status.SetAveragingRunning(c.averaging);
        status.SetAutoRangeRunning(c.autoRange);
        AveragingStopRequested.store(c.averageStop);
        rig.task.resets = 0;
        rig.task.steps = 0;
        AcquisitionRunKind.store(5);
        rig.task.ServeEngineStep();
        EXPECT_EQ(rig.task.resets, c.stops ? 1 : 0) << c.state;
        EXPECT_EQ(rig.task.steps, c.stops ? 0 : 1) << c.state;
        if (c.stops) {
            EXPECT_EQ(AcquisitionRunKind.load(), 0) << c.state;
        }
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

// A real-time run on 1310 nm, 10 km, 100 ns, 0 dB, sampling 50.
RunParameters AcqTaskRealtimeRun()
{
    RunParameters p;
    p.wavelength = acqcontrollertest::k1310;
    p.range = 100;
    p.pulseWidth = 100;
    p.attenuation = 10;
    p.measurementKind = RunParameters::kKindRealtime;
    p.averageMode = RunParameters::kModeTotal;
    p.averageType = RunParameters::kTypeByCount;
    p.countCode = 1;
    p.timeCode = 1;
    p.samplingCode = 50;
    p.pointCount = 20000;
    return p;
}

// The container's trace in use on a trace model of its own.
std::unique_ptr<COtdrFactory> BindTraceModel(AcqRig& rig)
{
    auto record = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record, "");
    rig.task.GetContainer()->BindApplicationObjects(record.get());
    return record;
}

// Hands the engine the run and the calibration block, as the acquisition
// grams do before a start.
void HandOverRun(AcqRig& rig, const RunParameters& run)
{
    rig.Engine().SetCalibrationBlock(acqcontrollertest::TestCalibrationBlock());
    rig.Engine().SetRunParameters(run);
}

void CheckHandOver()
{
    AcqRig rig;
    const auto model = BindTraceModel(rig);
    rig.task.SetTemperatureReaders(&AcqTestInternalTemperature, &AcqTestSilentTemperature);
    IWaveform* trace = rig.task.GetContainer()->GetCurrentWaveform();
    ASSERT_NE(trace, nullptr);
    const RunParameters run = AcqTaskRealtimeRun();
    CInstrumentStatus& status = GetInstrumentStatus();

    // Without a finished run: 0, and the semaphore is given back.
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 0);
    cSemaphore& guard = GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore);
    ASSERT_EQ(guard.Wait(0), 0);
    guard.Signal();

    HandOverRun(rig, run);
    ASSERT_EQ(rig.Engine().StartRealtime(), CAcqStatus::kStarted);
    // A trace is delivered once 0.4 s have passed since the acquisition
    // start mark; until then each step answers 40 and the run goes on.
    int32_t code = CAcqStatus::kStarted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (code != CAcqStatus::kRealtimeTraceReady && std::chrono::steady_clock::now() < deadline) {
        code = rig.Engine().Process();
        ASSERT_TRUE(code == CAcqStatus::kStarted || code == CAcqStatus::kTooSoon ||
                    code == CAcqStatus::kRealtimeTraceReady)
            << code;
    }
    ASSERT_EQ(code, CAcqStatus::kRealtimeTraceReady);
    int32_t count = 0;
    const uint16_t* points = nullptr;
    ASSERT_TRUE(rig.Engine().GetAveragedData(count, points));

    // While an analysis is pending nothing is handed over.
    status.SetAnalysisPending(true);
    DisplayRefreshPending.store(0);
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 1);
    EXPECT_EQ(rig.task.GetSkipCount(), 1u);
    EXPECT_NE(trace->GetDataPointCount(), count);
    EXPECT_EQ(DisplayRefreshPending.load(), 0);
    status.SetAnalysisPending(false);

    GetSystemManager().SetSerial("SN0062");
    status.SetConfigCode(0x35);
    // The file-parameter record of a loaded file with its automatic search,
    // and a viewer in another column mode.
    IWaveformViewer* viewer = rig.task.GetContainer()->GetCurrentWaveformViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->GetSystemInformation()->SetSystemFlag(1);
    viewer->SetDrawMode(0);
    viewer->SetRecomputeNeeded(0);
    EXPECT_EQ(rig.task.StoreMeasuredTrace(), 1);
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
    ASSERT_EQ(guard.Wait(0), 0);
    guard.Signal();
    EXPECT_EQ(count, run.pointCount);
    EXPECT_EQ(trace->GetDataPointCount(), count);
    EXPECT_EQ(trace->GetDataPoint(0), points[0]);
    EXPECT_EQ(trace->GetDataPoint(count - 1), points[count - 1]);
    EXPECT_EQ(trace->GetWavelength(), 1310);
    EXPECT_EQ(trace->GetPulseWidth(), 100);
    EXPECT_EQ(trace->GetAverageCount(), rig.Engine().GetAveragedCount());
    EXPECT_EQ(trace->GetLevelLimit(), rig.Engine().GetLevelLimit());
    EXPECT_EQ(trace->GetExtraValueA(), rig.Engine().GetEndLimit());
    EXPECT_EQ(trace->GetExtraValueB(), rig.Engine().GetNoiseWidth());
    EXPECT_EQ(trace->GetExtraShortA(), 253);
    // A temperature that never comes is given up after 1 s of attempts.
    EXPECT_EQ(acqTestSecondReads.load(), CTaskOfAcq::kTemperatureAttempts);
    EXPECT_EQ(trace->GetExtraShortB(), CTaskOfAcq::kNoTemperature);
    // A real-time trace has no divisions.
    EXPECT_EQ(trace->GetExtraListCount(), 0);

    const CSystemInformation& info = *viewer->GetSystemInformation();
    EXPECT_EQ(info.GetSystemFlag(), 0) << "the automatic-search flag";
    EXPECT_EQ(viewer->GetDrawMode(), 1u) << "column mode 1";
    EXPECT_TRUE(viewer->IsRecomputeNeeded()) << "its columns are recomputed";
    EXPECT_STREQ(info.GetMainframeId(), "KM5510");
    EXPECT_STREQ(info.GetMainframeSerialNumber(), "SN0062");
    EXPECT_STREQ(info.GetSupplierName(), std::string(kSorMakerCompanyName).substr(0, 49).c_str());
    EXPECT_EQ(std::strlen(info.GetLanguageCode()), 2u);
    EXPECT_STREQ(info.GetSystemTextA(), "3.5");
    EXPECT_EQ(info.GetSystemCode(), 1);
}

// A real-time measurement started as the grams start it, stepped by turns of
// the task on its step bit, reaches a trace in the current waveform.
void CheckRealtimeThroughTheTask()
{
    AcqRig rig;
    AcqNoticeReader reader;
    const auto model = BindTraceModel(rig);
    IWaveform* trace = rig.task.GetContainer()->GetCurrentWaveform();
    ASSERT_NE(trace, nullptr);
    const RunParameters run = AcqTaskRealtimeRun();
    HandOverRun(rig, run);
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetRealtimeRunning(true);
    AcquisitionRunKind.store(2);
    DisplayRefreshPending.store(0);
    ASSERT_EQ(rig.Engine().StartRealtime(), CAcqStatus::kStarted);

    const int32_t event = GetEventId(AppEvent::AcqTaskEvent);
    // Until 0.4 s have passed since the acquisition start mark the steps
    // answer 40 and the run goes on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DisplayRefreshPending.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        OsSetEventFlags(event, kAcqTaskTimerTick);
        rig.task.RunTurn();
    }
    // Code 8 handed the trace over and asked the screen to show it.
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
    EXPECT_EQ(trace->GetDataPointCount(), run.pointCount);
    EXPECT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateRealtime);
    EXPECT_EQ(AcquisitionRunKind.load(), 2);
    status.SetRealtimeRunning(false);
    AcquisitionRunKind.store(0);
}

// A total average by count, stepped by the timer task's ticks, ends with 3:
// the end reaches the notify task and the run word is cleared.
void CheckTotalAverageByTimerTicks()
{
    AcqRig rig;
    AcqNoticeReader reader;
    const auto model = BindTraceModel(rig);
    RunParameters run = AcqTaskRealtimeRun();
    run.measurementKind = RunParameters::kKindAveraged;
    run.countCode = 6;
    HandOverRun(rig, run);
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAveragingRunning(true);
    AcquisitionRunKind.store(4);
    ASSERT_EQ(rig.Engine().StartTotalAverage(), CAcqStatus::kStarted);

    CTaskOfTimer timer;
    for (int32_t tick = 0; tick < 200 && AcquisitionRunKind.load() != 0; ++tick) {
        timer.Tick();
        rig.task.RunTurn();
        DisplayRefreshPending.store(0); // the display task showed the step
    }
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
    EXPECT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateStop);
    EXPECT_GE(rig.Engine().GetAveragedCount(), 1024);
    bool ended = false;
    for (int32_t i = 0; i < 20 && !ended; ++i) {
        const std::vector<Notice> notices = reader.Take(1);
        ended = std::find(notices.begin(), notices.end(), Notice{kAreaNotify, 5, 0}) != notices.end();
    }
    EXPECT_TRUE(ended);
    status.SetAveragingRunning(false);
}

// Runs the engine until its real-time trace is ready; false when it never is.
bool RunRealtimeTraceReady(AcqRig& rig)
{
    if (rig.Engine().StartRealtime() != CAcqStatus::kStarted) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (rig.Engine().Process() == CAcqStatus::kRealtimeTraceReady) {
            return true;
        }
    }
    return false;
}

// The drawing tasks read the trace in use under the trace-data lock while
// the task stores measured traces: they see it before a store or after it,
// never with the points stored and the file parameters still the old ones.
void CheckMeasuredTraceStoredWhole()
{
    AcqRig rig;
    const auto model = BindTraceModel(rig);
    rig.task.SetTemperatureReaders(&AcqTestInternalTemperature, &AcqTestInternalTemperature);
    IWaveform* trace = rig.task.GetContainer()->GetCurrentWaveform();
    IWaveformViewer* viewer = rig.task.GetContainer()->GetCurrentWaveformViewer();
    ASSERT_NE(trace, nullptr);
    ASSERT_NE(viewer, nullptr);
    HandOverRun(rig, AcqTaskRealtimeRun());
    // As a loaded file with its automatic search leaves the trace.
    const auto markLoaded = [&] {
        const std::lock_guard traceData(GetTraceDataLock());
        trace->SetWavelength(1550);
        viewer->GetSystemInformation()->SetSystemFlag(1);
        viewer->SetDrawMode(0);
    };
    markLoaded();

    std::atomic<bool> storing{true};
    std::atomic<int32_t> reads{0};
    std::atomic<int32_t> halfStored{0};
    std::thread drawing([&] {
        while (storing.load()) {
            const std::lock_guard traceData(GetTraceDataLock());
            // The wavelength is stored first, the file parameters last.
            const bool stored = trace->GetWavelength() == 1310;
            const bool parameters = viewer->GetSystemInformation()->GetSystemFlag() == 0 && viewer->GetDrawMode() == 1;
            halfStored.fetch_add(stored != parameters ? 1 : 0);
            reads.fetch_add(1);
        }
    });
    // Each real-time trace takes 0.4 s.
    constexpr int32_t kStores = 4;
    for (int32_t n = 0; n < kStores; ++n) {
        ASSERT_TRUE(RunRealtimeTraceReady(rig));
        EXPECT_EQ(rig.task.StoreMeasuredTrace(), 1);
        markLoaded();
    }
    storing.store(false);
    drawing.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(halfStored.load(), 0) << "of " << reads.load() << " reads";
}

// Power-off and sleep ask the task for the stops: they are made on a turn of
// the task, and a task that does not turn lets the asker go after its limit
// with the stop kept for its next turn.
void CheckEngineStopAskedOfTheTask()
{
    AcqRig rig;
    const auto model = BindTraceModel(rig);
    HandOverRun(rig, AcqTaskRealtimeRun());
    ASSERT_TRUE(RunRealtimeTraceReady(rig));
    ASSERT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateRealtime);

    // No turn: the request runs out and nothing drove the engine.
    EXPECT_FALSE(rig.task.RequestEngineStop(CTaskOfAcq::kStopMeasurement, 50));
    EXPECT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateRealtime);
    EXPECT_NE(ReadAcqEvent() & kAcqTaskEngineStop, 0u);
    rig.task.RunTurn();
    EXPECT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateStop);
    EXPECT_EQ(ReadAcqEvent() & kAcqTaskEngineStop, 0u);

    // The task turning on its bit: the request is answered once made.
    ASSERT_TRUE(RunRealtimeTraceReady(rig));
    std::atomic<bool> running{true};
    std::thread task([&] {
        cEvent& wake = GetEventFrontEnd(AppEvent::AcqTaskEvent);
        while (running.load()) {
            uint32_t flags = 0;
            if (wake.WaitFlags(kAcqTaskEngineStop, kOsEventWaitAny, &flags, 20) == 0) {
                rig.task.RunTurn();
            }
        }
    });
    EXPECT_TRUE(rig.task.RequestEngineStop(CTaskOfAcq::kStopMeasurement | CTaskOfAcq::kStopAndIdleHardware, 5000));
    running.store(false);
    task.join();
    EXPECT_EQ(rig.Engine().GetCurrentStateId(), CAcqStatus::kStateStop);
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

TEST(AcqTaskTest, MeasuredTraceIsStoredWholeBesideAReader)
{
    EXPECT_IN_FRESH_PROCESS(acq_task_test::CheckMeasuredTraceStoredWhole());
}

TEST(AcqTaskTest, EngineStopsAskedByAnotherTaskAreMadeOnTheTasksTurn)
{
    EXPECT_IN_FRESH_PROCESS(acq_task_test::CheckEngineStopAskedOfTheTask());
}

TEST(AcqTaskTest, RealtimeMeasurementThroughTheTask)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckRealtimeThroughTheTask());
}

TEST(AcqTaskTest, TotalAverageSteppedByTimerTicks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckTotalAverageByTimerTicks());
}

TEST(AcqTaskTest, RequestThroughOneTurn)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(acq_task_test::CheckRequestThroughTheLoop());
}
