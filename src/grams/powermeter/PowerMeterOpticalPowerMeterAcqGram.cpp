/*
 * Drives the optical power meter's controller from the gram's settings. A request passes the Valid
 * gram first; then the settings become a measure condition, the power-meter data and detector
 * table become a calibration block, and the controller is started, stopped or stepped with them.
 * The menu and the detector type decide which detectors measure. A start hands over the
 * calibration, runs a zero set if none has run since the gram was built, sets the condition and
 * then begins measuring. ProcessReading refreshes condition and calibration before each step.
 */
#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/GramContainers.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ValueTexts.h"

namespace {

constexpr uint16_t kOpmGramOpmMenu = 5;
constexpr uint16_t kOpmGramLossTestMenu = 11;
constexpr int32_t kOpmGramFlaggedWavelength = 1550;
constexpr int32_t kOpmGramPonBothWavelength = 1490;
constexpr int32_t kOpmGramPonWavelength = 1310;

} // namespace

// One flag for the whole process, atomic so that threads can share it. Both RunFunction0 and
// RunFunction1 clear it, so each start and stop begins with no first reading.
std::atomic<uint8_t>& OpticalPowerMeterFirstReadingFlag()
{
    static std::atomic<uint8_t> flag{0};
    return flag;
}

// Static, so it is shared by all grams of this class; building another one makes the next start
// run a zero set again.
std::atomic<uint8_t> CPowerMeterOpticalPowerMeterAcqGram::zeroSetDone_{0};

CPowerMeterOpticalPowerMeterAcqGram::CPowerMeterOpticalPowerMeterAcqGram(CGram* owner)
    : CPowerMeterValidGram(owner)
{
    zeroSetDone_.store(0);
}

// The controller reports success with its own code, while grams answer 0 for success; other codes
// pass through unchanged.
int32_t VisibleLightResult(int32_t result)
{
    return result == CPowerMeterController::kVisibleLightDone ? 0 : result;
}

CPowerMeterController* CPowerMeterOpticalPowerMeterAcqGram::Controller() const
{
    return CGramOfOpticalPowerMeterAcq::ControllerOf(GetOwner());
}

CPowerMeterData* CPowerMeterOpticalPowerMeterAcqGram::Meter() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

// Without an owner the menu is 0, for which MeasurementType finds nothing to measure.
uint16_t CPowerMeterOpticalPowerMeterAcqGram::MenuFunction() const
{
    return GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0;
}

// ---- Condition and calibration ----

void CPowerMeterOpticalPowerMeterAcqGram::BuildMeasureCondition(PowerMeterCondition& condition)
{
    condition = PowerMeterCondition{};
    condition.autoRange = GetCalibrationAutoRange();
    condition.range[0] = GetCalibrationRange(0);
    condition.range[1] = GetCalibrationRange(1);
    condition.modulation = GetModulation();
    const int32_t wavelength = GetWavelengthDetail(0);
    // Without a flagged detector type only the first wavelength is filled; the second keeps its
    // default.
    if (!GetPowerMeterDetectorTable().IsDetectorTypeFlagged()) {
        condition.wavelength[0] = wavelength;
        return;
    }
    // A PON detector sees 1550 nm and, on its second wavelength, what the
    // PON direction receives.
    condition.wavelength[0] = kOpmGramFlaggedWavelength;
    // Both-ways is tested first and so wins over plain PON mode. The pairs are 1550 and 1490 for
    // both ways, 1550 and 1310 for PON; otherwise a setting of 1625 gives 1550 and 1625.
    if (IsPonBothWays()) {
        condition.wavelength[1] = kOpmGramPonBothWavelength;
    } else if (IsPonMode()) {
        condition.wavelength[1] = kOpmGramPonWavelength;
    } else {
        condition.wavelength[1] = wavelength;
    }
}

// The detector types come from the process's table and are filled in even without power-meter
// data; the remaining fields then keep their defaults.
void CPowerMeterOpticalPowerMeterAcqGram::BuildCalibrationBlock(PowerMeterCalibrationBlock& block) const
{
    block = PowerMeterCalibrationBlock{};
    const CPowerMeterData* data = Meter();
    for (uint16_t detector = 0; detector < PowerMeterCalibrationBlock::kDetectors; ++detector) {
        GetPowerMeterDetectorTable().GetDetectorType(detector, block.detectorType[detector]);
    }
    if (data == nullptr) {
        return;
    }
    block.calibrationTime = data->GetCalibrationTime();
    for (uint16_t detector = 0; detector < PowerMeterCalibrationBlock::kDetectors; ++detector) {
        block.detectorCalibrationWord[detector] = data->GetDetectorCalibrationWord(detector);
        block.detectorCalibrationWord2[detector] = data->GetDetectorCalibrationWord2(detector);
        for (uint16_t range = 0; range < PowerMeterCalibrationBlock::kRanges; ++range) {
            block.tableB[detector][range] = data->GetCalibrationTableBAt(detector, range);
            block.tableA[detector][range] = data->GetCalibrationTableAAt(detector, range);
            block.tableC[detector][range] = data->GetCalibrationTableCAt(detector, range);
            for (uint16_t item = 0; item < PowerMeterCalibrationBlock::kModulations; ++item) {
                block.tableD[detector][range][item] = data->GetCalibrationTableDAt(detector, range, item);
            }
        }
    }
    block.calibrationWordA = data->GetCalibrationWordA();
    block.calibrationWordB = data->GetCalibrationWordB();
    block.calibrationWordC = data->GetCalibrationWordC();
}

void CPowerMeterOpticalPowerMeterAcqGram::HandOverCalibrationBlock(CPowerMeterController& controller) const
{
    PowerMeterCalibrationBlock block;
    BuildCalibrationBlock(block);
    controller.SetCalibrationBlock(block);
}

// Lets other grams of the container, such as the light source's, pass on the calibration without
// knowing this class. A dynamic_cast of null gives null, so a missing owner, a missing gram or one
// of another class leaves the controller untouched.
void HandOverOpmCalibrationBlock(CGram* owner, CPowerMeterController& controller)
{
    CPowerMeterBaseGram* gram = owner != nullptr ? owner->GetPowerMeterGram() : nullptr;
    if (auto* powerMeter = dynamic_cast<CPowerMeterOpticalPowerMeterAcqGram*>(gram)) {
        powerMeter->HandOverCalibrationBlock(controller);
    }
}

// Rebuilds everything from the stored settings, so a setter must call it after its Valid handler
// has stored the new value.
void CPowerMeterOpticalPowerMeterAcqGram::ApplyConditionAndCalibration()
{
    CPowerMeterController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    PowerMeterCondition condition;
    BuildMeasureCondition(condition);
    controller->SetMeasureCondition(condition);
    HandOverCalibrationBlock(*controller);
}

// Gives the detectors to measure in the current menu, or -1 when it has no measurement. Menu 5
// uses both detectors if the detector type is flagged; menu 11 measures with detector 0 but
// refuses a zero set.
int32_t CPowerMeterOpticalPowerMeterAcqGram::MeasurementType(bool zeroSet) const
{
    switch (MenuFunction()) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
        return CPowerMeterController::kTypeDetector0;
    case kOpmGramOpmMenu:
        return GetPowerMeterDetectorTable().IsDetectorTypeFlagged() ? CPowerMeterController::kTypeBoth
                                                                     : CPowerMeterController::kTypeDetector0;
    case kOpmGramLossTestMenu:
        return zeroSet ? -1 : CPowerMeterController::kTypeDetector0;
    default:
        return -1;
    }
}

// ---- Start, stop and zero set ----

int32_t CPowerMeterOpticalPowerMeterAcqGram::AfterValid(int32_t valid, const ControllerStep& step)
{
    // The Valid handler has already run by now, because its result is the argument. The step needs
    // both controller and data; if either is missing the answer is 0, the same as success.
    if (valid != 0) {
        return valid;
    }
    CPowerMeterController* controller = Controller();
    CPowerMeterData* data = Meter();
    return controller != nullptr && data != nullptr ? step(*controller, *data) : 0;
}

void CPowerMeterOpticalPowerMeterAcqGram::PrepareController(CPowerMeterController& controller, CPowerMeterData& data,
                                                            PowerMeterCondition& condition)
{
    // The controller gets its data object and the calibration here, but not the condition, which
    // the caller must still set.
    controller.SetOwner(&data);
    BuildMeasureCondition(condition);
    // With auto range on, both detectors begin again from range 0.
    if (condition.autoRange == 1) {
        data.SetDetectorRange(0, 0);
        data.SetDetectorRange(1, 0);
    }
    HandOverCalibrationBlock(controller);
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::RunFunction0()
{
    return AfterValid(CPowerMeterValidGram::RunFunction0(), [&](CPowerMeterController& controller,
                                                                CPowerMeterData& data) {
        PowerMeterCondition condition;
        PrepareController(controller, data, condition);
        const int32_t type = MeasurementType(false);
        // No measurement in this menu: leave before the zero set and the start, though the
        // calibration has already been handed over.
        if (type < 0) {
            return kNoMeasurementHere;
        }
        // The tables are copied into the data only when the zero set completes. The done mark is
        // set whatever the outcome, so later starts skip this until a gram is built again.
        if (zeroSetDone_.load() == 0) {
            if (controller.StartZeroSet(type) == CPowerMeterController::kZeroSetComplete) {
                controller.CopyZeroSetTables(data);
            }
            zeroSetDone_.store(1);
        }
        // This is the first time in this start that the controller receives the condition, so it
        // must come before StartMeasurement.
        BuildMeasureCondition(condition);
        controller.SetMeasureCondition(condition);
        if (IsAutoMode() || MenuFunction() == kOpmGramLossTestMenu) {
            controller.SetModeWord(1);
        }
        // Comes after the auto-mode check so that bit 44 wins: in auto mode with the bit set, the
        // word goes to 1 and then to 0. If neither check applies, the mode word is left alone.
        if (GetInstrumentStatus().IsBit44Set()) {
            controller.SetModeWord(0);
        }
        const int32_t result = controller.StartMeasurement(type, false);
        OpticalPowerMeterFirstReadingFlag().store(0);
        // A started meter measures, also when a change of the instrument
        // function served before this start has just marked it stopped.
        if (result == 0) {
            GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
        }
        return result;
    });
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::RunFunction1()
{
    if (const int32_t valid = CPowerMeterValidGram::RunFunction1(); valid != 0) {
        return valid;
    }
    CPowerMeterController* controller = Controller();
    // A missing controller counts as already stopped, so the result is 0.
    const int32_t stopped = controller != nullptr ? controller->Stop() : CPowerMeterController::kStopped;
    OpticalPowerMeterFirstReadingFlag().store(0);
    return stopped == CPowerMeterController::kStopped ? 0 : stopped;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::StartZeroSet()
{
    return AfterValid(CPowerMeterValidGram::StartZeroSet(), [&](CPowerMeterController& controller,
                                                                CPowerMeterData& data) {
        // Both channels get the no-power value first, so that a reading from before the zero set
        // does not remain the latest one.
        data.AddChannelReading(0, lumidoc::values::kNoPowerValue);
        data.AddChannelReading(1, lumidoc::values::kNoPowerValue);
        PowerMeterCondition condition;
        PrepareController(controller, data, condition);
        controller.SetMeasureCondition(condition);
        const int32_t type = MeasurementType(true);
        // The controller's code is returned without translation. zeroSetDone_ is not changed, so a
        // first start afterwards still runs its own zero set.
        return type < 0 ? kNoMeasurementHere : controller.StartZeroSet(type);
    });
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetFunction31(int32_t value)
{
    return AfterValid(CPowerMeterValidGram::SetFunction31(value), [&](CPowerMeterController& controller,
                                                                      CPowerMeterData& data) {
        // In the loss-test menu a single measurement is made only while the hold flag is set;
        // otherwise the request succeeds without measuring.
        if (MenuFunction() == kOpmGramLossTestMenu && data.GetHoldFlag() == 0) {
            return 0;
        }
        // The channel is the one the last PMES word named, whatever the request says.
        const uint16_t channel = data.GetCurrentChannel();
        // Built by hand instead of by BuildMeasureCondition: the wavelength is the channel's own,
        // the range is the data's current one as a starting point, and auto range is on whatever
        // the setting says.
        PowerMeterCondition condition{};
        condition.wavelength[0] = data.GetChannelWavelength(channel);
        condition.range[0] = data.GetDetectorRange(0);
        condition.autoRange = 1;
        controller.SetMeasureCondition(condition);
        return controller.MeasureOnce(0, channel);
    });
}

// ---- Settings that reach the controller ----

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetFunction6(uint16_t slot, uint16_t code)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction6(slot, code); valid != 0) {
        return valid;
    }
    // The Valid handler has stored the new value, and the condition built here reads it back
    // through the getters. The same order holds in the two setters below.
    ApplyConditionAndCalibration();
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetWavelengthDetail(uint16_t slot, int32_t nanometres)
{
    if (const int32_t valid = CPowerMeterValidGram::SetWavelengthDetail(slot, nanometres); valid != 0) {
        return valid;
    }
    ApplyConditionAndCalibration();
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetModulation(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetModulation(value); valid != 0) {
        return valid;
    }
    ApplyConditionAndCalibration();
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetCalibrationRange(uint16_t detector, uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetCalibrationRange(detector, value); valid != 0) {
        return valid;
    }
    if (CPowerMeterData* data = Meter()) {
        // Only the data is told here; the controller sees the new range when the next condition is
        // built, at the latest in ProcessReading.
        data->SetDetectorRange(detector, value);
    }
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetCalibrationAutoRange(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetCalibrationAutoRange(value); valid != 0) {
        return valid;
    }
    // Auto range is part of the condition alone, so the calibration block is not sent again.
    if (CPowerMeterController* controller = Controller()) {
        PowerMeterCondition condition;
        BuildMeasureCondition(condition);
        controller->SetMeasureCondition(condition);
    }
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetFunction27(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction27(value); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    // Pausing reaches the data only with PON both ways, or in menu 5 in auto mode. Elsewhere the
    // value is accepted, the data is unchanged and the result is 0.
    if (data != nullptr && (IsPonBothWays() || (MenuFunction() == kOpmGramOpmMenu && IsAutoMode()))) {
        data->SetMaxMinPaused(value);
    }
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetFunction30(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction30(value); valid != 0) {
        return valid;
    }
    if (CPowerMeterController* controller = Controller()) {
        // IsAutoMode is asked after the Valid handler, so it reflects the value just stored.
        controller->SetModeWord(IsAutoMode() ? 1 : 0);
    }
    return 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetPonDirection(uint16_t direction)
{
    if (const int32_t valid = CPowerMeterValidGram::SetPonDirection(direction); valid != 0) {
        return valid;
    }
    // The direction changes the second wavelength, so a running meter is started again and the
    // start's result is returned. A stopped meter picks up the direction at its next start.
    return GetInstrumentStatus().IsOpticalPowerMeterRunning() ? RunFunction0() : 0;
}

int32_t CPowerMeterOpticalPowerMeterAcqGram::SetFunction89(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction89(value); valid != 0) {
        return valid;
    }
    if (CPowerMeterController* controller = Controller()) {
        // The sense is inverted: 1 sets mode word 0, and other values set 1.
        controller->SetModeWord(value != 1 ? 1 : 0);
    }
    return 0;
}

// ---- The task's operations ----

int32_t CPowerMeterOpticalPowerMeterAcqGram::ProcessReading(uint16_t detector)
{
    CPowerMeterController* controller = Controller();
    if (controller == nullptr) {
        return 0;
    }
    // Repeated for each reading, so settings and calibration data changed since the last step take
    // effect without a restart.
    ApplyConditionAndCalibration();
    return controller->MeasureStep(detector);
}

void CPowerMeterOpticalPowerMeterAcqGram::RearmDevice()
{
    // Without a controller there is no device to set up, and the call does nothing.
    if (CPowerMeterController* controller = Controller()) {
        controller->ApplyDetectorDefaults();
    }
}
