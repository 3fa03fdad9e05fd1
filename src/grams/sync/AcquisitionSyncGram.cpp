/*
 * Guards the acquisition settings on the synchronisation container before the Valid gram stores
 * them. Range, pulse width and attenuation are tried on the OTDR unit first and then against the
 * multi-fiber state; the first nonzero code is the answer. For the unit check a condition is built
 * from the current settings, the unit corrects it, and a value that comes back changed is refused.
 * Starts and stops also maintain the shared AveragingStopRequested flag, and some accepted
 * settings are pushed on as configuration.
 */
#include "grams/sync/AcquisitionSyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "grams/valid/MultiFiberValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/AveragingStop.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/status/InstrumentStatus.h"

#include <algorithm>

namespace {

constexpr uint16_t kAcquisitionSyncAllWavelengths = 0xFFFE;
constexpr uint16_t kAcquisitionSyncEmptyEntry = 0xFFFF;
constexpr uint16_t kAcquisitionSyncAverageMode2 = 2;
constexpr uint16_t kAcquisitionSyncMultiFiberMenu = 7;
// The wavelength list is read from entry 0 to 2 at most; an empty entry ends it earlier.
constexpr int32_t kAcquisitionSyncListEntries = 3;

// With these settings a condition is checked for the one current wavelength; with any other,
// CheckConditionValue walks the wavelength list.
bool IsSingleWavelengthSetting(uint16_t setting)
{
    return setting == 0 || setting == 1 || setting == 2 || setting == 5;
}

// Clears the stop request after a successful start.
int32_t ClearStopAfter(int32_t result)
{
    // Runs after the step, so a refused start leaves a pending stop request in force.
    if (result == 0) {
        AveragingStopRequested.store(0);
    }
    return result;
}

} // namespace

void RegisterAcquisitionSyncGram()
{
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<CAcquisitionSyncGram>);
}

int32_t CAcquisitionSyncGram::StartAveraging() { return ClearStopAfter(CAcquisitionValidGram::StartAveraging()); }
int32_t CAcquisitionSyncGram::StartRealtime() { return ClearStopAfter(CAcquisitionValidGram::StartRealtime()); }

int32_t CAcquisitionSyncGram::RunFunction91(uint16_t value)
{
    return ClearStopAfter(CAcquisitionValidGram::RunFunction91(value));
}

int32_t CAcquisitionSyncGram::RunFunction103(uint16_t value)
{
    return ClearStopAfter(CAcquisitionValidGram::RunFunction103(value));
}

int32_t CAcquisitionSyncGram::StopAveraging()
{
    const int32_t result = CAcquisitionBaseGram::StopAveraging();
    if (result == 0) {
        // Stays set until one of the start functions above succeeds, as those clear it.
        AveragingStopRequested.store(1);
    }
    return result;
}

int32_t CAcquisitionSyncGram::SetSetting(uint16_t value)
{
    const int32_t result = CAcquisitionValidGram::SetSetting(value);
    // Pushes the setting as read back from the gram, so a value that the Valid step adjusted goes
    // out as stored.
    return PushAcceptedConfig(result, SyncConfigKey::AcquisitionSetting, result == 0 ? GetSetting() : 0);
}

int32_t CAcquisitionSyncGram::SetConfirmationMode(uint16_t value)
{
    const int32_t result = CAcquisitionBaseGram::SetConfirmationMode(value);
    if (result == 0) {
        GetInstrumentStatus().SetOperationEndAlarm(1);
    }
    return result;
}

int32_t CAcquisitionSyncGram::SetFunction69(uint16_t value)
{
    return PushAcceptedConfig(CAcquisitionBaseGram::SetFunction69(value), SyncConfigKey::OptPowerAdjust, value);
}

// The trace in use keeps an offset only while the window of its data points
// still ends within its range; an offset that it would move back (to 0 when
// the points span the whole range) is refused instead of being lost.
int32_t CAcquisitionSyncGram::SetOffset(int32_t value)
{
    // Multiplied in 64 bits, because points times interval can exceed 32 bits. With a range of
    // 100000 and a window of 60000, offset 40000 passes and 40001 is refused. A negative offset
    // counts as 0 in this test but reaches the Valid step unchanged.
    const int64_t window = int64_t{GetFunction31()} * GetSamplingIntervalValue();
    return std::max(value, 0) + window > GetAutoDistanceRange() ? kSettingConflict
                                                                 : CAcquisitionValidGram::SetOffset(value);
}

int32_t CAcquisitionSyncGram::CheckConditionChangeAllowed()
{
    const CGram* owner = GetOwner();
    CMultiFiberBaseGram* multiFiber = owner != nullptr ? owner->GetMultiFiberGram() : nullptr;
    // Without a multi-fiber gram, or with its function 34 at 1, there is no fiber entry to protect
    // and the change is allowed.
    if (multiFiber == nullptr || multiFiber->GetFunction34() == 1) {
        return 0;
    }
    // Three conditions must hold together for a refusal; the entry check comes last and runs only
    // in the multi-fiber menu with function 42 at 1.
    if (MenuFunctionOf(*owner) == kAcquisitionSyncMultiFiberMenu && multiFiber->GetFunction42() == 1 &&
        CheckFiberEntryMeasurable(1) != 0) {
        return kUncheckFiberFirst;
    }
    return 0;
}

int32_t CAcquisitionSyncGram::CheckFiberEntryMeasurable(int32_t flag)
{
    CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
    // A missing owner, a missing multi-fiber gram and one that is not the Valid kind all give null
    // here, and the entry then counts as measurable.
    auto* valid = dynamic_cast<CMultiFiberValidGram*>(multiFiber);
    return valid != nullptr ? valid->CheckFiberEntryMeasurable(flag) : 0;
}

// Dereferences the owner and its unit object without a test, so CheckConditionValue has to rule
// out null first. Just the field asked about is compared: a correction the unit makes to another
// field does not refuse the value.
bool CAcquisitionSyncGram::UnitKeepsValue(const AcquisitionCondition& condition, ConditionField field) const
{
    AcquisitionCondition corrected;
    GetOwner()->GetOtdrUnitSpec()->CorrectAcquisitionCondition(condition, corrected);
    switch (field) {
    case ConditionField::Range: return corrected.range == condition.range;
    case ConditionField::PulseWidth: return corrected.pulseWidth == condition.pulseWidth;
    case ConditionField::Attenuation: return corrected.attenuation == condition.attenuation;
    }
    // Reached only by a field outside the three cases, which then counts as not kept.
    return false;
}

int32_t CAcquisitionSyncGram::CheckConditionValue(ConditionField field, uint16_t value)
{
    // Nothing to check against without the unit object.
    if (GetOwner() == nullptr || GetOwner()->GetOtdrUnitSpec() == nullptr) {
        return 0;
    }
    AcquisitionCondition condition;
    condition.entrySelector = GetPonState();
    // A field is tried together with those before it: range alone, pulse width with the current
    // range, attenuation with both. A new range is therefore not measured against the pulse width
    // still set, which stays at its default in the condition.
    switch (field) {
    case ConditionField::Range:
        condition.range = value;
        break;
    case ConditionField::PulseWidth:
        condition.range = GetDistanceRange();
        condition.pulseWidth = value;
        break;
    case ConditionField::Attenuation:
        condition.range = GetDistanceRange();
        condition.pulseWidth = GetPulseWidth();
        condition.attenuation = value;
        break;
    }
    if (IsSingleWavelengthSetting(GetSetting())) {
        condition.wavelength = GetWavelength();
        return UnitKeepsValue(condition, field) ? 0 : kSettingConflict;
    }
    // The value must hold for every wavelength listed. With two codes followed by the empty mark,
    // the unit is asked twice and the loop ends with 0; one changed value refuses the setting at
    // once.
    for (int32_t entry = 0; entry < kAcquisitionSyncListEntries; ++entry) {
        const uint16_t code = GetWavelengthListEntry(static_cast<uint16_t>(entry));
        if (code == kAcquisitionSyncEmptyEntry) {
            // An empty first entry means there is no wavelength to check, which is refused instead
            // of passing; the range has its own code for this.
            if (entry == 0) {
                return field == ConditionField::Range ? kDataInvalid : kSettingConflict;
            }
            break;
        }
        condition.wavelength = code;
        if (!UnitKeepsValue(condition, field)) {
            return kSettingConflict;
        }
    }
    return 0;
}

int32_t CAcquisitionSyncGram::SetWavelength(uint16_t value)
{
    CGram* owner = GetOwner();
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    // The all-wavelengths value names no single wavelength, so it skips the unit check. For others
    // the remaining fields keep their defaults, and only the wavelength is compared.
    if (value != kAcquisitionSyncAllWavelengths && unit != nullptr) {
        AcquisitionCondition condition;
        condition.wavelength = value;
        AcquisitionCondition corrected;
        unit->CorrectAcquisitionCondition(condition, corrected);
        if (corrected.wavelength != value) {
            return kSettingConflict;
        }
    }
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    const bool remote = menu != nullptr && menu->GetRemoteMode() == 1;
    // While realtime runs, local operation can only pick a wavelength that maps to the same
    // controller value as the current one. Remote mode is exempt, and a missing menu gram counts
    // as local.
    if (GetInstrumentStatus().IsRealtimeRunning() && !remote &&
        MapThroughController(GetWavelength()) != MapThroughController(value)) {
        return kNotDuringMeasurement;
    }
    return CAcquisitionValidGram::SetWavelength(value);
}

int32_t CAcquisitionSyncGram::SetDistanceRange(uint16_t value)
{
    // The unit check goes first, so a value the unit would change is reported as such even when a
    // fiber entry also blocks the change.
    int32_t result = CheckConditionValue(ConditionField::Range, value);
    if (result == 0) {
        result = CheckConditionChangeAllowed();
    }
    return result != 0 ? result : CAcquisitionValidGram::SetDistanceRange(value);
}

int32_t CAcquisitionSyncGram::SetPulseWidth(uint16_t value)
{
    int32_t result = CheckConditionValue(ConditionField::PulseWidth, value);
    if (result == 0) {
        result = CheckConditionChangeAllowed();
    }
    return result != 0 ? result : CAcquisitionValidGram::SetPulseWidth(value);
}

int32_t CAcquisitionSyncGram::SetAttenuation(uint16_t value)
{
    // Average mode 2 accepts no attenuation but the automatic one, whatever the unit would keep.
    if (GetAverageMode() == kAcquisitionSyncAverageMode2 && value != COtdrUnitSpec::kAutomatic) {
        return kSettingConflict;
    }
    int32_t result = CheckConditionValue(ConditionField::Attenuation, value);
    if (result == 0) {
        result = CheckConditionChangeAllowed();
    }
    return result != 0 ? result : CAcquisitionValidGram::SetAttenuation(value);
}

// Generates setters that differ only in their name: the multi-fiber check runs first and its
// nonzero code is returned, otherwise the Valid step decides. The unit is not asked, so a setter
// that needs CheckConditionValue cannot use this macro.
#define LUMIDOC_CHANGE_CHECKED(Operation)                                                 \
    int32_t CAcquisitionSyncGram::Operation(uint16_t value)                                 \
    {                                                                                       \
        const int32_t allowed = CheckConditionChangeAllowed();                              \
        return allowed != 0 ? allowed : CAcquisitionValidGram::Operation(value);            \
    }
LUMIDOC_CHANGE_CHECKED(SetAverageMode)
LUMIDOC_CHANGE_CHECKED(SetAverageType)
LUMIDOC_CHANGE_CHECKED(SetAverageIndex)
LUMIDOC_CHANGE_CHECKED(SetAverageTime)
#undef LUMIDOC_CHANGE_CHECKED

int32_t CAcquisitionSyncGram::SetSamplingInterval(uint16_t value)
{
    // A text id of 0 means the code is not in the table, so the interval texts double as the list
    // of accepted values. An interval added without a text would be refused here.
    if (lumidoc::messages::FindTextIdByCode(lumidoc::messages::SamplingIntervalTexts, value) == 0) {
        return kSettingConflict;
    }
    const int32_t allowed = CheckConditionChangeAllowed();
    return allowed != 0 ? allowed : CAcquisitionValidGram::SetSamplingInterval(value);
}
