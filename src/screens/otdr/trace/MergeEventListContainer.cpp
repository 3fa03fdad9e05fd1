/*
 * Fills the event table for two merged traces from the merged event list that the settings'
 * two-waveform merge manager holds. A fill runs in a fixed order: find the list, set the line
 * count, bring the current event into view, then write cells and pass or fail marks for the lines
 * on show. A missing link in the chain or an empty list ends the fill early.
 */
#include "screens/otdr/trace/MergeEventListContainer.h"

#include "params/Gram.h"
#include "screens/display/DisplayManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/MergeEventList.h"

namespace {

// The merged list's label item of each column kind; kinds 7 and 8 show the
// acquisition's index of refraction and wavelength, which no event index
// selects. The wavelength keeps its "nm": its column's header (the normal
// list's "Event Fix Type") names no unit.
constexpr int32_t kMergeListItems[CEventListContainer::kColumnKinds] = {76, 77, 78, 79, 80, 81, 82, 10, 0};
constexpr int32_t kMergeListFirstAcquisitionKind = 7;

} // namespace

void CMergeEventListContainer::FillRows()
{
    const CDisplayManager& manager = GetDisplayManager();
    const CGram* gram = manager.GetSettingsContainer();
    CTwoWaveformMergeManager* merge = gram != nullptr ? gram->GetTwoWaveformMergeManager() : nullptr;
    const CMergeEventList* list = merge != nullptr ? merge->GetMergedEventList() : nullptr;
    if (list == nullptr) {
        return;
    }
    const int32_t leading = list->HasStartRow() ? 1 : 0;
    const int32_t lines = list->GetRowCount() + leading;
    if (SetTotalItemCount(lines) != 0 || lines <= 0) {
        return;
    }
    int32_t line = manager.ReadSetting(DisplaySetting::MergedCurrentEvent) + leading;
    line = line < 0 ? 0 : (line >= lines ? lines - 1 : line);
    ApplyView(KeepEventListLineVisible(line, 1, GetTopRow(), lines, GetVisibleRowCount()));

    const bool judged = manager.ReadSetting(DisplaySetting::FaultEventDetection) == 1;
    for (int32_t r = 0; r < GetVisibleRowCount() && r < kBufferedRows && GetTopRow() + r < lines; ++r) {
        const int32_t item = GetTopRow() + r;
        const int32_t e = item - leading;
        int32_t column = 0;
        // kind walks all column kinds while column counts only the shown ones, so hidden kinds
        // leave no gap.
        for (int32_t kind = 0; kind < kColumnKinds && column < kColumns; ++kind) {
            if (!IsColumnShown(kind)) {
                continue;
            }
            char text[kCellBytes] = {};
            if (kind < kMergeListFirstAcquisitionKind) {
                ReadCell(kMergeListItems[kind], e, text, sizeof text);
            } else if (LabelSet* labels = GetLabels()) {
                GetLabelText(*labels, kMergeListItems[kind], kLabelValue, text, sizeof text);
            }
            SetCellText(column++, text, item);
        }
        if (judged) {
            // The start row has e = -1, which is no index into the list, so it has its own two
            // tests.
            const bool lossFailed = e < 0 ? list->IsStartLossFailed() : list->IsLossFailed(e);
            const bool returnLossFailed = e < 0 ? list->IsStartReturnLossFailed() : list->IsReturnLossFailed(e);
            MarkJudgement(item, lossFailed, returnLossFailed, false);
        } else {
            MarkNothing(item);
        }
    }
}
