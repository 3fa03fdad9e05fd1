/*
 * Holds the record that all acquisition states share and the work around a run: stopping, hardware
 * preparation, time and shot counting, parameter comparison and level limits. Opening copies the
 * requested parameters to the current ones, and the preparation then works from those in a fixed
 * order: controller ready, power up, wavelength path, temperature check, optical settings. A
 * preparation step that fails returns false with a result code, and it or its caller selects the
 * stop state. The context, controller, unit and buffer must be set before a state runs.
 */
#include "engine/acquisition/AcqStatus.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/SystemManagerQuery.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/values/CodeTables.h"

#include <ctime>

CAcqStatus::SharedData CAcqStatus::shared_;

namespace {

// The 1 ms busy-wait step of Wait; empty on this platform.
void AcqStatusBusyWaitStep() {}

constexpr int32_t kAcqStatusBusyWaitSteps = 1000;

} // namespace

// ---- Class-wide data ----

void CAcqStatus::ResetClassData()
{
    // The fields are reset one by one because the record holds atomics, which cannot be
    // copy-assigned, so a new field of SharedData needs its own line here to take part in the
    // reset. Each atomic store stands alone: a query polling during the reset may see some
    // counters already cleared and others not.
    shared_.requested = RunParameters{};
    shared_.current = RunParameters{};
    shared_.step = 0;
    shared_.elapsedSeconds.store(0);
    shared_.now.store(0);
    shared_.averagedCount.store(0);
    shared_.endFlag = 0;
    shared_.progressFlag = 0;
    shared_.averagingTimeCheck = 0;
    shared_.ampCalibrationMode = 0;
    shared_.plugCheckVariant = 0;
    shared_.plugCheckReference = 0;
    shared_.realtimeLevel = 0;
    shared_.appliedAttenuation = 0;
    shared_.opticalCorrection = 0;
    shared_.firstLevelLimit.store(kInitialFirstLevelLimit);
    shared_.endLevelLimit = kInitialEndLevelLimit;
    shared_.averagingCorrection = 1;
    shared_.locatorResult = 1;
}

void CAcqStatus::SetContext(CAcqContext* context) { shared_.context = context; }
void CAcqStatus::SetController(CAcqController* controller) { shared_.controller = controller; }
void CAcqStatus::SetUnitSpec(const COtdrUnitSpec* unit) { shared_.unit = unit; }
void CAcqStatus::SetDataBufferManager(CAcqDataBuffer* buffer) { shared_.buffer = buffer; }
void CAcqStatus::SetDelayFunction(AcqDelayFunction delay) { shared_.delay = delay; }
void CAcqStatus::SetClockFunction(AcqClockFunction clock) { shared_.clock = clock; }

void CAcqStatus::SetCalibrationBlock(const OtdrCalibrationBlock& block)
{
    if (shared_.controller != nullptr) {
        shared_.controller->SetCalibrationBlock(block);
    }
    shared_.averagingCorrection = block.hardwareVersion; // the word at byte 84
}

void CAcqStatus::SetRequestedParameters(const RunParameters& parameters) { shared_.requested = parameters; }
const RunParameters& CAcqStatus::GetRequestedParameters() { return shared_.requested; }
const RunParameters& CAcqStatus::GetCurrentParameters() { return shared_.current; }
void CAcqStatus::SetAmpCalibrationMode(bool on) { shared_.ampCalibrationMode = on ? 1 : 0; }
void CAcqStatus::SetPlugCheckVariant(bool on) { shared_.plugCheckVariant = on ? 1 : 0; }
void CAcqStatus::SetPlugCheckReference(int32_t level) { shared_.plugCheckReference = level; }
void CAcqStatus::SetStep(int32_t step) { shared_.step = step; }
int32_t CAcqStatus::GetStep() { return shared_.step; }
int32_t CAcqStatus::GetAveragedCount() { return shared_.averagedCount.load(); }
int32_t CAcqStatus::GetElapsedSeconds() { return shared_.elapsedSeconds.load(); }
int64_t CAcqStatus::GetRunTimeStamp() { return shared_.now.load(); }
int32_t CAcqStatus::GetFirstLevelLimit() { return shared_.firstLevelLimit.load(); }
int32_t CAcqStatus::GetEndLevelLimitValue() { return shared_.endLevelLimit; }
void CAcqStatus::SetEndLevelLimit(int32_t limit) { shared_.endLevelLimit = limit; }
uint16_t CAcqStatus::GetLocatorResult() { return shared_.locatorResult; }
uint16_t CAcqStatus::GetRealtimeLevel() { return shared_.realtimeLevel; }
bool CAcqStatus::IsProgressFlagSet() { return shared_.progressFlag != 0; }
void CAcqStatus::ClearProgressFlag() { shared_.progressFlag = 0; }
int32_t CAcqStatus::GetAveragingCorrection() { return shared_.averagingCorrection; }

int64_t CAcqStatus::Now()
{
    return shared_.clock != nullptr ? shared_.clock() : static_cast<int64_t>(std::time(nullptr));
}

// ---- Stopping ----

int32_t CAcqStatus::Stop(bool force)
{
    // The buffer is reset before the controller is asked to stop, so it has been reset even when
    // the answer is kControllerBusy.
    shared_.buffer->Reset(false);
    CAcqController& controller = *shared_.controller;
    if (controller.IsNotReady() && !controller.StopSequencer()) {
        return kControllerBusy;
    }
    // Zero marks that no optical path is in force, which makes CompensateTemperature answer
    // kNothingToCheck until ApplyOpticalSettings has stored an attenuation again.
    shared_.appliedAttenuation = 0;
    controller.EnterDataReadMode();
    // A forced stop ends before ZeroDrive and so cannot answer kHardwareFailed;
    // ApplyParameterUpdate uses it just before it starts the hardware again.
    if (force) {
        return kStopped;
    }
    return controller.ZeroDrive() ? kStopped : kHardwareFailed;
}

int32_t CAcqStatus::StopAndIdle()
{
    const int32_t code = Stop(false);
    if (code != kStopped) {
        return code;
    }
    return shared_.controller->IdleHardware();
}

void CAcqStatus::SelectState(int32_t id) { shared_.context->SelectState(id); }

// ---- Hardware preparation ----

bool CAcqStatus::CheckControllerReady(int32_t& code)
{
    CAcqController& controller = *shared_.controller;
    if (!controller.IsNotReady() || controller.StopSequencer()) {
        return true;
    }
    code = kControllerBusy;
    return false;
}

bool CAcqStatus::SelectWavelength(int32_t& code)
{
    const int32_t result = shared_.controller->SelectPathForWavelength(Current().wavelength);
    if (result == CAcqController::kSettingsApplied) {
        return true;
    }
    SelectState(kStateStop);
    code = result;
    return false;
}

bool CAcqStatus::ApplyOpticalSettings(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t key1,
                                      uint16_t key2, int32_t& code)
{
    int32_t raw = 0;
    FuncDrvReadTemperature(&raw);
    // The integer division truncates towards zero, so the limit of -120 is met from a raw reading
    // of -120000 downwards: -119999 gives -119 and goes on, -120000 gives -120 and stops with
    // kTooCold. Factory or product mode skips the limit, but the temperature still goes into the
    // path setup.
    const int32_t temperature = raw / 1000;
    if (!QueryFactoryOrProductMode() && temperature <= kTooColdTenths) {
        SelectState(kStateStop);
        code = kTooCold;
        return false;
    }
    const int32_t result =
        shared_.controller->SetupOtdrPath(wavelength, pulseWidth, attenuation, key1, key2, temperature);
    if (result != CAcqController::kSettingsApplied) {
        SelectState(kStateStop);
        code = result;
        return false;
    }
    // Stored only once the controller has accepted the path, because CompensateTemperature repeats
    // the level setting with this attenuation, which need not be the one in the current
    // parameters.
    shared_.appliedAttenuation = attenuation;
    if (!shared_.unit->GetReceiverProfileWord20(wavelength, pulseWidth, attenuation, key1,
                                                &shared_.opticalCorrection)) {
        SelectState(kStateStop);
        code = kNotOffered;
        return false;
    }
    return true;
}

bool CAcqStatus::PowerUpForWavelength(int32_t& code)
{
    if (!CheckControllerReady(code)) {
        SelectState(kStateStop);
        return false;
    }
    shared_.controller->PowerUp();
    return SelectWavelength(code);
}

// Pulse width and attenuation come from the caller, so a state can prepare the hardware with
// values other than the requested ones; wavelength and condition keys come from the current
// parameters.
bool CAcqStatus::Prepare(uint16_t pulseWidth, uint16_t attenuation, int32_t& code)
{
    if (!PowerUpForWavelength(code)) {
        return false;
    }
    const RunParameters& p = Current();
    if (!ApplyOpticalSettings(p.wavelength, pulseWidth, attenuation, p.conditionKey1, p.conditionKey2, code)) {
        return false;
    }
    shared_.buffer->SetTotalDriftCoefficient(shared_.controller->GetTraceCorrection());
    return true;
}

int32_t CAcqStatus::CompensateTemperature(int32_t temperature)
{
    if (shared_.appliedAttenuation == 0) {
        return kNothingToCheck;
    }
    const RunParameters& p = Current();
    return shared_.controller->SetBiasAndDriveLevels(p.wavelength, p.pulseWidth, shared_.appliedAttenuation,
                                                     p.conditionKey1, p.conditionKey2, temperature);
}

// The controller hands out signed words and the buffer takes unsigned ones. The language allows
// reading them through the unsigned type of the same width, and nothing is copied here.
const uint32_t* CAcqStatus::TakeData()
{
    const int32_t* data = nullptr;
    shared_.controller->GetTraceData(&data);
    return reinterpret_cast<const uint32_t*>(data);
}

const uint32_t* CAcqStatus::TakeMidData()
{
    const int32_t* data = nullptr;
    shared_.controller->GetMidTraceData(&data);
    return reinterpret_cast<const uint32_t*>(data);
}

void CAcqStatus::ReadReferenceData()
{
    shared_.buffer->LoadReferenceNoise(
        std::span<const uint32_t, CAcqDataBuffer::kNoiseValues>(TakeData(), CAcqDataBuffer::kNoiseValues));
}

void CAcqStatus::ApplyBufferParameters()
{
    const RunParameters& p = Current();
    int32_t column8 = 0;
    shared_.unit->GetUnitColumn8(&column8);
    shared_.buffer->SetAnalysisConditions(lumidoc::values::WavelengthIndexToNm(p.wavelength), p.pulseWidth,
                                          lumidoc::values::DecodeAttenuationStep(p.attenuation),
                                          lumidoc::values::ResolutionToSpacing(p.samplingCode), column8);
}

bool CAcqStatus::SamplingPair(bool forceLong, int32_t& second, int32_t& third)
{
    const RunParameters& p = Current();
    if (forceLong || lumidoc::values::DistanceRangeCodeToDistance(p.range) >= 25000000) {
        return shared_.unit->GetSamplingEntryLong(p.samplingCode, &second, &third);
    }
    return shared_.unit->GetSamplingEntryShort(p.samplingCode, &second, &third);
}

// ---- Counters and time ----

void CAcqStatus::ResetRunCounters()
{
    shared_.elapsedSeconds.store(0);
    shared_.averagedCount.store(0);
    shared_.endFlag = 0;
    shared_.progressFlag = 0;
}

void CAcqStatus::Opening()
{
    shared_.current = shared_.requested;
    stepCount_ = 0;
    ResetRunCounters();
    shared_.buffer->Reset(true);
    shared_.progressFlag = 0;
    MarkStartTime();
}

void CAcqStatus::MarkStartTime() { startTime_ = Now(); }

// Sets the totals from this step alone, whatever they were before, where AccumulateElapsed adds to
// them.
void CAcqStatus::StartElapsed()
{
    const int64_t now = Now();
    shared_.now.store(now);
    shared_.elapsedSeconds.store(static_cast<int32_t>(now - startTime_));
    shared_.averagedCount.store(stepCount_);
}

// The start mark is not moved here, so each interval needs a new mark: with the mark left at 100,
// calls at 103 and 105 add 3 and 5 seconds and give 8. The separate load and store rely on the
// acquisition task being the only writer.
void CAcqStatus::AccumulateElapsed()
{
    const int64_t now = Now();
    shared_.now.store(now);
    shared_.elapsedSeconds.store(shared_.elapsedSeconds.load() + static_cast<int32_t>(now - startTime_));
    shared_.averagedCount.store(shared_.averagedCount.load() + stepCount_);
}

void CAcqStatus::Wait(int32_t milliseconds)
{
    const AcqDelayFunction delay = shared_.delay != nullptr ? shared_.delay : &OsDelay;
    // The delay gets whole tens of milliseconds and the rest goes to the busy-wait loop: 25
    // becomes a delay of 20 and 5000 loop steps.
    delay((milliseconds / 10) * 10);
    for (int32_t i = 0; i < (milliseconds % 10) * kAcqStatusBusyWaitSteps; ++i) {
        AcqStatusBusyWaitStep();
    }
}

bool CAcqStatus::IsTooSoon() { return GetAcqElapsedSeconds() < kMinimumSecondsSinceStart; }

// ---- Comparisons and limits ----

bool CAcqStatus::SameCoreParameters()
{
    // Sampling code, offset and point count are not compared here; when only those differ,
    // ApplyParameterUpdate continues the run with the new values instead of starting again.
    const RunParameters& r = shared_.requested;
    const RunParameters& c = shared_.current;
    return r.wavelength == c.wavelength && r.range == c.range && r.pulseWidth == c.pulseWidth &&
           r.attenuation == c.attenuation && r.averageMode == c.averageMode && r.averageType == c.averageType &&
           r.countCode == c.countCode && r.timeCode == c.timeCode && r.conditionKey1 == c.conditionKey1 &&
           r.conditionKey2 == c.conditionKey2;
}

bool CAcqStatus::SameParameters()
{
    const RunParameters& r = shared_.requested;
    const RunParameters& c = shared_.current;
    return SameCoreParameters() && r.samplingCode == c.samplingCode && r.offset == c.offset &&
           r.pointCount == c.pointCount;
}

int32_t CAcqStatus::GetAutoAveragingLimit()
{
    const uint16_t range = Current().range;
    // These are range codes, and the limit is in seconds. Above 300 only the code 500 gets 60; the
    // others get 180.
    if (range <= 300) {
        return 30;
    }
    return range == 500 ? 60 : 180;
}

int32_t CAcqStatus::GetEndLimit()
{
    // The result never falls below 40000, but the stored limit is left as it is, so the initial
    // 36120 yields 40000 and stays 36120.
    if (shared_.endLevelLimit <= 40000) {
        return 40000;
    }
    const RunParameters& p = Current();
    AcquisitionCondition condition;
    condition.wavelength = p.wavelength;
    condition.range = p.range;
    condition.pulseWidth = p.pulseWidth;
    uint16_t attribute = 0;
    // The pulse width can only lower the stored limit. With an attribute of 2000 the bound is
    // 43119, so 45000 is cut to 43119 and 42000 stays; if the unit has no attribute, the stored
    // limit is returned unchanged.
    if (shared_.unit->GetPulseWidthAttribute(condition, &attribute) && attribute + 41119 < shared_.endLevelLimit) {
        shared_.endLevelLimit = attribute + 41119;
    }
    return shared_.endLevelLimit;
}

void CAcqStatus::ResetLevelLimits()
{
    shared_.firstLevelLimit.store(kInitialFirstLevelLimit);
    shared_.endLevelLimit = kInitialEndLevelLimit;
}
