/*
 * Shrinks one stored series to at most 240 points and hands them to the base trend graph with
 * matching axis limits. Each visible Redraw takes a fresh copy through CopySeries, reduces it into
 * points_, sets data, ranges and colours, and only then lets the base class draw.
 */
#include "screens/otdr/schedule/ScheduleMeasurementOverviewGraph.h"

#include "screens/display/ColourScheme.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/schedule/ScheduleSeriesDecimation.h"

CScheduleMeasurementOverviewGraph::CScheduleMeasurementOverviewGraph(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                     int32_t height, LabelSet* /*labels*/,
                                                                     ColourScheme* scheme, cGTContainer* parent)
    : cGTTrendGraph(id, x, y, width, height, parent), scheme_(scheme)
{
}

CScheduleMeasurementOverviewGraph::~CScheduleMeasurementOverviewGraph() = default;

void CScheduleMeasurementOverviewGraph::Redraw()
{
    // Comes before the visibility test and is retried on later redraws while still null. The
    // pointer is then kept, so the root must outlive this graph.
    if (root_ == nullptr) {
        root_ = GetDisplayManager().GetScheduleMeasurementRoot();
    }
    if (root_ == nullptr || IsVisible() != 1) {
        return;
    }
    const int32_t series = root_->GetShownSeries();
    int32_t maximum = 0;
    int32_t minimum = 0;
    const int32_t count = root_->CopySeries(series, values_.data(), static_cast<int32_t>(values_.size()), maximum,
                                            minimum);
    // RoundUpSpan goes strictly above the count: 199 results give 200, which is within kPoints,
    // while 200 results give 500, so the whole span is passed on and the x span stays at 240.
    xCount_ = CScheduleMeasurementRootContainer::RoundUpSpan(count);
    pointCount_ = xCount_ <= kPoints ? DecimateScheduleSeries(values_.data(), 0, count, count, kPoints, points_.data())
                                     : DecimateScheduleSeries(values_.data(), 0, xCount_, count, kPoints,
                                                              points_.data());
    SetData(points_.data(), static_cast<uint32_t>(pointCount_));
    SetXSpan(static_cast<uint32_t>(xCount_ <= kPoints ? xCount_ : kPoints));
    SetYMaximum(maximum);
    SetYMinimum(minimum);
    if (scheme_ != nullptr) {
        SetLineColour(scheme_->GetColourRef(SchemeEntryAfter(SchemeEntry::Trace1, series)));
        SetFillColourRef(scheme_->GetColourRef(SchemeEntry::GraphFill));
        SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    }
    cGTTrendGraph::Redraw();
}
