/*
 * Switches the module's visible light source through the power meter's controller. Each method
 * runs its Valid handler first and returns a refusal before the device is touched; without a
 * controller the result is 0. VisibleLightResult turns the controller's done code into 0, so
 * callers see only failures as non-zero.
 */
#include "grams/powermeter/LightSourcePowerMeterAcqGram.h"

#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterController.h"
#include "params/GramContainers.h"
#include "platform/status/InstrumentStatus.h"

int32_t CLightSourcePowerMeterAcqGram::ResetToUnitDefaults()
{
    if (const int32_t valid = CLightSourceValidGram::ResetToUnitDefaults(); valid != 0) {
        return valid;
    }
    CPowerMeterController* controller = CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner());
    return controller != nullptr ? VisibleLightResult(controller->StopVisibleLight()) : 0;
}

int32_t CLightSourcePowerMeterAcqGram::StartVisibleLight()
{
    if (const int32_t valid = CLightSourceValidGram::StartVisibleLight(); valid != 0) {
        return valid;
    }
    CPowerMeterController* controller = CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner());
    if (controller == nullptr) {
        return 0;
    }
    // The controller must hold the current calibration before the light starts, so the block goes
    // over first.
    HandOverOpmCalibrationBlock(GetOwner(), *controller);
    const int32_t result = VisibleLightResult(controller->StartVisibleLight());
    if (result != 0) {
        // The stop's own result is dropped, so the caller gets the code that explains the failed
        // start.
        controller->StopVisibleLight();
        GetInstrumentStatus().SetVisibleLightSourceOn(false);
    }
    return result;
}

int32_t CLightSourcePowerMeterAcqGram::StopVisibleLight()
{
    if (const int32_t valid = CLightSourceValidGram::StopVisibleLight(); valid != 0) {
        return valid;
    }
    CPowerMeterController* controller = CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner());
    return controller != nullptr ? VisibleLightResult(controller->StopVisibleLight()) : 0;
}
