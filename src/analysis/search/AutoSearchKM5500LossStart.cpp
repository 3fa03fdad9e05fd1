// Where a loss step starts. The run patterns begin a loss where its slope
// runs begin, and the slope window reaches ahead of the drop: on a long
// pulse the start can lie most of a pulse before the trace leaves its
// backscatter line. The start is moved to where that line meets the line
// through the middle of the drop, so a drop spread over a pulse starts
// where it turns steep and a sharp drop at its last point before the fall.

#include "analysis/search/AutoSearchKM5500.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using lumidoc::values::FitLineLeastSquares;

// The lines on each side reach this many pulses from the event.
constexpr int32_t kLossStartLinePulses = 4;
// The drop must stand this many times above the scatter of the line before
// it: in noise the middle of the drop cannot be told.
constexpr double kLossStartDropOverNoise = 10.0;
// The middle of the drop: a quarter to three quarters of the way from the
// line before to the line after.
constexpr double kDropMiddleFirst = 0.25;
constexpr double kDropMiddleHalf = 0.5;
constexpr double kDropMiddleLast = 0.75;

struct FittedLine {
    double slope = 0;
    double intercept = 0;
    double At(int32_t i) const { return slope * i + intercept; }
};

bool FitLossStartLine(const uint16_t* d, int32_t first, int32_t last, FittedLine& line)
{
    return last - first >= 2 && FitLineLeastSquares(d, first, last, &line.slope, &line.intercept);
}

// Root mean square of the levels first .. last about the line.
double LineScatter(const uint16_t* d, int32_t first, int32_t last, const FittedLine& line)
{
    double squares = 0;
    for (int32_t k = first; k <= last; ++k) {
        const double residual = d[k] - line.At(k);
        squares += residual * residual;
    }
    return std::sqrt(squares / std::max(last - first - 1, 1));
}

} // namespace

int32_t CAutoSearchKM5500::LossStartOnLine(const CAutoSearchEventMarker& r) const
{
    const int32_t s = r.GetEventStart();
    const int32_t e = r.GetEventEnd();
    const int32_t ps = pulseSamples_;
    const int32_t reach = kLossStartLinePulses * std::max(ps, 1);
    if (ps <= 0 || !AreIndexesValid({s, e}) || s >= e) {
        return s;
    }
    const uint16_t* d = Samples();
    const int32_t leftFirst = std::max({r.GetLeftLineStart(), s - reach, 0});
    const int32_t rightLast = std::min({r.GetRightLineEnd(), e + reach, SampleCount() - 1});
    FittedLine left;
    FittedLine right;
    if (!FitLossStartLine(d, leftFirst, s, left) || !FitLossStartLine(d, e, rightLast, right)) {
        return s;
    }
    const double noise = kLossStartDropOverNoise * LineScatter(d, leftFirst, s, left);
    if (std::min(left.At(s) - right.At(s), left.At(e) - right.At(e)) <= noise) {
        return s;
    }
    // The share of the drop reached at i: 0 on the line before, 1 on the
    // line after.
    const auto share = [&](int32_t i) { return (left.At(i) - d[i]) / (left.At(i) - right.At(i)); };
    int32_t middle = s + 1;
    while (middle <= e && share(middle) < kDropMiddleHalf) {
        ++middle;
    }
    if (middle > e) {
        return s;
    }
    int32_t first = middle;
    while (first - 1 > s && share(first - 1) >= kDropMiddleFirst) {
        --first;
    }
    int32_t last = middle;
    while (last + 1 <= e && share(last + 1) <= kDropMiddleLast) {
        ++last;
    }
    // A drop of one or two points starts at its last point before the
    // middle; a wider one where the line through its middle meets the line
    // before it.
    double start = first - 1;
    FittedLine steep;
    if (FitLossStartLine(d, first, last, steep)) {
        if (steep.slope >= left.slope) {
            return s;
        }
        start = std::floor((steep.intercept - left.intercept) / (left.slope - steep.slope) + 0.5);
    }
    return start > s && start < middle && start - s <= ps ? static_cast<int32_t>(start) : s;
}

void CAutoSearchKM5500::MoveLossStarts()
{
    CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    for (int32_t i = 0; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
        CAutoSearchEventDetailMarker& e = list[i];
        if (e.GetKind() != CAutoSearchEventMarker::kLossStep) {
            continue;
        }
        const int32_t start = LossStartOnLine(e);
        if (start != e.GetEventStart()) {
            e.SetEventStart(start);
            SetPeakToMaximum(e);
        }
    }
}
