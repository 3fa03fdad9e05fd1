// CAutoSearchExecutor: the run sequence, the slope and curvature signals
// with the background slope, and the cutting of the signals into runs.

#include "analysis/search/AutoSearchExecutor.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/search/SlopeSignals.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Background slopes are counted from -2000 to 10 and chosen from -1999 on.
constexpr int32_t kExecutorBackgroundLow = -2000;
constexpr int32_t kExecutorBackgroundHigh = 10;

// Length of one section record in int32_t units, so records lie 28 bytes apart. ReadSection and
// WriteSection touch the first four fields.
constexpr int32_t kExecutorSectionFields = 7;
// Size of the two heaps in ExtremeValues and therefore the upper bound for its m.
constexpr int32_t kExecutorMaxExtremes = 50;

using ExecutorTable = CAutoSearchExecutor::ThresholdTable;

// Each table has two rows: SegmentZones applies the row named first from the start index to the
// zone end and the row named second from there to the fibre end.
constexpr ExecutorTable kExecutorCoarseLong{{22000, 100, 100, 99999}, {0, 600, 600, 99999}};
constexpr ExecutorTable kExecutorCoarseMedium{{19000, 100, 100, 99999}, {0, 600, 600, 99999}};
constexpr ExecutorTable kExecutorCoarseShort{{15000, 100, 100, 99999}, {0, 600, 600, 99999}};
constexpr ExecutorTable kExecutorCoarseLongWavelength{{17000, 100, 100, 99999}, {0, 650, 650, 99999}};
// The fine set, handed out by FineThresholds; SegmentByZones works with the coarse set above.
constexpr ExecutorTable kExecutorFineLong{{22000, 30, 30, 12}, {0, 150, 150, 12}};
constexpr ExecutorTable kExecutorFineMedium{{19000, 30, 30, 12}, {0, 150, 150, 12}};
constexpr ExecutorTable kExecutorFineShort{{15000, 30, 30, 12}, {0, 150, 150, 12}};
constexpr ExecutorTable kExecutorFineLongWavelength{{19000, 30, 30, 12}, {0, 150, 150, 12}};

bool IsExecutorLongWavelength(int32_t wavelength)
{
    // Exact matches: 1640, for example, is treated like any other wavelength and goes by pulse
    // width.
    return wavelength == 1625 || wavelength == 1650;
}

// The wavelength decides before the pulse width: 1625 with a pulse of 2000 gets the
// long-wavelength table, 1550 with 2000 the long, with 500 the medium and with 50 the short one.
// The result refers to one of the constants passed in, not to a copy.
const ExecutorTable& PickExecutorTable(int32_t wavelength, int32_t pulseWidth, const ExecutorTable& longWavelength,
                                       const ExecutorTable& longPulse, const ExecutorTable& mediumPulse,
                                       const ExecutorTable& shortPulse)
{
    if (IsExecutorLongWavelength(wavelength)) {
        return longWavelength;
    }
    return pulseWidth >= 1000 ? longPulse : pulseWidth >= 100 ? mediumPulse : shortPulse;
}

// Returned by Run for an index outside the list; it has static lifetime, so the reference stays
// valid.
const CDifferentialEventMarker kExecutorEmptyRun;

} // namespace

// Both buffers belong to the caller and have to outlive this object. The section buffer needs
// kSectionRecords records of 28 bytes, the run list kRunCapacity entries; either may be null,
// which the accessors check.
CAutoSearchExecutor::CAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs)
    : sections_(sectionBuffer), runs_(runs)
{
    for (CAutoSearchEventDetailMarker& entry : found_) {
        entry.Reset();
    }
    for (CAutoSearchEventDetailMarker& entry : second_) {
        entry.Reset();
    }
}

// Has to come first in a run: Prepare and the zone search read the start index and parameters
// stored here. The candidate list is kept as a pointer, so it has to outlive the run.
bool CAutoSearchExecutor::SetParameters(int32_t startIndex, CAutoSearchEventDetailMarker* candidates,
                                        CAutoSearchEventDetailMarker&, const CAutoSearchExecutorParameters& parameters)
{
    startIndex_ = startIndex;
    candidates_ = candidates;
    parameters_ = parameters;
    return true;
}

bool CAutoSearchExecutor::PrepareAndSearch(CAutoSearchEventDetailMarker& fiberEnd, int32_t* slope, int32_t* curvature,
                                           bool flag)
{
    // Prepare has to run before Search because it sets background_, which is passed on by value.
    // Neither result is looked at, so the run goes on to Finish even when Prepare could not build
    // the signals.
    Prepare(fiberEnd, slope, curvature);
    Search(slope, curvature, fiberEnd, background_, flag);
    return true;
}

// This step and the ones below do nothing here; their true keeps the chains in RunFull and
// RunFirstPass going.
bool CAutoSearchExecutor::Finish(CAutoSearchEventDetailMarker&)
{
    return true;
}

bool CAutoSearchExecutor::FinishFirstPass(CAutoSearchEventDetailMarker&)
{
    return true;
}

bool CAutoSearchExecutor::Complete(CAutoSearchEventDetailMarker&)
{
    return true;
}

bool CAutoSearchExecutor::Search(int32_t*, int32_t*, CAutoSearchEventDetailMarker&, int32_t, bool)
{
    return true;
}

bool CAutoSearchExecutor::SearchFirstPass(int32_t*, int32_t*, CAutoSearchEventDetailMarker&, int32_t, bool)
{
    return true;
}

int32_t CAutoSearchExecutor::GetSlopeWindow(const CAutoSearchEventDetailMarker&) const
{
    // A quarter of the pulse, at least 2: 40 samples give 10, while 5 samples would give 1 and are
    // raised to 2.
    return std::max(parameters_.pulseSamples / 4, 2);
}

int32_t CAutoSearchExecutor::GetSearchEnd(const CAutoSearchEventDetailMarker& fiberEnd) const
{
    // One pulse beyond the start of the fibre end, but not past the last point: start 5000, pulse
    // 40 and 5020 points give 5019. The sum is made in 64 bits so it cannot overflow.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{fiberEnd.GetEventStart()} + parameters_.pulseSamples, int64_t{Count()} - 1));
}

bool CAutoSearchExecutor::RunFull(int32_t startIndex, CAutoSearchEventDetailMarker& fiberEnd,
                                  CAutoSearchEventDetailMarker* candidates, int32_t* slope, int32_t* curvature,
                                  const CAutoSearchExecutorParameters& parameters, bool flag)
{
    // The steps run from left to right and the first false one ends the run.
    return SetParameters(startIndex, candidates, fiberEnd, parameters) &&
           PrepareAndSearch(fiberEnd, slope, curvature, flag) && Finish(fiberEnd) && Complete(fiberEnd);
}

// Same sequence as RunFull with the first-pass search and finish in place of the full ones;
// Complete is shared.
bool CAutoSearchExecutor::RunFirstPass(int32_t startIndex, CAutoSearchEventDetailMarker& fiberEnd,
                                       CAutoSearchEventDetailMarker* candidates, int32_t* slope, int32_t* curvature,
                                       const CAutoSearchExecutorParameters& parameters, bool flag)
{
    if (!SetParameters(startIndex, candidates, fiberEnd, parameters)) {
        return false;
    }
    Prepare(fiberEnd, slope, curvature);
    SearchFirstPass(slope, curvature, fiberEnd, background_, flag);
    return FinishFirstPass(fiberEnd) && Complete(fiberEnd);
}

bool CAutoSearchExecutor::Prepare(const CAutoSearchEventDetailMarker& fiberEnd, int32_t* slope, int32_t* curvature)
{
    // Kept for SegmentZones, which reads the signals through these members; the caller's arrays
    // have to live as long as zones are cut.
    slope_ = slope;
    curvature_ = curvature;
    if (slope == nullptr || curvature == nullptr) {
        return false;
    }
    // Filled before the range checks, so a failed call leaves no signal of an earlier run behind.
    // Both arrays need kSignalLength entries.
    std::fill_n(slope, kSignalLength, kNoSignalValue);
    std::fill_n(curvature, kSignalLength, kNoSignalValue);
    const int32_t window = GetSlopeWindow(fiberEnd);
    const int32_t hi = GetSearchEnd(fiberEnd);
    const int32_t s = startIndex_;
    const int32_t n = Count();
    // The range test comes first in the chain, so the signals are built only for 0 <= s < hi < n
    // and a positive window.
    if (n < 1 || s < 0 || s >= n || s >= hi || hi >= n || window <= 0 ||
        !BuildSlopeSignals(parameters_.data, n, s, hi, window, slope, curvature)) {
        return false;
    }
    // The most frequent slope of the range; on a tie the larger one.
    std::array<int32_t, kExecutorBackgroundHigh - kExecutorBackgroundLow + 1> counts{};
    for (int32_t j = s; j < hi; ++j) {
        // Slopes outside the range are left out rather than moved to its edge. A slope of -35 is
        // counted in slot -35 + 2000 = 1965.
        if (slope[j] >= kExecutorBackgroundLow && slope[j] <= kExecutorBackgroundHigh) {
            ++counts[static_cast<size_t>(slope[j] - kExecutorBackgroundLow)];
        }
    }
    // Stays 0 when no slope can be chosen.
    background_ = 0;
    int32_t best = 0;
    for (int32_t v = kExecutorBackgroundLow + 1; v <= kExecutorBackgroundHigh; ++v) {
        const int32_t c = counts[static_cast<size_t>(v - kExecutorBackgroundLow)];
        // Going upwards with >= lets the later, larger slope win a tie: -40 and -35 with 12 points
        // each give -35. The test c > 0 keeps empty slots from matching the initial best of 0.
        if (c > 0 && c >= best) {
            best = c;
            background_ = v;
        }
    }
    return true;
}

int32_t CAutoSearchExecutor::ClassifySlope(int32_t x, int32_t y, int32_t rise, int32_t fall, int32_t curvature)
{
    return ClassifySlopePoint(x, y, rise, fall, curvature);
}

bool CAutoSearchExecutor::SegmentRuns(const int32_t* slope, const int32_t* curvature, int32_t rise, int32_t fall,
                                      int32_t curvatureLimit, int32_t first, int32_t end, int32_t at, bool join,
                                      int32_t joinClass, bool retry)
{
    if (runs_ == nullptr || at < 0 || at >= kRunCapacity) {
        return false;
    }
    // Runs are written from slot at onwards, with the capacity reduced by the same amount so that
    // the list's end is not passed. The end is cut to the trace length; first is handed on as
    // given.
    return SegmentSlopeRuns(slope, curvature, SlopeRunLimits{rise, fall, curvatureLimit}, first, std::min(end, Count()),
                            runs_ + at, kRunCapacity - at, join, joinClass, retry);
}

bool CAutoSearchExecutor::AppendRuns(const int32_t* slope, const int32_t* curvature, int32_t rise, int32_t fall,
                                     int32_t curvatureLimit, int32_t first, int32_t end, bool retry)
{
    const int32_t count = RunCount();
    // An empty list starts at slot 0 without joining, with class 7 as the join class.
    if (count == 0) {
        return SegmentRuns(slope, curvature, rise, fall, curvatureLimit, first, end, 0, false, 7, retry);
    }
    // Starts again at the last listed run, handing over its class with join set, so that a run
    // crossing the border between two calls can be continued. With 5 runs listed, the slot is 4.
    return SegmentRuns(slope, curvature, rise, fall, curvatureLimit, first, end, count - 1, true,
                       runs_[count - 1].GetClass(), retry);
}

int32_t CAutoSearchExecutor::RunCount() const
{
    if (runs_ == nullptr) {
        return 0;
    }
    int32_t i = 0;
    // The first empty entry ends the list; a full list has none and is stopped by the capacity.
    while (i < kRunCapacity && !runs_[i].IsEmpty()) {
        ++i;
    }
    return i;
}

void CAutoSearchExecutor::ResetRunList()
{
    if (runs_ != nullptr) {
        // Emptying the first entry is enough, because the walks stop at the first empty one.
        // Entries behind it keep their old contents, so indexes from RunCount() on carry no
        // meaning.
        runs_[0].Reset();
    }
}

const CDifferentialEventMarker& CAutoSearchExecutor::Run(int32_t i) const
{
    // Neighbours such as i - 1 or i + 1 can be asked for without a range check.
    return runs_ != nullptr && i >= 0 && i < kRunCapacity ? runs_[i] : kExecutorEmptyRun;
}

int32_t CAutoSearchExecutor::RunClass(int32_t i) const
{
    return Run(i).GetClass();
}

// Removes the runs marked with class 8, moving the others down in place and in order. The callers
// have to make sure runs_ is not null.
void CAutoSearchExecutor::CompactRuns(int32_t from)
{
    int32_t out = std::max(from, 0);
    int32_t in = out;
    for (; in < kRunCapacity && !runs_[in].IsEmpty(); ++in) {
        if (runs_[in].GetClass() != 8) {
            if (out != in) {
                runs_[out].CopyFrom(runs_[in]);
            }
            ++out;
        }
    }
    // Ends the shortened list: with 6 runs of which 2 are marked, slots 0 to 3 are kept and slot 4
    // is emptied. Without this, old copies at the tail would still be counted.
    if (out < kRunCapacity) {
        runs_[out].Reset();
    }
}

// Absorbs a short run lying between two runs of equal class. With a pulse of 40, class 1 at
// 100..140, class 7 at 141..155 and class 1 at 156..200 become one run 100..200, since the width
// 14 is within 40 / 2. The first and last runs of the list are not candidates, as they lack a
// neighbour on one side.
bool CAutoSearchExecutor::JoinAcross(bool tiny)
{
    const int32_t ps = parameters_.pulseSamples;
    // The walk stops at the first middle run whose successor is empty.
    for (int32_t i = 1; i + 1 < kRunCapacity && !runs_[i].IsEmpty() && !runs_[i + 1].IsEmpty(); ++i) {
        const CDifferentialEventMarker& middle = runs_[i];
        // Last minus first, so one less than the number of points: width 0 is a single point,
        // width 1 two points.
        const int64_t width = int64_t{middle.GetLastIndex()} - middle.GetFirstIndex();
        const int32_t c = middle.GetClass();
        // The tiny mode takes class 7 runs of up to two points and class 1 to 4 runs of one point;
        // the other mode takes class 7 runs of up to half a pulse.
        const bool joins = tiny ? (c == 7 && width <= 1) || (c >= 1 && c <= 4 && width == 0)
                                : c == 7 && width <= ps / 2;
        if (!joins) {
            continue;
        }
        int32_t before = i - 1;
        // Runs already absorbed are passed over, so the extended run before them can grow again in
        // the same walk.
        while (before >= 0 && runs_[before].GetClass() == 8) {
            --before;
        }
        CDifferentialEventMarker& after = runs_[i + 1];
        if (before < 0 || runs_[before].GetClass() != after.GetClass()) {
            continue;
        }
        runs_[before].SetLastIndex(after.GetLastIndex());
        // Marked rather than removed, so that the indexes stay valid during the walk; CompactRuns
        // clears them out afterwards.
        runs_[i].SetClass(8);
        after.SetClass(8);
    }
    CompactRuns(0);
    return true;
}

bool CAutoSearchExecutor::JoinShortRuns()
{
    if (runs_ == nullptr) {
        return false;
    }
    const int32_t n = Count();
    for (int32_t i = 0; i < kRunCapacity && !runs_[i].IsEmpty(); ++i) {
        // The list is cut to the trace before joining, so that no joined run takes over an end
        // beyond it. With 5000 points a run 4990..5010 ends at 4999, and one starting at 5000 ends
        // the list.
        if (runs_[i].GetFirstIndex() >= n) {
            runs_[i].Reset();
            break;
        }
        if (runs_[i].GetLastIndex() > n - 1) {
            runs_[i].SetLastIndex(n - 1);
        }
    }
    return JoinAcross(false);
}

bool CAutoSearchExecutor::JoinTinyRuns()
{
    // The null check belongs here because JoinAcross uses runs_ unchecked.
    return runs_ != nullptr && JoinAcross(true);
}

// Splits the slope into stretches lying above, below or on the background and rewrites it in
// place. A long stretch with a wide enough core gets a plateau 100 above or below the background;
// any other is set to the background. With background -35, up 60 and a pulse of 40, a rising
// stretch needs 39 points and a core of 19 between its first and last value of at least 25; the
// plateau is 65.
void CAutoSearchExecutor::FlattenSlope(int32_t* slope, int32_t first, int32_t end, int32_t count, int32_t background,
                                       int32_t up, int32_t down) const
{
    if (slope == nullptr) {
        return;
    }
    const int32_t ps = parameters_.pulseSamples;
    const int32_t from = std::max(first, 0);
    const int32_t stop = std::clamp(end, 0, kSignalLength);
    // Stretches have to begin before stop but are followed up to this limit, so one that crosses
    // end is judged by more of its length.
    const int32_t limit = std::clamp(std::max(end, count), 0, kSignalLength);
    const auto side = [&](int32_t j) { return slope[j] > background ? 1 : slope[j] < background ? -1 : 0; };
    int32_t i = from;
    while (i < stop) {
        const int32_t sign = side(i);
        int32_t j = i + 1;
        while (j < limit && side(j) == sign) {
            ++j;
        }
        // The core: from the first to the last point beyond the threshold.
        int32_t coreFirst = -1;
        int32_t coreLast = -1;
        if (sign != 0 && j - i >= ps - 1) {
            const int64_t threshold = sign > 0 ? int64_t{background} + up : int64_t{background} - down;
            for (int32_t k = i; k < j; ++k) {
                // Just the first and last point beyond the threshold are noted; weaker points
                // between them still count towards the core's width.
                if (sign > 0 ? slope[k] >= threshold : slope[k] <= threshold) {
                    coreFirst = coreFirst < 0 ? k : coreFirst;
                    coreLast = k;
                }
            }
        }
        if (coreFirst >= 0 && coreLast - coreFirst + 1 >= ps / 2 - 1) {
            std::fill(slope + coreFirst, slope + coreLast, background + sign * 100);
        } else {
            std::fill(slope + i, slope + j, background);
        }
        i = j;
    }
}

const CAutoSearchExecutor::ThresholdTable& CAutoSearchExecutor::CoarseThresholds(int32_t wavelength,
                                                                                  int32_t pulseWidth)
{
    return PickExecutorTable(wavelength, pulseWidth, kExecutorCoarseLongWavelength, kExecutorCoarseLong,
                             kExecutorCoarseMedium, kExecutorCoarseShort);
}

const CAutoSearchExecutor::ThresholdTable& CAutoSearchExecutor::FineThresholds(int32_t wavelength, int32_t pulseWidth)
{
    return PickExecutorTable(wavelength, pulseWidth, kExecutorFineLongWavelength, kExecutorFineLong,
                             kExecutorFineMedium, kExecutorFineShort);
}

// Cuts the trace into runs with one or two sets of limits and appends them to the run list. The
// fall addends come from the caller, which may have changed them; the other limits are taken from
// the table.
bool CAutoSearchExecutor::SegmentZones(const ThresholdTable& table, int32_t fallOne, int32_t fallTwo,
                                       const CAutoSearchEventDetailMarker& fiberEnd, bool secondZone)
{
    const int32_t ps = parameters_.pulseSamples;
    const int32_t s = startIndex_;
    const int64_t endStart = fiberEnd.GetEventStart();
    // The zone ends behind the first point below the first row's level; a
    // start already below it does not end the zone within a pulse.
    int64_t from = std::max(ps, s);
    if (Level(s) < table.first.zoneLevel) {
        from = std::max<int64_t>(from, int64_t{s} + ps + 1);
    }
    const int64_t scanEnd = std::min<int64_t>(endStart, Count());
    int64_t zoneEnd = -1;
    for (int64_t i = std::max<int64_t>(from, 0); i < scanEnd; ++i) {
        if (Level(static_cast<int32_t>(i)) < table.first.zoneLevel) {
            zoneEnd = i + 1;
            break;
        }
    }
    const bool below = zoneEnd >= 0;
    if (!below) {
        // The level does not drop below the limit, so the first zone covers everything up to the
        // fibre end.
        zoneEnd = endStart + 2;
    }
    // Index sums are made in 64 bits and brought back to 0 .. kSignalLength here, so that a large
    // fibre-end index cannot overflow.
    const auto clampEnd = [](int64_t e) { return static_cast<int32_t>(std::clamp<int64_t>(e, 0, kSignalLength)); };
    const int32_t rise = background_ + table.first.riseAddend;
    // The fall limit is a magnitude, hence the absolute value: background -35 with addends of 100
    // gives rise 65 and fall 135.
    const int32_t fall = std::abs(background_) + fallOne;
    // The first zone's end is set two points past the second zone's start: a first low point at
    // 3000 gives zone end 3001, the first zone is passed the end 3003 and the second begins at
    // 3001.
    if (!AppendRuns(slope_, curvature_, rise, fall, table.first.curvature, s, clampEnd(zoneEnd + 2), false)) {
        return false;
    }
    // When the level dropped but no second zone is wanted, the part behind the first zone gets no
    // runs.
    if (!below || !secondZone) {
        return true;
    }
    return AppendRuns(slope_, curvature_, background_ + table.second.riseAddend, std::abs(background_) + fallTwo,
                      table.second.curvature, clampEnd(zoneEnd), clampEnd(endStart + 2), false);
}

bool CAutoSearchExecutor::SegmentByZones(const CAutoSearchEventDetailMarker& fiberEnd, bool secondZone)
{
    const ThresholdTable& table = CoarseThresholds(parameters_.wavelength, parameters_.pulseWidth);
    // AppendRuns continues whatever is listed, so the runs of an earlier call have to go first.
    ResetRunList();
    int32_t fallOne = table.first.fallAddend;
    int32_t fallTwo = table.second.fallAddend;
    if (parameters_.pulseWidth == 100 && parameters_.acquisitionParameterMode == 1) {
        // Multiplied before dividing, since 95 / 100 would be 0 in integers: 100 becomes 95. The
        // second zone then uses the same addend in place of its own.
        fallOne = fallOne * 95 / 100;
        fallTwo = fallOne;
    }
    const int32_t averages = parameters_.averageCount;
    const int32_t pulse = parameters_.pulseWidth;
    // Long averaging adds the second zone even if the caller did not ask for it. Up to 2048
    // averages it does not apply; up to 4096 the pulse has to exceed 999; above that a pulse over
    // 999 is enough, and one from 51 to 999 also needs a nonzero extraShortA.
    const bool averageRule =
        averages > 2048 && ((averages <= 4096 && pulse > 999) ||
                            (averages > 4096 && pulse > 50 && (pulse > 999 || parameters_.extraShortA != 0)));
    return SegmentZones(table, fallOne, fallTwo, fiberEnd, secondZone || averageRule);
}

int32_t CAutoSearchExecutor::ReflectionRiseLimit(int32_t pulseWidth)
{
    // Shorter pulses get a higher limit: 499 gives 450, 500 gives 400 and 1000 gives 250.
    return pulseWidth >= 1000 ? 250 : pulseWidth >= 500 ? 400 : 450;
}

// Finds the m-th largest and m-th smallest of values[first] .. values[last], both ends included,
// so that single outliers do not count. For 9, 2, 7, 4, 5 and m = 2 the upper is 7 and the lower
// 4. Both are 0 when there is nothing to look at; the indexes have to lie inside the array.
void CAutoSearchExecutor::ExtremeValues(const int32_t* values, int32_t first, int32_t last, int32_t m, int32_t& upper,
                                        int32_t& lower)
{
    upper = 0;
    lower = 0;
    m = std::min(m, kExecutorMaxExtremes);
    if (values == nullptr || m <= 0 || first > last) {
        return;
    }
    // Two heaps of at most m values: the largest with the smallest of them
    // on top, the smallest with the largest of them on top.
    std::array<int32_t, kExecutorMaxExtremes> high{};
    std::array<int32_t, kExecutorMaxExtremes> low{};
    int32_t kept = 0;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t v = values[i];
        // The first m values go into both heaps. With fewer than m values this is all that
        // happens, and upper ends as their smallest and lower as their largest.
        if (kept < m) {
            high[static_cast<size_t>(kept)] = v;
            low[static_cast<size_t>(kept)] = v;
            ++kept;
            std::push_heap(high.begin(), high.begin() + kept, std::greater<>());
            std::push_heap(low.begin(), low.begin() + kept);
            continue;
        }
        if (v > high[0]) {
            // pop_heap moves the smallest kept value to the back, where the new one replaces it;
            // push_heap then restores the order.
            std::pop_heap(high.begin(), high.begin() + kept, std::greater<>());
            high[static_cast<size_t>(kept) - 1] = v;
            std::push_heap(high.begin(), high.begin() + kept, std::greater<>());
        }
        if (v < low[0]) {
            std::pop_heap(low.begin(), low.begin() + kept);
            low[static_cast<size_t>(kept) - 1] = v;
            std::push_heap(low.begin(), low.begin() + kept);
        }
    }
    upper = high[0];
    lower = low[0];
}

CAutoSearchExecutor::SectionRecord CAutoSearchExecutor::ReadSection(int32_t i) const
{
    SectionRecord record;
    if (sections_ == nullptr || i < 0 || i >= kSectionRecords) {
        return record;
    }
    std::array<int32_t, 4> values{};
    // Copied bytewise because the buffer is a plain uint8_t array that need not be aligned for
    // int32_t. Record 3 begins at byte 84.
    std::memcpy(values.data(), sections_ + static_cast<size_t>(i) * kExecutorSectionFields * sizeof(int32_t),
                sizeof(values));
    return SectionRecord{values[0], values[1], values[2], values[3]};
}

void CAutoSearchExecutor::WriteSection(int32_t i, const SectionRecord& record)
{
    if (sections_ == nullptr || i < 0 || i >= kSectionRecords) {
        return;
    }
    const std::array<int32_t, 4> values{record.start, record.end, record.upper, record.lower};
    // The last three fields of the record keep their contents.
    std::memcpy(sections_ + static_cast<size_t>(i) * kExecutorSectionFields * sizeof(int32_t), values.data(),
                sizeof(values));
}

void CAutoSearchExecutor::ClearSections()
{
    if (sections_ != nullptr) {
        // Bytes of 0xFF make every int32_t field -1, so a cleared record reads as start -1 and end
        // -1.
        std::memset(sections_, 0xFF, static_cast<size_t>(kSectionRecords) * kExecutorSectionFields * sizeof(int32_t));
    }
}

int32_t CAutoSearchExecutor::Count() const
{
    // Limited to kSignalLength as well, so an index below Count() fits both the trace and the
    // signal arrays. Without data it is 0 whatever count says.
    return parameters_.data == nullptr ? 0 : std::clamp(parameters_.count, 0, kSignalLength);
}

int32_t CAutoSearchExecutor::Level(int32_t i) const
{
    const int32_t n = Count();
    // An index outside the trace reads the nearest end point, so SegmentZones can ask for the
    // start level without a check.
    return n > 0 ? parameters_.data[std::clamp(i, 0, n - 1)] : 0;
}

int32_t CAutoSearchExecutor::ClampToTrace(int32_t i) const
{
    // An empty trace also gives 0, which is then not a valid index.
    return std::clamp(i, 0, std::max(Count() - 1, 0));
}

int32_t CAutoSearchExecutor::IndexOfMaximum(int32_t a, int32_t b) const
{
    // Both ends are included and the first of equal maxima wins. If b lies before a, the clamped a
    // is returned; on an empty trace both become 0 and the data is not touched.
    const int32_t first = ClampToTrace(a);
    const int32_t last = ClampToTrace(b);
    int32_t best = first;
    for (int32_t i = first + 1; i <= last; ++i) {
        if (parameters_.data[i] > parameters_.data[best]) {
            best = i;
        }
    }
    return best;
}

int32_t CAutoSearchExecutor::CountEvents(const CAutoSearchEventDetailMarker* list)
{
    int32_t i = 0;
    // A null list counts as empty. A list without an empty entry has to hold at least kMaxEvents
    // markers.
    while (list != nullptr && i < kMaxEvents && !list[i].IsEmpty()) {
        ++i;
    }
    return i;
}
