/*
 * Averages into the total buffer until EvaluateAveraging reports an end, delivering traces on the
 * way. Process waits for the controller, starts again if the parameters have changed, and
 * otherwise advances the half or full step that is pending. Finished data is accumulated first and
 * then judged in Evaluate, which decides whether another acquisition is started before the trace
 * is reported.
 */
#include "engine/acquisition/states/TotalAverageStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "params/AcquisitionRunKind.h"

namespace {

constexpr int32_t kTotalAveragePause = 10;

} // namespace

int32_t CTotalAverageStatus::Start()
{
    shared_.requested.measurementKind = RunParameters::kKindAveraged;
    Opening();
    int32_t code = 0;
    if (!Prepare(Current().pulseWidth, Current().attenuation, code)) {
        return code;
    }
    ApplyBufferParameters();
    shared_.averagingTimeCheck = 1;
    if (shared_.controller->IsSettingChanged()) {
        return RestartRun();
    }
    return ConfigureRun(0);
}

int32_t CTotalAverageStatus::Process()
{
    if (shared_.controller->IsNotReady()) {
        return kStillAcquiring;
    }
    if (!SameParameters()) {
        return Start();
    }
    CAcqDataBuffer& buffer = *shared_.buffer;
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        return ReferenceStep(false, code) ? ConfigureRun(0) : code;
    }
    case kStepDividedPaused:
        return FinishHalfStep(true);
    case kStepDivided:
        return FinishHalfStep(false);
    case kStepHalfRunning:
        buffer.LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords), true,
                         stepCount_, shared_.opticalCorrection);
        return StartHalfStep();
    case kStepHalfPending:
        return Average(true);
    case kStepFullRunning:
        buffer.LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords), true,
                         stepCount_, shared_.opticalCorrection);
        return StartFullStep();
    case kStepFullPending:
        return Average(false);
    case kStepConfigured: {
        // AccumulateTotalStep has already added the data, so Evaluate is called directly; going
        // through Average would accumulate a second time.
        const int32_t failed = AccumulateTotalStep(true, true, false, true);
        return failed != 0 ? failed : Evaluate(false, true);
    }
    default:
        return kNothingToDo;
    }
}

int32_t CTotalAverageStatus::Average(bool half)
{
    AccumulateAveragedStep(half, kTotalBuffer);
    return Evaluate(half, false);
}

int32_t CTotalAverageStatus::Evaluate(bool half, bool afterConfiguredStep)
{
    const int32_t evaluation = EvaluateAveraging(false);
    // Both results finish the averaging, so the shared run kind is cleared before the last trace
    // is built; no new acquisition is started for them.
    if (evaluation == kAveragingEnded || evaluation == kAveragingAtMaximum) {
        AcquisitionRunKind.store(0);
    }
    if (evaluation == kHardwareFailed) {
        return evaluation;
    }
    // Only this result continues the measurement, and the next acquisition is started before the
    // current trace is built.
    if (evaluation == kAveragedTraceReady) {
        MarkStartTime();
        shared_.buffer->Reset(false);
        // A half step is followed by its divided step, so the method returns here without building
        // a trace.
        if (half) {
            return StartDividedStep(false);
        }
        int32_t code = 0;
        if (afterConfiguredStep) {
            code = ConfigureRun(0);
        } else {
            Wait(kTotalAveragePause);
            code = ReconfigureAndContinue();
        }
        if (code != kStarted) {
            return code;
        }
        // Skips only the report, since the next acquisition has already been started.
        if (IsTooSoon()) {
            return kTooSoon;
        }
    }
    return BuildTotalAndReport(true, evaluation);
}

int32_t CTotalAverageStatus::Resume()
{
    switch (CheckAveragingResume()) {
    case ResumeCheck::StartAgain:
        return Start();
    case ResumeCheck::AtMaximum:
        return kAlreadyAtMaximum;
    case ResumeCheck::GoOn:
        break;
    }
    // Reached only for GoOn: the start time and the buffer are reset, and the hardware is prepared
    // again because its settings may have changed since the pause. If they have, the run goes
    // through RestartRun instead of continuing directly.
    MarkStartTime();
    shared_.buffer->Reset(false);
    int32_t code = 0;
    if (!Prepare(Current().pulseWidth, Current().attenuation, code)) {
        return code;
    }
    return shared_.controller->IsSettingChanged() ? RestartRun() : ReconfigureAndContinue();
}
