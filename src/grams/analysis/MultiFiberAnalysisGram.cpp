/*
 * Keeps the multi-fibre project record, the trace viewer's selected fibre and core, and the area's
 * settings in step. Position requests all end in SetFunction0 and SelectCore: a group step (2) or
 * a step within a group (3) becomes a plain step (1), which carries cores into fibres and wraps at
 * the project's ends. Changes to numbering, count, tape or grouping return to the first fibre, and
 * outside preparation the first fibre's settings may then be copied to the rest. The two group
 * flags are shared, atomic state that records a pending move to a neighbouring project.
 */
#include "grams/analysis/MultiFiberAnalysisGram.h"

#include "grams/analysis/NotifyAnalysisGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/FileNameByRule.h"
#include "platform/values/StorageMedia.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::atomic<uint8_t> MultiFiberPreviousGroupFlag{0};
std::atomic<uint8_t> MultiFiberNextGroupFlag{0};
std::atomic<uint8_t> MultiFiberAllTracesFlag{0};

namespace {

constexpr int32_t kMultiFiberRefused = 1;
constexpr uint16_t kMultiFiberPreparing = 1;    // MultiFiber function 34
constexpr int32_t kMultiFiberMaxFibers = 100;
constexpr int32_t kMultiFiberMaxFirstFiber = 9900;
constexpr size_t kMultiFiberNameCut = 20;       // the project name keeps 19 bytes
constexpr size_t kMultiFiberFileNameLimit = 256;
constexpr char kMultiFiberProjectExtension[] = ".MPJ";
constexpr char kMultiFiberInternalFolder[] = "/MPJ";
constexpr int32_t kMultiFiberTraceNameLimit = 257;

// Steps arrive as unsigned words but may be negative: 0xFFFFFFFF is a step of -1.
int32_t MultiFiberSignedStep(uint32_t value)
{
    return static_cast<int32_t>(value);
}

void ClearGroupFlags()
{
    MultiFiberPreviousGroupFlag.store(0);
    MultiFiberNextGroupFlag.store(0);
}

} // namespace

// The extension counts toward the limit of 256, so a name may have at most 252 bytes. Null,
// control characters, path separators, colons and the two directory names are refused.
bool CMultiFiberAnalysisGram::IsSafeProjectName(const char* text)
{
    if (text == nullptr) {
        return false;
    }
    const size_t length = std::strlen(text);
    if (length + std::strlen(kMultiFiberProjectExtension) > kMultiFiberFileNameLimit) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        // The unsigned conversion keeps bytes from 0x80 up, as found in two-byte characters, from
        // turning negative and being taken for control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return std::strcmp(text, "..") != 0 && std::strcmp(text, ".") != 0;
}

// The fibre comes from the area's function 0 or from the viewer's selection, but the core is the
// viewer's in both cases. Callers must expect null when the project, the viewer or the entry is
// missing.
CMulticoreFiber* CMultiFiberAnalysisGram::EntryOf(bool byFunction0)
{
    CMulticoreFiberProjectDataBase* project = Project();
    CMulticoreWaveformViewer* record = TraceRecord();
    if (project == nullptr || record == nullptr) {
        return nullptr;
    }
    const int32_t fiber = byFunction0 ? static_cast<int32_t>(GetFunction0()) : record->GetSelectedFiber();
    return project->GetFiberEntry(fiber, record->GetSelectedCore());
}

// ---- Position ----

int32_t CMultiFiberAnalysisGram::SetFunction0(uint32_t value)
{
    // The two request values are not fibre numbers. Each raises its flag and leaves the selection
    // alone; any other value withdraws pending requests.
    if (value == kPreviousGroupRequest) {
        MultiFiberPreviousGroupFlag.store(1);
        return 0;
    }
    if (value == kNextGroupRequest) {
        MultiFiberNextGroupFlag.store(1);
        return 0;
    }
    ClearGroupFlags();
    CMulticoreWaveformViewer* record = TraceRecord();
    // While the project is being prepared no fibre is selected, yet the result is 0, so callers
    // such as GoToFirstFiber do not see a failure.
    if (GetFunction34() == kMultiFiberPreparing || record == nullptr) {
        return 0;
    }
    return record->SetSelectedFiber(static_cast<int32_t>(value)) ? 0 : kMultiFiberRefused;
}

int32_t CMultiFiberAnalysisGram::SelectCore(int32_t core)
{
    CMulticoreWaveformViewer* record = TraceRecord();
    // A missing viewer counts as a refusal here, whereas SetFunction0 answers 0 in that case.
    return record != nullptr && record->SetSelectedCore(core) ? 0 : kMultiFiberRefused;
}

// Moves by cores when the project has tapes, otherwise by fibres. The new position is worked out
// completely before anything is selected.
int32_t CMultiFiberAnalysisGram::SetFunction1(uint32_t step)
{
    CMulticoreFiberProjectDataBase* project = Project();
    CMulticoreWaveformViewer* record = TraceRecord();
    if (project == nullptr || record == nullptr) {
        return 0;
    }
    int32_t fiber = static_cast<int32_t>(GetFunction0());
    const int32_t tape = project->GetMaxCoreIndex();
    int32_t core = record->GetSelectedCore();
    const int32_t a = MultiFiberSignedStep(step);
    if (tape == 0) {
        fiber += a;
    } else {
        core += a;
        // Carries whole tapes into the fibre number. With a highest core index of 3, fibre 5, core
        // 2 and a step of 3, core 5 becomes core 1 of fibre 6; a step of -3 gives core -1, which
        // becomes core 3 of fibre 4.
        while (core < 0 || core > tape) {
            if (core < 0) {
                --fiber;
                core = tape + (core + 1);
            } else {
                ++fiber;
                core = core - tape - 1;
            }
        }
    }
    const int32_t first = project->GetFirstFiberNumber();
    // At least 1, because a count of 0 would keep the wrapping loops below from ending.
    const int32_t count = std::max(project->GetFiberCount(), 1);
    // Wraps around the project: with first fibre 1 and 10 fibres, fibre 0 becomes fibre 10.
    while (fiber < first) {
        fiber += count;
    }
    while (fiber > project->GetLastFiberNumber()) {
        fiber -= count;
    }
    const int32_t selected = SetFunction0(static_cast<uint32_t>(fiber));
    // The core is selected even if the fibre was refused; the fibre's refusal takes precedence in
    // the result.
    const int32_t cored = SelectCore(core);
    return selected != 0 ? selected : cored;
}

// Steps by whole groups: -1 with a group size of 8 is a plain step of -8. While a move to a
// neighbouring project is pending, nothing moves and the result is 0.
int32_t CMultiFiberAnalysisGram::SetFunction2(uint32_t count)
{
    if (MultiFiberPreviousGroupFlag.load() != 0 || MultiFiberNextGroupFlag.load() != 0) {
        return 0;
    }
    return SetFunction1(static_cast<uint32_t>(MultiFiberSignedStep(count) * GetFunction5()));
}

// Steps inside the current group and wraps at its ends. When the project name carries a fibre
// number suffix, crossing an end does not wrap: it raises the flag for the neighbouring project,
// if there is one, and the position stays.
int32_t CMultiFiberAnalysisGram::SetFunction3(uint32_t step)
{
    CMulticoreFiberProjectDataBase* project = Project();
    CMulticoreWaveformViewer* record = TraceRecord();
    const int32_t g = std::max<int32_t>(GetFunction5(), 1);
    if (project == nullptr || record == nullptr) {
        return 0;
    }
    const int32_t a = MultiFiberSignedStep(step);
    int32_t p = static_cast<int32_t>(GetFunction0()) - project->GetFirstFiberNumber();
    if (project->GetMaxCoreIndex() != 0) {
        // With tapes the position counts cores from the first fibre, each fibre taking one group
        // of g. With g = 4, core 2 of the second fibre is position 2 + 1 * 4 = 6.
        p = record->GetSelectedCore() + p * g;
    }
    // A step in the opposite direction only cancels the pending request; the selection does not
    // move until the next step.
    if (MultiFiberPreviousGroupFlag.load() != 0 && a > 0) {
        MultiFiberPreviousGroupFlag.store(0);
        return 0;
    }
    if (MultiFiberNextGroupFlag.load() != 0 && a < 0) {
        MultiFiberNextGroupFlag.store(0);
        return 0;
    }
    ClearGroupFlags();
    const bool suffixed = HasFiberNumberSuffix();
    int32_t n = p + a;
    // Negative positions must be dealt with before the group comparison: integer division rounds
    // toward zero, so -1 / 8 is 0 and would pass for the first group. Without a suffix, -1 becomes
    // 7 and stays in that group.
    while (n < 0) {
        if (suffixed) {
            if (HasPreviousGroupProject()) {
                MultiFiberPreviousGroupFlag.store(1);
            }
            return 0;
        }
        n += g;
    }
    if (n / g != p / g) {
        if (suffixed) {
            if (a < 0 && HasPreviousGroupProject()) {
                MultiFiberPreviousGroupFlag.store(1);
            } else if (a > 0 && HasNextGroupProject()) {
                MultiFiberNextGroupFlag.store(1);
            }
            return 0;
        }
        // Returns to the other end of the same group. With g = 8, position 7 plus 1 gives 8, then
        // 0; position 8 minus 1 gives 7, then 15. One correction is enough for steps of up to one
        // group.
        n = a >= 0 ? n - g : n + g;
    }
    // SetFunction1 takes a relative step, so the difference from the old position is passed: -7
    // for the move from 7 to 0.
    return SetFunction1(static_cast<uint32_t>(n - p));
}

int32_t CMultiFiberAnalysisGram::SetFunction8()
{
    CMulticoreFiber* entry = EntryOf(true);
    if (entry == nullptr) {
        return kMultiFiberRefused;
    }
    // Toggles the entry's measured mark: zero becomes 1, anything else becomes 0.
    return entry->SetMeasured(entry->GetMeasured() != 0 ? 0 : 1) ? 0 : kMultiFiberRefused;
}

int32_t CMultiFiberAnalysisGram::SetFunction50(uint16_t value)
{
    CMulticoreFiber* entry = EntryOf(true);
    CNormalWaveformManager* normal = GetOwner()->GetNormalWaveformManager();
    // The trace is picked by the normal manager's master index, so the flag goes to the wavelength
    // in use and not to the whole fibre.
    CMulticoreFiberTrace* trace =
        entry != nullptr && normal != nullptr ? entry->GetTrace(normal->GetMasterIndex()) : nullptr;
    if (trace == nullptr) {
        return kMultiFiberRefused;
    }
    trace->SetSecondFlag(value != 0 ? 1 : 0);
    return 0;
}

int32_t CMultiFiberAnalysisGram::SetProjectState(uint16_t value)
{
    CMultiFiberValidGram::SetProjectState(value);
    CInstrumentStatus& status = GetInstrumentStatus();
    // States 0, 2 and 3 each switch on their own status and leave the others as they are. Any
    // other value, 1 included, switches all three off. The Valid handler's result is not used.
    switch (value) {
    case 0: status.SetMultiFiberState1(true); break;
    case 2: status.SetMultiFiberState2(true); break;
    case 3: status.SetMultiFiberState3(true); break;
    default:
        status.SetMultiFiberState1(false);
        status.SetMultiFiberState2(false);
        status.SetMultiFiberState3(false);
        break;
    }
    return 0;
}

// ---- Project record ----

void CMultiFiberAnalysisGram::GoToFirstFiber()
{
    if (CMulticoreFiberProjectDataBase* project = Project()) {
        SetFunction0(static_cast<uint32_t>(project->GetFirstFiberNumber()));
    }
    SelectCore(0);
}

int32_t CMultiFiberAnalysisGram::PropagateProjectParameters()
{
    CMulticoreFiberProjectDataBase* project = Project();
    // A project that holds settings of its own per fibre keeps them.
    if (project != nullptr && project->GetSettingsDiffer() != 1 && GetFunction34() != kMultiFiberPreparing) {
        project->CopyFirstFiberSettings();
    }
    return 0;
}

int32_t CMultiFiberAnalysisGram::SetFunction28(const char* text)
{
    if (const int32_t base = CMultiFiberValidGram::SetFunction28(text); base != 0) {
        return base;
    }
    CMulticoreFiberProjectDataBase* project = Project();
    // The name becomes the project's file name and every trace file's name.
    if (project == nullptr || !IsSafeProjectName(text)) {
        return kMultiFiberRefused;
    }
    char name[kMultiFiberNameCut] = {};
    // Only the project name is shortened, to 19 bytes at a character boundary; the file name is
    // built from the full text.
    std::memcpy(name, text, strnlen(text, sizeof name));
    lumidoc::values::TruncateTextForCodePage(name, sizeof name, GetSystemCodePage());
    char fileName[kMultiFiberFileNameLimit + 1] = {};
    std::snprintf(fileName, sizeof fileName, "%s%s", text, kMultiFiberProjectExtension);
    const bool named = project->SetProjectName(name);
    return named && project->SetProjectFileName(fileName) ? 0 : kMultiFiberRefused;
}

int32_t CMultiFiberAnalysisGram::SetFunction29(uint16_t value)
{
    if (const int32_t base = CMultiFiberValidGram::SetFunction29(value); base != 0) {
        return base;
    }
    CMulticoreFiberProjectDataBase* project = Project();
    if (project == nullptr) {
        return 0;
    }
    // A medium without a known root is refused before the project's path changes. Medium 0 keeps
    // its projects in a folder of its own, the others use an empty folder.
    const char* const root = lumidoc::values::GetProjectMediumRoot(value);
    if (root == nullptr || !project->SetRootPath(root)) {
        return kMultiFiberRefused;
    }
    project->SetFolder(value == 0 ? kMultiFiberInternalFolder : "");
    return 0;
}

int32_t CMultiFiberAnalysisGram::SetFunction30(int32_t value)
{
    if (const int32_t base = CMultiFiberValidGram::SetFunction30(value); base != 0) {
        return base;
    }
    CMulticoreFiberProjectDataBase* project = Project();
    // Clamped to 1 to 9900, so a project of 100 fibres starting at the limit ends at 9999.
    if (project == nullptr || !project->SetFirstFiberNumber(std::clamp(value, 1, kMultiFiberMaxFirstFiber))) {
        return kMultiFiberRefused;
    }
    GoToFirstFiber();
    return 0;
}

int32_t CMultiFiberAnalysisGram::SetFunction31(int32_t value)
{
    const int32_t valid = CMultiFiberValidGram::SetFunction31(value);
    CMulticoreFiberProjectDataBase* project = Project();
    int32_t result = valid != 0 ? kMultiFiberRefused : 0;
    if (valid == 0 && project != nullptr) {
        const int32_t n = std::clamp(value, 1, kMultiFiberMaxFibers);
        const int32_t tape = project->GetMaxCoreIndex();
        int32_t count = n;
        if (tape > 0) {
            // With tapes the limit of 100 applies to fibres times cores. With 4 cores per fibre,
            // 20 fibres make 80 and are kept, while 30 would make 120 and are cut to 100 / 4 = 25.
            count = n * (tape + 1) <= kMultiFiberMaxFibers ? n : kMultiFiberMaxFibers / (tape + 1);
        } else {
            // Whole groups: up when they fit the project's fibres, else
            // down (97 to 100 fibres in groups of 8 make 96). The project
            // file carries the count with the group size, and opening it
            // cuts a count of no whole groups below its last fibre records.
            const int32_t g = std::max<int32_t>(GetFunction5(), 1);
            // Rounds up to a whole group: 10 fibres in groups of 8 become 16.
            const int32_t up = g * ((n + g - 1) / g);
            count = up <= kMultiFiberMaxFibers ? up : g * std::max(1, n / g);
        }
        if (!project->SetFiberCount(count)) {
            result = kMultiFiberRefused;
        }
        GoToFirstFiber();
    }
    // Runs after a refusal too; whether anything is copied depends only on the project's own
    // state.
    PropagateProjectParameters();
    return result;
}

int32_t CMultiFiberAnalysisGram::SetFunction32(uint16_t value)
{
    CMulticoreFiberProjectDataBase* project = Project();
    // The project is asked before the Valid handler, the reverse of the neighbouring handlers, so
    // a tape value the project refuses never reaches the area's setting.
    if (project == nullptr || !project->SetMaxCoreIndex(value)) {
        return kMultiFiberRefused;
    }
    const int32_t valid = CMultiFiberValidGram::SetFunction32(value);
    if (valid == 0) {
        GoToFirstFiber();
    }
    PropagateProjectParameters();
    return valid;
}

int32_t CMultiFiberAnalysisGram::SetFunction33(uint16_t value)
{
    CMultiFiberValidGram::SetFunction33(value);
    CMulticoreFiberProjectDataBase* project = Project();
    // Only the project's answer counts; the result of the Valid handler above is dropped.
    return project != nullptr && project->SetFileNameRule(value) ? 0 : kMultiFiberRefused;
}

int32_t CMultiFiberAnalysisGram::SetFunction48(uint16_t value)
{
    const int32_t valid = CMultiFiberValidGram::SetFunction48(value);
    CMulticoreFiberProjectDataBase* project = Project();
    if (valid == 0 && project != nullptr) {
        project->SetGroupSize(value);
        GoToFirstFiber();
    }
    PropagateProjectParameters();
    return valid;
}

// Runs the Valid defaults while the project is temporarily stretched to 100 fibres in groups of 10
// with every trace, then puts the count, wavelengths and grouping back. The preparing state is set
// first, which keeps SetFunction48 from copying the first fibre's settings on the way.
int32_t CMultiFiberAnalysisGram::ApplyDefaultsAroundValid()
{
    CMulticoreFiberProjectDataBase* project = Project();
    SetFunction34(kMultiFiberPreparing);
    if (project == nullptr) {
        return CMultiFiberValidGram::RunFunction(MultiFiberFunction::ApplyProjectDefaults);
    }
    // Must precede Initialise, as this is the state that function 27 with value 1 brings back.
    project->Backup();
    char medium[CMulticoreFiberProjectDataBase::kPathSize] = {};
    // The root path is copied out because the text belongs to the project that is about to be
    // initialised.
    std::snprintf(medium, sizeof medium, "%s", project->GetRootPath());
    project->Initialise(medium);
    // Read after Initialise, so the values restored at the end are the fresh project's and not
    // those of the one before.
    const int32_t fibers = project->GetFiberCount();
    const int32_t traces = project->GetWavelengthCount();
    const uint16_t grouping = project->GetGroupSize();
    SetFunction48(10);
    project->SetFiberCount(kMultiFiberMaxFibers);
    project->SetWavelengthCount(CMulticoreFiber::kTraceCount);
    if (CMulticoreWaveformViewer* record = TraceRecord()) {
        record->SetSelectedFiber(0);
        record->SetSelectedWavelength(CMulticoreFiber::kTraceCount);
        record->SetSelectedCore(0);
    }
    const int32_t valid = CMultiFiberValidGram::RunFunction(MultiFiberFunction::ApplyProjectDefaults);
    SetFunction48(grouping);
    project->SetFiberCount(fibers);
    project->SetWavelengthCount(traces);
    return valid;
}

int32_t CMultiFiberAnalysisGram::AssignTraceFileNames(uint16_t value)
{
    // The qualified call goes straight to the Valid handler; an unqualified one would return to
    // this class's switch, which leads back here.
    const int32_t valid = CMultiFiberValidGram::RunFunctionWithValue(25, value);
    CMulticoreFiberProjectDataBase* project = Project();
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    // File names are assigned only for value 0 and only once the Valid handler has accepted it.
    if (valid != 0 || value != 0 || project == nullptr) {
        return valid;
    }
    const int32_t first = project->GetFirstFiberNumber();
    // Each combination of fibre, core and wavelength gets its own name: 2 fibres with a highest
    // core index of 3 and 2 wavelengths make 2 * 4 * 2 = 16. Missing entries are passed over, and
    // without an acquisition gram the wavelength is given as 0.
    for (int32_t fiber = first; fiber < first + project->GetFiberCount(); ++fiber) {
        for (int32_t core = 0; core <= project->GetMaxCoreIndex(); ++core) {
            CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
            for (int32_t k = 0; entry != nullptr && k < project->GetWavelengthCount(); ++k) {
                char name[kMultiFiberTraceNameLimit] = {};
                lumidoc::values::ComposeFileNameByRule(
                    project->GetFileNameRule(), fiber, project->GetMaxCoreIndex(), static_cast<uint16_t>(core),
                    acquisition != nullptr ? acquisition->GetWavelengthListEntry(static_cast<uint16_t>(k)) : 0,
                    project->GetProjectName(), name, kMultiFiberTraceNameLimit, 1, 1, "_");
                entry->GetTrace(k)->SetFileName(name);
            }
        }
    }
    return valid;
}

int32_t CMultiFiberAnalysisGram::RunFunctionWithValue(uint16_t function, uint16_t value)
{
    switch (function) {
    case 25: return AssignTraceFileNames(value);
    case 27:
        // The backup is restored before the Valid handler runs, so that handler already works with
        // the earlier project. Other values leave the project as it is.
        if (value == 1) {
            if (CMulticoreFiberProjectDataBase* project = Project()) {
                project->Restore();
            }
        }
        return CMultiFiberValidGram::RunFunctionWithValue(function, value);
    case 52: return ClearPowerMeterReading(value);
    default: return CMultiFiberValidGram::RunFunctionWithValue(function, value);
    }
}

int32_t CMultiFiberAnalysisGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 11:
    // Both functions share one handler, which receives the number to tell them apart.
    case 12: return PresentEntry(function);
    case 14: return PresentNextTrace();
    case 15: return RefreshProjectView();
    case 19: return ApplyDefaultsAroundValid();
    case 51: return StorePowerMeterReading();
    case 53: return StoreEndFacePicture();
    case 54: return ClearEndFacePicture();
    default: return CMultiFiberValidGram::RunFunction(function);
    }
}
