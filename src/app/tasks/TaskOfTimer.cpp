/*
 * Turns the timeout of a 100 ms wait into a clock: a wait that times out runs one tick, and
 * remainders of the tick counter pick the jobs that are due. Settings are read from the master
 * copy under its lock, while running states come from the instrument status. The jobs act by
 * raising event bits, posting requests without waiting, or calling the screen and the LED
 * directly. Several keep a counter or state between ticks, so their timing depends on being called
 * at a fixed rate. The highlight countdown and the output preparation are atomic, as other threads
 * may set them.
 */
#include "app/tasks/TaskOfTimer.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/WorkerProtocol.h"
#include "params/AcquisitionRunKind.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/ScheduleFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/drivers/DriverAccessSystem.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/os/Os.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"

namespace {

std::atomic<ScheduleOutputPreparation> timerScheduleOutputPreparation{nullptr};

bool TimerFunctionIn(uint16_t function, std::initializer_list<uint16_t> list)
{
    for (const uint16_t f : list) {
        if (f == function) {
            return true;
        }
    }
    return false;
}

// The divider of the logging ticks (one every 0.5 s) for an interval choice.
int32_t TimerLoggingDivider(uint16_t interval)
{
    // The job that counts with this runs every 0.5 s, so choice 3 gives 10 * 0.5 s = 5 s between
    // readings. A choice outside 1 to 4 logs on every half-second call.
    switch (interval) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 10;
    case 4:
        return 20;
    default:
        return 1;
    }
}

void RaiseTimerEvent(AppEvent event, uint32_t bit)
{
    GetEventFrontEnd(event).SetFlags(bit);
}

} // namespace

void SetScheduleOutputPreparation(ScheduleOutputPreparation preparation)
{
    timerScheduleOutputPreparation.store(preparation);
}

int32_t CTaskOfTimer::PostTimerRequest(int32_t area, uint32_t function, uint16_t value)
{
    return SendWithoutWaiting(AppQueue::Timer2SyncQ,
                              MakeLocalRequest(GetTaskId(AppTask::TimerTask), area, function, value),
                              AppEvent::SyncTaskEv, kSyncTaskTimer);
}

int32_t CTaskOfTimer::PostDisplayNotice(uint16_t value)
{
    return SendWithoutWaiting(
            AppQueue::DispQ,
            MakeLocalRequest(GetTaskId(AppTask::TimerTask), kAreaDisplay, DisplayFunction::BusyIndicator, value),
            AppEvent::DispTaskEv, kDispTaskRequest);
}

void CTaskOfTimer::ArmHighlightTimeout()
{
    // If another thread changes the countdown between the load and the exchange, the exchange
    // fails, reloads current and the limit is tested again. A value above 2 is therefore left as
    // it is, even when it arrives during the loop.
    int32_t current = highlightCountdown_.load();
    while (current <= 2 && !highlightCountdown_.compare_exchange_weak(current, kHighlightArmed)) {
    }
}

uint16_t CTaskOfTimer::ReadSync(int32_t area, uint16_t function) const
{
    if (sync_ == nullptr) {
        // Without a master copy a setting reads as 0, which matches none of the function, mode or
        // switch values the jobs compare with.
        return 0;
    }
    // The synchronisation task writes the master copy meanwhile.
    const auto lock = sync_->LockGuard();
    return ReadAreaWord(*sync_, area, function);
}

void CTaskOfTimer::PrepareOutput(int64_t measurementTime)
{
    // Recorded before the container check, so a preparation skipped for want of a container is not
    // tried again for later measurements in the same hour.
    lastScheduleHour_ = lumidoc::os::LocalTime(measurementTime).hour;
    if (sync_ == nullptr || file_ == nullptr) {
        return;
    }
    // One container's lock at a time: the drive is read, then stored.
    uint16_t drive = 0;
    {
        const auto lock = file_->LockGuard();
        drive = ReadAreaWord(*file_, kAreaFile, FileFunction::Drive);
    }
    {
        const auto lock = sync_->LockGuard();
        if (CFileBaseGram* syncFile = sync_->GetFileGram()) {
            syncFile->SetDrive(drive);
        }
    }
    // Called after both locks are released. The pointer is loaded once, so the one tested is the
    // one called.
    if (const ScheduleOutputPreparation preparation = timerScheduleOutputPreparation.load()) {
        preparation(*file_, measurementTime);
    }
}

void CTaskOfTimer::RunScheduleJob()
{
    if (!GetInstrumentStatus().IsScheduleMeasurement()) {
        return;
    }
    CScheduleTimerHolder& holder = GetScheduleTimerHolder();
    // The schedule's words, read under the master copy's lock.
    int64_t start = 0;
    int32_t minutes = 0;
    int32_t days = 0;
    if (sync_ != nullptr) {
        const auto lock = sync_->LockGuard();
        if (CScheduleBaseGram* schedule = sync_->GetScheduleGram()) {
            start = schedule->GetStartTime();
            minutes = schedule->GetIntervalMinutes();
            days = schedule->GetDurationDays();
        }
    }
    const int64_t now = lumidoc::os::WallClockSeconds();
    if (holder.IsArmed()) {
        // A new run measures from the schedule's start (the set time, or
        // the whole minute after it was switched on), so that the start its
        // files are named by is the time of its first measurement.
        if (start > now + 5) {
            // The holder stays armed here, so the next calls read the schedule again and follow a
            // changed start. With the start 6 s ahead this branch returns; at 5 s the run is set
            // up below, and the remaining-time test holds the first measurement back until it is
            // due.
            RaiseTimerEvent(AppEvent::DispTaskEv, kDispTaskThirtySecond);
            holder.SetNextTime(start);
            holder.SetPeriod(minutes * 60);
            return;
        }
        holder.SetNextTime(start);
        holder.Disarm();
        holder.SetPeriod(minutes * 60);
        // The end counts from the start and not from now: 2 days end 172800 s after the start.
        holder.SetEndTime(start + static_cast<int64_t>(days) * 86400);
        // This also stores the start's hour, so the first measurement does not prepare the same
        // output a second time.
        PrepareOutput(start);
    }
    if (now > holder.GetEndTime()) {
        PostTimerRequest(kAreaSchedule, ScheduleFunction::ScheduleState, 0);
    }
    RaiseTimerEvent(AppEvent::DispTaskEv, kDispTaskThirtySecond);
    if (holder.RemainingSeconds(now) > 0) {
        return;
    }
    // The measurement is named by its time on the run's grid.
    const int64_t measurementTime = holder.GetNextTime();
    holder.SetLastStart(measurementTime);
    // A new output is prepared when the local hour changes. With a 30 minute interval,
    // measurements at 10:00 and 10:30 share one preparation and the one at 11:00 brings the next.
    if (lumidoc::os::LocalTime(measurementTime).hour != lastScheduleHour_) {
        PrepareOutput(measurementTime);
    }
    // Either setting alone is enough to select the multi-wavelength start.
    const bool special = ReadSync(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == 3 ||
                         ReadSync(kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest) == 1;
    PostTimerRequest(kAreaAcquisition,
                     special ? AcquisitionFunction::StartMultiWavelengthAveraging : AcquisitionFunction::StartAveraging,
                     0);
    holder.Restart(now);
}

void CTaskOfTimer::RunPowerMeterJobs(uint32_t n, uint16_t function)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // For these functions the meter's own state decides about the tick, whereas function 11 goes
    // by what the screen shows.
    if (TimerFunctionIn(function, {1, 2, 3, 5, 6, 7, 9})) {
        if (status.IsOpticalPowerMeterRunning()) {
            RaiseTimerEvent(AppEvent::OpticalPowerMeterTaskEvent, kOpticalPowerMeterTaskMeasureTick);
        }
        if (status.IsOpticalPowerMeterZeroSet()) {
            RaiseTimerEvent(AppEvent::OpticalPowerMeterTaskEvent, kOpticalPowerMeterTaskMeasureTick);
        }
    } else if (function == 11 && (Screen().IsLossTestFlagSet() || Screen().IsCalibrationViewCurrent())) {
        RaiseTimerEvent(AppEvent::OpticalPowerMeterTaskEvent, kOpticalPowerMeterTaskMeasureTick);
    }
    // 20 ticks of 100 ms make the two-second beat. Role 1 gets it regardless of the light source,
    // role 2 only while the source is on.
    if (n % 20 == 0 && function == 5 && ReadSync(kAreaPowerMeter, PowerMeterFunction::AutoMode) == 1) {
        const uint16_t mode = ReadSync(kAreaPowerMeter, PowerMeterFunction::LossTestRole);
        if (mode == 1 || (mode == 2 && status.IsOpticalLightSourceOn())) {
            RaiseTimerEvent(AppEvent::OpticalPowerMeterTaskEvent, kOpticalPowerMeterTaskTwoSecondTick);
        }
    }
}

void CTaskOfTimer::RunLoggingJob()
{
    if (!GetInstrumentStatus().IsOpticalPowerMeterLogging()) {
        return;
    }
    // A zero flag marks a new logging run. The interval is read just this once, so a change made
    // while logging runs takes effect only after the flag has been set back to 0 elsewhere.
    if (PowerMeterLoggingArmed.load() == 0) {
        PowerMeterLoggingArmed.store(1);
        loggingDivider_ = TimerLoggingDivider(ReadSync(kAreaPowerMeter, PowerMeterFunction::LoggingInterval));
        loggingCounter_ = 0;
    }
    // The arming call already counts as 1. With a divider of 10 the first reading is posted on the
    // tenth call, about 4.5 s after arming, and later ones follow every 5 s.
    ++loggingCounter_;
    if (loggingCounter_ % static_cast<uint32_t>(loggingDivider_) == 0) {
        PostTimerRequest(kAreaPowerMeter, PowerMeterFunction::LogReading, 0);
    }
}

void CTaskOfTimer::RunFileAccessBlink()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // A list update counts as not busy because RunFileListIndicator posts the same display notice
    // steadily during one.
    const bool busy =
        (status.IsFileAccessOrOperationPending() || status.IsBit37Set()) && !status.IsFileListUpdating();
    if ((!busy && fileBlinkCounter_ < 1) || status.GetFileAccessFlag() == 1) {
        return;
    }
    // Counter values 0, 1 and 2 post 0, then 3 posts 1, 4 posts 0 and so on. The indicator thus
    // first lights on the fourth busy call, about 1.5 s in, and short accesses do not show.
    PostDisplayNotice((fileBlinkCounter_ > 2 && fileBlinkCounter_ % 2 == 1) ? 1 : 0);
    if (busy) {
        ++fileBlinkCounter_;
        if (fileBlinkCounter_ == kFileBlinkLimit) {
            // Going back to 2 keeps the alternation intact: 299999 has just posted 1, and 2 posts
            // 0 next.
            fileBlinkCounter_ = 2;
        }
    } else {
        // Winding down takes two idle calls. The first posts by the old count and parks the
        // counter at the limit; the second finds that even value, posts 0 and returns to 0, so the
        // last notice switches the indicator off.
        fileBlinkCounter_ = fileBlinkCounter_ == kFileBlinkLimit ? 0 : kFileBlinkLimit;
    }
}

void CTaskOfTimer::RunFileListIndicator()
{
    const bool updating = GetInstrumentStatus().IsFileListUpdating();
    if (!updating && fileListState_ <= 0) {
        return;
    }
    PostDisplayNotice(updating ? 1 : 0);
    // The state -1 records that the closing 0 has been posted, so the end of an update is reported
    // once, while a running update posts 1 on every call.
    fileListState_ = updating ? 1 : -1;
}

void CTaskOfTimer::RunHighlightJob(uint16_t function)
{
    int32_t current = highlightCountdown_.load();
    int32_t next = 0;
    do {
        // The value steps down to -1 and rests there, and only the step from 1 to 0 acts. Armed at
        // 3, it goes 2, 1, 0 and the highlight ends on the third call, between 2 and 3 s later.
        // The exchange loop keeps a concurrent re-arming from being overwritten.
        next = current - 1 < 0 ? -1 : current - 1;
    } while (!highlightCountdown_.compare_exchange_weak(current, next));
    if (next != 0) {
        return;
    }
    ITimerTaskScreen& screen = Screen();
    // The function and the current root must agree; otherwise the countdown has run out without
    // effect.
    if (TimerFunctionIn(function, {1, 7, 13, 14}) && screen.IsOtdrRootCurrent()) {
        screen.EndOtdrHighlight();
        DisplayRefreshPending.store(1);
    } else if (function == 9 && screen.IsFaultLocatorRootCurrent()) {
        screen.EndFaultLocatorHighlight();
        DisplayRefreshPending.store(1);
    }
}

void CTaskOfTimer::RunLedJob()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsOpticalLightSourceOn() || status.IsAveragingRunning() || status.IsRealtimeRunning() ||
        status.IsVisibleLightSourceOn()) {
        // Toggling on each half-second call gives a full blink cycle of 1 s.
        ledState_ = ledState_ != 0 ? 0 : 1;
        LedSetState(ledState_);
    } else if (ledState_ != 0) {
        // The LED is written once when the last source stops; further idle calls leave it alone.
        ledState_ = 0;
        LedSetState(0);
    }
}

void CTaskOfTimer::RunErrorDialogJob()
{
    if (ReadSync(kAreaSystem, SystemFunction::ProductionTestFlag) != 1 || !Screen().IsErrorDialogActive()) {
        return;
    }
    // Called once a second, the countdown of 3 reaches 0 after three calls with the dialog active,
    // and the fourth closes it and reloads the countdown for the next dialog.
    if (errorDialogCountdown_ == 0) {
        Screen().CloseErrorDialog();
        AnalysisDone.store(1);
        errorDialogCountdown_ = kErrorDialogCountdown;
    } else {
        --errorDialogCountdown_;
    }
}

void CTaskOfTimer::Tick()
{
    // Jobs tested on n also run on the very first tick; those tested on m, one higher, first run
    // after a full period. This also puts the two groups on different ticks: the schedule job runs
    // at n = 10, the highlight job at n = 9.
    const uint32_t n = tick_;
    CInstrumentStatus& status = GetInstrumentStatus();
    if (AcquisitionRunKind.load() != 0) {
        RaiseTimerEvent(AppEvent::AcqTaskEvent, kAcqTaskTimerTick);
    }
    if (n % 300 == 0) {
        RaiseTimerEvent(AppEvent::DispTaskEv, kDispTaskThirtySecond);
    }
    if (n % 10 == 0) {
        RunScheduleJob();
    }
    // Read once per tick, so the jobs below agree on the function even if the user changes it
    // meanwhile.
    const uint16_t function = ReadSync(kAreaMenu, MenuFunction::InstrumentFunction);
    if (n % 100 == 0) {
        const bool measuring = status.IsAveragingRunning() || status.IsRealtimeRunning();
        // Function 2 gets the check unconditionally, 3 and 5 only with the light source on, and 1,
        // 4 and 7 only during averaging or realtime measurement.
        if (function == 2 || (TimerFunctionIn(function, {3, 5}) && status.IsOpticalLightSourceOn()) ||
            (TimerFunctionIn(function, {1, 4, 7}) && measuring)) {
            RaiseTimerEvent(AppEvent::AcqTaskEvent, kAcqTaskTenSecondCheck);
        }
    }
    RunPowerMeterJobs(n, function);
    if (n % 5 == 0) {
        RunLoggingJob();
    }

    const uint32_t m = n + 1;
    tick_ = m;
    if (m % 5 == 0) {
        RaiseTimerEvent(AppEvent::DispTaskEv, kDispTaskHalfSecond);
        if (ReadSync(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == 1 &&
            status.GetDeferredAlert() == 1) {
            PostTimerRequest(kAreaAcquisition, AcquisitionFunction::CheckFiberEndAlarm, 0);
        }
    }
    if (m % 2 == 0 && TimerFunctionIn(function, {5, 9, 11}) && status.IsOpticalPowerMeterRunning() &&
        Screen().IsPowerMeterMemoryRootCurrent()) {
        PostTimerRequest(kAreaPowerMeter, PowerMeterFunction::MemoryRefreshTick, 0);
    }
    if (m % 5 == 0) {
        RunFileAccessBlink();
        RunFileListIndicator();
    }
    if (m % 10 == 0) {
        RunHighlightJob(function);
    }
    if (m % 5 == 0) {
        RunLedJob();
    }
    if (m % 10 == 0) {
        RunErrorDialogJob();
    }
}

void CTaskOfTimer::MainLoop()
{
    cEvent& start = GetEventFrontEnd(AppEvent::PowerOn2TimerEvent);
    uint32_t flags = 0;
    start.WaitFlags(kPowerOnMenuReady, kOsEventWaitAny, &flags, -1);
    start.ClearFlags(~kPowerOnMenuReady);
    cEvent& stop = GetEventFrontEnd(AppEvent::TimerStopEvent);
    for (;;) {
        flags = 0;
        // The time a tick takes comes on top of the 100 ms wait, so tick-counted intervals run
        // slightly long. The schedule job compares wall-clock seconds and does not gather this
        // drift.
        const int32_t status = stop.WaitFlags(kTimerStop, kOsEventWaitAny, &flags, kTickMs);
        stop.ClearFlags(~kTimerStop);
        if (status == 0) {
            break;
        }
        if (status == kOsErrEventTimeout) {
            Tick();
        } else {
            // A failed wait must not end the clock or make it spin.
            Sleep(kTickMs);
        }
    }
    // No tick runs during this delay; the loop returns 5 s after the stop.
    Sleep(kStopDelayMs);
}

CTaskOfTimer& GetTimerTask()
{
    static CTaskOfTimer* task = new CTaskOfTimer;
    return *task;
}
