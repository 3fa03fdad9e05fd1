/*
 * Files reduced overview levels with the traces and shows them again. StoreForSelection runs the
 * reduction once and hands the result to each visited trace; ComputeColumns afterwards copies what
 * is filed with the first trace found, without going back to the data points.
 */
#include "trace/rerouting/ReroutingWaveformOverview.h"

bool CReroutingWaveformOverview::ComputeColumns(int32_t* dst, int32_t count, int32_t* copied)
{
    if (dst == nullptr || copied == nullptr) {
        return false;
    }
    const CReroutingRecordLink::FirstItem first = link_.FindFirst();
    if (first.entry != nullptr && first.phase == nullptr) {
        return false;
    }
    if (first.trace == nullptr || !first.trace->IsMeasured()) {
        CopyFiledLevels(nullptr, 0, dst, count, copied);
    } else {
        const CReroutingOverviewDataPoints* points = first.trace->GetOverviewPoints();
        CopyFiledLevels(points->GetLevels(), points->GetLevelCount(), dst, count, copied);
    }
    return true;
}

double CReroutingWaveformOverview::GetTotalDistance() const
{
    const CReroutingDataManager* manager = link_.GetDataManager();
    return manager != nullptr ? LargestTotalDistanceOverWavelengths(*link_.GetViewer(), manager->GetWavelengthCount())
                              : 0;
}

bool CReroutingWaveformOverview::StoreForSelection(const uint16_t* dataPoints, int32_t level)
{
    // Only the pointer is kept, so the samples must stay alive while it is in use. Both fields are
    // set before the reduction because GetDataPoints and GetAnalysisLevel answer from them, and
    // they stay set when the call fails.
    dataPoints_ = dataPoints;
    level_ = level;
    int32_t levels[kColumnCount] = {};
    int32_t copied = 0;
    // The base class is named because the override here would only copy levels filed earlier.
    if (GetDataPointCount() <= 1 || !CWaveformOverview::ComputeColumns(levels, kColumnCount, &copied)) {
        return false;
    }
    return link_.VisitTraces(CReroutingRecordLink::Fibers::Viewer, CReroutingRecordLink::MissingPhase::Refuse,
                             [&](CReroutingFiberTrace& trace) {
                                 CReroutingOverviewDataPoints* points = trace.GetOverviewPoints();
                                 return points->SetLevelCount(copied) && points->SetLevelsFromColumns(levels, copied);
                             });
}
