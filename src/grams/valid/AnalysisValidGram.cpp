/*
 * Lays refusals, follow-up actions and derived reads over the storage of CAnalysisBaseGram.
 * Setters that influence the event search store through the base class first and hand its result
 * to Reanalyse, which searches again only if the store succeeded and Menu function 121 is 1.
 * Changes of the distance reference pass CheckReferenceChange, and clearing a launch fibre setting
 * deletes the reference by the forced route. Many getters ignore the stored value and ask the
 * current trace's event list, search adapter or marker, giving 0 when it is absent. Thresholds per
 * wavelength are looked up in the trace that belongs to the wavelength.
 */
#include "grams/valid/AnalysisValidGram.h"

#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

// One value for the whole process, not one for each gram. GetFunction56 reads it, except in menu
// function 10, where the view is fixed. Being atomic, it can be read while another thread writes
// it.
std::atomic<uint16_t> AnalysisDisplayMode{0};

// Column 0 is the preset's number, and FindAnalysisThresholdPreset searches by it, not by the
// row's place. Columns 1 to 4 are the fail thresholds that SetFunction156 applies. Moving a column
// means changing the column constants below as well.
const std::array<AnalysisThresholdPreset, 4> AnalysisThresholdPresetTable = {{
    {{0}},
    {{1, 300, 750, 35000, 10000,                                  //
      1000, 3500, 1500, 1000, 1000, 1000, 1000, 1000, 0, 0,       //
      5000, 17500, 7500, 5000, 5000, 5000, 5000, 5000, 0, 0}},
    {{2, 300, 750, 35000, 10000,                                  //
      400, 3500, 1500, 400, 400, 400, 400, 400, 0, 0,             //
      2000, 17500, 7500, 5000, 5000, 5000, 5000, 5000, 0, 0}},
    {{3, 1000, 1000, 40000, 20000,                                //
      1000, 3500, 1500, 1000, 1000, 1000, 1000, 1000, 0, 0,       //
      10000, 35000, 15000, 10000, 10000, 10000, 10000, 10000, 0, 0}},
}};

namespace {

// Refusals of a distance-reference change.
constexpr int32_t kAnalysisValidEventFixRefusal = 560;
// The forced route gets past this refusal, but not past the one for fixed events.
constexpr int32_t kAnalysisValidLaunchFiberRefusal = 564;
// The result of a step-table entry outside the table.
constexpr int32_t kAnalysisValidBadEntry = 1;
// Applies on both sides of zero; see ClampReferenceShift.
constexpr int32_t kAnalysisValidReferenceShiftLimit = 650;
constexpr uint16_t kAnalysisValidNoMarker = 10; // function 11: the cursor
constexpr uint16_t kAnalysisValidMenuMultiFiber = 7;
constexpr uint16_t kAnalysisValidMenuFunction9 = 9;
constexpr uint16_t kAnalysisValidMenuRerouting = 10;
constexpr uint16_t kAnalysisValidMenuStepped = 13;
constexpr uint16_t kAnalysisValidMacrobendingView = 6;
constexpr uint16_t kAnalysisValidDifferentialView = 2;
constexpr uint16_t kAnalysisValidPresetSetting = 5; // Acquisition function 15

// Preset columns of the four fail thresholds.
constexpr int32_t kAnalysisValidSpliceColumn = 1;
// The column order differs from the order in which SetFunction156 calls the setters, so the values
// must be fetched by these constants and not by counting along.
constexpr int32_t kAnalysisValidConnectorColumn = 2;
constexpr int32_t kAnalysisValidReturnLossColumn = 3;
constexpr int32_t kAnalysisValidSplitterColumn = 4;

// The instrument functions (15 and below) that offer the macrobending display.
bool AnalysisValidOffersMacrobending(uint16_t menuFunction)
{
    // Numbers up to 15 qualify only if listed, while those above 15 qualify without exception.
    // Menu function 0, which MenuFunction gives without an owner, does not qualify.
    switch (menuFunction) {
    case 1:
    case 4:
    case 7:
    case 10:
    case 12:
    case 13:
    case 14: return true;
    default: return menuFunction > 15;
    }
}

// The Menu area's multimode test: the first measurement entry at 850 or
// 1300 nm.
bool IsAnalysisValidMultimode(CAcquisitionBaseGram* acquisition)
{
    // Without an Acquisition area the entry counts as 0, which is not multimode.
    const uint16_t first = acquisition != nullptr ? acquisition->GetWavelengthListEntry(0) : 0;
    return first == 1 || first == 2;
}

// totalLoss picks between the list's two limits. A result of 0 can mean a missing list as well as
// a limit of 0.
int32_t AnalysisValidListThreshold(IEventList* list, bool totalLoss)
{
    if (list == nullptr) {
        return 0;
    }
    return totalLoss ? list->GetTotalLossThreshold() : list->GetSectionLossThreshold();
}

} // namespace

// Returns null for an unknown number. The number 0 is found too and gives the row of zeros, so
// callers that treat 0 as no preset must test for it first.
const AnalysisThresholdPreset* FindAnalysisThresholdPreset(int32_t number)
{
    for (const AnalysisThresholdPreset& preset : AnalysisThresholdPresetTable) {
        if (preset.columns[0] == number) {
            return &preset;
        }
    }
    return nullptr;
}

// Enters the factory for this kind of the Analysis area in the registry and installs the report
// queries with it. It has to run before the registry is asked for such a gram.
void RegisterAnalysisValidGram()
{
    RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<CAnalysisValidGram>);
    InstallAnalysisReportQueries();
}

// The fallback 0 matches none of the menu functions tested in this file, so the special cases stay
// off without an owner.
uint16_t CAnalysisValidGram::MenuFunction() const
{
    const CGram* owner = GetOwner();
    return owner != nullptr ? MenuFunctionOf(*owner) : 0;
}

// Takes the result of a base setter. A non-zero result is returned as it is and no search runs.
// With Menu function 121 at 1 the search runs and its result replaces the setter's.
int32_t CAnalysisValidGram::Reanalyse(int32_t result)
{
    if (result != 0) {
        return result;
    }
    const CGram* owner = GetOwner();
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    return menu != nullptr && menu->GetFunction121() == 1 ? ExecuteAutoSearch() : result;
}

int32_t CAnalysisValidGram::ExecuteAutoSearch()
{
    // The base class's result is not used; this method returns 0 on both of its paths.
    CAnalysisBaseGram::ExecuteAutoSearch();
    const CGram* owner = GetOwner();
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    if (menu == nullptr) {
        return 0;
    }
    menu->SetFunction30(1);
    // Menu function 13 is the stepped multi-trace mode, in which function 29 keeps its value.
    if (menu->GetMenuFunction() != kAnalysisValidMenuStepped) {
        menu->SetFunction29(2);
    }
    // Sets the very flag that Reanalyse tests. From here on, changing a threshold or technique
    // repeats the search.
    menu->SetFunction121(1);
    return 0;
}

// The search runs only when the base step returned 0; otherwise its code is handed back.
int32_t CAnalysisValidGram::RunFunction19()
{
    const int32_t result = CAnalysisBaseGram::RunFunction19();
    return result == 0 ? ExecuteAutoSearch() : result;
}

// ---- Distance reference ----

int32_t CAnalysisValidGram::ClampReferenceShift(int32_t value)
{
    // A shift beyond the limit is cut to it, not refused: 700 becomes 650 and -900 becomes -650.
    // Functions 1 and 2 both pass their value through here before the base class sees it.
    return std::clamp(value, -kAnalysisValidReferenceShiftLimit, kAnalysisValidReferenceShiftLimit);
}

int32_t CAnalysisValidGram::RunFunction1(int32_t value)
{
    return CAnalysisBaseGram::RunFunction1(ClampReferenceShift(value));
}

int32_t CAnalysisValidGram::RunFunction2(int32_t value)
{
    return CAnalysisBaseGram::RunFunction2(ClampReferenceShift(value));
}

// The order decides the code returned: with fixed events the answer is 560 even if a launch fibre
// is set as well. forced skips only the launch fibre test.
int32_t CAnalysisValidGram::CheckReferenceChange(bool forced)
{
    if (GetEventFixState() == 1) {
        return kAnalysisValidEventFixRefusal;
    }
    if (!forced && (GetDummyFiberStart() != 0 || GetDummyFiberEnd() != 0)) {
        return kAnalysisValidLaunchFiberRefusal;
    }
    return 0;
}

int32_t CAnalysisValidGram::SetReferenceDistance(int32_t forced)
{
    // Only the low byte decides whether the change is forced, so 0x100 counts as unforced. The
    // base class still receives the whole value.
    const int32_t refusal = CheckReferenceChange((forced & 0xFF) != 0);
    return refusal != 0 ? refusal : CAnalysisBaseGram::SetReferenceDistance(forced);
}

int32_t CAnalysisValidGram::DeleteReference(int32_t forced)
{
    const int32_t refusal = CheckReferenceChange((forced & 0xFF) != 0);
    return refusal != 0 ? refusal : CAnalysisBaseGram::DeleteReference(forced);
}

// Has no forced variant, so a launch fibre at either end is enough to refuse it.
int32_t CAnalysisValidGram::RunFunction8()
{
    const int32_t refusal = CheckReferenceChange(false);
    return refusal != 0 ? refusal : CAnalysisBaseGram::RunFunction8();
}

// ---- Launch fibre: clearing it (or changing how it is given) deletes the
// distance reference, forced past the launch-fibre refusal ----

int32_t CAnalysisValidGram::SetDummyFiberStart(uint16_t value)
{
    // The old value must be read before the base setter overwrites it; afterwards the change from
    // set to cleared could no longer be seen.
    const uint16_t previous = GetDummyFiberStart();
    const int32_t result = CAnalysisBaseGram::SetDummyFiberStart(value);
    if (result != 0) {
        return result;
    }
    if (previous != 0 && value == 0) {
        // Forced, because a launch fibre at the far end would otherwise refuse the deletion. Fixed
        // events can still refuse it, and that result is not passed on.
        DeleteReference(1);
    }
    return Reanalyse(0);
}

// The far end has no bearing on the distance reference, so clearing it only repeats the search.
int32_t CAnalysisValidGram::SetDummyFiberEnd(uint16_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetDummyFiberEnd(value));
}

int32_t CAnalysisValidGram::SetFunction158(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFunction158(value);
    if (result != 0) {
        return result;
    }
    // Value 0 relies on the launch fibre start and value 1 on function 161. If the one now relied
    // on is 0, the reference has nothing behind it and is deleted. This looks at the present
    // state, not at a change, so setting the same value again can delete the reference too.
    if ((value == 0 && GetDummyFiberStart() == 0) || (value == 1 && GetFunction161() == 0)) {
        DeleteReference(1);
    }
    return Reanalyse(0);
}

int32_t CAnalysisValidGram::SetFunction161(int32_t value)
{
    const int32_t previous = GetFunction161();
    const int32_t result = CAnalysisBaseGram::SetFunction161(value);
    if (result != 0) {
        return result;
    }
    // Same rule as in SetDummyFiberStart: only the step from non-zero to 0 deletes the reference,
    // and the old value has to be fetched before storing.
    if (previous != 0 && value == 0) {
        DeleteReference(1);
    }
    return Reanalyse(0);
}

// ---- Thresholds and techniques that re-run the analysis ----

int32_t CAnalysisValidGram::SetEventMarkerTechnique(uint16_t value)
{
    // The base setter runs first, as the argument, so the search already works with the new value.
    // The setters that follow use the same pattern, and their result can therefore come from the
    // search.
    return Reanalyse(CAnalysisBaseGram::SetEventMarkerTechnique(value));
}

int32_t CAnalysisValidGram::SetSpliceLossThreshold(int32_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetSpliceLossThreshold(value));
}

int32_t CAnalysisValidGram::SetReturnLossThreshold(int32_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetReturnLossThreshold(value));
}

int32_t CAnalysisValidGram::SetEndOfFiberThreshold(int32_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetEndOfFiberThreshold(value));
}

int32_t CAnalysisValidGram::SetSplitterLossThreshold(int32_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetSplitterLossThreshold(value));
}

int32_t CAnalysisValidGram::SetSplitterState(uint16_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetSplitterState(value));
}

int32_t CAnalysisValidGram::SetMacrobendingDisplay(uint16_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetMacrobendingDisplay(value));
}

int32_t CAnalysisValidGram::SetMacrobendingThreshold(int32_t value)
{
    return Reanalyse(CAnalysisBaseGram::SetMacrobendingThreshold(value));
}

// The preset's four fail thresholds go through the virtual setters, so that
// the kind running this body stores them in its event lists.
int32_t CAnalysisValidGram::SetFunction156(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFunction156(value);
    // Preset 0 stores the choice but leaves the four thresholds as they are.
    if (value == 0) {
        return result;
    }
    const AnalysisThresholdPreset* preset = FindAnalysisThresholdPreset(value);
    // An unknown preset number yields 0 for each column, so the four thresholds are then set to 0
    // and not left alone. For preset 1 the columns give splice 300, connector 750, return loss
    // 35000 and splitter 10000.
    const auto column = [preset](int32_t n) { return preset != nullptr ? preset->columns[n] : 0; };
    SetFesLossThreshold(column(kAnalysisValidSpliceColumn));
    SetFerLossThreshold(column(kAnalysisValidReturnLossColumn));
    SetFespLossThreshold(column(kAnalysisValidSplitterColumn));
    SetFecLossThreshold(column(kAnalysisValidConnectorColumn));
    // The caller sees only the result of storing function 156; the results of the four threshold
    // setters are dropped.
    return result;
}

// ---- Other setters ----

int32_t CAnalysisValidGram::SetFunction35(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFunction35(value);
    // After a successful change function 11 is put back to the cursor, so no marker stays
    // selected. SetFunction81 and RunFunction82 do the same, and a failed call leaves the
    // selection alone.
    if (result == 0) {
        SetFunction11(kAnalysisValidNoMarker);
    }
    return result;
}

int32_t CAnalysisValidGram::SetFunction81()
{
    const int32_t result = CAnalysisBaseGram::SetFunction81();
    if (result == 0) {
        SetFunction11(kAnalysisValidNoMarker);
    }
    return result;
}

int32_t CAnalysisValidGram::RunFunction82()
{
    const int32_t result = CAnalysisBaseGram::RunFunction82();
    if (result == 0) {
        SetFunction11(kAnalysisValidNoMarker);
    }
    return result;
}

int32_t CAnalysisValidGram::SetFailEventDetection(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFailEventDetection(value);
    const CGram* owner = GetOwner();
    // In menu function 7, switching the detection on also switches on the automatic event search.
    // Switching it off again does not undo that.
    if (result == 0 && value == 1 && MenuFunction() == kAnalysisValidMenuMultiFiber && owner != nullptr) {
        if (CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram()) {
            acquisition->SetAutoEventSearch(1);
        }
    }
    return result;
}

int32_t CAnalysisValidGram::SetFunction56(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFunction56(value);
    // The link between the cursors is released on entering the differential view, whether or not
    // the base setter succeeded.
    if (value == kAnalysisValidDifferentialView) {
        SetCursorLink(0);
    }
    return result;
}

// Function 137 := 0 through the container's Analysis dispatcher (which also
// runs function 83), then the trace panel's slot of the container's gram.
int32_t CAnalysisValidGram::SetFunction65(uint16_t value)
{
    const int32_t result = CAnalysisBaseGram::SetFunction65(value);
    const CGram* owner = GetOwner();
    // The request goes to the container's Analysis gram, which need not be this object, so it must
    // not be replaced by a direct call on this.
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    if (result == 0 && analysis != nullptr) {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.valueType = kValueType16;
        request.operation = kOperationSet;
        request.area = kAreaAnalysis;
        request.function = AnalysisFunction::TraceComparison;
        request.SetValue16(0);
        analysis->Dispatch(&request);
        analysis->SetTracePanelValue(0);
    }
    return result;
}

// The current trace's backscatter coefficient, whatever the value, becomes
// the Acquisition area's (function 35).
int32_t CAnalysisValidGram::SetFunction52(int32_t)
{
    const CGram* owner = GetOwner();
    const IWaveform* trace = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // With no trace or no Acquisition area nothing is written, and the 0 returned looks the same
    // to the caller as success.
    if (trace == nullptr || acquisition == nullptr) {
        return 0;
    }
    return acquisition->SetBackscatterCoefficient(trace->GetBackscatterCoefficient());
}

int32_t CAnalysisValidGram::StepTableEntry(uint16_t entry, int32_t direction)
{
    // The range is tested before the entry is read, and a bad entry gives 1 without changing the
    // table.
    if (entry >= kAnalysisTableEntries) {
        return kAnalysisValidBadEntry;
    }
    const CGram* owner = GetOwner();
    CDisplayBaseGram* display = owner != nullptr ? owner->GetDisplayGram() : nullptr;
    // Display function 6 at 1 selects the fine step of 1; any other value, or no display, gives
    // steps of 10.
    const int32_t step = display != nullptr && display->GetFunction6() == 1 ? 1 : 10;
    // No limits: the entry wraps like the stored word.
    const uint32_t stepped = static_cast<uint32_t>(GetTableValue(entry)) + static_cast<uint32_t>(direction * step);
    // Adding in unsigned arithmetic lets the value wrap, where signed overflow would be undefined.
    // Stepping 5 down by 10 adds 4294967286, giving 4294967291, which is -5 when converted back.
    return SetTableValue(entry, static_cast<int32_t>(stepped));
}

int32_t CAnalysisValidGram::RunFunction138(uint16_t entry)
{
    return StepTableEntry(entry, -1);
}

int32_t CAnalysisValidGram::RunFunction139(uint16_t entry)
{
    return StepTableEntry(entry, 1);
}

// ---- Factory defaults ----

int32_t CAnalysisValidGram::RestoreFromRomGram()
{
    const CGram* owner = GetOwner();
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    if (menu == nullptr) {
        return 0;
    }
    CGram* rom = GetRomContainer();
    CAnalysisBaseGram* romAnalysis = rom != nullptr ? rom->GetAnalysisGram() : nullptr;
    if (romAnalysis != nullptr) {
        // The macrobending values go to the container's Analysis gram if there is one, otherwise
        // to this object. The launch fibre values below are set on this object in either case.
        CAnalysisBaseGram& analysis = owner->GetAnalysisGram() != nullptr ? *owner->GetAnalysisGram() : *this;
        analysis.SetMacrobendingDisplay(romAnalysis->GetMacrobendingDisplay());
        analysis.SetMacrobendingThreshold(romAnalysis->GetMacrobendingThreshold());
        SetFunction157(romAnalysis->IsDummyFiberActive());
        // These are the setters defined above with their side effects: restoring can delete the
        // distance reference, and each may repeat the search if Menu function 121 is 1.
        SetFunction158(romAnalysis->GetFunction158());
        SetDummyFiberStart(romAnalysis->GetDummyFiberStart());
        SetDummyFiberEnd(romAnalysis->GetDummyFiberEnd());
        SetFunction161(romAnalysis->GetFunction161());
        CDisplayBaseGram* display = owner->GetDisplayGram();
        // rom needs no test here, since romAnalysis could only come from a non-null container.
        CDisplayBaseGram* romDisplay = rom->GetDisplayGram();
        if (display != nullptr && romDisplay != nullptr) {
            display->SetFunction39(romDisplay->GetFunction39());
        }
    }
    // Reached even without factory values, so the search is repeated whenever Menu function 121 is
    // 1.
    return menu->GetFunction121() == 1 ? ExecuteAutoSearch() : 0;
}

// ---- Getters of the trace in use ----

uint16_t CAnalysisValidGram::GetFreeMarkerTechnique()
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    return marker != nullptr ? static_cast<uint16_t>(marker->GetApproximationMethod()) : 0;
}

// Reads the method from the current event list. ClassifyEventItem and GetMatchingEventSpliceLoss
// use it, so events of other traces are also classified and measured by the current trace's
// method.
uint16_t CAnalysisValidGram::GetEventMarkerTechnique()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr ? static_cast<uint16_t>(list->GetApproximationMethod()) : 0;
}

uint16_t CAnalysisValidGram::GetSectionTechnique()
{
    const CGram* owner = GetOwner();
    const CIntervalAnalysisMarker* marker = owner != nullptr ? owner->GetCurrentIntervalMarker() : nullptr;
    return marker != nullptr ? static_cast<uint16_t>(marker->GetApproximationMethod()) : 0;
}

// This is the limit for finding events, kept in the search adapter. The limit for failing them is
// a separate value in the event list, read by GetFesLossThreshold.
int32_t CAnalysisValidGram::GetSpliceLossThreshold()
{
    const CGram* owner = GetOwner();
    const IAutoSearchAdapter* adapter = owner != nullptr ? owner->GetCurrentAutoSearchAdapter() : nullptr;
    return adapter != nullptr ? adapter->GetSpliceLossThreshold() : 0;
}

int32_t CAnalysisValidGram::GetReturnLossThreshold()
{
    const CGram* owner = GetOwner();
    const IAutoSearchAdapter* adapter = owner != nullptr ? owner->GetCurrentAutoSearchAdapter() : nullptr;
    return adapter != nullptr ? adapter->GetReturnLossThreshold() : 0;
}

// The adapter's threshold entry: Acquisition function 77 in menu function 9,
// else entry 0.
int32_t CAnalysisValidGram::GetEndOfFiberThreshold()
{
    const CGram* owner = GetOwner();
    IAutoSearchAdapter* adapter = owner != nullptr ? owner->GetCurrentAutoSearchAdapter() : nullptr;
    if (adapter == nullptr) {
        return 0;
    }
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    const int32_t entry =
        MenuFunction() == kAnalysisValidMenuFunction9 && acquisition != nullptr ? acquisition->GetFunction77() : 0;
    // The entry must be selected before the threshold is read. The selection stays in the adapter
    // afterwards, so this getter changes its state.
    adapter->SelectEndOfFiberThreshold(entry);
    return adapter->GetEndOfFiberThreshold();
}

int32_t CAnalysisValidGram::GetSplitterLossThreshold()
{
    const CGram* owner = GetOwner();
    const IAutoSearchAdapter* adapter = owner != nullptr ? owner->GetCurrentAutoSearchAdapter() : nullptr;
    return adapter != nullptr ? adapter->GetSplitterLossThreshold() : 0;
}

// Splitter search: on in the preset setting with multi-pulse mode, else the
// adapter's switch (its fixed-maximum end-of-fibre flag).
uint16_t CAnalysisValidGram::GetSplitterState()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    // This case comes first and overrides the adapter: setting 5 with a non-zero splitter stage
    // gives 1 even if the adapter's flag is 0.
    if (acquisition != nullptr && acquisition->GetSetting() == kAnalysisValidPresetSetting &&
        acquisition->GetSplitterStage() != 0) {
        return 1;
    }
    const IAutoSearchAdapter* adapter = owner->GetCurrentAutoSearchAdapter();
    return adapter != nullptr && adapter->GetFixedMaximumFlag() != 0 ? 1 : 0;
}

// Gates the event judgements: while this is not 1, the three IsEventFailed tests answer false and
// GetEventNumberCode adds no fail mark.
uint16_t CAnalysisValidGram::GetFailEventDetection()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr && list->GetOptionFlag() ? 1 : 0;
}

// The four fail thresholds are read from the current event list, the place where the judgements
// find them, and not from the values stored in this area.
int32_t CAnalysisValidGram::GetFesLossThreshold()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr ? list->GetSpliceLossThreshold() : 0;
}

int32_t CAnalysisValidGram::GetFerLossThreshold()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr ? list->GetReturnLossThreshold() : 0;
}

int32_t CAnalysisValidGram::GetFespLossThreshold()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr ? list->GetSplitterLossThreshold() : 0;
}

int32_t CAnalysisValidGram::GetFecLossThreshold()
{
    const CGram* owner = GetOwner();
    const IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr ? list->GetReflectiveLossThreshold() : 0;
}

// A result of 1 makes CheckReferenceChange refuse, even for forced changes.
uint16_t CAnalysisValidGram::GetEventFixState()
{
    const CGram* owner = GetOwner();
    IEventList* list = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    return list != nullptr && list->AreEventsFixed() ? 1 : 0;
}

// ---- Getters of the views, the system and the stored values ----

uint16_t CAnalysisValidGram::GetFunction56()
{
    // Menu function 10 forces the differential view without altering AnalysisDisplayMode, so the
    // former mode is back once that menu function is left.
    return MenuFunction() == kAnalysisValidMenuRerouting ? kAnalysisValidDifferentialView
                                                         : AnalysisDisplayMode.load();
}

// The sense is inverted: 1 means not merged, and a missing manager counts as not merged.
// GetFunction65 works the other way round, with 1 for an active fixed mode.
uint16_t CAnalysisValidGram::GetFunction60()
{
    const CGram* owner = GetOwner();
    const CTwoWaveformMergeManager* merge = owner != nullptr ? owner->GetTwoWaveformMergeManager() : nullptr;
    return merge == nullptr || !merge->IsMerged() ? 1 : 0;
}

uint16_t CAnalysisValidGram::GetFunction65()
{
    const CGram* owner = GetOwner();
    const CFixedWaveformManager* fixed = owner != nullptr ? owner->GetFixedWaveformManager() : nullptr;
    return fixed != nullptr && fixed->IsFixedMode() ? 1 : 0;
}

uint16_t CAnalysisValidGram::GetDistanceUnit()
{
    return GetSystemSettingsReader().GetDistanceUnit();
}

uint16_t CAnalysisValidGram::GetTotalLossMode()
{
    // Comes from the system settings, as do the distance unit and the total return loss mode, so
    // the value stored in this area plays no part.
    return GetSystemSettingsReader().GetAnalysisValue(163);
}

uint16_t CAnalysisValidGram::GetTotalReturnLossMode()
{
    return GetSystemSettingsReader().GetAnalysisValue(164);
}

uint16_t CAnalysisValidGram::GetMacrobendingDisplay()
{
    const uint16_t stored = CAnalysisBaseGram::GetMacrobendingDisplay();
    const CGram* owner = GetOwner();
    if (owner == nullptr || owner->GetMenuGram() == nullptr) {
        return stored;
    }
    // Has to come before the tests below: in the macrobending view the display is on even where
    // multimode or the menu function would turn it off.
    if (GetFunction56() == kAnalysisValidMacrobendingView) {
        return 1;
    }
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    if (IsAnalysisValidMultimode(acquisition) || !AnalysisValidOffersMacrobending(MenuFunction())) {
        return 0;
    }
    // Setting 0 allows the display only when all wavelengths are requested.
    if (acquisition != nullptr && acquisition->GetSetting() == 0 && acquisition->GetAllWavelengthsRequest() != 1) {
        return 0;
    }
    return stored;
}

int32_t CAnalysisValidGram::SavedFreeMarker(int32_t set, uint16_t entry)
{
    // An entry past the end reads the last marker instead of running off the array. set is not
    // limited here and must be 0 or 1, as the two callers pass it.
    return Data().savedFreeMarkers[set][std::min<uint16_t>(entry, kAnalysisFreeMarkers - 1)];
}

int32_t CAnalysisValidGram::GetSavedFreeMarker0(uint16_t entry)
{
    return SavedFreeMarker(0, entry);
}

int32_t CAnalysisValidGram::GetSavedFreeMarker1(uint16_t entry)
{
    return SavedFreeMarker(1, entry);
}

// ---- Pass/fail thresholds per wavelength ----

// Outside menu function 7 the list of the trace slot of the wavelength; in
// it the multicore trace record's trace of the wavelength, selected for the
// read and the previous one selected again.
int32_t CAnalysisValidGram::ThresholdFor(uint16_t wavelength, bool totalLoss)
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    if (MenuFunction() != kAnalysisValidMenuMultiFiber) {
        IWaveformViewer* viewer = FindTraceSlotViewer(*owner, wavelength);
        // No slot for the wavelength ends as a null list and thus as 0.
        return AnalysisValidListThreshold(viewer != nullptr ? viewer->GetEventList() : nullptr, totalLoss);
    }
    bool found = false;
    const int32_t trace = FindProjectTraceByWavelength(*owner, wavelength, found);
    CMulticoreWaveformViewer* record = owner->GetMulticoreTraceRecord();
    if (!found || record == nullptr) {
        return 0;
    }
    // The record has a single selected wavelength, so reading another trace means switching it for
    // a moment. The old selection must be put back before returning, or later reads of the record
    // would use the wrong trace.
    const int32_t previous = record->GetSelectedWavelength();
    record->SetSelectedWavelength(trace);
    const int32_t value = AnalysisValidListThreshold(record->GetEventList(), totalLoss);
    record->SetSelectedWavelength(previous);
    return value;
}

int32_t CAnalysisValidGram::EntryThreshold(uint16_t entry, bool totalLoss)
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // A missing Acquisition area is mapped to the same marker as an unused list entry, so the one
    // test below covers both and gives 0.
    const uint16_t wavelength = acquisition != nullptr ? acquisition->GetWavelengthListEntry(entry) : kAcquisitionNoEntry;
    return wavelength == kAcquisitionNoEntry ? 0 : ThresholdFor(wavelength, totalLoss);
}

// Uses the wavelength now set in the Acquisition area. The false selects the section loss limit;
// GetFetLossThreshold passes true for the total loss limit.
int32_t CAnalysisValidGram::GetFeuLossThreshold()
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr ? ThresholdFor(acquisition->GetWavelength(), false) : 0;
}

int32_t CAnalysisValidGram::GetFetLossThreshold()
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr ? ThresholdFor(acquisition->GetWavelength(), true) : 0;
}

// Functions 147 to 150 give the section loss limits for entries 0 to 3 of the wavelength list.
int32_t CAnalysisValidGram::GetFunction147() { return EntryThreshold(0, false); }
int32_t CAnalysisValidGram::GetFunction148() { return EntryThreshold(1, false); }
int32_t CAnalysisValidGram::GetFunction149() { return EntryThreshold(2, false); }
int32_t CAnalysisValidGram::GetFunction150() { return EntryThreshold(3, false); }
// Functions 152 to 155 give the total loss limits for the same four entries. The numbering skips
// 151, so the entry is the function number less 152 here and less 147 above.
int32_t CAnalysisValidGram::GetFunction152() { return EntryThreshold(0, true); }
int32_t CAnalysisValidGram::GetFunction153() { return EntryThreshold(1, true); }
int32_t CAnalysisValidGram::GetFunction154() { return EntryThreshold(2, true); }
int32_t CAnalysisValidGram::GetFunction155() { return EntryThreshold(3, true); }
