#include "grams/file/ProjectTraceSlots.h"

#include "fileio/io/FileInterface.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/translate/Translate.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/file/ProjectPaths.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/FileUtil.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kProjectSlotLoadAllTraces = 4;
constexpr int16_t kProjectSlotLoadSorReader = 1;
constexpr uint16_t kProjectSlotLoadSorType = 1;

void EmptyTraceSlot(IWaveformViewer* viewer)
{
    if (viewer == nullptr) {
        return;
    }
    viewer->Clear();
    if (!viewer->IsZoomStepValid()) {
        viewer->ZoomWholeTrace();
    }
}

int32_t ProjectTracesPerFiber(const CMulticoreFiberProjectDataBase& project)
{
    return std::clamp(project.GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
}

} // namespace

void SelectTraceSlotAndClearOthers(CGram& container, int32_t keep)
{
    CNormalWaveformManager* manager = container.GetNormalWaveformManager();
    if (manager == nullptr) {
        return;
    }
    const int32_t active = manager->GetMasterIndex();
    if (active != keep) {
        if (CNormalWaveformViewer* kept = manager->GetViewer(keep)) {
            CAnalysisAnalysisGram::CopyViewState(manager->GetViewer(active), kept);
        }
        manager->SetMasterIndex(keep, true);
    }
    for (int32_t slot = 0; slot < INormalWaveformManager::kSlotViewers; ++slot) {
        if (slot != keep) {
            EmptyTraceSlot(manager->GetViewer(slot));
        }
    }
}

bool BuildCurrentTraceFolder(CGram& container, char* folder)
{
    const CMulticoreFiberProjectDataBase* project = container.GetMulticoreProjectDataBase();
    if (project == nullptr) {
        folder[0] = '\0';
        return false;
    }
    return BuildProjectTraceFolder(project->GetRootPath(), project->GetFolder(), project->GetProjectFileName(),
                                   folder);
}

bool IsProjectRegularFile(const char* path)
{
    uint64_t size = 0;
    return lumidoc::util::GetRegularFileSize(path, size);
}

int32_t LoadProjectTraceIntoSlot(CGram& container, CSorVer2& sor, CTranslate& translate, const char* path,
                                 const char* name, int32_t slot)
{
    IOtdrFileIo* io = GetOtdrFileIo(kProjectSlotLoadSorReader);
    if (io == nullptr) {
        return kMsgFailedToOpenFile;
    }
    {
        const std::lock_guard held(GetSharedWorkBufferLock());
        sor.Initialize();
        CFileInterface file;
        io->Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
        int32_t error = 0;
        if (!io->Read(sor, path, error)) {
            return error != 0 ? error : kMsgFailedToOpenFile;
        }
    }
    int32_t code = 0;
    if (!translate.CheckFileData(&sor, code, 1)) {
        return code != 0 ? code : kMsgFailedToOpenFile;
    }
    const auto held = container.LockGuard();
    IWaveformViewer* viewer = container.GetWaveformViewerAt(slot);
    const uint16_t language = ReadSetting(container.GetMiscGram(), &CMiscBaseGram::GetLanguage);
    if (viewer == nullptr || !translate.LoadTraceFromFile(&sor, viewer, name, language, kProjectSlotLoadSorType, &container)) {
        EmptyTraceSlot(viewer);
        return kMsgFailedToOpenFile;
    }
    return 0;
}

bool LoadProjectTracesIntoSlots(int32_t traceIndex, CGram& container, CSorVer2& sor)
{
    // The slots are emptied and filled under the trace-data lock (the
    // container's), taken before the work buffer's.
    const auto held = container.LockGuard();
    SelectTraceSlotAndClearOthers(container, traceIndex == kProjectSlotLoadAllTraces ? 0 : traceIndex);
    if (traceIndex == kProjectSlotLoadAllTraces) {
        return true;
    }
    char folder[kProjectPathSize];
    if (!BuildCurrentTraceFolder(container, folder)) {
        return false;
    }
    CMulticoreFiber* entry = FindCurrentProjectEntry(container);
    const CMulticoreFiberProjectDataBase* project = container.GetMulticoreProjectDataBase();
    if (entry == nullptr) {
        return true;
    }
    CTranslate translate;
    for (int32_t item = 0; item < ProjectTracesPerFiber(*project); ++item) {
        const CMulticoreFiberTrace* trace = entry->GetTrace(item);
        if (item == traceIndex || trace == nullptr || trace->GetDataFlag() == 0) {
            continue;
        }
        char path[kProjectPathSize];
        if (!JoinTwoPaths(folder, trace->GetFileName(), path) || !IsProjectRegularFile(path)) {
            continue;
        }
        // A trace that cannot be read is left out; the measurement goes on.
        LoadProjectTraceIntoSlot(container, sor, translate, path, trace->GetFileName(), item);
    }
    return true;
}
