/*
 * Start prepares the unit for warm-up, calibrates the clock and triggers an acquisition. Process
 * then repeats only the calibrate-and-trigger part whenever the controller is no longer busy, so
 * settings and wavelength stay as Start left them.
 */
#include "engine/acquisition/states/WarmUpStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"

namespace {

// Runs the warm-up's clock calibration and triggers the next acquisition.
int32_t RunWarmUpClockStep(CAcqController& controller)
{
    const int32_t code = controller.RunClockCalibration();
    if (code != CAcqController::kRunSetUp) {
        return code;
    }
    // Reached only after a successful calibration; Process does nothing in any other step.
    CAcqStatus::SetStep(CAcqStatus::kStepConfigured);
    controller.StartAcquisition();
    return CAcqStatus::kStarted;
}

} // namespace

int32_t CWarmUpStatus::Start()
{
    shared_.current = shared_.requested;
    ResetRunCounters();
    shared_.buffer->Reset(true);
    shared_.averagingTimeCheck = 0;
    uint16_t wavelength = 0;
    if (!shared_.unit->GetUnitColumn2(&wavelength)) {
        return kNotOffered;
    }
    // Replaces the requested wavelength, so it must follow the copy into current and precede
    // SelectWavelength.
    shared_.current.wavelength = wavelength;
    CAcqController& controller = *shared_.controller;
    controller.PowerUp();
    int32_t code = 0;
    if (!SelectWavelength(code)) {
        return code;
    }
    code = controller.SetupWarmUp();
    if (code != CAcqController::kSettingsApplied) {
        return code;
    }
    return RunWarmUpClockStep(controller);
}

int32_t CWarmUpStatus::Process()
{
    CAcqController& controller = *shared_.controller;
    // Checked before the step, so a busy controller reports kStillAcquiring whatever the step.
    if (controller.IsNotReady()) {
        return kStillAcquiring;
    }
    if (shared_.step != kStepConfigured) {
        return kNothingToDo;
    }
    return RunWarmUpClockStep(controller);
}

int32_t CWarmUpStatus::Resume() { return Start(); }

int32_t CWarmUpStatus::UpdateParameters() { return kStopped; }
