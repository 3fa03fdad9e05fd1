/*
 * Applies the dependencies between acquisition conditions: a setter stores its value through the
 * base gram, then resets or recomputes the conditions that depend on it and marks the conditions
 * changed. Setters call one another, so order matters: distance range resets pulse width and
 * attenuation, and pulse width resets attenuation. The setting code decides whether conditions are
 * automatic, come from the unit's presets or follow a wavelength list. Measurement starts and the
 * factory restore run through the same setters. The owner gram gives access to the unit, the trace
 * and the neighbouring grams, and each of these may be missing.
 */
#include "grams/valid/AcquisitionValidGram.h"

#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/AcquisitionConditionRecord.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/SystemManagerQuery.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstring>

namespace {

// Stands for all wavelengths at once; it is a request and has no entry in the wavelength table.
constexpr uint16_t kAcqValidAllWavelengths = 0xFFFE;
// The value 1 means automatic for distance range, pulse width and attenuation alike.
constexpr uint16_t kAcqValidAutomatic = 1;
constexpr uint16_t kAcqValidNormalSampling = 0x4000;
constexpr uint16_t kAcqValidHighResolution = 0x8000;
constexpr int32_t kAcqValidHighResolutionRange = 250000; // 500 m as a range value
constexpr uint16_t kAcqValidAverageModeDefault = 2;
constexpr uint16_t kAcqValidAverageTypeDefault = 2;

// Setting codes (function 15).
constexpr uint16_t kAcqValidSettingAutomatic = 0;
constexpr uint16_t kAcqValidSettingMulti = 3;
constexpr uint16_t kAcqValidSettingPresets = 5;

constexpr uint16_t kAcqValidMenuMultiFiber = 7;
constexpr uint16_t kAcqValidMenuStepped = 13;
constexpr uint16_t kAcqValidMultiFiberLocked = 1; // MultiFiber function 34

// Accepts 0 to 3 and 5; code 4 is refused.
bool IsAcqValidSettingCode(uint16_t code)
{
    return code <= 3 || code == kAcqValidSettingPresets;
}

// Per wavelength code 0 to 9: the fibre type and the code.
struct AcqValidWavelengthPair {
    uint16_t fiberType;
    uint16_t code;
};

constexpr AcqValidWavelengthPair kAcqValidWavelengthPairs[] = {
    {0, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9},
};

// Codes beyond the table, including the all-wavelengths value, read as fibre type 0 and code 0.
// Code 2 gives fibre type 2, code 3 gives fibre type 1.
AcqValidWavelengthPair AcqValidWavelengthPairOf(uint16_t code)
{
    return code < std::size(kAcqValidWavelengthPairs) ? kAcqValidWavelengthPairs[code]
                                                      : AcqValidWavelengthPair{0, 0};
}

// For these two language codes ApplySamplingIntervalMode lets the distance range decide the
// sampling mode.
bool IsAcqValidResolutionByRangeLanguage()
{
    char language[16];
    QuerySystemLanguageCode(language, sizeof language);
    return std::strcmp(language, "HC") == 0 || std::strcmp(language, "HM") == 0;
}

} // namespace

void RegisterAcquisitionValidGram()
{
    RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<CAcquisitionValidGram>);
}

// ---- Access to the container ----

COtdrUnitSpec* CAcquisitionValidGram::UnitSpec() const
{
    // Without an owner there is no unit, and callers have to handle null.
    const CGram* owner = GetOwner();
    return owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
}

IWaveform* CAcquisitionValidGram::CurrentTrace() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
}

// A missing owner, viewer or parameter ends in a record around null, which reads 0 everywhere. The
// result only wraps the viewer's pointer, so it must not outlive that parameter.
CAcquisitionConditionRecord CAcquisitionValidGram::CurrentRecord() const
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    return CAcquisitionConditionRecord(viewer != nullptr ? viewer->GetAcquisitionParameter() : nullptr);
}

CAnalysisBaseGram* CAcquisitionValidGram::AnalysisGram() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? owner->GetAnalysisGram() : nullptr;
}

// Reads 0 without an owner, so none of the branches for menu functions 7 and 13 are taken.
uint16_t CAcquisitionValidGram::MenuFunction() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? MenuFunctionOf(*owner) : 0;
}

uint16_t CAcquisitionValidGram::GetCurrentTraceValue()
{
    const IWaveform* trace = CurrentTrace();
    return trace != nullptr ? static_cast<uint16_t>(trace->GetAcquisitionMode()) : 0;
}

// Passes the result through so that a setter can mark the change and return in one expression. The
// mark is set whatever the result is.
int32_t CAcquisitionValidGram::Changed(int32_t result)
{
    if (const CGram* owner = GetOwner()) {
        MarkConditionsChanged(*owner);
    }
    return result;
}

// ---- Conditions ----

int32_t CAcquisitionValidGram::SetSetting(uint16_t value)
{
    // An unknown code is ignored and still answers 0, so the caller cannot tell it from success.
    if (!IsAcqValidSettingCode(value)) {
        return 0;
    }
    // The other settings need a concrete wavelength, so the all-wavelengths request is first
    // replaced by the unit's default. If the unit has none, the request stays.
    if (GetWavelength() == kAcqValidAllWavelengths) {
        uint16_t unitDefault = 0;
        const COtdrUnitSpec* unit = UnitSpec();
        if (unit != nullptr && unit->GetUnitColumn2(&unitDefault)) {
            SetWavelength(unitDefault);
        }
    }
    CAcquisitionBaseGram::SetSetting(value);
    // The new setting is already stored at this point; a failed check only skips the follow-ups.
    if (!CheckSettingMode()) {
        return 0;
    }
    // Automatic measures with all wavelengths: SetWavelength fills the list from the unit, so the
    // list reset further down must not run.
    if (value == kAcqValidSettingAutomatic) {
        SetWavelength(kAcqValidAllWavelengths);
        return 0;
    }
    if (CAnalysisBaseGram* analysis = AnalysisGram()) {
        analysis->SetFunction65(0);
    }
    // Writing entry 0 also empties the later entries, which cuts the list down to the current
    // wavelength.
    SetFunction85(0, GetWavelength(), 0);
    if (value == kAcqValidSettingPresets) {
        ApplyUnitPresets(GetEffectiveCount());
    }
    return 0;
}

// Keeps the wavelength list, the all-wavelengths request and the fibre type in step with the
// wavelength. Setting 3 owns its list, the all-wavelengths value fills the list from the unit, and
// any other code leaves a list of one.
int32_t CAcquisitionValidGram::SetWavelength(uint16_t value)
{
    CAcquisitionBaseGram::SetWavelength(value);
    uint16_t code = value;
    if (GetSetting() == kAcqValidSettingMulti) {
        // A list with several entries was chosen on purpose and is kept. A list of at most one
        // entry follows the new wavelength.
        if (GetWavelengthListCount() <= 1 && GetWavelengthListEntry(0) != code) {
            SetFunction85(0, code, 0);
        }
        SetAllWavelengthsRequest(0);
    } else if (code == kAcqValidAllWavelengths) {
        WavelengthCodeList list;
        const COtdrUnitSpec* unit = UnitSpec();
        if (unit == nullptr || !unit->GetSelectableWavelengths(&list)) {
            list.count = 0;
        }
        // The unit's count is limited to the list size, and a negative count becomes 0.
        const int32_t positions = std::clamp<int32_t>(list.count, 0, kAcquisitionListSize);
        // Has to run upwards, because writing an entry empties those after it. Wavelengths that
        // the controller maps to 0 are left out.
        for (int32_t p = 0; p < positions; ++p) {
            if (MapThroughController(list.codes[p]) != 0) {
                SetFunction85(static_cast<uint16_t>(p), list.codes[p], 0);
            }
        }
        SetAllWavelengthsRequest(1);
        SetStepRun(0);
        // The all-wavelengths value has no fibre type of its own, so the first list entry supplies
        // it for the table look-up below.
        code = GetWavelengthListEntry(0);
    } else {
        SetFunction85(0, code, 0);
        SetAllWavelengthsRequest(0);
    }
    const AcqValidWavelengthPair pair = AcqValidWavelengthPairOf(code);
    SetValue27(MapThroughController(pair.code));
    SetFunction45(pair.fiberType);
    // Runs once the wavelength is stored, because the unit judges pulse width and attenuation
    // against it.
    CorrectPulseWidthAndAttenuation();
    ApplyMultiPulsePresetInFunction13(TraceRangeCode());
    return Changed(0);
}

// Asks the unit whether pulse width and attenuation fit the other conditions. A value the unit
// would alter is set to automatic; the unit's corrected value itself is not taken over. Without a
// unit nothing changes.
void CAcquisitionValidGram::CorrectPulseWidthAndAttenuation()
{
    const COtdrUnitSpec* unit = UnitSpec();
    if (unit == nullptr) {
        return;
    }
    AcquisitionCondition current;
    current.wavelength = GetWavelength();
    current.range = GetDistanceRange();
    current.pulseWidth = GetPulseWidth();
    current.attenuation = GetAttenuation();
    current.entrySelector = GetPonState();
    AcquisitionCondition corrected = current;
    unit->CorrectAcquisitionCondition(current, corrected);
    // SetPulseWidth also makes the attenuation automatic, so a rejected pulse width resets both.
    if (corrected.pulseWidth != current.pulseWidth) {
        SetPulseWidth(kAcqValidAutomatic);
    }
    if (corrected.attenuation != current.attenuation) {
        SetAttenuation(kAcqValidAutomatic);
    }
}

// Pulse width and attenuation chosen for the old range may not suit the new one, so both return to
// automatic. A caller that wants fixed values must set them after the range.
int32_t CAcquisitionValidGram::SetDistanceRange(uint16_t value)
{
    CAcquisitionBaseGram::SetDistanceRange(value);
    SetPulseWidth(kAcqValidAutomatic);
    SetAttenuation(kAcqValidAutomatic);
    // The new code is passed directly instead of the trace's range code that the other callers
    // use.
    ApplyMultiPulsePresetInFunction13(value);
    ApplySamplingIntervalMode(GetSamplingInterval());
    return Changed(0);
}

// Resets the attenuation to automatic, so a fixed attenuation has to be set after the pulse width.
int32_t CAcquisitionValidGram::SetPulseWidth(uint16_t value)
{
    CAcquisitionBaseGram::SetPulseWidth(value);
    SetAttenuation(kAcqValidAutomatic);
    Changed(0);
    SetSamplingInterval(GetSamplingInterval());
    return 0;
}

int32_t CAcquisitionValidGram::SetAttenuation(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::SetAttenuation(value));
}

int32_t CAcquisitionValidGram::SetAverageMode(uint16_t value)
{
    const int32_t result = CAcquisitionBaseGram::SetAverageMode(value);
    // Reads the mode back from the store, so the reset depends on what was really kept and not on
    // the argument.
    if (GetAverageMode() == kAcqValidAverageModeDefault) {
        SetAttenuation(kAcqValidAutomatic);
    }
    return Changed(result);
}

int32_t CAcquisitionValidGram::SetAverageType(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::SetAverageType(value));
}

int32_t CAcquisitionValidGram::SetAverageIndex(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::SetAverageIndex(value));
}

int32_t CAcquisitionValidGram::SetAverageTime(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::SetAverageTime(value));
}

int32_t CAcquisitionValidGram::SetSamplingInterval(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::SetSamplingInterval(value));
}

int32_t CAcquisitionValidGram::SetOffset(int32_t value)
{
    return Changed(CAcquisitionBaseGram::SetOffset(value));
}

int32_t CAcquisitionValidGram::StartAutoRange()
{
    return Changed(CAcquisitionBaseGram::StartAutoRange());
}

int32_t CAcquisitionValidGram::ApplyFunction48(uint16_t value)
{
    return Changed(CAcquisitionBaseGram::ApplyFunction48(value));
}

// Any value other than 0x8000 becomes Normal. For the languages HC and HM a second call then
// overrides this by range: 250000 or less gives High Resolution, 250001 gives Normal.
int32_t CAcquisitionValidGram::ApplySamplingIntervalMode(uint16_t value)
{
    int32_t result =
        SetSamplingInterval(value == kAcqValidHighResolution ? kAcqValidHighResolution : kAcqValidNormalSampling);
    if (IsAcqValidResolutionByRangeLanguage()) {
        result = SetSamplingInterval(GetAutoDistanceRange() > kAcqValidHighResolutionRange ? kAcqValidNormalSampling
                                                                                          : kAcqValidHighResolution);
    }
    return result;
}

// Fills the conditions from the unit's presets, with n as the look-up key, and acts under setting
// 5 alone. The early exits answer differently: another setting returns its own code, stage 0
// returns 0 and a step run returns 1.
int32_t CAcquisitionValidGram::ApplyUnitPresets(int32_t n)
{
    const uint16_t setting = GetSetting();
    if (setting != kAcqValidSettingPresets) {
        return setting;
    }
    // GetSplitterStage reads at least 1 outside menu function 13, so this exit can be taken in
    // that menu function only.
    if (GetSplitterStage() == 0) {
        return 0;
    }
    // During a step run the step list supplies the pulse widths, so the single preset stays out of
    // the way.
    if (GetStepRun() == 1) {
        return 1;
    }
    uint16_t pulseWidth = kAcqValidAutomatic;
    uint16_t averageTime = 1;
    uint16_t ponState = 0;
    const COtdrUnitSpec* unit = UnitSpec();
    // With a count of 0 or no unit the defaults above are applied: automatic pulse width, average
    // time 1 and PON state 0.
    if (n != 0 && unit != nullptr) {
        // Each output keeps its default when its look-up fails.
        const uint16_t wavelength = GetWavelength();
        const int32_t distance = GetAutoDistanceRange();
        const auto key = static_cast<uint16_t>(n);
        unit->GetPresetValue1(wavelength, distance, key, &pulseWidth);
        unit->GetPresetValue2(wavelength, distance, key, &averageTime);
        unit->GetPresetValue3(wavelength, distance, key, &ponState);
    }
    // The pulse width goes first because its setter makes the attenuation automatic and stores the
    // current sampling interval again; the Normal interval is set at the end.
    SetPulseWidth(pulseWidth);
    SetAverageType(kAcqValidAverageTypeDefault);
    SetAverageTime(averageTime);
    SetPonState(ponState);
    SetSamplingInterval(kAcqValidNormalSampling);
    return 0;
}

// Acts under the automatic setting alone and otherwise returns the setting code unchanged. This
// lets StartMeasurement call it without a test of its own.
int32_t CAcquisitionValidGram::ResetMeasurementConditions()
{
    const uint16_t setting = GetSetting();
    if (setting != kAcqValidSettingAutomatic) {
        return setting;
    }
    SetDistanceRange(kAcqValidAutomatic);
    SetPulseWidth(kAcqValidAutomatic);
    SetAttenuation(kAcqValidAutomatic);
    ApplySamplingIntervalMode(GetSamplingInterval());
    SetAverageMode(kAcqValidAverageModeDefault);
    SetAverageType(kAcqValidAverageTypeDefault);
    SetAverageIndex(1);
    SetAverageTime(1);
    SetAutoEventSearch(1);
    SetPlugCheck(0);
    SetFunction47(1);
    if (CAnalysisBaseGram* analysis = AnalysisGram()) {
        analysis->SetEventMarkerTechnique(1);
    }
    return 0;
}

// ---- Measurement starts ----

int32_t CAcquisitionValidGram::StartAveraging()
{
    return StartMeasurement(false);
}

int32_t CAcquisitionValidGram::StartRealtime()
{
    return StartMeasurement(true);
}

// Shared by both starts. The base start runs first and the conditions are adjusted afterwards. The
// base result is returned unless the analysis gram's splitter state is set, whose result then
// replaces it.
int32_t CAcquisitionValidGram::StartMeasurement(bool realtime)
{
    int32_t result = Changed(realtime ? CAcquisitionBaseGram::StartRealtime() : CAcquisitionBaseGram::StartAveraging());
    // Realtime narrows a multi-wavelength choice to the first list entry. In menu function 7 the
    // wavelength is left alone.
    if (realtime && (GetSetting() == kAcqValidSettingMulti || GetAllWavelengthsRequest() == 1) &&
        MenuFunction() != kAcqValidMenuMultiFiber) {
        SetWavelength(GetWavelengthListEntry(0));
    }
    CAnalysisBaseGram* analysis = AnalysisGram();
    if (analysis != nullptr && GetSetting() == kAcqValidSettingPresets && GetSplitterStage() != 0) {
        result = analysis->SetSplitterState(1);
    }
    // Has an effect under the automatic setting only, so it does not disturb the presets of
    // setting 5.
    ResetMeasurementConditions();
    if (!realtime) {
        if (GetSetting() == kAcqValidSettingPresets) {
            SetAverageMode(kAcqValidAverageModeDefault);
        }
        // Stepped measurements turn automatic event search on, whatever the user had chosen.
        if (MenuFunction() == kAcqValidMenuStepped) {
            SetAutoEventSearch(1);
        }
    }
    // A launch fibre in use: the distance reference goes (forced).
    if (analysis != nullptr && analysis->IsDummyFiberActive() == 1) {
        analysis->DeleteReference(1);
    }
    return result;
}

// ---- Factory defaults ----

int32_t CAcquisitionValidGram::RestoreFromRomGram(bool bySetRequest)
{
    const COtdrUnitSpec* unit = UnitSpec();
    uint16_t wavelength = 0;
    // Without a unit or a usable default wavelength the restore stops before anything is changed.
    if (unit == nullptr || !unit->GetUnitColumn2(&wavelength) || wavelength == kAcquisitionNoEntry) {
        return 0;
    }
    const CGram* owner = GetOwner();
    CMultiFiberBaseGram* multiFiber = owner != nullptr ? owner->GetMultiFiberGram() : nullptr;
    // A set request in menu function 7 with MultiFiber function 34 at 1 must not change the
    // wavelength. A restore from elsewhere ignores this lock.
    const bool projectLocked = bySetRequest && MenuFunction() == kAcqValidMenuMultiFiber && multiFiber != nullptr &&
                               multiFiber->GetFunction34() == kAcqValidMultiFiberLocked;
    if (!projectLocked) {
        SetWavelength(wavelength);
    }
    SetFunction85(0, wavelength, 0); // later entries empty

    // Each condition from the unit, asked with the condition built so far.
    AcquisitionCondition condition;
    condition.wavelength = wavelength;
    int32_t range = 0;
    // The look-ups build on each other: the range feeds the pulse width query, and both feed the
    // attenuation query. The setters follow the same order because each one resets the conditions
    // after it. A failed query skips its setter and leaves that field of the condition unset for
    // the next query.
    if (unit->GetLaserKindColumn1(condition, &range)) {
        condition.range = static_cast<uint16_t>(range);
        SetDistanceRange(condition.range);
    }
    if (unit->GetRangeDefaultValue(condition, &condition.pulseWidth)) {
        SetPulseWidth(condition.pulseWidth);
    }
    if (unit->GetPulseWidthAttribute(condition, &condition.attenuation)) {
        SetAttenuation(condition.attenuation);
    }
    ApplySamplingIntervalMode(GetSamplingInterval());

    // Without a ROM container or its acquisition gram, the values taken from the unit stand and
    // the averaging conditions keep their current state.
    CGram* rom = GetRomContainer();
    if (CAcquisitionBaseGram* romGram = rom != nullptr ? rom->GetAcquisitionGram() : nullptr) {
        RestoreFromRomValues(*romGram);
    }
    // Uses the base setter because the override would replace the wavelength and the list that
    // were just restored. Without an installed settings reader this stores 0, the automatic
    // setting.
    CAcquisitionBaseGram::SetSetting(GetSystemSettingsReader().GetAcquisitionSetting());
    return 0;
}

void CAcquisitionValidGram::RestoreFromRomValues(CAcquisitionBaseGram& rom)
{
    const uint16_t menuFunction = MenuFunction();
    const bool multiFiber = menuFunction == kAcqValidMenuMultiFiber;
    SetAverageMode(rom.GetAverageMode());
    SetAverageType(rom.GetAverageType());
    // Menu function 7 uses average index and time 1 in place of the ROM values.
    SetAverageIndex(multiFiber ? 1 : rom.GetAverageIndex());
    SetAverageTime(multiFiber ? 1 : rom.GetAverageTime());
    // Event search is forced on for menu functions 7 and 13; elsewhere the ROM value applies.
    SetAutoEventSearch(multiFiber || menuFunction == kAcqValidMenuStepped ? 1 : rom.GetAutoEventSearch());
    SetPlugCheck(rom.GetPlugCheck());
    SetFunction47(rom.GetFunction47());
    SetAutoDataSave(multiFiber ? 1 : rom.GetAutoDataSave());
    SetSaveFolderMode(rom.GetSaveFolderMode());
    SetPonState(rom.GetPonState());
}

// ---- Stored values with follow-ups ----

int32_t CAcquisitionValidGram::SetAutoDataSave(uint16_t value)
{
    // In menu function 7 the request is dropped and answered with 0, leaving the stored value as
    // it was.
    return MenuFunction() == kAcqValidMenuMultiFiber ? 0 : CAcquisitionBaseGram::SetAutoDataSave(value);
}

int32_t CAcquisitionValidGram::SetFunction77(uint16_t value)
{
    const int32_t result = CAcquisitionBaseGram::SetFunction77(value);
    // Values 2 and 4 turn the PON state on; any other value turns it off.
    SetPonState(value == 2 || value == 4 ? 1 : 0);
    return result;
}

// Storing an entry ends the list behind it. Writing entry 1 of four empties entry 2, whose own
// call empties entry 3, where the recursion stops. A list must therefore be written from the
// front.
int32_t CAcquisitionValidGram::SetFunction85(uint16_t index, uint16_t value, int32_t fromRequest)
{
    const int32_t result = CAcquisitionBaseGram::SetFunction85(index, value, fromRequest);
    const int32_t next = index + 1;
    // An index outside the list is handed to the base gram alone and starts no emptying.
    if (index < kAcquisitionListSize && next < kAcquisitionListSize) {
        // Empties the next entry, which empties the one after it in turn.
        SetFunction85(static_cast<uint16_t>(next), kAcquisitionNoEntry, 0);
    }
    return result;
}

int32_t CAcquisitionValidGram::RunFunction91(uint16_t value)
{
    CAcquisitionBaseGram::RunFunction91(value);
    // A non-zero value counts up and wraps from 65535 to 0; zero restarts the count. The counter
    // has to be updated before function 90 runs.
    SetCounter(value != 0 ? static_cast<uint16_t>(GetCounter() + 1) : 0);
    return RunFunction90();
}

// Any change of the step run returns the pulse width to automatic. Starting a run also rebuilds
// the step list, which takes effect in menu function 13.
int32_t CAcquisitionValidGram::SetStepRun(uint16_t value)
{
    const int32_t result = CAcquisitionBaseGram::SetStepRun(value);
    SetPulseWidth(kAcqValidAutomatic);
    if (value == 1) {
        ApplyMultiPulsePresetInFunction13(TraceRangeCode());
    }
    return result;
}

int32_t CAcquisitionValidGram::RunFunction103(uint16_t value)
{
    CAcquisitionBaseGram::RunFunction103(value);
    // Zero rewinds to the first step before function 102 runs; other values keep the current step.
    if (value == 0) {
        SetCurrentStep(0);
    }
    return RunFunction102();
}

int32_t CAcquisitionValidGram::SetMaxData(uint16_t value)
{
    CAcquisitionBaseGram::SetMaxData(value);
    // The interval is stored again through its setter, which also marks the conditions changed.
    return SetSamplingInterval(GetSamplingInterval());
}

// ---- Fibre constants ----

int32_t CAcquisitionValidGram::ClampBackscatterCoefficient(int32_t value)
{
    // Limits first, then drops the last digit towards zero: -51237 becomes -51230 and -70000
    // becomes -64990. Both limits are multiples of 10, so the rounding cannot leave the range.
    return std::clamp(value, -64990, -10000) / 10 * 10;
}

int32_t CAcquisitionValidGram::ClampGroupIndex(int32_t value)
{
    // Both limits are allowed values: 180000 becomes 179999 and 129999 becomes 130000.
    return std::clamp(value, 130000, 179999);
}

int32_t CAcquisitionValidGram::SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value)
{
    return CAcquisitionBaseGram::SetBackscatterCoefficientFor(wavelength, ClampBackscatterCoefficient(value));
}

int32_t CAcquisitionValidGram::SetIndexOfRefractionFor(uint16_t wavelength, int32_t value)
{
    return CAcquisitionBaseGram::SetIndexOfRefractionFor(wavelength, ClampGroupIndex(value));
}

// With apply at 0 the value is stored exactly as given, without limits or rounding.
int32_t CAcquisitionValidGram::ApplyBackscatterCoefficientFor(uint16_t wavelength, int32_t value, int32_t apply)
{
    return apply != 0 ? SetBackscatterCoefficientFor(wavelength, value)
                      : CAcquisitionBaseGram::SetBackscatterCoefficientFor(wavelength, value);
}

// Finds the wavelength at a list position and stores the coefficient for that wavelength, not for
// the position. An empty position stores nothing and answers 0.
int32_t CAcquisitionValidGram::SetListBackscatterCoefficient(uint16_t index, int32_t value)
{
    const uint16_t wavelength = GetWavelengthListEntry(index);
    return wavelength == kAcquisitionNoEntry ? 0 : SetBackscatterCoefficientFor(wavelength, value);
}

// Same path as the coefficient above, with the limits of the group index.
int32_t CAcquisitionValidGram::SetListIndexOfRefraction(uint16_t index, int32_t value)
{
    const uint16_t wavelength = GetWavelengthListEntry(index);
    return wavelength == kAcquisitionNoEntry ? 0 : SetIndexOfRefractionFor(wavelength, value);
}

// One method per list position, for callers that can pass a value but no index.
int32_t CAcquisitionValidGram::SetListBackscatterCoefficient0(int32_t value) { return SetListBackscatterCoefficient(0, value); }
int32_t CAcquisitionValidGram::SetListBackscatterCoefficient1(int32_t value) { return SetListBackscatterCoefficient(1, value); }
int32_t CAcquisitionValidGram::SetListBackscatterCoefficient2(int32_t value) { return SetListBackscatterCoefficient(2, value); }
int32_t CAcquisitionValidGram::SetListBackscatterCoefficient3(int32_t value) { return SetListBackscatterCoefficient(3, value); }
int32_t CAcquisitionValidGram::SetListIndexOfRefraction0(int32_t value) { return SetListIndexOfRefraction(0, value); }
int32_t CAcquisitionValidGram::SetListIndexOfRefraction1(int32_t value) { return SetListIndexOfRefraction(1, value); }
int32_t CAcquisitionValidGram::SetListIndexOfRefraction2(int32_t value) { return SetListIndexOfRefraction(2, value); }
int32_t CAcquisitionValidGram::SetListIndexOfRefraction3(int32_t value) { return SetListIndexOfRefraction(3, value); }
