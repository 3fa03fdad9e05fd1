/*
 * Runs the power state machine behind one lock and offers the rest of the program its settings,
 * readings and routines. The context owns the hardware, the inputs, the outputs and one object per
 * state; Start binds them and enters PowerOn, after which each Update samples the inputs and
 * evaluates the current state until it asks for no more. Settings, readings and transitions are
 * handled under a Hold, which can nest because the mutex is recursive. Output reports made
 * meanwhile are delivered when the outermost hold ends.
 */
#include "app/power/StateContext.h"

#include "app/power/PowerStates.h"

#include <cstdio>

namespace {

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
    // Widened to 64 bits before negating, as the smallest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
    char digits[32];
    std::snprintf(digits, sizeof digits, format, static_cast<int32_t>(magnitude / scale),
                  static_cast<int32_t>(magnitude % scale));
    // The format pads the whole part to two places: a sign takes the pad.
    const char* text = value < 0 && digits[0] == ' ' ? digits + 1 : digits;
    size_t at = 0;
    // Both places that write a character keep room for the terminator. For -5000 at scale 10000
    // the digits are " 0.5000"; the pad is skipped and the text becomes "-0.5000".
    if (value < 0 && at + 1 < size) {
        buffer[at++] = '-';
    }
    for (; *text != '\0' && at + 1 < size; ++text) {
        buffer[at++] = *text;
    }
    buffer[at] = '\0';
}

} // namespace

// Holds the power-state lock; the outermost hold hands the output reports it
// collected to the output-change routine after the lock is released.
class CStateContext::Hold {
public:
    explicit Hold(CStateContext& context) : context_(context), lock_(context.lock_)
    {
        // Counts nested holds and changes only while the lock is held: a TransitionTo inside
        // Update raises it to 2.
        ++context_.holdDepth_;
    }
    ~Hold()
    {
        CPowerOutput::HeldReports held;
        // An inner hold leaves held empty and without a routine, so its Deliver does nothing; the
        // reports wait for the outermost hold.
        if (--context_.holdDepth_ == 0) {
            held = context_.output_.TakeHeldReports();
        }
        // Explicit, because lock_ would otherwise be released only after this body, with Deliver
        // still under the lock.
        lock_.unlock();
        held.Deliver();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    CStateContext& context_;
    std::unique_lock<std::recursive_mutex> lock_;
};

CStateContext::CStateContext() : CStateContext(std::make_unique<PowerHardware>()) {}

// Members are initialised in the order of their declaration, so hardware_ has to be declared
// before input_ and output_, which take its pointer.
CStateContext::CStateContext(std::unique_ptr<PowerHardware> hardware)
    : hardware_(std::move(hardware)), input_(hardware_.get()), output_(hardware_.get())
{
    // Never switched off again, so reports reach the routine only through a Hold.
    output_.HoldReports();
    using I = PowerStateIndex;
    // TransitionTo and Update call through the slot without a null test, so a new PowerStateIndex
    // needs its own line here. The states keep a reference to this context, which therefore must
    // stay at its address.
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
    Hold hold(*this);
    // Count stands for no state. Asking for the current state again does not rerun its Entry.
    if (index == PowerStateIndex::Count || index == current_) {
        return false;
    }
    previous_ = current_;
    current_ = index;
    // Both indexes are set first because Entry may itself make a transition. From Stop to Run,
    // whose Entry goes on to Stop, previous_ ends as Run and current_ as Stop.
    return states_[PowerStateSlot(index)]->Entry();
}

PowerStateIndex CStateContext::CurrentStateIndex()
{
    Hold hold(*this);
    return current_;
}

PowerStateIndex CStateContext::PreviousStateIndex()
{
    Hold hold(*this);
    return previous_;
}

CState& CStateContext::State(PowerStateIndex index)
{
    return *states_[PowerStateSlot(index)];
}

void CStateContext::Start()
{
    Hold hold(*this);
    input_.Reset();
    // Comes before PowerOn, whose forced refresh would have no effect on unbound outputs.
    output_.Bind(&input_);
    TransitionTo(PowerStateIndex::PowerOn);
}

void CStateContext::Update(bool measuring, bool printing, bool forceRefresh)
{
    Hold hold(*this);
    if (current_ == PowerStateIndex::Count) {
        return;
    }
    shared_.measuring = measuring;
    shared_.printing = printing;
    hardware_->SetMeasuringCopy(measuring);
    // Sampled once per call, before the loop; a state entered during the loop gets no new sample.
    input_.Sample();
    bool again = true;
    while (again) {
        // current_ is read anew each time round, so after a transition the next Do is that of the
        // new state.
        again = states_[PowerStateSlot(current_)]->Do();
        output_.RefreshOutputs(forceRefresh);
    }
}

bool CStateContext::NotifyActivity()
{
    Hold hold(*this);
    if (current_ == PowerStateIndex::Count) {
        return false;
    }
    return states_[PowerStateSlot(current_)]->OnActivity();
}

bool CStateContext::ResetInputs()
{
    Hold hold(*this);
    return input_.ResetInputs();
}

bool CStateContext::IsInPowerSave()
{
    Hold hold(*this);
    return current_ == PowerStateIndex::PowerSave;
}

// ---- Periods and levels --------------------------------------------------------

void CStateContext::RestartRunAfterPeriodChange()
{
    // The caller already holds the lock. Before Start and in the two start states the new period
    // is just stored; later the machine goes through Run, which chooses Print, Measure or Stop
    // from the last poll's flags.
    if (current_ != PowerStateIndex::Count && current_ != PowerStateIndex::PowerOn &&
        current_ != PowerStateIndex::PrepareRun) {
        TransitionTo(PowerStateIndex::Run);
    }
}

void CStateContext::SetPowerSaveTimeOnAc(int32_t seconds)
{
    Hold hold(*this);
    shared_.powerSaveOnAc = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetAutoPowerOffTimeOnAc(int32_t seconds)
{
    Hold hold(*this);
    shared_.autoPowerOffOnAc = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetPowerSaveTimeOnBattery(int32_t seconds)
{
    Hold hold(*this);
    shared_.powerSaveOnBattery = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetAutoPowerOffTimeOnBattery(int32_t seconds)
{
    Hold hold(*this);
    shared_.autoPowerOffOnBattery = seconds;
    RestartRunAfterPeriodChange();
}

void CStateContext::SetBacklightLevelOnAc(int32_t level)
{
    Hold hold(*this);
    input_.SetBacklightLevelOnAc(level);
    // With the maps off the new level is used as set. Had entry 3 been mapped to 1, level 3 would
    // otherwise appear at 224 instead of putting the display in standby. The next Wake turns both
    // flags on again.
    output_.SetAcMapFlag(false);
    output_.SetBatteryMapFlag(false);
    output_.ApplyBacklight();
}

void CStateContext::SetBacklightLevelOnBattery(int32_t level)
{
    Hold hold(*this);
    input_.SetBacklightLevelOnBattery(level);
    output_.SetAcMapFlag(false);
    output_.SetBatteryMapFlag(false);
    output_.ApplyBacklight();
}

void CStateContext::SetAcBacklightMap(int32_t level, int32_t mappedLevel)
{
    Hold hold(*this);
    output_.SetAcMapEntry(level, mappedLevel);
}

void CStateContext::SetBatteryBacklightMap(int32_t level, int32_t mappedLevel)
{
    Hold hold(*this);
    output_.SetBatteryMapEntry(level, mappedLevel);
}

bool CStateContext::SetDisplayPower(bool on)
{
    Hold hold(*this);
    // True means that the display already was as asked, so a false result is not a failure.
    return output_.EnsureDisplay(on ? kDisplayPowerOn : kDisplayPowerOff);
}

// ---- Flags ---------------------------------------------------------------------

void CStateContext::SetSleepOnAc(bool allowed)
{
    Hold hold(*this);
    shared_.sleepOnAc = allowed;
}

bool CStateContext::GetSleepOnAc()
{
    Hold hold(*this);
    return shared_.sleepOnAc;
}

void CStateContext::SetSleepOnBattery(bool allowed)
{
    Hold hold(*this);
    shared_.sleepOnBattery = allowed;
}

bool CStateContext::GetSleepOnBattery()
{
    Hold hold(*this);
    return shared_.sleepOnBattery;
}

bool CStateContext::SetSleepHooks(bool onAc, bool onBattery)
{
    Hold hold(*this);
    shared_.sleepHookOnAc = onAc;
    shared_.sleepHookOnBattery = onBattery;
    return true;
}

void CStateContext::SetBatteryPresenceCheck(bool on)
{
    Hold hold(*this);
    input_.SetBatteryPresenceCheck(on);
}

void CStateContext::SetCodeMode(int32_t mode)
{
    Hold hold(*this);
    input_.SetCodeMode(mode);
}

void CStateContext::SetUnspecifiedBatteryCheck(bool on)
{
    Hold hold(*this);
    input_.SetUnspecifiedBatteryCheck(on);
}

bool CStateContext::SetHighTemperatureLimit(double degrees)
{
    Hold hold(*this);
    input_.SetHighTemperatureLimit(degrees);
    return true;
}

bool CStateContext::SetLowTemperatureLimit(double degrees)
{
    Hold hold(*this);
    input_.SetLowTemperatureLimit(degrees);
    return true;
}

// ---- Readings ------------------------------------------------------------------

int32_t CStateContext::GetPowerStateCode()
{
    Hold hold(*this);
    // This is the code stored by the last refresh; a newer reading shows up only once the outputs
    // are refreshed.
    return output_.PowerStateCode().Newest();
}

int32_t CStateContext::IsAcAdapterConnected()
{
    Hold hold(*this);
    return input_.AcAdapter().Newest() != 0 ? 1 : 0;
}

int32_t CStateContext::CheckBatteryPresent()
{
    Hold hold(*this);
    input_.CheckBatteryPresence();
    return input_.BatteryPresent();
}

const char* CStateContext::GetBatteryVoltageText()
{
    Hold hold(*this);
    // A value of 12345 becomes 12.345. The buffer is rewritten by the next call, so copy a text
    // that has to be kept.
    FormatPowerFixedText(input_.BatteryVoltage(), 1000, "%2d.%03d", voltageText_,
                         sizeof voltageText_);
    return voltageText_;
}

const char* CStateContext::GetTemperatureText()
{
    Hold hold(*this);
    FormatPowerFixedText(input_.Temperature(), 10000, "%2d.%04d", temperatureText_,
                         sizeof temperatureText_);
    return temperatureText_;
}

// ---- Routines ------------------------------------------------------------------

void CStateContext::SetPowerOutputCallback(PowerOutputCallback callback)
{
    Hold hold(*this);
    // The routine is read when the outermost hold ends, so reports already collected in that hold
    // go to the new one.
    output_.SetOutputCallback(callback);
}

void CStateContext::SetWakeAlarmCallback(WakeAlarmCallback callback)
{
    Hold hold(*this);
    output_.SetWakeAlarmCallback(callback);
}

void CStateContext::SetShutdownCallback(ShutdownCallback callback)
{
    Hold hold(*this);
    output_.SetShutdownCallback(callback);
}

void CStateContext::SetSleepCallback(SleepCallback callback)
{
    Hold hold(*this);
    // Start drops this routine through Bind, unlike the three registered above, so register it
    // after Start.
    output_.SetSleepCallback(callback);
}

void CStateContext::SetOpticalTempHighCheck(OpticalTempCheck check)
{
    Hold hold(*this);
    input_.SetOpticalTempHighCheck(check);
}

void CStateContext::SetOpticalTempLowCheck(OpticalTempCheck check)
{
    Hold hold(*this);
    input_.SetOpticalTempLowCheck(check);
}

void CStateContext::SetBatteryLevelClassifier(BatteryLevelClassifier classifier)
{
    Hold hold(*this);
    // Update holds the lock for the whole poll, so another thread cannot change the classifier in
    // the middle of one.
    input_.SetBatteryLevelClassifier(classifier);
}
