// The traces of the current multi-fibre project entry (File 61 and the
// multi-fibre save of one trace), the rerouting project file (file type 13)
// and the rerouting trace of the current fibre and phase.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileErrorCode.h"
#include "fileio/project/FileIoDazUrarUvod.h"
#include "fileio/project/ReroutingProjectRecords.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/file/FileTaskServices.h"
#include "grams/file/FileTextLines.h"
#include "grams/file/ProjectPaths.h"
#include "grams/file/ProjectTraceSlots.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingDataManager.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

// Saves the traces of the current project entry, the rerouting project and the trace of the
// current rerouting fibre. The single-trace saves build name and path first, then test the folder
// or medium, and end in SaveTraceFile. SaveEntryTrace finds its item by the master slot of the
// waveform manager, and SaveEntryTraces moves that slot and the selected wavelength from trace to
// trace and puts both back afterwards. The project save fills a record from the gram and writes it
// through the shared work buffer, under its lock.
constexpr int32_t kReroutingTraceEmpty = 999;
// Ample for the longest name: two numbers of 11 characters, two underscores, the phase letter and
// ".SOR" make 29.
constexpr size_t kReroutingTraceNameSize = 64;

} // namespace

// Handed to the project writer as its progress callback; it shows nothing.
void CFileFileGram::ReroutingSaveProgress(int32_t /*done*/, int32_t /*total*/) {}

// Called once, after a project was written without error.
void CFileFileGram::ReroutingSaveFinished() {}

int32_t CFileFileGram::SaveEntryTrace(int32_t reanalyse)
{
    CGram* owner = GetOwner();
    CMulticoreFiber* entry = owner != nullptr ? FindCurrentProjectEntry(*owner) : nullptr;
    CNormalWaveformManager* manager = owner != nullptr ? owner->GetNormalWaveformManager() : nullptr;
    const CMulticoreFiberTrace* item =
        entry != nullptr && manager != nullptr ? entry->GetTrace(manager->GetMasterIndex()) : nullptr;
    // A missing owner, manager, entry or trace item ends here too, with the same message as a name
    // that is refused.
    if (item == nullptr || !IsAcceptableName(item->GetFileName())) {
        return kMsgPathNameTooLong;
    }
    char folder[kProjectPathSize];
    char path[kProjectPathSize];
    if (!BuildCurrentTraceFolder(*owner, folder) || !JoinTwoPaths(folder, item->GetFileName(), path)) {
        return kMsgPathNameTooLong;
    }
    // Tested before the analysis, so no work is done for a folder that cannot take the file.
    if (lumidoc::util::TestPathKind(folder, 4) == 0) {
        return kMsgMediumNotRecognized;
    }
    // Runs before the save so that the file gets the new results. Without an analysis gram of the
    // expected type the trace is saved as it stands.
    if (reanalyse == 1) {
        CGram* analysisContainer = GetFileTaskServices().GetAnalysisContainer();
        auto* analysis = analysisContainer != nullptr
                             ? dynamic_cast<CAnalysisAnalysisGram*>(analysisContainer->GetAnalysisGram())
                             : nullptr;
        if (analysis != nullptr) {
            analysis->ReanalyzeTraces();
        }
    }
    // A trace file of the name is replaced only by a whole new one.
    const CFileAccessBusyScope busy;
    const int32_t result = SaveTraceFile(path);
    // Cleared whether or not the save succeeded.
    GetInstrumentStatus().SetFileAccessFlag(0);
    return result;
}

int32_t CFileFileGram::RunFunction61()
{
    // The base step only: the Valid step's own File 0 would save the active
    // trace once more before the loop.
    const int32_t base = CFileBaseGram::RunFunction61();
    // An error of the base step is returned as it is, and no trace is saved.
    return base != 0 ? base : SaveEntryTraces();
}

// Saves every slot that holds data and stops at the first error, which it returns. A missing
// owner, manager, record or project gives 0, as does an entry without data.
int32_t CFileFileGram::SaveEntryTraces()
{
    CGram* owner = GetOwner();
    CNormalWaveformManager* manager = owner != nullptr ? owner->GetNormalWaveformManager() : nullptr;
    CMulticoreWaveformViewer* record = owner != nullptr ? owner->GetMulticoreTraceRecord() : nullptr;
    const CMulticoreFiberProjectDataBase* project = owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    if (manager == nullptr || record == nullptr || project == nullptr) {
        return 0;
    }
    // Kept so that the user's selection is the same after the loop as before it.
    const int32_t keptSlot = manager->GetMasterIndex();
    const int32_t keptIndex = record->GetSelectedWavelength();
    // Bounded by the number of traces an entry can hold, whatever count the project reports.
    const int32_t traces = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
    int32_t result = 0;
    for (int32_t slot = 0; slot < traces; ++slot) {
        const IWaveform* trace = owner->GetWaveformAt(slot);
        if (trace == nullptr || !trace->HasData()) {
            continue;
        }
        // Master slot and selected wavelength must name the same trace before the save starts, as
        // both describe what is current.
        manager->SetMasterIndex(slot, true);
        record->SetSelectedWavelength(slot);
        result = ExecuteSave();
        GetInstrumentStatus().SetFileAccessBusy(false);
        // Leaves the loop and not the function, so the selection below is restored after an error
        // too.
        if (result != 0) {
            break;
        }
    }
    manager->SetMasterIndex(keptSlot, true);
    record->SetSelectedWavelength(keptIndex);
    return result;
}

int32_t CFileFileGram::SaveReroutingProject(const char* path)
{
    // The settings are saved first, even when the medium then turns out to be missing.
    SaveReroutingSettings();
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    const CFileAccessBusyScope busy;
    // The record is a member used again for each save; the reset keeps data of an earlier project
    // out of this one.
    reroutingRecord_->Reset();
    if (!translate_.StoreReroutingProject(GetOwner(), reroutingRecord_.get())) {
        return kFileErrorWrite;
    }
    // The writer puts the new container in place only when it is whole; a
    // failed save keeps an older file of the name as it was.
    const std::lock_guard held(GetSharedWorkBufferLock());
    // Declared after the lock, so file and writer are destroyed before the work buffer is
    // released.
    CFileCacheInterface file;
    CFileIoDazUrarUvod writer;
    writer.Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file, lumidoc::util::GetReroutingFolder(),
                  &CFileFileGram::ReroutingSaveProgress);
    int32_t result = 0;
    if (!writer.WriteProject(*reroutingRecord_, path, result)) {
        // The writer may fail without giving a reason; the general write error then keeps the
        // result from reading as success.
        return result != 0 ? result : kFileErrorWrite;
    }
    ReroutingSaveFinished();
    return 0;
}

bool CFileFileGram::BuildReroutingTraceName(char* name, size_t size)
{
    CGram* owner = GetOwner();
    CReroutingBaseGram* rerouting = owner != nullptr ? owner->GetReroutingGram() : nullptr;
    const CReroutingDataManager* manager = owner != nullptr ? owner->GetReroutingDataManager() : nullptr;
    if (rerouting == nullptr) {
        return false;
    }
    // With 12 and 3 as the two numbers and phase setting 0 the name is "12_3_a.SOR", or "12_a.SOR"
    // when there are no cores or no manager. Any other phase setting gives "b".
    const char* phase = rerouting->GetFunction17() == 0 ? "a" : "b";
    // Fibres split into cores carry the core number in the name.
    const bool numbered = manager != nullptr && manager->GetMaxCoreIndex() != 0;
    const int written = numbered ? std::snprintf(name, size, "%d_%d_%s.SOR", rerouting->GetFunction0(),
                                                 rerouting->GetFunction1(), phase)
                                 : std::snprintf(name, size, "%d_%s.SOR", rerouting->GetFunction0(), phase);
    // snprintf returns the length the full name needs, so a name that was cut is refused.
    return written > 0 && static_cast<size_t>(written) < size;
}

// Adds no test of its own; the checks are those of SaveReroutingTrace.
int32_t CFileFileGram::SaveReroutingTraceChecked()
{
    return SaveReroutingTrace();
}

// Tests in a fixed order: trace data, name and path, then the medium. Nothing is written until all
// three have passed, and each has its own result code.
int32_t CFileFileGram::SaveReroutingTrace()
{
    CGram* owner = GetOwner();
    const IWaveform* trace = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
    if (trace == nullptr || !trace->HasData()) {
        return kReroutingTraceEmpty;
    }
    char name[kReroutingTraceNameSize];
    char path[kProjectPathSize];
    if (!BuildReroutingTraceName(name, sizeof name) ||
        !JoinTwoPaths(lumidoc::util::GetReroutingFolder(), name, path)) {
        return kMsgPathNameTooLong;
    }
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    return SaveTraceFile(path);
}
