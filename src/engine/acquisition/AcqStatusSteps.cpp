// The hardware steps and the averaging end of CAcqStatus.
#include "engine/acquisition/AcqStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"
#include "platform/values/CodeTables.h"

#include <iterator>

namespace {

constexpr int32_t kAcqAutoEndAverages = 12288;
constexpr int32_t kAcqAutoEarliestSeconds = 10;
constexpr int32_t kAcqLongRunSeconds = 30;
constexpr int32_t kAcqLongRunAverages = 32768;
constexpr int32_t kAcqHalfStepPause = 5;
constexpr int32_t kAcqFullStepPause = 10;
constexpr int32_t kAcqDividedStepPause = 600;

} // namespace

// The coming step is cut to what is still missing: with a target of 4096, 3072 averaged and a step
// of 2048, the sum 5120 passes the target and the step becomes 1024. Real-time runs, runs by time
// and automatic runs have no fixed target and keep their step.
void CAcqStatus::TrimToTarget()
{
    const RunParameters& p = Current();
    if (p.measurementKind == RunParameters::kKindRealtime || p.averageType != RunParameters::kTypeByCount ||
        p.countCode == RunParameters::kAutomatic) {
        return;
    }
    const int32_t target = lumidoc::values::AveragingCodeToCount(p.countCode);
    const int32_t averaged = shared_.averagedCount.load();
    if (target < stepCount_ + averaged) {
        stepCount_ = target - averaged;
    }
}

// A count code of 0 lets the unit compute the step from range, sampling code and kind; another
// code gives a fixed count. The trimming has to come before the setup, which programs the
// controller with stepCount_.
int32_t CAcqStatus::ConfigureRun(int32_t countCode)
{
    const RunParameters& p = Current();
    if (countCode == 0) {
        if (!shared_.unit->ComputeShotCount(p.range, p.samplingCode, p.measurementKind, &stepCount_)) {
            SelectState(kStateStop);
            return kNotOffered;
        }
    } else {
        stepCount_ = lumidoc::values::AveragingCodeToCount(countCode);
    }
    TrimToTarget();
    pointCount_ = p.pointCount;
    int32_t code = 0;
    if (!SetupConfiguredRun(code)) {
        return code;
    }
    // The acquisition is already running when the time check is made, so kCannotEndInTime does not
    // mean that the hardware is idle.
    return CheckAveragingTime() ? kStarted : kCannotEndInTime;
}

// Unlike StartWithCount, this also gives the buffer its baseline origin. On success code holds the
// controller's kRunSetUp, which is not a state result, so callers use code only after false.
bool CAcqStatus::SetupConfiguredRun(int32_t& code)
{
    const RunParameters& p = Current();
    CAcqController& controller = *shared_.controller;
    code = controller.SetupMeasurement(p.wavelength, p.range, p.pulseWidth, p.offset, p.samplingCode, stepCount_,
                                       pointCount_);
    if (code != CAcqController::kRunSetUp) {
        SelectState(kStateStop);
        return false;
    }
    shared_.buffer->SetBaselinePosition(p.offset);
    shared_.buffer->SetBaselineOrigin(controller.GetRangeWindow(p.wavelength, p.range, true));
    shared_.step = kStepConfigured;
    controller.StartAcquisition();
    return true;
}

bool CAcqStatus::ReferenceStep(bool clearBuffer, int32_t& code, uint32_t* median)
{
    uint32_t value = 0;
    if (!SearchOffset(code, value)) {
        return false;
    }
    if (median != nullptr) {
        *median = value;
    }
    shared_.buffer->Reset(clearBuffer);
    return true;
}

// EvaluateAveraging sets progressFlag, so a run without an evaluated step starts again. The trace
// itself is not used: GetTrace only shows whether there is one to go on from.
CAcqStatus::ResumeCheck CAcqStatus::CheckAveragingResume()
{
    if (!SameParameters() || shared_.progressFlag == 0) {
        return ResumeCheck::StartAgain;
    }
    if (shared_.averagedCount.load() >= kMaximumAverages) {
        return ResumeCheck::AtMaximum;
    }
    int32_t count = 0;
    const uint16_t* data = nullptr;
    return shared_.buffer->GetTrace(count, data) ? ResumeCheck::GoOn : ResumeCheck::StartAgain;
}

// count goes to the controller but is not stored in stepCount_, from which the averaged total is
// built. The callers here pass stepCount_ itself; another number would make the two disagree.
int32_t CAcqStatus::StartWithCount(int32_t count)
{
    const RunParameters& p = Current();
    pointCount_ = p.pointCount;
    CAcqController& controller = *shared_.controller;
    const int32_t code = controller.SetupMeasurementAtRange(p.wavelength, p.range, p.pulseWidth, p.offset,
                                                            p.samplingCode, count, pointCount_);
    if (code != CAcqController::kRunSetUp) {
        SelectState(kStateStop);
        return code;
    }
    shared_.buffer->SetBaselinePosition(p.offset);
    shared_.step = kStepFullRunning;
    controller.StartAcquisition();
    return CheckAveragingTime() ? kStarted : kCannotEndInTime;
}

int32_t CAcqStatus::ReconfigureAndContinue()
{
    const RunParameters& p = Current();
    if (!shared_.unit->ComputeShotCount(p.range, p.samplingCode, p.measurementKind, &stepCount_)) {
        SelectState(kStateStop);
        return kNotOffered;
    }
    if (p.measurementKind != RunParameters::kKindRealtime) {
        TrimToTarget();
    }
    return StartWithCount(stepCount_);
}

// Runs the whole step without a new setup. If the clock measurement is refused, the controller's
// code is returned with the step word unchanged and the stop state not selected.
int32_t CAcqStatus::StartFullStep()
{
    Wait(kAcqFullStepPause);
    const int32_t code = shared_.controller->RunClockMeasurement(stepCount_);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    shared_.controller->StartAcquisition();
    shared_.step = kStepFullPending;
    return kStarted;
}

int32_t CAcqStatus::StartHalfStep()
{
    Wait(kAcqHalfStepPause);
    // Only the hardware count is halved; stepCount_ keeps the whole step, so AccumulateElapsed
    // counts it in full. An odd count rounds down: 1025 runs 512 shots.
    const int32_t code = shared_.controller->RunClockMeasurement(stepCount_ / 2);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    shared_.controller->StartAcquisition();
    shared_.step = kStepHalfPending;
    return kStarted;
}

int32_t CAcqStatus::StartDividedStep(bool pause)
{
    if (pause) {
        Wait(kAcqDividedStepPause);
    }
    const RunParameters& p = Current();
    if (!shared_.unit->ComputeShotCount(p.range, p.samplingCode, p.measurementKind, &stepCount_)) {
        SelectState(kStateStop);
        return kNotOffered;
    }
    // A real-time run has no divided step: it goes on as a full run with step word
    // kStepFullRunning and without halving the count.
    if (p.measurementKind == RunParameters::kKindRealtime) {
        return StartWithCount(stepCount_);
    }
    TrimToTarget();
    const int32_t code = shared_.controller->RunClockMeasurement(stepCount_ / 2);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    shared_.controller->StartAcquisition();
    shared_.step = pause ? kStepDividedPaused : kStepDivided;
    return kStarted;
}

int32_t CAcqStatus::BuildTotalAndReport(bool smooth, int32_t success)
{
    if (!shared_.buffer->BuildTotalTrace(smooth, true)) {
        SelectState(kStateStop);
        return kTraceBuildFailed;
    }
    ResetLevelLimits();
    return success;
}

int32_t CAcqStatus::AccumulateTotalStep(bool toRaw, bool advance, bool forceLong, bool accumulate)
{
    CAcqDataBuffer& buffer = *shared_.buffer;
    // The data is loaded before the shot phase moves on. A missing sampling entry is noticed only
    // after both, so kNotOffered leaves the block loaded, and selecting the stop state is left to
    // the caller.
    buffer.LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords), toRaw,
                     stepCount_, shared_.opticalCorrection);
    const uint32_t* noise = TakeMidData();
    if (advance) {
        shared_.controller->AdvanceShotPhase(Current().pulseWidth);
    }
    int32_t second = 0;
    int32_t third = 0;
    if (!SamplingPair(forceLong, second, third)) {
        return kNotOffered;
    }
    // The pair gives where the noise begins in the mid-trace block and how
    // many values it has.
    buffer.AccumulateTotalNoiseN(third, std::span<const uint32_t>(noise + second, CAcqDataBuffer::kNoiseValues),
                                 accumulate);
    return 0;
}

// A half step takes its noise from the block already in the buffer and moves the shot phase on; a
// full step brings the noise values of the last acquisition and leaves the phase alone.
void CAcqStatus::AccumulateAveragedStep(bool half, int32_t division)
{
    CAcqDataBuffer& buffer = *shared_.buffer;
    const uint32_t* data = TakeData();
    if (half) {
        if (division == kTotalBuffer) {
            buffer.AccumulateTotalWithBlockNoise(true);
        } else {
            buffer.AccumulateDivisionWithBlockNoise(division);
        }
        shared_.controller->AdvanceShotPhase(Current().pulseWidth);
        return;
    }
    const std::span<const uint32_t, CAcqDataBuffer::kNoiseValues> noise(data, CAcqDataBuffer::kNoiseValues);
    if (division == kTotalBuffer) {
        buffer.AccumulateTotal(noise, true);
    } else {
        buffer.AccumulateDivision(division, noise);
    }
}

bool CAcqStatus::BuildDivided(bool filterDivisionZero, bool withCalibration, bool unitFlag)
{
    const RunParameters& p = Current();
    bool enabled = false;
    int32_t correction = 0;
    int32_t modulus = 0;
    int32_t floorCount = 0;
    const OtdrCalibrationBlock* block = shared_.controller->GetCalibrationBlock();
    // Without a block, or with a wavelength index outside its tables, the build still runs, with
    // the corrections disabled and zero.
    if (withCalibration && block != nullptr && p.wavelength < std::size(block->noiseSlope)) {
        enabled = block->noiseState == 1;
        correction = block->noiseSlope[p.wavelength];
        modulus = block->noiseUpper[p.wavelength];
        floorCount = block->noiseMargin[p.wavelength];
    }
    // An atomic cannot bind to a plain integer reference, so the first limit goes through a local
    // and is stored back, also when the build fails; the end limit is passed as it is.
    int32_t first = shared_.firstLevelLimit.load();
    const bool built = shared_.buffer->BuildDividedTrace(shared_.unit->GetTypeLimit(p.wavelength), first,
                                                         shared_.endLevelLimit, filterDivisionZero, enabled,
                                                         correction, modulus, floorCount, unitFlag);
    shared_.firstLevelLimit.store(first);
    return built;
}

int32_t CAcqStatus::FinishHalfStep(bool last)
{
    shared_.buffer->LoadRawNoise(
        std::span<const uint32_t, CAcqDataBuffer::kNoiseValues>(TakeData(), CAcqDataBuffer::kNoiseValues));
    Wait(kAcqHalfStepPause);
    const RunParameters& p = Current();
    pointCount_ = p.pointCount;
    CAcqController& controller = *shared_.controller;
    const int32_t code = controller.SetupMeasurementAtRange(p.wavelength, p.range, p.pulseWidth, p.offset,
                                                            p.samplingCode, stepCount_, pointCount_);
    if (code != CAcqController::kRunSetUp) {
        SelectState(kStateStop);
        return code;
    }
    shared_.buffer->SetBaselinePosition(p.offset);
    shared_.step = kStepHalfRunning;
    controller.StartAcquisition();
    // The hardware is already acquiring the next step while the trace is built from what has been
    // averaged so far. Of the answers below, kStarted and kTooSoon mean that no trace was built.
    if (last || shared_.averagedCount.load() <= 0) {
        return kStarted;
    }
    if (IsTooSoon()) {
        return kTooSoon;
    }
    if (p.measurementKind == RunParameters::kKindAveraged && p.averageMode == RunParameters::kModeDivided) {
        if (!BuildDivided(false, false, false)) {
            SelectState(kStateStop);
            return kTraceBuildFailed;
        }
        return kAveragedTraceReady;
    }
    return BuildTotalAndReport(true, kAveragedTraceReady);
}

int32_t CAcqStatus::RestartRun()
{
    CAcqController& controller = *shared_.controller;
    controller.ResetOffsetSearch();
    const int32_t code = controller.RunClockMeasurement(kClockMeasurementShots);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    shared_.step = kStepOffsetSearch;
    controller.StartAcquisition();
    return CheckAveragingTime() ? kStarted : kCannotEndInTime;
}

// Repeats the search from where it stands: StepOffsetSearchD18 moves it on instead of resetting
// it, as RestartRun does, and the step word is not touched because the reference step goes on.
int32_t CAcqStatus::RestartController()
{
    CAcqController& controller = *shared_.controller;
    if (!controller.StepOffsetSearchD18()) {
        return kHardwareFailed;
    }
    const int32_t code = controller.RunClockMeasurement(kClockMeasurementShots);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    controller.StartAcquisition();
    return kStarted;
}

// Makes one round of the search. The statistics need the reference noise loaded first, and median
// is passed to them even when the offset has not settled.
bool CAcqStatus::SearchOffset(int32_t& code, uint32_t& median)
{
    ReadReferenceData();
    uint32_t maximum = 0;
    shared_.buffer->ReferenceNoiseStatistics(median, maximum);
    if (shared_.controller->AddOffsetSampleD18(CAcqController::kOffsetTarget) != 0) {
        return true;
    }
    code = RestartController();
    return false;
}

// The check is made once: the flag is cleared on both paths, so later calls answer true until it
// is set again. An estimate equal to the chosen time passes: 60 against 60 is accepted, 61 is not.
bool CAcqStatus::CheckAveragingTime()
{
    const RunParameters& p = Current();
    if (shared_.averagingTimeCheck == 0 || p.averageType != RunParameters::kTypeByTime ||
        p.timeCode == RunParameters::kAutomatic) {
        shared_.averagingTimeCheck = 0;
        return true;
    }
    shared_.averagingTimeCheck = 0;
    const int32_t estimate = shared_.unit->EstimateMeasurementTime(p.wavelength, p.range, p.pulseWidth,
                                                                   p.samplingCode, p.averageMode, p.conditionKey1);
    return estimate <= lumidoc::values::TimeCodeToSeconds(p.timeCode);
}

// endFlag makes later evaluations report traces without ending the run again, and the stop state
// is selected before ZeroDrive, so it is chosen even when the answer is kHardwareFailed.
int32_t CAcqStatus::FinishAveraging()
{
    shared_.endFlag = 1;
    SelectState(kStateStop);
    return shared_.controller->ZeroDrive() ? kAveragingEnded : kHardwareFailed;
}

// The totals are updated first because the decisions below read them. The maximum of 1048576
// averages is tested before endFlag, so it also stops a run already marked as ended.
int32_t CAcqStatus::EvaluateAveraging(bool divisionMode)
{
    AccumulateElapsed();
    shared_.progressFlag = 1;
    const int32_t averaged = shared_.averagedCount.load();
    if (averaged >= kMaximumAverages) {
        SelectState(kStateStop);
        return shared_.controller->ZeroDrive() ? kAveragingAtMaximum : kHardwareFailed;
    }
    if (shared_.endFlag != 0) {
        shared_.step = kStepWaiting;
        return kAveragedTraceReady;
    }
    const RunParameters& p = Current();
    const bool byTime = p.averageType == RunParameters::kTypeByTime;
    const bool byCount = p.averageType == RunParameters::kTypeByCount;
    const bool automatic = (byTime && p.timeCode == RunParameters::kAutomatic) ||
                           (byCount && p.countCode == RunParameters::kAutomatic);
    const int32_t elapsed = shared_.elapsedSeconds.load();
    if (automatic) {
        if (averaged >= kAcqAutoEndAverages) {
            return FinishAveraging();
        }
        if (elapsed < kAcqAutoEarliestSeconds) {
            return kAveragedTraceReady;
        }
        if (elapsed >= GetAutoAveragingLimit() || (elapsed >= kAcqLongRunSeconds && averaged >= kAcqLongRunAverages)) {
            return FinishAveraging();
        }
        // A result other than kFiberEndClear is returned as this method's own result, so the
        // buffer's codes must agree with the result codes used here.
        const int32_t end = shared_.buffer->CheckFiberEnd(divisionMode);
        return end == CAcqDataBuffer::kFiberEndClear ? FinishAveraging() : end;
    }
    if (byTime) {
        const int32_t seconds = lumidoc::values::TimeCodeToSeconds(p.timeCode);
        // The run ends one second ahead of the chosen time, and the elapsed time is set to the
        // full value: for 60 seconds it ends at 59 and reports 60.
        if (elapsed + 1 >= seconds) {
            shared_.elapsedSeconds.store(seconds);
            return FinishAveraging();
        }
    } else if (averaged >= lumidoc::values::AveragingCodeToCount(p.countCode)) {
        return FinishAveraging();
    }
    shared_.step = kStepWaiting;
    return kAveragedTraceReady;
}

int32_t CAcqStatus::ApplyParameterUpdate()
{
    if (!SameCoreParameters()) {
        Stop(true);
        return Start();
    }
    shared_.current = shared_.requested;
    // Nothing is stopped during the offset search: the first acquisition is configured after it
    // and reads the new current parameters.
    if (shared_.step == kStepOffsetSearch) {
        return kStopped;
    }
    Stop(true);
    return ReconfigureAndContinue();
}
