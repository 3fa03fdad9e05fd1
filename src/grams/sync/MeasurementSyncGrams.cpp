/*
 * Registers the Sync variants for four areas and puts a condition around one Valid operation in
 * each. A wavelength is looked up in the owner unit's list before the Valid setter runs, whereas a
 * print goes through Valid first and then checks the instrument status. The average end keeps only
 * the side effects of its Valid call.
 */
#include "grams/sync/MeasurementSyncGrams.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "platform/status/InstrumentStatus.h"

#include <algorithm>

namespace {

constexpr int32_t kMeasurementSyncConflict = 933;

using WavelengthListQuery = bool (COtdrUnitSpec::*)(WavelengthCodeList*) const;

// 0 when the unit's list holds the code, else 933 (also for an empty or missing list).
int32_t CheckListedWavelength(const CGram* owner, WavelengthListQuery query, uint16_t code)
{
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    WavelengthCodeList list;
    // The order matters: the unit is tested before the member pointer is called through it, and
    // the count is read only after the query has succeeded.
    if (unit == nullptr || !(unit->*query)(&list) || list.count <= 0) {
        return kMeasurementSyncConflict;
    }
    // Capping the count at the array's capacity keeps the search inside codes. With a count of 3,
    // only the first three entries are compared, and a code found later in the array still answers
    // 933.
    const auto end = list.codes.begin() + std::min<int32_t>(list.count, WavelengthCodeList::kCapacity);
    return std::find(list.codes.begin(), end, code) != end ? 0 : kMeasurementSyncConflict;
}

} // namespace

void RegisterMeasurementSyncGrams()
{
    RegisterGramKind(kAreaPowerMonitor, GramKind::Sync, &MakeGram<CPowerMonitorSyncGram>);
    RegisterGramKind(kAreaLightSource, GramKind::Sync, &MakeGram<CLightSourceSyncGram>);
    RegisterGramKind(kAreaNotify, GramKind::Sync, &MakeGram<CNotifySyncGram>);
    RegisterGramKind(kAreaPrint, GramKind::Sync, &MakeGram<CPrintSyncGram>);
}

int32_t CPowerMonitorSyncGram::SetWavelength(uint16_t value)
{
    // Checking first means an unlisted code never reaches the Valid setter.
    const int32_t listed = CheckListedWavelength(GetOwner(), &COtdrUnitSpec::GetPowerMonitorWavelengths, value);
    return listed != 0 ? listed : CPowerMonitorValidGram::SetWavelength(value);
}

int32_t CLightSourceSyncGram::SetWavelength(uint16_t value)
{
    const int32_t listed = CheckListedWavelength(GetOwner(), &COtdrUnitSpec::GetLightSourceWavelengths, value);
    return listed != 0 ? listed : CLightSourceValidGram::SetWavelength(value);
}

int32_t CNotifySyncGram::OnAverageEnd(int32_t value)
{
    CNotifyValidGram::OnAverageEnd(value);
    return 0;
}

int32_t CPrintSyncGram::ExecutePrint()
{
    // A non-zero Valid result takes precedence, so 501 appears only for a print that Valid
    // accepted.
    const int32_t result = CPrintValidGram::ExecutePrint();
    if (result != 0) {
        return result;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    return status.IsRealtimeRunning() || status.IsAveragingRunning() ? kPrintDuringMeasurement : 0;
}
