/*
 * Moves optical power readings from the measurement controller into the power-meter data, working
 * only on the container passed to each call. MeasureChannel runs a step through the PowerMeter
 * gram; UpdateReading and UpdateMeasurement then file the controller's latest value through
 * StoreReading, which chooses the channel and adds its calibration offset. The store methods need
 * both the controller and the data object and do nothing when one is absent. The class keeps no
 * state of its own, so one shared instance is enough.
 */
#include "app/tasks/OpticalPowerMeterAcqMeasurement.h"

#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/values/ValueTexts.h"

namespace {

constexpr int32_t kOpmMeasureUpstreamNm = 1490;
constexpr int32_t kOpmMeasureDownstreamNm = 1550;

// Null when the container's PowerMeter gram is absent or of another kind, so callers test the
// result.
CPowerMeterOpticalPowerMeterAcqGram* OpmMeasurePowerMeterGram(CGram& container)
{
    return dynamic_cast<CPowerMeterOpticalPowerMeterAcqGram*>(container.GetPowerMeterGram());
}

// All three conditions must hold; otherwise StoreReading leaves a continuous reading on channel 0.
bool OpmMeasuresBothWavelengths(const CGram& container)
{
    return GetPowerMeterDetectorTable().IsDetectorTypeFlagged() &&
           ReadAreaWord(container, kAreaPowerMeter, PowerMeterFunction::PonMode) == 1 &&
           ReadAreaWord(container, kAreaPowerMeter, PowerMeterFunction::PonDirection) == 1;
}

uint16_t OpmChannelOfWavelength(int32_t nanometres)
{
    if (nanometres == kOpmMeasureUpstreamNm) {
        return 1;
    }
    // Any other wavelength, such as 1310, falls back to channel 0.
    return nanometres == kOpmMeasureDownstreamNm ? 2 : 0;
}

// The container's controller and power-meter data with the condition the
// running measurement started with; false without either.
bool OpmMeasureObjects(CGram& container, CPowerMeterController*& controller, CPowerMeterData*& data,
                       PowerMeterCondition& started)
{
    controller = CGramOfOpticalPowerMeterAcq::ControllerOf(&container);
    data = container.GetPowerMeterManager();
    if (controller == nullptr || data == nullptr) {
        return false;
    }
    controller->GetStartedCondition(started);
    return true;
}

} // namespace

void COpticalPowerMeterAcqMeasurement::StartController(CGram& container)
{
    if (CPowerMeterOpticalPowerMeterAcqGram* powerMeter = OpmMeasurePowerMeterGram(container)) {
        powerMeter->RearmDevice();
    }
}

int32_t COpticalPowerMeterAcqMeasurement::MeasureChannel(CGram& container, uint16_t channel)
{
    CPowerMeterOpticalPowerMeterAcqGram* powerMeter = OpmMeasurePowerMeterGram(container);
    // Without the gram the step looks like one that measured nothing.
    return powerMeter != nullptr ? powerMeter->ProcessReading(channel) : 0;
}

void COpticalPowerMeterAcqMeasurement::StoreReading(CGram& container, bool oneShot)
{
    CPowerMeterController* controller = nullptr;
    CPowerMeterData* data = nullptr;
    PowerMeterCondition started{};
    if (!OpmMeasureObjects(container, controller, data, started)) {
        return;
    }
    int32_t detector = 0;
    int32_t power = 0;
    controller->GetCurrentIndexedValue(detector, power);
    uint16_t channel = 0;
    if (oneShot) {
        // A one-shot reading names its own channel, so the PON settings are not consulted for it.
        channel = static_cast<uint16_t>(controller->GetOnceChannel());
    } else if (OpmMeasuresBothWavelengths(container)) {
        channel = OpmChannelOfWavelength(started.wavelength[detector]);
    }
    // "No value" stays itself; a reading carries the channel's offset.
    if (power != lumidoc::values::kNoPowerValue) {
        // With an offset of -20 a reading of 500 is stored as 480. Adding the offset to the "no
        // value" mark would turn it into an ordinary-looking number.
        power += data->GetCalibrationOffset(channel);
    }
    data->AddChannelReading(channel, power);
    const auto index = static_cast<uint16_t>(detector);
    // Range and raw value go by detector, not by channel: detector 0 at 1550 nm files its reading
    // on channel 2 but its range under index 0.
    data->SetDetectorRange(index, started.range[detector]);
    data->SetDetectorRawValue(index, started.raw[detector]);
}

void COpticalPowerMeterAcqMeasurement::UpdateReading(CGram& container) { StoreReading(container, false); }

void COpticalPowerMeterAcqMeasurement::UpdateMeasurement(CGram& container) { StoreReading(container, true); }

void COpticalPowerMeterAcqMeasurement::StoreCalibrationValues(CGram& container)
{
    CPowerMeterController* controller = nullptr;
    CPowerMeterData* data = nullptr;
    PowerMeterCondition started{};
    // The started condition is not used here; the helper serves for its check of both objects.
    if (OpmMeasureObjects(container, controller, data, started)) {
        controller->CopyZeroSetTables(*data);
    }
}

void COpticalPowerMeterAcqMeasurement::StoreAdjustValues(CGram& container)
{
    CPowerMeterController* controller = nullptr;
    CPowerMeterData* data = nullptr;
    PowerMeterCondition started{};
    if (!OpmMeasureObjects(container, controller, data, started)) {
        return;
    }
    // Both detectors are written, whichever one gave the latest reading.
    data->SetDetectorRange(0, started.range[0]);
    data->SetDetectorRange(1, started.range[1]);
}

COpticalPowerMeterAcqMeasurement& GetOpticalPowerMeterAcqMeasurement()
{
    static COpticalPowerMeterAcqMeasurement measurement;
    return measurement;
}
