/*
 * Turns the readings of the bound inputs into hardware commands and numbered reports.
 * RefreshOutputs derives the state code and the switched outputs from the newest readings, while
 * ApplyBacklight works out brightness and display mode from the override, the supply's level and
 * its map. Bind has to come first, since both do nothing while input_ is null. Reports go through
 * ReportOutput, which calls the registered routine at once or, after HoldReports, collects them
 * until TakeHeldReports hands them over.
 */
#include "app/power/PowerOutput.h"

#include "app/power/PowerHardware.h"
#include "app/power/PowerInput.h"

namespace {

// Power state codes.
constexpr int32_t kPowerCodeOnAc = 4;
constexpr int32_t kPowerCodeFullBattery = 5; // code mode 1
constexpr int32_t kPowerCodeUnknown = 6;
constexpr int32_t kPowerCodeUnclassified = 7;

// Guards the four-entry maps and kBacklightValues, so 3 passes while -1 and 4 do not.
bool PowerOutputLevelInRange(int32_t level)
{
    return level >= 0 && level < kBacklightLevelCount;
}

} // namespace

CPowerOutput::CPowerOutput(PowerHardware* hardware) : hardware_(hardware)
{
    stateCode_.ResetTo(0);
}

void CPowerOutput::Bind(CPowerInput* input)
{
    input_ = input;
    // Set directly, so the display is not touched here; the next ApplyBacklight sends it.
    override_ = BacklightOverride::Normal;
    // The other routines survive a Bind; a sleep routine has to be registered again afterwards.
    sleepCallback_ = nullptr;
    RefreshOutputs(true);
}

void CPowerOutput::ApplyBacklight()
{
    if (input_ == nullptr) {
        return;
    }
    // Level 1 stays in force for Dim and Full, which takes them to the display-on branch below;
    // only Normal can reach standby. With level 2 on AC and acMap_[2] set to 3, Normal ends at
    // level 3.
    int32_t level = 1;
    uint8_t value = kBacklightValues[0];
    switch (override_) {
    case BacklightOverride::Normal:
        if (input_->AcAdapter().Newest() == kAcNormal) {
            level = input_->BacklightLevelOnAc();
            if (acMapFlag_ != 0 && PowerOutputLevelInRange(level)) {
                level = acMap_[level];
            }
        } else {
            level = input_->BacklightLevelOnBattery();
            if (batteryMapFlag_ != 0 && PowerOutputLevelInRange(level)) {
                level = batteryMap_[level];
            }
        }
        // Map entries are stored unchecked, so the level is tested again after mapping. One
        // outside 0 to 3 matches neither branch below and leaves the hardware as it is.
        value = PowerOutputLevelInRange(level) ? kBacklightValues[level] : kBacklightValues[0];
        break;
    case BacklightOverride::Dim:
        value = kBacklightValues[3];
        break;
    case BacklightOverride::Full:
        value = kBacklightValues[0];
        break;
    }
    if (level == 3) {
        hardware_->SetDisplayPowerMode(kDisplayPowerStandby);
    } else if (level >= 0 && level < 3) {
        if (value != hardware_->GetBacklight()) {
            hardware_->SetBacklight(value);
        }
        hardware_->SetDisplayPowerMode(kDisplayPowerOn);
    }
}

bool CPowerOutput::EnsureDisplay(int32_t mode)
{
    // Standby counts as on, so a request for on leaves a display in standby where it is.
    const bool isOn = hardware_->GetDisplayPowerMode() != kDisplayPowerOff;
    const bool wantOn = mode == kDisplayPowerOn || mode == kDisplayPowerStandby;
    if (isOn == wantOn) {
        return true;
    }
    const bool known = mode == kDisplayPowerOff || mode == kDisplayPowerOn ||
                       mode == kDisplayPowerStandby;
    hardware_->SetDisplayPowerMode(known ? mode : kDisplayPowerOn);
    return false;
}

// input_ must be bound; RefreshOutputs checks that before calling. Normal AC wins over any battery
// level. Without it, battery level 2 gives 0 in code mode 1 and 2 otherwise, and level 3 gives 5
// or 3.
int32_t CPowerOutput::ComputePowerStateCode() const
{
    const int32_t ac = input_->AcAdapter().Newest();
    const int32_t battery = input_->BatteryLevel().Newest();
    if (ac == kAcNormal) {
        return kPowerCodeOnAc;
    }
    if (input_->CodeMode() == 1) {
        return battery == 3 ? kPowerCodeFullBattery : 0;
    }
    if (battery == kBatteryUnclassified) {
        return kPowerCodeUnclassified;
    }
    return battery >= 0 && battery <= 3 ? battery : kPowerCodeUnknown;
}

void CPowerOutput::RefreshOutputs(bool force)
{
    if (input_ == nullptr) {
        return;
    }
    const bool acChanged = input_->AcAdapter().Changed();
    const bool batteryChanged = input_->BatteryLevel().Changed();
    const int32_t ac = input_->AcAdapter().Newest();
    const int32_t battery = input_->BatteryLevel().Newest();

    if (acChanged || batteryChanged || force) {
        const int32_t code = ComputePowerStateCode();
        stateCode_.Update(code);
        ReportOutput(kPowerOutputStateCode, code);
    }
    if (acChanged || force) {
        SwitchOutputA(ac == kAcNormal ? 1 : 0);
    }
    if (acChanged || batteryChanged || force) {
        const bool low = battery == kBatteryUnclassified || battery == 0 || battery == 1;
        SwitchOutputB(ac == kAcNone && low ? 1 : 0);
    }
    if (input_->BatteryKind().Changed() || force) {
        const int32_t kind = input_->BatteryKind().Newest();
        // Kind 0 always gives 1 and kind 2 always 0; another kind gives 1 only while the
        // unspecified-battery check is off.
        const int32_t value =
            kind == 0 || (kind != 2 && !input_->IsUnspecifiedBatteryCheckOn()) ? 1 : 0;
        // Switch copies current to previous, so repeating an equal value would lose the older one.
        if (value != outputC_.current || force) {
            SwitchOutputC(value);
        }
    }
}

void CPowerOutput::ReportOutput(int32_t kind, int32_t value)
{
    if (holdReports_) {
        heldReports_.emplace_back(kind, value);
    } else if (outputCallback_ != nullptr) {
        outputCallback_(kind, value);
    }
}

CPowerOutput::HeldReports CPowerOutput::TakeHeldReports()
{
    // The routine is taken along with the reports, so delivery needs no access to this object once
    // the lock is released.
    HeldReports held{std::move(heldReports_), outputCallback_};
    // A moved-from vector has no promised contents. holdReports_ stays set, so the next reports
    // are collected too.
    heldReports_.clear();
    return held;
}

void CPowerOutput::HeldReports::Deliver() const
{
    if (callback == nullptr) {
        return;
    }
    for (const auto& [kind, value] : reports) {
        callback(kind, value);
    }
}

void CPowerOutput::Notify(int32_t notice)
{
    ReportOutput(kPowerOutputNotice, notice);
}

void CPowerOutput::SleepHook()
{
    hardware_->SetMeasuringCopy(false);
    if (sleepCallback_ != nullptr) {
        sleepCallback_();
    }
}

bool CPowerOutput::SetWakeAlarm(int32_t seconds)
{
    if (seconds <= 0) {
        return false;
    }
    hardware_->ProgramWakeAlarm(seconds);
    hardware_->EnterStandby();
    if (wakeAlarmCallback_ == nullptr) {
        return false;
    }
    const bool woken = wakeAlarmCallback_(seconds);
    if (woken) {
        ReportOutput(kPowerOutputWakeAlarm, 0);
    }
    return woken;
}

void CPowerOutput::CallShutdown(int32_t reason)
{
    if (shutdownCallback_ != nullptr) {
        shutdownCallback_(reason);
    }
}

void CPowerOutput::ShutdownDisplayStep()
{
    // Read before SetOverride, which itself switches the display on. Standby takes the other
    // branch and reports 1.
    if (hardware_->GetDisplayPowerMode() == kDisplayPowerOn) {
        SetOverride(BacklightOverride::Dim);
        CallShutdown(0);
    } else {
        CallShutdown(1);
    }
}

void CPowerOutput::SetOverride(BacklightOverride value)
{
    override_ = value;
    ApplyBacklight();
}

void CPowerOutput::Switch(SwitchedOutput& output, int32_t value)
{
    output.previous = output.current;
    output.current = value != 0 ? 1 : 0;
    output.fresh = 0;
}

void CPowerOutput::SwitchOutputA(int32_t value)
{
    Switch(outputA_, value);
    hardware_->SwitchOutputA(outputA_.current);
}

void CPowerOutput::SwitchOutputB(int32_t value)
{
    Switch(outputB_, value);
    hardware_->SwitchOutputB(outputB_.current);
}

void CPowerOutput::SwitchOutputC(int32_t value)
{
    Switch(outputC_, value);
    hardware_->SwitchOutputC(outputC_.current);
}

void CPowerOutput::SetAcMapEntry(int32_t level, int32_t mapped)
{
    if (PowerOutputLevelInRange(level)) {
        acMap_[level] = mapped;
    }
}

void CPowerOutput::SetBatteryMapEntry(int32_t level, int32_t mapped)
{
    if (PowerOutputLevelInRange(level)) {
        batteryMap_[level] = mapped;
    }
}
