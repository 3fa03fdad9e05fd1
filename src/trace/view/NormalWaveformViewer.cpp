/*
 * Turns a waveform into one data point and level per screen column in two passes: mapping fills
 * bounds_, then the level pass reads it. A master maps from its own span and start point, while a
 * follower takes the view from masterViewer_ and lines up on the reference point. Mapping also
 * decides between dense columns, at least one point wide, and sparse ones, narrower than the point
 * distance, and dense_ carries that choice to the level pass. MapColumns must therefore succeed
 * before ComputeColumnLevels runs, which is the order ComputeColumns keeps.
 */
#include "trace/view/NormalWaveformViewer.h"

#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/ZoomTable.h"

#include "platform/values/ColumnReduction.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The largest value a 16-bit sample can hold; TakeColumnPointsDirect reports it as -1, no level.
constexpr int32_t kNoColumnValue = 65535;
// Free-marker points collected beside an event table, and without one.
constexpr int32_t kMarkerPointsWithEvents = 5;
// One less than kKeyPointCapacity (109), so a full set of marker points still leaves an entry for
// the cursor.
constexpr int32_t kMarkerPointsAlone = 108;

} // namespace

// A follower without a request of its own takes over its master's and stores it in recompute_. The
// request then outlasts the master clearing its own flag, and a successful ComputeColumns clears
// it here.
bool CNormalWaveformViewer::IsRecomputeNeeded()
{
    if (IsMaster() || recompute_ != 0) {
        return recompute_ != 0;
    }
    recompute_ = masterViewer_ != nullptr && masterViewer_->IsRecomputeNeeded() ? 1 : 0;
    return recompute_ != 0;
}

int32_t CNormalWaveformViewer::GetReferencePoint(IEventList* eventList, int32_t offset, int32_t interval)
{
    if (eventList != nullptr && eventList->HasReferenceEvent()) {
        return EventPointOf(eventList->GetReferenceItem());
    }
    // The result may be negative: an offset of 1000 at an interval of 50 gives point -20, ahead of
    // the first data point. The interval must not be 0; the callers here check that first.
    return CZoomTable::NearestInteger(-static_cast<double>(offset) / interval);
}

// dense_ is written even when a mapping fails, then as 0. A viewer that is neither a master nor
// linked to one cannot be mapped.
bool CNormalWaveformViewer::MapColumns(int32_t columns)
{
    if (IsMaster()) {
        uint8_t dense = 0;
        const bool ok = MapColumnsAsMaster(GetDistancePerPoint(), GetZoomSpan(), startPoint_, DataPointCount(),
                                           dense, columns);
        dense_ = dense;
        return ok;
    }
    if (masterViewer_ != nullptr) {
        uint8_t dense = 0;
        const bool ok = MapColumnsAsFollower(GetDistancePerPoint(), DataPointCount(), dense, columns);
        dense_ = dense;
        return ok;
    }
    return false;
}

// Both traces are laid out by distance from their own reference points, so they line up there even
// when offset, interval or group index differ. Unusable input leaves no start point and cleared
// columns.
bool CNormalWaveformViewer::MapColumnsAsFollower(double x, int32_t count, uint8_t& dense, int32_t columns)
{
    CWaveformViewer& master = *masterViewer_;
    const int32_t span = master.GetZoomSpan();
    const double c = CZoomTable::GetColumnDistance(span, columns);
    bool startValid = false;
    const int32_t s = master.GetStartDistance(startValid);
    const int32_t offset = waveform_->GetAcquisitionOffset();
    const int32_t v = waveform_->GetSamplingInterval();
    if (x <= 0 || count < 1 || span < 1 || c <= 0 || !startValid || offset < 0 || v <= 0) {
        startPoint_ = -1;
        ClearColumnArrays();
        return false;
    }
    const int32_t h = GetReferencePoint(eventList_, offset, v);
    if (c < x) {
        dense = 0;
        return MapSparseAsFollower(x, c, h, count);
    }
    const int32_t g = waveform_->GetGroupIndex();
    if (g <= 0) {
        startPoint_ = -1;
        ClearColumnArrays();
        return false;
    }
    // Data points per unit of distance for this trace. pointAt turns a column's distance from the
    // reference into a number of points, and adding h makes that a data-point index.
    const double scale = g * 100.0 / (static_cast<double>(lumidoc::values::GetSpeedOfLight()) * v);
    auto pointAt = [&](int32_t i) { return CZoomTable::NearestInteger((i * c + s) * scale); };
    int32_t i = 0;
    int32_t p = 0;
    for (; i <= kMaxColumns; ++i) {
        p = pointAt(i) + h;
        if (p >= count || i == kMaxColumns) {
            break;
        }
        // Columns ahead of the data get -1, but the last one before point 1 starts at point 0 so
        // that the first samples are not lost. Columns that map to -3, -1 and 2 become -1, 0 and
        // 2.
        if (p < 1) {
            if (pointAt(i + 1) + h >= 1) {
                p = 0;
            } else if (p < 0) {
                p = -1;
            }
        }
        bounds_[i] = p;
        if (i == 0) {
            startPoint_ = p;
        }
    }
    // p is now the point at which the next column would start. Cut to count, it closes the last
    // filled column as an exclusive end; -1 means that the view ends before the data begins.
    p = std::min(p, count);
    EndDenseBounds(i, p < 0 ? -1 : p);
    dense = 1;
    return true;
}

bool CNormalWaveformViewer::MapSparseAsFollower(double x, double c, int32_t h, int32_t count)
{
    CWaveformViewer& master = *masterViewer_;
    const IWaveform* masterTrace = master.GetWaveform();
    startPoint_ = -1;
    ClearColumnArrays();
    if (masterTrace == nullptr) {
        return false;
    }
    const int32_t mOffset = masterTrace->GetAcquisitionOffset();
    const int32_t mInterval = masterTrace->GetSamplingInterval();
    const int32_t mGroup = masterTrace->GetGroupIndex();
    const int32_t mStart = master.GetStartPoint();
    if (mOffset < 0 || mInterval < 1 || mGroup < 1 || mStart < 0) {
        return false;
    }
    const int32_t mh = GetReferencePoint(master.GetEventList(), mOffset, mInterval);
    const double light = lumidoc::values::GetSpeedOfLight();
    // The column on which the master's reference point falls, negative when it lies left of the
    // view. This trace's reference point h is put on the same column.
    const int32_t t = CZoomTable::NearestInteger((mh - mStart) * light * mInterval * 0.01 / (mGroup * c));
    constexpr int32_t kLastColumn = kMaxColumns - 1;
    // k counts points from the reference. With x = 50, c = 20 and t = 100 the points are 2.5
    // columns apart, first is -40 (column 0) and last is 280 (column 800). Rounding outwards can
    // overshoot the view, so the loop tests each column again.
    const auto last = static_cast<int32_t>(std::ceil((kLastColumn - t) * c / x));
    const auto first = static_cast<int32_t>(std::floor(-t * c / x));
    if (last < first) {
        return false;
    }
    int32_t firstPlaced = -1;
    int32_t candidate = -1;
    int32_t candidateColumn = 0;
    int32_t stopColumn = -1;
    for (int32_t k = first; k <= last; ++k) {
        const int32_t column = CZoomTable::NearestInteger(k * x / c + t);
        const int32_t point = h + k;
        if (column < 0) {
            continue;
        }
        if (column > kLastColumn) {
            // No point has landed in the view, so it lies between two neighbouring points. This
            // first one beyond the right edge gives both neighbours: itself and the point before
            // it, which exists because point is above 0.
            if (firstPlaced < 0 && point > 0 && point < count) {
                candidate = point;
                candidateColumn = column;
            }
            stopColumn = column;
            break;
        }
        const bool valid = point >= 0 && point < count;
        bounds_[column] = valid ? point : -1;
        if (valid) {
            if (firstPlaced < 0) {
                firstPlaced = point;
            }
            viewEnd_ = point;
        }
        if (column == 0) {
            startPoint_ = bounds_[0];
        }
    }
    // Up to here viewEnd_ is the last placed point. One more makes it the exclusive end, which is
    // also the index of the right neighbour.
    if (viewEnd_ >= 0) {
        ++viewEnd_;
    }
    auto columnOf = [&](int32_t point) { return CZoomTable::NearestInteger((point - h) * x / c + t); };
    leftPoint_ = -1;
    leftColumn_ = 0;
    // An empty column 0 means the trace enters the view from a point further left. Its column
    // comes out negative, as it lies outside the view; a trace whose point 0 is already placed has
    // no such neighbour.
    if (bounds_[0] == -1) {
        if (firstPlaced > 0) {
            leftPoint_ = firstPlaced - 1;
        } else if (candidate >= 0) {
            leftPoint_ = candidate - 1;
        }
        leftColumn_ = leftPoint_ >= 0 ? columnOf(leftPoint_) : 0;
    }
    rightPoint_ = -1;
    rightColumn_ = 0;
    if (bounds_[kLastColumn] == -1) {
        if (viewEnd_ > 0 && viewEnd_ < count) {
            rightPoint_ = viewEnd_;
            rightColumn_ = stopColumn > kLastColumn ? stopColumn : columnOf(viewEnd_);
        } else if (candidate >= 0) {
            rightPoint_ = candidate;
            rightColumn_ = candidateColumn;
        }
    }
    return true;
}

bool CNormalWaveformViewer::MapColumnsAsMaster(double x, int32_t span, int32_t start, int32_t count,
                                               uint8_t& dense, int32_t columns)
{
    const double c = CZoomTable::GetColumnDistance(span, columns);
    if (x <= 0 || span <= 0 || start < 0 || count <= 0 || c <= 0) {
        ClearColumnArrays();
        return false;
    }
    // A column exactly as wide as the point distance counts as dense, so sparse points are always
    // more than one column apart and no two of them claim the same column.
    if (c < x) {
        dense = 0;
        return MapSparseAsMaster(x, c, start, count, columns);
    }
    int32_t i = 0;
    for (; i < kMaxColumns; ++i) {
        const int32_t e = CZoomTable::ColumnsToPoints(i, c, x);
        // Columns from here on would start behind the last data point. The column before them is
        // closed below with an end of at most count.
        if (start + e >= count) {
            break;
        }
        bounds_[i] = start + e;
    }
    EndDenseBounds(i, std::min(start + CZoomTable::ColumnsToPoints(i, c, x), count));
    dense = 1;
    return true;
}

bool CNormalWaveformViewer::MapSparseAsMaster(double x, double c, int32_t start, int32_t count, int32_t columns)
{
    const int32_t offset = waveform_->GetAcquisitionOffset();
    const int32_t interval = waveform_->GetSamplingInterval();
    if (offset < 0 || interval <= 0) {
        ClearColumnArrays();
        return false;
    }
    const int32_t h = GetReferencePoint(eventList_, offset, interval);
    const double light = lumidoc::values::GetSpeedOfLight();
    // The column of the reference point, counted from start. It is rounded to a whole column, so
    // positions computed from it can be slightly off.
    const int32_t t = CZoomTable::NearestInteger((h - start) * light * interval * 0.01 /
                                                 (waveform_->GetGroupIndex() * c));
    const auto last = static_cast<int32_t>(std::ceil((columns - t - 1) * c / x));
    const auto first = static_cast<int32_t>(std::floor(-t * c / x));
    if (last < first) {
        return false;
    }
    std::fill(std::begin(bounds_), std::end(bounds_), -1);
    // start is put on column 0 outright and the loop fills only the columns after it, so the
    // rounding of t cannot move the first point of the view away from the left edge.
    bounds_[0] = start;
    viewEnd_ = start;
    int32_t stopColumn = -1;
    for (int32_t k = first; k <= last; ++k) {
        const int32_t column = CZoomTable::NearestInteger(k * x / c + t);
        if (column <= 0) {
            continue;
        }
        if (column >= columns) {
            stopColumn = column;
            break;
        }
        const int32_t point = h + k;
        if (point >= 0 && point < count) {
            bounds_[column] = point;
            viewEnd_ = point;
        } else {
            bounds_[column] = -1;
        }
    }
    if (viewEnd_ >= 0) {
        ++viewEnd_;
    }
    // Column 0 holds start, so a master has no neighbour on the left.
    leftPoint_ = -1;
    leftColumn_ = 0;
    // The next point is remembered only when the last column is empty and the trace goes on.
    // stopColumn already holds its column if the loop ran past the view; otherwise it is computed
    // the same way.
    if (bounds_[columns - 1] == -1 && viewEnd_ > 0 && viewEnd_ < count) {
        rightPoint_ = viewEnd_;
        rightColumn_ = stopColumn >= columns ? stopColumn : CZoomTable::NearestInteger((viewEnd_ - h) * x / c + t);
    } else {
        rightPoint_ = -1;
        rightColumn_ = 0;
    }
    return true;
}

// The eventList passed in only supplies key points; the mapping takes its reference from the
// linked eventList_. On failure recompute_ and columnCount_ keep their values, so a pending
// request stays pending.
bool CNormalWaveformViewer::ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns,
                                           const int32_t* extraPoints)
{
    // The column arrays hold 800 columns; no mapping may ask for more.
    if (columns < 1 || columns > kMaxColumns || waveform_ == nullptr) {
        return false;
    }
    if (columns != columnCount_) {
        ClearColumnArrays();
    }
    if (!MapColumns(columns) || !ComputeColumnLevels(marker, eventList, columns, extraPoints)) {
        return false;
    }
    recompute_ = 0;
    columnCount_ = columns;
    // The cursor's column belongs to the previous mapping and has to be found again.
    InvalidateCursorColumn();
    return true;
}

bool CNormalWaveformViewer::ComputeColumnLevels(IMarker* marker, IEventList* eventList, int32_t columns,
                                                const int32_t* extraPoints)
{
    // Sparse columns hold at most one point each, so there is nothing to reduce and the draw mode
    // plays no part.
    if (dense_ == 0) {
        return TakeColumnPointsDirect();
    }
    if (drawMode_ == 1) {
        return ReduceColumnsToMaximum();
    }
    return ComputeColumnSegments(marker, eventList, columns, extraPoints);
}

bool CNormalWaveformViewer::TakeColumnPointsDirect()
{
    const int32_t count = DataPointCount();
    for (int32_t i = 0; i < kMaxColumns; ++i) {
        const int32_t point = bounds_[i];
        columnPoints_[i] = point;
        // Columns without a point carry -1 in bounds_ and keep it as both point and level.
        const int32_t level = point >= 0 && point < count ? waveform_->GetDataPoint(point) : -1;
        columnLevels_[i] = level == kNoColumnValue ? -1 : level;
    }
    return true;
}

bool CNormalWaveformViewer::ReduceColumnsToMaximum()
{
    const uint16_t* samples = waveform_->GetDataPoints();
    if (samples == nullptr) {
        return false;
    }
    return lumidoc::values::ReduceTraceToColumns(samples, waveform_->GetAnalysisLevel(), bounds_, columnPoints_,
                                                 columnLevels_, kMaxColumns);
}

// Moves column bounds so that point f is alone in its column, while the columns together still
// cover the same points. With bounds 10, 20, 30, 40, point 10 gives 10, 11, 30, 40 and point 14
// gives 10, 14, 15, 40.
void CNormalWaveformViewer::GiveKeyPointColumn(int32_t f, int32_t count)
{
    for (int32_t j = 0; j < kMaxColumns - 1; ++j) {
        if (f == bounds_[j]) {
            if (f < count - 1 && bounds_[j + 1] < viewEnd_) {
                bounds_[j + 1] = f + 1;
            }
            return;
        }
        if (bounds_[j] < f && f < bounds_[j + 1]) {
            // Two bounds move here, and both must lie before the end of the view. If they do not,
            // or f is the last data point, the bounds stay as they are and f shares its column.
            if (f < count - 1 && j + 2 <= kMaxColumns && bounds_[j + 1] < viewEnd_ && bounds_[j + 2] < viewEnd_) {
                bounds_[j + 1] = f;
                bounds_[j + 2] = f + 1;
            }
            return;
        }
        if (bounds_[j + 1] < 0 || j + 1 >= kMaxColumns - 1) {
            return;
        }
    }
}

bool CNormalWaveformViewer::ComputeColumnSegments(IMarker* marker, IEventList* eventList, int32_t columns,
                                                  const int32_t* extraPoints)
{
    const uint16_t* samples = waveform_->GetDataPoints();
    if (samples == nullptr) {
        return false;
    }
    int32_t keys[kKeyPointCapacity];
    int32_t keyCount = 0;
    // The bounds have to be moved before the minimum and maximum search, which works on the
    // sections they delimit. A follower collects no key points, so its columns stay as mapped.
    CollectKeyPoints(marker, eventList, keys, kKeyPointCapacity, keyCount, extraPoints);
    const int32_t count = DataPointCount();
    for (int32_t k = 0; k < keyCount; ++k) {
        GiveKeyPointColumn(keys[k], count);
    }
    const int32_t level = waveform_->GetAnalysisLevel();
    lumidoc::values::FindSectionMinMax(samples, level, bounds_, maxIndex_, maxValue_, minIndex_, minValue_, columns);
    lumidoc::values::BuildColumnSegments(samples, bounds_, maxIndex_, maxValue_, minIndex_, minValue_, columnPoints_,
                                         columnLevels_, columns);
    return true;
}

// The order of collection is the order of priority: once the buffer is full, later points are
// dropped. Marker points come first, then events, the reference or start point, the cursor and the
// extra points.
bool CNormalWaveformViewer::CollectKeyPoints(IMarker* marker, IEventList* eventList, int32_t* buffer,
                                             int32_t capacity, int32_t& count, const int32_t* extraPoints)
{
    count = 0;
    if (buffer == nullptr || capacity < 1) {
        return false;
    }
    std::fill(buffer, buffer + capacity, -1);
    if (!IsMaster()) {
        return false;
    }
    // Candidates in order; only those within the view are kept.
    int32_t found = 0;
    auto keep = [&](int32_t point) {
        if (count < capacity && point >= startPoint_ && point < viewEnd_) {
            buffer[count++] = point;
        }
    };
    if (marker != nullptr) {
        int32_t markerPoints[kMarkerPointsAlone] = {};
        // Beside an event table at most 5 marker points are taken, which leaves 104 of the 109
        // entries for the rest.
        const int32_t limit = std::min(capacity, eventList != nullptr ? kMarkerPointsWithEvents : kMarkerPointsAlone);
        marker->ListMarkerPoints(markerPoints, limit, found);
        for (int32_t i = 0; i < std::min(found, limit); ++i) {
            keep(markerPoints[i]);
        }
    }
    if (eventList != nullptr && eventList->IsAnalysed()) {
        for (bool more = eventList->BeginWalk(0); more && eventList->HasWalkEvent(); more = eventList->NextWalkEvent()) {
            keep(EventPointOf(eventList->GetWalkEvent()));
        }
        if (eventList->HasReferenceEvent()) {
            keep(EventPointOf(eventList->GetReferenceItem()));
        } else if (eventList->HasStartPoint()) {
            keep(eventList->GetStartPoint());
        }
    }
    // Without a cursor the point is -1, which the view test in keep rejects.
    keep(cursorPoint_);
    // Extra points skip the view test. As 0 ends the list, data point 0 cannot be passed this way.
    for (const int32_t* p = extraPoints; p != nullptr && *p != 0 && count < capacity; ++p) {
        buffer[count++] = *p;
    }
    return true;
}
