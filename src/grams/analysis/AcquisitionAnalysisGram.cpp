/*
 * Carries acquisition settings over to the traces, their parameter records and, in the MultiFiber
 * menu, the project data, and runs the fibre-end alarm. A setter typically combines the Valid
 * handler with a write to the trace or record in use and a refresh, and passes a refusal back as a
 * nonzero code. The conditions depend on one another: a wavelength selects a trace, a pulse width
 * resets the attenuation to automatic and may switch the PON state off, and a measurement start
 * applies automatic conditions again. The code relies on having an owner; viewers, traces and
 * managers may be missing and are tested.
 */
#include "grams/analysis/AcquisitionAnalysisGram.h"

#include "analysis/search/EndSearch.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFiberTrace.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformOverview.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

// Remembers across calls that the alarm has been raised, so that the tone and the message come
// once and not on every pass. RunFiberEndAlarm clears it when a search no longer finds an end at
// or behind the cursor.
std::atomic<uint8_t> FiberEndAlarmActive{0};

namespace {

namespace values = lumidoc::values;

// The same value means automatic for distance range, pulse width and attenuation.
constexpr uint16_t kAcqKindAutomatic = 1;
// Stands for the whole wavelength list; SetWavelength then works with the list's first entry.
constexpr uint16_t kAcqKindAllWavelengths = 0xFFFE;
// Analysis function 11: the free marker's point kind "none" (the cursor).
constexpr uint16_t kAcqKindCursorMarkerKind = 10;
constexpr int32_t kAcqKindTraceSlots = 4;
constexpr int32_t kAcqKindSpareViewer = 1;
constexpr int32_t kAcqKindMasterOnly = 0;
// Analysis modes in which a measurement entry selects its trace slot.
constexpr uint16_t kAcqKindModeNormal = 0;
constexpr uint16_t kAcqKindModeNormalB = 4;
constexpr int32_t kAcqKindSelectKeepingView = 1;
// Overview steps of function 48 while Display function 6 reads 0.
constexpr int32_t kAcqKindCoarseSteps = 10;
// MultiFiber functions 34 (the project's records are kept) and 42 (the
// project's per-wavelength values are not taken).
constexpr uint16_t kAcqKindMultiFiberKept = 1;
constexpr uint16_t kAcqKindMultiFiberOwnValues = 1;

// Without a MultiFiber gram the word reads 0, which is neither of the two special values above, so
// records are written and project values taken.
uint16_t AcqKindMultiFiberWord(const CGram& gram, uint16_t (CMultiFiberBaseGram::*get)())
{
    CMultiFiberBaseGram* multiFiber = gram.GetMultiFiberGram();
    return multiFiber != nullptr ? (multiFiber->*get)() : 0;
}

// Null when the gram is missing or of another kind; the trace selection is then skipped.
CAnalysisAnalysisGram* AcqKindAnalysisGram(const CGram& gram)
{
    return dynamic_cast<CAnalysisAnalysisGram*>(gram.GetAnalysisGram());
}

} // namespace

CAcquisitionAnalysisGram::CAcquisitionAnalysisGram(CGram* owner)
    : CAcquisitionValidGram(owner), endSearch_(std::make_unique<CEndSearch>())
{
}

CAcquisitionAnalysisGram::~CAcquisitionAnalysisGram() = default;

// The search object stays owned by this gram, so the pointer is valid only as long as the gram
// lives.
IEndSearch* CAcquisitionAnalysisGram::GetEndSearch() const
{
    return endSearch_.get();
}

// Codes outside 1 to 9 give 0: code 2 gives 2, code 3 gives 1, and 0 or 0xFFFE gives 0.
int32_t CAcquisitionAnalysisGram::FiberKindOfWavelength(uint16_t code)
{
    // 850 and 1300 nm multimode (2); 1310 to 1650, 1383 and 1240 nm single-mode (1).
    if (code == 1 || code == 2) {
        return 2;
    }
    return code >= 3 && code <= 9 ? 1 : 0;
}

// Null without a current viewer, and callers also allow for a viewer that has no record.
CAcquisitionParameter* CAcquisitionAnalysisGram::RecordInUse() const
{
    const IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    return viewer != nullptr ? viewer->GetAcquisitionParameter() : nullptr;
}

// The code is turned into nanometres first, because trace slots are looked up by wavelength in nm.
void CAcquisitionAnalysisGram::SelectTraceOfWavelength(uint16_t code, int32_t flag)
{
    const CGram& gram = *GetOwner();
    if (CAnalysisAnalysisGram* analysis = AcqKindAnalysisGram(gram)) {
        analysis->SelectTraceWithFlag(gram.FindTraceSlotById(values::WavelengthIndexToNm(code)), flag);
    }
}

// Clears the viewers of the second manager only; the normal manager's traces stay. A missing
// manager ends the loop before its first pass.
void CAcquisitionAnalysisGram::ClearEntryViewers()
{
    CNormalWaveformManager* second = GetOwner()->GetSecondWaveformManager();
    for (int32_t entry = 0; second != nullptr && entry < kAcqKindTraceSlots; ++entry) {
        if (IWaveformViewer* viewer = second->GetViewer(entry)) {
            viewer->Clear();
        }
    }
}

// ---- Restore and measurement starts (0, 1, 4) ----

int32_t CAcquisitionAnalysisGram::RestoreFromRomGram(bool bySetRequest)
{
    const CGram& gram = *GetOwner();
    const COtdrUnitSpec* unit = UnitSpec();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    WavelengthCodeList offered;
    if (unit != nullptr && normal != nullptr && unit->GetSelectableWavelengths(&offered)) {
        // A unit may offer more wavelengths than there are slots: with six offered, the first four
        // are used. With two offered, slots 2 and 3 keep what they had.
        const int32_t count = std::min(offered.count, kAcqKindTraceSlots);
        for (int32_t i = 0; i < count; ++i) {
            IWaveformViewer* viewer = normal->GetViewer(i);
            IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
            if (trace != nullptr) {
                const uint16_t code = offered.codes[static_cast<size_t>(i)];
                trace->SetWavelength(values::WavelengthIndexToNm(code));
                trace->SetFiberType(FiberKindOfWavelength(code));
            }
        }
    }
    // Runs last, so the traces already have their wavelength and fibre kind when the stored
    // settings are restored.
    return Valid::RestoreFromRomGram(bySetRequest);
}

// The start has already run when this is called, as its result is the argument. A refused start
// leaves the marker, the traces and the conditions untouched.
int32_t CAcquisitionAnalysisGram::AfterMeasurementStart(int32_t validResult)
{
    if (validResult != 0) {
        return validResult;
    }
    CGram& gram = *GetOwner();
    if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
        analysis->SetFunction11(kAcqKindCursorMarkerKind);
    }
    gram.RefreshTracesAfterMeasurement();
    // Comes after the refresh, so the automatic values are chosen from the refreshed traces.
    UpdateAutoConditions();
    return 0;
}

int32_t CAcquisitionAnalysisGram::StartAveraging()
{
    return AfterMeasurementStart(Valid::StartAveraging());
}

int32_t CAcquisitionAnalysisGram::StartRealtime()
{
    return AfterMeasurementStart(Valid::StartRealtime());
}

// Sets automatic conditions to the value they already have. This is not idle work: the setters
// choose a pulse width and attenuation anew and write them to the trace and record. Manual values
// are left alone.
void CAcquisitionAnalysisGram::UpdateAutoConditions()
{
    // While the step run is on, the conditions are not chosen again.
    if (GetStepRun() == 1) {
        return;
    }
    if (GetPulseWidth() == kAcqKindAutomatic) {
        SetPulseWidth(kAcqKindAutomatic);
    }
    if (GetAttenuation() == kAcqKindAutomatic) {
        SetAttenuation(kAcqKindAutomatic);
    }
    const uint16_t sampling = GetSamplingInterval();
    // Only these two sampling values are applied again; other intervals stay as they were set.
    if (sampling == 0x4000 || sampling == 0x8000) {
        SetSamplingInterval(sampling);
    }
}

// ---- The conditions (16, 20, 21, 22) ----

int32_t CAcquisitionAnalysisGram::SetWavelength(uint16_t value)
{
    const int32_t result = Valid::SetWavelength(value);
    if (result != 0) {
        return result;
    }
    GetOwner()->RefreshTracesAfterMeasurement();
    // With 0xFFFE the first list entry decides the trace, so a list beginning with code 3 selects
    // the trace of code 3.
    const uint16_t code = value == kAcqKindAllWavelengths ? GetWavelengthListEntry(0) : value;
    // The slot is chosen among the first normal manager's traces.
    const bool multiTrace = GetStepRun() != 0;
    // The base class setter changes only the stored state. This class's own SetStepRun would copy
    // viewers between the managers, which must not happen for a brief switch.
    if (multiTrace) {
        CAcquisitionBaseGram::SetStepRun(0);
    }
    SelectTraceOfWavelength(code, kAcqKindSelectKeepingView);
    // Switched back straight after the selection, as 1, so later code sees the multi-trace state
    // again.
    if (multiTrace) {
        CAcquisitionBaseGram::SetStepRun(1);
    }
    // For codes 1, 2 and 7, and for a code that MapThroughController maps to 0, flag G is cleared,
    // the same flag that SetFunction47 sets.
    if (code == 1 || code == 2 || code == 7 || MapThroughController(code) == 0) {
        if (CAcquisitionParameter* record = RecordInUse()) {
            record->SetFlagG(0);
        }
    }
    return 0;
}

int32_t CAcquisitionAnalysisGram::SetDistanceRange(uint16_t value)
{
    CAcquisitionParameter* record = RecordInUse();
    IWaveform* trace = CurrentTrace();
    // Read before the trace is written, as it is the measure for the refresh below. An automatic
    // value leaves `range` equal to it, so choosing automatic sets flag A but causes no refresh
    // here.
    const int32_t previous = trace != nullptr ? trace->GetAcquisitionRange() : 0;
    int32_t range = previous;
    if (record != nullptr) {
        record->SetFlagA(value == kAcqKindAutomatic ? 1 : 0);
    }
    if (value != kAcqKindAutomatic) {
        range = values::DistanceRangeCodeToDistance(value);
        if (trace != nullptr) {
            trace->SetAcquisitionRange(range); // refuses the -1 of an unknown code
        }
    }
    const int32_t result = Valid::SetDistanceRange(value);
    if (result == 0 && range != previous) {
        GetOwner()->RefreshCurrentTrace();
    }
    return result;
}

// Also settles what depends on the pulse width: the attenuation goes back to automatic, the PON
// state is dropped if it can no longer be selected, and a changed width refreshes the traces and
// clears the event fix state.
int32_t CAcquisitionAnalysisGram::SetPulseWidth(uint16_t value)
{
    CAcquisitionParameter* record = RecordInUse();
    IWaveform* trace = CurrentTrace();
    const int32_t previous = trace != nullptr ? trace->GetPulseWidth() : 0;
    const bool automatic = value == kAcqKindAutomatic;
    if (record != nullptr) {
        record->SetFlagB(automatic ? 1 : 0);
    }
    // An automatic request is replaced by the width chosen for the present conditions before the
    // check. A result of 0 or less is not written to the trace.
    const int32_t listed = values::CheckPulseWidthOrFail(automatic ? SelectAutoPulseWidth() : value);
    if (listed > 0 && trace != nullptr) {
        trace->SetPulseWidth(listed);
    }
    // A manual attenuation is lost whenever the pulse width is set, even to the same value. It
    // follows the write to the trace, so the automatic choice can take the new width into account.
    SetAttenuation(kAcqKindAutomatic);
    const int32_t result = Valid::SetPulseWidth(value);
    if (result != 0) {
        return result;
    }
    if (IsPonSelectable() == 0) {
        SetPonState(0);
    }
    // Compares the real widths and not the codes, so going from a manual width to automatic
    // refreshes nothing if the same width is chosen.
    if (listed != previous) {
        CGram& gram = *GetOwner();
        gram.RefreshTracesAfterMeasurement();
        if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
            analysis->SetEventFixState(0);
        }
    }
    return 0;
}

// The record's search value holds the decoded attenuation, while the Valid handler gets the code.
// Flag C tells whether the attenuation was chosen automatically.
int32_t CAcquisitionAnalysisGram::SetAttenuation(uint16_t value)
{
    CAcquisitionParameter* record = RecordInUse();
    const int32_t previous = record != nullptr ? record->GetSearchValue() : 0;
    const bool automatic = value == kAcqKindAutomatic;
    const int32_t attenuation = values::DecodeAttenuationStep(automatic ? SelectAutoAttenuation() : value);
    if (record != nullptr) {
        record->SetFlagC(automatic ? 1 : 0);
        record->SetSearchValue(attenuation);
    }
    const int32_t result = Valid::SetAttenuation(value);
    // Only a changed attenuation refreshes the traces; without a record the comparison is made
    // with 0.
    if (result == 0 && attenuation != previous) {
        GetOwner()->RefreshTracesAfterMeasurement();
    }
    return result;
}

// ---- Settings that only refresh the traces (23, 31, 80, the unit group) ----

int32_t CAcquisitionAnalysisGram::RefreshTracesAfter(int32_t validResult)
{
    // The Valid setter has run by now, being the argument of the call, so the refresh sees the new
    // setting.
    if (validResult == 0) {
        GetOwner()->RefreshTracesAfterMeasurement();
    }
    return validResult;
}

// Writes an accepted value through the given record setter and passes the Valid result on
// unchanged; the setter's own bool is dropped. Nested around RefreshTracesAfter, the order is
// Valid handler, refresh, record.
int32_t CAcquisitionAnalysisGram::StoreInRecord(int32_t validResult, bool (CAcquisitionParameter::*store)(int32_t),
                                                int32_t value)
{
    CAcquisitionParameter* record = RecordInUse();
    if (validResult == 0 && record != nullptr) {
        (record->*store)(value);
    }
    return validResult;
}

int32_t CAcquisitionAnalysisGram::SetFunction23(uint16_t value)
{
    return RefreshTracesAfter(Valid::SetFunction23(value));
}

int32_t CAcquisitionAnalysisGram::SetFunction31(int32_t value)
{
    return RefreshTracesAfter(Valid::SetFunction31(value));
}

int32_t CAcquisitionAnalysisGram::SetSplitterStage(uint16_t value)
{
    return RefreshTracesAfter(Valid::SetSplitterStage(value));
}

int32_t CAcquisitionAnalysisGram::SetValue27(uint16_t value)
{
    return RefreshTracesAfter(Valid::SetValue27(value));
}

// ---- Averaging (24 to 27): refresh, then the record takes the value ----

int32_t CAcquisitionAnalysisGram::SetAverageMode(uint16_t value)
{
    // The mode goes into the record before the Valid handler and the refresh run. The three
    // setters below store theirs last, and only if it was accepted.
    if (CAcquisitionParameter* record = RecordInUse()) {
        record->SetMeasurementMode(value);
    }
    return RefreshTracesAfter(Valid::SetAverageMode(value));
}

int32_t CAcquisitionAnalysisGram::SetAverageType(uint16_t value)
{
    return StoreInRecord(RefreshTracesAfter(Valid::SetAverageType(value)), &CAcquisitionParameter::SetAveragingUnit,
                         value);
}

int32_t CAcquisitionAnalysisGram::SetAverageIndex(uint16_t value)
{
    return StoreInRecord(RefreshTracesAfter(Valid::SetAverageIndex(value)),
                         &CAcquisitionParameter::SetAverageCountCode, value);
}

int32_t CAcquisitionAnalysisGram::SetAverageTime(uint16_t value)
{
    return StoreInRecord(RefreshTracesAfter(Valid::SetAverageTime(value)),
                         &CAcquisitionParameter::SetAveragingTimeCode, value);
}

// ---- Offset, record flags, fibre kind, overview (32, 33, 34, 45 to 48) ----

int32_t CAcquisitionAnalysisGram::SetOffset(int32_t value)
{
    return RunAfterValid([&] { return Valid::SetOffset(value); },
                         [&] {
                             GetOwner()->RefreshCurrentTrace();
                             if (IWaveform* trace = CurrentTrace()) {
                                 trace->SetAcquisitionOffset(value);
                             }
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::SetAutoEventSearch(uint16_t value)
{
    // The record keeps a plain flag: 1 sets it, and any other accepted value, such as 0 or 2,
    // clears it.
    return StoreInRecord(Valid::SetAutoEventSearch(value), &CAcquisitionParameter::SetFlagD, value == 1 ? 1 : 0);
}

int32_t CAcquisitionAnalysisGram::SetPlugCheck(uint16_t value)
{
    return StoreInRecord(Valid::SetPlugCheck(value), &CAcquisitionParameter::SetFlagE, value == 1 ? 1 : 0);
}

int32_t CAcquisitionAnalysisGram::SetFunction47(uint16_t value)
{
    return StoreInRecord(Valid::SetFunction47(value), &CAcquisitionParameter::SetFlagG, value == 1 ? 1 : 0);
}

int32_t CAcquisitionAnalysisGram::SetAutoDataSave(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetAutoDataSave(value); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
                             // The project has its own copy of the flag, which is updated only in
                             // the MultiFiber menu.
                             if (MenuFunction() == kAnalysisMenuMultiFiber && project != nullptr) {
                                 project->SetFlagD(value == 1 ? 1 : 0);
                             }
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::SetFunction45(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetFunction45(value); },
                         [&] {
                             GetOwner()->RefreshTracesAfterMeasurement();
                             if (IWaveform* trace = CurrentTrace()) {
                                 // The value is stored as it comes, in the same field that
                                 // RestoreFromRomGram fills with 1 for single-mode and 2 for
                                 // multimode.
                                 trace->SetFiberType(value);
                             }
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::ApplyFunction48(uint16_t value)
{
    return RunAfterValid([&] { return Valid::ApplyFunction48(value); },
                         [&] {
                             CGram& gram = *GetOwner();
                             IWaveformOverview* overview = gram.GetCurrentWaveformOverview();
                             CDisplayBaseGram* display = gram.GetDisplayGram();
                             // Display function 6 at 0 gives 10 steps, otherwise 1, also when
                             // there is no display gram. Value 0 reverses the direction: it shifts
                             // by -10 or -1, any other value by +10 or +1.
                             const int32_t steps =
                                 display != nullptr && display->GetFunction6() == 0 ? kAcqKindCoarseSteps : 1;
                             // The trace is refreshed only if the overview really took the shift.
                             if (overview != nullptr && overview->ShiftAcquisitionOffset(value != 0 ? steps : -steps)) {
                                 gram.RefreshCurrentTrace();
                             }
                             return 0;
                         });
}

// ---- PON state (71), end-of-fibre entry (77) ----

int32_t CAcquisitionAnalysisGram::SetPonState(uint16_t value)
{
    // Must be read before the Valid handler stores the new state; afterwards the two would be
    // equal and the refresh below would not run.
    const uint16_t old = GetPonState();
    return RunAfterValid([&] { return Valid::SetPonState(value); },
                         [&] {
                             CGram& gram = *GetOwner();
                             // In the MultiFiber menu the state belongs to the project as a flag,
                             // otherwise to the normal manager's trace, which takes the value
                             // itself.
                             if (MenuFunction() == kAnalysisMenuMultiFiber) {
                                 if (CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase()) {
                                     project->SetFlagE(value == 1 ? 1 : 0);
                                 }
                             } else {
                                 CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
                                 IWaveformViewer* viewer =
                                     normal != nullptr ? normal->GetMasterViewer(kAcqKindSpareViewer) : nullptr;
                                 if (IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr) {
                                     trace->SetExtraShortA(value);
                                 }
                             }
                             if (value != old) {
                                 gram.RefreshTracesAfterMeasurement();
                             }
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::SetFunction77(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetFunction77(value); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             // Outside the setting mode only the current trace's search takes the
                             // threshold. Within it the four slots get the same one, and slots
                             // without an adapter are passed over.
                             if (!CheckSettingMode()) {
                                 if (IAutoSearchAdapter* adapter = gram.GetCurrentAutoSearchAdapter()) {
                                     adapter->SelectEndOfFiberThreshold(value);
                                 }
                                 return 0;
                             }
                             for (int32_t slot = 0; slot < kAcqKindTraceSlots; ++slot) {
                                 if (IAutoSearchAdapter* adapter = gram.GetAutoSearchAdapterAt(slot)) {
                                     adapter->SelectEndOfFiberThreshold(value);
                                 }
                             }
                             return 0;
                         });
}

// ---- Measurement entries (85 to 91) ----

int32_t CAcquisitionAnalysisGram::SetFunction85(uint16_t index, uint16_t value, int32_t refresh)
{
    CGram& gram = *GetOwner();
    // Keeps the project in step with the wavelength list in the MultiFiber menu; elsewhere it may
    // refresh the traces and select a slot. Only the Valid handler at the end writes the list
    // entry, so the tests before it still read the old one.
    if (MenuFunction() == kAnalysisMenuMultiFiber) {
        CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
        if (value == kAcquisitionNoEntry) {
            // Clearing an entry cuts the list off there: clearing index 1 leaves a count of 1. An
            // entry that was already empty changes nothing, so clearing index 3 of a two-entry
            // list does not raise the count.
            if (project != nullptr && GetWavelengthListEntry(index) != kAcquisitionNoEntry) {
                project->SetWavelengthCount(index);
            }
        } else {
            if (project != nullptr) {
                // The count follows from the index last set: index 2 gives 3 wavelengths.
                project->SetWavelengthCount(index + 1);
            }
            const int32_t nm = values::WavelengthIndexToNm(value);
            CMulticoreFiber* entry = FindCurrentProjectEntry(gram);
            CMulticoreFiberTrace* entryTrace = entry != nullptr ? entry->GetTrace(index) : nullptr;
            // With MultiFiber function 34 at 1 the fibre's stored record keeps its wavelength, and
            // only the trace record below takes the new one.
            if (entryTrace != nullptr &&
                AcqKindMultiFiberWord(gram, &CMultiFiberBaseGram::GetFunction34) != kAcqKindMultiFiberKept) {
                entryTrace->GetAcquisitionParameter()->SetWavelength(nm);
            }
            if (CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord()) {
                // The record works on one selected wavelength at a time. The selection is switched
                // to this entry for the write and then put back, whether or not the switch
                // succeeded, so the displayed wavelength stays.
                const int32_t previous = record->GetSelectedWavelength();
                if (record->SetSelectedWavelength(index) && record->GetWaveform() != nullptr) {
                    record->GetWaveform()->SetWavelength(nm);
                }
                record->SetSelectedWavelength(previous);
            }
        }
    } else {
        if (refresh == 1) {
            gram.RefreshTracesAfterMeasurement();
        }
        CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
        const uint16_t mode = analysis != nullptr ? analysis->GetFunction56() : kAcqKindModeNormal;
        // Only the first entry moves the trace selection, and only in the setting mode with
        // analysis mode 0 or 4; later entries would otherwise pull the selection away from it.
        if (analysis != nullptr && CheckSettingMode() && (mode == kAcqKindModeNormal || mode == kAcqKindModeNormalB) &&
            index == 0) {
            analysis->SetFunction55(
                static_cast<uint16_t>(gram.FindTraceSlotById(values::WavelengthIndexToNm(value))));
        }
    }
    return Valid::SetFunction85(index, value, refresh);
}

int32_t CAcquisitionAnalysisGram::RunFunction90()
{
    return RunAfterValid([&] { return Valid::RunFunction90(); },
                         [&] {
                             // The counter is the index into the wavelength list, so this shows
                             // the trace of the entry whose turn it is.
                             SelectTraceOfWavelength(GetWavelengthListEntry(GetCounter()), kAcqKindSelectKeepingView);
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::RunFunction91(uint16_t value)
{
    // Value 0 empties the entry viewers before the Valid handler runs; other values keep the
    // traces gathered so far.
    if (value == 0) {
        ClearEntryViewers();
    }
    return Valid::RunFunction91(value);
}

// ---- The fibre-end alarm (94) ----

int32_t CAcquisitionAnalysisGram::RunFiberEndAlarm()
{
    // The Valid step runs in any case. The search follows only if it returned 0, notification is
    // switched on and a deferred alert is present; otherwise the alarm state and the tone stay as
    // they are.
    const int32_t result = Valid::RunFunction94();
    if (GetNotification() == 0 || GetInstrumentStatus().GetDeferredAlert() == 0 || result != 0) {
        return result;
    }
    const IWaveformViewer* inUse = GetOwner()->GetCurrentWaveformViewer();
    IWaveform* trace = CurrentTrace();
    if (inUse == nullptr || trace == nullptr) {
        return result;
    }
    // The search object is reused from call to call, so it is reset and given the present trace
    // and conditions before it runs.
    endSearch_->Reset();
    endSearch_->SetData(trace->GetDataPoints());
    endSearch_->SetPointCount(GetFunction31());
    endSearch_->SetAttenuation(GetAutoAttenuation());
    endSearch_->SetWavelength(GetCurrentTraceWavelength());
    endSearch_->SetPulseWidth(GetAutoPulseWidth());
    endSearch_->SetSamplingInterval(GetSamplingIntervalValue());
    // The fibre end counts when it lies at the cursor or behind it. With the cursor at point 500,
    // an end at 500 or 620 raises the alarm; an end at 499 clears it, and so does a search that
    // finds nothing.
    if (endSearch_->Search() && endSearch_->GetEndPoint() >= inUse->GetCursorPoint()) {
        // The alarm is already up, so neither the tone nor the message is started again.
        if (FiberEndAlarmActive.load() != 0) {
            return result;
        }
        FiberEndAlarmActive.store(1);
        if (GetNotificationAlarm() == 1) {
            SoundStartTone(kFiberEndToneLength);
        }
        // 1 asks for the message and is returned only on the pass that raises the alarm, and only
        // if messages are switched on.
        return GetNotificationMessage() == 1 ? 1 : result;
    }
    FiberEndAlarmActive.store(0);
    SoundStop();
    return result;
}

// ---- Multi-trace display (96) ----

int32_t CAcquisitionAnalysisGram::SetStepRun(uint16_t value)
{
    // Moves the shown trace between the normal and the second manager as the step run goes on or
    // off. The copies come before the Valid handler, because GetStepRun must still give the old
    // state when the run is switched off.
    CGram& gram = *GetOwner();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    if (normal != nullptr && second != nullptr) {
        CNormalWaveformViewer* shown = second->GetMasterViewer(kAcqKindMasterOnly);
        // If the second manager has no master viewer yet, its entry 0 is made the master and the
        // viewer is asked for again.
        if (shown == nullptr) {
            second->SetMasterIndex(0, false);
            shown = second->GetMasterViewer(kAcqKindSpareViewer);
        }
        if (shown != nullptr && value == 1) {
            if (CNormalWaveformViewer* source = normal->GetMasterViewer(kAcqKindSpareViewer)) {
                // Switching on: the second manager starts with a copy of the trace that the normal
                // manager shows.
                shown->CopyFrom(source, true);
            }
        } else if (shown != nullptr && GetStepRun() != 0 && shown->GetWaveform() != nullptr) {
            // Switching off: the normal manager's master becomes the slot with the shown trace's
            // wavelength before the copy back, so the trace lands in the slot of its own
            // wavelength.
            normal->SetMasterIndex(gram.FindTraceSlotById(shown->GetWaveform()->GetWavelength()), true);
            if (CNormalWaveformViewer* current = normal->GetMasterViewer(kAcqKindMasterOnly)) {
                current->CopyFrom(shown, true);
            }
        }
    }
    const int32_t result = Valid::SetStepRun(value);
    if (result == 0) {
        gram.RefreshCurrentTrace();
    }
    return result;
}

// ---- Per-wavelength fibre constants ----

template <typename Apply>
void CAcquisitionAnalysisGram::ApplyToTracesOfWavelength(uint16_t wavelength, Apply&& apply)
{
    // Finds the viewers that a fibre constant concerns and calls `apply` on them. Viewers without
    // a waveform are skipped, so `apply` may use GetWaveform without a test.
    const CGram& gram = *GetOwner();
    if (MenuFunction() == kAnalysisMenuMultiFiber &&
        AcqKindMultiFiberWord(gram, &CMultiFiberBaseGram::GetFunction42) != kAcqKindMultiFiberOwnValues) {
        bool found = false;
        const int32_t n = FindTraceByWavelength(wavelength, found);
        CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord();
        if (!found || record == nullptr) {
            return;
        }
        // The setting is made through a temporary selection, which is restored afterwards so that
        // the user's wavelength stays selected.
        const int32_t previous = record->GetSelectedWavelength();
        if (record->SetSelectedWavelength(n) && record->GetWaveform() != nullptr) {
            apply(*record);
        }
        record->SetSelectedWavelength(previous);
        return;
    }
    // In the multi-trace view the constant goes to every entry that has a waveform, without
    // comparing its wavelength.
    if (IsMultiTraceView(gram)) {
        const int32_t entries = CountMultiTraceEntries(gram);
        for (int32_t entry = 0; entry < entries; ++entry) {
            IWaveformViewer* viewer = gram.GetWaveformViewerAt(entry);
            if (viewer != nullptr && viewer->GetWaveform() != nullptr) {
                apply(*viewer);
            }
        }
        return;
    }
    // A single trace is reached only through the slot of the given wavelength; without such a slot
    // nothing is applied.
    IWaveformViewer* viewer = FindTraceSlotViewer(gram, wavelength);
    if (viewer != nullptr && viewer->GetWaveform() != nullptr) {
        apply(*viewer);
    }
}

int32_t CAcquisitionAnalysisGram::SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value)
{
    return RunAfterValid([&] { return Valid::SetBackscatterCoefficientFor(wavelength, value); },
                         [&] {
                             // The traces take the value limited to the permitted range, worked
                             // out once for the viewers it is applied to.
                             const int32_t clamped = ClampBackscatterCoefficient(value);
                             ApplyToTracesOfWavelength(wavelength, [clamped](IWaveformViewer& viewer) {
                                 viewer.GetWaveform()->SetBackscatterCoefficient(clamped);
                             });
                             return 0;
                         });
}

int32_t CAcquisitionAnalysisGram::SetIndexOfRefractionFor(uint16_t wavelength, int32_t value)
{
    return RunAfterValid([&] { return Valid::SetIndexOfRefractionFor(wavelength, value); },
                         [&] {
                             const int32_t clamped = ClampGroupIndex(value);
                             ApplyToTracesOfWavelength(wavelength, [clamped](IWaveformViewer& viewer) {
                                 // Set before the event list's indexes are initialised and the
                                 // viewer is refreshed, so that both steps run with the new group
                                 // index in the trace.
                                 viewer.GetWaveform()->SetGroupIndex(clamped);
                                 if (IEventList* table = viewer.GetEventList()) {
                                     table->InitAllGroupIndexes();
                                 }
                                 viewer.Refresh();
                             });
                             return 0;
                         });
}
