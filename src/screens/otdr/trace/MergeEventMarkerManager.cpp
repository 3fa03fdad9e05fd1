/*
 * Places numbered markers on the trace in view for the rows of the merged event table.
 * LayOutEventMarkers clears the old markers, then hands each row to PlaceEventMarker and records
 * its answer as the placed flag. PlaceEventMarker turns the event position into a sample index, a
 * screen column and a trace row, and gives up when the column or the row cannot be shown.
 */
#include "screens/otdr/trace/MergeEventMarkerManager.h"

#include "params/Gram.h"
#include "platform/values/MeasurementMath.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/MergeEventList.h"
#include "trace/view/IWaveformViewer.h"

namespace {

// The label item of the merged event number.
constexpr int32_t kMergeMarkerLabelItem = 76;
constexpr int32_t kMergeMarkerOnColumn = 1;
constexpr int32_t kMergeMarkerBottomRoom = 36;

} // namespace

void CMergeEventMarkerManager::LayOutEventMarkers()
{
    // Called before the checks, so old markers are cleared even when the list or the viewer is
    // missing.
    ClearMarkers();
    CWaveManagementContainer* panel = GetPanel();
    CGram* gram = panel != nullptr ? panel->GetSettingsContainer() : nullptr;
    IWaveformViewer* viewer = panel != nullptr ? panel->GetWaveformViewer() : nullptr;
    CTwoWaveformMergeManager* merge = gram != nullptr ? gram->GetTwoWaveformMergeManager() : nullptr;
    const CMergeEventList* list = merge != nullptr ? merge->GetMergedEventList() : nullptr;
    if (list == nullptr || viewer == nullptr) {
        return;
    }
    const int32_t count = list->GetRowCount();
    // Rows beyond kEventMarkerRecords get no marker.
    for (int32_t i = 0; i < count && i < kEventMarkerRecords; ++i) {
        SetPlacedFlag(i, PlaceEventMarker(i, *list, *viewer));
    }
}

bool CMergeEventMarkerManager::PlaceEventMarker(int32_t i, const CMergeEventList& list, IWaveformViewer& viewer)
{
    CWaveManagementContainer* panel = GetPanel();
    if (panel == nullptr || i < 0 || i >= list.GetRowCount()) {
        return false;
    }
    bool valid = false;
    const int32_t position = list.GetPosition(i, valid);
    const int32_t index = lumidoc::values::PositionToSampleIndex(
        panel->ReadSetting(TracePanelSetting::AcquisitionOffset), panel->ReadSetting(TracePanelSetting::SampleStep),
        position);
    int32_t where = 0;
    const int32_t column = viewer.FindColumnOfPoint(index, where);
    if (where != kMergeMarkerOnColumn) {
        return false;
    }
    const int32_t row = panel->GetTraceValueAtPixel(column);
    // A row of -1 counts as no trace value; a row too near the bottom is refused as well. With a
    // height of 304 the last row accepted is 268.
    if (row == -1 || row > GetHeight() - kMergeMarkerBottomRoom) {
        return false;
    }
    char label[kEventMarkerLabelSize] = {};
    if (LabelSet* labels = GetLabels()) {
        // The label item must be set to event i before its text is read.
        SetLabelItemFromLayout(*labels, kMergeMarkerLabelItem, i);
        GetLabelText(*labels, kMergeMarkerLabelItem, kLabelValueWithoutUnit, label, sizeof label);
    }
    const uint8_t current = i == panel->ReadSetting(TracePanelSetting::MergedCurrentEvent) ? 1 : 0;
    return AddPlacedMarker(i, column, row, label, current);
}
