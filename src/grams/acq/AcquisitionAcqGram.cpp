/*
 * Drives OTDR measurements for the Acquisition area. A typical handler runs its
 * CAcquisitionValidGram counterpart, returns a non-zero result at once, then hands the run record
 * and calibration block to the CAcqContext, commands it and stores the run word in
 * AcquisitionRunKind. Setters of measurement conditions go through RunValid and RestartAfter,
 * which share validDepth_ so that nested setters lead to a single restart at the outermost level.
 * Without a context a handler commands nothing and returns 0.
 */
#include "grams/acq/AcquisitionAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/acquisition/RunParameters.h"
#include "grams/acq/AcqKindSupport.h"
#include "measure/AveragingStop.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRunKind.h"
#include "params/Gram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"
#include "platform/values/CodeTables.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <cstring>

namespace {

using lumidoc::values::CheckPulseWidth;
using lumidoc::values::DistanceToDistanceRangeCode;
using lumidoc::values::EncodeAttenuationStep;
using lumidoc::values::SpacingToResolution;

constexpr int32_t kAcqStarted = 2;
constexpr int32_t kAcqStopped = 5;
// The averaging starts treat this answer as a running measurement: the run word is set, yet the
// code still goes back to the caller.
constexpr int32_t kAcqAveragingDataRefused = 22;

// Shared by range, pulse width and attenuation: a setting with this code is replaced by a concrete
// code in BuildRunParameters.
constexpr uint16_t kAcqAutomatic = 1;
constexpr uint16_t kAcqNormalSampling = 0x4000;
constexpr uint16_t kAcqHighResolution = 0x8000;
constexpr uint16_t kAcqTotalAverage = 1;
constexpr uint16_t kAcqSettingMulti = 3;
constexpr uint16_t kAcqMenuMultiFiber = 7;
constexpr uint16_t kAcqMenuFaultLocator = 9;
constexpr uint16_t kAcqListEntries = 3;

// Run words (AcquisitionRunKind).
constexpr int32_t kRunPlugCheck = 1;
constexpr int32_t kRunAutoRange = 2;
// Also stored while a warm-up runs (RunFunction60), so the word alone does not tell the two apart.
constexpr int32_t kRunRealtime = 3;
// Covers total and division averaging, and also the light check started by RunFunction12.
constexpr int32_t kRunAveraged = 4;
constexpr int32_t kRunFaultLocator = 8;
constexpr int32_t kRunPreparation = 9;

// State ids reported by the context, numbered apart from the run words: state 4 is total averaging
// only, while run word 4 stands for both averaging modes.
constexpr int32_t kStateStop = 0;
constexpr int32_t kStateRealtime = 3;
constexpr int32_t kStateTotalAverage = 4;
constexpr int32_t kStateDivisionAverage = 5;

constexpr int32_t kRestartLogPoint = 23;
// The plug-check reference: word 232 + wavelength code of the block.
constexpr size_t kPlugCheckReferenceWord = 232;

// The OTDR-port power monitor's record (function 12).
constexpr int32_t kMonitorNoReading = -99990;
constexpr int32_t kMonitorReference = -30000;
constexpr int32_t kMonitorLowerThreshold = -10000;
constexpr int32_t kMonitorUpperThreshold = -28000;
constexpr uint16_t kMonitorUnitDbm = 1;
constexpr int32_t kMonitorPortGroup = 1;

bool IsPowerMonitorCodeRefused(uint16_t code)
{
    return code == 1 || code == 2 || code == 7;
}

// The 32-bit word at a word index of the block; 0 outside it.
int32_t AcqBlockWord(const OtdrCalibrationBlock& block, size_t word)
{
    int32_t value = 0;
    // The whole word must lie inside the block. Word 235, for example, takes bytes 940 to 943 and
    // needs a block of at least 944 bytes. The memcpy reads it without alignment or aliasing
    // problems.
    if ((word + 1) * sizeof value <= sizeof block) {
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&block) + word * sizeof value, sizeof value);
    }
    return value;
}

// 0 for the context's 2, else its code.
int32_t AcqStartResult(int32_t code)
{
    return code == kAcqStarted ? 0 : code;
}

int32_t AcqStopResult(int32_t code)
{
    return code == kAcqStopped ? 0 : code;
}

} // namespace

CAcqContext* CAcquisitionAcqGram::Context() const { return AcqContextOf(GetOwner()); }

bool CAcquisitionAcqGram::IsStartAllowed()
{
    // Called for its effect on the stored setting, with the result dropped; it has to come before
    // CheckSettingMode judges the mode.
    GetSetting();
    return !(CheckSettingMode() && !GetInstrumentStatus().IsRealtimeRunning() && GetCounter() != 0);
}

bool CAcquisitionAcqGram::IsStartPermitted()
{
    // IsStartAllowed runs first, so its update of the setting happens even when the multi-fibre
    // menu would permit the start anyway.
    return IsStartAllowed() || MenuFunction() == kAcqMenuMultiFiber;
}

int32_t CAcquisitionAcqGram::CheckBatteryForStart() { return CheckAcqBattery(GetOwner()); }

void CAcquisitionAcqGram::BuildRunParameters(RunParameters& p)
{
    // Clears the caller's record first, so that no value of an earlier run survives in a field
    // that is not assigned below.
    p = RunParameters{};
    p.wavelength = GetWavelength();
    p.range = GetDistanceRange();
    // The context gets a concrete code in place of the automatic one. With a stored range of 1,
    // the distance from GetAutoDistanceRange is turned into a range code; any other stored code
    // passes through unchanged. Pulse width and attenuation follow the same pattern.
    if (p.range == kAcqAutomatic) {
        p.range = static_cast<uint16_t>(DistanceToDistanceRangeCode(GetAutoDistanceRange()));
    }
    p.pulseWidth = GetPulseWidth();
    if (p.pulseWidth == kAcqAutomatic) {
        p.pulseWidth = static_cast<uint16_t>(CheckPulseWidth(GetAutoPulseWidth()));
    }
    p.attenuation = GetAttenuation();
    if (p.attenuation == kAcqAutomatic) {
        p.attenuation = static_cast<uint16_t>(EncodeAttenuationStep(GetAutoAttenuation()));
    }
    p.measurementKind = GetFunction23();
    p.averageMode = GetAverageMode();
    p.averageType = GetAverageType();
    p.countCode = GetAverageIndex();
    p.timeCode = GetAverageTime();
    p.samplingCode = GetSamplingInterval();
    // These two codes name a sampling mode, not a spacing, so the resolution code is derived from
    // the current interval value. Other codes go into the record as they are.
    if (p.samplingCode == kAcqNormalSampling || p.samplingCode == kAcqHighResolution) {
        p.samplingCode = static_cast<uint16_t>(SpacingToResolution(GetSamplingIntervalValue()));
    }
    p.pointCount = GetFunction31();
    p.offset = GetOffset();
    p.word14 = GetCurrentTraceValue();
    p.conditionKey1 = GetEffectivePonState();
    p.conditionKey2 = GetFunction69IfSupported();
    p.locatorTableKey = GetFunction77();
    p.word18 = static_cast<uint32_t>(GetFunction79());
    const CGram* owner = GetOwner();
    const IAutoSearchAdapter* adapter = owner != nullptr ? owner->GetCurrentAutoSearchAdapter() : nullptr;
    // Without a container or an auto-search adapter the variant is 0.
    p.autoRangeVariant = adapter != nullptr ? static_cast<uint8_t>(adapter->GetFixedMaximumFlag()) : 0;
}

bool CAcquisitionAcqGram::ReadCalibrationBlock(OtdrCalibrationBlock& block)
{
    return ReadAcqCalibrationBlock(GetOwner(), block);
}

void CAcquisitionAcqGram::ApplyRunParameters()
{
    CAcqContext* context = Context();
    if (context == nullptr) {
        return;
    }
    RunParameters parameters;
    BuildRunParameters(parameters);
    OtdrCalibrationBlock block{};
    // The block is zero-filled beforehand, so the result has to be kept: without a CalibrateOTDR
    // gram only the run record is handed over, not a block of zeros.
    const bool haveBlock = ReadCalibrationBlock(block);
    context->SetRunParameters(parameters);
    if (haveBlock) {
        context->SetCalibrationBlock(block);
    }
}

// Takes the start as a member pointer so that averaging, continued averaging and warm-up share one
// order of steps. The battery check comes first, so a refusal with 42 leaves the running
// measurement and the run word as they were.
int32_t CAcquisitionAcqGram::StartMeasurementRun(int32_t (CAcqContext::*start)(), int32_t kind, bool alsoOn22)
{
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    ApplyRunParameters();
    context->StopMeasurement(true);
    // The reset belongs between the stop and the start, and before the store below, which sets the
    // run word for the new run.
    ResetAcquisitionRun();
    const int32_t code = (context->*start)();
    const bool started = code == kAcqStarted || (alsoOn22 && code == kAcqAveragingDataRefused);
    // With kind 4 and alsoOn22 set, code 2 stores 4 and returns 0, code 22 stores 4 and returns
    // 22, and any other code stores 0 and is returned unchanged.
    AcquisitionRunKind.store(started ? kind : 0);
    return AcqStartResult(code);
}

// ---- Measurement starts and stops ----

int32_t CAcquisitionAcqGram::StartAveraging()
{
    // Run inside RunValid because the Valid start may call condition setters of this class; at
    // depth 1 they only store their value and do not restart a measurement in the middle of this
    // start.
    if (const int32_t valid = RunValid([this] { return CAcquisitionValidGram::StartAveraging(); }); valid != 0) {
        return valid;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // Averaging drops both pending requests, whereas StartRealtime reads them to choose its
    // measure time. They are cleared before the battery check, so they are gone even if that check
    // then refuses the start.
    status.SetAcqRequestA(0);
    status.SetAcqRequestB(0);
    status.SetBit15(false);
    const bool total = GetAverageMode() == kAcqTotalAverage;
    return StartMeasurementRun(total ? &CAcqContext::StartTotalAverage : &CAcqContext::StartDivisionAverage,
                               kRunAveraged, true);
}

int32_t CAcquisitionAcqGram::StopAveraging()
{
    if (const int32_t valid = CAcquisitionValidGram::StopAveraging(); valid != 0) {
        return valid;
    }
    // Cleared once the Valid stop has agreed, and before the context is looked up, so the request
    // does not stay set when there is no context.
    AveragingStopRequested.store(0);
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    if (context->NeedsLongSpanReprocess()) {
        const CGram* owner = GetOwner();
        if (CCalibrateOTDRBaseGram* calibration = owner != nullptr ? owner->GetCalibrateOTDRGram() : nullptr) {
            calibration->SetNoiseState(calibration->GetNoiseState());
        }
    }
    const int32_t code = context->StopMeasurement(false);
    ResetAcquisitionRun();
    return AcqStopResult(code);
}

int32_t CAcquisitionAcqGram::RunFunction3()
{
    if (const int32_t valid = CAcquisitionValidGram::RunFunction3(); valid != 0) {
        return valid;
    }
    // Same frame as StartAveraging, but with the context's Continue functions and without touching
    // the request flags. The average mode is read afresh, so it decides which of the two is
    // continued.
    const bool total = GetAverageMode() == kAcqTotalAverage;
    return StartMeasurementRun(total ? &CAcqContext::ContinueTotalAverage : &CAcqContext::ContinueDivisionAverage,
                               kRunAveraged, true);
}

int32_t CAcquisitionAcqGram::StartRealtime()
{
    if (const int32_t valid = RunValid([this] { return CAcquisitionValidGram::StartRealtime(); }); valid != 0) {
        return valid;
    }
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    // Real-time does not use StartMeasurementRun because the unit's measure time has to be set
    // between the reset and the start.
    ApplyRunParameters();
    context->StopMeasurement(true);
    ResetAcquisitionRun();
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetBit15(false);
    if (COtdrUnitSpec* unit = UnitSpec()) {
        const CGram* owner = GetOwner();
        CCalibrateOTDRBaseGram* calibration = owner != nullptr ? owner->GetCalibrateOTDRGram() : nullptr;
        const bool requested = status.GetAcqRequestA() != 0 || status.GetAcqRequestB() != 0;
        // The Mdoc measure time applies only when request A or B is set and a CalibrateOTDR gram
        // exists. In all other cases 0 is written, which also removes a time left by an earlier
        // run.
        unit->SetMeasureTime(requested && calibration != nullptr ? calibration->GetMdocMeasureTime() : 0);
    }
    const int32_t code = context->StartRealtime();
    AcquisitionRunKind.store(code == kAcqStarted ? kRunRealtime : 0);
    return AcqStartResult(code);
}

int32_t CAcquisitionAcqGram::StopRealtime()
{
    if (const int32_t valid = CAcquisitionValidGram::StopRealtime(); valid != 0) {
        return valid;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAcqRequestA(0);
    status.SetAcqRequestB(0);
    status.SetBit15(false);
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    // The stop is forced only while the Mdoc analysis hold is on; the other stop handlers here
    // pass false.
    const int32_t code = context->StopMeasurement(status.IsMdocAnalysisHold());
    ResetAcquisitionRun();
    return AcqStopResult(code);
}

int32_t CAcquisitionAcqGram::RunFunction6()
{
    if (const int32_t valid = CAcquisitionValidGram::RunFunction6(); valid != 0) {
        return valid;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    // Continuing neither stops the measurement nor hands over parameters again: the context
    // resumes with what it already has, and the run word becomes real-time if it answers 2.
    ResetAcquisitionRun();
    const int32_t code = context->ResumeMeasurement();
    AcquisitionRunKind.store(code == kAcqStarted ? kRunRealtime : 0);
    return AcqStartResult(code);
}

int32_t CAcquisitionAcqGram::RunFunction7()
{
    // There is no Valid handler for this function here, and the run word is cleared before the
    // context is looked up, so it ends at 0 even without one.
    AcquisitionRunKind.store(0);
    CAcqContext* context = Context();
    return context != nullptr ? AcqStopResult(context->StopAndIdleHardware()) : 0;
}

int32_t CAcquisitionAcqGram::RunFunction9()
{
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    ResetAcquisitionRun();
    // The permission is checked after the reset, so a refusal with 30 still leaves the acquisition
    // run reset.
    if (!IsStartPermitted()) {
        return kPlugCheckRefused;
    }
    ApplyRunParameters();
    OtdrCalibrationBlock block{};
    ReadCalibrationBlock(block);
    // The reference is stored per wavelength code: code 3 reads word 232 + 3 = 235. The result of
    // the read above can be ignored because the block starts zeroed, which makes the reference 0
    // without a CalibrateOTDR gram.
    context->SetPlugCheckReference(AcqBlockWord(block, kPlugCheckReferenceWord + GetWavelength()));
    // The System area's plug-check flag, which this container's System gram reads 0.
    context->SetPlugCheckVariant(false);
    ResetAcquisitionRun();
    const int32_t code = context->StartPlugCheck();
    AcquisitionRunKind.store(code == kAcqStarted ? kRunPlugCheck : 0);
    return AcqStartResult(code);
}

void CAcquisitionAcqGram::HandOverOtdrPowerMonitorRecord(CAcqContext& context)
{
    // Apart from the wavelength, the record holds fixed values, so this monitor does not take over
    // settings from the PowerMonitor area.
    PowerMonitorBlock record{};
    record.MonitorMeasuredValue = kMonitorNoReading;
    record.MonitorWavelength = GetWavelength();
    record.MonitorReference = kMonitorReference;
    record.MonitorOffset = 0;
    record.MonitorLowerThreshold = kMonitorLowerThreshold;
    record.MonitorUpperThreshold = kMonitorUpperThreshold;
    record.MonitorUnit = kMonitorUnitDbm;
    record.MonitorCalibrationRange = 0;
    record.MonitorAutoRange = 1;
    context.SetPowerMonitorParameters(record);
}

int32_t CAcquisitionAcqGram::RunFunction12()
{
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    if (!IsStartPermitted()) {
        return kPowerMonitorRefused;
    }
    const uint16_t code = GetWavelength();
    const COtdrUnitSpec* unit = UnitSpec();
    int32_t group = 0;
    // The order of the tests matters: the unit is checked for null before it is asked, and group
    // is compared only after GetWavelengthGroup has succeeded. Codes 1, 2 and 7 are refused
    // whatever their group; any other code needs group 1.
    if (IsPowerMonitorCodeRefused(code) || unit == nullptr || !unit->GetWavelengthGroup(code, &group) ||
        group != kMonitorPortGroup) {
        return kPowerMonitorRefused;
    }
    HandOverAcqCalibrationBlock(GetOwner());
    HandOverOtdrPowerMonitorRecord(*context);
    // The light check starts only after the context has confirmed the stop with 5. Any other
    // answer is returned as it is, and the run word is not changed here.
    if (const int32_t stop = context->StopMeasurement(true); stop != kAcqStopped) {
        return stop;
    }
    ResetAcquisitionRun();
    const int32_t started = context->StartLightCheck();
    AcquisitionRunKind.store(started == kAcqStarted ? kRunAveraged : 0);
    return AcqStartResult(started);
}

int32_t CAcquisitionAcqGram::RunFunction13(uint16_t value)
{
    const int32_t valid = CAcquisitionValidGram::RunFunction13(value);
    // Only an accepted value of 0 goes on to stop the measurement; an accepted non-zero value
    // returns 0 here without touching the context.
    if (valid != 0 || value != 0) {
        return valid;
    }
    CAcqContext* context = Context();
    return context != nullptr ? AcqStopResult(context->StopMeasurement(false)) : 0;
}

int32_t CAcquisitionAcqGram::RunFunction60()
{
    if (const int32_t valid = CAcquisitionValidGram::RunFunction60(); valid != 0) {
        return valid;
    }
    // With alsoOn22 false, an answer of 22 counts as a failed start and leaves the run word at 0.
    return StartMeasurementRun(&CAcqContext::StartWarmUp, kRunRealtime, false);
}

int32_t CAcquisitionAcqGram::RunFunction61()
{
    if (const int32_t valid = CAcquisitionValidGram::RunFunction61(); valid != 0) {
        return valid;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    const int32_t code = context->StopMeasurement(false);
    ResetAcquisitionRun();
    // A completed stop is reported as 45 instead of 0, so the caller can tell the end of a warm-up
    // from an ordinary stop.
    return code == kAcqStopped ? kWarmUpStopped : code;
}

int32_t CAcquisitionAcqGram::RunFunction109()
{
    if (const int32_t valid = CAcquisitionValidGram::RunFunction109(); valid != 0) {
        return valid;
    }
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    ResetAcquisitionRun();
    ApplyRunParameters();
    const int32_t code = context->StartMultiPulseWidthPreparation();
    // Run word 9 marks the preparation as running only when the context answers 2; otherwise the
    // word is 0 and the code goes to the caller.
    AcquisitionRunKind.store(code == kAcqStarted ? kRunPreparation : 0);
    return AcqStartResult(code);
}

// ---- Auto range ----

bool CAcquisitionAcqGram::FindMeasuredFiberRange(uint16_t& code) const
{
    const CGram* owner = GetOwner();
    const CMulticoreFiberProjectDataBase* project = owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    const CNormalWaveformManager* manager = owner != nullptr ? owner->GetNormalWaveformManager() : nullptr;
    if (project == nullptr || manager == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < project->GetFiberCount(); ++i) {
        const IWaveformViewer* viewer = manager->GetViewer(i);
        const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        // The first fibre with data decides, in index order: if fibres 0 and 1 are empty and fibre
        // 2 has a trace, its range is used and later fibres are not looked at. If none has data,
        // code keeps its old value.
        if (trace != nullptr && trace->HasData()) {
            code = static_cast<uint16_t>(DistanceToDistanceRangeCode(trace->GetAcquisitionRange()));
            return true;
        }
    }
    return false;
}

bool CAcquisitionAcqGram::PickListedWavelength(RunParameters& parameters)
{
    WavelengthCodeList list;
    for (uint16_t index = 0; index < kAcqListEntries; ++index) {
        const uint16_t entry = GetWavelengthListEntry(index);
        // The list ends at the first empty entry, so entries behind a gap are ignored: with a
        // code, an empty entry and another code, count is 1.
        if (entry == kAcquisitionNoEntry) {
            break;
        }
        list.codes[static_cast<size_t>(list.count++)] = entry;
    }
    const COtdrUnitSpec* unit = UnitSpec();
    uint16_t code = 0;
    if (unit == nullptr || !unit->SelectPreferredWavelength(list, &code)) {
        return false;
    }
    // Only the record of this run gets the chosen wavelength; the setting of the area stays as it
    // is.
    parameters.wavelength = code;
    return true;
}

int32_t CAcquisitionAcqGram::StartAutoRange()
{
    if (const int32_t valid = RunValid([this] { return CAcquisitionValidGram::StartAutoRange(); }); valid != 0) {
        return valid;
    }
    if (const int32_t check = CheckBatteryForStart(); check != 0) {
        return check;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    ResetAcquisitionRun();
    const uint16_t menu = MenuFunction();
    // The same condition as IsStartPermitted, written out because the menu function is needed
    // again below.
    if (!IsStartAllowed() && menu != kAcqMenuMultiFiber) {
        return kAutoRangeRefused;
    }
    // A multi-fibre project that already holds a trace needs no search: the code is kept for
    // GetAutoRangeShortcutCode, and 46 is returned without starting a run.
    if (menu == kAcqMenuMultiFiber && FindMeasuredFiberRange(autoRangeShortcutCode_)) {
        return kAutoRangeShortcut;
    }
    // ApplyRunParameters is not used here because the wavelength in the record may still be
    // replaced before the context sees it.
    RunParameters parameters;
    BuildRunParameters(parameters);
    OtdrCalibrationBlock block{};
    const bool haveBlock = ReadCalibrationBlock(block);
    // Nothing has gone to the context yet, so a return with 9 leaves its parameters unchanged. The
    // list is consulted only for setting 3 or an all-wavelengths request; otherwise the wavelength
    // from BuildRunParameters stands.
    if ((GetSetting() == kAcqSettingMulti || GetAllWavelengthsRequest() == 1) && !PickListedWavelength(parameters)) {
        return kNoWavelength;
    }
    context->SetRunParameters(parameters);
    if (haveBlock) {
        context->SetCalibrationBlock(block);
    }
    const bool locator = menu == kAcqMenuFaultLocator;
    const int32_t code = locator ? context->StartFaultLocator() : context->StartAutoRange();
    // Any answer other than 2 clears the run word and is passed on, so the caller sees why no
    // search is running.
    if (code != kAcqStarted) {
        AcquisitionRunKind.store(0);
        return code;
    }
    AcquisitionRunKind.store(locator ? kRunFaultLocator : kRunAutoRange);
    return 0;
}

// ---- Measurement conditions ----

int32_t CAcquisitionAcqGram::RestartOnConditionChange()
{
    const CGram* owner = GetOwner();
    const IWaveform* trace = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
    // With no real-time run active, a trace that holds data is kept: the new condition is stored,
    // but neither the context nor the run word is touched.
    if (!GetInstrumentStatus().IsRealtimeRunning() && trace != nullptr && trace->HasData()) {
        return 0;
    }
    CAcqContext* context = Context();
    if (context == nullptr) {
        return 0;
    }
    switch (context->GetCurrentStateId()) {
    case kStateStop:
        ResetAcquisitionRun();
        context->UpdateParameters();
        break;
    // Real-time is restarted with the new condition. The parameters are applied after the forced
    // stop and the reset, and the run word is set last from the answer of the start.
    case kStateRealtime: {
        UserLogTrace(kRestartLogPoint, 0);
        context->StopMeasurement(true);
        ResetAcquisitionRun();
        ApplyRunParameters();
        const int32_t code = context->StartRealtime();
        AcquisitionRunKind.store(code == kAcqStarted ? kRunRealtime : 0);
        return AcqStartResult(code);
    }
    case kStateTotalAverage:
    case kStateDivisionAverage:
        // Averaging is ended, not restarted: data taken under the old condition would not fit the
        // new one, so a new averaging has to be started explicitly.
        context->StopMeasurement(false);
        ResetAcquisitionRun();
        context->UpdateParameters();
        break;
    // In any other state the change has no effect on the context.
    default:
        break;
    }
    return 0;
}

int32_t CAcquisitionAcqGram::RestartAfter(int32_t validResult)
{
    // By the time this runs, RunValid has already taken its own level off validDepth_, so a value
    // above 0 means an outer handler is still active. If SetPulseWidth calls SetAttenuation, the
    // inner call sees depth 1 and just returns its result; the outer one sees 0 and restarts once.
    if (validResult != 0 || validDepth_ > 0) {
        return validResult;
    }
    return RestartOnConditionChange();
}

int32_t CAcquisitionAcqGram::SetWavelength(uint16_t value)
{
    // The lambda names the base class explicitly; an unqualified call would be virtual and come
    // back to this setter without end. The same holds for the setters below.
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetWavelength(value); }));
}

int32_t CAcquisitionAcqGram::SetDistanceRange(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetDistanceRange(value); }));
}

int32_t CAcquisitionAcqGram::SetPulseWidth(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetPulseWidth(value); }));
}

int32_t CAcquisitionAcqGram::SetAttenuation(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetAttenuation(value); }));
}

int32_t CAcquisitionAcqGram::SetAverageMode(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetAverageMode(value); }));
}

int32_t CAcquisitionAcqGram::SetAverageType(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetAverageType(value); }));
}

int32_t CAcquisitionAcqGram::SetAverageIndex(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetAverageIndex(value); }));
}

int32_t CAcquisitionAcqGram::SetAverageTime(uint16_t value)
{
    return RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetAverageTime(value); }));
}

int32_t CAcquisitionAcqGram::SetSamplingInterval(uint16_t value)
{
    // The restart takes place as in the other setters, but both a refusal by the Valid handler and
    // a failed restart are dropped, so the caller gets 0 in every case.
    RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetSamplingInterval(value); }));
    return 0;
}

int32_t CAcquisitionAcqGram::SetOffset(int32_t value)
{
    RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::SetOffset(value); }));
    return 0;
}

int32_t CAcquisitionAcqGram::ApplyFunction48(uint16_t value)
{
    // Restarts like a condition setter and, like SetSamplingInterval and SetOffset, does not
    // report the outcome.
    RestartAfter(RunValid([this, value] { return CAcquisitionValidGram::ApplyFunction48(value); }));
    return 0;
}
