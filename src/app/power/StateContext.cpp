#include "app/power/StateContext.h"

#include "app/power/PowerStates.h"

#include <cstdio>

namespace {

using PowerStateLock = std::lock_guard<std::recursive_mutex>;

constexpr size_t PowerStateSlot(PowerStateIndex index)
{
    return static_cast<size_t>(index);
}

// The value / scale and the fraction's digits after the point; a negative
// value keeps its sign on the whole part, also between -1 and 0 ("-0.5000").
// The text is cut to the buffer.
void FormatPowerFixedText(int32_t value, int32_t scale, const char* format, char* buffer,
                          size_t size)
{
    if (size == 0) {
        return;
    }
    const int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
    char digits[32];
    std::snprintf(digits, sizeof digits, format, static_cast<int32_t>(magnitude / scale),
                  static_cast<int32_t>(magnitude % scale));
    // The format pads the whole part to two places: a sign takes the pad.
    const char* text = value < 0 && digits[0] == ' ' ? digits + 1 : digits;
    size_t at = 0;
    if (value < 0 && at + 1 < size) {
        buffer[at++] = '-';
    }
    for (; *text != '\0' && at + 1 < size; ++text) {
        buffer[at++] = *text;
    }
    buffer[at] = '\0';
}

} // namespace

CStateContext::CStateContext() : CStateContext(std::make_unique<PowerHardware>()) {}

CStateContext::CStateContext(std::unique_ptr<PowerHardware> hardware)
    : hardware_(std::move(hardware)), input_(hardware_.get()), output_(hardware_.get())
{
    using I = PowerStateIndex;
    states_[PowerStateSlot(I::PowerOn)] = std::make_unique<CPowerOnState>(*this);
    states_[PowerStateSlot(I::PrepareRun)] = std::make_unique<CPrepareRunState>(*this);
    states_[PowerStateSlot(I::Run)] = std::make_unique<CRunState>(*this);
    states_[PowerStateSlot(I::Stop)] = std::make_unique<CStopState>(*this);
    states_[PowerStateSlot(I::StopIdle)] = std::make_unique<CStopIdleState>(*this);
    states_[PowerStateSlot(I::StopSleep)] = std::make_unique<CStopSleepState>(*this);
    states_[PowerStateSlot(I::Print)] = std::make_unique<CPrintState>(*this);
    states_[PowerStateSlot(I::Measure)] = std::make_unique<CMeasureState>(*this);
    states_[PowerStateSlot(I::MeasurePrint)] = std::make_unique<CMeasurePrintState>(*this);
    states_[PowerStateSlot(I::Communicate)] = std::make_unique<CCommunicateState>(*this);
    states_[PowerStateSlot(I::CpuTempLow)] = std::make_unique<CCpuTempLowState>(*this);
    states_[PowerStateSlot(I::CpuTempHigh)] = std::make_unique<CCpuTempHighState>(*this);
    states_[PowerStateSlot(I::OpticalTempLow)] = std::make_unique<CFunctionTempLowState>(*this);
    states_[PowerStateSlot(I::OpticalTempHigh)] = std::make_unique<CFunctionTempHighState>(*this);
    states_[PowerStateSlot(I::AcLow)] = std::make_unique<CAcLowState>(*this);
    states_[PowerStateSlot(I::AcHigh)] = std::make_unique<CAcHighState>(*this);
    states_[PowerStateSlot(I::BatteryUnspec)] = std::make_unique<CBatteryUnspecState>(*this);
    states_[PowerStateSlot(I::ShutdownNormal)] = std::make_unique<CShutdownNormalState>(*this);
    states_[PowerStateSlot(I::ShutdownTrailer)] = std::make_unique<CShutdownTrailerState>(*this);
    states_[PowerStateSlot(I::ShutdownTrailerLargeCapacityBattery)] =
        std::make_unique<CShutdownTrailerLargeCapacityBatteryState>(*this);
    states_[PowerStateSlot(I::PowerSave)] = std::make_unique<CPowerSaveState>(*this);
    states_[PowerStateSlot(I::AlarmShutdown)] = std::make_unique<CAlarmShutdownState>(*this);
    states_[PowerStateSlot(I::Shutdown)] = std::make_unique<CShutdownState>(*this);
}

CStateContext::~CStateContext() = default;

// ---- The machine ---------------------------------------------------------------

bool CStateContext::TransitionTo(PowerStateIndex index)
{
    PowerStateLock lock(lock_);
    if (index == PowerStateIndex::Count || index == current_) {
        return false;
    }
    previous_ = current_;
    current_ = index;
    return states_[PowerStateSlot(index)]->Entry();
}

PowerStateIndex CStateContext::CurrentStateIndex()
{
    PowerStateLock lock(lock_);
    return current_;
}

PowerStateIndex CStateContext::PreviousStateIndex()
{
    PowerStateLock lock(lock_);
    return previous_;
}

CState& CStateContext::State(PowerStateIndex index)
{
    return *states_[PowerStateSlot(index)];
}

void CStateContext::Start()
{
    PowerStateLock lock(lock_);
    input_.Reset();
    output_.Bind(&input_);
    TransitionTo(PowerStateIndex::PowerOn);
}

void CStateContext::Update(bool measuring, bool printing, bool forceRefresh)
{
    PowerStateLock lock(lock_);
    if (current_ == PowerStateIndex::Count) {
        return;
    }
    shared_.measuring = measuring;
    shared_.printing = printing;
    hardware_->SetMeasuringCopy(measuring);
    input_.Sample();
    bool again = true;
    while (again) {
        again = states_[PowerStateSlot(current_)]->Do();
        output_.RefreshOutputs(forceRefresh);
    }
}

bool CStateContext::NotifyActivity()
{
    PowerStateLock lock(lock_);
    if (current_ == PowerStateIndex::Count) {
        return false;
    }
    return states_[PowerStateSlot(current_)]->OnActivity();
}

bool CStateContext::ResetInputs()
{
    PowerStateLock lock(lock_);
    return input_.ResetInputs();
}

bool CStateContext::IsInPowerSave()
{
    PowerStateLock lock(lock_);
    return current_ == PowerStateIndex::PowerSave;
}

// ---- Periods and levels --------------------------------------------------------

void CStateContext::RestartRunAfterPeriodChange()
{
    if (current_ != PowerStateIndex::Count && current_ != PowerStateIndex::PowerOn &&
        current_ != PowerStateIndex::PrepareRun) {
        TransitionTo(PowerStateIndex::Run);
    }
}

void CStateContext::SetPowerSaveTimeOnAc(int32_t seconds)
{
    PowerStateLock lock(lock_);
    shared_.powerSaveOnAc = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetAutoPowerOffTimeOnAc(int32_t seconds)
{
    PowerStateLock lock(lock_);
    shared_.autoPowerOffOnAc = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetPowerSaveTimeOnBattery(int32_t seconds)
{
    PowerStateLock lock(lock_);
    shared_.powerSaveOnBattery = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetAutoPowerOffTimeOnBattery(int32_t seconds)
{
    PowerStateLock lock(lock_);
    shared_.autoPowerOffOnBattery = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetBacklightLevelOnAc(int32_t level)
{
    PowerStateLock lock(lock_);
    input_.SetBacklightLevelOnAc(level);
    output_.SetAcMapFlag(false);
    output_.SetBatteryMapFlag(false);
    output_.ApplyBacklight();
}

void CStateContext::SetBacklightLevelOnBattery(int32_t level)
{
    PowerStateLock lock(lock_);
    input_.SetBacklightLevelOnBattery(level);
    output_.SetAcMapFlag(false);
    output_.SetBatteryMapFlag(false);
    output_.ApplyBacklight();
}

void CStateContext::SetAcBacklightMap(int32_t level, int32_t mappedLevel)
{
    PowerStateLock lock(lock_);
    output_.SetAcMapEntry(level, mappedLevel);
}

void CStateContext::SetBatteryBacklightMap(int32_t level, int32_t mappedLevel)
{
    PowerStateLock lock(lock_);
    output_.SetBatteryMapEntry(level, mappedLevel);
}

bool CStateContext::SetDisplayPower(bool on)
{
    PowerStateLock lock(lock_);
    return output_.EnsureDisplay(on ? kDisplayPowerOn : kDisplayPowerOff);
}

// ---- Flags ---------------------------------------------------------------------

void CStateContext::SetSleepOnAc(bool allowed)
{
    PowerStateLock lock(lock_);
    shared_.sleepOnAc = allowed;
}

bool CStateContext::GetSleepOnAc()
{
    PowerStateLock lock(lock_);
    return shared_.sleepOnAc;
}

void CStateContext::SetSleepOnBattery(bool allowed)
{
    PowerStateLock lock(lock_);
    shared_.sleepOnBattery = allowed;
}

bool CStateContext::GetSleepOnBattery()
{
    PowerStateLock lock(lock_);
    return shared_.sleepOnBattery;
}

bool CStateContext::SetSleepHooks(bool onAc, bool onBattery)
{
    PowerStateLock lock(lock_);
    shared_.sleepHookOnAc = onAc;
    shared_.sleepHookOnBattery = onBattery;
    return true;
}

void CStateContext::SetBatteryPresenceCheck(bool on)
{
    PowerStateLock lock(lock_);
    input_.SetBatteryPresenceCheck(on);
}

void CStateContext::SetCodeMode(int32_t mode)
{
    PowerStateLock lock(lock_);
    input_.SetCodeMode(mode);
}

void CStateContext::SetUnspecifiedBatteryCheck(bool on)
{
    PowerStateLock lock(lock_);
    input_.SetUnspecifiedBatteryCheck(on);
}

bool CStateContext::SetHighTemperatureLimit(double degrees)
{
    PowerStateLock lock(lock_);
    input_.SetHighTemperatureLimit(degrees);
    return true;
}

bool CStateContext::SetLowTemperatureLimit(double degrees)
{
    PowerStateLock lock(lock_);
    input_.SetLowTemperatureLimit(degrees);
    return true;
}

// ---- Readings ------------------------------------------------------------------

int32_t CStateContext::GetPowerStateCode()
{
    PowerStateLock lock(lock_);
    return output_.PowerStateCode().Newest();
}

int32_t CStateContext::IsAcAdapterConnected()
{
    PowerStateLock lock(lock_);
    return input_.AcAdapter().Newest() != 0 ? 1 : 0;
}

int32_t CStateContext::CheckBatteryPresent()
{
    PowerStateLock lock(lock_);
    input_.CheckBatteryPresence();
    return input_.BatteryPresent();
}

const char* CStateContext::GetBatteryVoltageText()
{
    PowerStateLock lock(lock_);
    FormatPowerFixedText(input_.BatteryVoltage(), 1000, "%2d.%03d", voltageText_,
                         sizeof voltageText_);
    return voltageText_;
}

const char* CStateContext::GetTemperatureText()
{
    PowerStateLock lock(lock_);
    FormatPowerFixedText(input_.Temperature(), 10000, "%2d.%04d", temperatureText_,
                         sizeof temperatureText_);
    return temperatureText_;
}

// ---- Routines ------------------------------------------------------------------

void CStateContext::SetPowerOutputCallback(PowerOutputCallback callback)
{
    PowerStateLock lock(lock_);
    output_.SetOutputCallback(callback);
}

void CStateContext::SetWakeAlarmCallback(WakeAlarmCallback callback)
{
    PowerStateLock lock(lock_);
    output_.SetWakeAlarmCallback(callback);
}

void CStateContext::SetShutdownCallback(ShutdownCallback callback)
{
    PowerStateLock lock(lock_);
    output_.SetShutdownCallback(callback);
}

void CStateContext::SetSleepCallback(SleepCallback callback)
{
    PowerStateLock lock(lock_);
    output_.SetSleepCallback(callback);
}

void CStateContext::SetOpticalTempHighCheck(OpticalTempCheck check)
{
    PowerStateLock lock(lock_);
    input_.SetOpticalTempHighCheck(check);
}

void CStateContext::SetOpticalTempLowCheck(OpticalTempCheck check)
{
    PowerStateLock lock(lock_);
    input_.SetOpticalTempLowCheck(check);
}

void CStateContext::SetBatteryLevelClassifier(BatteryLevelClassifier classifier)
{
    PowerStateLock lock(lock_);
    input_.SetBatteryLevelClassifier(classifier);
}
