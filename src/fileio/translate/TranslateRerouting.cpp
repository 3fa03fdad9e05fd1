// The rerouting project copies: the rerouting data manager into the records
// of a project container before a save, and the records back after a load.
// Both directions walk the same way: settings, list view, judgement, then
// every fibre core with the first trace of each phase (the container keeps
// one trace per phase).

#include "fileio/translate/Translate.h"

#include "fileio/project/ReroutingProjectRecords.h"
#include "params/Gram.h"
#include "trace/rerouting/ReroutingDataManager.h"

namespace {

// Sizes the trace array in the walk, bounds the phase loops in both directions and is stored as
// each fibre's phase count, so these stay equal.
constexpr int32_t kReroutingCopyPhases = 2;

// Calls copy(entry, record, fibre number, core index, phase traces) for every
// fibre core of the data manager; false at the first missing record, entry
// or phase trace.
template <typename Copy>
bool WalkReroutingEntries(CReroutingDataManager& manager, CReroutingDazUrarUvodParams& settings, Copy&& copy)
{
    // The shape of the walk comes from the data manager in both directions. On a load these reads
    // follow LoadReroutingSettings, so the first fibre number and the core count are already those
    // of the file.
    const int32_t count = manager.GetEntryCount();
    const int32_t first = manager.GetFirstFiberNumber();
    // The highest index must be 0 or more, because the core count divides the record index below.
    const int32_t cores = manager.GetMaxCoreIndex() + 1;
    for (int32_t i = 0; i < count; ++i) {
        // Cores of one fibre are neighbours in the record row. With first fibre 1 and 2 cores,
        // record 3 is fibre 1 + 3 / 2 = 2, core 3 % 2 = 1.
        const int32_t fiberNumber = first + i / cores;
        const int32_t coreIndex = i % cores;
        CReroutingFiberDataParams* record = settings.GetFiberData(i);
        CReroutingFiberParameter* entry = manager.GetFiberEntry(fiberNumber, coreIndex);
        if (record == nullptr || entry == nullptr) {
            return false;
        }
        // All phase traces are looked up before copy runs, so a fibre core with a missing trace is
        // not copied in part. The cores before it stay copied.
        CReroutingFiberTrace* traces[kReroutingCopyPhases] = {};
        for (int32_t phase = 0; phase < kReroutingCopyPhases; ++phase) {
            CReroutingFiberPhaseParameter* phaseEntry = entry->GetPhase(phase);
            traces[phase] = phaseEntry != nullptr ? phaseEntry->GetTrace(0) : nullptr;
            if (traces[phase] == nullptr) {
                return false;
            }
        }
        // The traces handed over are never null, which is why the callbacks use them without a
        // check. The result of the walk tells only whether everything was found.
        copy(*entry, *record, fiberNumber, coreIndex, traces);
    }
    return true;
}

} // namespace

// Copies the manager into the project records. The null checks stand here and in the walk; the
// Store helpers have none and rely on them. When the walk returns false, the settings, view,
// judgement and the fibre cores before the gap are already in the records.
bool CTranslate::StoreReroutingProject(CGram* gram, CReroutingProject* projectFile)
{
    if (gram == nullptr || projectFile == nullptr || gram->GetReroutingDataManager() == nullptr) {
        return false;
    }
    CReroutingDataManager* manager = gram->GetReroutingDataManager();
    CReroutingDazUrarUvodParams* settings = projectFile->GetSettings();
    CReroutingCommonSetupParams* setup = settings->GetCommonSetup();
    StoreReroutingSettings(manager, gram, settings);
    StoreReroutingView(manager, gram, setup->GetViewParams());
    StoreReroutingJudgement(manager, gram, setup->GetJudgementParams());
    // The callback writes the fibre head first and then, phase by phase, the wave values and the
    // overview. It captures this only to reach the member helpers and is not kept after the walk.
    return WalkReroutingEntries(*manager, *settings,
                                [this](CReroutingFiberParameter& entry, CReroutingFiberDataParams& record,
                                       int32_t fiberNumber, int32_t coreIndex, CReroutingFiberTrace** traces) {
                                    StoreReroutingFiber(&entry, fiberNumber, kReroutingCopyPhases, coreIndex, &record);
                                    for (int32_t phase = 0; phase < kReroutingCopyPhases; ++phase) {
                                        StoreReroutingWave(traces[phase], fiberNumber, phase, coreIndex,
                                                           record.GetWave(phase));
                                        StoreReroutingOverview(traces[phase]->GetOverviewPoints(),
                                                               record.GetOverview(phase));
                                    }
                                });
}

// The mirror of StoreReroutingProject, with the same walk and the copies reversed. The walk only
// looks up entries and traces and creates none, so a fibre core the manager can't supply ends the
// load with false, with the settings and earlier cores already changed.
bool CTranslate::LoadReroutingProject(CGram* gram, CReroutingProject* projectFile)
{
    if (gram == nullptr || projectFile == nullptr || gram->GetReroutingDataManager() == nullptr) {
        return false;
    }
    CReroutingDataManager* manager = gram->GetReroutingDataManager();
    CReroutingDazUrarUvodParams* settings = projectFile->GetSettings();
    CReroutingCommonSetupParams* setup = settings->GetCommonSetup();
    // Has to come before the walk, which takes its fibre numbering and core count from the manager
    // that this call updates.
    LoadReroutingSettings(manager, gram, settings);
    LoadReroutingView(manager, gram, setup->GetViewParams());
    LoadReroutingJudgement(manager, gram, setup->GetJudgementParams());
    return WalkReroutingEntries(*manager, *settings,
                                [this](CReroutingFiberParameter& entry, CReroutingFiberDataParams& record,
                                       int32_t fiberNumber, int32_t coreIndex, CReroutingFiberTrace** traces) {
                                    LoadReroutingFiber(&entry, fiberNumber, kReroutingCopyPhases, coreIndex, &record);
                                    for (int32_t phase = 0; phase < kReroutingCopyPhases; ++phase) {
                                        LoadReroutingWave(traces[phase], fiberNumber, phase, coreIndex,
                                                          record.GetWave(phase));
                                        LoadReroutingOverview(traces[phase]->GetOverviewPoints(),
                                                              record.GetOverview(phase));
                                    }
                                });
}

// ---- Store groups ----

bool CTranslate::StoreReroutingSettings(CReroutingDataManager* manager, CGram*, CReroutingDazUrarUvodParams* record)
{
    // Feeds both the flag and the range text, so they agree: 0 gives flag 0, any other index gives
    // 1. LoadReroutingSettings uses only the text; the flag and the fibre record count are not
    // read back there.
    const int32_t maxCore = manager->GetMaxCoreIndex();
    record->SetWavelengthCount(manager->GetWavelengthCount());
    record->SetProjectSetting(manager->GetProjectSetting());
    record->SetFirstFiberNumber(manager->GetFirstFiberNumber());
    record->SetFiberCount(manager->GetFiberCount());
    record->SetCoresInUse(maxCore != 0 ? 1 : 0);
    record->SetCoreRange(record->GetCoreRangeText(maxCore));
    record->SetFiberRecordCount(manager->GetEntryCount());
    return true;
}

bool CTranslate::StoreReroutingView(CReroutingDataManager* manager, CGram*, CReroutingCommonViewParams* record)
{
    record->SetListSetting1(manager->GetListSetting1());
    record->SetListSetting2(manager->GetListSetting2());
    record->SetListFlag1(manager->GetListFlag1());
    record->SetListFlag2(manager->GetListFlag2());
    for (int32_t row = 0; row < CReroutingCommonViewParams::kRowCount; ++row) {
        for (int32_t column = 0; column < CReroutingCommonViewParams::kColumnCount; ++column) {
            // The column comes before the row in the arguments, though the row is the outer loop.
            // LoadReroutingView uses the same order, and both must change together.
            record->SetColumn(manager->GetListColumn(column, row), column, row);
        }
    }
    record->SetViewSetting1(manager->GetViewSetting1());
    record->SetViewSetting2(manager->GetViewSetting2());
    record->SetViewSetting3(manager->GetViewSetting3());
    return true;
}

bool CTranslate::StoreReroutingJudgement(CReroutingDataManager* manager, CGram*, CReroutingJudgementParams* record)
{
    record->SetJudgementOn(manager->GetJudgementOn());
    record->SetMode(manager->GetJudgementMode());
    record->SetThreshold(manager->GetJudgementThreshold());
    // The record's own limit count bounds the loop here and in LoadReroutingJudgement, so both
    // directions move the same set.
    for (int32_t i = 0; i < CReroutingJudgementParams::kLimitCount; ++i) {
        record->SetLimit(i, manager->GetJudgementLimit(i));
    }
    return true;
}

// The number, core index and phase count describe the record's place and come from the walk. Only
// the flag and the value are data of the fibre, and only these two return in LoadReroutingFiber.
bool CTranslate::StoreReroutingFiber(CReroutingFiberParameter* fiber, int32_t fiberNumber, int32_t phaseCount,
                                     int32_t coreIndex, CReroutingFiberDataParams* record)
{
    record->SetFiberNumber(fiberNumber);
    record->SetCoreIndex(coreIndex);
    record->SetPhaseCount(phaseCount);
    record->SetFiberFlag(fiber->GetFiberFlag());
    record->SetFiberValue(fiber->GetFiberValue());
    return true;
}

bool CTranslate::StoreReroutingWave(CReroutingFiberTrace* trace, int32_t, int32_t, int32_t,
                                    CReroutingWaveDataPts* record)
{
    // The 64-bit pair is split into two 32-bit values, low half first: 0x0000000200000001 is
    // stored as 1 and 2. LoadReroutingWave hands them back in the same order.
    const uint64_t pair = trace->GetValuePair();
    record->SetMeasured(trace->IsMeasured() ? 1 : 0);
    record->SetValuePair(static_cast<uint32_t>(pair), static_cast<uint32_t>(pair >> 32));
    return true;
}

bool CTranslate::StoreReroutingOverview(CReroutingOverviewDataPoints* overview, CReroutingFiberOverviewDataPts* record)
{
    const int32_t count = overview->GetLevelCount();
    // The levels are copied only once the record has accepted the count, so they are never written
    // against a refused size. A refusal is not reported to the caller.
    if (record->SetCount(count)) {
        record->SetLevels(overview->GetLevels(), count);
    }
    return true;
}

// ---- Load groups ----

bool CTranslate::LoadReroutingSettings(CReroutingDataManager* manager, CGram*, CReroutingDazUrarUvodParams* record)
{
    manager->SetWavelengthCount(record->GetWavelengthCount());
    manager->SetProjectSetting(record->GetProjectSetting());
    manager->SetFirstFiberNumber(record->GetFirstFiberNumber());
    manager->SetFiberCount(record->GetFiberCount());
    // The file keeps the core range as text, so it is looked up to get the index back, the reverse
    // of GetCoreRangeText in the store. From this index the walk derives its number of cores.
    manager->SetMaxCoreIndex(record->GetCoreRangeIndex(record->GetCoreRange()));
    return true;
}

bool CTranslate::LoadReroutingView(CReroutingDataManager* manager, CGram*, CReroutingCommonViewParams* record)
{
    manager->SetListSetting1(record->GetListSetting1());
    manager->SetListSetting2(record->GetListSetting2());
    manager->SetListFlag1(record->GetListFlag1());
    manager->SetListFlag2(record->GetListFlag2());
    for (int32_t row = 0; row < CReroutingCommonViewParams::kRowCount; ++row) {
        for (int32_t column = 0; column < CReroutingCommonViewParams::kColumnCount; ++column) {
            // Reads and writes with column before row, matching the store; swapping them on one
            // side would transpose the list view.
            manager->SetListColumn(record->GetColumn(column, row), column, row);
        }
    }
    manager->SetViewSetting1(record->GetViewSetting1());
    manager->SetViewSetting2(record->GetViewSetting2());
    manager->SetViewSetting3(record->GetViewSetting3());
    return true;
}

bool CTranslate::LoadReroutingJudgement(CReroutingDataManager* manager, CGram*, CReroutingJudgementParams* record)
{
    manager->SetJudgementOn(record->GetJudgementOn());
    manager->SetJudgementMode(record->GetMode());
    manager->SetJudgementThreshold(record->GetThreshold());
    for (int32_t i = 0; i < CReroutingJudgementParams::kLimitCount; ++i) {
        manager->SetJudgementLimit(i, record->GetLimit(i));
    }
    return true;
}

bool CTranslate::LoadReroutingFiber(CReroutingFiberParameter* fiber, int32_t, int32_t, int32_t,
                                    CReroutingFiberDataParams* record)
{
    fiber->SetFiberFlag(record->GetFiberFlag());
    // Narrows the stored value to a switch: 1 stays 1, and anything else, such as 0 or 2, becomes
    // 0. The fibre number and core index in the record are not compared with the walk's; position
    // alone pairs record and entry.
    fiber->SetFiberValue(record->GetFiberValue() == 1 ? 1 : 0);
    return true;
}

bool CTranslate::LoadReroutingWave(CReroutingFiberTrace* trace, int32_t, int32_t, int32_t,
                                   CReroutingWaveDataPts* record)
{
    // Any nonzero value counts as measured, though StoreReroutingWave writes only 0 or 1.
    trace->SetMeasured(record->GetMeasured() != 0);
    trace->SetValuePair(record->GetFirstValue(), record->GetSecondValue());
    return true;
}

bool CTranslate::LoadReroutingOverview(CReroutingOverviewDataPoints* overview, CReroutingFiberOverviewDataPts* record)
{
    const int32_t count = record->GetCount();
    // The overview must take the new level count before the levels are copied in with that same
    // count. If it refuses, the copy is skipped and the load carries on with the next phase or
    // fibre core.
    if (overview->SetLevelCount(count)) {
        overview->SetLevels(record->GetValues(), count);
    }
    return true;
}
