/*
 * Steers the amplifier offset by measuring a level, judging it and stepping until it is accepted.
 * Start arms a clock measurement; Process, called later, reads the result, hands the level to the
 * controller's search and either arms the same phase again or moves on. The shared step tells
 * Process which phase the level belongs to. With the calibration mode at 0 the offsets are
 * restored and one level is read, without a search.
 */
#include "engine/acquisition/states/CalibrateAmpStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"

namespace {

constexpr int32_t kAmpConverterPhase13 = 2;
constexpr int32_t kAmpConverterPhase11 = 1;
constexpr int32_t kAmpSampleContinue = 0;
constexpr int32_t kAmpSampleInWindow = 1;
constexpr int32_t kAmpSampleGaveUp = 2;

} // namespace

// The step changes only once the run is set up, so after a failure it keeps its former value and
// the caller gets the controller's code. It is recorded before the trigger, so Process finds the
// right phase.
int32_t CCalibrateAmpStatus::ArmPhase(int32_t phase)
{
    CAcqController& controller = *shared_.controller;
    const int32_t code = controller.RunClockMeasurement(kClockMeasurementShots);
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    shared_.step = phase;
    controller.StartAcquisition();
    return kStarted;
}

int32_t CCalibrateAmpStatus::EnterPhase11()
{
    CAcqController& controller = *shared_.controller;
    if (controller.SetupAmpCalibration(true, false, false, true, false, true) != CAcqController::kSettingsApplied) {
        SelectState(kStateStop);
        return kHardwareFailed;
    }
    controller.ResetOffsetSearch();
    return ArmPhase(kStepAmpPhase11);
}

int32_t CCalibrateAmpStatus::Start()
{
    ResetRunCounters();
    shared_.buffer->Reset(true);
    MarkStartTime();
    shared_.realtimeLevel = 0;
    shared_.averagingTimeCheck = 0;
    int32_t code = 0;
    if (!CheckControllerReady(code)) {
        SelectState(kStateStop);
        return code;
    }
    CAcqController& controller = *shared_.controller;
    controller.PowerUp();
    if (shared_.ampCalibrationMode == 0) {
        if (controller.RestoreOffsets() != CAcqController::kSettingsApplied) {
            SelectState(kStateStop);
            return kHardwareFailed;
        }
        // The full-pending step marks the plain reading here; Process accepts no other step in
        // this mode.
        return ArmPhase(kStepFullPending);
    }
    // Preset to 1, the value that runs both phases; with another value phase 13 is skipped and
    // phase 11 comes first.
    int32_t column16 = 1;
    shared_.unit->GetUnitColumn16(&column16);
    if (column16 != 1) {
        return EnterPhase11();
    }
    if (controller.SetupAmpCalibration(true, false, true, false, true, false) != CAcqController::kSettingsApplied) {
        SelectState(kStateStop);
        return kHardwareFailed;
    }
    controller.ResetOffsetSearch();
    return ArmPhase(kStepAmpPhase13);
}

int32_t CCalibrateAmpStatus::Process()
{
    // After the plain reading the step is set to waiting, so a further call ends here and the
    // level is reported once.
    if (shared_.ampCalibrationMode == 0 && shared_.step != kStepFullPending) {
        return kNothingToDo;
    }
    ReadReferenceData();
    uint32_t median = 0;
    uint32_t maximum = 0;
    shared_.buffer->ReferenceNoiseStatistics(median, maximum);
    // The median 128-shot sum per shot: the level the offset search steers.
    shared_.realtimeLevel = static_cast<uint16_t>(median >> 7);
    CAcqController& controller = *shared_.controller;
    if (shared_.ampCalibrationMode == 0) {
        AccumulateElapsed();
        shared_.step = kStepWaiting;
        return kAmpLevelRead;
    }
    if (shared_.step == kStepAmpPhase13) {
        switch (controller.AddOffsetSample(shared_.realtimeLevel, kAmpConverterPhase13)) {
        case kAmpSampleGaveUp:
            return kAmpOffset3Failed;
        case kAmpSampleContinue:
            // The level is not yet accepted: the search moves the offset and the same phase
            // measures again.
            return controller.StepOffsetSearch(kAmpConverterPhase13) ? ArmPhase(kStepAmpPhase13) : kHardwareFailed;
        case kAmpSampleInWindow:
            return EnterPhase11();
        default:
            return kNothingToDo;
        }
    }
    if (shared_.step == kStepAmpPhase11) {
        switch (controller.AddOffsetSample(shared_.realtimeLevel, kAmpConverterPhase11)) {
        case kAmpSampleGaveUp:
            return kAmpOffset2Failed;
        case kAmpSampleContinue:
            return controller.StepOffsetSearch(kAmpConverterPhase11) ? ArmPhase(kStepAmpPhase11) : kHardwareFailed;
        case kAmpSampleInWindow:
            SelectState(kStateStop);
            return kAmpCalibrated;
        default:
            return kNothingToDo;
        }
    }
    return kNothingToDo;
}

int32_t CCalibrateAmpStatus::UpdateParameters()
{
    shared_.progressFlag = 0;
    return 1;
}
