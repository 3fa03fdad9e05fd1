/*
 * Answers and sets the values of a multi-fibre project, and starts and ends its measurement. Most
 * getters read the open project record or its trace record, and fall back to zero or an empty text
 * without one, while setters pass limited values on to the base gram's block. A measurement starts
 * in function 11 or 12, which check the current fibre, keep the automatic data save setting and
 * set the state, and function 17 undoes this. Function 34 works as a shared switch: while it reads
 * 1 the current fibre number is 0 and wavelength settings are not re-applied. Group size, fibre
 * count, group count and start fibre depend on each other, so setting one often sets another
 * again.
 */
#include "grams/valid/MultiFiberValidGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/MultiFiberRomGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/FileNameByRule.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/StorageMedia.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using lumidoc::values::CopyStringBounded;

namespace {

constexpr uint16_t kMultiFiberAllTraces = 4;     // trace selector and trace index "all"
constexpr uint16_t kMultiFiberTapesOf8 = 8;      // function 48
constexpr uint16_t kMultiFiberTapesOf10 = 10;
constexpr uint16_t kMultiFiberMaxFunction6 = 12;
constexpr int32_t kMultiFiberMaxGroups = 100;    // function 4
constexpr int32_t kMultiFiberMaxCount96 = 96;    // function 31 in tapes of 8
constexpr int32_t kMultiFiberMaxCount100 = 100;
constexpr int32_t kMultiFiberMinTotal = 100;     // function 57
constexpr int32_t kMultiFiberMaxTotal = 2000;
constexpr int32_t kMultiFiberLastStart96 = 9984; // function 58
constexpr int32_t kMultiFiberLastStart100 = 9900;
constexpr uint16_t kMultiFiberMenuFunction = 7;
constexpr size_t kMultiFiberTextLimit = 50;      // longer texts are shortened
constexpr size_t kMultiFiberTextKept = 47;
constexpr size_t kMultiFiberPathSize = 512;
// One byte more than the longest path accepted, for the terminator.
constexpr size_t kMultiFiberTextBuffer = kMultiFiberPathSize + 1;
constexpr uint16_t kMultiFiberStateIdle = 0;
constexpr uint16_t kMultiFiberStateMeasuring = 1;
// The File area's file type and operation code while a project measures, and after.
constexpr uint16_t kMultiFiberMeasureFileType = 1;
constexpr uint16_t kMultiFiberMeasureOperation = 11;
constexpr uint16_t kMultiFiberProjectFileType = 12;
constexpr uint16_t kMultiFiberProjectOperation = 12;
// Acquisition defaults of a project (function 19).
constexpr uint16_t kMultiFiberAverageMode = 2;
constexpr uint16_t kMultiFiberAverageType = 2;
constexpr uint16_t kMultiFiberProjectMediumFunction19 = 3;
constexpr char kMultiFiberNewProjectName[] = "NewProject";
constexpr uint16_t kMultiFiberPictureFileType = 6; // BMP

// A picture name has no wavelength: the project rules that name one give way
// to the plain rules with the same order of number and project name.
uint16_t PictureNamingRule(uint16_t rule)
{
    switch (rule) {
    case 4:
    case 6: return 2;
    case 5: return 3;
    case 7:
    case 8: return 0;
    // Rules 0 to 3 and unknown ones pass through unchanged.
    default: return rule;
    }
}

// The slot viewers of the first normal manager that hold a trace.
int32_t CountMultiFiberLoadedTraces(const CGram& gram)
{
    int32_t count = 0;
    for (int32_t slot = 0; slot < INormalWaveformManager::kSlotViewers; ++slot) {
        const IWaveform* trace = gram.GetWaveformAt(slot);
        count += trace != nullptr && trace->HasData() ? 1 : 0;
    }
    return count;
}

// A missing entry or trace reads as not stored, so callers that need an entry test for null
// themselves.
bool IsMultiFiberTraceStored(const CMulticoreFiber* entry, int32_t item)
{
    const CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(item) : nullptr;
    return trace != nullptr && trace->GetDataFlag() != 0;
}

void ShortenMultiFiberText(const char* text, char* buffer, size_t size)
{
    // The text may belong to the project record, so the shortening works on a local copy and the
    // record keeps its full text.
    char shortened[kMultiFiberTextBuffer] = {};
    CopyStringBounded(shortened, text, sizeof shortened);
    ShortenLongText(shortened, kMultiFiberTextLimit, kMultiFiberTextKept);
    CopyStringBounded(buffer, shortened, size);
}

// A value of the project record; 0 without one.
template <typename Result>
Result ReadMultiFiberProject(const CMulticoreFiberProjectDataBase* project,
                             Result (CMulticoreFiberProjectDataBase::*get)() const)
{
    return project != nullptr ? (project->*get)() : Result{};
}

} // namespace

void RegisterMultiFiberValidGram()
{
    RegisterGramForEveryKind(kAreaMultiFiber, &MakeGram<CMultiFiberValidGram>);
    // The ROM kind gets its own class here, after the general registration for every kind.
    RegisterGramKind(kAreaMultiFiber, GramKind::Rom, &MakeGram<CMultiFiberRomGram>);
}

// ---- Access to the container ----

CMulticoreFiberProjectDataBase* CMultiFiberValidGram::Project() const
{
    return GetOwner() != nullptr ? GetOwner()->GetMulticoreProjectDataBase() : nullptr;
}

CMulticoreWaveformViewer* CMultiFiberValidGram::TraceRecord() const
{
    return GetOwner() != nullptr ? GetOwner()->GetMulticoreTraceRecord() : nullptr;
}

// The fibre comes from function 0, which is the trace record's selected fibre, or 0 while function
// 34 reads 1. Without a trace record the lookup uses fibre 0 and core 0. The result is null
// without a project, so each caller tests it.
CMulticoreFiber* CMultiFiberValidGram::CurrentEntry()
{
    CMulticoreFiberProjectDataBase* project = Project();
    const CMulticoreWaveformViewer* record = TraceRecord();
    if (project == nullptr) {
        return nullptr;
    }
    return project->GetFiberEntry(static_cast<int32_t>(GetFunction0()), record != nullptr ? record->GetSelectedCore() : 0);
}

int32_t CMultiFiberValidGram::TracesPerFiber() const
{
    const CMulticoreFiberProjectDataBase* project = Project();
    // The clamp keeps loops over a fibre's traces within the number of traces an entry has.
    // Without a project the count is 0 and such loops do nothing.
    return project != nullptr ? std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount) : 0;
}

uint16_t CMultiFiberValidGram::AnalysisTraceNumber() const
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    return analysis != nullptr ? analysis->GetFunction55() : 0;
}

void CMultiFiberValidGram::KeepAutoDataSave()
{
    if (CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr) {
        keptAutoDataSave_ = acquisition->GetAutoDataSave();
        autoDataSaveKept_ = true;
    }
}

void CMultiFiberValidGram::GiveBackAutoDataSave()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition != nullptr && autoDataSaveKept_) {
        acquisition->SetAutoDataSave(keptAutoDataSave_);
    }
    // Cleared even when there was no Acquisition gram to write to, so a second end of the
    // measurement cannot write an old value over a newer setting.
    autoDataSaveKept_ = false;
}

// ---- Project state ----

int32_t CMultiFiberValidGram::SetProjectState(uint16_t value)
{
    const int32_t result = CMultiFiberBaseGram::SetProjectState(value);
    if (result != 0) {
        return result;
    }
    if (value != kMultiFiberStateIdle) {
        SetFunction42(1);
    }
    if (CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr) {
        const bool measuring = value != kMultiFiberStateIdle;
        file->SetFileType(measuring ? kMultiFiberMeasureFileType : kMultiFiberProjectFileType);
        file->SetFunction23(measuring ? kMultiFiberMeasureOperation : kMultiFiberProjectOperation);
    }
    return 0;
}

// The state is read from the instrument status and not from the value last passed to
// SetProjectState. The flag numbers differ from the results: state flag 1 gives 0 and is tested
// first, so it wins over the others. Measuring, 1, is what remains when none of the three flags is
// set.
uint16_t CMultiFiberValidGram::GetProjectState()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsMultiFiberState1()) {
        return 0;
    }
    if (status.IsMultiFiberState2()) {
        return 2;
    }
    return status.IsMultiFiberState3() ? 3 : 1;
}

// ---- Measurement steps ----

int32_t CMultiFiberValidGram::CheckFiberEntryMeasurable(int32_t flag)
{
    CCalibrateOTDRBaseGram* calibration = GetOwner() != nullptr ? GetOwner()->GetCalibrateOTDRGram() : nullptr;
    // Without a calibration gram this test is passed over; an existing one must report a valid
    // calibration.
    if (calibration != nullptr && calibration->IsCalibrationValid() == 0) {
        return kHardwareFailed;
    }
    uint16_t selector = GetFunction18();
    // A start of one trace cannot use "all", so selector 4 becomes trace 0 and just that trace is
    // checked below. With flag 1 the selector stays 4 and all traces of the fibre are checked.
    if (flag == 0 && selector > 2) {
        selector = 0;
    }
    const CMulticoreFiber* entry = CurrentEntry();
    if (entry == nullptr) {
        return kUncheckFiberFirst;
    }
    // Stored traces refuse a measurement just when it starts from idle. Once it runs, earlier
    // traces of the same fibre may already be stored, and refusing them would stop the fibre after
    // its first trace.
    if (GetProjectState() == kMultiFiberStateIdle) {
        if (entry->GetMeasured() != 0) {
            return kUncheckFiberFirst;
        }
        const int32_t first = selector == kMultiFiberAllTraces ? 0 : selector;
        // The range is half open. With three wavelengths, selector 4 gives items 0 to 2, while
        // selector 2 gives first 2 and last 3, which is item 2 alone.
        const int32_t last = selector == kMultiFiberAllTraces ? TracesPerFiber() : selector + 1;
        for (int32_t item = first; item < last; ++item) {
            if (IsMultiFiberTraceStored(entry, item)) {
                return kUncheckFiberFirst;
            }
        }
    }
    // Tested in every state, so a running measurement is refused as well once the entry is
    // complete.
    return entry->IsFullyMeasured() ? kUncheckFiberFirst : 0;
}

int32_t CMultiFiberValidGram::RunFunction11()
{
    // A failure in the base gram is returned before anything here has changed, so there is no
    // measurement to end.
    if (const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::StartProjectRealtime);
        result != 0) {
        return result;
    }
    if (const int32_t refusal = CheckFiberEntryMeasurable(0); refusal != 0) {
        // Ending sets the state to 0 and gives back a kept data save setting, even if the
        // measurement was already running. Its own result is dropped so that the caller sees the
        // reason for the refusal.
        RunFunction17();
        return refusal;
    }
    // Kept only when the measurement starts now, before the state changes.
    if (GetProjectState() == kMultiFiberStateIdle) {
        KeepAutoDataSave();
    }
    SetProjectState(kMultiFiberStateMeasuring);
    return 0;
}

int32_t CMultiFiberValidGram::RunFunction12()
{
    if (const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::StartProjectAverage); result != 0) {
        return result;
    }
    // Flag 1 leaves selector 4 in place, so one stored trace of the fibre is enough to refuse the
    // start. Function 11 would look at trace 0 alone.
    if (const int32_t refusal = CheckFiberEntryMeasurable(1); refusal != 0) {
        RunFunction17();
        return refusal;
    }
    // A further start within a running measurement must not keep the setting again. Function 15
    // may have written 0 by then, and function 17 would give back that 0 instead of the user's
    // value.
    if (GetProjectState() == kMultiFiberStateIdle) {
        KeepAutoDataSave();
    }
    SetProjectState(kMultiFiberStateMeasuring);
    return 0;
}

int32_t CMultiFiberValidGram::RunFunction15()
{
    if (const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::LoadFiberTraces); result != 0) {
        return result;
    }
    // The setting has to be read before it is switched off below, or the kept value would be 0.
    KeepAutoDataSave();
    if (CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr) {
        acquisition->SetAutoDataSave(0);
    }
    return 0;
}

int32_t CMultiFiberValidGram::RunFunction17()
{
    // If the base gram fails, the state and the kept setting remain, so a later call can still end
    // the measurement and give the setting back.
    if (const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::EndProjectMeasurement);
        result != 0) {
        return result;
    }
    SetProjectState(kMultiFiberStateIdle);
    if (GetOwner() != nullptr) {
        MarkConditionsChanged(*GetOwner());
    }
    GiveBackAutoDataSave();
    return 0;
}

int32_t CMultiFiberValidGram::RunFunction23()
{
    const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::SaveProject);
    // Function 34 is cleared just after a successful save; a failed save leaves it as it was.
    return result != 0 ? result : SetFunction34(0);
}

int32_t CMultiFiberValidGram::RunFunction25(uint16_t value)
{
    // The call names the base class because RunFunctionWithValue of this class sends 25 back here,
    // and an unqualified call would never return. The other steps call the base in the same way
    // for the same reason.
    return CMultiFiberBaseGram::RunFunctionWithValue(25, value);
}

int32_t CMultiFiberValidGram::RunFunction27(uint16_t value)
{
    const int32_t result = CMultiFiberBaseGram::RunFunctionWithValue(27, value);
    if (result != 0 || value != 1) {
        return result;
    }
    // Cleared before the synchronisation, which would otherwise stop ahead of the wavelength
    // settings.
    SetFunction34(0);
    return SyncFromProjectDataBase();
}

int32_t CMultiFiberValidGram::RunFunction40(uint16_t value)
{
    const int32_t result = CMultiFiberBaseGram::RunFunctionWithValue(40, value);
    // Value 1 also ends the project measurement; with other values the base gram's result is all
    // there is.
    if (result != 0 || value != 1) {
        return result;
    }
    return RunFunction17();
}

int32_t CMultiFiberValidGram::RunFunction44()
{
    return CMultiFiberBaseGram::RunFunction(MultiFiberFunction::OpenNamedProject);
}

int32_t CMultiFiberValidGram::RunFunction51()
{
    CGram* owner = GetOwner();
    CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr;
    // Outside menu function 7, or without a File gram, the call does nothing and still reports
    // success.
    if (file == nullptr || MenuFunctionOf(*owner) != kMultiFiberMenuFunction) {
        return 0;
    }
    return file->RunFunction52();
}

int32_t CMultiFiberValidGram::RunFunction53()
{
    return RunFunction51();
}

int32_t CMultiFiberValidGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 11: return RunFunction11();
    case 12: return RunFunction12();
    case 15: return RunFunction15();
    case 17: return RunFunction17();
    case 19: return ApplyProjectDefaults();
    case 23: return RunFunction23();
    case 44: return RunFunction44();
    case 51: return RunFunction51();
    case 53: return RunFunction53();
    // Functions without a step of their own here go to the base gram unchanged.
    default: return CMultiFiberBaseGram::RunFunction(function);
    }
}

int32_t CMultiFiberValidGram::RunFunctionWithValue(uint16_t function, uint16_t value)
{
    switch (function) {
    case 25: return RunFunction25(value);
    case 27: return RunFunction27(value);
    case 40: return RunFunction40(value);
    default: return CMultiFiberBaseGram::RunFunctionWithValue(function, value);
    }
}

// ---- Project defaults and synchronisation ----

int32_t CMultiFiberValidGram::ApplyProjectDefaults()
{
    if (const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::ApplyProjectDefaults);
        result != 0) {
        return result;
    }
    // Set before the synchronisation at the end, so that it copies the project's numbers but does
    // not re-apply wavelengths. The flag is still 1 on return, and StartNewProject clears it
    // afterwards.
    SetFunction34(1);
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    if (acquisition != nullptr) {
        // Both areas are restored before the single settings below are written. In the other order
        // the restore could replace the project's values with the factory ones.
        acquisition->RestoreFromRomGram(false);
    }
    if (analysis != nullptr) {
        analysis->RestoreFromRomGram();
    }
    if (acquisition != nullptr) {
        acquisition->SetAverageMode(kMultiFiberAverageMode);
        acquisition->SetAverageType(kMultiFiberAverageType);
        acquisition->SetAverageIndex(1);
        acquisition->SetAverageTime(1);
        acquisition->SetAutoDataSave(1);
        acquisition->SetAutoEventSearch(1);
        acquisition->SetPlugCheck(0);
        acquisition->SetFunction47(1);
        if (analysis != nullptr) {
            analysis->SetEventMarkerTechnique(1);
        }
    }
    if (CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr) {
        // The drive follows the medium found from the project's root path, or is 0 when none is
        // found.
        file->SetDrive(GetFunction29());
        file->SetFunction19(kMultiFiberProjectMediumFunction19);
    }
    if (CLabelBaseGram* label = owner != nullptr ? owner->GetLabelGram() : nullptr) {
        label->RunFunction11();
    }
    return SyncFromProjectDataBase();
}

// Copies the open project's numbers into the area and goes back to the first fibre, core 0 and all
// traces. Without a project nothing is changed and 0 is returned.
int32_t CMultiFiberValidGram::SyncFromProjectDataBase()
{
    const CMulticoreFiberProjectDataBase* project = Project();
    if (project == nullptr) {
        return 0;
    }
    SetFunction0(static_cast<uint32_t>(project->GetFirstFiberNumber()));
    if (CMulticoreWaveformViewer* record = TraceRecord()) {
        record->SetSelectedCore(0);
    }
    // Not a no-op: the getter reads the project record with its limit applied, and the setter
    // writes that number to the block and derives the group count from it.
    SetFunction31(GetFunction31());
    SetFunction32(project->GetMaxCoreIndex());
    SetFunction18(kMultiFiberAllTraces);
    // The owner needs no test here, since Project() returns null without one.
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    if (GetFunction34() == 1 || acquisition == nullptr) {
        return 0;
    }
    for (int32_t trace = 0; trace < TracesPerFiber(); ++trace) {
        const auto index = static_cast<uint16_t>(trace);
        // Each trace gets back the wavelength entry it already has, so the call re-applies the
        // setting without choosing another.
        acquisition->SetFunction85(index, acquisition->GetWavelengthListEntry(index), 1);
    }
    return 0;
}

// The base gram opens the way: a non-zero result ends the call before any default is written.
// After that the results of the single steps are not looked at and 0 is returned.
uint16_t CMultiFiberValidGram::StartNewProject(uint16_t value)
{
    if (const uint16_t result = CMultiFiberBaseGram::RunFunction49(value); result != 0) {
        return result;
    }
    ApplyProjectDefaults();
    SetFunction28(kMultiFiberNewProjectName);
    RunFunctionWithValue(25, 0);
    // Comes last, because the defaults set function 34 to 1 and the fibre number reads 0 until it
    // is cleared.
    SetFunction34(0);
    return 0;
}

// ---- Fibre groups ----

uint32_t CMultiFiberValidGram::GetCurrentFiberNumber()
{
    const CMulticoreWaveformViewer* record = TraceRecord();
    if (GetFunction34() == 1 || record == nullptr) {
        return 0;
    }
    return static_cast<uint32_t>(record->GetSelectedFiber());
}

// Limits the groups so that groups times group size stays within 100. A value of 40 becomes 12
// with groups of 8, 10 with groups of 10, and stays 40 with sub value 1, where the size is 2 and
// the limit is 50. The same count then goes through the limits of function 6. The getter of
// function 4 does not read this word but works from the project record.
int32_t CMultiFiberValidGram::SetGroupCount(uint16_t value)
{
    int32_t count = std::clamp<int32_t>(value, 1, kMultiFiberMaxGroups);
    count = std::min(count, kMultiFiberMaxGroups / GetTapeGroupSize());
    Data().GroupWords[0] = static_cast<uint16_t>(count);
    return SetFunction6(static_cast<uint16_t>(count));
}

uint16_t CMultiFiberValidGram::GetProjectGroupCount()
{
    const int64_t size = GetTapeGroupSize();
    // The sub value is the highest core index, so one is added to get the cores per fibre. With
    // sub value 0, 25 fibres in groups of 10 give (25 + 9) / 10 = 3 groups, the last one partly
    // filled. With sub value 3 the size is 4, and 100 cores give 25 groups, one for each fibre.
    const int64_t fibres = (static_cast<int64_t>(GetSubValue()) + 1) * GetProjectFiberCount();
    return static_cast<uint16_t>((fibres + size - 1) / size);
}

// With several cores a group is one fibre's cores, so sub value 3 gives 4. Otherwise it is 8 when
// function 48 reads 8 and 10 for anything else, including the 0 read without a project.
uint16_t CMultiFiberValidGram::GetTapeGroupSize()
{
    const uint16_t sub = GetSubValue();
    if (sub != 0) {
        return static_cast<uint16_t>(sub + 1);
    }
    return GetFunction48() == kMultiFiberTapesOf8 ? kMultiFiberTapesOf8 : kMultiFiberTapesOf10;
}

// The value is at least 1 and at most 12 for tapes of 8 or 10 for tapes of 10, which matches the
// limits of 96 and 100 fibres. A group size of 1 takes the limit of 10 as well. Other sizes are
// stored without an upper limit.
int32_t CMultiFiberValidGram::SetFunction6(uint16_t value)
{
    const uint16_t tapes = GetFunction48();
    uint16_t stored = std::max<uint16_t>(value, 1);
    if (tapes == kMultiFiberTapesOf8) {
        stored = std::min(stored, kMultiFiberMaxFunction6);
    } else if (tapes == kMultiFiberTapesOf10 || tapes == 1) {
        stored = std::min(stored, kMultiFiberTapesOf10);
    }
    Data().GroupWords[2] = stored;
    return 0;
}

uint16_t CMultiFiberValidGram::GetFunction6()
{
    // Limits the value again on reading, since for some group sizes a larger one can be stored.
    return std::min(Data().GroupWords[2], kMultiFiberMaxFunction6);
}

int32_t CMultiFiberValidGram::SetFunction31(int32_t value)
{
    const int32_t size = GetTapeGroupSize();
    // With sub value 0 the fibres are divided into tapes and rounded up, so 25 fibres in tapes of
    // 8 give (25 + 7) / 8 = 4. With several cores each fibre is its own group and the count is
    // taken as it is.
    const int64_t groups = GetSubValue() == 0 ? (static_cast<int64_t>(value) + size - 1) / size : value;
    // The clamp comes before the cast, or a negative or large count would wrap into an unrelated
    // group number. A result of 0 is raised to 1 by SetGroupCount.
    SetFunction4(static_cast<uint16_t>(std::clamp<int64_t>(groups, 0, UINT16_MAX)));
    return CMultiFiberBaseGram::SetFunction31(value);
}

int32_t CMultiFiberValidGram::SetFunction32(uint16_t value)
{
    const int32_t result = CMultiFiberBaseGram::SetFunction32(value);
    // The group count depends on the sub value, so the fibre count is set again to derive it anew.
    return result != 0 ? result : SetFunction31(GetFunction31());
}

int32_t CMultiFiberValidGram::SetFunction48(uint16_t value)
{
    // The group size affects either pair of values: with function 56 at 1 the total and the start
    // fibre are set again, otherwise the fibre count and its groups.
    if (GetFunction56() == 1) {
        SetFiberCount(GetFiberCount());
    } else {
        SetFunction31(GetFunction31());
    }
    return CMultiFiberBaseGram::SetFunction48(value);
}

uint16_t CMultiFiberValidGram::GetFunction48()
{
    const CMulticoreFiberProjectDataBase* project = Project();
    // Without a project this is 0, which matches neither tape size, so the limits tied to 8 and 10
    // do not apply.
    return project != nullptr ? static_cast<uint16_t>(project->GetEffectiveGroupSize()) : 0;
}

int32_t CMultiFiberValidGram::SetFiberCount(int32_t value)
{
    const int32_t result = CMultiFiberBaseGram::SetFiberCount(std::clamp(value, kMultiFiberMinTotal, kMultiFiberMaxTotal));
    // The highest start depends on the total, so a start that was in range before may have to move
    // down.
    return result != 0 ? result : SetCurrentFiber(GetCurrentFiber());
}

// Keeps the last fibre number of the project within 9984 for tapes of 8 and 9900 otherwise. With a
// total of 100 and tapes of 10, lastStart is 9800 and a start of 9850 becomes 9801, so the fibres
// run from 9801 to 9900. The sums use 64 bits so that they cannot overflow.
int32_t CMultiFiberValidGram::SetCurrentFiber(int32_t value)
{
    const int64_t lastStart =
        static_cast<int64_t>(GetFunction48() == kMultiFiberTapesOf8 ? kMultiFiberLastStart96 : kMultiFiberLastStart100) -
        GetFiberCount();
    int64_t start = std::max<int64_t>(value, 1);
    if (start > lastStart) {
        start = lastStart + 1;
    }
    return CMultiFiberBaseGram::SetCurrentFiber(static_cast<int32_t>(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX)));
}

// ---- Project values ----

uint16_t CMultiFiberValidGram::IsFiberEntryEmpty()
{
    const CMulticoreFiber* entry = CurrentEntry();
    // A missing entry answers 0, the same as one that is marked measured, so 0 does not prove that
    // the fibre holds data.
    if (entry == nullptr || entry->GetMeasured() != 0) {
        return 0;
    }
    for (int32_t item = 0; item < TracesPerFiber(); ++item) {
        if (IsMultiFiberTraceStored(entry, item)) {
            return 0;
        }
    }
    return 1;
}

uint16_t CMultiFiberValidGram::GetTraceSelector()
{
    // While a measurement runs, the trace in work comes from the Analysis area. When idle the
    // stored selector is read from the base class by name, because GetFunction18 of this class
    // leads back here.
    return GetProjectState() != kMultiFiberStateIdle ? AnalysisTraceNumber() : CMultiFiberBaseGram::GetFunction18();
}

uint16_t CMultiFiberValidGram::GetProjectMedium()
{
    const CMulticoreFiberProjectDataBase* project = Project();
    const int32_t medium =
        project != nullptr ? lumidoc::values::FindProjectMediumOfPath(project->GetRootPath()) : -1;
    // An unknown medium is reported as 0, so callers cannot tell it from medium 0.
    return medium >= 0 ? static_cast<uint16_t>(medium) : 0;
}

int32_t CMultiFiberValidGram::GetFirstFiberNumber()
{
    return ReadMultiFiberProject(Project(), &CMulticoreFiberProjectDataBase::GetFirstFiberNumber);
}

// Limits the project's count to whole tapes, 12 of 8 or 10 of 10. Other group sizes return the
// count unchanged.
int32_t CMultiFiberValidGram::GetProjectFiberCount()
{
    const CMulticoreFiberProjectDataBase* project = Project();
    const int32_t count = project != nullptr ? project->GetFiberCount() : 0;
    switch (GetFunction48()) {
    case kMultiFiberTapesOf8: return std::min(count, kMultiFiberMaxCount96);
    case kMultiFiberTapesOf10: return std::min(count, kMultiFiberMaxCount100);
    default: return count;
    }
}

uint16_t CMultiFiberValidGram::GetSubValue()
{
    return ReadMultiFiberProject(Project(), &CMulticoreFiberProjectDataBase::GetMaxCoreIndex);
}

uint16_t CMultiFiberValidGram::GetNamingValue()
{
    return ReadMultiFiberProject(Project(), &CMulticoreFiberProjectDataBase::GetFileNameRule);
}

int32_t CMultiFiberValidGram::GetProjectName(char* buffer, size_t size)
{
    const CMulticoreFiberProjectDataBase* project = Project();
    CopyStringBounded(buffer, project != nullptr ? project->GetProjectName() : "", size);
    return 0;
}

int32_t CMultiFiberValidGram::GetProjectFolder(char* buffer, size_t size)
{
    const CMulticoreFiberProjectDataBase* project = Project();
    CopyStringBounded(buffer, project != nullptr ? project->GetFolder() : "", size);
    return 0;
}

int32_t CMultiFiberValidGram::GetFolderText(char* buffer, size_t size)
{
    const CMulticoreFiberProjectDataBase* project = Project();
    // Gives the shortened folder for display; GetProjectFolder returns it without that shortening.
    ShortenMultiFiberText(project != nullptr ? project->GetFolder() : "", buffer, size);
    return 0;
}

int32_t CMultiFiberValidGram::GetProjectPathText(char* buffer, size_t size)
{
    const CMulticoreFiberProjectDataBase* project = Project();
    char path[kMultiFiberTextBuffer] = {};
    if (project != nullptr &&
        std::strlen(project->GetFolder()) + 1 + std::strlen(project->GetProjectFileName()) <= kMultiFiberPathSize) {
        std::strcat(path, project->GetFolder());
        std::strcat(path, "\\");
        std::strcat(path, project->GetProjectFileName());
    }
    ShortenMultiFiberText(path, buffer, size);
    return 0;
}

int32_t CMultiFiberValidGram::GetTraceText(char* buffer, size_t size)
{
    CMulticoreFiberProjectDataBase* project = Project();
    const CMulticoreWaveformViewer* record = TraceRecord();
    const CMulticoreFiber* entry = nullptr;
    int32_t item = AnalysisTraceNumber();
    if (project != nullptr && record != nullptr) {
        // A selected fibre of 0 means none is chosen, and the project's first fibre is used
        // instead. CurrentEntry has no such fallback.
        const int32_t fibre = record->GetSelectedFiber() != 0 ? record->GetSelectedFiber() : project->GetFirstFiberNumber();
        entry = project->GetFiberEntry(fibre, record->GetSelectedCore());
        if (GetProjectState() == kMultiFiberStateIdle && record->GetSelectedWavelength() == kMultiFiberAllTraces) {
            // When idle with all traces selected there is no single current trace, so the first
            // one lends its file name.
            item = 0;
        }
    }
    const CMulticoreFiberTrace* trace = entry != nullptr ? entry->GetTrace(item) : nullptr;
    ShortenMultiFiberText(trace != nullptr ? trace->GetFileName() : "", buffer, size);
    return 0;
}

int32_t CMultiFiberValidGram::GetBufferFunction(uint16_t function, char* buffer, size_t size)
{
    switch (function) {
    case 36: return GetProjectPathText(buffer, size);
    case 39: return GetTraceText(buffer, size);
    default: return CMultiFiberBaseGram::GetBufferFunction(function, buffer, size);
    }
}

uint16_t CMultiFiberValidGram::HasUnsavedTraces()
{
    const CMulticoreFiber* entry = CurrentEntry();
    if (entry == nullptr) {
        return 0;
    }
    // Slot and trace item share one index: a trace held in slot 1 is unsaved when item 1 of the
    // entry has no data flag.
    for (int32_t item = 0; item < TracesPerFiber(); ++item) {
        const IWaveform* trace = GetOwner()->GetWaveformAt(item);
        if (trace != nullptr && trace->HasData() && !IsMultiFiberTraceStored(entry, item)) {
            return 1;
        }
    }
    return 0;
}

uint16_t CMultiFiberValidGram::IsCurrentItemMarked()
{
    const CMulticoreFiber* entry = CurrentEntry();
    const CMulticoreWaveformViewer* record = TraceRecord();
    const CMulticoreFiberTrace* trace =
        entry != nullptr && record != nullptr ? entry->GetTrace(record->GetSelectedWavelength()) : nullptr;
    // This is the trace's second flag, separate from the data flag that marks it as stored.
    return trace != nullptr && trace->GetSecondFlag() != 0 ? 1 : 0;
}

int32_t CMultiFiberValidGram::BuildFiberFileName(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    char projectName[kFiberFileNameSize] = {};
    GetProjectName(projectName, sizeof projectName);
    const CMulticoreWaveformViewer* record = TraceRecord();
    char name[kFiberFileNameSize] = {};
    // The wavelength argument is 0, so the naming rule must not ask for one. A project rule of 5,
    // for example, becomes 3 here.
    lumidoc::values::ComposeFileNameByRule(PictureNamingRule(GetNamingValue()),
                                           record != nullptr ? record->GetSelectedFiber() : 0, GetSubValue(),
                                           static_cast<uint16_t>(record != nullptr ? record->GetSelectedCore() : 0), 0,
                                           projectName, name, static_cast<int32_t>(sizeof name),
                                           kMultiFiberPictureFileType, 1, "_");
    CopyStringBounded(buffer, name, size);
    // Measured on the caller's buffer after the bounded copy, so the length fits what was
    // delivered even if a small buffer cut the name.
    return static_cast<int32_t>(std::strlen(buffer));
}

uint16_t CMultiFiberValidGram::HasMoreTracesToMeasure()
{
    if (GetFunction18() != kMultiFiberAllTraces || GetOwner() == nullptr) {
        return 0;
    }
    // The added 1 leaves room for the trace whose turn it is. With three wavelengths, one held
    // trace gives 2 < 3 and the answer 1, while two held traces give 3 < 3 and the answer 0.
    return CountMultiFiberLoadedTraces(*GetOwner()) + 1 < TracesPerFiber() ? 1 : 0;
}
