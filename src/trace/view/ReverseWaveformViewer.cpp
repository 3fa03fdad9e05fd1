/*
 * Lays the trace of a source viewer back to front over the axis of a master viewer and yields one
 * point and one level per column. ComputeColumns has MapMirrored choose between a dense mapping,
 * where a column spans at least one point, and a sparse one, where points lie farther apart than
 * columns; the source's reference limit is then applied. The mapped points go into bounds_ in
 * ascending order, the inherited level computation works on them, and its columns are finally
 * turned round for display. Master, source and own waveform must be linked before this can run.
 */
#include "trace/view/ReverseWaveformViewer.h"

#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/ZoomTable.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

bool CReverseWaveformViewer::SetSourceViewer(CWaveformViewer* viewer)
{
    if (viewer == nullptr) {
        return false;
    }
    sourceViewer_ = viewer;
    return true;
}

bool CReverseWaveformViewer::ComputeColumns(IMarker*, IEventList*, int32_t columns, const int32_t*)
{
    if (GetMasterViewer() == nullptr || sourceViewer_ == nullptr || waveform_ == nullptr || columns < 1 ||
        columns > kMaxColumns) {
        return false;
    }
    if (!IsRecomputeNeeded()) {
        return true;
    }
    columnCount_ = columns;
    if (!MapMirrored(columns) || !ComputeColumnLevels(nullptr, nullptr, columns, nullptr)) {
        return false;
    }
    // The reversal reads from copies, because doing it in place would overwrite entries that are
    // still to be read. With 4 columns, column 0 takes saved entry 3 and column 3 takes saved
    // entry 0.
    std::memcpy(savedPoints_, columnPoints_, sizeof(savedPoints_));
    std::memcpy(savedLevels_, columnLevels_, sizeof(savedLevels_));
    for (int32_t i = 0; i < columns; ++i) {
        columnPoints_[i] = savedPoints_[columns - 1 - i];
        columnLevels_[i] = savedLevels_[columns - 1 - i];
    }
    recompute_ = 0;
    InvalidateCursorColumn();
    return true;
}

bool CReverseWaveformViewer::MapMirrored(int32_t columns)
{
    CWaveformViewer& master = *GetMasterViewer();
    const IWaveform* masterTrace = master.GetWaveform();
    const IWaveform* source = sourceViewer_->GetWaveform();
    if (masterTrace == nullptr || source == nullptr || source->GetSamplingInterval() <= 0) {
        return false;
    }
    const double c = CZoomTable::GetColumnDistance(master.GetZoomSpan(), columns);
    IEventList* masterEvents = master.GetEventList();
    const CEventItem* lastEvent = masterEvents != nullptr ? masterEvents->GetLastEvent() : nullptr;
    const int32_t farEnd = lastEvent != nullptr ? EventPointOf(lastEvent) : masterTrace->GetDataPointCount() - 1;
    // Distance from the master's left edge to its far end. It is negative when the far end lies
    // left of the view.
    const double farDistance = (farEnd - master.GetStartPoint()) * master.GetDistancePerPoint();

    IEventList* sourceEvents = sourceViewer_->GetEventList();
    const int32_t r = sourceEvents != nullptr && sourceEvents->HasReferenceEvent()
                          ? EventPointOf(sourceEvents->GetReferenceItem())
                          : 0;
    const double x = sourceViewer_->GetDistancePerPoint();
    if (c <= 0 || x <= 0) {
        return false;
    }
    const int32_t n = source->GetDataPointCount();
    std::fill(std::begin(mirrored_), std::end(mirrored_), -1);
    if (x <= c) {
        // Reciprocal of the source's distance per point, so a distance multiplied by it gives a
        // number of points.
        const double scale = source->GetGroupIndex() * 100.0 /
                             (static_cast<double>(lumidoc::values::GetSpeedOfLight()) * source->GetSamplingInterval());
        MapMirroredDense(c, farDistance, scale, r, n, columns);
    } else {
        MapMirroredSparse(c, farDistance, x, r, n, columns);
    }
    CutBeforeReference(columns);
    // The mapped bounds go back in ascending point order for the levels.
    std::fill(std::begin(bounds_), std::end(bounds_), -1);
    // With 4 columns, the mirrored entries 30, 20, 10, 0 and the closing entry 40 become the
    // bounds 0, 10, 20, 30, 40.
    for (int32_t i = 0; i < columns; ++i) {
        bounds_[i] = mirrored_[columns - 1 - i];
    }
    bounds_[columns] = mirrored_[columns];
    return true;
}

void CReverseWaveformViewer::MapMirroredDense(double c, double farDistance, double scale, int32_t r, int32_t n,
                                              int32_t columns)
{
    // Points counted from the reference: the farther right the column, the smaller the result.
    auto pointAt = [&](int32_t col) { return CZoomTable::NearestInteger((farDistance - col * c) * scale); };
    int32_t stop = -1;
    // Going from the right edge to the left makes the points grow, so the first column at or past
    // the data count ends the walk.
    for (int32_t col = columns - 1; col >= 0; --col) {
        int32_t p = pointAt(col) + r;
        if (p >= n) {
            stop = col;
            break;
        }
        const int32_t q = pointAt(col - 1);
        // A column that begins before the trace but reaches into it starts at point 0; one that
        // lies wholly before the trace is marked empty.
        if (p < 1) {
            if (q + r >= 1) {
                p = 0;
            } else if (p < 0) {
                p = -1;
            }
        }
        mirrored_[col] = p;
        if (col == 0) {
            startPoint_ = std::clamp(q + r - 1, 0, std::max(0, n - 1));
        }
    }
    // If the data fills the view, stop is still -1 and this is the upper bound of column 0, kept
    // in the extra entry. Otherwise the stop column itself holds the closing bound and the extra
    // entry stays empty.
    int32_t e = std::min(pointAt(stop) + r, n);
    e = e < 0 ? -1 : e;
    viewEnd_ = e;
    if (stop >= 0) {
        mirrored_[stop] = e;
        mirrored_[columns] = -1;
    } else {
        mirrored_[columns] = e;
    }
    ClearNeighbours();
    dense_ = 1;
}

void CReverseWaveformViewer::MapMirroredSparse(double c, double farDistance, double x, int32_t r, int32_t n,
                                               int32_t columns)
{
    startPoint_ = -1;
    ClearColumnArrays();
    dense_ = 0;
    const int32_t f = CZoomTable::NearestInteger(farDistance / c);
    farEndColumn_ = f;
    // The index i counts points before the reference, so i = 0 is the reference itself at column
    // f. With c = 1, x = 4 and f = 2, point r lands on column 2, r - 1 on column 6 and r + 1 on
    // column -2.
    const auto last = static_cast<int32_t>(std::ceil((columns - f - 1) * c / x));
    const auto first = static_cast<int32_t>(std::floor(-f * c / x));
    if (last < first) {
        return;
    }
    int32_t smallest = -1;
    int32_t candidate = -1;
    int32_t candidateColumn = 0;
    int32_t stopColumn = 0;
    for (int32_t i = last; i >= first; --i) {
        const int32_t point = r - i;
        const int32_t column = CZoomTable::NearestInteger(i * x / c + f);
        if (column < 0) {
            // Nothing was visible, so the first point left of the view is remembered; it serves as
            // the left neighbour and the point before it as the right one.
            if (smallest < 0 && point > 0 && point < n) {
                candidate = point;
                candidateColumn = column;
            }
            stopColumn = column;
            break;
        }
        if (column >= columns) {
            continue;
        }
        const bool valid = point >= 0 && point < n;
        mirrored_[column] = valid ? point : -1;
        if (valid) {
            if (smallest < 0) {
                smallest = point;
            }
            viewEnd_ = point;
        }
        if (column == 0) {
            startPoint_ = mirrored_[0];
        }
    }
    // The last valid point stored is the largest one, and the view end is exclusive.
    if (viewEnd_ >= 0) {
        ++viewEnd_;
    }
    auto columnOf = [&](int32_t point) { return CZoomTable::NearestInteger((r - point) * x / c + f); };
    rightPoint_ = -1;
    rightColumn_ = 0;
    if (mirrored_[columns - 1] == -1) {
        const int32_t right = smallest > 0 ? smallest - 1 : (candidate >= 0 ? candidate - 1 : -1);
        if (right >= 0) {
            rightPoint_ = right;
            rightColumn_ = columnOf(right);
        }
    }
    leftPoint_ = -1;
    leftColumn_ = 0;
    if (mirrored_[0] == -1) {
        if (viewEnd_ > 0 && viewEnd_ < n) {
            leftPoint_ = viewEnd_;
            // The loop already worked out the column of the first point left of the view, unless
            // it ended before leaving the view.
            leftColumn_ = stopColumn < 0 ? stopColumn : columnOf(viewEnd_);
        } else if (candidate >= 0) {
            leftPoint_ = candidate;
            leftColumn_ = candidateColumn;
        }
    }
}

void CReverseWaveformViewer::CutBeforeReference(int32_t columns)
{
    IEventList* events = sourceViewer_->GetEventList();
    if (!sourceViewer_->IsReferenceLimitActive() || events == nullptr || !events->HasReferenceEvent()) {
        return;
    }
    const int32_t r = EventPointOf(events->GetReferenceItem());
    if (dense_ == 0) {
        // The reference lies left of the view, so the columns shown hold only points before it.
        if (farEndColumn_ < 0) {
            std::fill(std::begin(mirrored_), std::end(mirrored_), -1);
            ClearNeighbours();
        } else if (farEndColumn_ < kMaxColumns) {
            // In the mirrored order, points before the reference lie to the right of its column.
            std::fill(mirrored_ + farEndColumn_ + 1, mirrored_ + columns, -1);
            rightPoint_ = -1;
            rightColumn_ = 0;
        }
        return;
    }
    // Column j covers the points from entry j up to entry j - 1 (entry
    // `columns` above column 0); larger columns lie nearer the start.
    for (int32_t j = columns - 1; j >= 0; --j) {
        const int32_t upper = j == 0 ? mirrored_[columns] : mirrored_[j - 1];
        if (mirrored_[j] >= 0 && mirrored_[j] <= r && r < upper) {
            std::fill(mirrored_ + j + 1, mirrored_ + columns, -1);
            return;
        }
    }
    std::fill(std::begin(mirrored_), std::end(mirrored_), -1);
    dense_ = 0;
}
