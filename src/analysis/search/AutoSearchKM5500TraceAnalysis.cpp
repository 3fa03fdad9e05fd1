// Trace-analysis helpers of CAutoSearchKM5500: index clamps, extreme and
// settle points, residuals about lines, reflection widths and losses, the
// slope and curvature profiles with their slope classes, the smoothed trace
// and noise profile, and noise measures of a window.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/search/SlopeSignals.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

using lumidoc::values::FitLineLeastSquares;
using lumidoc::values::FitLineTwoPoints;
using lumidoc::values::ScaleLinearMilli;
using lumidoc::values::TruncateToInt32;

// Level bound and smallest step (in quarters of a thousandth of a dB).
struct KM5500StepRow {
    // Lowest level at which the row applies. The rows are sorted from high to low, so the first
    // match is the right one.
    int32_t level;
    // A step of 30 stands for 30 * 0.25 / 1000 = 0.0075 dB.
    int32_t step;
};

// Used for pulse widths up to 50 at whatever wavelength. The lower the level, the larger the step
// that is required.
constexpr std::array<KM5500StepRow, 8> kKM5500ShortPulseSteps{{
    {23000, 30},
    {21000, 50},
    {20000, 50},
    {19000, 80},
    {18000, 100},
    {17000, 150},
    {16000, 300},
    {10000, 400},
}};
// Ends at 15000, where the other two tables go down to 10000; below the last row the required step
// is 0.
constexpr std::array<KM5500StepRow, 5> kKM5500LongWavelengthSteps{{
    {19000, 200},
    {18000, 300},
    {17000, 450},
    {16000, 800},
    {15000, 1250},
}};
constexpr std::array<KM5500StepRow, 8> kKM5500LongPulseSteps{{
    {23000, 50},
    {21000, 100},
    {20000, 150},
    {19000, 200},
    {18000, 300},
    {17000, 450},
    {16000, 800},
    {10000, 1250},
}};

// The 30 largest values seen so far, largest first; 0 where fewer were seen.
class KM5500TopResiduals {
public:
    // Keeps the array sorted by inserting at the right place and pushing the smallest value out.
    // Values must be positive to enter, since unused places hold 0.
    void Offer(double value)
    {
        if (value <= values_.back()) {
            return;
        }
        // The test above guarantees a place before the end, so writing through it is valid. An
        // equal value goes behind those already there.
        auto at = std::upper_bound(values_.begin(), values_.end(), value, std::greater<>());
        std::move_backward(at, values_.end() - 1, values_.end());
        *at = value;
    }
    // Rank 0 is the largest value. The rank is not checked and must stay below 30.
    double At(size_t rank) const { return values_[rank]; }

private:
    std::array<double, 30> values_{};
};

} // namespace

bool CAutoSearchKM5500::IsIndexValid(int32_t i) const
{
    return i >= 0 && i < SampleCount();
}

// Returns 0 for an empty trace, so the result is a usable index only if there are samples.
int32_t CAutoSearchKM5500::ClampIndex(int32_t i) const
{
    return std::max(0, std::min(i, SampleCount() - 1));
}

// Gives centre + half while that lies before the limit, otherwise the larger of the limit and
// centre - half. With limit 1000 and half 20, centre 990 gives 1000, but centre 1050 gives 1030.
int32_t CAutoSearchKM5500::ClampWindowEnd(int32_t limit, int32_t centre, int32_t half) const
{
    int64_t end = int64_t{centre} + half;
    if (end >= limit) {
        end = std::max<int64_t>(limit, int64_t{centre} - half);
    }
    // Limited in 64 bits first, so that narrowing to 32 bits cannot change the value, and then to
    // the trace.
    return ClampIndex(static_cast<int32_t>(std::clamp<int64_t>(end, 0, kMaxPoints)));
}

// The sign of b does not matter. The magnitude is taken in 64 bits because that of the smallest
// 32-bit value does not fit into 32.
bool CAutoSearchKM5500::IsWithinMagnitude(int32_t a, int32_t b)
{
    const int64_t bound = std::llabs(int64_t{b});
    return -bound <= a && a <= bound;
}

int32_t CAutoSearchKM5500::FindPeakIndexInRange(int32_t a, int32_t b) const
{
    return CAutoSearchBase::FindPeakIndexInRange(a, std::min(b, SampleCount()), Samples());
}

// Bad input gives 0, which is also a valid index, so a caller that must tell them apart has to
// check its range first.
int32_t CAutoSearchKM5500::FindMinimumIndexInRange(int32_t a, int32_t b) const
{
    if (a < 0 || Samples() == nullptr) {
        return 0;
    }
    return CAutoSearchBase::FindMinimumIndexInRange(a, std::min(b, SampleCount()), Samples());
}

// Adds one because the base search stops before its upper bound; the sum is 64-bit so that the
// largest b does not overflow.
int32_t CAutoSearchKM5500::IndexOfMaxInclusive(int32_t a, int32_t b) const
{
    if (a < 0 || Samples() == nullptr) {
        return 0;
    }
    return CAutoSearchBase::FindPeakIndexInRange(a, std::min(int64_t{b} + 1, int64_t{SampleCount()}), Samples());
}

// A marker with a border outside the trace keeps the peak it had.
void CAutoSearchKM5500::SetPeakToMaximum(CAutoSearchEventMarker& r) const
{
    if (AreIndexesValid({r.GetEventStart(), r.GetEventEnd()})) {
        r.SetPeakIndex(FindPeakIndexInRange(r.GetEventStart(), ClampIndex(r.GetEventEnd() + 1)));
    }
}

// Converts a slope per sample to what it would be at an interval of 5000, so limits hold for
// differently sampled traces. A slope of 1 at 10000 becomes 0.5.
double CAutoSearchKM5500::NormalisedSlope(double slope) const
{
    return slope / (GetSamplingInterval() / 5000.0);
}

// On failure slope is left untouched, so the caller must test the result before using it.
bool CAutoSearchKM5500::FitNormalisedSlope(int32_t from, int32_t to, bool leastSquares, double& slope) const
{
    double fitted = 0;
    double intercept = 0;
    if (!AreIndexesValid({from, to}) ||
        !lumidoc::values::FitLine(Samples(), leastSquares, from, to, &fitted, &intercept)) {
        return false;
    }
    slope = NormalisedSlope(fitted);
    return true;
}

// Walks back down to the foot of a rise, then forward over the flat stretch behind it. Returns -1
// for an invalid index and 0 for index 0.
int32_t CAutoSearchKM5500::ExtendFlatForward(int32_t i, int32_t n) const
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({i})) {
        return -1;
    }
    if (i == 0) {
        return 0;
    }
    while (i > 1 && d[i - 1] < d[i]) {
        --i;
    }
    const int32_t limit = std::clamp(n, 1, SampleCount());
    if (i >= limit - 1) {
        return i;
    }
    // The foot stays the reference for the whole walk, so a slow climb cannot carry it on: from a
    // foot of 12000 it ends before the first sample above 12050. Falling samples do not stop it.
    const int32_t foot = d[i];
    while (i < limit - 1 && d[i + 1] <= foot + 50) {
        ++i;
    }
    return i;
}

// Finds the last point before j that still belongs to the level at i. The wide band of 200 lets
// the walk pass over noise, and the narrow one of 50 then brings it back to where the level was
// really held.
int32_t CAutoSearchKM5500::SettleBetween(int32_t i, int32_t j) const
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({i, j})) {
        return -1;
    }
    if (i == j) {
        return j;
    }
    const int32_t level = d[i];
    int32_t k = std::min(i + 1, SampleCount() - 1);
    while (k < j && std::abs(d[k] - level) <= 200) {
        ++k;
    }
    // Stops at i at the latest, where the difference is 0.
    while (std::abs(d[k] - level) > 50 && k > i) {
        --k;
    }
    return k;
}

// Pulls the event end to where the trace first settles at the level found near the end of the
// right line. Returns false and leaves the marker alone if it is empty, invalid or too short.
bool CAutoSearchKM5500::AdjustEventEnd(CAutoSearchEventMarker& r) const
{
    const uint16_t* d = Samples();
    const int32_t start = r.GetEventStart();
    const int32_t e = r.GetRightLineEnd();
    if (r.IsEmpty() || int64_t{start} + 2 >= int64_t{e} - 1 || !AreIndexesValid({start, e})) {
        return false;
    }
    const int32_t level = d[e - 1];
    // The search reaches back to just behind the present event end. If that end already touches
    // the end of the right line, it reaches back to just behind the start.
    const int32_t lowest = r.GetEventEnd() < e - 1 ? std::max(r.GetEventEnd() + 1, 0) : start + 1;
    int32_t c = e;
    for (int32_t k = e; k >= lowest; --k) {
        // The loop does not stop at a sample outside the band, so c becomes the earliest match
        // even if samples in between stray.
        if (std::abs(d[k] - level) <= 200) {
            c = k;
        }
    }
    int32_t k = c;
    while (k < e && std::abs(d[k] - level) > 50) {
        ++k;
    }
    // The walk forward looks for a closer match, within 50. If it reaches the line's end without
    // one, the coarse point is used.
    r.SetEventEnd(k < e ? k : c);
    return true;
}

int32_t CAutoSearchKM5500::IndexOfMinResidual(int32_t a, int32_t b) const
{
    return ResidualExtremeIndex(a, b, false);
}

int32_t CAutoSearchKM5500::IndexOfMaxResidual(int32_t a, int32_t b) const
{
    return ResidualExtremeIndex(a, b, true);
}

// Finds the point farthest above or below the straight line through the samples at a and b.
// Returns -1 for invalid indexes.
int32_t CAutoSearchKM5500::ResidualExtremeIndex(int32_t a, int32_t b, bool largest) const
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({a, b})) {
        return -1;
    }
    // With no sample between the two, the higher or lower of them is returned, and a if they are
    // equal.
    if (b <= a + 1) {
        return (largest ? d[a] < d[b] : d[b] < d[a]) ? b : a;
    }
    double slope = 0;
    double intercept = 0;
    FitLineTwoPoints(d, a, b, &slope, &intercept);
    int32_t best = a;
    int32_t bestResidual = largest ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    for (int32_t k = a; k < b; ++k) {
        const int32_t residual = d[k] - TruncateToInt32(slope * k + intercept);
        // The equal sign lets later points win ties, which are common because residuals are whole
        // numbers. Point b itself is not examined.
        if (largest ? residual >= bestResidual : residual <= bestResidual) {
            best = k;
            bestResidual = residual;
        }
    }
    return best;
}

// Returns the point farthest above the chord from one end to the other, or from itself if none
// lies above it. The walk may run in either direction, which decides which of two equal points is
// found first.
int32_t CAutoSearchKM5500::PeakAboveChord(int32_t from, int32_t to, const int32_t* aux, int32_t centre) const
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({from, to})) {
        return -1;
    }
    if (from == to) {
        return from;
    }
    const bool forward = from < to;
    const double first = d[from];
    const double second = d[to];
    const double slope = forward ? (second - first) / (to - from) : (first - second) / (from - to);
    // A nearly level chord walked backwards is reported as -1; FindRunPeak relies on this to
    // choose its fallbacks.
    if (!forward && std::fabs(slope) <= 0.1) {
        return -1;
    }
    // aux, when given, ends the walk as it leaves centre +/- 10.
    const auto leavesBand = [&](int32_t k) {
        if (aux == nullptr || k < 1) {
            return false;
        }
        // The previous value tells which side of the centre aux was on, and only leaving on that
        // side counts. With centre 100, going from 95 to 89 ends the walk, while 95 to 111 does
        // not at that step.
        return aux[k - 1] <= centre ? aux[k] < int64_t{centre} - 10 : aux[k] > int64_t{centre} + 10;
    };
    const int32_t step = forward ? 1 : -1;
    int32_t best = from;
    double bestResidual = 0;
    // The end test stands at the bottom so that the sample at to is examined as well, whichever
    // way the walk goes.
    for (int32_t k = from;; k += step) {
        if (leavesBand(k)) {
            break;
        }
        const double residual = forward ? d[k] - (d[from] + slope * (k - from)) : d[k] - (d[to] + slope * (k - to));
        if (residual > bestResidual) {
            best = k;
            bestResidual = residual;
        }
        if (k == to) {
            break;
        }
    }
    return best;
}

// Narrows the run in two walks towards first, the second beginning at the point the first one
// found, and takes the highest sample between the two results. If the second chord is nearly
// level, the lowest sample of the stretch is returned instead.
int32_t CAutoSearchKM5500::FindRunPeak(int32_t first, int32_t last) const
{
    if (!AreIndexesValid({first, last})) {
        return -1;
    }
    int32_t c = PeakAboveChord(last, first, nullptr, 0);
    if (c == -1) {
        c = first;
    }
    const int32_t e = PeakAboveChord(c, first, nullptr, 0);
    if (e == -1) {
        return FindMinimumIndexInRange(std::min(c, first), std::max(c, first) + 1);
    }
    return IndexOfMaxInclusive(std::min(e, c), std::max(e, c));
}

bool CAutoSearchKM5500::ReflectionWidth(const CAutoSearchEventMarker& r, int32_t& left, int32_t& right) const
{
    const uint16_t* d = Samples();
    const int32_t start = r.GetEventStart();
    const int32_t end = r.GetEventEnd();
    if (!AreIndexesValid({start, end})) {
        return false;
    }
    // The threshold is d[peak] - base, as ReflectionWidthAt's is d[peak] - drop.
    const int32_t base = d[end] != 0 && d[end] < d[start] ? d[end] : d[start];
    return ReflectionWidthAt(r, base, left, right);
}

// Walks outwards from the peak until the trace is at or below the threshold. With a peak of 30000
// and a drop of 3000 the width ends at the first samples of 27000 or less, or at the event's
// borders if the trace stays higher.
bool CAutoSearchKM5500::ReflectionWidthAt(const CAutoSearchEventMarker& r, int32_t drop, int32_t& left,
                                          int32_t& right) const
{
    const uint16_t* d = Samples();
    const int32_t start = r.GetEventStart();
    const int32_t end = r.GetEventEnd();
    if (!AreIndexesValid({start, end})) {
        return false;
    }
    // The walks assume a peak between the borders, so one that lies outside is replaced by the
    // highest sample found there.
    int32_t peak = r.GetPeakIndex();
    if (peak < start || peak > end) {
        peak = FindPeakIndexInRange(start, end);
    }
    const int64_t threshold = int64_t{d[peak]} - drop;
    left = peak;
    while (left > start && d[left] > threshold) {
        --left;
    }
    right = peak;
    while (right < end && d[right] > threshold) {
        ++right;
    }
    return true;
}

// Both lines are evaluated at the event start, so the right one is extended back across the event
// and the fibre's own slope there is not counted as loss. A return of 0 can also mean that a line
// could not be fitted.
double CAutoSearchKM5500::LossByTwoLines(const CAutoSearchEventMarker& r) const
{
    const uint16_t* d = Samples();
    const int32_t start = r.GetEventStart();
    if (!AreIndexesValid({r.GetLeftLineStart(), start, r.GetEventEnd(), r.GetRightLineEnd()})) {
        return 0;
    }
    double leftSlope = 0;
    double leftIntercept = 0;
    double rightSlope = 0;
    double rightIntercept = 0;
    if (!FitLineLeastSquares(d, r.GetLeftLineStart(), start, &leftSlope, &leftIntercept) ||
        !FitLineLeastSquares(d, r.GetEventEnd(), r.GetRightLineEnd(), &rightSlope, &rightIntercept)) {
        return 0;
    }
    return ScaleLinearMilli(leftSlope, leftIntercept, start) - ScaleLinearMilli(rightSlope, rightIntercept, start);
}

// A fall is positive and a rise negative. For a gain the expected fall of the fibre is added to
// the rise: at an interval of 5000, 100 samples from 20000 to 20500 give 20000 - 30 - 20500 =
// -530.
int32_t CAutoSearchKM5500::StepSize(int32_t from, int32_t to, int32_t kind) const
{
    const uint16_t* d = Samples();
    if (from >= to || !AreIndexesValid({from, to})) {
        return 0;
    }
    if (kind != CAutoSearchEventMarker::kGain) {
        return d[from] - d[to];
    }
    // The rise, corrected by a fibre attenuation of 0.3 (normalised).
    return d[from] + TruncateToInt32(GetSamplingInterval() / 5000.0 * -0.3 * (to - from)) - d[to];
}

// For kReflective the height is the peak above the start, for other kinds the distance between the
// levels at the two borders. Invalid indexes give 0.
int32_t CAutoSearchKM5500::EventHeight(const CAutoSearchEventMarker& r) const
{
    const uint16_t* d = Samples();
    const int32_t start = r.GetEventStart();
    if (r.GetKind() != CAutoSearchEventMarker::kReflective) {
        return AreIndexesValid({start, r.GetEventEnd()}) ? std::abs(d[start] - d[r.GetEventEnd()]) : 0;
    }
    return AreIndexesValid({start, r.GetPeakIndex()}) ? d[r.GetPeakIndex()] - d[start] : 0;
}

// Judges the line fitted from from to to in two stages: a rising or level line must first pass the
// pulse rules, then the slope must keep within normalised limits. With allowFall a falling line is
// accepted at once, however steep.
bool CAutoSearchKM5500::IsSlopeAcceptable(int32_t from, int32_t to, int32_t ref, bool pulseRule, int32_t fallLimit,
                                          bool reflective, bool allowFall) const
{
    const uint16_t* d = Samples();
    double slope = 0;
    double intercept = 0;
    if (!AreIndexesValid({from, to, ref}) || !FitLineLeastSquares(d, from, to, &slope, &intercept)) {
        return false;
    }
    const int32_t pulse = GetPulseWidth();
    // A reflective event with allowFall set skips these rules, but the limit on the normalised
    // rise still applies to it.
    if (slope >= 0 && !(allowFall && reflective)) {
        if (!pulseRule) {
            if (pulse > 50 || slope > 100) {
                return false;
            }
        } else if (pulse <= 50) {
            if (slope > 100) {
                return false;
            }
        } else if (d[to] - d[ref] < 2000) {
            return false;
        }
    }
    if (slope < 0 && allowFall) {
        return true;
    }
    const double normalised = NormalisedSlope(slope);
    // Limits are in thousandths per sample: a rise may reach 0.5, and with a fallLimit of 800 a
    // fall may reach 0.8.
    return normalised >= 0 ? normalised * 1000 <= 500 : -normalised * 1000 <= fallLimit;
}

// True if the trace falls on the way from a to i, or if it drops by 2000 or more between i and j.
bool CAutoSearchKM5500::IsFallingOrBigStep(int32_t a, int32_t i, int32_t j) const
{
    const uint16_t* d = Samples();
    double slope = 0;
    double intercept = 0;
    if (!AreIndexesValid({a, i, j}) || !FitLineLeastSquares(d, a, i, &slope, &intercept)) {
        return false;
    }
    return slope < 0 || d[i] - d[j] >= 2000;
}

bool CAutoSearchKM5500::BuildSlopeProfiles(int32_t from, int32_t to, int32_t window)
{
    if (!work_) {
        return false;
    }
    return BuildSlopeSignals(Samples(), SampleCount(), from, to, window, work_->slopeProfile.data(),
                             work_->curvatureProfile.data());
}

int32_t CAutoSearchKM5500::ClassifySlope(int32_t x, int32_t y, int32_t up, int32_t down, int32_t curv)
{
    return ClassifySlopePoint(x, y, up, down, curv);
}

// The end is cut to the sample count before the runs are built, so a caller may pass a larger one.
bool CAutoSearchKM5500::BuildClassRuns(const int32_t* slope, const int32_t* curvature, int32_t up, int32_t down,
                                       int32_t curv, int32_t from, int32_t end, CDifferentialEventMarker* table,
                                       int32_t capacity, bool append, int32_t lastClass) const
{
    return SegmentSlopeRuns(slope, curvature, SlopeRunLimits{up, down, curv}, from, std::min(end, SampleCount()),
                            table, capacity, append, lastClass, false);
}

// Takes a fifth of the trace, held between 20 and 40 pulses and at most 4000. With 30000 samples
// and a pulse of 20, 6000 is cut to 800. The lower bound is tested first, so on a very short trace
// the window can be longer than the trace.
int32_t CAutoSearchKM5500::SmoothingWindow() const
{
    const int32_t n = SampleCount() / 5;
    const int32_t low = 20 * pulseSamples_;
    const int32_t high = std::min(40 * pulseSamples_, SampleCount());
    const int32_t window = n < low ? low : n > high ? high : n;
    return std::min(window, 4000);
}

// A span of 55 gives 5; spans below 20 give 1, which leaves the trace undecimated.
int32_t CAutoSearchKM5500::DecimationFactor() const
{
    return std::max(pulseSpan_ / 10, 1);
}

// Builds the noise profile and the smoothed trace together. The ready flag is cleared first and
// set last, so after a failure GetNoiseProfile() returns null instead of half-built data.
bool CAutoSearchKM5500::BuildSmoothedTrace(const uint16_t* data, int32_t end)
{
    smoothedTraceReady_ = 0;
    if (!work_ || data == nullptr) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    const int32_t window = SmoothingWindow();
    // Index of the last sample used: one window beyond the fibre end, so the filter has data
    // around it, but within the trace.
    const int64_t m = std::min<int64_t>(int64_t{window} + end, SampleCount() - 1);
    if (m < 1) {
        return false;
    }
    std::copy(data, data + m + 1, w.noiseProfile.begin());

    // Running deviation over one pulse.
    standardDeviation_.Reset();
    standardDeviation_.SetData(w.noiseProfile.data());
    standardDeviation_.SetCount(static_cast<int32_t>(m + 1));
    standardDeviation_.SetOutput(w.smoothedTrace.data());
    standardDeviation_.SetWindow(pulseSamples_);
    standardDeviation_.SetSquareBuffer(w.deviationWork1.data());
    standardDeviation_.SetValueBuffer(w.deviationWork2.data());
    if (!standardDeviation_.MovingStandardDeviation()) {
        return false;
    }

    // Decimate, median-filter and expand back: first the deviation into the
    // noise profile, then the trace into the smoothed trace.
    const int32_t factor = DecimationFactor();
    // Rounded up: with m = 1000 and a factor of 3 it is 334, taking samples 0, 3 and so on to 999.
    const int32_t decimatedCount = static_cast<int32_t>((m + factor - 1) / factor);
    const int32_t medianWindow = std::max(window / factor, 1);
    const auto smooth = [&](const uint16_t* source, CAutoSearchKM5500Work::Trace16& target) {
        for (int32_t k = 0; k < decimatedCount; ++k) {
            w.decimatedTrace[static_cast<size_t>(k)] = source[static_cast<size_t>(k) * static_cast<size_t>(factor)];
        }
        if (!medianFilter_.Apply(0, decimatedCount, medianWindow, w.decimatedTrace.data(), w.filteredTrace.data())) {
            return false;
        }
        // Each value repeated factor times, at most up to the array's end.
        auto out = target.begin();
        for (int32_t k = 0; k < decimatedCount && out != target.end(); ++k) {
            // The last repeat is shortened to the room left, since the count times the factor can
            // exceed the array.
            const size_t repeat = std::min(static_cast<size_t>(factor), static_cast<size_t>(target.end() - out));
            out = std::fill_n(out, repeat, w.filteredTrace[static_cast<size_t>(k)]);
        }
        return true;
    };
    // The order matters: the deviation lies in smoothedTrace and must be filtered into the noise
    // profile before the second call overwrites it with the trace.
    if (!smooth(w.smoothedTrace.data(), w.noiseProfile) || !smooth(data, w.smoothedTrace)) {
        return false;
    }
    smoothedTraceReady_ = 1;
    return true;
}

const uint16_t* CAutoSearchKM5500::GetNoiseProfile() const
{
    return smoothedTraceReady_ != 0 && work_ ? work_->noiseProfile.data() : nullptr;
}

// Makes two estimates of the noise about a fitted line and returns the smaller, so that a single
// spike or a slow bend does not alone decide it. An invalid range or a failed fit gives 0.
double CAutoSearchKM5500::NoisePeakToPeak(int32_t from, int32_t to) const
{
    const uint16_t* d = Samples();
    double slope = 0;
    double intercept = 0;
    if (!AreIndexesValid({from, to}) || !FitLineLeastSquares(d, from, to, &slope, &intercept)) {
        return 0;
    }
    // At least 1, because a block of 0 would keep the loop below from advancing.
    const int32_t block = std::max(pulseSamples_, 1);
    KM5500TopResiduals highest;
    KM5500TopResiduals deepest; // negated
    double largestBlockRange = 0;
    for (int64_t blockStart = from; blockStart <= to; blockStart += block) {
        const int64_t blockEnd = std::min<int64_t>(blockStart + block - 1, to);
        // Both start at 0, so a block lying wholly on one side of the line is measured from the
        // line.
        double blockHigh = 0;
        double blockLow = 0;
        for (int64_t k = blockStart; k <= blockEnd; ++k) {
            const double residual = d[k] / 1000.0 - ScaleLinearMilli(slope, intercept, static_cast<double>(k));
            if (residual > 0) {
                highest.Offer(residual);
                blockHigh = std::max(blockHigh, residual);
            } else if (residual < 0) {
                deepest.Offer(-residual);
                blockLow = std::min(blockLow, residual);
            }
        }
        largestBlockRange = std::max(largestBlockRange, blockHigh - blockLow);
    }
    // Leaves out the largest twentieth on each side: a length of 200 gives rank 10, so the ten
    // largest residuals are passed over. The cap of 29, the last rank stored, is reached at a
    // length of 580.
    const size_t q = static_cast<size_t>(std::min<int64_t>((int64_t{to} - from) * 5 / 100, 29));
    return std::min(largestBlockRange, highest.At(q) + deepest.At(q));
}

// Measures the deviation about a fitted line, so the fibre's slope does not count as noise. An
// empty or steep window succeeds with 0, so 0 does not prove a quiet trace. Afterwards the noise
// profile holds residuals in this window.
bool CAutoSearchKM5500::WindowDeviation(int32_t from, int32_t to, int32_t& out)
{
    const uint16_t* d = Samples();
    if (!work_ || !AreIndexesValid({from, to})) {
        return false;
    }
    out = 0;
    if (from >= to) {
        return true;
    }
    double slope = 0;
    double intercept = 0;
    if (!FitLineLeastSquares(d, from, to, &slope, &intercept)) {
        return false;
    }
    // At an interval of 5000 the limit is a slope of 20 per sample, rising or falling.
    if (std::fabs(slope * 5000000 / GetSamplingInterval()) > 20000) {
        return true; // too steep to measure noise on
    }
    // The residuals go into the noise profile as signed 16-bit values, and
    // their deviation is taken as such: read unsigned, a residual just below
    // zero would count as 65535.
    uint16_t* residuals = work_->noiseProfile.data();
    // Each residual is stored at its own trace index, so the same from and to can be handed to the
    // deviation below.
    for (int32_t k = from; k <= to; ++k) {
        const int64_t residual = int64_t{d[k]} - TruncateToInt32(slope * k + intercept);
        // Limited before the cast so that a large residual stays at the edge of the range instead
        // of wrapping to the other sign.
        residuals[k] = static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int64_t>(residual, -32768, 32767)));
    }
    standardDeviation_.SetData(residuals);
    standardDeviation_.SetCount(SampleCount());
    return standardDeviation_.StandardDeviationOfSignedRange(from, to, out);
}

// Treats a sample of 0 as missing signal and returns the last index before the first one, or to if
// there is none. With from 100 and a 0 at 150 the result is 149. If from itself is 0, from is
// returned.
int32_t CAutoSearchKM5500::ClampToSignalForward(int32_t from, int32_t to) const
{
    const uint16_t* d = Samples();
    // With an invalid index the samples are not looked at; to is merely brought into the trace.
    if (!AreIndexesValid({from, to})) {
        return ClampIndex(to);
    }
    if (from == to) {
        return to;
    }
    if (to < from) {
        return ClampToSignalBackward(from, to);
    }
    for (int32_t k = from; k <= to; ++k) {
        if (d[k] == 0) {
            return std::max(k - 1, from);
        }
    }
    return to;
}

// The mirror image for a walk towards lower indexes. It returns to when the order is not backward
// and does not call the forward version, so the two cannot call each other endlessly.
int32_t CAutoSearchKM5500::ClampToSignalBackward(int32_t from, int32_t to) const
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({from, to})) {
        return ClampIndex(to);
    }
    if (from <= to) {
        return to;
    }
    for (int32_t k = from; k >= to; --k) {
        if (d[k] == 0) {
            return std::min(k + 1, from);
        }
    }
    return to;
}

// Picks the table by pulse width and wavelength, then the first row the level reaches. Level 19500
// needs 80 * 0.25 / 1000 = 0.02 on a short pulse, and 0.05 from the long pulse table.
double CAutoSearchKM5500::MinimumStepForLevel(int32_t level) const
{
    const auto pick = [level](const auto& rows) {
        for (const KM5500StepRow& row : rows) {
            if (level >= row.level) {
                return row.step * 0.25 / 1000;
            }
        }
        // Below the last row no minimum is set, so a step of whatever size passes a comparison
        // with it.
        return 0.0;
    };
    if (GetPulseWidth() <= 50) {
        return pick(kKM5500ShortPulseSteps);
    }
    const int32_t wavelength = GetWavelength();
    return wavelength == 1490 || wavelength == 1650 ? pick(kKM5500LongWavelengthSteps) : pick(kKM5500LongPulseSteps);
}

// The bounds belong to the longer pulse: 500 gives 400, while 499 gives 450.
int32_t CAutoSearchKM5500::StepLimitByPulse() const
{
    const int32_t pulse = GetPulseWidth();
    return pulse >= 1000 ? 250 : pulse >= 500 ? 400 : 450;
}

// False once three quarters of the range lie strictly between low and high; values equal to a
// bound do not count. An empty range gives true, a null table false.
bool CAutoSearchKM5500::IsBandMinority(const int32_t* values, int32_t from, int32_t to, int32_t low, int32_t high) const
{
    if (values == nullptr) {
        return false;
    }
    // Rounded to the nearest whole: 10 values give 8, so seven inside still return true. It comes
    // from the range as passed, before it is cut to the trace, so a cut range needs just as many.
    const int64_t limit = static_cast<int64_t>((static_cast<double>(to) - from) * 0.75 + 0.5);
    const int32_t first = std::max(from, 0);
    const int32_t last = std::min(to, SampleCount());
    int64_t inside = 0;
    for (int32_t i = first; i < last; ++i) {
        if (values[i] > low && values[i] < high && ++inside >= limit) {
            return false;
        }
    }
    return true;
}
