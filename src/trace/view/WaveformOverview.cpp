/*
 * Reduces a whole acquisition range to a strip of columns and relates the linked viewer's cursor
 * and zoom box to it. ComputeColumns must run first: it stores the column distance, the point
 * bounds and the range of columns with data, which the column lookups then read. Failure there
 * clears that range, and the lookups answer -1 until a later run succeeds. Trace data is read
 * through the viewer at each call, so a missing viewer or trace gives neutral results. Two further
 * methods move the acquisition offset of the trace and flag the viewer for recomputing.
 */
#include "trace/view/WaveformOverview.h"

#include "trace/model/IWaveform.h"
#include "trace/view/WaveformViewer.h"
#include "trace/view/ZoomTable.h"

#include "platform/values/ColumnReduction.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kGroupIndexCap = 150000;
constexpr int32_t kShiftLimit = 800;
constexpr int32_t kViewerColumns = 800;

// A viewer span (tenths of a metre) in overview metres.
double SpanToDistance(int32_t span)
{
    // The integer division comes first and drops the part below 100: a span of 1299 gives 120, not
    // 129.9.
    return span / 100 * 10;
}

} // namespace

void CWaveformOverview::Clear()
{
    // Only the column range is reset. The arrays keep their old contents, so readers have to check
    // IsValid before using them.
    firstDataColumn_ = -1;
    endDataColumn_ = -1;
}

void CWaveformOverview::CopyFrom(const IWaveformOverview* overview)
{
    const auto* other = dynamic_cast<const CWaveformOverview*>(overview);
    if (other == nullptr || other == this) {
        return;
    }
    // The copy covers the column count of this object, not that of the other one. The viewer link
    // stays as it is.
    const auto n = static_cast<size_t>(std::min(GetColumnCount(), kMaxColumns));
    columnDistance_ = other->columnDistance_;
    firstDataColumn_ = other->firstDataColumn_;
    endDataColumn_ = other->endDataColumn_;
    std::memcpy(maxIndex_, other->maxIndex_, n * sizeof(int32_t));
    std::memcpy(maxValue_, other->maxValue_, n * sizeof(int32_t));
    std::memcpy(minIndex_, other->minIndex_, n * sizeof(int32_t));
    std::memcpy(minValue_, other->minValue_, n * sizeof(int32_t));
    // Bounds have one entry more than there are columns, for the end of the last one.
    std::memcpy(bounds_, other->bounds_, (n + 1) * sizeof(int32_t));
    std::memcpy(columnPoints_, other->columnPoints_, n * sizeof(int32_t));
    std::memcpy(columnLevels_, other->columnLevels_, n * sizeof(int32_t));
}

bool CWaveformOverview::HasCursor() const
{
    return viewer_ != nullptr && viewer_->GetCursorPoint() >= 0;
}

int32_t CWaveformOverview::GetCursorColumn()
{
    return viewer_ != nullptr ? FindColumnOfPoint(viewer_->GetCursorPoint()) : -1;
}

bool CWaveformOverview::IsValid()
{
    if (firstDataColumn_ >= 0 && firstDataColumn_ < endDataColumn_) {
        return true;
    }
    // An inconsistent range is reset to -1 on the way, which is why this check is not const.
    Clear();
    return false;
}

int32_t CWaveformOverview::GetFirstDataColumn()
{
    return IsValid() ? firstDataColumn_ : -1;
}

int32_t CWaveformOverview::GetLastDataColumn()
{
    return IsValid() ? endDataColumn_ - 1 : -1;
}

int32_t CWaveformOverview::GetZoomBoxStartColumn()
{
    if (!IsValid()) {
        return -1;
    }
    const int32_t column = GetStartPointColumn();
    return column >= 0 ? column : -1;
}

int32_t CWaveformOverview::GetZoomBoxEndColumn()
{
    if (!IsValid()) {
        return -1;
    }
    const int32_t start = GetStartPointColumn();
    const int32_t end = GetZoomEndColumn();
    // The start comes from the point bounds and the end from distances, so rounding can put the
    // end before the start. Taking the larger one keeps the box at least one column wide.
    return start >= 0 && end >= 0 ? std::max(start, end) : -1;
}

double CWaveformOverview::TimeToDistance(double time, int32_t groupIndex)
{
    // A time of 50000 with a group index of 150000 gives 100. A time or index of zero or less
    // gives 0, which also avoids the division by zero.
    return time > 0 && groupIndex > 0 ? time * 3 / groupIndex * 100 : 0;
}

double CWaveformOverview::TimeToDistanceCapped(double time, int32_t groupIndex)
{
    return TimeToDistance(time, std::min(groupIndex, kGroupIndexCap));
}

double CWaveformOverview::GetPointDistance(int32_t point) const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (point < 0 || trace == nullptr) {
        return 0;
    }
    const int32_t g = trace->GetGroupIndex();
    // The index cap applies to the acquisition offset alone; the part inside the trace uses the
    // index as it is. With an index of 160000, the offset is converted with 150000 and the points
    // with 160000.
    return TimeToDistanceCapped(trace->GetAcquisitionOffset(), g) +
           TimeToDistance(static_cast<double>(trace->GetSamplingInterval()) * point, g);
}

double CWaveformOverview::GetEndDistance() const
{
    // The count is one past the last point, so this is the exclusive end of the data.
    return GetPointDistance(GetDataPointCount());
}

int32_t CWaveformOverview::GetStartPointColumn()
{
    if (viewer_ == nullptr || viewer_->GetStartPoint() < 0) {
        return -1;
    }
    return FindColumnOfPoint(viewer_->GetStartPoint());
}

int32_t CWaveformOverview::GetZoomEndColumn() const
{
    if (viewer_ == nullptr || viewer_->GetStartPoint() < 0 || columnDistance_ <= 0) {
        return -1;
    }
    const double end = SpanToDistance(viewer_->GetZoomSpan()) + GetPointDistance(viewer_->GetStartPoint());
    // The quotient is limited before the cast, since converting a double outside the int32_t range
    // is undefined. An end past the strip is held to the last column.
    return std::clamp(static_cast<int32_t>(std::min(end / columnDistance_, 1e9)), 0, GetColumnCount() - 1);
}

bool CWaveformOverview::CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const
{
    if (dst == nullptr || copied == nullptr || count < 0) {
        return false;
    }
    const int32_t n = std::min(count, GetColumnCount());
    std::memcpy(dst, columnLevels_, static_cast<size_t>(n) * sizeof(int32_t));
    *copied = n;
    return true;
}

int32_t CWaveformOverview::ClampAcquisitionOffset(int32_t offset) const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (offset < 0 || trace == nullptr) {
        return 0;
    }
    const int64_t window = static_cast<int64_t>(trace->GetSamplingInterval()) * trace->GetDataPointCount();
    const int64_t range = trace->GetAcquisitionRange();
    // The measured window has to fit into the range: with a range of 100000 and a window of 60000,
    // an offset of 50000 is pulled back to 40000. A window larger than the range leaves 0.
    if (offset + window <= range) {
        return offset;
    }
    return static_cast<int32_t>(std::max<int64_t>(range - window, 0));
}

double CWaveformOverview::TotalDistanceOfViewer() const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return 0;
    }
    const double range = TimeToDistanceCapped(trace->GetAcquisitionRange(), trace->GetGroupIndex());
    const int32_t span = viewer_->GetWholeTraceSpan();
    if (span <= 0) {
        return range;
    }
    const int32_t reference = viewer_->ReferencePosition();
    const int32_t from = viewer_->IsReferenceLimitActive() && reference >= 0 ? reference : 0;
    // The whole-trace span starts at the reference when points before it are hidden, so the
    // distance up to there is added. The larger candidate wins, so the strip covers both.
    return std::max(range, GetPointDistance(from) + SpanToDistance(span));
}

void CWaveformOverview::CopyFiledLevels(const int32_t* levels, int32_t levelCount, int32_t* dst, int32_t count,
                                        int32_t* copied)
{
    const int32_t wanted = std::max(count, 0);
    if (levels == nullptr) {
        // This branch is not limited by kMaxColumns, so dst must have room for all of count.
        std::fill_n(dst, wanted, -1);
        *copied = wanted;
        return;
    }
    const int32_t n = std::min({wanted, kMaxColumns, levelCount});
    std::copy_n(levels, n, dst);
    *copied = n;
}

double CWaveformOverview::GetTotalDistance() const
{
    return TotalDistanceOfViewer();
}

double CWaveformOverview::GetColumnDistance() const
{
    return GetTotalDistance() / GetColumnCount();
}

int32_t CWaveformOverview::GetDataPointCount() const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    return trace != nullptr ? trace->GetDataPointCount() : 0;
}

const uint16_t* CWaveformOverview::GetDataPoints() const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    return trace != nullptr ? trace->GetDataPoints() : nullptr;
}

int32_t CWaveformOverview::GetAnalysisLevel() const
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    return trace != nullptr ? trace->GetAnalysisLevel() : 0;
}

bool CWaveformOverview::ComputeColumns(int32_t* dst, int32_t count, int32_t* copied)
{
    const int32_t n = std::min(GetColumnCount(), kMaxColumns);
    // Stored even if the steps below fail, because GetZoomEndColumn divides by it.
    columnDistance_ = GetColumnDistance();
    const uint16_t* samples = GetDataPoints();
    if (columnDistance_ <= 0 || samples == nullptr) {
        Clear();
        return false;
    }
    // The start column is compared with the end before it is held to the
    // last column: data that starts past the strip has no column in it.
    const auto startColumn = static_cast<int32_t>(std::min(GetPointDistance(0) / columnDistance_, 1e9));
    const int32_t end = std::min(static_cast<int32_t>(std::min(GetEndDistance() / columnDistance_, 1e9)) + 1, n);
    if (end < 0 || end <= startColumn) {
        Clear();
        return false;
    }
    const int32_t first = std::clamp(startColumn, 0, n - 1);
    std::fill(bounds_, bounds_ + first, -1);
    std::fill(bounds_ + end, bounds_ + n + 1, -1);
    const int32_t e = GetDataPointCount();
    // Whole points per column, with the remainder left to the last one. For 1003 points in columns
    // 10 to 19, f is 100, the bounds run 0, 100, up to 900, and column 19 takes the final 103
    // points. Fewer points than columns make f zero, and no strip is built.
    const int32_t f = e / (end - first);
    if (f == 0) {
        Clear();
        return false;
    }
    int32_t i = first;
    for (int32_t value = 0; i < end && value < e; ++i, value += f) {
        bounds_[i] = value;
    }
    bounds_[i] = e;
    std::fill(bounds_ + i + 1, bounds_ + std::max(i + 1, end), -1);
    firstDataColumn_ = first;
    endDataColumn_ = i;
    std::fill(columnPoints_, columnPoints_ + kMaxColumns + 1, -1);
    std::fill(columnLevels_, columnLevels_ + kMaxColumns, -1);
    const int32_t level = GetAnalysisLevel();
    // The calls start at the first data column and cover only columns with data. The extremes must
    // be found first, since the segments are built from them.
    lumidoc::values::FindSectionMinMax(samples, level, bounds_ + first, maxIndex_ + first, maxValue_ + first,
                                       minIndex_ + first, minValue_ + first, i - first);
    lumidoc::values::BuildColumnSegments(samples, bounds_ + first, maxIndex_ + first, maxValue_ + first,
                                         minIndex_ + first, minValue_ + first, columnPoints_ + first,
                                         columnLevels_ + first, i - first);
    return CopyColumnLevels(dst, count, copied);
}

int32_t CWaveformOverview::FindColumnOfPoint(int32_t point)
{
    if (!IsValid() || point < 0 || point < bounds_[firstDataColumn_]) {
        return -1;
    }
    const int32_t last = endDataColumn_ - 1;
    for (int32_t i = firstDataColumn_; i <= last; ++i) {
        // The last column is checked against the current data point count instead of the stored
        // bound.
        const int32_t upper = i == last ? GetDataPointCount() : bounds_[i + 1];
        if (bounds_[i] <= point && point < upper) {
            return i;
        }
    }
    return -1;
}

bool CWaveformOverview::ShiftAcquisitionOffset(int32_t n)
{
    IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (trace == nullptr || n == 0 || n < -kShiftLimit || n > kShiftLimit) {
        return false;
    }
    const double x = viewer_->GetDistancePerPoint();
    if (x == 0) {
        return false;
    }
    const double columnDistance = CZoomTable::GetColumnDistance(viewer_->GetZoomSpan(), kViewerColumns);
    // The shift is converted from viewer columns to points, rounded, and is at least one point. A
    // column distance of 2, 3 columns and 4 per point give 1.5, hence 2 points.
    const int32_t k = std::max(1, static_cast<int32_t>(columnDistance * std::abs(n) / x + 0.5));
    const int32_t offset = trace->GetAcquisitionOffset();
    const int64_t step = static_cast<int64_t>(k) * trace->GetSamplingInterval();
    const int64_t wanted = n < 0 ? offset - step : offset + step;
    // A wanted offset below zero is held at -1, which still fits the narrower type and which
    // ClampAcquisitionOffset turns into 0.
    const int32_t fitted =
        ClampAcquisitionOffset(static_cast<int32_t>(std::clamp<int64_t>(wanted, -1, INT32_MAX)));
    // The fitted offset is cut to tens for the comparison: with an offset of 1230, a fitted 1237
    // counts as no move.
    if (offset == fitted / 10 * 10) {
        return false;
    }
    trace->SetAcquisitionOffset(fitted);
    viewer_->SetRecomputeNeeded(1);
    return true;
}

bool CWaveformOverview::CentreAcquisitionOnCursor(int32_t cursorInterval)
{
    IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (trace == nullptr || cursorInterval < 1) {
        return false;
    }
    const int32_t offset = trace->GetAcquisitionOffset();
    const int32_t cursor = viewer_->GetCursorPoint();
    if (cursor < 0) {
        // Without a cursor there is nothing to centre on, so the offset is merely brought into
        // range.
        trace->SetAcquisitionOffset(ClampAcquisitionOffset(offset));
        return true;
    }
    const int32_t interval = trace->GetSamplingInterval();
    const int32_t count = trace->GetDataPointCount();
    // The cursor's position is taken on the time axis with the interval its point refers to, as
    // the trace may have another one by now. Offset 0, cursor 1000 and cursorInterval 50 give
    // 50000; with interval 10 and 2000 points the wanted offset is 40000, and the cursor moves to
    // point 1000, the middle.
    const int64_t d = offset + static_cast<int64_t>(cursor) * cursorInterval;
    const int64_t wanted = d - static_cast<int64_t>(interval) * (count / 2);
    const int32_t e = ClampAcquisitionOffset(static_cast<int32_t>(std::clamp<int64_t>(wanted, -1, INT32_MAX)));
    // The cursor's new point counts from the clamped offset, so near either end of the range it is
    // off the middle. An interval of zero gives -1, which clears the cursor.
    const int64_t moved = interval > 0 ? static_cast<int64_t>((d - e) / static_cast<double>(interval) + 0.5) : -1;
    if (moved >= 0 && moved < count) {
        viewer_->SetCursorPoint(static_cast<int32_t>(moved));
    } else {
        viewer_->ClearCursor();
    }
    trace->SetAcquisitionOffset(e);
    viewer_->SetRecomputeNeeded(1);
    return true;
}
