/*
 * Reacts to menu changes that affect the traces on screen. Switching into or out of the
 * multi-trace view copies traces between the normal and second waveform managers before the Valid
 * handler runs, while marker mode and function 30 act only after it has accepted the value. The
 * copies go from viewer to viewer, and each copy is followed by a view reset.
 */
#include "grams/analysis/MenuAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/MergeEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

namespace {

constexpr uint16_t kMenuTwoTraceMerge = 3; // Analysis function 56
constexpr int32_t kMenuNoMergedEvent = -1;
constexpr int32_t kMenuEventPoint = 3;
constexpr int32_t kMenuMultiTraceViewers = 4;
constexpr uint16_t kMenuRemovesCursor = 9;

} // namespace

void CMenuAnalysisGram::CarryTraceOutOfMultiTrace()
{
    CGram& gram = *GetOwner();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    if (second == nullptr || normal == nullptr) {
        return;
    }
    // With no viewer in use in the second manager, viewer 0 is made the master and zoomed to its
    // whole trace, and the copy is taken from there.
    CNormalWaveformViewer* source = second->GetMasterViewer(0);
    if (source == nullptr) {
        second->SetMasterIndex(0, false);
        source = second->GetViewer(0);
        if (source != nullptr) {
            source->ZoomWholeTrace();
        }
    }
    const IWaveform* trace = source != nullptr ? source->GetWaveform() : nullptr;
    // Tested before the normal manager is touched, so an empty multi-trace view leaves its
    // selected slot and its traces as they were.
    if (trace == nullptr) {
        return;
    }
    // The slot is looked up by the trace's wavelength, so the trace lands in the slot of its own
    // wavelength and not in the one selected before.
    const int32_t slot = gram.FindTraceSlotById(trace->GetWavelength());
    normal->SetMasterIndex(slot, true);
    if (CNormalWaveformViewer* target = normal->GetViewer(slot)) {
        target->CopyFrom(source, true);
        target->ResetView();
    }
}

void CMenuAnalysisGram::CarryTraceIntoMultiTrace()
{
    CGram& gram = *GetOwner();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    const IWaveformViewer* inUse = normal != nullptr ? normal->GetMasterViewer(1) : nullptr;
    if (second == nullptr || inUse == nullptr) {
        return;
    }
    // All four viewers receive the same trace, the one in use in the normal manager.
    for (int32_t n = 0; n < kMenuMultiTraceViewers; ++n) {
        if (CNormalWaveformViewer* viewer = second->GetViewer(n)) {
            viewer->CopyFrom(inUse, true);
            viewer->ResetView();
        }
    }
}

int32_t CMenuAnalysisGram::SetMenuFunction(uint16_t value)
{
    const CGram& gram = *GetOwner();
    // Read before the Valid handler runs, since the comparisons below need the function being
    // left.
    const uint16_t current = GetMenuFunction();
    const bool multiTraceFlag =
        ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1;
    // Carrying out needs the acquisition's step-run setting to be 1; carrying in has no such
    // condition. Choosing the multi-trace view again while it is on triggers neither copy.
    if (current == kAnalysisMenuMultiTrace && value != kAnalysisMenuMultiTrace && multiTraceFlag) {
        CarryTraceOutOfMultiTrace();
    }
    if (current != kAnalysisMenuMultiTrace && value == kAnalysisMenuMultiTrace) {
        CarryTraceIntoMultiTrace();
    }
    if (const int32_t valid = CMenuValidGram::SetMenuFunction(value); valid != 0) {
        return valid;
    }
    if (value == kMenuRemovesCursor) {
        if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
            analysis->DeleteCursor();
        }
    }
    return 0;
}

int32_t CMenuAnalysisGram::SetMarkerMode(uint16_t value)
{
    if (const int32_t valid = CMenuValidGram::SetMarkerMode(value); valid != 0) {
        return valid;
    }
    GetOwner()->SetMarkerModeForAllTraces(value);
    return 0;
}

// Picks the cursor position from one of three sources. Outside the two-trace merge it is point 3
// of the current event's marker. In the merge without a merged event it is that same point, or 0
// when there is no marker. With a merged event it is that event's position in the merged list.
void CMenuAnalysisGram::MoveCursorToCurrentEvent()
{
    CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    if (viewer == nullptr) {
        return;
    }
    const CStandardEventMarker* marker = gram.GetCurrentAnalysisEventMarker();
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    if (ReadSetting(analysis, &CAnalysisBaseGram::GetFunction56) != kMenuTwoTraceMerge) {
        // Without a marker the cursor stays where it is, whereas the merge case below sends it to
        // 0.
        if (marker != nullptr) {
            viewer->SetCursorPoint(marker->GetMarkerPoint(kMenuEventPoint));
        }
        return;
    }
    const int32_t merged = ReadSetting(analysis, &CAnalysisBaseGram::GetFunction79);
    if (merged == kMenuNoMergedEvent) {
        viewer->SetCursorPoint(marker != nullptr ? marker->GetMarkerPoint(kMenuEventPoint) : 0);
        return;
    }
    const CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager();
    const CMergeEventList* list = merge != nullptr ? merge->GetMergedEventList() : nullptr;
    // Starts false, so a missing manager or list ends the same way as an event the list does not
    // know: the cursor does not move.
    bool valid = false;
    const int32_t position = list != nullptr ? list->GetPosition(merged, valid) : 0;
    if (!valid) {
        return;
    }
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    // The merged list gives a position, but the cursor counts samples, so the acquisition's offset
    // and sampling interval convert it.
    viewer->SetCursorPoint(lumidoc::values::PositionToSampleIndex(
        ReadSetting(acquisition, &CAcquisitionBaseGram::GetOffset),
        ReadSetting(acquisition, &CAcquisitionBaseGram::GetSamplingIntervalValue), position));
}

int32_t CMenuAnalysisGram::SetFunction30(uint16_t value)
{
    const int32_t base = CMenuValidGram::SetFunction30(value);
    // Tests the setting read back from the area, not the argument, so the cursor moves only when
    // function 30 really reads 1.
    if (base != 0 || GetFunction30() != 1) {
        return base;
    }
    MoveCursorToCurrentEvent();
    return base;
}
