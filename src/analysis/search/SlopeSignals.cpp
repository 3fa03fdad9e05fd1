/*
 * Turns a trace into slope and curvature arrays and cuts them into runs of one slope class.
 * BuildSlopeSignals fills both arrays first; SegmentSlopeRuns then reads them, pairing each slope
 * with the curvature one index earlier, and asks ClassifySlopePoint for the class of a point. That
 * class comes from a 16-entry table worked out at compile time. Nothing is kept between calls, and
 * the caller owns every array.
 */
#include "analysis/search/SlopeSignals.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <algorithm>
#include <array>

namespace {

int32_t LimitSlopeSignal(int64_t value)
{
    // The difference of two means of 16-bit points can reach 65535 either way, so a step of 40000
    // is stored as 32767.
    return static_cast<int32_t>(std::clamp<int64_t>(value, -32768, 32767));
}

} // namespace

namespace {

// The class for each combination of rising (bit 0), falling (bit 1),
// curving up (bit 2) and curving down (bit 3): a lookup instead of a chain
// of branches that change from point to point on a noisy trace.
constexpr int32_t ChooseSlopeClass(int32_t bits)
{
    const bool rising = (bits & 1) != 0;
    const bool falling = (bits & 2) != 0;
    const bool curvingUp = (bits & 4) != 0;
    const bool curvingDown = (bits & 8) != 0;
    // The order decides when both slope bits are set, as with thresholds of 0 and a slope of 0:
    // rising is tested first, so a point without curvature gets 5, not 6.
    if (rising && curvingUp) {
        return 1;
    }
    if (rising && curvingDown) {
        return 2;
    }
    if (falling && curvingDown) {
        return 3;
    }
    if (falling && curvingUp) {
        return 4;
    }
    if (rising) {
        return 5;
    }
    return falling ? 6 : 7;
}

constexpr std::array<int8_t, 16> kSlopeClassTable = [] {
    std::array<int8_t, 16> table{};
    for (int32_t bits = 0; bits < 16; ++bits) {
        table[static_cast<size_t>(bits)] = static_cast<int8_t>(ChooseSlopeClass(bits));
    }
    return table;
}();

} // namespace

int32_t ClassifySlopePoint(int32_t slope, int32_t curvature, int32_t rise, int32_t fall, int32_t curvatureLimit)
{
    // The thresholds are negated in 64 bits because negating the lowest int32_t would overflow.
    // Slope 12 and curvature -7 with rise 10, fall 10 and curvature limit 5 set bits 0 and 3,
    // giving entry 9, class 2.
    const int32_t bits = static_cast<int32_t>(slope >= rise) |
                         static_cast<int32_t>(int64_t{slope} <= -int64_t{fall}) << 1 |
                         static_cast<int32_t>(curvature >= curvatureLimit) << 2 |
                         static_cast<int32_t>(int64_t{curvature} <= -int64_t{curvatureLimit}) << 3;
    return kSlopeClassTable[static_cast<size_t>(bits)];
}

bool BuildSlopeSignals(const uint16_t* d, int32_t count, int32_t from, int32_t to, int32_t window, int32_t* slope,
                       int32_t* curvature)
{
    if (d == nullptr || slope == nullptr || curvature == nullptr || from < 0 || from >= to || to >= count ||
        window <= 0) {
        return false;
    }
    const int64_t w = window;
    const auto inRange = [from, to](int64_t i) { return static_cast<int32_t>(std::clamp<int64_t>(i, from, to)); };

    // Sums over j .. j + w - 1 and j - w .. j - 1, indexes clamped into
    // from .. to: at j = from every point before it is d[from], and the
    // points behind to are d[to].
    int64_t ahead = 0;
    const int32_t aheadEnd = inRange(from + w - 1);
    for (int32_t i = from; i <= aheadEnd; ++i) {
        ahead += d[i];
    }
    // Window points behind to count as d[to]: with from 0, to 4 and w 8 the loop adds d[0] to
    // d[4], and this adds d[4] three more times.
    ahead += (from + w - 1 - aheadEnd) * int64_t{d[to]};
    int64_t behind = w * d[from];
    const int32_t slopeEnd = static_cast<int32_t>(std::min<int64_t>(int64_t{to} + 3, count));
    for (int32_t j = from; j < slopeEnd; ++j) {
        slope[j] = LimitSlopeSignal((ahead - behind) / w);
        // Both sums move on to j + 1 only after slope[j] is stored; the point j that leaves the
        // sum ahead is the one that enters the sum behind.
        ahead += d[inRange(j + w)] - d[inRange(j)];
        behind += d[inRange(j)] - d[inRange(j - w)];
    }

    const int64_t h = std::max<int64_t>(w / 2, 1);
    // The exclusive end of count - 1 leaves count - 2 as the last curvature written, which is what
    // SegmentSlopeRuns needs for its last possible point, count - 1.
    const int64_t curvatureEnd = std::clamp<int64_t>(to + h + 2, 0, count - 1);
    for (int64_t k = std::clamp<int64_t>(from - h, 0, count - 1); k < curvatureEnd; ++k) {
        curvature[k] = LimitSlopeSignal(int64_t{slope[inRange(k + h)]} - slope[inRange(k - h)]);
    }
    return true;
}

bool SegmentSlopeRuns(const int32_t* slope, const int32_t* curvature, const SlopeRunLimits& limits, int32_t first,
                      int32_t end, CDifferentialEventMarker* runs, int32_t capacity, bool join, int32_t joinClass,
                      bool retry)
{
    if (slope == nullptr || curvature == nullptr || runs == nullptr || capacity < 1 || first < 0 || end <= 0 ||
        first >= end) {
        return false;
    }
    const auto classify = [&](int32_t i, int32_t current) {
        const int32_t c = ClassifySlopePoint(slope[i], curvature[i - 1], limits.rise, limits.fall, limits.curvature);
        // The second look makes it harder to leave a run: with rise 10, a flat run and no
        // curvature, slope 12 gives 5 at first, but 7 against the raised limit of 15, so the run
        // goes on. In a run of class 5, slope 7 likewise stays in it, as the limit drops to 5.
        if (!retry || c == current) {
            return c;
        }
        // A second look with the thresholds moved away from the first answer.
        const int32_t rise = c == 6 ? limits.rise : c == 5 ? limits.rise + 5 : limits.rise - 5;
        const int32_t fall = c == 6 ? limits.fall + 5 : c == 5 ? limits.fall : limits.fall - 5;
        return ClassifySlopePoint(slope[i], curvature[i - 1], rise, fall, limits.curvature) == current ? current : c;
    };
    const auto limitSum = [](int64_t sum) { return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)); };

    // Runs go in while room is left before the terminator.
    const int32_t lastRun = capacity - 1;
    int32_t written = 0;
    int32_t current = join ? joinClass : 7;
    int32_t runStart = first;
    // The first point adds its slope to the sum but is not classified; it takes the starting
    // class, 7 or joinClass.
    int64_t sum = slope[first];
    int32_t i = first + 1;
    for (; i < end; ++i) {
        const int32_t c = classify(i, current);
        if (c == current) {
            sum += slope[i];
            continue;
        }
        // With no room left the loop stops at the point that changed class, and the run still open
        // is dropped.
        if (written >= lastRun) {
            break;
        }
        CDifferentialEventMarker& run = runs[written];
        run.SetClass(current);
        if (!join || written > 0) {
            run.SetFirstIndex(runStart);
        }
        run.SetLastIndex(i - 1);
        run.SetSlopeSum(limitSum(sum));
        ++written;
        runStart = i;
        current = c;
        sum = slope[i];
    }
    int32_t count = written;
    // No class change closes the last run, so it is written here if an entry remains besides the
    // terminator. With capacity 3, two runs fit and a third is dropped.
    if (written > 0 && written < lastRun && current != runs[written - 1].GetClass()) {
        CDifferentialEventMarker& run = runs[written];
        run.SetClass(current);
        run.SetFirstIndex(runStart);
        run.SetLastIndex(i - 1);
        run.SetSlopeSum(limitSum(sum));
        count = written + 1;
    } else if (written == 0 && join) {
        runs[0].SetLastIndex(i - 1); // the continued run takes the whole range
        count = 1;
    }
    // Only a joined run with capacity 1 fills the array completely; the list then has no
    // terminator.
    if (count < capacity) {
        runs[count].Reset();
    }
    return true;
}
