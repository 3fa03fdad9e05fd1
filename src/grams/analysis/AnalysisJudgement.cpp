// CAnalysisAnalysisGram: the pass/fail thresholds, the far-end detection and
// the event fix, copied from the Analysis area into the event tables of the
// traces they apply to. None of them discards an analysis result.

#include "grams/analysis/AnalysisAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

namespace {

// The preset row's columns of wavelength code 0; codes 1 to 9 follow.
constexpr int32_t kJudgementAttenuationColumn = 5;
// The two groups lie side by side: columns 5 to 14 hold the attenuation and columns 15 to 24 the
// total loss.
constexpr int32_t kJudgementTotalLossColumn = 15;
// Number of wavelength codes with a column in each group, so the valid codes are 0 to 9.
constexpr uint16_t kJudgementPresetCodes = 10;
// With this many offered wavelengths the preset keeps the per-wavelength
// thresholds.
constexpr int32_t kJudgementOfferedLimit = 5;

// Code 3 reads column 8 for the attenuation (first is 5) and column 18 for the total loss (first
// is 15). Codes from 10 upwards have no column and give 0, which keeps the index inside the group.
int32_t JudgementPresetColumn(const AnalysisThresholdPreset& preset, int32_t first, uint16_t code)
{
    return code < kJudgementPresetCodes ? preset.columns[first + code] : 0;
}

// The setting on the table of every target trace; a missing table ends the
// walk.
template <typename Apply>
int32_t ApplyToJudgementTables(const CGram& gram, AnalysisTargetSteps steps, Apply&& apply)
{
    // The slots are consecutive: first 2 and count 3 give slots 2, 3 and 4. Tables handled before
    // a missing one keep the new setting, and the result is 0 in either case.
    const AnalysisTargetTraces targets = ChooseAnalysisTargetTraces(gram, steps);
    for (int32_t slot = targets.first; slot < targets.first + targets.count; ++slot) {
        IEventList* table = gram.GetEventListAt(slot);
        if (table == nullptr) {
            return 0;
        }
        apply(*table);
    }
    return 0;
}

} // namespace

// ---- Far-end detection and the four event thresholds (40, 41, 42, 130, 162) ----

int32_t CAnalysisAnalysisGram::SetFailEventDetection(uint16_t value)
{
    // The Valid setter and the table walk are handed over as two separate steps, so the walk can
    // depend on the setter's result.
    return RunAfterValid([&] { return Valid::SetFailEventDetection(value); },
                         [&] {
                             // Has to exist before the targets are chosen and stay alive until the
                             // walk has ended.
                             const CMultiFiberWrap wrap(*GetOwner());
                             // Only the value 1 switches the flag on; other values switch it off.
                             return ApplyToJudgementTables(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                                           [value](IEventList& table) { table.SetOptionFlag(value == 1); });
                         });
}

// Shared by the four event threshold setters. The Valid setter has already run when this is
// entered, because its result is an argument; a result other than 0 is returned and leaves the
// tables untouched.
int32_t CAnalysisAnalysisGram::SetTargetTables(int32_t validResult, bool (IEventList::*set)(int32_t), int32_t value)
{
    if (validResult != 0) {
        return validResult;
    }
    const CMultiFiberWrap wrap(*GetOwner());
    // The member pointer selects which threshold is written, so one walk serves all four setters;
    // the bool that the table's setter returns is not used.
    return ApplyToJudgementTables(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                  [set, value](IEventList& table) { (table.*set)(value); });
}

// Goes to the splice loss threshold of the target tables.
int32_t CAnalysisAnalysisGram::SetFesLossThreshold(int32_t value)
{
    return SetTargetTables(Valid::SetFesLossThreshold(value), &IEventList::SetSpliceLossThreshold, value);
}

// Goes to the return loss threshold of the target tables.
int32_t CAnalysisAnalysisGram::SetFerLossThreshold(int32_t value)
{
    return SetTargetTables(Valid::SetFerLossThreshold(value), &IEventList::SetReturnLossThreshold, value);
}

// Goes to the splitter loss threshold, not to the splice loss threshold that SetFesLossThreshold
// writes.
int32_t CAnalysisAnalysisGram::SetFespLossThreshold(int32_t value)
{
    return SetTargetTables(Valid::SetFespLossThreshold(value), &IEventList::SetSplitterLossThreshold, value);
}

// Goes to the reflective loss threshold of the target tables.
int32_t CAnalysisAnalysisGram::SetFecLossThreshold(int32_t value)
{
    return SetTargetTables(Valid::SetFecLossThreshold(value), &IEventList::SetReflectiveLossThreshold, value);
}

// ---- Event fix (43) and the current event's group index (51) ----

// The current trace, or every measurement entry in the multi-trace view;
// fixing an empty table leaves it unfixed.
int32_t CAnalysisAnalysisGram::SetEventFixState(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetEventFixState(value); },
                         [&] {
                             // Uses a different choice of targets from the thresholds above and no
                             // multi-fiber wrap. The value 1 fixes the events, other values
                             // release them.
                             return ApplyToJudgementTables(*GetOwner(), AnalysisTargetSteps::Steps1And3,
                                                           [value](IEventList& table) { table.SetEventsFixed(value == 1); });
                         });
}

// Writes the value as the group index of the current event in the current event list. Without a
// list, or with the event index -1, nothing is stored.
int32_t CAnalysisAnalysisGram::SetCurrentEventIor(int32_t value)
{
    return RunAfterValid([&] { return Valid::SetCurrentEventIor(value); },
                         [&] {
                             IEventList* table = GetOwner()->GetCurrentEventList();
                             const int32_t n = GetCurrentEventIndex();
                             if (table != nullptr && n != -1) {
                                 table->SetEventGroupIndex(n, value);
                             }
                             return 0;
                         });
}

// ---- Per-wavelength thresholds (146 to 155) ----

void CAnalysisAnalysisGram::SetThresholdForWavelength(uint16_t code, int32_t value, bool (IEventList::*set)(int32_t))
{
    // The menu function and the view decide which tables get the value: one trace of the
    // multi-core record, all entries of the multi-trace view, or the slot that belongs to the
    // code.
    const CGram& gram = *GetOwner();
    if (gram.GetMenuGram() == nullptr) {
        return;
    }
    if (ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiFiber) {
        bool found = false;
        const int32_t trace = FindProjectTraceByWavelength(gram, code, found);
        CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord();
        if (!found || record == nullptr) {
            return;
        }
        // The record gives the event list of its selected wavelength, so the selection is switched
        // for the write and put back afterwards, even when there is no table. An early return
        // between the two would leave the wrong wavelength selected.
        const int32_t previous = record->GetSelectedWavelength();
        record->SetSelectedWavelength(trace);
        if (IEventList* table = record->GetEventList()) {
            (table->*set)(value);
        }
        record->SetSelectedWavelength(previous);
        return;
    }
    // Here the code plays no part: every entry of the multi-trace view gets the same threshold,
    // and entries without a table are skipped.
    if (::IsMultiTraceView(gram)) {
        const int32_t entries = CountMultiTraceEntries(gram);
        for (int32_t entry = 0; entry < entries; ++entry) {
            if (IEventList* table = gram.GetEventListAt(entry)) {
                (table->*set)(value);
            }
        }
        return;
    }
    // For a single trace the code finds the viewer; a code without a viewer or table changes
    // nothing.
    IWaveformViewer* viewer = FindTraceSlotViewer(gram, code);
    if (IEventList* table = viewer != nullptr ? viewer->GetEventList() : nullptr) {
        (table->*set)(value);
    }
}

// Differs from the total loss variant only in the table setter it passes on; the choice of tables
// is the same.
void CAnalysisAnalysisGram::SetAttenuationThresholdForWavelength(uint16_t code, int32_t value)
{
    SetThresholdForWavelength(code, value, &IEventList::SetSectionLossThreshold);
}

void CAnalysisAnalysisGram::SetTotalLossThresholdForWavelength(uint16_t code, int32_t value)
{
    SetThresholdForWavelength(code, value, &IEventList::SetTotalLossThreshold);
}

// Translates a position in the wavelength list into a wavelength code and sets the threshold for
// that code. A missing acquisition gram is treated like an empty position: nothing is set and the
// result is 0.
int32_t CAnalysisAnalysisGram::SetEntryThreshold(uint16_t entry, int32_t value, bool totalLoss)
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    const uint16_t code = acquisition != nullptr ? acquisition->GetWavelengthListEntry(entry) : kAcquisitionNoEntry;
    if (code == kAcquisitionNoEntry) {
        return 0;
    }
    if (totalLoss) {
        SetTotalLossThresholdForWavelength(code, value);
    } else {
        SetAttenuationThresholdForWavelength(code, value);
    }
    return 0;
}

// Sets the attenuation threshold for the wavelength the acquisition gram holds at the time of the
// call, which SetFunction156 relies on.
int32_t CAnalysisAnalysisGram::SetFeuLossThreshold(int32_t value)
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    if (acquisition != nullptr) {
        SetAttenuationThresholdForWavelength(acquisition->GetWavelength(), value);
    }
    return 0;
}

// Like SetFeuLossThreshold, but for the total loss; it also takes the wavelength from the
// acquisition gram.
int32_t CAnalysisAnalysisGram::SetFetLossThreshold(int32_t value)
{
    CAcquisitionBaseGram* acquisition = GetOwner()->GetAcquisitionGram();
    if (acquisition != nullptr) {
        SetTotalLossThresholdForWavelength(acquisition->GetWavelength(), value);
    }
    return 0;
}

// Functions 147 to 150 set the attenuation threshold of wavelength list positions 0 to 3.
int32_t CAnalysisAnalysisGram::SetFunction147(int32_t value) { return SetEntryThreshold(0, value, false); }
int32_t CAnalysisAnalysisGram::SetFunction148(int32_t value) { return SetEntryThreshold(1, value, false); }
int32_t CAnalysisAnalysisGram::SetFunction149(int32_t value) { return SetEntryThreshold(2, value, false); }
int32_t CAnalysisAnalysisGram::SetFunction150(int32_t value) { return SetEntryThreshold(3, value, false); }
// Functions 152 to 155 set the total loss threshold of the same positions 0 to 3.
int32_t CAnalysisAnalysisGram::SetFunction152(int32_t value) { return SetEntryThreshold(0, value, true); }
int32_t CAnalysisAnalysisGram::SetFunction153(int32_t value) { return SetEntryThreshold(1, value, true); }
int32_t CAnalysisAnalysisGram::SetFunction154(int32_t value) { return SetEntryThreshold(2, value, true); }
int32_t CAnalysisAnalysisGram::SetFunction155(int32_t value) { return SetEntryThreshold(3, value, true); }

// ---- Threshold presets (156) ----

int32_t CAnalysisAnalysisGram::SetFunction156(uint16_t value)
{
    // The value 0 selects no preset, so the thresholds stay as they are; a refusal is returned
    // before anything is copied.
    const int32_t result = Valid::SetFunction156(value);
    if (result != 0 || value == 0) {
        return result;
    }
    WavelengthCodeList offered;
    ListOfferedWavelengths(offered);
    // Up to four offered wavelengths take the preset values; with five or more the call ends here
    // with 0.
    if (offered.count >= kJudgementOfferedLimit) {
        return 0;
    }
    const CGram& gram = *GetOwner();
    const AnalysisThresholdPreset* preset = FindAnalysisThresholdPreset(value);
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    if (preset == nullptr || normal == nullptr) {
        return result;
    }
    // Must outlive the loop, since each pass uses it to reach the project entries.
    CProjectEntriesKeeper entries(gram);
    // The count is also limited to the size of the code array, so the index below cannot run past
    // its end.
    const int32_t offeredCount = std::min(offered.count, static_cast<int32_t>(offered.codes.size()));
    for (int32_t i = 0; i < offeredCount; ++i) {
        // Viewer i belongs to offered code i; the first missing viewer ends the copying, and the
        // traces before it keep their new thresholds.
        IWaveformViewer* viewer = normal->GetViewer(i);
        if (viewer == nullptr) {
            break;
        }
        const uint16_t code = offered.codes[static_cast<size_t>(i)];
        // For code 2 the attenuation comes from column 7 of the preset and the total loss from
        // column 17.
        const int32_t attenuation = JudgementPresetColumn(*preset, kJudgementAttenuationColumn, code);
        const int32_t totalLoss = JudgementPresetColumn(*preset, kJudgementTotalLossColumn, code);
        if (IEventList* table = viewer->GetEventList()) {
            table->SetSectionLossThreshold(attenuation);
            table->SetTotalLossThreshold(totalLoss);
        }
        if (entries.IsActive()) {
            // The two setters take no code but read the wavelength from the acquisition gram, so
            // they run inside WithEntry0, which is given the code of this pass.
            entries.WithEntry0(code, [&] {
                SetFeuLossThreshold(attenuation);
                SetFetLossThreshold(totalLoss);
            });
        }
    }
    return result;
}
