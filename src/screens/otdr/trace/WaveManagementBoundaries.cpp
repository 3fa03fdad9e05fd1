// The section boundaries of the stepped measurement under the finger: a
// press near a boundary picks it, every move carries it (kept between its
// neighbours) and moves its step trace's join point with it.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "params/Gram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kBoundaryReach = 30;
constexpr int32_t kBoundaryCount = 3;
// The columns a step viewer is asked to recompute when its columns show
// no point near the boundary.
constexpr int32_t kBoundaryRecomputeColumns = 650;

} // namespace

bool CWaveManagementContainer::DragSectionBoundary(int32_t x)
{
    if (!IsSteppedMeasurement()) {
        return false;
    }
    TracePanelTouchState& touch = Touch();
    if (touch.boundary < 0) {
        if (touch.cursorDrag != 0 || touch.dragging != 0 || touch.marker >= 0) {
            return false;
        }
        const int32_t count = std::min(ReadSetting(TracePanelSetting::StepCount) - 1, kBoundaryCount);
        for (int32_t i = 0; i < count && touch.boundary < 0; ++i) {
            const int32_t column = SectionBoundaryOf(i);
            if (column >= 0 && std::abs(x - column) < kBoundaryReach) {
                touch.boundary = i;
            }
        }
        if (touch.boundary < 0) {
            return false;
        }
    }
    MoveSectionBoundary(touch.boundary, x);
    recompute_ = 1;
    RedrawNow();
    return true;
}

void CWaveManagementContainer::MoveSectionBoundary(int32_t i, int32_t column)
{
    // Kept right of the boundary before it, else left of the one after it.
    const int32_t previous = i > 0 ? SectionBoundaryOf(i - 1) : -1;
    const int32_t next = i + 1 < kBoundaryCount ? SectionBoundaryOf(i + 1) : -1;
    if (previous != -1 && column < previous) {
        column = previous + 1;
    } else if (next != -1 && column > next) {
        column = next - 1;
    }
    CNormalWaveformManager* steps = gram_ != nullptr ? gram_->GetSecondWaveformManager() : nullptr;
    IWaveformViewer* viewer = steps != nullptr ? steps->GetViewer(i) : nullptr;
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr || !trace->HasData()) {
        return;
    }
    int32_t point = viewer->GetColumnPoint(SnapColumnInViewer(viewer, column));
    if (point < 0) {
        viewer->ComputeColumns(viewer->GetMarker(), viewer->GetEventList(), kBoundaryRecomputeColumns, nullptr);
        point = viewer->GetColumnPoint(SnapColumnInViewer(viewer, column));
    }
    if (point < 0) {
        // No sample near the finger: the join stays where it is.
        return;
    }
    const int32_t oldColumn = SectionBoundaryOf(i);
    trace->SetEndIndex(point);
    NormaliseTraceLevels();
    PassCursorOverBoundary(*steps, oldColumn, column);
}

void CWaveManagementContainer::PassCursorOverBoundary(CNormalWaveformManager& steps, int32_t oldColumn,
                                                      int32_t newColumn)
{
    // The cursor that the boundary passed now lies in the neighbouring step.
    const int32_t cursor = CursorColumn();
    const int32_t current = steps.GetMasterIndex();
    int32_t selected = -1;
    if (oldColumn < cursor && cursor < newColumn && current > 0) {
        selected = current - 1;
    } else if (newColumn < cursor && cursor < oldColumn && current < kBoundaryCount - 1) {
        selected = current + 1;
    }
    IWaveform* before = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (selected < 0 || before == nullptr) {
        return;
    }
    const int32_t position = lumidoc::values::SampleIndexToPosition(
        before->GetAcquisitionOffset(), before->GetSamplingInterval(), viewer_->GetCursorPoint());
    steps.SetMasterIndex(selected, true);
    IWaveformViewer* now = steps.GetViewer(selected);
    const IWaveform* after = now != nullptr ? now->GetWaveform() : nullptr;
    if (after != nullptr) {
        now->SetCursorPoint(lumidoc::values::PositionToSampleIndex(after->GetAcquisitionOffset(),
                                                                   after->GetSamplingInterval(), position));
    }
    RefreshWaveform();
}
