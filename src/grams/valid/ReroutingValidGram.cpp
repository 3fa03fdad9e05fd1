/*
 * Keeps the rerouting settings in step with the rerouting data manager and the trace record, both
 * reached through the owner. Most getters read one of those two objects and fall back to 0 without
 * it, while setters go through the base class and then renew the values that depend on the new
 * one. That chain runs from functions 40 and 46 to function 29, on to the fibre count, and from
 * there to functions 5 and 7. Changes of the shown phase are passed on to the Analysis gram.
 */
#include "grams/valid/ReroutingValidGram.h"

#include "grams/valid/ReroutingRomGram.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "trace/markers/IEventList.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingDataManager.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kReroutingMaxEntries = 100;  // function 5
constexpr int32_t kReroutingMaxCores = 10;     // function 7; function 6 while 29 is 0
constexpr int32_t kReroutingLastGroupSize = 10; // function 40 of rule 2
constexpr uint16_t kReroutingShowBoth = 1;     // functions 18 and 19

// The six thresholds of the trace in use, as the manager's judgement takes them.
std::array<int32_t, CReroutingDataManager::kJudgementLimits> ReadReroutingThresholds(const IEventList& events)
{
    // GetFunction25 hands these to the manager by position, so moving an entry changes which limit
    // it sets.
    return {events.GetSpliceLossThreshold(),  events.GetReturnLossThreshold(), events.GetSplitterLossThreshold(),
            events.GetSectionLossThreshold(), events.GetTotalLossThreshold(),  events.GetReflectiveLossThreshold()};
}

// A value of the data manager; 0 without one.
template <typename Result>
Result ReadReroutingManager(const CReroutingDataManager* manager, Result (CReroutingDataManager::*get)() const)
{
    return manager != nullptr ? (manager->*get)() : Result{};
}

} // namespace

void RegisterReroutingValidGram()
{
    RegisterGramForEveryKind(kAreaRerouting, &MakeGram<CReroutingValidGram>);
    RegisterGramKind(kAreaRerouting, GramKind::Rom, &MakeGram<CReroutingRomGram>);
}

CReroutingDataManager* CReroutingValidGram::Manager() const
{
    return GetOwner() != nullptr ? GetOwner()->GetReroutingDataManager() : nullptr;
}

CReroutingWaveformViewer* CReroutingValidGram::TraceRecord() const
{
    return GetOwner() != nullptr ? GetOwner()->GetReroutingTraceRecord() : nullptr;
}

void CReroutingValidGram::SelectAnalysisTrace(uint16_t noGram)
{
    CGram* owner = GetOwner();
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    if (analysis == nullptr) {
        return;
    }
    CReroutingBaseGram* rerouting = owner->GetReroutingGram();
    // The phase is asked of the container's Rerouting gram, not of this object. The fallback
    // differs by caller: 1 after RunFunction13, 0 from the setters of functions 18 and 19.
    analysis->SetFunction55(rerouting == nullptr ? noGram : (rerouting->GetFunction17() != 0 ? 1 : 0));
}

// ---- The trace record ----

int32_t CReroutingValidGram::GetFunction0()
{
    const CReroutingWaveformViewer* record = TraceRecord();
    return record != nullptr ? record->GetSelectedFiber() : 0;
}

int32_t CReroutingValidGram::GetFunction1()
{
    const CReroutingWaveformViewer* record = TraceRecord();
    return record != nullptr ? record->GetSelectedCore() : 0;
}

uint16_t CReroutingValidGram::GetFunction17()
{
    const CReroutingWaveformViewer* record = TraceRecord();
    return static_cast<uint16_t>(record != nullptr ? record->GetSelectedPhase() : 0);
}

uint16_t CReroutingValidGram::GetFunction12()
{
    CReroutingDataManager* manager = Manager();
    // The entry is the one for the fibre and core selected in the trace record; both read 0
    // without a record.
    const CReroutingFiberParameter* entry = manager != nullptr ? manager->GetFiberEntry(GetFunction0(), GetFunction1()) : nullptr;
    if (entry == nullptr) {
        return 0;
    }
    // A measured phase outranks the flag: 2 when some phase is measured, 1 when only the fibre
    // flag is set, 0 for neither.
    if (entry->IsAnyPhaseMeasured()) {
        return 2;
    }
    return entry->GetFiberFlag() != 0 ? 1 : 0;
}

// ---- Derived values ----

int32_t CReroutingValidGram::SetFunction5(uint16_t value)
{
    int32_t fibres = std::clamp<int32_t>(value, 1, kReroutingMaxEntries);
    // Fibres times cores per fibre may not pass 100. With function 6 at 8, 100 / 8 gives 12, so a
    // request of 20 becomes 12.
    fibres = std::min(fibres, kReroutingMaxEntries / GetFunction6());
    const int32_t result = CReroutingBaseGram::SetFunction5(static_cast<uint16_t>(fibres));
    // Function 7 follows function 5 but has its own cap of 10: 12 fibres leave 12 in function 5
    // and 10 in function 7. A failed store of 5 leaves 7 alone.
    return result != 0 ? result : SetFunction7(static_cast<uint16_t>(fibres));
}

uint16_t CReroutingValidGram::GetFunction6()
{
    const uint16_t highestCore = GetFunction29();
    return highestCore == 0 ? kReroutingMaxCores : static_cast<uint16_t>(highestCore + 1);
}

int32_t CReroutingValidGram::SetFunction7(uint16_t value)
{
    return CReroutingBaseGram::SetFunction7(static_cast<uint16_t>(std::clamp<int32_t>(value, 1, kReroutingMaxCores)));
}

int32_t CReroutingValidGram::SetFiberCount(int32_t value)
{
    // Function 5 is derived from the count only while 29 is 0, when function 6 reads 10. A count
    // of 25 then gives (25 + 9) / 10 = 3.
    if (GetFunction29() == 0) {
        const int64_t perFibre = GetFunction6();
        // The 64-bit sum cannot overflow for a count near the top of the int32_t range.
        const int64_t fibres = (static_cast<int64_t>(value) + perFibre - 1) / perFibre;
        // Clamped before narrowing, so a large count does not wrap to a small one; SetFunction5
        // then applies its own range, which turns 0 into 1.
        SetFunction5(static_cast<uint16_t>(std::clamp<int64_t>(fibres, 0, UINT16_MAX)));
    }
    // The selection restarts at the manager's first fibre number, which need not be 0, and at core
    // 0.
    SetFunction0(GetFirstFiberNumber());
    SetFunction1(0);
    return CReroutingBaseGram::SetFiberCount(value);
}

int32_t CReroutingValidGram::SetFunction29(uint16_t value)
{
    const int32_t result = CReroutingBaseGram::SetFunction29(value);
    // Storing the same count again reruns the steps that depend on 29: function 5 is derived anew
    // while 29 reads 0, and the fibre and core selection is reset in either case.
    return result != 0 ? result : SetFiberCount(GetFiberCount());
}

void CReroutingValidGram::ApplyFunction40()
{
    if (GetFunction46() == 0) {
        SetFunction29(0);
        return;
    }
    const int32_t groupSize = GetFunction40();
    // A group size of 8 gives a highest core index of 7; sizes of 1 or 11 give 0.
    SetFunction29(static_cast<uint16_t>(groupSize >= 2 && groupSize <= kReroutingLastGroupSize ? groupSize - 1 : 0));
}

int32_t CReroutingValidGram::SetFunction40(int32_t value)
{
    CReroutingBaseGram::SetFunction40(value);
    ApplyFunction40();
    return 0;
}

int32_t CReroutingValidGram::GetFunction40()
{
    // While 46 is 0 the stored size is not shown and 10 is answered, which also gives
    // GetFunction41 a divisor that is not zero.
    return GetFunction46() != 0 ? Data().ReroutingValue16 : kReroutingLastGroupSize;
}

int32_t CReroutingValidGram::SetFunction46(uint16_t value)
{
    // ApplyFunction40 reads 46 back through its getter, so the base set has to come first.
    CReroutingBaseGram::SetFunction46(value);
    ApplyFunction40();
    return 0;
}

int32_t CReroutingValidGram::GetFunction41()
{
    const int32_t fibres = GetFiberCount();
    // While 46 is 0 the divisor is the fixed 10 and the remainder is dropped, so 25 fibres give 2.
    // Otherwise the fibre count is answered unchanged.
    return GetFunction46() == 0 ? fibres / GetFunction40() : fibres;
}

int32_t CReroutingValidGram::GetFunction47()
{
    // With 46 set, a count of 12 and a group size of 8 give 96. While 46 is 0 the count itself is
    // answered, because 41 times 40 would lose the remainder: 25 fibres would come back as 20.
    return GetFunction46() == 0 ? GetFiberCount() : GetFunction41() * GetFunction40();
}

uint16_t CReroutingValidGram::GetFunction36()
{
    CReroutingDataManager* manager = Manager();
    if (manager == nullptr) {
        return kNoCurrentIndex;
    }
    uint16_t index = manager->GetViewSetting3();
    // 255 stands for no current index and must pass through before the limit below, which would
    // turn it into a real index.
    if (index == kNoCurrentIndex) {
        return index;
    }
    const uint16_t last = static_cast<uint16_t>(GetFunction29() + 1);
    // With 46 set the index may run from 0 to 29 + 1, so with 29 at 7 an index of 12 becomes 8.
    // While 46 is 0 only index 0 is left.
    const uint16_t corrected = GetFunction46() == 0 ? 0 : std::min(index, last);
    if (corrected != index) {
        // This getter also writes: the corrected index goes back to the manager, so its setting
        // agrees with the answer.
        manager->SetViewSetting3(corrected);
        index = corrected;
    }
    return index;
}

// ---- Steps and the shown trace ----

int32_t CReroutingValidGram::RunFunction13()
{
    const int32_t result = CReroutingBaseGram::RunFunction13();
    if (result != 0) {
        return result;
    }
    SelectAnalysisTrace(1);
    return 0;
}

int32_t CReroutingValidGram::RunFunction14()
{
    const int32_t result = CReroutingBaseGram::RunFunction14();
    if (result != 0) {
        return result;
    }
    // Realtime is stopped only after the base step has succeeded, and a container without an
    // Acquisition gram is no error.
    if (CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr) {
        acquisition->StopRealtime();
    }
    return 0;
}

int32_t CReroutingValidGram::SetFunction18(uint16_t value)
{
    const int32_t result = CReroutingBaseGram::SetFunction18(value);
    // Only a successful store of 1 goes on to the trace number, the marker and the scale; other
    // values end with the base result.
    if (result != 0 || value != kReroutingShowBoth) {
        return result;
    }
    SelectAnalysisTrace(0);
    CGram* owner = GetOwner();
    if (CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr) {
        analysis->DeleteFreeMarker();
    }
    if (CDisplayBaseGram* display = owner != nullptr ? owner->GetDisplayGram() : nullptr) {
        display->InitializeScale();
    }
    return 0;
}

int32_t CReroutingValidGram::SetFunction19(uint16_t value)
{
    const int32_t result = CReroutingBaseGram::SetFunction19(value);
    // Selects the trace as function 18 does, but leaves the free marker and the display scale
    // alone.
    if (result == 0 && value == kReroutingShowBoth) {
        SelectAnalysisTrace(0);
    }
    return result;
}

int32_t CReroutingValidGram::ShowPhase(int32_t stored, uint16_t value)
{
    // The callers run their base setter while building the argument, so this is its result, and a
    // failed store leaves the shown phase as it was.
    if (stored != 0) {
        return stored;
    }
    SetFunction17(value);
    if (CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr) {
        // Uses the new value directly instead of reading function 17 back, because that getter
        // answers from the trace record.
        analysis->SetFunction55(value != 0 ? 1 : 0);
    }
    return 0;
}

int32_t CReroutingValidGram::SetFunction23(uint16_t value)
{
    return ShowPhase(CReroutingBaseGram::SetFunction23(value), value);
}

int32_t CReroutingValidGram::SetFunction38(uint16_t value)
{
    return ShowPhase(CReroutingBaseGram::SetFunction38(value), value);
}

// ---- Manager values ----

uint16_t CReroutingValidGram::GetFunction20()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetJudgementOn);
}

uint16_t CReroutingValidGram::GetFunction21()
{
    CReroutingDataManager* manager = Manager();
    if (manager == nullptr || manager->GetJudgementOn() == 0) {
        return 0;
    }
    // The answer is the mode plus 1, which keeps 0 free for judgement switched off: mode 0 gives
    // 1, and modes 1 and 2 give 2 or 3.
    switch (manager->GetJudgementMode()) {
    case 0: return 1;
    case 1:
    case 2: {
        CMenuBaseGram* menu = GetOwner()->GetMenuGram();
        // The menu's marker mode decides between modes 1 and 2, whichever was stored, and the
        // choice is written back to the manager. The owner needs no null check here, since the
        // manager was reached through it.
        const uint16_t mode = menu != nullptr && menu->GetMarkerMode() != 0 ? 2 : 1;
        manager->SetJudgementMode(mode);
        return static_cast<uint16_t>(mode + 1);
    }
    default: return 0;
    }
}

int32_t CReroutingValidGram::GetFunction22()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetJudgementThreshold);
}

uint16_t CReroutingValidGram::GetFunction25()
{
    CReroutingDataManager* manager = Manager();
    const IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
    const IEventList* events = viewer != nullptr ? viewer->GetEventList() : nullptr;
    if (manager == nullptr) {
        return 0;
    }
    // The current trace's thresholds go into the manager before it is asked about a change.
    // Without an event list the limits it already holds stay in place.
    if (events != nullptr) {
        const auto thresholds = ReadReroutingThresholds(*events);
        for (int32_t i = 0; i < CReroutingDataManager::kJudgementLimits; ++i) {
            manager->SetJudgementLimit(i, thresholds[static_cast<size_t>(i)]);
        }
    }
    return manager->IsJudgementChanged() ? 1 : 0;
}

int32_t CReroutingValidGram::GetFirstFiberNumber()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetFirstFiberNumber);
}

int32_t CReroutingValidGram::GetFiberCount()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetFiberCount);
}

uint16_t CReroutingValidGram::GetFunction29()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetMaxCoreIndex);
}

uint16_t CReroutingValidGram::GetFunction42()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetListSetting1);
}

uint16_t CReroutingValidGram::GetFunction43()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetListSetting2);
}

uint16_t CReroutingValidGram::GetFunction44()
{
    const CReroutingDataManager* manager = Manager();
    // Only a flag of exactly 1 counts as set; other values read 0.
    return manager != nullptr && manager->GetListFlag1() == 1 ? 1 : 0;
}

uint16_t CReroutingValidGram::GetFunction45()
{
    const CReroutingDataManager* manager = Manager();
    return manager != nullptr && manager->GetListFlag2() == 1 ? 1 : 0;
}

uint16_t CReroutingValidGram::GetFunction46()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetProjectSetting);
}

int32_t CReroutingValidGram::GetPhaseTraceCount()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetWavelengthCount);
}

int32_t CReroutingValidGram::GetLastFiberNumber()
{
    return ReadReroutingManager(Manager(), &CReroutingDataManager::GetLastFiberNumber);
}

// ---- List-column tables ----

uint16_t CReroutingValidGram::GetColumnEntry(int32_t table, uint16_t index)
{
    const CReroutingDataManager* manager = Manager();
    // Tested before the manager, so an index beyond the table reads the end mark even without one,
    // while a valid index then reads 0.
    if (index > kLastColumnIndex) {
        return kColumnEnd;
    }
    if (manager == nullptr) {
        return 0;
    }
    // An end mark hides what is stored behind it: with 11 at index 2, index 5 reads 11 whatever it
    // holds.
    for (int32_t lower = 0; lower < index; ++lower) {
        if (manager->GetListColumn(lower, table) == kColumnEnd) {
            return kColumnEnd;
        }
    }
    return manager->GetListColumn(index, table);
}

int32_t CReroutingValidGram::SetColumnEntry(int32_t table, uint16_t index, uint16_t value)
{
    CReroutingDataManager* manager = Manager();
    if (index > kLastColumnIndex) {
        return kColumnRefused;
    }
    if (manager == nullptr) {
        return 0;
    }
    manager->SetListColumn(value, index, table);
    if (value == kColumnEnd) {
        // An end mark written at index 5 also overwrites 6 and 7, so a later value at 5 does not
        // bring their old entries back.
        for (int32_t later = index + 1; later <= kLastColumnIndex; ++later) {
            manager->SetListColumn(kColumnEnd, later, table);
        }
    }
    return 0;
}

// ---- Synchronisation ----

int32_t CReroutingValidGram::SyncFromManager()
{
    const CReroutingDataManager* manager = Manager();
    if (manager == nullptr) {
        return 0;
    }
    SetFunction0(manager->GetFirstFiberNumber());
    if (CMulticoreWaveformViewer* multicore = GetOwner()->GetMulticoreTraceRecord()) {
        multicore->SetSelectedCore(0);
    }
    SetFiberCount(manager->GetFiberCount());
    const uint16_t highestCore = manager->GetMaxCoreIndex();
    SetFunction29(highestCore);
    // With 46 set, a highest core of 7 gives group size 8, which ApplyFunction40 turns back into
    // 7, so functions 40 and 29 agree. A highest core of 0 leaves the group size untouched.
    if (highestCore != 0) {
        SetFunction40(highestCore + 1);
    }
    return 0;
}
