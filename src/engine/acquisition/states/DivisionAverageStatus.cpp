/*
 * Measures one trace as several divisions of their own attenuation and joins them. Start prepares
 * division 1 and Process loads each finished measurement. While a division is saturated and the
 * table offers another, NextDivision goes one higher, otherwise it goes to division 0. Division 0
 * is the one evaluated and, until the next Start, the only one repeated. divisionIndex_,
 * firstPass_ and stepCount_ carry the position between calls, so PrepareDivision has to run for a
 * new index before ConfigureDivision does.
 */
#include "engine/acquisition/states/DivisionAverageStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/AveragingStop.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRunKind.h"
#include "platform/values/CodeTables.h"

#include <algorithm>

// Takes the attenuation from the division's calibration row, not from the run record, and gives
// the buffer the same value, decoded, as the division's gain offset. A missing row or a refused
// offset stops the state with kNotOffered.
bool CDivisionAverageStatus::PrepareDivision(int32_t& code)
{
    if (!PowerUpForWavelength(code)) {
        return false;
    }
    CAcqController& controller = *shared_.controller;
    const RunParameters& p = Current();
    int32_t attenuation = 0;
    if (!shared_.unit->GetCalibrationColumnA(p.wavelength, p.pulseWidth, divisionIndex_, p.conditionKey1,
                                             &attenuation) ||
        !shared_.buffer->SetDivisionGainOffset(divisionIndex_, lumidoc::values::DecodeAttenuationStep(attenuation))) {
        SelectState(kStateStop);
        code = kNotOffered;
        return false;
    }
    if (!ApplyOpticalSettings(p.wavelength, p.pulseWidth, static_cast<uint16_t>(attenuation), p.conditionKey1,
                              p.conditionKey2, code)) {
        return false;
    }
    // Read after the optical settings are applied, so that the coefficient belongs to this
    // division's set-up.
    shared_.buffer->SetDivisionDriftCoefficient(divisionIndex_, controller.GetTraceCorrection());
    return true;
}

int32_t CDivisionAverageStatus::ConfigureDivision()
{
    const RunParameters& p = Current();
    const COtdrUnitSpec& unit = *shared_.unit;
    bool found = true;
    // firstPass_ is 0 from Start until Evaluate sets it to 1. Repeat passes of division 0
    // therefore use the unit's shot count, and the measurements before them use the calibration
    // table.
    if (firstPass_ != 0 && divisionIndex_ == 0) {
        found = unit.ComputeShotCount(p.range, p.samplingCode, p.measurementKind, &stepCount_);
    } else {
        found = unit.GetCalibrationTableEntry(p.wavelength, p.pulseWidth, divisionIndex_, p.conditionKey1,
                                              &stepCount_, &divisionValue_);
        int32_t unitSteps = 0;
        if (found && divisionIndex_ == 0 && unit.ComputeShotCount(p.range, p.samplingCode, p.measurementKind, &unitSteps)) {
            // The first pass of division 0 gets at least a quarter of the unit's shot count: a
            // table value of 100 against 800 shots gives max(100, 200) = 200.
            stepCount_ = std::max(stepCount_, unitSteps / 4);
        }
    }
    if (!found) {
        SelectState(kStateStop);
        return kNotOffered;
    }
    // Comes after the step count is chosen, and only for division 0, the one that is averaged over
    // repeated passes.
    if (divisionIndex_ == 0 && shared_.endFlag == 0) {
        TrimToTarget();
    }
    pointCount_ = p.pointCount;
    int32_t code = 0;
    if (!SetupConfiguredRun(code)) {
        return code;
    }
    // The higher divisions have been loaded by now; repeat passes of division 0 leave them as they
    // are.
    if (divisionIndex_ == 0 && firstPass_ == 0) {
        shared_.buffer->ConvertHigherDivisions();
    }
    return kStarted;
}

// After a changed setting the run restarts first, and Process reaches ConfigureDivision from the
// offset-search step.
int32_t CDivisionAverageStatus::RestartOrConfigure()
{
    return shared_.controller->IsSettingChanged() ? RestartRun() : ConfigureDivision();
}

int32_t CDivisionAverageStatus::Start()
{
    shared_.requested.measurementKind = RunParameters::kKindAveraged;
    Opening();
    divisionIndex_ = 1;
    firstPass_ = 0;
    shared_.averagingTimeCheck = 1;
    int32_t code = 0;
    if (!PrepareDivision(code)) {
        return code;
    }
    ApplyBufferParameters();
    return RestartOrConfigure();
}

// stepCount_ and divisionValue_ still describe the data being taken, so this has to run before
// another division is configured.
void CDivisionAverageStatus::LoadDivision()
{
    shared_.buffer->LoadDivisionBlock(divisionIndex_, pointCount_,
                                      std::span<const uint32_t>(TakeData(), CAcqController::kDataWords), stepCount_,
                                      divisionValue_, shared_.opticalCorrection);
}

int32_t CDivisionAverageStatus::Process()
{
    if (shared_.controller->IsNotReady()) {
        return kStillAcquiring;
    }
    // Changed parameters drop everything measured so far and begin again at division 1.
    if (!SameParameters()) {
        return Start();
    }
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        return ReferenceStep(false, code) ? ConfigureDivision() : code;
    }
    case kStepDividedPaused:
        return FinishHalfStep(true);
    case kStepDivided:
        return FinishHalfStep(false);
    case kStepHalfRunning:
        LoadDivision();
        return StartHalfStep();
    case kStepFullRunning:
        LoadDivision();
        return StartFullStep();
    case kStepHalfPending:
        return Average(true);
    case kStepFullPending:
        return Average(false);
    case kStepConfigured: {
        LoadDivision();
        const uint32_t* noise = TakeMidData();
        shared_.controller->AdvanceShotPhase(Current().pulseWidth);
        int32_t second = 0;
        int32_t third = 0;
        if (!SamplingPair(false, second, third)) {
            return kNotOffered;
        }
        shared_.buffer->AccumulateDivisionNoiseN(divisionIndex_, third,
                                                 std::span<const uint32_t>(noise + second, CAcqDataBuffer::kNoiseValues));
        return divisionIndex_ > 0 ? NextDivision() : Evaluate(After::ConfiguredStep);
    }
    default:
        return kNothingToDo;
    }
}

int32_t CDivisionAverageStatus::Average(bool half)
{
    AccumulateAveragedStep(half, divisionIndex_);
    if (divisionIndex_ > 0) {
        return NextDivision();
    }
    return Evaluate(half ? After::HalfStep : After::FullStep);
}

int32_t CDivisionAverageStatus::NextDivision()
{
    const RunParameters& p = Current();
    const COtdrUnitSpec& unit = *shared_.unit;
    CAcqDataBuffer& buffer = *shared_.buffer;
    const int32_t next = divisionIndex_ + 1;
    // The next division's gain offset and reference level are put into the buffer before the
    // saturation query, and a gap in the table ends the state even if that division would not be
    // needed. After that the flag decides: division 2 goes to 3 when saturated and to 0 when not.
    if (unit.HasThirdCalibrationColumn(p.wavelength, p.pulseWidth, divisionIndex_, p.conditionKey1)) {
        int32_t attenuation = 0;
        int32_t steps = 0;
        int32_t value = 0;
        if (!unit.GetCalibrationColumnA(p.wavelength, p.pulseWidth, next, p.conditionKey1, &attenuation) ||
            !buffer.SetDivisionGainOffset(next, lumidoc::values::DecodeAttenuationStep(attenuation)) ||
            !unit.GetCalibrationTableEntry(p.wavelength, p.pulseWidth, next, p.conditionKey1, &steps, &value) ||
            !buffer.SetDivisionReferenceLevel(next, value)) {
            SelectState(kStateStop);
            return kNotOffered;
        }
        uint8_t saturated = 0;
        buffer.IsDivisionSaturated(divisionIndex_, saturated);
        divisionIndex_ = saturated != 0 ? next : 0;
    } else {
        divisionIndex_ = 0;
    }
    buffer.Reset(false);
    int32_t code = 0;
    if (!PrepareDivision(code)) {
        return code;
    }
    return RestartOrConfigure();
}

int32_t CDivisionAverageStatus::Evaluate(After after)
{
    const int32_t evaluation = EvaluateAveraging(true);
    if (evaluation == kAveragingEnded || evaluation == kAveragingAtMaximum) {
        AcquisitionRunKind.store(0);
    }
    if (evaluation == kHardwareFailed) {
        return evaluation;
    }
    firstPass_ = 1;
    // The next pass is set up before the trace of the finished one is built. A half step returns
    // here without building, and so does a full step that comes too soon after the last trace.
    if (evaluation == kAveragedTraceReady) {
        MarkStartTime();
        shared_.buffer->Reset(false);
        const int32_t code = ConfigureDivision();
        if (after == After::HalfStep) {
            return code;
        }
        if (code != kStarted) {
            return code;
        }
        if (IsTooSoon()) {
            return kTooSoon;
        }
    }
    const bool afterConfigured = after == After::ConfiguredStep;
    if (!BuildDivided(evaluation != kAveragedTraceReady, afterConfigured, afterConfigured)) {
        SelectState(kStateStop);
        return kTraceBuildFailed;
    }
    // The trace has already been built at this point; a stop request changes only the code
    // returned.
    if (afterConfigured && AveragingStopRequested.load() != 0) {
        return kTooSoon;
    }
    return evaluation;
}

// Goes on with the current division and keeps firstPass_, whereas Start returns to division 1.
int32_t CDivisionAverageStatus::Resume()
{
    switch (CheckAveragingResume()) {
    case ResumeCheck::StartAgain:
        return Start();
    case ResumeCheck::AtMaximum:
        return kAlreadyAtMaximum;
    case ResumeCheck::GoOn:
        break;
    }
    MarkStartTime();
    shared_.buffer->Reset(false);
    int32_t code = 0;
    if (!PrepareDivision(code)) {
        return code;
    }
    ApplyBufferParameters();
    return RestartOrConfigure();
}

int32_t CDivisionAverageStatus::UpdateParameters()
{
    shared_.progressFlag = 0;
    return 1;
}
