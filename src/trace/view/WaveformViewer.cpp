/*
 * Holds the state of a zoomed trace view (zoom step, start point, cursor and per-column data) and
 * keeps these consistent as the user moves through the trace. Changes of zoom or start go through
 * the start limits, which keep the view filled where possible and off the part before the
 * reference when that is hidden, and then raise the recompute flag. Raising it also makes the
 * cursor column unresolved; the cursor is remembered as a data point and its column is looked up
 * again on demand. Most navigation works on a master viewer only. The value -1 stands for no
 * point, no column or no step.
 */
#include "trace/view/WaveformViewer.h"

#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/ZoomTable.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/SettleSearch.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int32_t kDefaultLevelRange = 60000;
constexpr int32_t kWholeTraceLevelScale = 7500;
constexpr int32_t kWholeTraceLevelPosition = 60000;

} // namespace

CWaveformViewer::CWaveformViewer()
{
    // Level scale, level position and draw mode are not touched by this reset.
    ResetView();
}

// ---- links, flags and columns ------------------------------------------

bool CWaveformViewer::SetShowBeforeReference(uint8_t flag)
{
    // Outside system flag 1 the reference limit is inactive, so the value is just stored and
    // nothing needs to move.
    if (systemInformation_ == nullptr || systemInformation_->GetSystemFlag() != 1) {
        showBeforeReference_ = flag;
        return true;
    }
    if (flag == showBeforeReference_) {
        return true;
    }
    if (flag == 0) {
        showBeforeReference_ = 0;
        // Hiding the part before the reference may push the start forward and remove a cursor that
        // stands there.
        ApplyReferenceLimit();
        return true;
    }
    if (flag == 1) {
        showBeforeReference_ = 1;
        // Showing that part again does not move the start back; it is only kept from passing the
        // last useful start.
        ClampStartIfMaster();
        return true;
    }
    return false;
}

int32_t CWaveformViewer::GetColumnPoint(int32_t column) const
{
    return column >= 0 && column < columnCount_ ? columnPoints_[column] : -1;
}

int32_t CWaveformViewer::GetColumnLevel(int32_t column) const
{
    return column >= 0 && column < columnCount_ ? columnLevels_[column] : -1;
}

bool CWaveformViewer::CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const
{
    if (dst == nullptr || copied == nullptr || count < 1) {
        return false;
    }
    // Limited by the array size, not by columnCount_, so columns beyond the current count can be
    // included.
    const int32_t n = std::min(count, kMaxColumns);
    std::memcpy(dst, columnLevels_, sizeof(int32_t) * static_cast<size_t>(n));
    *copied = n;
    return true;
}

int32_t CWaveformViewer::FindColumnOfPoint(int32_t point, int32_t& where) const
{
    where = 0;
    // A point outside the trace leaves where at 0, which callers read as unresolved. The same
    // happens below for a point inside the view that has no column of its own.
    if (point < 0 || point >= DataPointCount()) {
        return -1;
    }
    if (startPoint_ < 0 || point < startPoint_) {
        where = kCursorBeforeView;
        return -1;
    }
    if (viewEnd_ >= 0 && point >= viewEnd_) {
        where = kCursorAfterView;
        return -1;
    }
    // In a dense view column i covers bounds i up to, but not including, bounds i + 1: with bounds
    // 100, 105, 110, point 105 belongs to the second column. In a sparse view a column holds
    // exactly one point.
    for (int32_t i = 0; i < kMaxColumns; ++i) {
        if (dense_ != 0) {
            // The first empty upper bound ends the filled part of the view.
            if (bounds_[i + 1] < 0) {
                break;
            }
            if (bounds_[i] <= point && point < bounds_[i + 1]) {
                where = kCursorOnColumn;
                return i;
            }
        } else if (bounds_[i] == point) {
            where = kCursorOnColumn;
            return i;
        }
    }
    return -1;
}

bool CWaveformViewer::IsBetweenPoints() const
{
    // No column holds a point, yet there is one on either side: the view is zoomed into the gap
    // between two points.
    return GetFirstUsedColumn() < 0 && leftPoint_ != -1 && rightPoint_ != -1;
}

int32_t CWaveformViewer::GetFirstUsedColumn() const
{
    const int32_t n = NextColumnWithPoint(0, columnCount_);
    return n < columnCount_ ? n : -1;
}

int32_t CWaveformViewer::GetLastUsedColumn() const
{
    for (int32_t i = columnCount_ - 1; i >= 0; --i) {
        if (columnPoints_[i] != -1) {
            return i;
        }
    }
    return -1;
}

int32_t CWaveformViewer::GetLeftNeighbourColumn(bool& exists) const
{
    exists = leftPoint_ != -1;
    return exists ? leftColumn_ : 0;
}

int32_t CWaveformViewer::GetRightNeighbourColumn(bool& exists) const
{
    exists = rightPoint_ != -1;
    return exists ? rightColumn_ : 0;
}

int32_t CWaveformViewer::NextColumnWithPoint(int32_t n, int32_t limit) const
{
    while (n < limit && columnPoints_[n] == -1) {
        ++n;
    }
    // The limit is returned when no column is found, so callers compare the result with it.
    return std::min(n, limit);
}

int32_t CWaveformViewer::PreviousColumnWithPoint(int32_t n, int32_t limit) const
{
    while (n > limit && columnPoints_[n] == -1) {
        --n;
    }
    // The limit is returned even if that column is empty, so callers have to test the column again
    // or compare with the limit.
    return std::max(n, limit);
}

// ---- cursor --------------------------------------------------------------

void CWaveformViewer::ClearCursor()
{
    cursorState_ = kCursorNone;
    cursorPoint_ = -1;
    cursorColumn_ = -1;
}

void CWaveformViewer::ResolveCursorColumn()
{
    if (cursorState_ == kCursorNone) {
        return;
    }
    int32_t where = 0;
    cursorColumn_ = FindColumnOfPoint(cursorPoint_, where);
    // If the lookup gives no answer, the state stays unresolved and the next query tries again.
    cursorState_ = where != 0 ? where : kCursorUnresolved;
}

void CWaveformViewer::InvalidateCursorColumn()
{
    // The cursor point itself is kept; only its column is forgotten.
    if (cursorState_ != kCursorNone) {
        cursorState_ = kCursorUnresolved;
        cursorColumn_ = -1;
    }
}

int32_t CWaveformViewer::GetCursorState()
{
    // The column is resolved for a master only; other viewers are always reported as unresolved or
    // without a cursor.
    if (!IsMaster()) {
        InvalidateCursorColumn();
    } else if (cursorState_ == kCursorUnresolved) {
        ResolveCursorColumn();
    }
    return cursorState_;
}

int32_t CWaveformViewer::GetCursorColumn()
{
    // Called for its side effect of bringing cursorColumn_ up to date.
    GetCursorState();
    return cursorColumn_;
}

void CWaveformViewer::PlaceCursorOnColumn(int32_t column)
{
    // No checks here: the caller must pass a column in range that holds a point, or the cursor
    // would be on a column with point -1.
    cursorPoint_ = columnPoints_[column];
    cursorColumn_ = column;
    cursorState_ = kCursorOnColumn;
}

bool CWaveformViewer::SetCursorColumn(int32_t column)
{
    if (!IsMaster() || column < 0 || column >= columnCount_ || columnPoints_[column] == -1) {
        return false;
    }
    PlaceCursorOnColumn(column);
    // The limit can clear the cursor just placed when it lies before the reference; the result is
    // still true.
    ApplyReferenceLimit();
    return true;
}

bool CWaveformViewer::SetCursorPoint(int32_t point)
{
    if (point < 0 || point >= DataPointCount()) {
        return false;
    }
    cursorPoint_ = point;
    cursorState_ = kCursorUnresolved;
    cursorColumn_ = -1;
    ApplyReferenceLimit();
    return true;
}

// Returns 0 when no move was made, 1 when the cursor changed within the present view and 2 when
// the view was scrolled as well.
int32_t CWaveformViewer::MoveCursor(int32_t n)
{
    if (!IsMaster() || startPoint_ < 0) {
        return 0;
    }
    // The state must be fresh, since the switch below depends on whether the cursor is inside,
    // before or after the view.
    ResolveCursorColumn();
    if (n == 0 || n < -columnCount_ || n > columnCount_) {
        return 0;
    }
    switch (cursorState_) {
    case kCursorOnColumn:
        return MoveCursorWithinView(n);
    case kCursorNone:
        if (n > 0 && GetFirstUsedColumn() >= 0) {
            PlaceCursorOnColumn(GetFirstUsedColumn());
            return 1;
        }
        return 0;
    case kCursorBeforeView:
    case kCursorAfterView: {
        // A cursor outside the view is brought to the nearest edge that holds a point, whatever
        // the size or direction of the step.
        const int32_t column = cursorState_ == kCursorBeforeView ? GetFirstUsedColumn() : GetLastUsedColumn();
        if (column >= 0) {
            PlaceCursorOnColumn(column);
            return 1;
        }
        break;
    }
    default:
        break;
    }
    // Reached when no column can take the cursor, or when it stays unresolved.
    ClearCursor();
    SetRecomputeNeeded(1);
    return 0;
}

int32_t CWaveformViewer::MoveCursorWithinView(int32_t n)
{
    const int32_t b = cursorColumn_ + n;
    if (b < 0) {
        const int32_t reference = ReferencePosition();
        // At the start of the trace, or at the reference while the part before it is hidden, there
        // is nothing to scroll to: moving further left removes the cursor.
        if (startPoint_ <= 0 || (IsReferenceLimitActive() && reference >= 0 && reference >= startPoint_)) {
            ClearCursor();
            return 1;
        }
        if (!ScrollColumns(b)) {
            return 0;
        }
        // After scrolling left, the cursor sits on the first point of the view. Its column is open
        // until the columns are computed again.
        cursorPoint_ = startPoint_;
        cursorState_ = kCursorUnresolved;
        cursorColumn_ = -1;
        SetRecomputeNeeded(1);
        return 2;
    }
    if (b >= columnCount_) {
        // Scrolls just far enough to bring the target column in: with 800 columns, a cursor on
        // column 790 and n = 20, the target is 810 and the view moves by 11.
        return ScrollCursorRight(b - columnCount_ + 1);
    }
    if (columnPoints_[b] != -1) {
        PlaceCursorOnColumn(b);
        return 1;
    }
    // The target column is empty, as happens between points in a sparse view. The search goes on
    // in the direction of movement first, then back towards the cursor, without reaching the
    // cursor's own column.
    if (n < 1) {
        int32_t column = PreviousColumnWithPoint(b, 0);
        // The backward search may end on column 0 without a point there, hence the second test.
        if (columnPoints_[column] == -1) {
            column = NextColumnWithPoint(b, cursorColumn_);
            if (column >= cursorColumn_) {
                return 0;
            }
        }
        PlaceCursorOnColumn(column);
        return 1;
    }
    int32_t column = NextColumnWithPoint(b, columnCount_);
    if (column >= columnCount_) {
        column = PreviousColumnWithPoint(b, cursorColumn_);
        if (column <= cursorColumn_) {
            column = -1;
        }
    }
    if (column >= 0) {
        PlaceCursorOnColumn(column);
        return 1;
    }
    const double x = GetDistancePerPoint();
    if (x <= 0) {
        return 0;
    }
    // With columns at least as wide as the point spacing, an empty rest of the view is passed by
    // scrolling.
    if (CZoomTable::GetColumnDistance(GetZoomSpan(), columnCount_) >= x) {
        return ScrollCursorRight(n);
    }
    const int32_t last = DataPointCount() - 1;
    if (cursorPoint_ == last) {
        return 0;
    }
    cursorPoint_ = last;
    cursorState_ = kCursorUnresolved;
    cursorColumn_ = -1;
    return 1;
}

int32_t CWaveformViewer::ScrollCursorRight(int32_t n)
{
    // A successful scroll has already remapped the columns, so bounds_ describes the new view
    // here.
    if (ScrollColumns(n)) {
        // The bound after a short view is the view end, not a point: the
        // cursor takes the last bound that is a point of the trace.
        const int32_t count = DataPointCount();
        for (int32_t i = columnCount_ - 1; i >= 0; --i) {
            if (bounds_[i] != -1 && bounds_[i] < count) {
                cursorPoint_ = bounds_[i];
                cursorColumn_ = i;
                cursorState_ = kCursorOnColumn;
                break;
            }
        }
        SetRecomputeNeeded(1);
        return 2;
    }
    // The view cannot go further right, so the cursor goes to the last column with a point.
    const int32_t column = GetLastUsedColumn();
    if (column >= 0) {
        PlaceCursorOnColumn(column);
        return 1;
    }
    ClearCursor();
    SetRecomputeNeeded(1);
    return 0;
}

int32_t CWaveformViewer::GetGhostColumn()
{
    if (!IsMaster() || waveform_ == nullptr) {
        return -1;
    }
    ResolveCursorColumn();
    // A cursor left of the view is allowed, because the position at twice its distance can still
    // be visible.
    if (cursorState_ != kCursorOnColumn && cursorState_ != kCursorBeforeView) {
        return -1;
    }
    const int32_t interval = waveform_->GetSamplingInterval();
    if (interval <= 0) {
        return -1;
    }
    // The ghost lies at twice the cursor's distance from the origin, which is the acquisition
    // offset before point 0. An offset of 1000 with interval 10 and cursor point 300 gives 100 +
    // 600 = point 700. The sum is 64 bits wide so that doubling cannot overflow.
    const int64_t d = static_cast<int64_t>(waveform_->GetAcquisitionOffset() / static_cast<double>(interval) + 0.5) +
                      2 * static_cast<int64_t>(cursorPoint_);
    if (d >= DataPointCount()) {
        return -1;
    }
    int32_t where = 0;
    const int32_t column = FindColumnOfPoint(static_cast<int32_t>(d), where);
    return where == kCursorOnColumn ? column : -1;
}

// ---- zoom, start point and reference limit ------------------------------

int32_t CWaveformViewer::DataPointCount() const
{
    return waveform_ != nullptr ? waveform_->GetDataPointCount() : 0;
}

int32_t CWaveformViewer::WholeTraceStep() const
{
    return waveform_ != nullptr
               ? CZoomTable::GetWholeTraceZoomStep(waveform_->GetSamplingInterval(), waveform_->GetDataPointCount())
               : -1;
}

int32_t CWaveformViewer::MinimumStep() const
{
    return waveform_ != nullptr ? CZoomTable::GetMinimumZoomStep(waveform_->GetSamplingInterval()) : -1;
}

int32_t CWaveformViewer::GetWholeTraceSpan() const
{
    const int32_t step = WholeTraceStep();
    return CZoomTable::IsStepValid(step) ? CZoomTable::GetSpan(step) : -1;
}

int32_t CWaveformViewer::GetMinimumSpan() const
{
    const int32_t step = MinimumStep();
    return CZoomTable::IsStepValid(step) ? CZoomTable::GetSpan(step) : -1;
}

bool CWaveformViewer::IsZoomStepValid() const
{
    return CZoomTable::IsStepValid(zoomStep_);
}

int32_t CWaveformViewer::GetZoomSpan() const
{
    return CZoomTable::GetSpan(zoomStep_);
}

bool CWaveformViewer::ZoomWholeTrace()
{
    const int32_t whole = WholeTraceStep();
    if (!CZoomTable::IsStepValid(whole)) {
        return false;
    }
    zoomStep_ = whole;
    // Start 0 is moved on to the reference if the part before it is hidden. This call also raises
    // the recompute flag.
    SetStartPoint(0);
    levelScale_ = kWholeTraceLevelScale;
    levelPosition_ = kWholeTraceLevelPosition;
    return true;
}

bool CWaveformViewer::SetZoomSpan(int32_t span)
{
    const int32_t whole = WholeTraceStep();
    const int32_t minimum = MinimumStep();
    // No stored zoom (0 or negative, as in files that keep none): show the
    // whole trace rather than leave the view without a zoom step.
    if (span <= 0 && ZoomWholeTrace()) {
        return true;
    }
    // Without a trace or with unusable steps, the view falls back to step 0, meaning no zoom
    // chosen, and the call still reports success.
    if (span <= 0 || !CZoomTable::IsStepValid(whole) || !CZoomTable::IsStepValid(minimum)) {
        zoomStep_ = 0;
        SetStartPoint(0);
        return true;
    }
    // A span at or above the table's largest takes the last step directly instead of being
    // searched for.
    const int32_t step = span >= CZoomTable::GetSpan(CZoomTable::kStepCount) ? CZoomTable::kStepCount
                                                                            : CZoomTable::FindZoomStep(span);
    // On a short trace the minimum step can exceed the whole-trace step. Taking the smaller one as
    // the lower limit keeps the clamp range valid.
    zoomStep_ = std::clamp(step, std::min(minimum, whole), whole);
    if (startPoint_ < 0) {
        SetStartPoint(0);
    } else {
        // A wider zoom can leave the old start too close to the end of the trace.
        ClampStart();
    }
    SetRecomputeNeeded(1);
    return true;
}

bool CWaveformViewer::SetZoomStep(int32_t step)
{
    const int32_t whole = WholeTraceStep();
    const int32_t minimum = MinimumStep();
    // Unlike SetZoomSpan, a step outside the allowed range is refused and leaves the view
    // unchanged.
    if (!CZoomTable::IsStepValid(step) || !CZoomTable::IsStepValid(whole) || !CZoomTable::IsStepValid(minimum) ||
        step < std::min(whole, minimum) || step > whole) {
        return false;
    }
    zoomStep_ = step;
    // Centring needs the new zoom step, and clamping comes last because centring near the end of
    // the trace can move the start too far.
    CentreOnCursor();
    ClampStart();
    SetRecomputeNeeded(1);
    return true;
}

bool CWaveformViewer::ZoomIn()
{
    if (!IsMaster() || startPoint_ < 0) {
        return false;
    }
    // Step 0 means that no zoom was chosen yet, so the first zoom command shows the whole trace.
    if (zoomStep_ == 0) {
        return ZoomWholeTrace();
    }
    // Smaller steps show shorter spans. SetZoomStep refuses to go below the minimum for this
    // trace.
    return zoomStep_ >= 2 && zoomStep_ <= CZoomTable::kStepCount && SetZoomStep(zoomStep_ - 1);
}

bool CWaveformViewer::ZoomOut()
{
    if (!IsMaster() || startPoint_ < 0) {
        return false;
    }
    if (zoomStep_ == 0) {
        return ZoomWholeTrace();
    }
    const int32_t whole = WholeTraceStep();
    if (!CZoomTable::IsStepValid(whole)) {
        return false;
    }
    // Already at or beyond the whole trace: the step is held there and the view goes back to the
    // beginning.
    if (whole <= zoomStep_) {
        zoomStep_ = whole;
        SetStartPoint(0);
        return true;
    }
    return zoomStep_ < CZoomTable::kStepCount && SetZoomStep(zoomStep_ + 1);
}

bool CWaveformViewer::SetStartPoint(int32_t point)
{
    // An empty or missing trace has no valid start, so the old value stays.
    if (point < 0 || point >= DataPointCount()) {
        return false;
    }
    startPoint_ = point;
    ApplyReferenceLimit();
    SetRecomputeNeeded(1);
    return true;
}

int32_t CWaveformViewer::EventPointOf(const CEventItem* item)
{
    return item != nullptr && item->GetMarker() != nullptr ? item->GetMarker()->GetEventPoint() : -1;
}

int32_t CWaveformViewer::ReferencePosition() const
{
    return eventList_ != nullptr && eventList_->HasReferenceEvent() ? EventPointOf(eventList_->GetReferenceItem())
                                                                    : -1;
}

bool CWaveformViewer::IsReferenceLimitActive() const
{
    // The limit takes system flag 1 together with the part before the reference being hidden.
    return systemInformation_ != nullptr && systemInformation_->GetSystemFlag() == 1 && showBeforeReference_ == 0;
}

bool CWaveformViewer::ApplyReferenceLimit()
{
    const int32_t reference = ReferencePosition();
    if (!IsReferenceLimitActive() || reference < 0) {
        return false;
    }
    if (startPoint_ < reference) {
        // Written directly, because SetStartPoint would call back into this method.
        startPoint_ = reference;
        SetRecomputeNeeded(1);
    }
    // The cursor is removed rather than moved to the reference. A cursor point of -1 passes this
    // test too, which changes nothing.
    if (cursorPoint_ < reference) {
        ClearCursor();
    }
    return true;
}

bool CWaveformViewer::ZoomToAnalysisRange(const lumidoc::values::IAnalysisMarkerSet* marker)
{
    if (!IsMaster() || waveform_ == nullptr || (marker == nullptr && cursorPoint_ < 0) ||
        waveform_->GetGroupIndex() <= 0) {
        return false;
    }
    lumidoc::values::AnalysisRange range;
    const int32_t interval = waveform_->GetSamplingInterval();
    // Either the marker or the cursor point defines the range; with a marker, -1 is passed in
    // place of the cursor. The cursor goes to the start of the range only if the computation
    // succeeded, and the view is later centred on it.
    if (!lumidoc::values::ComputeAnalysisRange(marker == nullptr ? cursorPoint_ : -1, marker,
                                               waveform_->GetDataPoints(), waveform_->GetDataPointCount(),
                                               waveform_->GetPulseWidth(), interval, waveform_->GetAnalysisLevel(),
                                               &range) ||
        !SetCursorPoint(range.start)) {
        return false;
    }
    // About twice the distance from the centre to the range's end.
    const double distance = static_cast<double>(range.end - range.start) * interval / waveform_->GetGroupIndex() *
                            static_cast<double>(lumidoc::values::GetSpeedOfLight()) * 0.0001;
    // The factor 2 is needed because the range starts in the middle of the view, leaving it only
    // the right half; 1.01 adds a small margin. A distance of 1000 gives a span of 202.
    int32_t span = static_cast<int32_t>(distance * 1.01 * 2 / 10 + 0.5);
    if (span < 1) {
        span = GetMinimumSpan();
    }
    SetZoomSpan(span);
    CentreOnCursor();
    ClampStart();
    SetRecomputeNeeded(1);
    return true;
}

bool CWaveformViewer::CentreAndClampStart()
{
    if (!IsMaster()) {
        return false;
    }
    CentreOnCursor();
    return ClampStart();
}

bool CWaveformViewer::ClampStartIfMaster()
{
    return IsMaster() && ClampStart();
}

int32_t CWaveformViewer::StartPointColumnsBefore(double pointDistance, int32_t span, int32_t point,
                                                 int32_t columns) const
{
    if (pointDistance <= 0 || span < 1 || columns < 1) {
        return -1;
    }
    if (point < 1) {
        return 0;
    }
    const double c = CZoomTable::GetColumnDistance(span, columnCount_);
    // Goes back by at least one point, so that a small step in a sparse view still moves. The
    // result stops at point 0.
    return std::max(0, point - std::max(1, CZoomTable::ColumnsToPoints(columns, c, pointDistance)));
}

int32_t CWaveformViewer::LastStartPoint() const
{
    const double x = GetDistancePerPoint();
    if (x <= 0) {
        return -1;
    }
    const double c = CZoomTable::GetColumnDistance(GetZoomSpan(), columnCount_);
    const int32_t count = DataPointCount();
    int32_t k = 0;
    // With wide columns the number of points that fill the view can be calculated. In a sparse
    // view points are added until they reach the full column count.
    if (c >= x) {
        k = CZoomTable::ColumnsToPoints(columnCount_, c, x);
    } else {
        while (k < count && CZoomTable::PointsToColumns(k, c, x) < columnCount_) {
            ++k;
        }
    }
    // If 8000 of 10000 points fill the view, the last start is 2000. A trace that does not fill
    // the view gives 0.
    return std::max(0, count - k);
}

bool CWaveformViewer::ClampStart()
{
    const int32_t last = LastStartPoint();
    if (last < startPoint_) {
        SetStartPoint(last);
        return true;
    }
    return false;
}

bool CWaveformViewer::CentreOnCursor()
{
    if (cursorPoint_ < 0) {
        return false;
    }
    const int32_t a =
        std::max(0, StartPointColumnsBefore(GetDistancePerPoint(), GetZoomSpan(), cursorPoint_, columnCount_ / 2));
    // Half the columns go before the cursor. Near the beginning the start is held at 0, so the
    // cursor is then left of the middle. The limit of 0 also catches the -1 of a failed
    // calculation.
    if (a == startPoint_) {
        return false;
    }
    return SetStartPoint(a);
}

bool CWaveformViewer::ScrollColumns(int32_t n)
{
    if (!IsMaster() || startPoint_ < 0 || n == 0 || n < -columnCount_ || n > columnCount_) {
        return false;
    }
    int32_t a = 0;
    if (n < 0) {
        a = StartPointColumnsBefore(GetDistancePerPoint(), GetZoomSpan(), startPoint_, -n);
        // Also catches the -1 given for unusable distances.
        if (a < 0 || a >= startPoint_) {
            return false;
        }
    } else {
        // The first point of column n becomes the new start. If the view starts at point 1000 with
        // 5 points per column, n = 20 gives 1100. The index may equal columnCount_, where the
        // closing bound is stored.
        a = bounds_[n];
        // An empty column in a sparse view: the next column with a point is taken, then the
        // nearest one before, and failing both the start moves on by a single point.
        if (a == -1) {
            const int32_t next = NextColumnWithPoint(n, columnCount_);
            if (next < columnCount_) {
                a = bounds_[next];
            } else {
                const int32_t previous = PreviousColumnWithPoint(n, 0);
                a = previous > 0 ? bounds_[previous] : startPoint_ + 1;
            }
        }
        // The view does not scroll past the position where the trace's last points fill it; once
        // there, the call fails.
        a = std::min(a, LastStartPoint());
        if (a <= startPoint_) {
            return false;
        }
    }
    SetStartPoint(a);
    // Remapped at once, because cursor movement and further scrolling read bounds_ before the next
    // full computation. The flag is raised afterwards so that the levels still get computed.
    RemapColumns();
    SetRecomputeNeeded(1);
    return true;
}

// ---- levels, recompute and distances -------------------------------------

void CWaveformViewer::SetLevelRange(int32_t v)
{
    levelRange_ = std::clamp(v, 1, 70000);
}

void CWaveformViewer::SetLevelScale(int32_t v)
{
    levelScale_ = std::clamp(v, 200, 7500);
}

void CWaveformViewer::SetLevelPosition(int32_t v)
{
    levelPosition_ = std::clamp(v, 1, 70000);
}

void CWaveformViewer::SetDrawMode(uint32_t mode)
{
    if (mode != drawMode_) {
        drawMode_ = mode;
        // Set directly instead of through SetRecomputeNeeded, so a new draw mode leaves the
        // resolved cursor column alone.
        recompute_ = 1;
    }
}

void CWaveformViewer::SetRecomputeNeeded(uint8_t flag)
{
    recompute_ = flag;
    // Happens for a flag of 0 as well, so the column is looked up again after the flag is lowered
    // through this method.
    InvalidateCursorColumn();
}

bool CWaveformViewer::IsRecomputeNeeded()
{
    return recompute_ != 0;
}

double CWaveformViewer::GetDistancePerPoint() const
{
    if (waveform_ == nullptr || waveform_->GetGroupIndex() <= 0) {
        // Zero tells callers that there is no usable scale; they test for it before dividing.
        return 0;
    }
    return waveform_->GetSamplingInterval() * static_cast<double>(lumidoc::values::GetSpeedOfLight()) /
           waveform_->GetGroupIndex() * 0.01;
}

int32_t CWaveformViewer::GetStartDistance(bool& valid) const
{
    valid = false;
    if (startPoint_ < 0 || waveform_ == nullptr || waveform_->GetGroupIndex() <= 0) {
        return 0;
    }
    const double interval = waveform_->GetSamplingInterval();
    const int32_t reference = ReferencePosition();
    // With a reference the distance counts from there, negative if the start lies before it, and
    // the offset cancels out. Start 1200 and reference 1000 give 200 intervals. Without one it
    // counts from the origin, so the acquisition offset is added.
    const double time = reference >= 0 ? (startPoint_ - reference) * interval
                                       : startPoint_ * interval + waveform_->GetAcquisitionOffset();
    valid = true;
    return static_cast<int32_t>(time * static_cast<double>(lumidoc::values::GetSpeedOfLight()) /
                                waveform_->GetGroupIndex() * 0.01);
}

// ---- column data ---------------------------------------------------------

bool CWaveformViewer::RemapColumns()
{
    if (!MapColumns(columnCount_)) {
        return false;
    }
    // The mapping decides whether the view is dense. Only then do several points have to be
    // reduced to one per column; otherwise each column takes its point as it is.
    return dense_ != 0 ? ReduceColumnsToMaximum() : TakeColumnPointsDirect();
}

void CWaveformViewer::ClearColumnArrays()
{
    std::fill(std::begin(columnPoints_), std::end(columnPoints_), -1);
    std::fill(std::begin(columnLevels_), std::end(columnLevels_), -1);
    // Entries of -1 are what the searches and lookups take as empty, so no old bound may remain.
    std::fill(std::begin(bounds_), std::end(bounds_), -1);
    viewEnd_ = leftPoint_ = rightPoint_ = leftColumn_ = rightColumn_ = -1;
}

void CWaveformViewer::ClearColumnData()
{
    recompute_ = 1;
    dense_ = 0;
    ClearColumnArrays();
    levelRange_ = kDefaultLevelRange;
}

void CWaveformViewer::ClearNeighbours()
{
    leftPoint_ = rightPoint_ = -1;
    leftColumn_ = rightColumn_ = 0;
}

void CWaveformViewer::EndDenseBounds(int32_t column, int32_t viewEnd)
{
    // Closes the last filled column: with column 500 and view end 20000, column 499 ends before
    // point 20000. The entries after it are emptied so that lookups stop here. A dense view has no
    // neighbour points to draw towards.
    bounds_[column] = viewEnd;
    viewEnd_ = viewEnd;
    std::fill(bounds_ + column + 1, std::end(bounds_), -1);
    ClearNeighbours();
    dense_ = 1;
}

void CWaveformViewer::InvalidateColumns()
{
    ClearColumnData();
    ClampStartIfMaster();
}

void CWaveformViewer::ResetView()
{
    ClearCursor();
    zoomStep_ = 0;
    // Set directly, since SetStartPoint refuses 0 while there is no trace, as during construction.
    startPoint_ = 0;
    ClearColumnData();
}

void CWaveformViewer::CopyViewFrom(const CWaveformViewer& viewer)
{
    // Copies what the view shows and where it stands, but not the links to waveform, event list
    // and system information.
    showBeforeReference_ = viewer.showBeforeReference_;
    cursorState_ = viewer.cursorState_;
    cursorPoint_ = viewer.cursorPoint_;
    cursorColumn_ = viewer.cursorColumn_;
    zoomStep_ = viewer.zoomStep_;
    startPoint_ = viewer.startPoint_;
    levelRange_ = viewer.levelRange_;
    levelScale_ = viewer.levelScale_;
    levelPosition_ = viewer.levelPosition_;
    drawMode_ = viewer.drawMode_;
    recompute_ = viewer.recompute_;
    dense_ = viewer.dense_;
    std::memcpy(maxIndex_, viewer.maxIndex_, sizeof(maxIndex_));
    std::memcpy(maxValue_, viewer.maxValue_, sizeof(maxValue_));
    std::memcpy(minIndex_, viewer.minIndex_, sizeof(minIndex_));
    std::memcpy(minValue_, viewer.minValue_, sizeof(minValue_));
    std::memcpy(columnPoints_, viewer.columnPoints_, sizeof(columnPoints_));
    std::memcpy(columnLevels_, viewer.columnLevels_, sizeof(columnLevels_));
    std::memcpy(bounds_, viewer.bounds_, sizeof(bounds_));
    // Set to the full array width instead of the other viewer's count, matching the arrays, which
    // are copied whole.
    columnCount_ = kMaxColumns;
    viewEnd_ = viewer.viewEnd_;
    leftPoint_ = viewer.leftPoint_;
    rightPoint_ = viewer.rightPoint_;
    leftColumn_ = viewer.leftColumn_;
    rightColumn_ = viewer.rightColumn_;
}
