/*
 * Reduces a measured trace to columns once, files the result with the selected fibre traces and
 * later serves the strip from those filed levels. Storing and showing therefore use different
 * versions of ComputeColumns: the base's reduces, the override here only copies.
 */
#include "trace/multicore/MulticoreWaveformOverView.h"

bool CMulticoreWaveformOverView::StoreForSelection(const uint16_t* dataPoints, int32_t level)
{
    // Only the pointer is kept, so the caller's points must outlive its use through GetDataPoints.
    dataPoints_ = dataPoints;
    level_ = level;
    int32_t levels[kColumnCount] = {};
    int32_t copied = 0;
    // The base is named on purpose; the override would read back filed levels instead of reducing
    // the new points.
    if (GetDataPointCount() < 2 || !CWaveformOverview::ComputeColumns(levels, kColumnCount, &copied)) {
        return false;
    }
    return link_.WriteTraces(CMulticoreRecordLink::Scope::Viewer, [&](CMulticoreFiberTrace& trace) {
        CMulticoreFiberOverviewDataPoints* points = trace.GetOverviewDataPoints();
        return points->SetLevelCount(copied) && points->SetLevels(levels, copied);
    });
}

bool CMulticoreWaveformOverView::ComputeColumns(int32_t* dst, int32_t count, int32_t* copied)
{
    if (dst == nullptr || copied == nullptr) {
        return false;
    }
    CMulticoreFiberTrace* trace = link_.FirstTrace();
    // A flag of 0 files nothing into the strip; a flag such as 2 passes this test, but GetLevels
    // then answers the empty levels.
    if (trace == nullptr || trace->GetDataFlag() == 0) {
        CopyFiledLevels(nullptr, 0, dst, count, copied);
    } else {
        const CMulticoreFiberOverviewDataPoints* points = trace->GetOverviewDataPoints();
        CopyFiledLevels(points->GetLevels(), points->GetLevelCount(), dst, count, copied);
    }
    return true;
}

double CMulticoreWaveformOverView::GetTotalDistance() const
{
    const CMulticoreFiberProjectDataBase* project = link_.GetProject();
    return project != nullptr ? LargestTotalDistanceOverWavelengths(*link_.GetViewer(), project->GetWavelengthCount())
                              : 0;
}
