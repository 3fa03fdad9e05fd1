/*
 * Runs the acquisition task, a loop that waits on event flags and turns each one into work on the
 * container or its measurement engine. Queued requests are dispatched to the container, while
 * timer ticks, temperature checks and light-source steps go to the engine. The resulting code is
 * looked up in a table, and Apply carries out the row's actions and posts its reports to the
 * notify task. Engine steps are held back while the display or power monitor still has a refresh
 * pending. Other tasks stop the engine by leaving a numbered request under a lock and waiting
 * until this task has served it.
 */
#include "app/tasks/TaskOfAcq.h"

#include "app/startup/TaskEventBits.h"
#include "app/tasks/TaskOfDisplay.h"
#include "grams/acq/AcquisitionAcqGram.h"
#include "grams/acq/LightSourceAcqGram.h"
#include "measure/AveragingStop.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/AcquisitionRunKind.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <utility>

namespace {

// The main loop wakes only for these bits, so a new flag served in RunTurn must be added here as
// well.
constexpr uint32_t kAcqWaitMask =
    kAcqTaskRequest | kAcqTaskTimerTick | kAcqTaskTenSecondCheck | kAcqTaskLightSource | kAcqTaskEngineStop;
// The light-source level table (word 272 of the calibration block), by its byte offset.
constexpr uint16_t kAcqLightSourceLevelTable = offsetof(OtdrCalibrationBlock, laserCw);
constexpr int32_t kAcqStateAutoRange = 2;
constexpr int32_t kAcqStateRealtime = 3;
constexpr int32_t kAcqStateTotalAverage = 4;
constexpr int32_t kAcqStateDividedAverage = 5;
constexpr int32_t kAcqDacLimit = 4095;
constexpr int32_t kAcqCoefficientLimit = 65535;

std::atomic<uint32_t> acqDroppedProgress{0};

// A 32-bit get or set of an area function through the container's dispatcher.
int32_t AcqGetWord32(CGram& gram, int32_t area, uint16_t function)
{
    GramFunctionRequest request{};
    request.operation = kOperationGet;
    request.area = area;
    request.function = function;
    gram.Dispatch(&request);
    return static_cast<int32_t>(request.GetValue32());
}

int32_t AcqSetWord32(CGram& gram, int32_t area, uint16_t function, int32_t value)
{
    GramFunctionRequest request{};
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    request.SetValue32(static_cast<uint32_t>(value));
    return gram.Dispatch(&request);
}

} // namespace

void AcquisitionInterruptHandler(int32_t /*value*/)
{
    // The interrupt only raises the flag; the engine step runs later in ServeEngineStep, on the
    // task.
    GetEventFrontEnd(AppEvent::AcqTaskEvent).SetFlagsFromInterrupt(kAcqTaskTimerTick);
    UserLogTrace(21, 0);
}

// Progress reports are sent only when the receiver has nothing waiting, and are otherwise counted
// and dropped, so a slow receiver does not hold up the measurement. Other messages take the normal
// post with its retry interval. A dropped report also returns 0, so callers can't tell it from a
// sent one except by the counter.
int32_t PostTaskMessageOrDropProgress(int32_t queueId, const GramFunctionRequest& message, int32_t eventId,
                                      uint32_t bits, int32_t retryMs)
{
    const bool progress = message.area == kAreaNotify && message.Function16() == NotifyFunction::AcquisitionProgress;
    if (!progress) {
        return PostTaskMessage(queueId, &message, sizeof message, eventId, bits, retryMs);
    }
    uint32_t flags = 0;
    // An event id below 1 means there is no event to check. A failed read counts as busy, which
    // drops the report.
    const bool bitsClear = eventId < 1 || (OsReadEventFlags(eventId, &flags) == kOsOk && (flags & bits) == 0);
    // The send can still fail after the empty check, for instance when another sender gets in
    // first; that report is dropped too.
    if (bitsClear && OsIsQueueEmpty(queueId) == 1 && OsSendQueue(queueId, &message, sizeof message) == kOsOk) {
        if (eventId >= 1) {
            OsSetEventFlags(eventId, bits);
        }
        return 0;
    }
    // fetch_add returns the count before the addition, so the first drop logs 1.
    const uint32_t dropped = acqDroppedProgress.fetch_add(1) + 1;
    UserLogTrace(31, static_cast<int32_t>(dropped));
    return 0;
}

uint32_t GetDroppedProgressCount()
{
    return acqDroppedProgress.load();
}

int32_t CTaskOfAcq::Init()
{
    const int32_t result = cTask::Init();
    // A container that is already there is kept, so a repeated Init does not discard its state.
    if (!container_) {
        container_ = std::make_unique<CGramOfAcq>();
    }
    FuncDrvSetAcqHandler(&AcquisitionInterruptHandler);
    return result;
}

// With a null internal reader the temperature and light-source steps read through
// FuncDrvReadTemperature instead.
void CTaskOfAcq::SetTemperatureReaders(TemperatureReader internal, TemperatureReader second)
{
    internalTemperature_ = internal;
    secondTemperature_ = second;
}

// Bit 0 of the returned origin tells ServeRequest when to acknowledge: set means after the work,
// clear means before it. The request itself is not changed.
uint32_t CTaskOfAcq::AcknowledgeOrigin(const GramFunctionRequest& request, const CGram* container)
{
    uint32_t origin = request.origin;
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsOpmZeroSet()) {
        // Zero setting forces an early acknowledgement, except that light-source function 10 with
        // value 0 sets the bit again below.
        origin &= ~0x1u;
    }
    if (request.area == kAreaLightSource) {
        switch (request.Function16()) {
        case 2:
            if (container != nullptr && ReadAreaWord(*container, kAreaPowerMeter, PowerMeterFunction::AutoMode) == 1) {
                origin &= ~0x1u;
            }
            break;
        case 4:
            // Switching on a light source that is already on is acknowledged early; switching it
            // on from off keeps the requester's own bit.
            if (status.IsOpticalLightSourceOn() && request.GetValue16() == 1) {
                origin &= ~0x1u;
            }
            break;
        case 10:
            if (request.GetValue32() == 0) {
                origin |= 0x1u;
            }
            break;
        default:
            break;
        }
    }
    return origin;
}

void CTaskOfAcq::ServeRequest()
{
    UserLogTrace(22, 1);
    // The flag is cleared before the queue is polled, so one raised during the work stays up and
    // brings another turn. Clearing it afterwards could lose that wake-up.
    GetEventFrontEnd(AppEvent::AcqTaskEvent).ClearFlags(~kAcqTaskRequest);
    GramFunctionRequest request{};
    uint16_t received = 0;
    uint16_t reserved = 0;
    // The poll does not wait. A flag without a message ends here, with nothing dispatched or
    // acknowledged.
    if (GetQueueFrontEnd(AppQueue::AcquisitionQ).Poll(&request, sizeof request, &received, &reserved) != 0) {
        return;
    }
    const bool afterWork = (AcknowledgeOrigin(request, container_.get()) & 0x1u) != 0;
    if (!afterWork) {
        AcknowledgeWorkerRequest(AppEvent::Acq2SeqEvent);
    }
    UserLogTrace(26, request.area);
    UserLogTrace(27, static_cast<int32_t>(request.function));
    UserLogTrace(28, static_cast<int32_t>(request.index));
    // Dispatch may write its answer into the request, so the reports are chosen from a copy taken
    // before it.
    const GramFunctionRequest asked = request;
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    NotifyResult(result, asked);
    if (afterWork) {
        // The late acknowledgement follows the reports posted by NotifyResult and a short pause.
        Sleep(kAcqPaceMs);
        AcknowledgeWorkerRequest(AppEvent::Acq2SeqEvent);
    }
}

void CTaskOfAcq::ServeEngineStep()
{
    UserLogTrace(22, 2);
    UserLogTrace(42, 16);
    cEvent& wake = GetEventFrontEnd(AppEvent::AcqTaskEvent);
    wake.ClearFlags(~kAcqTaskTimerTick);
    if (DisplayRefreshPending.load() == 1 || PowerMonitorRefreshPending.load() == 1) {
        // The screen has not shown the previous step: try again later.
        UserLogTrace(42, 17);
        // The tick was cleared above, so it is raised again to keep the step from being lost. The
        // sleep keeps the loop from spinning until the refresh is done.
        wake.SetFlags(kAcqTaskTimerTick);
        Sleep(kAcqPaceMs);
        UserLogTrace(42, 21);
        return;
    }
    CAcqContext* engine = GetEngine();
    const int32_t state = engine->GetCurrentStateId();
    UserLogTrace(25, state);
    const CInstrumentStatus& status = GetInstrumentStatus();
    // The engine's state is compared with the instrument status: state 3 while realtime is no
    // longer marked as running means the run was ended elsewhere. AveragingStopRequested ends only
    // total averaging (4), not divided averaging (5). The remaining states are not stopped here.
    const bool stop = (state == kAcqStateRealtime && !status.IsRealtimeRunning()) ||
                      ((state == kAcqStateTotalAverage || state == kAcqStateDividedAverage) &&
                       !status.IsAveragingRunning()) ||
                      (state == kAcqStateAutoRange && !status.IsAutoRangeRunning()) ||
                      (state == kAcqStateTotalAverage && AveragingStopRequested.load() != 0);
    if (stop) {
        // A stopped run gets no further engine step on this tick, and no engine event is reported.
        ResetAcquisitionRun();
    } else {
        // The container's measurement objects are bound again before every step, so Process works
        // on the current ones.
        PrepareStep();
        UserLogTrace(42, 18);
        const int32_t code = engine->Process();
        UserLogTrace(42, 19);
        NotifyEngineEvent(code);
    }
    UserLogTrace(42, 20);
}

void CTaskOfAcq::ServeTemperature()
{
    UserLogTrace(22, 3);
    GetEventFrontEnd(AppEvent::AcqTaskEvent).ClearFlags(~kAcqTaskTenSecondCheck);
    int32_t value = 0;
    (internalTemperature_ != nullptr ? internalTemperature_ : &FuncDrvReadTemperature)(&value);
    // The engine gets a thousandth of the reading, cut toward zero: 25400 becomes 25 and -900
    // becomes 0.
    NotifyEngineEvent(GetEngine()->CheckTemperature(value / 1000));
}

void CTaskOfAcq::ServeLightSource()
{
    UserLogTrace(22, 4);
    GetEventFrontEnd(AppEvent::AcqTaskEvent).ClearFlags(~kAcqTaskLightSource);
    int32_t value = 0;
    (internalTemperature_ != nullptr ? internalTemperature_ : &FuncDrvReadTemperature)(&value);
    NotifyEngineEvent(GetEngine()->RerunLightSourceSequence(value / 1000));
}

// Takes all pending stops together with the number of the newest request, then works on the engine
// without the lock so that other tasks can still queue stops. If request 6 arrives while 5 is
// being served, only callers up to 5 are released; 6 has raised the flag again and waits for the
// next turn.
void CTaskOfAcq::ServeEngineStop()
{
    GetEventFrontEnd(AppEvent::AcqTaskEvent).ClearFlags(~kAcqTaskEngineStop);
    uint32_t stops = 0;
    uint64_t served = 0;
    {
        const std::lock_guard lock(stopLock_);
        stops = std::exchange(stopsPending_, 0u);
        served = stopRequests_;
    }
    CAcqContext* engine = GetEngine();
    if ((stops & kStopMeasurement) != 0) {
        engine->StopMeasurement(false);
    }
    // Both stops may be pending at once; the measurement is then stopped before the hardware is
    // idled.
    if ((stops & kStopAndIdleHardware) != 0) {
        engine->StopAndIdleHardware();
    }
    {
        const std::lock_guard lock(stopLock_);
        stopRequestsServed_ = served;
    }
    // Several tasks may be waiting with different numbers, so all are woken and each checks its
    // own.
    stopServed_.notify_all();
}

// For tasks other than this one: called from the acquisition task it would wait for itself until
// the time-out. False means only that the stop was not served in time; it stays pending and is
// still carried out later.
bool CTaskOfAcq::RequestEngineStop(uint32_t stops, int32_t timeoutMs)
{
    std::unique_lock lock(stopLock_);
    stopsPending_ |= stops;
    const uint64_t request = ++stopRequests_;
    // The lock is still held here, so ServeEngineStop can't take the request until the wait below
    // releases it.
    GetEventFrontEnd(AppEvent::AcqTaskEvent).SetFlags(kAcqTaskEngineStop);
    // One turn can serve several requests, so a higher served number also counts: request 4 is
    // done once 5 has been served.
    return stopServed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return stopRequestsServed_ >= request; });
}

// Serves each raised flag at most once, in a fixed order, from the flags read at the start. Flags
// raised meanwhile wait for the next turn, apart from the light source.
void CTaskOfAcq::RunTurn()
{
    cEvent& wake = GetEventFrontEnd(AppEvent::AcqTaskEvent);
    uint32_t flags = 0;
    wake.ReadFlags(&flags);
    // A stop asked for by another task comes before the next engine step.
    if ((flags & kAcqTaskEngineStop) != 0) {
        ServeEngineStop();
    }
    if ((flags & kAcqTaskRequest) != 0) {
        ServeRequest();
    }
    if ((flags & kAcqTaskTimerTick) != 0) {
        ServeEngineStep();
    }
    if ((flags & kAcqTaskTenSecondCheck) != 0) {
        ServeTemperature();
    }
    // Read again because the work above may have raised the light-source flag itself (code 48 in
    // RunOwnWork); it is then served in this same turn.
    flags = 0;
    wake.ReadFlags(&flags);
    if ((flags & kAcqTaskLightSource) != 0) {
        ServeLightSource();
    }
    UserLogTrace(22, 0);
}

void CTaskOfAcq::MainLoop()
{
    UserLogTrace(22, 0);
    UserLogTrace(42, 0);
    cEvent& wake = GetEventFrontEnd(AppEvent::AcqTaskEvent);
    for (;;) {
        PollWake();
        uint32_t flags = 0;
        // A failed wait is followed by a pause, so a lasting error does not turn the loop into a
        // busy one. The returned flags are not used, since RunTurn reads them itself.
        if (wake.WaitFlags(kAcqWaitMask, kOsEventWaitAny, &flags, -1) != 0) {
            Sleep(kWorkerReceiveRetryMs);
            continue;
        }
        RunTurn();
    }
}

// Never returns null: without a container or a kind context the idle engine answers, which is why
// callers use the result unchecked. The cast relies on this container's kind context being a
// CAcqContext.
CAcqContext* CTaskOfAcq::GetEngine()
{
    auto* context = container_ ? static_cast<CAcqContext*>(container_->GetKindContext()) : nullptr;
    return context != nullptr ? context : &idleEngine_;
}

// The leading :: selects the free function; without it the method would call itself.
void CTaskOfAcq::ResetAcquisitionRun() { ::ResetAcquisitionRun(); }

void CTaskOfAcq::PrepareStep()
{
    if (container_) {
        container_->BindMeasurementObjects();
    }
}

// The list is reset first, so it holds no old entries when false is returned. All kMaxChecked
// slots are copied, and count tells the caller how many to use.
bool CTaskOfAcq::ReadLightSourceCalibrationList(AcqLightSourceCalibrationList& list)
{
    list = AcqLightSourceCalibrationList{};
    const auto* lightSource =
        container_ ? dynamic_cast<const CLightSourceAcqGram*>(container_->GetLightSourceGram()) : nullptr;
    if (lightSource == nullptr) {
        return false;
    }
    uint16_t codes[CLightSourceAcqGram::kMaxChecked] = {};
    int32_t levels[CLightSourceAcqGram::kMaxChecked] = {};
    lightSource->GetLevelCheckResults(list.count, codes, levels);
    for (int32_t k = 0; k < CLightSourceAcqGram::kMaxChecked; ++k) {
        list.indexes[k] = codes[k];
        list.values[k] = levels[k];
    }
    return true;
}

// Completes a report whose area, function and value the caller has set, overwriting the requester,
// origin, value type and operation. Progress reports may be dropped on the way and still return 0.
int32_t CTaskOfAcq::PostToNotify(GramFunctionRequest& report)
{
    report.requester = static_cast<uint32_t>(GetId());
    report.origin = 0;
    report.valueType = 0;
    report.operation = kOperationSet;
    UserLogTrace(29, static_cast<int32_t>(report.function));
    UserLogTrace(30, report.GetValue16());
    return PostTaskMessageOrDropProgress(GetQueueId(AppQueue::Acq2NotifyQ), report,
                                         GetEventId(AppEvent::NoifyTaskEvent), kNotifyFromAcq, kAcqNotifyRetryMs);
}

// Carries 16-bit values only; wider ones, as for code 19, need a request of their own passed to
// PostToNotify.
void CTaskOfAcq::Post(int32_t area, uint32_t function, uint16_t value)
{
    GramFunctionRequest report{};
    report.area = area;
    report.function = function;
    report.SetValue16(value);
    PostToNotify(report);
}

void CTaskOfAcq::WriteBackCalibration181()
{
    if (!container_ || !GetEngine()->NeedsLongSpanReprocess()) {
        return;
    }
    // The same value is read and set again, so the number does not change; what this adds is the
    // dispatcher's handling of a set.
    const int32_t value = AcqGetWord32(*container_, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseState);
    AcqSetWord32(*container_, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseState, value);
}

void CTaskOfAcq::StorePowerMonitorReading()
{
    if (!container_) {
        return;
    }
    // The area word is read as signed, so a stored 0xFFF6 is an offset of -10 and a reading of
    // 1000 is stored as 990.
    const auto offset =
            static_cast<int16_t>(ReadAreaWord(*container_, kAreaPowerMonitor, PowerMonitorFunction::Offset));
    if (CPowerMonitorData* monitor = container_->GetPowerMonitorManager()) {
        int32_t power = 0;
        GetEngine()->GetPowerMonitorPower(&power);
        monitor->SetPower(power + offset);
    }
}

// Does nothing while the light source is busy. Otherwise the engine is stopped before the levels
// are written, and the two reports follow once both containers have them.
void CTaskOfAcq::StoreLightSourceCalibration()
{
    if (GetInstrumentStatus().IsLightSourceBusy()) {
        return;
    }
    AcqLightSourceCalibrationList list;
    ReadLightSourceCalibrationList(list);
    GetEngine()->StopMeasurement(false);
    // The count is held to 0 to 3: a count of 5 stores the first three levels, and a negative one
    // stores none.
    const int32_t count = std::clamp(list.count, 0, 3);
    for (int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<uint16_t>(list.indexes[i]);
        // Each level goes into both containers at the same index, so their calibration stays
        // equal. Either container, or its calibration gram, may be absent and is then skipped.
        for (CGram* gram : {sync_, static_cast<CGram*>(container_.get())}) {
            if (CCalibrateOTDRBaseGram* calibrate = gram != nullptr ? gram->GetCalibrateOTDRGram() : nullptr) {
                calibrate->SetCalibrationEntry(kAcqLightSourceLevelTable, list.values[i], index);
            }
        }
    }
    Post(kAreaNotify, NotifyFunction::LightSourceLevelsStored, 0);
    // The channel averaging is restarted before the adjustment is reported, so values averaged
    // under the old levels are not carried on.
    if (CPowerMeterData* meter = container_ ? container_->GetPowerMeterManager() : nullptr) {
        meter->ResetChannelAveraging();
    }
    Post(kAreaPowerMeter, PowerMeterFunction::LightSourcePowerAdjust, 0);
}

// A request pointer marks a dispatch result, null an engine event. The two are separate code
// spaces here: 48 pauses first for a request but not for an engine event, and 23 does work only
// for an engine event.
void CTaskOfAcq::RunOwnWork(int32_t code, const GramFunctionRequest* request)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    CAcqContext* engine = GetEngine();
    if (request != nullptr) {
        switch (code) {
        case 0:
            // Result 0 is reported only for the two stop functions; other requests that end with 0
            // add nothing here.
            if (request->area == kAreaAcquisition && (request->Function16() == AcquisitionFunction::StopAveraging ||
                                                      request->Function16() == AcquisitionFunction::StopRealtime)) {
                Post(kAreaNotify, NotifyFunction::MeasurementStopped, 0);
            }
            return;
        case 48:
            Sleep(kAcqPaceMs);
            if (status.IsOpticalLightSourceOn()) {
                // Raised during a request, the flag is seen by the second read in RunTurn, so the
                // light-source step can follow in the same turn.
                GetEventFrontEnd(AppEvent::AcqTaskEvent).SetFlags(kAcqTaskLightSource);
            }
            return;
        case 53:
            StoreLightSourceCalibration();
            return;
        default:
            return;
        }
    }
    switch (code) {
    case 19: {
        int32_t first = 0;
        int32_t second = 0;
        engine->GetAmpCalibrationResults(first, second);
        // The two results go out as functions 11 and 12 with 32-bit values, which is why Post is
        // not used.
        for (const auto& [function, value] : {std::pair{11u, first}, std::pair{12u, second}}) {
            GramFunctionRequest report{};
            report.area = kAreaCalibrateOTDR;
            report.function = function;
            report.SetValue32(static_cast<uint32_t>(value));
            PostToNotify(report);
        }
        break;
    }
    case 23:
        status.SetBit18(false);
        // The reading is stored before the next one is asked for, so a new measurement can't
        // replace it first.
        StorePowerMonitorReading();
        if (container_) {
            AcqSetWord32(*container_, kAreaPowerMonitor, PowerMonitorFunction::NextReading, 0);
        }
        // Holds back further engine steps in ServeEngineStep until the pending mark is taken away.
        PowerMonitorRefreshPending.store(1);
        break;
    case 27: {
        // The seven DAC values, then the seven zero readings.
        std::array<int32_t, 2 * CPowerMonitorEngine::kRanges> values{};
        engine->GetPowerMonitorReferenceTables(&values);
        CCalibrateOTDRBaseGram* calibrate = container_ ? container_->GetCalibrateOTDRGram() : nullptr;
        // Without a calibration gram the loop ends at once and the values are dropped.
        for (uint16_t index = 0; calibrate != nullptr && index < CPowerMonitorEngine::kRanges; ++index) {
            // Out-of-range values are limited, not rejected: a DAC value of 5000 is stored as 4095
            // and -3 as 0. With seven ranges, index 2 takes its DAC value from slot 2 and its zero
            // reading from slot 9.
            calibrate->SetOpmZeroDaAt(std::clamp(values[index], 0, kAcqDacLimit), index);
            calibrate->SetOpmZeroAdAt(
                std::clamp(values[index + CPowerMonitorEngine::kRanges], 0, kAcqCoefficientLimit), index);
        }
        break;
    }
    case 28:
        status.SetBit18(true);
        StorePowerMonitorReading();
        break;
    case 40:
        if (status.GetAcqRequestA() == 1) {
            status.SetBit15(true);
        }
        break;
    case 48:
        if (status.IsOpticalLightSourceOn()) {
            GetEventFrontEnd(AppEvent::AcqTaskEvent).SetFlags(kAcqTaskLightSource);
        }
        break;
    default:
        break;
    }
}

// Carries out a row's actions in this fixed order, whatever the row. The trace is stored and the
// task's own work done before the row's reports are posted, so a receiver finds the results in
// place. An area of 0 in either report means there is none.
void CTaskOfAcq::Apply(const AcqNotifyRow& row, int32_t code, const GramFunctionRequest* request)
{
    if ((row.actions & AcqNotifyRow::kClearRefresh) != 0) {
        // Lets ServeEngineStep go on with the next step, which it refuses while this mark is 1.
        DisplayRefreshPending.store(0);
    }
    if ((row.actions & AcqNotifyRow::kWriteBack181) != 0) {
        WriteBackCalibration181();
    }
    if ((row.actions & AcqNotifyRow::kTraceStep) != 0) {
        TraceAcquisitionStep(0);
    }
    if ((row.actions & AcqNotifyRow::kResetRun) != 0) {
        ResetAcquisitionRun();
    }
    if ((row.actions & AcqNotifyRow::kStore) != 0) {
        StoreMeasuredTrace();
    }
    if ((row.actions & AcqNotifyRow::kOwnWork) != 0) {
        RunOwnWork(code, request);
    }
    if (row.first.area != 0) {
        // The row's fixed value is only a default. The locator result replaces it when asked for,
        // and takes precedence over the auto-range code if a row names both.
        uint16_t value = row.first.value;
        if ((row.actions & AcqNotifyRow::kControllerValue) != 0) {
            value = GetEngine()->GetLocatorResult();
        } else if ((row.actions & AcqNotifyRow::kAutoRangeValue) != 0 && container_) {
            const auto* acquisition = dynamic_cast<const CAcquisitionAcqGram*>(container_->GetAcquisitionGram());
            // An acquisition gram of another kind gives the code 0.
            value = acquisition != nullptr ? acquisition->GetAutoRangeShortcutCode() : 0;
        }
        Post(row.first.area, row.first.function, value);
    }
    if (row.second.area != 0) {
        Post(row.second.area, row.second.function, row.second.value);
    }
    if ((row.actions & AcqNotifyRow::kCommandZero) != 0) {
        // Cleared last, so the run kind is still in place while the actions above run.
        AcquisitionRunKind.store(0);
    }
}

// The table comes first, so a result with its own row is not also shown as a failure message, even
// when it is as high as a message id.
void CTaskOfAcq::NotifyResult(int32_t result, const GramFunctionRequest& request)
{
    if (const AcqNotifyRow* row = FindAcqResultRow(result)) {
        Apply(*row, result, &request);
        return;
    }
    // Any other result from the first message id on is the id of the message
    // to show. Below it a result is a dispatch or engine status (1: a power
    // monitor reading asked while another engine runs), not a message.
    if (result >= kGramFirstMessageId) {
        Post(kAreaNotify, NotifyFunction::AcquisitionFailed, static_cast<uint16_t>(result));
    }
}

// Codes without a row are ignored; unlike request results, they are not taken for message ids.
void CTaskOfAcq::NotifyEngineEvent(int32_t code)
{
    if (const AcqNotifyRow* row = FindAcqEngineRow(code)) {
        Apply(*row, code, nullptr);
    }
}

CTaskOfAcq& GetAcqTask()
{
    // Created on first use and not deleted, so the task object outlives static destruction at
    // process exit.
    static CTaskOfAcq* task = new CTaskOfAcq;
    return *task;
}
