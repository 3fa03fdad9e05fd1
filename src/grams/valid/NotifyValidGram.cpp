/*
 * Reacts to the ends of measurements, file operations, prints and similar events by moving the
 * other grams of the same owner to their next state. A handler normally runs the base reaction
 * first, in several cases stops on its nonzero result, and then skips the work of any gram the
 * owner does not have. After a save, OnNotification20 works out how many files were written and
 * advances the file and label numbers once for each. AutoTypeHolds and AdvanceHolds decide whether
 * a number has to wait for further wavelengths. The local save request and the operation put aside
 * are shared with other code and are only read here.
 */
#include "grams/valid/NotifyValidGram.h"

#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/values/CodeTables.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"

#include <array>
#include <cstring>

namespace {

constexpr int32_t kNotifyValidOverwriteQuestion = 7;
constexpr uint16_t kNotifyValidScheduleMenu = 14;
constexpr uint16_t kNotifyValidMultiFiberMenu = 7;
constexpr uint16_t kNotifyValidPowerMeterMenu = 5;
constexpr uint16_t kNotifyValidMultiTraceMenu = 13;
constexpr uint16_t kNotifyValidReroutingMenu = 10;
constexpr uint16_t kNotifyValidAutomatic = 1; // Acquisition 20 and 15 codes
constexpr uint16_t kNotifyValidHighResolution = 0x8000;
constexpr uint16_t kNotifyValidNormalSampling = 0x4000;
constexpr int32_t kNotifyValidLongRange = 250000;
constexpr uint16_t kNotifyValidStepSetting = 5;
constexpr uint16_t kNotifyValidNoStep = 0xFFFF;
constexpr uint16_t kNotifyValidFirstStepWidth = 10;
constexpr uint16_t kNotifyValidLoggingType = 14;
constexpr uint16_t kNotifyValidTraceCsvType = 4;
constexpr uint16_t kNotifyValidTraceType = 1;
constexpr int32_t kNotifyValidRunAverageStart = 3;
constexpr uint16_t kNotifyValidProjectStep = 27;            // MultiFiber
constexpr uint16_t kNotifyValidAllTracesInTurn = 4;         // MultiFiber 18
constexpr uint16_t kNotifyValidRestoredSetting = 1;         // Acquisition 15

// Saving one of these types can write one file per trace, so CountSavedFiles counts traces for
// them; any other type counts as one file.
bool NotifyValidIsTraceFileType(uint16_t type)
{
    return type == 1 || type == 4 || type == 5 || type == 19 || type == 20;
}

// The timer's run is under way and its end time has passed.
bool IsScheduleDurationOver()
{
    const CScheduleTimerHolder& timer = GetScheduleTimerHolder();
    // The comparison is strict, so a run is not yet over in the very second of its end time.
    return !timer.IsArmed() && lumidoc::os::WallClockSeconds() > timer.GetEndTime();
}

} // namespace

void RegisterNotifyValidGram()
{
    RegisterGramKind(kAreaNotify, GramKind::Valid, &MakeGram<CNotifyValidGram>);
}

// Without an owner this gives 0, which equals none of the menu codes tested in this gram's
// handlers here.
uint16_t CNotifyValidGram::MenuFunction() const { return GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0; }

void CNotifyValidGram::SwitchScheduleOff()
{
    CScheduleBaseGram* schedule = GetOwner() != nullptr ? GetOwner()->GetScheduleGram() : nullptr;
    if (schedule != nullptr) {
        schedule->SetScheduleState(0);
    }
}

// ---- Measurement ends ----

int32_t CNotifyValidGram::OnAverageEnd(int32_t value)
{
    // A nonzero base result goes straight back to the caller, and neither the step nor the range
    // is touched.
    if (const int32_t base = CNotifyBaseGram::OnAverageEnd(value); base != 0) {
        return base;
    }
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        return 0;
    }
    int32_t result = 0;
    // Remaining steps come before further wavelengths. With steps left, step 2 becomes step 3 and
    // another averaging is requested; the next wavelength is considered only when no step remains.
    if (acquisition->HasRemainingSteps()) {
        acquisition->SetCurrentStep(static_cast<uint16_t>(acquisition->GetCurrentStep() + 1));
        result = kAnotherAveraging;
    } else if (acquisition->HasNextWavelength()) {
        // Only the request is returned here; the wavelength itself is not switched in this method.
        result = kAnotherAveraging;
    }
    // In the schedule menu an automatic range is replaced by the code of the range just found. The
    // setting then no longer reads as automatic after the first measurement.
    if (MenuFunction() == kNotifyValidScheduleMenu && acquisition->GetDistanceRange() == kNotifyValidAutomatic) {
        acquisition->SetDistanceRange(
            static_cast<uint16_t>(lumidoc::values::DistanceToDistanceRangeCode(acquisition->GetAutoDistanceRange())));
    }
    return result;
}

int32_t CNotifyValidGram::OnPlugCheckEnd(int32_t value) { return CNotifyBaseGram::OnPlugCheckEnd(value); }

int32_t CNotifyValidGram::OnAutoRangeEnd(int32_t value)
{
    if (const int32_t base = CNotifyBaseGram::OnAutoRangeEnd(value); base != 0) {
        return base;
    }
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        return 0;
    }
    // A multi-trace measurement takes the pulse widths preset for the range
    // that was found.
    if (auto* valid = dynamic_cast<CAcquisitionValidGram*>(acquisition)) {
        // The range found is a distance, while the preset tables are searched by code, hence the
        // conversion.
        valid->ApplyMultiPulsePresetInFunction13(
            static_cast<uint16_t>(lumidoc::values::DistanceToDistanceRangeCode(acquisition->GetAutoDistanceRange())));
    }
    // Starts zeroed, so without a system gram it matches neither code below and the range decides.
    std::array<char, 8> region{};
    if (CSystemBaseGram* system = owner->GetSystemGram()) {
        system->GetLanguageCode(region.data(), region.size());
        // Ends the text within the array whatever was written, so the comparisons below cannot run
        // past it.
        region.back() = '\0';
    }
    uint16_t code = kNotifyValidNormalSampling;
    // For these two codes the range plays no part: the high-resolution value is kept if it is
    // already set, and anything else becomes 0x4000.
    if (std::strcmp(region.data(), "HC") == 0 || std::strcmp(region.data(), "HM") == 0) {
        if (acquisition->GetSamplingInterval() == kNotifyValidHighResolution) {
            code = kNotifyValidHighResolution;
        }
    } else if (acquisition->GetAutoDistanceRange() <= kNotifyValidLongRange) {
        code = kNotifyValidHighResolution;
    }
    acquisition->SetSamplingInterval(code);
    if (acquisition->GetSetting() == kNotifyValidStepSetting && acquisition->GetSplitterStage() != 0) {
        // Writes function 82's own value back, which runs its setter again after the sampling
        // interval was set above. It is not a plain no-op, so look at the setter before removing
        // it.
        acquisition->SetFunction82(acquisition->GetFunction82());
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification9(int32_t value)
{
    CNotifyBaseGram::OnNotification9(value);
    CScheduleBaseGram* schedule = GetOwner() != nullptr ? GetOwner()->GetScheduleGram() : nullptr;
    // Only state 1 is reset; a schedule in any other state is left alone.
    if (schedule != nullptr && schedule->GetScheduleState() == 1) {
        schedule->SetScheduleState(0);
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification132()
{
    CNotifyBaseGram::OnNotification132();
    if (CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr) {
        // Leaves a list with a single step: entry 0 gets width 10 and all later entries get
        // 0xFFFF.
        acquisition->SetStepPulseWidth(0, kNotifyValidFirstStepWidth, 1);
        for (uint16_t index = 1; index < kAcquisitionListSize; ++index) {
            acquisition->SetStepPulseWidth(index, kNotifyValidNoStep, 1);
        }
    }
    return 0;
}

// ---- Measurement files ----

bool CNotifyValidGram::AutoTypeHolds()
{
    const uint16_t menu = MenuFunction();
    CFileBaseGram* file = GetOwner()->GetFileGram();
    if (file == nullptr || (menu != 1 && menu != 9 && menu != kNotifyValidMultiTraceMenu)) {
        return false;
    }
    for (uint16_t index = 0; index < 3; ++index) {
        if (file->GetSaveItem(index) == 1) {
            return true;
        }
    }
    return false;
}

// True means that the numbers may advance now. They wait only if the setting mode check passes,
// saving is automatic or run by the schedule, and another wavelength follows. With two wavelengths
// the result is false after the first and true after the second, so the number moves once for
// both.
bool CNotifyValidGram::AdvanceHolds()
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    if (acquisition == nullptr || !acquisition->CheckSettingMode()) {
        return true;
    }
    if (!AutoTypeHolds() && MenuFunction() != kNotifyValidScheduleMenu) {
        return true;
    }
    return !acquisition->HasNextWavelength();
}

// Gives 1 unless a local save wrote trace files outside automatic saving, the schedule and the
// power meter menu; then it counts the traces that hold data.
int32_t CNotifyValidGram::CountSavedFiles()
{
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    const uint16_t menu = MenuFunction();
    if (LocalSaveRequested.load() != 1 || acquisition == nullptr || !acquisition->CheckSettingMode() ||
        AutoTypeHolds() || menu == kNotifyValidScheduleMenu || menu == kNotifyValidPowerMeterMenu) {
        return 1;
    }
    // Reached only with a file gram present, because OnNotification20 has checked it before the
    // call.
    if (!NotifyValidIsTraceFileType(owner->GetFileGram()->GetFileType())) {
        return 1;
    }
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    // With function 65 at 1 only traces 0 to 3 are looked at, otherwise 0 to 4.
    const int32_t traces = analysis != nullptr && analysis->GetFunction65() == 1 ? 4 : 5;
    int32_t count = 0;
    for (int32_t index = 0; index < traces; ++index) {
        const IWaveform* trace = owner->GetWaveformAt(index);
        if (trace != nullptr && trace->HasData()) {
            ++count;
        }
    }
    // Can be 0 when no trace holds data, and the caller then advances nothing.
    return count;
}

void CNotifyValidGram::AdvanceFileNumber()
{
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    const uint16_t menu = MenuFunction();
    // The multi-fibre and schedule menus are left out altogether. A local save request advances
    // the number without asking AdvanceHolds.
    if (file == nullptr || menu == kNotifyValidMultiFiberMenu || menu == kNotifyValidScheduleMenu ||
        (LocalSaveRequested.load() != 1 && !AdvanceHolds())) {
        return;
    }
    // With save type 1 a save sub of 0 changes nothing and any other advances function 31. With
    // the other types a save sub of 0 advances the save id and any other advances function 31.
    if (file->GetSaveType() == 1) {
        if (file->GetSaveSub() != 0) {
            file->SetFunction31(file->GetFunction31() + 1);
        }
    } else if (file->GetSaveSub() == 0) {
        file->SetSaveId(file->GetSaveId() + 1);
    } else {
        file->SetFunction31(file->GetFunction31() + 1);
    }
}

void CNotifyValidGram::AdvanceLabelNumber()
{
    CLabelBaseGram* label = GetOwner()->GetLabelGram();
    // Function 16 at 1 stops the label from counting. Unlike the file number, the label always
    // depends on AdvanceHolds, even for a local save.
    if (label == nullptr || label->GetFunction16() == 1 || !AdvanceHolds()) {
        return;
    }
    const int32_t current = label->GetFunction12();
    // Past the last label number the count starts again at 0.
    const int32_t next = current >= kLastLabelNumber ? 0 : current + 1;
    if (label->GetFunction13() != 0) {
        // Works like a carry: function 14 counts up first, and function 12 moves on only when the
        // setter answers 1.
        if (label->SetFunction14(label->GetFunction14() + 1) == 1) {
            label->SetFunction12(next);
        }
        return;
    }
    label->SetFunction12(next);
}

int32_t CNotifyValidGram::OnNotification20()
{
    if (const int32_t base = CNotifyBaseGram::OnNotification20(); base != 0) {
        return base;
    }
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    // With type 14 in function 23 nothing is advanced and no file type is changed.
    if (file == nullptr || file->GetFunction23() == kNotifyValidLoggingType) {
        return 0;
    }
    // Fixed before the loop. With data in three traces of a local save, the file number goes up
    // three times, and the label three times if it may advance.
    const int32_t count = CountSavedFiles();
    for (int32_t n = 0; n < count; ++n) {
        AdvanceFileNumber();
        AdvanceLabelNumber();
    }
    int32_t result = 0;
    if (MenuFunction() == kNotifyValidMultiFiberMenu && file->GetFileType() == kNotifyValidTraceType) {
        result = file->RunFunction52();
    }
    // The file type does not stay at 14 after a save but goes to 4.
    if (file->GetFileType() == kNotifyValidLoggingType) {
        file->SetFileType(kNotifyValidTraceCsvType);
    }
    // An operation put aside before the save returns to function 23 here. The stored value itself
    // is not cleared by this method.
    if (const uint16_t putAside = PutAsideFileOperation.load(); putAside != kNoPutAsideFileOperation) {
        file->SetFunction23(putAside);
    }
    return result;
}

int32_t CNotifyValidGram::OnNotification25(int32_t value)
{
    const int32_t base = CNotifyBaseGram::OnNotification25(value);
    // A failed save of a schedule's measurement is shown and the schedule
    // goes on; only a run whose duration is over is switched off.
    if (base == 0 && value != kNotifyValidOverwriteQuestion && MenuFunction() == kNotifyValidScheduleMenu &&
        IsScheduleDurationOver()) {
        SwitchScheduleOff();
    }
    // Done on every path and whatever the value, so the status does not stay pending after a
    // failed operation.
    GetInstrumentStatus().SetFileOperationPending(false);
    return 0;
}

// Runs the follow-up of a file operation only if it concerned the trace currently selected in
// function 55. Operations on other traces leave the view and the state alone.
int32_t CNotifyValidGram::RunFileEndAt(uint32_t fileFunction)
{
    CGram* owner = GetOwner();
    CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr;
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    if (file == nullptr || analysis == nullptr) {
        return 0;
    }
    // Any number other than 39 and 40 reads function 41, so callers must pass one of these three.
    const uint16_t position = fileFunction == 39 ? file->GetFunction39()
                              : fileFunction == 40 ? file->GetFunction40()
                                                   : file->GetFunction41();
    if (position == analysis->GetFunction55()) {
        // This gram's own file end: the kind reacts to 26, 28 and 29 itself.
        CNotifyValidGram::OnNotification22();
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification26(uint16_t index)
{
    // The index goes to the base class only; the position compared later is read from the file
    // gram.
    return CNotifyBaseGram::OnNotification26(index) == 0 ? RunFileEndAt(39) : 0;
}

int32_t CNotifyValidGram::OnNotification28(uint16_t index)
{
    return CNotifyBaseGram::OnNotification28(index) == 0 ? RunFileEndAt(40) : 0;
}

int32_t CNotifyValidGram::OnNotification29(uint16_t index)
{
    return CNotifyBaseGram::OnNotification29(index) == 0 ? RunFileEndAt(41) : 0;
}

// ---- Prints, meters, multi-fibre, fibre scope ----

int32_t CNotifyValidGram::OnNotification35(int32_t value)
{
    CNotifyBaseGram::OnNotification35(value);
    CGram* owner = GetOwner();
    if (owner == nullptr || MenuFunction() != kNotifyValidReroutingMenu) {
        return 0;
    }
    CReroutingBaseGram* rerouting = owner->GetReroutingGram();
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    // The free marker is removed only in the rerouting menu and only while function 18 is 1.
    if (rerouting != nullptr && analysis != nullptr && rerouting->GetFunction18() == 1) {
        analysis->DeleteFreeMarker();
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification40(int32_t value)
{
    CNotifyBaseGram::OnNotification40(value);
    if (GetOwner() != nullptr && GetOwner()->GetPrintGram() != nullptr) {
        // The call names the base class, so an override of notification 43 is not reached.
        CNotifyBaseGram::OnNotification43(value);
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification70(int32_t value)
{
    if (const int32_t base = CNotifyBaseGram::OnNotification70(value); base != 0) {
        return base;
    }
    if (CPowerMonitorBaseGram* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorGram() : nullptr) {
        // Reached only after the base reaction returned 0.
        monitor->SetMeasurementData(value);
    }
    return 0;
}

// True when each project trace of the current entry exists and has a nonzero data flag. With flags
// 1, 1, 0 the third trace makes it false. The owner must exist.
bool CNotifyValidGram::IsProjectEntryStored()
{
    const CMulticoreFiber* entry = FindCurrentProjectEntry(*GetOwner());
    if (entry == nullptr) {
        return false;
    }
    const int32_t traces = CountProjectTraces(*GetOwner());
    for (int32_t n = 0; n < traces; ++n) {
        const CMulticoreFiberTrace* trace = entry->GetTrace(n);
        if (trace == nullptr || trace->GetDataFlag() == 0) {
            return false;
        }
    }
    return true;
}

int32_t CNotifyValidGram::OnNotification111(int32_t value)
{
    // Returns ahead of the base reaction, so value 3 triggers nothing here at all.
    if (value == kNotifyValidRunAverageStart) {
        return value;
    }
    CNotifyBaseGram::OnNotification111(value);
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    CMultiFiberBaseGram* multiFiber = owner != nullptr ? owner->GetMultiFiberGram() : nullptr;
    // IsProjectEntryStored is tested last, since it needs the owner that the two earlier pointer
    // tests prove to exist.
    if (acquisition != nullptr && multiFiber != nullptr && acquisition->GetAutoDataSave() == 1 &&
        IsProjectEntryStored()) {
        multiFiber->RunFunction(MultiFiberFunction::EndProjectMeasurement);
    }
    // The caller gets its own value back; the base result is not reported.
    return value;
}

int32_t CNotifyValidGram::OnNotification112(int32_t value)
{
    const int32_t base = CNotifyBaseGram::OnNotification112(value);
    CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
    // The project state moves to 1 only if both the reported value and the base reaction are 0.
    if (value == 0 && base == 0 && multiFiber != nullptr) {
        multiFiber->SetProjectState(1);
    }
    return 0;
}

int32_t CNotifyValidGram::OnNotification114()
{
    CNotifyBaseGram::OnNotification114();
    CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    CFileBaseGram* file = owner->GetFileGram();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    CDisplayBaseGram* display = owner->GetDisplayGram();
    // All four grams are checked before the first change, so a missing one does not leave a
    // half-done restore.
    if (file == nullptr || acquisition == nullptr || analysis == nullptr || display == nullptr) {
        return 0;
    }
    acquisition->SetSetting(kNotifyValidRestoredSetting);
    // Read before the restore and written back after it, so this state outlives the return to the
    // ROM values.
    const uint16_t ponState = acquisition->GetPonState();
    acquisition->RestoreFromRomGram(true);
    analysis->RestoreFromRomGram();
    display->InitializeScale();
    acquisition->SetPonState(ponState);
    file->SetFileType(kNotifyValidTraceType);
    return 0;
}

int32_t CNotifyValidGram::OnNotification115(int32_t value)
{
    CNotifyBaseGram::OnNotification115(value);
    CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
    if (multiFiber == nullptr) {
        return 0;
    }
    // Cleared for both outcomes, as function 56 is below.
    multiFiber->SetFunction34(0);
    int32_t result = 0;
    // A nonzero value runs function 27 with 1 and returns its result. With 0, function 30 is
    // copied into function 0, function 18 is set to 4, and the result stays 0.
    if (value != 0) {
        result = multiFiber->RunFunctionWithValue(kNotifyValidProjectStep, 1);
    } else {
        multiFiber->SetFunction0(static_cast<uint32_t>(multiFiber->GetFunction30()));
        multiFiber->SetFunction18(kNotifyValidAllTracesInTurn);
    }
    multiFiber->SetFunction56(0);
    return result;
}

int32_t CNotifyValidGram::OnNotification127(int32_t value)
{
    const int32_t base = CNotifyBaseGram::OnNotification127(value);
    CFiberScopeBaseGram* scope = GetOwner() != nullptr ? GetOwner()->GetFiberScopeGram() : nullptr;
    // The number advances on value 0 alone. The base result does not prevent it but is still
    // returned.
    if (value == 0 && scope != nullptr) {
        scope->SetFileNumber(scope->GetFileNumber() + 1);
    }
    return base;
}
