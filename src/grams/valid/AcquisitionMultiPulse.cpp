// The multi-pulse-width side of the Acquisition Valid gram: the multi-pulse
// mode (function 80), the pulse count limit (functions 82 and 83) and the
// multi-pulse list taken from the preset tables.

#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"

namespace {

constexpr uint16_t kMultiPulseMenuStepped = 13;
constexpr uint16_t kMultiPulseCountLimit = 128;
// 64 and 2 multiply to exactly 128, so this pair just meets the count limit.
constexpr uint16_t kMultiPulseReducedCount = 64;
constexpr uint16_t kMultiPulseMinimumCount = 2;
// A table pulse width of 1 is a marker: the step's values then come from the unit's presets
// instead of the table.
constexpr uint16_t kMultiPulseUnitPreset = 1;
constexpr uint16_t kMultiPulseDirectAverageTime = 9;
constexpr int32_t kMultiPulseRangePerCode = 50000;
// The CalibrateOTDR module type (function 2) without multi-pulse mode.
constexpr uint16_t kMultiPulseModuleWithoutMode = 9;

} // namespace

// Outside menu function 13 a stored 0 reads as 1, so callers there never see stage 0. In menu
// function 13 the stored value is passed on, except that module type 9 forces 0.
uint16_t CAcquisitionValidGram::GetSplitterStage()
{
    const uint16_t stored = CAcquisitionBaseGram::GetSplitterStage();
    if (MenuFunction() != kMultiPulseMenuStepped) {
        return stored == 0 ? 1 : stored;
    }
    const CGram* owner = GetOwner();
    if (owner != nullptr &&
        ReadAreaWord(*owner, kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType) == kMultiPulseModuleWithoutMode) {
        return 0;
    }
    return stored;
}

int32_t CAcquisitionValidGram::SetSplitterStage(uint16_t value)
{
    // Compared with the base value, because the override can report 1 for a stored 0 and would
    // make a change from 0 to 1 look like no change.
    if (value == CAcquisitionBaseGram::GetSplitterStage()) {
        return 0;
    }
    CAcquisitionBaseGram::SetSplitterStage(value);
    if (value != 0) {
        // The limit alone would turn a count of 128 into the pair 128 and 1. Multi-pulse mode
        // needs at least 2 in function 83, so the pair becomes 64 and 2.
        if (GetFunction82() == kMultiPulseCountLimit) {
            SetFunction82(kMultiPulseReducedCount);
            SetFunction83(kMultiPulseMinimumCount);
        } else {
            SetFunction82(GetFunction82()); // applies the count limit
        }
        // Raising function 83 runs the limit again from the other side: counts 100 and 1 become
        // 100 and 2, the product 200 exceeds 128, and function 82 drops to 128 / 2 = 64.
        if (GetFunction83() < kMultiPulseMinimumCount) {
            SetFunction83(kMultiPulseMinimumCount);
        }
    }
    Changed(0);
    int32_t result = 0;
    CAnalysisBaseGram* analysis = AnalysisGram();
    if (value != 0) {
        result = analysis != nullptr ? analysis->SetSplitterState(1) : 0;
    } else {
        SetAverageTime(1);
        result = analysis != nullptr ? analysis->SetSplitterState(0) : 0;
    }
    // Comes last because the step list is built from the stage and the counts settled above.
    ApplyMultiPulsePresetInFunction13(TraceRangeCode());
    return result;
}

int32_t CAcquisitionValidGram::SetPonDirection(uint16_t value)
{
    const int32_t result = CAcquisitionBaseGram::SetPonDirection(value);
    if (result == 0) {
        ApplyMultiPulsePresetInFunction13(TraceRangeCode());
    }
    return result;
}

int32_t CAcquisitionValidGram::SetFunction82(uint16_t value)
{
    // Stored before the limit is applied, since LimitPulseCount reads both counts back. The count
    // just set wins and the other one gives way.
    CAcquisitionBaseGram::SetFunction82(value);
    return LimitPulseCount(value, true);
}

int32_t CAcquisitionValidGram::SetFunction83(uint16_t value)
{
    CAcquisitionBaseGram::SetFunction83(value);
    return LimitPulseCount(value, false);
}

// The product of the two counts stays within 128: the other count becomes
// 128 / value (value is above 0 whenever the product exceeds 128).
int32_t CAcquisitionValidGram::LimitPulseCount(uint16_t value, bool after82)
{
    // Widened to 32 bits so that the product of two 16-bit counts cannot overflow. With function
    // 82 set to 32 while function 83 holds 8, the product is 256 and function 83 becomes 128 / 32
    // = 4.
    const uint32_t product = static_cast<uint32_t>(GetFunction82()) * GetFunction83();
    if (product > kMultiPulseCountLimit) {
        const auto other = static_cast<uint16_t>(kMultiPulseCountLimit / value);
        // The base setters are used here because the overrides would call this method again.
        if (after82) {
            CAcquisitionBaseGram::SetFunction83(other);
        } else {
            CAcquisitionBaseGram::SetFunction82(other);
        }
    }
    // Both presets use the counts as a look-up key, so they are refreshed after the limit. Each
    // checks for itself whether it applies: the first needs setting 5, the second menu function
    // 13.
    ApplyUnitPresets(GetEffectiveCount());
    ApplyMultiPulsePresetInFunction13(TraceRangeCode());
    return 0;
}

const MultiPulsePresetTable& CAcquisitionValidGram::GetConditionTable()
{
    switch (GetSplitterStage()) {
    case 1: return GetMultiPulsePresetTable(MultiPulsePresetTableId::B);
    case 2:
        return GetMultiPulsePresetTable(GetPonDirection() != 0 ? MultiPulsePresetTableId::D
                                                               : MultiPulsePresetTableId::C);
    default: return GetMultiPulsePresetTable(MultiPulsePresetTableId::A);
    }
}

// Lets callers refresh the step list unconditionally; outside menu function 13 the list stays
// untouched and the answer is false.
bool CAcquisitionValidGram::ApplyMultiPulsePresetInFunction13(uint16_t rangeCode)
{
    return MenuFunction() == kMultiPulseMenuStepped && ApplyMultiPulsePreset(rangeCode);
}

// Turns one table entry into a step. A real pulse width is taken as it is, with PON state 0 and
// average time 9. The marker 1 sends the look-up to the unit, with key as the pulse count.
CAcquisitionValidGram::MultiPulseStep CAcquisitionValidGram::PresetMultiPulseStep(uint16_t pulseWidth,
                                                                                  uint16_t fallback,
                                                                                  uint16_t rangeCode, int32_t key)
{
    if (pulseWidth != kMultiPulseUnitPreset) {
        return {pulseWidth, 0, kMultiPulseDirectAverageTime};
    }
    // Each value keeps its fallback when the unit has no preset for it.
    MultiPulseStep step{fallback, 0, 1};
    if (const COtdrUnitSpec* unit = UnitSpec()) {
        const uint16_t wavelength = GetWavelength();
        // The unit expects a range value, not a code: range code 5 becomes 250000.
        const int32_t distance = rangeCode * kMultiPulseRangePerCode;
        const auto presetKey = static_cast<uint16_t>(key);
        unit->GetPresetValue1(wavelength, distance, presetKey, &step.pulseWidth);
        unit->GetPresetValue3(wavelength, distance, presetKey, &step.ponState);
        unit->GetPresetValue2(wavelength, distance, presetKey, &step.averageTime);
    }
    return step;
}

bool CAcquisitionValidGram::ApplyMultiPulsePreset(uint16_t rangeCode)
{
    uint16_t remembered[kAcquisitionListSize];
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        remembered[i] = GetStepPulseWidth(i);
    }
    MultiPulsePresetTableId id = MultiPulsePresetTableId::A;
    const uint16_t mode = GetSplitterStage();
    if (mode == 1) {
        id = MultiPulsePresetTableId::B;
    } else if (mode == 2) {
        id = GetPonDirection() != 0 ? MultiPulsePresetTableId::C : MultiPulsePresetTableId::D;
    }

    // With an effective count of 2 or more no table is used: the steps keep their pulse widths,
    // and PON state and average index go to fixed values. The false result means that no preset
    // was applied.
    if (GetEffectiveCount() >= 2) {
        for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
            SetStepPulseWidth(i, remembered[i], 0);
            SetStepPonState(i, 0, 0);
            SetStepAverageIndex(i, kMultiPulseDirectAverageTime, 0);
        }
        return false;
    }
    // A range code without a record leaves the whole step list as it was.
    const MultiPulsePresetRecord* record = FindMultiPulsePreset(GetMultiPulsePresetTable(id), rangeCode);
    if (record == nullptr) {
        return false;
    }
    // Table A holds every range code the other tables hold.
    const MultiPulsePresetRecord* fallbacks =
        FindMultiPulsePreset(GetMultiPulsePresetTable(MultiPulsePresetTableId::A), rangeCode);
    // The two middle steps can depend on the unit and use different keys: function 82 for the
    // second, the effective count for the third. The first and last steps come straight from the
    // record.
    const MultiPulseStep second = PresetMultiPulseStep(
        record->pulseWidths[1], fallbacks != nullptr ? fallbacks->pulseWidths[1] : kMultiPulseUnitPreset, rangeCode,
        GetFunction82());
    const MultiPulseStep third = PresetMultiPulseStep(
        record->pulseWidths[2], fallbacks != nullptr ? fallbacks->pulseWidths[2] : kMultiPulseUnitPreset, rangeCode,
        GetEffectiveCount());
    // These arrays hold four entries, one per list position, so they must grow together with
    // kAcquisitionListSize.
    const uint16_t pulseWidths[] = {record->pulseWidths[0], second.pulseWidth, third.pulseWidth,
                                    record->pulseWidths[3]};
    const uint16_t ponStates[] = {0, second.ponState, third.ponState, 0};
    const uint16_t averageTimes[] = {kMultiPulseDirectAverageTime, second.averageTime, third.averageTime, 1};
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        SetStepPulseWidth(i, pulseWidths[i], 0);
        SetStepPonState(i, ponStates[i], 0);
        SetStepAverageIndex(i, averageTimes[i], 0);
    }
    return true;
}
