/*
 * Keeps a multicore project in a fixed array of 100 entries and finds the entry for a fibre number
 * and core by arithmetic on the project settings. The settings therefore decide which entries
 * belong to the project, and ForEachEntry visits just those for comparing, counting and copying.
 * Entry 0 is the model for the others: its settings can be copied whole, or collected into the
 * wavelength records and applied to traces of the same wavelength. Initialise has to run first,
 * because it links the entries to this project.
 */
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include "trace/model/AcquisitionParameter.h"
#include "trace/model/TraceServices.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kMaxFileNameRule = 9;
constexpr int32_t kMulticoreMaxWavelengthCount = 4;
constexpr int32_t kMulticoreMaxFiberNumber = 9999;
constexpr int32_t kMulticoreMaxCoreIndex = 7;
constexpr int32_t kMaxGroupSize = 10;

} // namespace

bool CMulticoreFiberProjectDataBase::Initialise(const char* rootPath)
{
    settings_ = Settings{};
    // Follows the reset, which would wipe the path. A refused path does not stop the set-up; it
    // only shows in the result.
    const bool pathStored = SetRootPath(rootPath);
    for (CMulticoreFiber& entry : entries_) {
        // The entry keeps a pointer to this object, so the project must stay at the same address
        // while its entries are in use.
        entry.SetProjectDataBase(this);
        entry.Initialise();
    }
    wavelengths_ = {};
    groups_.Clear();
    // Comes last because it reads the freshly initialised entry 0 and needs the emptied records to
    // fill from the front.
    CollectWavelengthSettings();
    return pathStored;
}

void CMulticoreFiberProjectDataBase::Backup()
{
    backup_ = settings_;
    for (CMulticoreFiber& entry : entries_) {
        entry.Backup();
    }
    groups_.Backup();
}

void CMulticoreFiberProjectDataBase::Restore()
{
    settings_ = backup_;
    for (CMulticoreFiber& entry : entries_) {
        entry.Restore();
    }
    groups_.Restore();
}

bool CMulticoreFiberProjectDataBase::SetDataPresent(int32_t flag)
{
    settings_.dataPresent = static_cast<uint8_t>(flag);
    if (flag == 0) {
        // Covers the whole array, not just the fibres now in the project, so entries that a later
        // change of fibre or core count brings in are reset too.
        for (CMulticoreFiber& entry : entries_) {
            entry.ClearTraceData();
            entry.SetMeasured(0);
            for (int32_t i = 0; i < CMulticoreFiber::kPowerMeterCount; ++i) {
                entry.GetPowerMeterData(i)->Initialise();
            }
            entry.GetInspecProbe()->Initialise();
        }
    }
    return true;
}

bool CMulticoreFiberProjectDataBase::SetRootPath(const char* path)
{
    if (path == nullptr || std::strlen(path) >= kPathSize) {
        return false;
    }
    return StoreText(settings_.rootPath, path);
}

bool CMulticoreFiberProjectDataBase::SetFolder(const char* folder)
{
    return StoreText(settings_.folder, folder);
}

bool CMulticoreFiberProjectDataBase::SetProjectFileName(const char* name)
{
    return StoreText(settings_.projectFileName, name);
}

bool CMulticoreFiberProjectDataBase::SetDateTime(uint32_t low, uint32_t high)
{
    settings_.dateTime = JoinDateTime(low, high);
    return true;
}

bool CMulticoreFiberProjectDataBase::SetShortText(const char* text)
{
    return StoreText(settings_.shortText, text);
}

bool CMulticoreFiberProjectDataBase::SetProjectName(const char* name)
{
    return StoreText(settings_.projectName, name);
}

bool CMulticoreFiberProjectDataBase::SetFileNameRule(int32_t rule)
{
    if (rule < 0 || rule > kMaxFileNameRule) {
        return false;
    }
    settings_.fileNameRule = static_cast<uint16_t>(rule);
    return true;
}

bool CMulticoreFiberProjectDataBase::SetWavelengthCount(int32_t count)
{
    // A negative count would make every walk over the traces empty.
    if (count < 0 || count > kMulticoreMaxWavelengthCount) {
        return false;
    }
    // Raising the count from 1 to 2 copies trace 0 to trace 1 in all 100 entries. Lowering it
    // copies nothing and leaves the settings of the dropped traces in place.
    if (count > settings_.wavelengthCount) {
        for (CMulticoreFiber& entry : entries_) {
            entry.CopyTraceSettings(0, count - 1);
        }
    }
    settings_.wavelengthCount = count;
    return true;
}

bool CMulticoreFiberProjectDataBase::SetFirstFiberNumber(int32_t number)
{
    if (number < 1 || number > kMulticoreMaxFiberNumber) {
        return false;
    }
    settings_.firstFiber = number;
    return true;
}

bool CMulticoreFiberProjectDataBase::SetFiberCount(int32_t count)
{
    if (count < 1 || count > kEntryCount) {
        return false;
    }
    settings_.fiberCount = count;
    return true;
}

bool CMulticoreFiberProjectDataBase::SetMaxCoreIndex(int32_t index)
{
    if (index < 0 || index > kMulticoreMaxCoreIndex) {
        return false;
    }
    // Entries are not moved: with first fibre 1, fibre 3 core 0 is entry 2 while the highest core
    // index is 0, but entry 8 once it is 3.
    settings_.maxCoreIndex = static_cast<uint16_t>(index);
    return true;
}

bool CMulticoreFiberProjectDataBase::SetGroupSize(int32_t size)
{
    if (size < 1 || size > kMaxGroupSize) {
        return false;
    }
    settings_.groupSize = static_cast<uint16_t>(size);
    // With more than one core the effective size is 1, so the fibre count stays as it is.
    // Otherwise it is rounded down, but to no less than one group: for size 10, 96 fibres become
    // 90 and 5 become 10. SetFiberCount does not round, so a count set afterwards may again be no
    // multiple.
    const int32_t group = GetEffectiveGroupSize();
    const int32_t count = settings_.fiberCount;
    if (count % group != 0) {
        settings_.fiberCount = group * std::max(1, count / group);
    }
    return true;
}

CMulticoreFiber* CMulticoreFiberProjectDataBase::GetFiberEntry(int32_t fiberNumber, int32_t coreIndex)
{
    if (fiberNumber < settings_.firstFiber || fiberNumber > GetLastFiberNumber() || coreIndex < 0 ||
        coreIndex > settings_.maxCoreIndex) {
        return nullptr;
    }
    // Cores of one fibre lie side by side. With first fibre 1 and highest core index 3, fibre 3
    // core 2 gives (3 - 1) * 4 + 2 = 10. The settings allow products above 100, and GetFiber turns
    // those indexes into null.
    const int32_t index = (fiberNumber - settings_.firstFiber) * (settings_.maxCoreIndex + 1) + coreIndex;
    return GetFiber(index);
}

CMulticoreFiber* CMulticoreFiberProjectDataBase::GetFiber(int32_t n)
{
    return n >= 0 && n < kEntryCount ? &entries_[static_cast<size_t>(n)] : nullptr;
}

template <typename Visit>
void CMulticoreFiberProjectDataBase::ForEachEntry(Visit visit)
{
    for (int32_t number = settings_.firstFiber; number <= GetLastFiberNumber(); ++number) {
        for (int32_t core = 0; core <= settings_.maxCoreIndex; ++core) {
            // The null test matters: 96 fibres with two cores make 192 pairs, and the pairs from
            // index 100 on have no entry and are skipped.
            if (CMulticoreFiber* entry = GetFiberEntry(number, core)) {
                visit(*entry);
            }
        }
    }
}

int32_t CMulticoreFiberProjectDataBase::TracesInUse() const
{
    // Keeping the result within 0 to 4 is what lets the loops below use GetTrace(i) without a null
    // test.
    return std::clamp(settings_.wavelengthCount, 0, kMulticoreMaxWavelengthCount);
}

void CMulticoreFiberProjectDataBase::CheckSettingsDiffer()
{
    const CMulticoreFiber* first = FirstEntry();
    ForEachEntry([&](CMulticoreFiber& entry) {
        // The flag is only ever raised here. A 1 from an earlier check stays, even if the entries
        // match again, until it is set to 0 elsewhere.
        if (entry.HasDifferentSettings(TracesInUse(), first)) {
            settings_.settingsDiffer = 1;
        }
    });
}

int32_t CMulticoreFiberProjectDataBase::CountFibersJudged(int32_t judgement)
{
    int32_t count = 0;
    ForEachEntry([&](CMulticoreFiber& entry) {
        // Entries not fully measured fall into none of the three counts, so passed, failed and
        // unjudged together can be less than the total. Each core counts as an entry of its own.
        if (entry.IsFullyMeasured() && entry.GetJudgement() == judgement) {
            ++count;
        }
    });
    return count;
}

void CMulticoreFiberProjectDataBase::ApplyAcquisitionOptions(CAcquisitionParameter& parameters) const
{
    parameters.SetFlagD(settings_.plugCheck);
    parameters.SetFlagE(settings_.autoSearch);
    parameters.SetFlagG(settings_.fiberInUseAlarm);
}

void CMulticoreFiberProjectDataBase::CollectWavelengthSettings()
{
    CMulticoreFiber* first = FirstEntry();
    if (first == nullptr) {
        return;
    }
    for (int32_t i = 0; i < TracesInUse(); ++i) {
        const CMulticoreFiberTrace* trace = first->GetTrace(i);
        const int32_t wavelength = trace->GetAcquisitionParameter()->GetWavelength();
        const CMulticoreFiberAnalysisParameter& analysis = *trace->GetAnalysisParameter();
        for (WavelengthRecord& record : wavelengths_) {
            // Takes the first record that is free or already has this wavelength. For traces with
            // wavelengths A, B, A the third overwrites record 0, so the later trace wins. Records
            // are not emptied first, and a new wavelength is dropped when all four are taken by
            // others.
            if (record.inUse != 0 && record.wavelength != wavelength) {
                continue;
            }
            record.inUse = 1;
            record.wavelength = wavelength;
            record.groupIndex = analysis.GetGroupIndex();
            record.backscatter = analysis.GetBackscatterCoefficient();
            record.sectionLoss = analysis.GetSectionLossThreshold();
            record.totalLoss = analysis.GetTotalLossThreshold();
            break;
        }
    }
}

void CMulticoreFiberProjectDataBase::ApplyWavelengthSettings()
{
    ForEachEntry([&](CMulticoreFiber& entry) {
        for (int32_t i = 0; i < TracesInUse(); ++i) {
            CMulticoreFiberTrace* trace = entry.GetTrace(i);
            const int32_t wavelength = trace->GetAcquisitionParameter()->GetWavelength();
            for (const WavelengthRecord& record : wavelengths_) {
                // Records fill from the front, so the first free one ends the search. A trace
                // whose wavelength has no record keeps its settings.
                if (record.inUse == 0) {
                    break;
                }
                if (record.wavelength == wavelength) {
                    CMulticoreFiberAnalysisParameter& analysis = *trace->GetAnalysisParameter();
                    analysis.SetGroupIndex(record.groupIndex);
                    analysis.SetBackscatterCoefficient(record.backscatter);
                    analysis.SetSectionLossThreshold(record.sectionLoss);
                    analysis.SetTotalLossThreshold(record.totalLoss);
                    break;
                }
            }
        }
    });
}

void CMulticoreFiberProjectDataBase::CopyFirstFiberSettings()
{
    const CMulticoreFiber* first = FirstEntry();
    // The walk includes the first entry, so CopySettingsFrom must cope with being given its own
    // object.
    ForEachEntry([&](CMulticoreFiber& entry) { entry.CopySettingsFrom(first); });
}

const CMulticoreFiberProjectDataBase::WavelengthRecord* CMulticoreFiberProjectDataBase::GetWavelengthRecord(int32_t n) const
{
    return n >= 0 && n < kWavelengthRecords ? &wavelengths_[static_cast<size_t>(n)] : nullptr;
}
