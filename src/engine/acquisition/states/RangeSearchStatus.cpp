/*
 * Runs a sequence of measurements, each with its own row of settings, until the data buffer
 * reports that a range has been found. The derived class supplies the rows and chooses the kind of
 * proposal; stepIndex_ selects the row and is the state carried from one measurement to the next.
 * For each step PrepareStep must come first, then SetUpStep, then the acquisition that Process
 * follows. Both ways a measurement can finish meet in ProposeFromSpan, which ends the search or
 * moves on to the next step.
 */
#include "engine/acquisition/states/RangeSearchStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "platform/values/CodeTables.h"

namespace {

// The search level handed with the conditions: the analysis proposal needs
// one, the end search none.
constexpr int32_t kRangeSearchAnalysisLevel = 65000;

} // namespace

// The row's pulse width and attenuation go into the current record first, because the optical
// settings are applied from there. A step without limits selects the stop state and reports
// kNotOffered, which also ends a search that has run out of rows.
bool CRangeSearchStatus::PrepareStep(int32_t& code)
{
    if (!PowerUpForWavelength(code)) {
        return false;
    }
    RunParameters& p = Current();
    if (!StepLimits(stepIndex_, p.pulseWidth, p.attenuation)) {
        SelectState(kStateStop);
        code = kNotOffered;
        return false;
    }
    if (!ApplyOpticalSettings(p.wavelength, p.pulseWidth, p.attenuation, p.conditionKey1, p.conditionKey2, code)) {
        return false;
    }
    shared_.buffer->SetTotalDriftCoefficient(shared_.controller->GetTraceCorrection());
    return true;
}

int32_t CRangeSearchStatus::Configure()
{
    const RunParameters& p = Current();
    CAcqController& controller = *shared_.controller;
    const int32_t code = controller.SetupMeasurement(p.wavelength, p.range, p.pulseWidth, p.offset, p.samplingCode,
                                                     stepCount_, pointCount_);
    if (code != CAcqController::kRunSetUp) {
        SelectState(kStateStop);
        return code;
    }
    ApplyBufferParameters();
    // Marked before the acquisition starts, so that Process takes the result as that of a
    // configured run.
    shared_.step = kStepConfigured;
    controller.StartAcquisition();
    return kStarted;
}

int32_t CRangeSearchStatus::SetUpStep()
{
    RunParameters& p = Current();
    // The step count goes straight into stepCount_, but the points go into the record and have to
    // be copied to pointCount_, which SetupMeasurement and LoadBlock are given.
    if (!StepTiming(stepIndex_, p.range, stepCount_, p.samplingCode, p.pointCount)) {
        SelectState(kStateStop);
        return kNotOffered;
    }
    pointCount_ = p.pointCount;
    return Configure();
}

int32_t CRangeSearchStatus::RestartOrSetUp()
{
    // When a setting has changed, the timing row is not read yet: Process calls SetUpStep once the
    // reference step of the offset search has succeeded.
    return shared_.controller->IsSettingChanged() ? RestartRun() : SetUpStep();
}

int32_t CRangeSearchStatus::Start()
{
    Opening();
    stepIndex_ = 0;
    shared_.locatorResult = 1;
    shared_.averagingTimeCheck = 0;
    int32_t code = 0;
    if (!PrepareStep(code)) {
        return code;
    }
    return RestartOrSetUp();
}

int32_t CRangeSearchStatus::Process()
{
    // A new wavelength makes the steps measured so far useless, so the search begins again at step
    // 0.
    if (Current().wavelength != shared_.requested.wavelength) {
        return Start();
    }
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        return ReferenceStep(true, code) ? SetUpStep() : code;
    }
    case kStepFullRunning:
        shared_.buffer->LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords),
                                  false, stepCount_, shared_.opticalCorrection);
        return StartFullStep();
    case kStepFullPending:
        return Search();
    case kStepConfigured: {
        const int32_t failed = AccumulateTotalStep(false, false, true, false);
        if (failed != 0) {
            return failed;
        }
        if (!shared_.buffer->BuildTotalTrace(false, false)) {
            SelectState(kStateStop);
            return kTraceBuildFailed;
        }
        return ProposeFromSpan();
    }
    default:
        return kNothingToDo;
    }
}

int32_t CRangeSearchStatus::Search()
{
    // Here the data is added to the total directly, while a configured run uses
    // AccumulateTotalStep, which can fail; from the trace build on, both paths are the same.
    shared_.buffer->AccumulateTotal(
        std::span<const uint32_t, CAcqDataBuffer::kNoiseValues>(TakeData(), CAcqDataBuffer::kNoiseValues), false);
    if (!shared_.buffer->BuildTotalTrace(false, false)) {
        SelectState(kStateStop);
        return kTraceBuildFailed;
    }
    return ProposeFromSpan();
}

int32_t CRangeSearchStatus::ProposeFromSpan()
{
    uint16_t minimum = 0;
    uint16_t maximum = 0;
    bool hasNext = false;
    if (!StepSpan(stepIndex_, minimum, maximum, hasNext)) {
        return kNotOffered;
    }
    const RunParameters& p = Current();
    const bool analysis = UsesAnalysisSearch();
    CAcqDataBuffer& buffer = *shared_.buffer;
    // The buffer needs the conditions of the step just measured, so they are handed over before
    // the proposal and before PrepareStep overwrites the record for the next step.
    buffer.SetMeasurementConditions(static_cast<uint16_t>(lumidoc::values::WavelengthIndexToNm(p.wavelength)),
                                    p.range, p.pulseWidth,
                                    static_cast<uint16_t>(lumidoc::values::ResolutionToSpacing(p.samplingCode)),
                                    stepCount_, pointCount_, analysis ? kRangeSearchAnalysisLevel : 0);
    // Stays 0 unless the proposal sets it, and 0 means that another step is measured.
    uint8_t done = 0;
    if (analysis) {
        buffer.ProposeRangeByAnalysis(minimum, maximum, hasNext, done, shared_.locatorResult);
    } else {
        buffer.ProposeRangeByEndSearch(minimum, maximum, hasNext, done, shared_.locatorResult);
    }
    if (done != 0) {
        SelectState(kStateStop);
        return kSearchFinished;
    }
    // Advanced before PrepareStep, which reads its limits by this index, as the timing and span
    // lookups do later.
    ++stepIndex_;
    int32_t code = 0;
    if (!PrepareStep(code)) {
        return code;
    }
    return RestartOrSetUp();
}

int32_t CRangeSearchStatus::UpdateParameters()
{
    if (!SameCoreParameters()) {
        Stop(true);
        return Start();
    }
    if (shared_.step == kStepOffsetSearch) {
        shared_.current = shared_.requested;
        return kStopped;
    }
    // The step's own values stay: only the requested record is taken over.
    const RunParameters step = Current();
    // This overwrites the whole current record, so the step's values had to be copied beforehand
    // and are put back one by one below.
    shared_.current = shared_.requested;
    Current().pulseWidth = step.pulseWidth;
    Current().attenuation = step.attenuation;
    Current().range = step.range;
    Current().samplingCode = step.samplingCode;
    Current().pointCount = step.pointCount;
    Stop(true);
    // Configure is enough, as the restored record already holds the step's timing; SetUpStep would
    // only read the same row again.
    return Configure();
}
