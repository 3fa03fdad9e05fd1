#include "trace/MulticoreWaveformOverView.h"

#include "trace/MulticoreWaveformViewer.h"

#include "platform/values/TraceSelection.h"

#include <algorithm>

using lumidoc::values::TraceSelection;

CMulticoreFiberProjectDataBase* CMulticoreWaveformOverView::Project() const
{
    return multicoreViewer_ != nullptr ? multicoreViewer_->GetProjectDataBase() : nullptr;
}

bool CMulticoreWaveformOverView::SelectTraces(int32_t wavelengthEntries, TraceSelection& selection) const
{
    const CMulticoreFiberProjectDataBase* project = Project();
    if (project == nullptr) {
        return false;
    }
    selection = lumidoc::values::MakeTraceSelection(
        multicoreViewer_->GetSelectedFiber(), multicoreViewer_->GetSelectedCore(), project->GetFirstFiberNumber(),
        project->GetFiberCount(), project->GetMaxCoreIndex(), multicoreViewer_->GetSelectedWavelength(),
        wavelengthEntries);
    return true;
}

CMulticoreFiberTrace* CMulticoreWaveformOverView::FindTrace(int32_t fiber, int32_t core, int32_t wavelength) const
{
    CMulticoreFiber* entry = Project()->GetFiberEntry(fiber, core);
    return entry != nullptr ? entry->GetTrace(wavelength) : nullptr;
}

bool CMulticoreWaveformOverView::StoreForSelection(const uint16_t* dataPoints, int32_t level)
{
    dataPoints_ = dataPoints;
    level_ = level;
    int32_t levels[kColumnCount] = {};
    int32_t copied = 0;
    TraceSelection selection{};
    if (GetDataPointCount() < 2 || !CWaveformOverview::ComputeColumns(levels, kColumnCount, &copied) ||
        !SelectTraces(CMulticoreFiber::kTraceCount, selection)) {
        return false;
    }
    for (int32_t fiber = selection.firstItem; fiber < selection.firstItem + selection.itemCount; ++fiber) {
        for (int32_t core = selection.firstSub; core < selection.firstSub + selection.subCount; ++core) {
            for (int32_t w = selection.firstMode; w < selection.firstMode + selection.modeCount; ++w) {
                CMulticoreFiberTrace* trace = FindTrace(fiber, core, w);
                if (trace == nullptr) {
                    return false;
                }
                CMulticoreFiberOverviewDataPoints* points = trace->GetOverviewDataPoints();
                if (!points->SetLevelCount(copied) || !points->SetLevels(levels, copied)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool CMulticoreWaveformOverView::ComputeColumns(int32_t* dst, int32_t count, int32_t* copied)
{
    if (dst == nullptr || copied == nullptr) {
        return false;
    }
    const int32_t wanted = std::max(count, 0);
    const CMulticoreFiberProjectDataBase* project = Project();
    TraceSelection selection{};
    CMulticoreFiberTrace* trace = nullptr;
    if (project != nullptr && SelectTraces(project->GetWavelengthCount(), selection)) {
        trace = FindTrace(selection.firstItem, selection.firstSub, selection.firstMode);
    }
    if (trace == nullptr || trace->GetDataFlag() == 0) {
        std::fill_n(dst, wanted, -1);
        *copied = wanted;
        return true;
    }
    const CMulticoreFiberOverviewDataPoints* points = trace->GetOverviewDataPoints();
    const int32_t n = std::min({wanted, kColumnCount, points->GetLevelCount()});
    std::copy_n(points->GetLevels(), n, dst);
    *copied = n;
    return true;
}

double CMulticoreWaveformOverView::GetTotalDistance() const
{
    const CMulticoreFiberProjectDataBase* project = Project();
    if (project == nullptr) {
        return 0;
    }
    const int32_t selected = multicoreViewer_->GetSelectedWavelength();
    double largest = 0;
    for (int32_t w = 0; w < project->GetWavelengthCount(); ++w) {
        if (multicoreViewer_->SetSelectedWavelength(w)) {
            largest = std::max(largest, TotalDistanceOfViewer());
        }
    }
    multicoreViewer_->SetSelectedWavelength(selected);
    return largest;
}
