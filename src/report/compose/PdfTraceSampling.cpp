// The trace viewer sampled for the report's trace graph: one trace in 800
// columns, or the traces of the multi-trace view joined in 650 columns, and
// the marker points drawn as special marks. The viewers keep the report's
// column layout afterwards; the screen lays them out again when it draws.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/draw/PdfTraceGraphData.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <iterator>

namespace {

using lumidoc::values::PositionToSampleIndex;
using lumidoc::values::SampleIndexToPosition;

constexpr int32_t kSamplingOnColumn = 1; // FindColumnOfPoint: the point has a column
constexpr uint32_t kSamplingColumnMode = 1;
constexpr uint16_t kSamplingLastMarkStyle = 2;
constexpr int32_t kSamplingSpecialKinds[PdfTraceGraphData::kSpecialMarkCount] = {0, 3, 5, 4, 2, 1};

// Which linked objects the report lays the viewers out with.
struct SamplingLinks {
    bool eventTable = false; // Event List or Map on
    bool marker = false;     // Marker Information on
};

SamplingLinks ReadSamplingLinks(CGram& gram)
{
    CFileBaseGram* file = gram.GetFileGram();
    SamplingLinks links;
    links.eventTable = ReadSetting(file, &CFileBaseGram::GetReportEventList) != 0 ||
                       ReadSetting(file, &CFileBaseGram::GetFunction71) != 0;
    links.marker = ReadSetting(file, &CFileBaseGram::GetFunction73) != 0;
    return links;
}

// The column of a data point; inView when the point has a column in the view.
int32_t SamplingColumnOf(const IWaveformViewer& viewer, int32_t point, bool& inView)
{
    int32_t where = 0;
    const int32_t column = viewer.FindColumnOfPoint(point, where);
    inView = where == kSamplingOnColumn && column >= 0;
    return column;
}

// The data point of event n (its marker's kind-3 point); -1 without one.
int32_t SamplingEventPoint(IEventList& table, int32_t n)
{
    CEventItem* item = table.GetEvent(n);
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// The column of event n, -1 when it has none in the view.
int32_t SamplingEventColumn(const IWaveformViewer& viewer, IEventList& table, int32_t n)
{
    bool inView = false;
    const int32_t column = SamplingColumnOf(viewer, SamplingEventPoint(table, n), inView);
    return inView ? column : -1;
}

// The data point of the table's own marker (the "S" mark): the start point
// while it is in use, else none.
int32_t SamplingStartPoint(const IEventList& table)
{
    return table.HasStartPoint() ? table.GetStartPoint() : -1;
}

// Lays the viewer out in the report's columns, column mode 1.
void LayOutSampledViewer(IWaveformViewer& viewer, IMarker* marker, IEventList* table, int32_t columns)
{
    viewer.SetDrawMode(kSamplingColumnMode);
    viewer.ComputeColumns(marker, table, columns, nullptr);
}

// A viewer's column level raised by its trace's level offset; -1 stays -1.
int32_t JoinedColumnLevel(const IWaveformViewer* viewer, int32_t column)
{
    if (viewer == nullptr) {
        return -1;
    }
    const int32_t level = viewer->GetColumnLevel(column);
    const IWaveform* trace = viewer->GetWaveform();
    return level == -1 || trace == nullptr ? level : level + trace->GetLevelShift();
}

} // namespace

int32_t CPdfPageManager::SampleTraceView(CGram* gram, ColumnLevels& columnLevels, EventColumns& eventColumns,
                                         int32_t& startColumn)
{
    // Every entry is cleared, the 102nd included: a column left from an
    // earlier report would be drawn as an event mark.
    std::fill(std::begin(eventColumns), std::end(eventColumns), 0);
    startColumn = -1;
    IWaveformViewer* viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
    if (viewer == nullptr) {
        std::fill(std::begin(columnLevels), std::end(columnLevels), -1);
        eventColumns[0] = -1;
        return 0;
    }
    const SamplingLinks links = ReadSamplingLinks(*gram);
    LayOutSampledViewer(*viewer, links.marker ? viewer->GetMarker() : nullptr,
                        links.eventTable ? viewer->GetEventList() : nullptr, kTraceColumns);
    const int32_t columns = viewer->GetColumnCount();

    IEventList* table = viewer->GetEventList();
    const int32_t count = table != nullptr ? std::clamp(table->GetEventCount(), 0, IEventList::kMaxEvents) : 0;
    // Events left of the view are passed over; marking starts at the first
    // event with a column.
    int32_t next = 0;
    int32_t nextColumn = -1;
    for (; next < count; ++next) {
        nextColumn = SamplingEventColumn(*viewer, *table, next);
        if (nextColumn >= 0) {
            break;
        }
    }
    // Each column is compared with one event: an event whose column was
    // already passed ends the marking.
    for (int32_t column = 0; column < kTraceColumns; ++column) {
        columnLevels[column] = viewer->GetColumnLevel(column);
        if (next < count && nextColumn == column) {
            eventColumns[next] = column + 1;
            ++next;
            nextColumn = next < count ? SamplingEventColumn(*viewer, *table, next) : -1;
        }
    }
    eventColumns[count] = -1;

    if (table != nullptr) {
        bool inView = false;
        const int32_t column = SamplingColumnOf(*viewer, SamplingStartPoint(*table), inView);
        if (inView) {
            startColumn = column;
        }
    }
    return columns;
}

int32_t CPdfPageManager::SampleMultiTraceView(CGram* gram, ColumnLevels& columnLevels,
                                              EventColumns& eventColumns, BoundaryColumns& boundaryColumns,
                                              int32_t& startColumn)
{
    std::fill(std::begin(columnLevels), std::end(columnLevels), -1);
    std::fill(std::begin(eventColumns), std::end(eventColumns), -1);
    std::fill(std::begin(boundaryColumns), std::end(boundaryColumns), -1);
    startColumn = -1;
    if (gram == nullptr) {
        return kJoinedTraceColumns;
    }
    const SamplingLinks links = ReadSamplingLinks(*gram);
    CNormalWaveformManager* manager = gram->GetSecondWaveformManager();

    // Every trace starts its view at the distance where the current one does.
    int32_t startDistance = -1;
    if (const IWaveformViewer* current = manager != nullptr ? manager->GetMasterViewer(0) : nullptr) {
        if (const IWaveform* trace = current->GetWaveform()) {
            startDistance = SampleIndexToPosition(trace->GetAcquisitionOffset(), trace->GetSamplingInterval(),
                                                  current->GetStartPoint());
        }
    }
    // At most five traces are joined: four boundaries exist.
    const int32_t traces =
        std::clamp(ReadSetting(gram->GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepCount), 0,
                   kBoundaryColumns + 1);
    for (int32_t t = 0; t < traces; ++t) {
        IWaveformViewer* viewer = gram->GetWaveformViewerAt(t);
        if (viewer == nullptr) {
            continue;
        }
        const bool flag = viewer->GetDisplayFlag();
        if (!flag && startDistance != -1) {
            viewer->SetDisplayFlag(true);
            if (const IWaveform* trace = viewer->GetWaveform()) {
                viewer->SetStartPoint(
                    PositionToSampleIndex(trace->GetAcquisitionOffset(), trace->GetSamplingInterval(), startDistance));
            }
        }
        LayOutSampledViewer(*viewer, links.marker ? viewer->GetMarker() : nullptr,
                            links.eventTable ? gram->GetEventListAt(t) : nullptr, kJoinedTraceColumns);
        if (viewer->GetDisplayFlag() != flag) {
            viewer->SetDisplayFlag(flag);
        }
    }

    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    IReportAnalysisQueries& queries = GetReportAnalysisQueries();
    for (int32_t k = 0; k < traces - 1 && k < kBoundaryColumns && analysis != nullptr; ++k) {
        boundaryColumns[k] = queries.GetTraceEndColumn(*analysis, k);
    }

    // Trace v up to its end column, then the next one; the last trace fills
    // the columns that remain.
    int32_t column = 0;
    int32_t last = 0;
    for (int32_t v = 0; v < kBoundaryColumns; ++v) {
        const IWaveformViewer* viewer = gram->GetWaveformViewerAt(v);
        while (column < kJoinedTraceColumns && boundaryColumns[v] != -1) {
            if (boundaryColumns[v] <= column) {
                last = v + 1;
                break;
            }
            columnLevels[column] = JoinedColumnLevel(viewer, column);
            ++column;
        }
    }
    const IWaveformViewer* lastViewer = manager != nullptr ? manager->GetViewer(last) : nullptr;
    for (; column < kJoinedTraceColumns; ++column) {
        columnLevels[column] = JoinedColumnLevel(lastViewer, column);
    }

    // The merged event positions, each marked in its own trace's columns.
    MergedEventPositions positions;
    if (analysis != nullptr) {
        queries.ListMergedEventPositions(*analysis, positions);
    }
    const int32_t pairs = std::clamp(positions.count, 0, MergedEventPositions::kCapacity);
    bool startPointSeen = false;
    for (int32_t k = 0; k < pairs; ++k) {
        const IWaveformViewer* viewer = gram->GetWaveformViewerAt(positions.traces[k]);
        IEventList* table = gram->GetEventListAt(positions.traces[k]);
        eventColumns[k] = 0;
        if (viewer == nullptr || table == nullptr) {
            continue;
        }
        eventColumns[k] = SamplingEventColumn(*viewer, *table, positions.events[k]) + 1;
        if (k == 0 || !startPointSeen) {
            bool inView = false;
            const int32_t start = SamplingColumnOf(*viewer, SamplingStartPoint(*table), inView);
            if (inView) {
                startColumn = start;
            }
        }
        startPointSeen = startPointSeen || table->HasStartPoint();
    }
    eventColumns[pairs] = -1;
    return kJoinedTraceColumns;
}

void CPdfPageManager::CollectSpecialMarks(CGram* gram, PdfTraceGraphData& record)
{
    const uint16_t style = gram != nullptr ? ReadSetting(gram->GetMenuGram(), &CMenuBaseGram::GetMarkerMode) : 0;
    record.markStyle = style > kSamplingLastMarkStyle ? 0 : style;
    std::fill(std::begin(record.specialPoints), std::end(record.specialPoints), -1);
    SetPlaced(PdfLayoutKey::kMarkerInformation, true);
    if (gram == nullptr || !ReadSamplingLinks(*gram).marker || IsReportMultiTraceView(gram)) {
        return;
    }
    const IWaveformViewer* viewer = gram->GetCurrentWaveformViewer();
    const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    if (marker == nullptr) {
        return;
    }
    for (int32_t n = 0; n < PdfTraceGraphData::kSpecialMarkCount; ++n) {
        const int32_t kind = kSamplingSpecialKinds[n];
        if (!marker->IsMarkerPointSet(kind)) {
            continue;
        }
        bool inView = false;
        const int32_t column = SamplingColumnOf(*viewer, marker->GetMarkerPoint(kind), inView);
        if (inView) {
            record.specialPoints[n] = column;
        }
    }
}
