/*
 * Puts one stable object in front of the power state machine. Each CPowerManager method hands its
 * arguments to the owned context and returns that context's answer; the class keeps no other state
 * and adds no locking or range checks. The context is either a CStateContext or, when a null one
 * is passed in, a NeutralPowerContext, so the forwarding methods need no null test.
 * GetPowerManager supplies the single instance that the facade functions use.
 */
#include "app/power/PowerManager.h"

#include "app/power/StateContext.h"

namespace {

// The power state code answered without a context.
constexpr int32_t kPowerManagerDefaultStateCode = 6;

// The context of a manager built without one: every operation answers its
// neutral value and changes nothing.
class NeutralPowerContext final : public IPowerManager {
public:
    void Start() override {}
    // Answers true, as a reset with nothing to reset has succeeded.
    bool ResetInputs() override { return true; }
    void Update(bool, bool, bool) override {}
    bool NotifyActivity() override { return true; }
    void SetPowerSaveTimeOnAc(int32_t) override {}
    void SetAutoPowerOffTimeOnAc(int32_t) override {}
    void SetBacklightLevelOnAc(int32_t) override {}
    void SetPowerSaveTimeOnBattery(int32_t) override {}
    void SetAutoPowerOffTimeOnBattery(int32_t) override {}
    void SetBacklightLevelOnBattery(int32_t) override {}
    // False here means only that nothing was switched; no display is touched.
    bool SetDisplayPower(bool) override { return false; }
    void SetSleepOnAc(bool) override {}
    bool GetSleepOnAc() override { return false; }
    void SetSleepOnBattery(bool) override {}
    bool GetSleepOnBattery() override { return false; }
    void SetBatteryPresenceCheck(bool) override {}
    void SetCodeMode(int32_t) override {}
    // 6 is also what MapPowerStateCode gives for unknown codes, so the facade passes it on
    // unchanged.
    int32_t GetPowerStateCode() override { return kPowerManagerDefaultStateCode; }
    int32_t IsAcAdapterConnected() override { return 0; }
    // Both texts are null, not empty strings, so a caller must test the pointer before printing
    // it.
    const char* GetBatteryVoltageText() override { return nullptr; }
    const char* GetTemperatureText() override { return nullptr; }
    bool SetHighTemperatureLimit(double) override { return false; }
    bool SetLowTemperatureLimit(double) override { return false; }
    int32_t CheckBatteryPresent() override { return 0; }
    bool SetSleepHooks(bool, bool) override { return false; }
    bool IsInPowerSave() override { return false; }
    void SetPowerOutputCallback(PowerOutputCallback) override {}
    void SetWakeAlarmCallback(WakeAlarmCallback) override {}
    void SetShutdownCallback(ShutdownCallback) override {}
    void SetSleepCallback(SleepCallback) override {}
    void SetOpticalTempHighCheck(OpticalTempCheck) override {}
    void SetOpticalTempLowCheck(OpticalTempCheck) override {}
    void SetBatteryLevelClassifier(BatteryLevelClassifier) override {}
    void SetAcBacklightMap(int32_t, int32_t) override {}
    void SetBatteryBacklightMap(int32_t, int32_t) override {}
    void SetUnspecifiedBatteryCheck(bool) override {}
};

// Keeps the rule that context_ is not null after construction. Ownership moves to the returned
// pointer, which changes type from CStateContext to the interface; that conversion needs the full
// class definition, hence the include of StateContext.h.
std::unique_ptr<IPowerManager> ContextOrNeutral(std::unique_ptr<CStateContext> context)
{
    if (context) {
        return context;
    }
    return std::make_unique<NeutralPowerContext>();
}

} // namespace

// Builds a real context, so the neutral one is reached only through the other constructor.
CPowerManager::CPowerManager() : context_(std::make_unique<CStateContext>()) {}

// Takes ownership of the context; the caller's pointer is empty afterwards.
CPowerManager::CPowerManager(std::unique_ptr<CStateContext> context) : context_(ContextOrNeutral(std::move(context)))
{
}

CPowerManager::~CPowerManager() = default;

CPowerManager& GetPowerManager()
{
    // Never destroyed: the power tasks use it until the process ends.
    static CPowerManager* manager = new CPowerManager;
    return *manager;
}

void CPowerManager::Start()
{
    context_->Start();
}

bool CPowerManager::ResetInputs()
{
    return context_->ResetInputs();
}

// The three flags are passed on untouched in the same order; being all bool, swapped arguments
// would compile without a warning.
void CPowerManager::Update(bool measuring, bool printing, bool forceRefresh)
{
    context_->Update(measuring, printing, forceRefresh);
}

bool CPowerManager::NotifyActivity()
{
    return context_->NotifyActivity();
}

// The facade has setters for the battery times only, so the AC times are set through this class.
void CPowerManager::SetPowerSaveTimeOnAc(int32_t seconds)
{
    context_->SetPowerSaveTimeOnAc(seconds);
}

void CPowerManager::SetAutoPowerOffTimeOnAc(int32_t seconds)
{
    context_->SetAutoPowerOffTimeOnAc(seconds);
}

// The level is not folded here. The facade function of the same name maps it to 0 to 3 first,
// while a direct caller's value reaches the context as given.
void CPowerManager::SetBacklightLevelOnAc(int32_t level)
{
    context_->SetBacklightLevelOnAc(level);
}

void CPowerManager::SetPowerSaveTimeOnBattery(int32_t seconds)
{
    context_->SetPowerSaveTimeOnBattery(seconds);
}

void CPowerManager::SetAutoPowerOffTimeOnBattery(int32_t seconds)
{
    context_->SetAutoPowerOffTimeOnBattery(seconds);
}

void CPowerManager::SetBacklightLevelOnBattery(int32_t level)
{
    context_->SetBacklightLevelOnBattery(level);
}

bool CPowerManager::SetDisplayPower(bool on)
{
    return context_->SetDisplayPower(on);
}

void CPowerManager::SetSleepOnAc(bool allowed)
{
    context_->SetSleepOnAc(allowed);
}

bool CPowerManager::GetSleepOnAc()
{
    return context_->GetSleepOnAc();
}

void CPowerManager::SetSleepOnBattery(bool allowed)
{
    context_->SetSleepOnBattery(allowed);
}

bool CPowerManager::GetSleepOnBattery()
{
    return context_->GetSleepOnBattery();
}

void CPowerManager::SetBatteryPresenceCheck(bool on)
{
    context_->SetBatteryPresenceCheck(on);
}

void CPowerManager::SetCodeMode(int32_t mode)
{
    context_->SetCodeMode(mode);
}

// The raw code of the context; the facade limits it to 0 to 7 afterwards.
int32_t CPowerManager::GetPowerStateCode()
{
    return context_->GetPowerStateCode();
}

int32_t CPowerManager::IsAcAdapterConnected()
{
    return context_->IsAcAdapterConnected();
}

// The text belongs to the context, so the caller must not free it.
const char* CPowerManager::GetBatteryVoltageText()
{
    return context_->GetBatteryVoltageText();
}

const char* CPowerManager::GetTemperatureText()
{
    return context_->GetTemperatureText();
}

bool CPowerManager::SetHighTemperatureLimit(double degrees)
{
    return context_->SetHighTemperatureLimit(degrees);
}

bool CPowerManager::SetLowTemperatureLimit(double degrees)
{
    return context_->SetLowTemperatureLimit(degrees);
}

int32_t CPowerManager::CheckBatteryPresent()
{
    return context_->CheckBatteryPresent();
}

bool CPowerManager::SetSleepHooks(bool onAc, bool onBattery)
{
    return context_->SetSleepHooks(onAc, onBattery);
}

bool CPowerManager::IsInPowerSave()
{
    return context_->IsInPowerSave();
}

// Sets the callback only. The facade version also requests a forced refresh from the task, which a
// direct caller has to do separately if the outputs should be sent again at the next poll.
void CPowerManager::SetPowerOutputCallback(PowerOutputCallback callback)
{
    context_->SetPowerOutputCallback(callback);
}

void CPowerManager::SetWakeAlarmCallback(WakeAlarmCallback callback)
{
    context_->SetWakeAlarmCallback(callback);
}

void CPowerManager::SetShutdownCallback(ShutdownCallback callback)
{
    context_->SetShutdownCallback(callback);
}

void CPowerManager::SetSleepCallback(SleepCallback callback)
{
    context_->SetSleepCallback(callback);
}

// This check and the low one are independent; CPowerInput::Sample calls both when set, and low
// wins if both are true.
void CPowerManager::SetOpticalTempHighCheck(OpticalTempCheck check)
{
    context_->SetOpticalTempHighCheck(check);
}

void CPowerManager::SetOpticalTempLowCheck(OpticalTempCheck check)
{
    context_->SetOpticalTempLowCheck(check);
}

// CPowerInput uses its built-in voltage thresholds while its classifier is null, and turns an
// answer outside 0 to 3 into kBatteryUnclassified.
void CPowerManager::SetBatteryLevelClassifier(BatteryLevelClassifier classifier)
{
    context_->SetBatteryLevelClassifier(classifier);
}

// Neither level is checked here; the facade folds both before calling.
void CPowerManager::SetAcBacklightMap(int32_t level, int32_t mappedLevel)
{
    context_->SetAcBacklightMap(level, mappedLevel);
}

void CPowerManager::SetBatteryBacklightMap(int32_t level, int32_t mappedLevel)
{
    context_->SetBatteryBacklightMap(level, mappedLevel);
}

void CPowerManager::SetUnspecifiedBatteryCheck(bool on)
{
    context_->SetUnspecifiedBatteryCheck(on);
}
