#include "grams/file/MultiFiberFileGram.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileTextLines.h"
#include "grams/file/ProjectPaths.h"
#include "grams/file/ProjectTraceSlots.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/FileUtil.h"
#include "platform/values/FileNameByRule.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kMultiFiberFileFileKind = 0;
constexpr int32_t kMultiFiberFileDeleteKind = 1;
constexpr uint16_t kMultiFiberFileGroupSetUp = 1;
constexpr uint16_t kMultiFiberFileSorType = 1;
constexpr uint16_t kMultiFiberFileStateOpen = 1;
constexpr uint16_t kMultiFiberFileNoWavelength = 0xFFFF;

std::atomic<ProjectSetupEndHook> projectSetupEndHook{nullptr};

// Calls the set-up end hook when the set-up ends, whichever way.
class ProjectSetupEndScope {
public:
    ProjectSetupEndScope() = default;
    ~ProjectSetupEndScope()
    {
        if (ProjectSetupEndHook hook = projectSetupEndHook.load()) {
            hook();
        }
    }
    ProjectSetupEndScope(const ProjectSetupEndScope&) = delete;
    ProjectSetupEndScope& operator=(const ProjectSetupEndScope&) = delete;
};

int32_t MultiFiberTracesPerFiber(const CMulticoreFiberProjectDataBase& project)
{
    return std::clamp(project.GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
}

// The settings kept with a project trace go to the slot it was loaded into.
void ApplyProjectTraceSettings(const CMulticoreFiberProjectDataBase& project, const CMulticoreFiberTrace& item,
                               IWaveformViewer& viewer)
{
    if (CAcquisitionParameter* acquisition = viewer.GetAcquisitionParameter()) {
        project.ApplyAcquisitionOptions(*acquisition);
    }
    IEventList* events = viewer.GetEventList();
    if (events == nullptr) {
        return;
    }
    const CMulticoreFiberAnalysisParameter& analysis = *item.GetAnalysisParameter();
    events->SetApproximationMethod(analysis.GetEventTableMethod(), false);
    events->SetOptionFlag(analysis.GetOptionFlag() != 0);
    events->SetSpliceLossThreshold(analysis.GetSpliceLossThreshold());
    events->SetReturnLossThreshold(analysis.GetReturnLossThreshold());
    events->SetSplitterLossThreshold(analysis.GetSplitterLossThreshold());
    events->SetSectionLossThreshold(analysis.GetSectionLossThreshold());
    events->SetReflectiveLossThreshold(analysis.GetReflectiveLossThreshold());
    events->SetTotalLossThreshold(analysis.GetTotalLossThreshold());
}

void ResetEntryResults(CMulticoreFiber& entry)
{
    for (int32_t n = 0; n < CMulticoreFiber::kPowerMeterCount; ++n) {
        entry.GetPowerMeterData(n)->Initialise();
    }
    entry.GetInspecProbe()->Initialise();
}

// The entry's measured trace path of item n; 645 when it does not fit, 614
// when it is no regular file.
int32_t EntryTracePath(const char* folder, const CMulticoreFiberTrace& item, char* path)
{
    if (!JoinTwoPaths(folder, item.GetFileName(), path)) {
        return kMsgUnknownFileOrFolder;
    }
    return IsProjectRegularFile(path) ? 0 : kMsgUnknownFileOrFolder;
}

} // namespace

void SetProjectSetupEndHook(ProjectSetupEndHook hook)
{
    projectSetupEndHook.store(hook);
}

CMultiFiberFileGram::CMultiFiberFileGram(CGram* owner)
    : CMultiFiberValidGram(owner), sor_(std::make_unique<CSorVer2>())
{
}

CMultiFiberFileGram::~CMultiFiberFileGram() = default;

CFileFileGram* CMultiFiberFileGram::FileGram() const
{
    return GetOwner() != nullptr ? dynamic_cast<CFileFileGram*>(GetOwner()->GetFileGram()) : nullptr;
}

bool CMultiFiberFileGram::CurrentTraceFolder(char* folder)
{
    return GetOwner() != nullptr && Project() != nullptr && BuildCurrentTraceFolder(*GetOwner(), folder);
}

bool CMultiFiberFileGram::CheckMedium()
{
    return true;
}

int32_t CMultiFiberFileGram::SetProjectState(uint16_t value)
{
    const int32_t valid = CMultiFiberValidGram::SetProjectState(value);
    if (valid != 0 || value != kMultiFiberFileStateOpen || GetOwner() == nullptr) {
        return valid;
    }
    char folder[kProjectPathSize];
    CFileBaseGram* file = GetOwner()->GetFileGram();
    if (file != nullptr && CurrentTraceFolder(folder)) {
        file->SetDrive(GetFunction29());
    }
    return 0;
}

int32_t CMultiFiberFileGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 15: return RunFunction15();
    case 23: return RunFunction23();
    case 44: return RunFunction44();
    case 53: return RunFunction53();
    default: return CMultiFiberValidGram::RunFunction(function);
    }
}

int32_t CMultiFiberFileGram::RunFunctionWithValue(uint16_t function, uint16_t value)
{
    return function == 38 ? RunFunction38(value) : CMultiFiberValidGram::RunFunctionWithValue(function, value);
}

int32_t CMultiFiberFileGram::RunFunction15()
{
    if (const int32_t valid = CMultiFiberValidGram::RunFunction15(); valid != 0) {
        return valid;
    }
    char folder[kProjectPathSize];
    if (!CurrentTraceFolder(folder)) {
        return kMsgPathNameTooLong;
    }
    CGram* owner = GetOwner();
    const CMulticoreFiberProjectDataBase* project = Project();
    CMulticoreFiber* entry = CurrentEntry();
    for (int32_t item = 0; entry != nullptr && item < MultiFiberTracesPerFiber(*project); ++item) {
        const CMulticoreFiberTrace& trace = *entry->GetTrace(item);
        if (trace.GetDataFlag() == 0) {
            continue;
        }
        char path[kProjectPathSize];
        if (const int32_t missing = EntryTracePath(folder, trace, path); missing != 0) {
            return missing;
        }
        if (const int32_t loaded = LoadProjectTraceIntoSlot(*owner, *sor_, translate_, path, trace.GetFileName(), item);
            loaded != 0) {
            return loaded;
        }
        if (IWaveformViewer* viewer = owner->GetWaveformViewerAt(item)) {
            ApplyProjectTraceSettings(*project, trace, *viewer);
        }
    }
    return 0;
}

int32_t CMultiFiberFileGram::CreateProjectTraceFolder()
{
    char folder[kProjectPathSize];
    if (!CurrentTraceFolder(folder)) {
        return kMsgInvalidFileName;
    }
    int32_t result = 0;
    {
        const CFileAccessBusyScope busy;
        if (lumidoc::util::TestPathKind(folder, 4) == 0) {
            // A failed creation is told now: the saves into it would fail later.
            if (const uint16_t made = GetFirstFileAccessor()->MakeDirectory(folder); made != 0) {
                result = CFileValidGram::MapAccessorError(made, kMultiFiberFileFileKind);
            }
        }
    }
    GetInstrumentStatus().SetFileAccessFlag(0);
    return result;
}

int32_t CMultiFiberFileGram::ReleaseProjectMeasurements()
{
    CMulticoreFiberProjectDataBase* project = Project();
    if (project == nullptr) {
        return 0;
    }
    const int32_t first = project->GetFirstFiberNumber();
    for (int32_t fiber = first; fiber <= project->GetLastFiberNumber(); ++fiber) {
        for (int32_t core = 0; core <= project->GetMaxCoreIndex(); ++core) {
            if (CMulticoreFiber* entry = project->GetFiberEntry(fiber, core)) {
                entry->SetMeasured(0);
                entry->ClearTraceData();
                ResetEntryResults(*entry);
            }
        }
    }
    if (CMulticoreWaveformViewer* record = TraceRecord()) {
        record->Clear();
    }
    // The folder to empty is named after the project: never one above it.
    const std::string name = project->GetProjectName();
    if (name.empty() || !CMultiFiberAnalysisGram::IsSafeProjectName(name.c_str())) {
        return kMsgInvalidFileName;
    }
    project->SetProjectFileName((name + ".MPJ").c_str());
    char folder[kProjectPathSize];
    if (!CurrentTraceFolder(folder)) {
        return kMsgInvalidFileName;
    }
    {
        const CFileAccessBusyScope busy;
        if (lumidoc::util::TestPathKind(folder, 4) != 0) {
            lumidoc::util::RemoveTree(folder);
        }
    }
    return CreateProjectTraceFolder();
}

int32_t CMultiFiberFileGram::RunFunction23()
{
    const ProjectSetupEndScope setupEnds;
    if (const int32_t valid = CMultiFiberValidGram::RunFunction23(); valid != 0) {
        return valid;
    }
    CMulticoreFiberProjectDataBase* project = Project();
    CFileFileGram* file = FileGram();
    char path[kProjectPathSize];
    if (project == nullptr || file == nullptr ||
        !BuildProjectFilePath(project->GetRootPath(), project->GetFolder(), project->GetProjectFileName(), path)) {
        return kMsgPathNameTooLong;
    }
    GetInstrumentStatus().SetFileAccessFlag(0);
    if (GetFunction56() != kMultiFiberFileGroupSetUp) {
        const int32_t saved = file->SaveMultiFiberProject();
        return saved != 0 ? saved : CreateProjectTraceFolder();
    }
    return RunGroupSetUp();
}

int32_t CMultiFiberFileGram::RunGroupSetUp()
{
    CMulticoreFiberProjectDataBase& project = *Project();
    const std::string drive = project.GetRootPath();
    const std::string baseName = project.GetProjectName();
    const std::string oldFile = drive + project.GetFolder() + "/" + baseName;
    if (lumidoc::util::TestPathKind((oldFile + ".MPJ").c_str(), 16) != 0) {
        lumidoc::util::RemoveFile((oldFile + ".MPJ").c_str());
        lumidoc::util::RemoveFile((oldFile + ".CSV").c_str());
    }
    const std::string folder = std::string(project.GetFolder()) + "/" + baseName;
    project.SetFolder(folder.c_str());
    const std::string groupFolder = drive + folder;
    if (lumidoc::util::TestPathKind(groupFolder.c_str(), 4) == 0) {
        GetFirstFileAccessor()->MakeDirectory(groupFolder.c_str());
    }
    const int32_t first = project.GetFirstFiberNumber();
    const int32_t count = project.GetFiberCount();
    const int32_t overallFirst = GetCurrentFiber();
    const int32_t overallCount = GetFiberCount();
    const int32_t groups = GetGroupCount();
    int32_t pending = 0;
    for (int32_t g = 0; g < groups; ++g) {
        if (const int32_t saved =
                SetUpGroupProject(baseName.c_str(), first + g * count, count, overallFirst, overallCount);
            saved != 0) {
            return saved;
        }
        pending = CreateProjectTraceFolder();
    }
    GetFirstFileAccessor()->ListDirectory(groupFolder.c_str());
    char firstProject[kProjectPathSize];
    const int written = std::snprintf(firstProject, sizeof firstProject, "%s/%s_%d_%d.MPJ", groupFolder.c_str(),
                                      baseName.c_str(), first, first + count - 1);
    if (written > 0 && static_cast<size_t>(written) < sizeof firstProject) {
        FileGram()->LoadMultiFiberProject(firstProject);
    }
    return pending;
}

int32_t CMultiFiberFileGram::SetUpGroupProject(const char* baseName, int32_t first, int32_t count,
                                               int32_t overallFirst, int32_t overallCount)
{
    CMulticoreFiberProjectDataBase& project = *Project();
    CMulticoreWaveformViewer* record = TraceRecord();
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    const int32_t last = first + count - 1;
    char name[CMulticoreFiberProjectDataBase::kFileNameSize];
    std::snprintf(name, sizeof name, "%s_%d_%d", baseName, first, last);
    project.SetProjectName(name);
    const std::string fileName = std::string(name) + ".MPJ";
    project.SetProjectFileName(fileName.c_str());
    project.SetFirstFiberNumber(first);
    if (record != nullptr) {
        record->SetSelectedFiber(first);
    }
    for (int32_t fiber = first; fiber <= last; ++fiber) {
        CMulticoreFiber* entry = project.GetFiberEntry(fiber, 0);
        if (entry == nullptr) {
            continue;
        }
        entry->SetMeasured(0);
        entry->ClearTraceData();
        ResetEntryResults(*entry);
        for (int32_t item = 0; item < MultiFiberTracesPerFiber(project); ++item) {
            const uint16_t wavelength =
                acquisition != nullptr ? acquisition->GetWavelengthListEntry(static_cast<uint16_t>(item))
                                       : kMultiFiberFileNoWavelength;
            char traceName[CMulticoreFiberTrace::kFileNameSize] = {};
            lumidoc::values::ComposeFileNameByRule(project.GetFileNameRule(), fiber, 0, 0, wavelength, name,
                                                   traceName, static_cast<int32_t>(sizeof traceName),
                                                   kMultiFiberFileSorType, 1, "_");
            entry->GetTrace(item)->SetFileName(traceName);
        }
    }
    // Fibres of the block outside the overall range are not to be measured.
    const int32_t overallLast = overallFirst + overallCount - 1;
    int32_t from = 0;
    int32_t to = -1;
    if (first < overallFirst) {
        from = first;
        to = std::min(overallFirst - 1, last);
    } else if (overallLast < last) {
        from = std::max(overallLast + 1, first);
        to = last;
    }
    for (int32_t fiber = from; fiber <= to; ++fiber) {
        if (CMulticoreFiber* entry = project.GetFiberEntry(fiber, 0)) {
            entry->SetMeasured(1);
        }
    }
    return FileGram()->SaveMultiFiberProject();
}

int32_t CMultiFiberFileGram::RunFunction38(uint16_t value)
{
    if (const int32_t valid = CMultiFiberValidGram::RunFunctionWithValue(38, value); valid != 0 || value != 1) {
        return valid;
    }
    char folder[kProjectPathSize];
    if (!CurrentTraceFolder(folder)) {
        return kMsgPathNameTooLong;
    }
    const CMulticoreFiberProjectDataBase* project = Project();
    CMulticoreFiber* entry = CurrentEntry();
    if (entry == nullptr) {
        return kMsgUnknownFileOrFolder;
    }
    // Every measured file must be there before one is deleted.
    const int32_t traces = MultiFiberTracesPerFiber(*project);
    char paths[CMulticoreFiber::kTraceCount][kProjectPathSize] = {};
    for (int32_t item = 0; item < traces; ++item) {
        const CMulticoreFiberTrace& trace = *entry->GetTrace(item);
        if (trace.GetDataFlag() != 0) {
            if (const int32_t missing = EntryTracePath(folder, trace, paths[item]); missing != 0) {
                return missing;
            }
        }
    }
    for (int32_t item = 0; item < traces; ++item) {
        if (paths[item][0] == '\0') {
            continue;
        }
        if (const uint16_t deleted = GetFirstFileAccessor()->DeleteFile(paths[item]); deleted != 0) {
            return CFileValidGram::MapAccessorError(deleted, kMultiFiberFileDeleteKind);
        }
    }
    ResetEntryResults(*entry);
    char pictureName[kFiberFileNameSize] = {};
    BuildFiberFileName(pictureName, sizeof pictureName);
    char picture[kProjectPathSize];
    const int written = std::snprintf(picture, sizeof picture, "%s/%s/%s/%s", project->GetRootPath(),
                                      project->GetFolder(), project->GetProjectName(), pictureName);
    if (written < 0 || static_cast<size_t>(written) >= sizeof picture || !IsProjectRegularFile(picture)) {
        return kMsgUnknownFileOrFolder;
    }
    if (const uint16_t deleted = GetFirstFileAccessor()->DeleteFile(picture); deleted != 0) {
        return CFileValidGram::MapAccessorError(deleted, kMultiFiberFileDeleteKind);
    }
    return 0;
}

int32_t CMultiFiberFileGram::RunFunction44()
{
    if (const int32_t valid = CMultiFiberValidGram::RunFunction44(); valid != 0) {
        return valid;
    }
    char drive[kProjectPathSize] = {};
    char folder[kProjectPathSize] = {};
    char name[kProjectPathSize] = {};
    GetFunction45(drive, sizeof drive);
    GetFunction46(folder, sizeof folder);
    GetFunction47(name, sizeof name);
    char path[kProjectPathSize];
    CFileFileGram* file = FileGram();
    if (file == nullptr || !BuildProjectFilePath(drive, folder, name, path)) {
        return kMsgPathNameTooLong;
    }
    return file->LoadMultiFiberProject(path);
}

int32_t CMultiFiberFileGram::RunFunction53()
{
    CFiberScopeBaseGram* fiberScope = GetOwner() != nullptr ? GetOwner()->GetFiberScopeGram() : nullptr;
    const int32_t saved = fiberScope != nullptr ? fiberScope->RunFunction(FiberScopeFunction::SavePicture) : 0;
    CMultiFiberValidGram::RunFunction53();
    return saved;
}
