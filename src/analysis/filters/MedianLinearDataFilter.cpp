/*
 * Smooths the input with a median whose width follows the measurement conditions. Filter computes
 * the window first, then picks the three-point median, a plain copy or the running median by
 * filter kind and window. Each path reads the caller's data and writes the separate output buffer,
 * so results never feed back into later points. The output is marked ready after the chosen path
 * succeeds.
 */
#include "analysis/filters/MedianLinearDataFilter.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/kernel/KeyActivity.h"
#include "platform/status/UserLog.h"

namespace {

constexpr int32_t kMedianLogCategory = 42;

constexpr std::array<int32_t, 6> kMedianPulseKeys = {3, 10, 20, 30, 50, 100};
constexpr std::array<int32_t, 5> kMedianSamplingKeys = {250, 500, 1000, 2500, 5000};
// Window by pulse row and sampling column.
constexpr int32_t kMedianWindowTable[6][5] = {
    {4, 3, 3, 2, 2}, {4, 4, 4, 4, 2}, {8, 4, 4, 4, 2}, {8, 4, 4, 4, 2}, {10, 4, 4, 4, 4}, {16, 10, 10, 4, 4},
};
// Cap by sampling column.
constexpr std::array<int32_t, 5> kMedianWindowCap = {16, 16, 16, 32, 64};

// Index of the first key at least value; keys.size() when there is none.
template <size_t N>
size_t FirstMedianKeyAtLeast(const std::array<int32_t, N>& keys, int32_t value)
{
    return static_cast<size_t>(std::find_if(keys.begin(), keys.end(), [&](int32_t key) { return key >= value; }) -
                               keys.begin());
}

} // namespace

bool CMedianLinearDataFilter::Reset()
{
    CLinearDataFilter::Reset();
    window_ = 0;
    return true;
}

bool CMedianLinearDataFilter::ComputeMedianWindow(int32_t p, int32_t d)
{
    if (p == 0 || d == 0) {
        return false;
    }
    // The product is formed in 64 bits so that a large p cannot overflow. Example outside the
    // table: p = 200 and d = 2500 give 40, halved to 20 for a non-zero kind; the cap is 32 with
    // run flag 1, so 20 stays, and 10 otherwise.
    int64_t m = static_cast<int64_t>(p) * 500 / d;
    if (GetFilterKind() != 0 && m >= 5) {
        m = (m + 1) / 2;
    }
    // Values between keys take the next larger key: p = 15 uses the row for 20. When both keys
    // exist, the table entry replaces the computed window, halving included.
    const size_t pulseRow = FirstMedianKeyAtLeast(kMedianPulseKeys, p);
    const size_t samplingColumn = FirstMedianKeyAtLeast(kMedianSamplingKeys, d);
    if (pulseRow < kMedianPulseKeys.size() && samplingColumn < kMedianSamplingKeys.size()) {
        m = kMedianWindowTable[pulseRow][samplingColumn];
    }
    // A sampling interval beyond the last key uses the last column's cap.
    int32_t cap = kMedianWindowCap[std::min(samplingColumn, kMedianWindowCap.size() - 1)];
    cap = std::min(cap, GetRunFlag() == 1 ? kMaxMedianWindow : 10);
    window_ = static_cast<int32_t>(std::clamp<int64_t>(m, 1, cap));
    const int32_t windowOverride = GetServiceSettings().medianWindowOverride;
    if (InServiceMode() && windowOverride != -1) {
        // The override is held to the window the sorted median can hold.
        window_ = std::clamp(windowOverride, 1, kMaxMedianWindow);
    }
    return true;
}

uint32_t CMedianLinearDataFilter::GetSpikeThreshold() const
{
    return static_cast<uint32_t>(GetBaseEpsilon() * 1.2);
}

bool CMedianLinearDataFilter::ThreePointMedian()
{
    const int32_t n = GetPointCount();
    if (n < 3) {
        return false;
    }
    const uint32_t* in = GetData();
    uint32_t* out = MutableOutput();
    // Held in 64 bits so that adding it to a neighbour below cannot wrap.
    const uint64_t t = GetSpikeThreshold();
    out[0] = in[0];
    out[n - 1] = in[n - 1];
    for (int32_t i = 1; i < n - 1; ++i) {
        const uint32_t b = in[i - 1];
        const uint32_t c = in[i];
        const uint32_t d = in[i + 1];
        // With neighbours 10 and 20 and a centre of 50, a threshold of 20 keeps the 50, while 40
        // replaces it with the median 20. Dips get no such exception.
        if (c > b + t && c > d + t) {
            out[i] = c;
        } else {
            out[i] = std::max(std::min(b, c), std::min(std::max(b, c), d));
        }
    }
    return true;
}

// Needs window_ between 1 and kMaxMedianWindow, as ComputeMedianWindow leaves it. The sorted
// values are updated from one output to the next instead of being sorted anew, so each input point
// enters once and leaves at most once.
bool CMedianLinearDataFilter::RunningMedian()
{
    const int32_t n = GetPointCount();
    const int32_t m = window_;
    const uint32_t* in = GetData();
    uint32_t* out = MutableOutput();
    // The window's values in descending order; one spare place for the
    // newest value before the oldest leaves.
    std::array<uint32_t, kMaxMedianWindow + 1> sorted{};
    int32_t size = 0;
    int32_t oldest = 0;
    int32_t newest = -1;
    const int32_t half = m / 2;
    const int32_t grown = m - half;
    for (int32_t o = 0; o < n; ++o) {
        // These are the first output, the first with a sliding window and the first whose window
        // is cut at the data's end.
        if (o == 0 || o == half + 1 || o == n - m + half + 1) {
            YieldWhileKeyActive();
        }
        // Outputs up to half take growing prefixes; then the window of m
        // points slides, and at the end shrinks towards the last point.
        const int32_t first = o <= half ? 0 : o - half;
        // For m = 5, output 0 covers points 0 to 2, output 2 covers 0 to 4 and output 3 covers 1
        // to 5. The limit n - 1 also covers inputs shorter than the window.
        const int32_t last = std::min(o <= half ? grown + o - 1 : o - half - 1 + m, n - 1);
        while (newest < last) {
            const uint32_t value = in[++newest];
            uint32_t* place = std::upper_bound(sorted.data(), sorted.data() + size, value, std::greater<>());
            std::copy_backward(place, sorted.data() + size, sorted.data() + size + 1);
            *place = value;
            ++size;
        }
        while (oldest < first) {
            const uint32_t value = in[oldest++];
            // Finds the first entry equal to the leaving value; among duplicates it does not
            // matter which one goes.
            uint32_t* place = std::lower_bound(sorted.data(), sorted.data() + size, value, std::greater<>());
            std::copy(place + 1, sorted.data() + size, place);
            --size;
        }
        // With an even count this is the lower of the two middle values: 9, 7, 5, 3 gives 5.
        out[o] = sorted[static_cast<size_t>(size / 2)];
    }
    return true;
}

// The threshold is ignored. IsReady also demands both extras, though the median does not read
// them.
bool CMedianLinearDataFilter::Filter(uint32_t /*threshold*/)
{
    UserLogTrace(kMedianLogCategory, 112);
    if (!IsReady()) {
        return false;
    }
    UserLogTrace(kMedianLogCategory, 113);
    if (!ComputeMedianWindow(GetPulseWidth(), GetSamplingInterval())) {
        return false;
    }
    UserLogTrace(kMedianLogCategory, 114);
    const int32_t kind = GetFilterKind();
    bool done = true;
    // A window of 2 takes the three-point median for a non-zero kind but the running median for
    // kind 0. The three-point path fails below three points, and the output is then not marked
    // ready.
    if (kind != 0 && window_ <= 2) {
        done = ThreePointMedian();
    } else if (kind == 0 && window_ < 2) {
        std::copy_n(GetData(), GetPointCount(), MutableOutput());
    } else {
        done = RunningMedian();
    }
    if (!done) {
        return false;
    }
    UserLogTrace(kMedianLogCategory, 115);
    return MarkDone();
}
