#include "app/power/PowerManager.h"

#include "app/power/StateContext.h"

namespace {

// The power state code answered without a context.
constexpr int32_t kPowerManagerDefaultStateCode = 6;

} // namespace

CPowerManager::CPowerManager() : context_(std::make_unique<CStateContext>()) {}

CPowerManager::CPowerManager(std::unique_ptr<CStateContext> context) : context_(std::move(context)) {}

CPowerManager::~CPowerManager() = default;

CPowerManager& GetPowerManager()
{
    // Never destroyed: the power tasks use it until the process ends.
    static CPowerManager* manager = new CPowerManager;
    return *manager;
}

void CPowerManager::Start()
{
    if (context_) {
        context_->Start();
    }
}

bool CPowerManager::ResetInputs()
{
    return context_ ? context_->ResetInputs() : true;
}

void CPowerManager::Update(bool measuring, bool printing, bool forceRefresh)
{
    if (context_) {
        context_->Update(measuring, printing, forceRefresh);
    }
}

bool CPowerManager::NotifyActivity()
{
    return context_ ? context_->NotifyActivity() : true;
}

void CPowerManager::SetPowerSaveTimeOnAc(int32_t seconds)
{
    if (context_) {
        context_->SetPowerSaveTimeOnAc(seconds);
    }
}

void CPowerManager::SetAutoPowerOffTimeOnAc(int32_t seconds)
{
    if (context_) {
        context_->SetAutoPowerOffTimeOnAc(seconds);
    }
}

void CPowerManager::SetBacklightLevelOnAc(int32_t level)
{
    if (context_) {
        context_->SetBacklightLevelOnAc(level);
    }
}

void CPowerManager::SetPowerSaveTimeOnBattery(int32_t seconds)
{
    if (context_) {
        context_->SetPowerSaveTimeOnBattery(seconds);
    }
}

void CPowerManager::SetAutoPowerOffTimeOnBattery(int32_t seconds)
{
    if (context_) {
        context_->SetAutoPowerOffTimeOnBattery(seconds);
    }
}

void CPowerManager::SetBacklightLevelOnBattery(int32_t level)
{
    if (context_) {
        context_->SetBacklightLevelOnBattery(level);
    }
}

bool CPowerManager::SetDisplayPower(bool on)
{
    return context_ ? context_->SetDisplayPower(on) : false;
}

void CPowerManager::SetSleepOnAc(bool allowed)
{
    if (context_) {
        context_->SetSleepOnAc(allowed);
    }
}

bool CPowerManager::GetSleepOnAc()
{
    return context_ ? context_->GetSleepOnAc() : false;
}

void CPowerManager::SetSleepOnBattery(bool allowed)
{
    if (context_) {
        context_->SetSleepOnBattery(allowed);
    }
}

bool CPowerManager::GetSleepOnBattery()
{
    return context_ ? context_->GetSleepOnBattery() : false;
}

void CPowerManager::SetBatteryPresenceCheck(bool on)
{
    if (context_) {
        context_->SetBatteryPresenceCheck(on);
    }
}

void CPowerManager::SetCodeMode(int32_t mode)
{
    if (context_) {
        context_->SetCodeMode(mode);
    }
}

int32_t CPowerManager::GetPowerStateCode()
{
    return context_ ? context_->GetPowerStateCode() : kPowerManagerDefaultStateCode;
}

int32_t CPowerManager::IsAcAdapterConnected()
{
    return context_ ? context_->IsAcAdapterConnected() : 0;
}

const char* CPowerManager::GetBatteryVoltageText()
{
    return context_ ? context_->GetBatteryVoltageText() : nullptr;
}

const char* CPowerManager::GetTemperatureText()
{
    return context_ ? context_->GetTemperatureText() : nullptr;
}

bool CPowerManager::SetHighTemperatureLimit(double degrees)
{
    return context_ ? context_->SetHighTemperatureLimit(degrees) : false;
}

bool CPowerManager::SetLowTemperatureLimit(double degrees)
{
    return context_ ? context_->SetLowTemperatureLimit(degrees) : false;
}

int32_t CPowerManager::CheckBatteryPresent()
{
    return context_ ? context_->CheckBatteryPresent() : 0;
}

bool CPowerManager::SetSleepHooks(bool onAc, bool onBattery)
{
    return context_ ? context_->SetSleepHooks(onAc, onBattery) : false;
}

bool CPowerManager::IsInPowerSave()
{
    return context_ ? context_->IsInPowerSave() : false;
}

void CPowerManager::SetPowerOutputCallback(PowerOutputCallback callback)
{
    if (context_) {
        context_->SetPowerOutputCallback(callback);
    }
}

void CPowerManager::SetWakeAlarmCallback(WakeAlarmCallback callback)
{
    if (context_) {
        context_->SetWakeAlarmCallback(callback);
    }
}

void CPowerManager::SetShutdownCallback(ShutdownCallback callback)
{
    if (context_) {
        context_->SetShutdownCallback(callback);
    }
}

void CPowerManager::SetSleepCallback(SleepCallback callback)
{
    if (context_) {
        context_->SetSleepCallback(callback);
    }
}

void CPowerManager::SetOpticalTempHighCheck(OpticalTempCheck check)
{
    if (context_) {
        context_->SetOpticalTempHighCheck(check);
    }
}

void CPowerManager::SetOpticalTempLowCheck(OpticalTempCheck check)
{
    if (context_) {
        context_->SetOpticalTempLowCheck(check);
    }
}

void CPowerManager::SetBatteryLevelClassifier(BatteryLevelClassifier classifier)
{
    if (context_) {
        context_->SetBatteryLevelClassifier(classifier);
    }
}

void CPowerManager::SetAcBacklightMap(int32_t level, int32_t mappedLevel)
{
    if (context_) {
        context_->SetAcBacklightMap(level, mappedLevel);
    }
}

void CPowerManager::SetBatteryBacklightMap(int32_t level, int32_t mappedLevel)
{
    if (context_) {
        context_->SetBatteryBacklightMap(level, mappedLevel);
    }
}

void CPowerManager::SetUnspecifiedBatteryCheck(bool on)
{
    if (context_) {
        context_->SetUnspecifiedBatteryCheck(on);
    }
}
