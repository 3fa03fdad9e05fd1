// Event detection of CAutoSearchKM5500 without the executors: reflections
// from triples of extremum segments confirmed by the slope classes of a
// window about them, steps where a segment or a run pattern shows one, and
// the loss steps at the falls of the class rules.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/markers/MaxMinEventMarker.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reads the runs of a class table: class -1 is the terminator, -2 lies
// beyond the table's room (the walk ran off the table).
class KM5500RunReader {
public:
    KM5500RunReader(const CDifferentialEventMarker* runs, int32_t capacity) : runs_(runs), capacity_(capacity) {}

    int32_t Class(int32_t k) const { return k >= 0 && k < capacity_ ? runs_[k].GetClass() : -2; }
    int32_t First(int32_t k) const { return k >= 0 && k < capacity_ ? runs_[k].GetFirstIndex() : -1; }
    int32_t Last(int32_t k) const { return k >= 0 && k < capacity_ ? runs_[k].GetLastIndex() : -1; }
    // Both ends count, so a run 5..7 has length 3. An index outside the table gives 1, hence
    // callers look at the class first.
    int32_t Length(int32_t k) const { return Last(k) - First(k) + 1; }

private:
    const CDifferentialEventMarker* runs_;
    int32_t capacity_;
};

constexpr int32_t kKM5500Terminator = -1;

} // namespace

// Classifies the slopes between the first segment's minimum and the third segment's end, then
// tries each run as the start of a reflection pattern. It overwrites the slope profiles and class
// table 2 in the work area, so whatever they held before is lost.
bool CAutoSearchKM5500::IsClassWindowReflection(const CMaxMinEventMarker* table, int32_t i)
{
    if (!work_ || table == nullptr || i < 0 || i + 2 >= kExtremumTableSize) {
        return false;
    }
    const int32_t a = table[i].GetMinimumIndex();
    const int32_t e = table[i + 2].GetEndIndex();
    if (!AreIndexesValid({a, e}) || a >= e) {
        return false;
    }
    // The smoothing width is a quarter of the pulse or of the window, whichever is smaller, and at
    // least 1: 40 pulse samples and a window of 100 give 10, a window of 20 gives 5.
    const int32_t w = std::max(std::min(pulseSamples_ / 4, (e - a) / 4), 1);
    CAutoSearchKM5500Work& work = *work_;
    CDifferentialEventMarker* runs = work.ClassTable2();
    if (!BuildSlopeProfiles(a, e, w) ||
        !BuildClassRuns(work.slopeProfile.data(), work.curvatureProfile.data(), 10, 20, 7, a,
                        static_cast<int32_t>(std::min<int64_t>(int64_t{e} + 2, SampleCount())), runs,
                        kClassTable2Capacity, false, -1)) {
        return false;
    }
    // A short pulse leaves too few samples for the full run sequence, so the looser rise pattern
    // is used for it.
    const bool shortPulse = pulseSpan_ < 5 || (GetPulseWidth() <= 10 && pulseSpan_ <= 5);
    for (int32_t k = 0; k < kClassTable2Capacity && !runs[k].IsEmpty(); ++k) {
        if (shortPulse ? IsRisePattern(runs, k) : IsReflectionRunPattern(runs, k)) {
            return true;
        }
    }
    return false;
}

// Accepts a class-1 run followed by a rise, a fall and a tail, if the whole is long enough. The
// sequence 1, 2, 7, 3, 6, 4 passes: the bend at 2 ends the rise, 7 is skipped, 3 ends the fall,
// and the tail runs on to the end of the class-4 run.
bool CAutoSearchKM5500::IsRisePattern(const CDifferentialEventMarker* runs, int32_t a) const
{
    const KM5500RunReader t(runs, ClassTableCapacity(runs));
    if (t.Class(a) != 1) {
        return false;
    }
    // The rise.
    int32_t k = a + 1;
    for (;;) {
        const int32_t c = t.Class(k);
        if (c == 2) {
            // A bend followed directly by another class-1 run is a rise in two stages, so the scan
            // goes on.
            if (t.Class(k + 1) == 1) {
                k += 2;
                continue;
            }
            ++k; // the fall starts behind the bend
            break;
        }
        // k is not advanced, because the fall scan has to see this class-3 run itself.
        if (c == 3) {
            break;
        }
        if (c == 5 || c == 7) {
            ++k;
            continue;
        }
        return false;
    }
    // The fall, up to and past its first class-3 run.
    for (;;) {
        const int32_t c = t.Class(k);
        if (c == 7 || c == 5 || c == 6) {
            ++k;
            continue;
        }
        if (c == 3) {
            ++k;
            break;
        }
        return false;
    }
    // The tail, up to a class-4 run or the terminator.
    int32_t end = 0;
    for (;; ++k) {
        const int32_t c = t.Class(k);
        if (c == -2) {
            return false;
        }
        if (c == kKM5500Terminator) {
            // No class-4 run follows, so the pattern ends one sample behind the last run, clamped
            // to the trace.
            end = ClampIndex(t.Last(k - 1) + 1);
            break;
        }
        if (c == 4) {
            end = t.Last(k);
            break;
        }
    }
    // The required length is one pulse, or a third of it if the pulse span is below that third.
    // With 30 pulse samples a span of 8 requires 10, and a span of 12 requires 30.
    int32_t threshold = pulseSamples_;
    if (pulseSpan_ < pulseSamples_ / 3) {
        threshold = pulseSamples_ / 3;
    }
    if (GetUnitClass(GetUnitCode()) == 2 && pulseSpan_ <= 1) {
        threshold = std::max(threshold - 2, 3);
    }
    return int64_t{end} - t.First(a) >= threshold;
}

// The stricter pattern for longer pulses. The rise must end in a class-2 bend, the fall must reach
// a class-4 run or a zero level, and the tail must come back near the level of the start. Running
// off the table ends in false, since -2 fits none of the accepted classes.
bool CAutoSearchKM5500::IsReflectionRunPattern(const CDifferentialEventMarker* runs, int32_t a) const
{
    const KM5500RunReader t(runs, ClassTableCapacity(runs));
    if (!(t.Class(a) == 1 || (t.Class(a) == 7 && t.Class(a + 1) == 2))) {
        return false;
    }
    // The rise, then the fall scan behind its bend.
    int32_t k = a + 1;
    for (;;) {
        const int32_t c = t.Class(k);
        if (c == 2 && t.Class(k + 1) == 1) {
            k += 2;
            continue;
        }
        if (c == 2) {
            ++k;
            for (;;) {
                const int32_t f = t.Class(k);
                if (f == 7 || f == 5 || f == 6) {
                    ++k;
                    continue;
                }
                if (f == 3) {
                    // A class-3 run of a single sample may be a ripple on the top, so it ends the
                    // fall scan only if a class-4 run follows directly.
                    const bool stops = t.Length(k) > 1 || t.Class(k + 1) == 4;
                    ++k;
                    if (stops) {
                        break;
                    }
                    continue;
                }
                return false;
            }
            break;
        }
        if (c == 5 || c == 7) {
            ++k;
            continue;
        }
        return false;
    }
    // Down to a class-4 run, or a terminator right on a zero sample.
    int32_t zeroEnd = -1;
    for (;;) {
        const int32_t c = t.Class(k);
        if (c == 6 || c == 7 || c == 3) {
            ++k;
            continue;
        }
        if (c == 4) {
            break;
        }
        if (c == kKM5500Terminator) {
            const int32_t x = ClampIndex(t.Last(k - 1) + 1);
            // The window ended before the fall levelled out. That is accepted only if the lowest
            // sample just before the end of the runs is zero, which means the trace has dropped
            // out completely.
            const int32_t n = FindMinimumIndexInRange(std::max(x - 3, 0), x);
            if (SampleAt(n) != 0) {
                return false;
            }
            zeroEnd = n;
            break;
        }
        return false;
    }
    if (zeroEnd < 0) {
        // Behind the class-4 end: the rest of the fall, then the tail up to
        // where the level is back near the start's.
        ++k;
        while ((t.Class(k - 1) == 4 && t.Class(k) == 3) || t.Class(k) == 6 || t.Class(k) == 4) {
            ++k;
        }
        const int32_t startLevel = SampleAt(t.First(a));
        for (;;) {
            const int32_t c = t.Class(k);
            // The look at the following run keeps k on a real run, so that its last sample can
            // serve as the end.
            if (!(c == 6 || c == 4 || c == 3 || c == 7) || t.Class(k + 1) < 0) {
                break;
            }
            // From a start level of 20000 the tail ends at the first class-4 or class-7 run whose
            // last sample is at 24999 or lower.
            if ((c == 4 || c == 7) && SampleAt(t.Last(k)) <= int64_t{startLevel} + 4999) {
                break;
            }
            ++k;
        }
        if (t.Class(k) < 0) {
            return false;
        }
    }
    const int32_t end = zeroEnd >= 0 ? zeroEnd : t.Last(k);
    // A pulse span below half a pulse halves the required length: 40 pulse samples and a span of
    // 15 require 20.
    const int32_t threshold = pulseSpan_ < pulseSamples_ / 2 ? pulseSamples_ / 2 : pulseSamples_;
    return int64_t{end} - t.First(a) >= threshold;
}

// Weighs a candidate against the noise profile at its own ends. The work area must exist, since
// the smoothed trace is read from it without a test.
bool CAutoSearchKM5500::IsAboveLocalNoise(const CAutoSearchEventMarker& r) const
{
    const uint16_t* noise = GetNoiseProfile();
    const uint16_t* d = Samples();
    const int32_t s = r.GetEventStart();
    const int32_t e = r.GetEventEnd();
    if (noise == nullptr || !AreIndexesValid({s, e, r.GetPeakIndex()})) {
        return false;
    }
    const int32_t peak = d[r.GetPeakIndex()];
    const int32_t n = noise[s];
    // Both conditions are needed to reject. With noise 100 at both ends, a peak 350 above the
    // start and 80 above the end fails, while 350 and 120 go on to the next tests.
    if (peak - d[s] < 4 * n && peak - d[e] < noise[e]) {
        return false;
    }
    if (peak >= n + work_->smoothedTrace[static_cast<size_t>(s)]) {
        return true;
    }
    const int32_t from = std::max(s - pulseSamples_, 0);
    // Last chance for a low peak: it counts if the pulse before the start holds no sample more
    // than 500 above the start level.
    return std::none_of(d + from, d + s, [&](uint16_t v) { return v > d[s] + 500; });
}

bool CAutoSearchKM5500::HasSignalAtStart(const CAutoSearchEventMarker& r) const
{
    return !r.IsEmpty() && IsIndexValid(r.GetEventStart()) && Samples()[r.GetEventStart()] != 0;
}

// Turns three neighbouring segments into one candidate with its extent, peak, kind and grade. r is
// cleared first and is empty again on each failure, so a caller that wants to keep the old content
// has to save it.
bool CAutoSearchKM5500::BuildTripleCandidate(CAutoSearchEventDetailMarker& r, int32_t tripleClass,
                                             const CMaxMinEventMarker* table, int32_t i) const
{
    r.Reset();
    if (table == nullptr || i < 0 || i + 2 >= kExtremumTableSize) {
        return false;
    }
    const CMaxMinEventMarker& b = table[i + 1];
    int32_t start = ReflectionStart(table[i], b);
    const int32_t end = ReflectionEnd(b, table[i + 2]);
    if (!AreIndexesValid({start, end})) {
        return false;
    }
    // The start moves forward over a flat stretch towards the maximum, which is why the order of
    // start and end is tested only afterwards.
    start = ExtendFlatForward(start, b.GetMaximumIndex());
    if (!IsIndexValid(start) || start > end) {
        return false;
    }
    r.SetEventStart(start);
    r.SetEventEnd(end);
    SetPeakToMaximum(r);
    if (tripleClass == 2) {
        // A step needs a flat stretch of one pulse before it.
        const uint16_t* d = Samples();
        const int32_t from = std::max(start - pulseSamples_, 0);
        // One sample that differs by more than 200 from the start level is enough to refuse the
        // step. At start 0 the stretch is empty and counts as flat.
        if (std::any_of(d + from, d + start, [&](uint16_t v) { return std::abs(v - d[start]) > 200; })) {
            r.Reset();
            return false;
        }
        r.SetKind(CAutoSearchEventMarker::kLossStep);
        r.SetGrade(3);
    } else {
        r.SetKind(CAutoSearchEventMarker::kReflective);
        r.SetGrade(5);
    }
    if (!HasSignalAtStart(r) || !IsAboveLocalNoise(r)) {
        r.Reset();
        return false;
    }
    return true;
}

bool CAutoSearchKM5500::BuildReflectionCandidate(CAutoSearchEventDetailMarker& r, const CMaxMinEventMarker* table,
                                                 int32_t i) const
{
    return BuildTripleCandidate(r, 1, table, i);
}

bool CAutoSearchKM5500::MergeTripleCandidate(CAutoSearchEventDetailMarker* list, const CMaxMinEventMarker* table,
                                             int32_t i, int32_t count) const
{
    if (list == nullptr || table == nullptr || i < 0 || i + 2 >= kExtremumTableSize) {
        return false;
    }
    count = std::clamp(count, 0, kMaxCandidates);
    const int32_t b = table[i + 1].GetMaximumIndex();
    int32_t k = 0;
    // The list is searched by peak, so an equal peak means the same reflection found in both
    // extremum tables.
    while (k < count && !list[k].IsEmpty() && list[k].GetPeakIndex() < b) {
        ++k;
    }
    if (k < count && !list[k].IsEmpty() && list[k].GetPeakIndex() == b) {
        CAutoSearchEventDetailMarker& entry = list[k];
        // The existing entry is looked at again only if it is longer than the new triple by at
        // least the pulse span: with a triple end of 150 and a span of 10, from an end of 160 on.
        if (int64_t{entry.GetEventEnd()} < int64_t{table[i + 2].GetEndIndex()} + pulseSpan_) {
            return false;
        }
        CAutoSearchEventDetailMarker saved;
        // The attempt below writes straight into the entry and clears it on failure, so the old
        // content is needed to restore it.
        saved.CopyFrom(entry);
        const int32_t oldEnd = ClampIndex(saved.GetEventEnd());
        if (!BuildReflectionCandidate(entry, table, i)) {
            entry.CopyFrom(saved);
            return false;
        }
        // The shorter candidate stays when the trace rises again behind it.
        const int32_t needed = std::max(pulseSpan_ / 2, 1);
        const int32_t newEnd = entry.GetEventEnd();
        const int32_t level = SampleAt(newEnd);
        int32_t higher = 0;
        for (int32_t x = newEnd + 1; x <= oldEnd; ++x) {
            // The higher samples are counted over the whole stretch and need not be adjacent.
            // Enough of them show that something else begins behind the shorter end, so the old
            // end reached too far.
            if (SampleAt(x) > level && ++higher >= needed) {
                return true;
            }
        }
        entry.CopyFrom(saved);
        return false;
    }
    CAutoSearchEventDetailMarker empty;
    if (!InsertCandidateAt(list, k, empty, count)) {
        return false;
    }
    if (BuildReflectionCandidate(list[k], table, i)) {
        return true;
    }
    RemoveCandidate(list, k, count);
    return false;
}

// Looks for a fall from run first on and returns its run range in first and last. On failure last
// is the run where the search gave up, which SearchRunPattern uses to go on behind it.
bool CAutoSearchKM5500::FindFallRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const
{
    const KM5500RunReader t(runs, ClassTableCapacity(runs));
    int32_t k = std::max(first, 0);
    for (;; ++k) {
        const int32_t c = t.Class(k);
        if (c < 0 || c == 3 || (c == 6 && (t.Class(k + 1) == 3 || t.Class(k + 1) == 4))) {
            break;
        }
    }
    first = k;
    last = k;
    // A class-4 run normally needs more than three samples to end the fall. For short pulses that
    // would be asking too much, so any class-4 run will do.
    const bool anyClass4Ends = pulseSamples_ <= 16 || pulseSpan_ <= 10;
    for (;; ++k) {
        const int32_t c = t.Class(k);
        if (c < 0 || (c == 4 && (t.Length(k) > 3 || anyClass4Ends))) {
            break;
        }
        if (c != 6 && c != 3 && c != 4) {
            last = k;
            return false;
        }
    }
    last = k;
    if (t.Class(k) == -2) {
        return false;
    }
    if (t.Class(k) == kKM5500Terminator) {
        return false;
    }
    int32_t j = k + 1;
    // The fall is still flattening in these runs, so they belong to the event and move its end
    // back.
    while (t.Class(j) == 6 || t.Class(j) == 4) {
        ++j;
    }
    last = j - 1;
    return IsWidthPlausible(t.Last(last) - t.First(first));
}

// The mirror image of the fall search: class 1 opens, classes 5 and 1 may continue, class 2
// closes, and further runs of classes 5 and 2 are added. The meaning of last on failure is the
// same.
bool CAutoSearchKM5500::FindRiseRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const
{
    const KM5500RunReader t(runs, ClassTableCapacity(runs));
    int32_t k = std::max(first, 0);
    while (t.Class(k) >= 0 && t.Class(k) != 1) {
        ++k;
    }
    first = k;
    last = k;
    for (;; ++k) {
        const int32_t c = t.Class(k);
        if (c < 0 || c == 2) {
            break;
        }
        if (c != 5 && c != 1) {
            last = k;
            return false;
        }
    }
    last = k;
    if (t.Class(k) < 0) {
        return false;
    }
    int32_t j = k + 1;
    while (t.Class(j) == 5 || t.Class(j) == 2) {
        ++j;
    }
    last = j - 1;
    return IsWidthPlausible(t.Last(last) - t.First(first));
}

bool CAutoSearchKM5500::SearchFallRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const
{
    return SearchRunPattern(runs, first, last, true);
}

bool CAutoSearchKM5500::SearchRiseRuns(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last) const
{
    return SearchRunPattern(runs, first, last, false);
}

// Repeats the single search until a pattern fits or the runs end. first and last are written only
// on success, so the caller's values survive a failure.
bool CAutoSearchKM5500::SearchRunPattern(const CDifferentialEventMarker* runs, int32_t& first, int32_t& last,
                                         bool fall) const
{
    const KM5500RunReader t(runs, ClassTableCapacity(runs));
    // Each attempt starts behind the last run of the one before.
    int32_t start = 0;
    while (start < 100) {
        int32_t f = start;
        int32_t l = start;
        if (fall ? FindFallRuns(runs, f, l) : FindRiseRuns(runs, f, l)) {
            first = f;
            last = l;
            return true;
        }
        // The search gave up at the terminator or beyond the table, so no later start can succeed.
        if (t.Class(l) < 0) {
            break;
        }
        // The second term guarantees progress of at least one run per attempt, so the loop always
        // ends.
        start = std::max(l + 1, start + 1);
    }
    return false;
}

// An event has to vary at least twice as much as the trace on either side of it. With deviations
// 40 on the left and 30 on the right, 80 in the event passes and 79 does not.
bool CAutoSearchKM5500::IsNoiseRatioHigh(const CAutoSearchEventMarker& r, int32_t from, int32_t to) const
{
    const uint16_t* d = Samples();
    const int32_t s = r.GetEventStart();
    const int32_t e = r.GetEventEnd();
    if (d == nullptr || from < 0 || from >= to || to >= SampleCount() || !AreIndexesValid({s, e})) {
        return false;
    }
    const int32_t half = pulseSamples_ / 2;
    // The right side reaches to the window's end but covers at least half a pulse, as far as the
    // trace allows.
    const int32_t rightEnd = int64_t{to} - e < half ? ClampIndex(e + half) : ClampIndex(to);
    int32_t left = 0;
    int32_t right = 0;
    int32_t centre = 0;
    if (!averageDeviation_.MeanAbsoluteDeviation(ClampIndex(s - half), s, d, left) ||
        !averageDeviation_.MeanAbsoluteDeviation(e, rightEnd, d, right) ||
        !averageDeviation_.MeanAbsoluteDeviation(s, e, d, centre)) {
        return false;
    }
    return centre >= 2 * int64_t{left} && centre >= 2 * int64_t{right};
}

// Classifies the slopes around one segment and takes the first fall or rise that stands out from
// its surroundings. It works in class table 1 and so leaves table 2 alone, but it does overwrite
// the slope profiles. r is empty whenever the result is false.
bool CAutoSearchKM5500::BuildStepCandidate(const CMaxMinEventMarker& segment, CAutoSearchEventDetailMarker& r)
{
    r.Reset();
    if (!work_ || SampleCount() < 2) {
        return false;
    }
    const int64_t ps = pulseSamples_;
    int64_t a = int64_t{segment.GetStartIndex()} - ps / 2;
    int64_t b = int64_t{segment.GetEndIndex()} + ps / 2;
    // The window is at least two pulses wide. With 20 pulse samples, segment 100..110 gives
    // 90..120, which is too narrow and becomes 85..125 around the middle 105.
    if (b - a < 2 * ps) {
        const int64_t middle = (a + b) / 2;
        a = middle - ps;
        b = middle + ps;
    }
    // The clamp comes before the cast so that the 64-bit value fits into 32 bits; ClampIndex then
    // brings it into the trace.
    const int32_t from = ClampIndex(static_cast<int32_t>(std::clamp<int64_t>(a, -1, kMaxPoints)));
    const int32_t to = ClampIndex(static_cast<int32_t>(std::clamp<int64_t>(b, -1, kMaxPoints)));
    const int32_t w = std::max(std::min(pulseSamples_ / 4, (to - from) / 4), 1);
    CAutoSearchKM5500Work& work = *work_;
    CDifferentialEventMarker* runs = work.ClassTable1();
    if (!BuildSlopeProfiles(from, to, w) ||
        !BuildClassRuns(work.slopeProfile.data(), work.curvatureProfile.data(), 10, 10, 12, from,
                        static_cast<int32_t>(std::min<int64_t>(int64_t{to} + 2, SampleCount())), runs,
                        kClassTable1Capacity, false, -1)) {
        return false;
    }
    int32_t first = 0;
    int32_t last = 0;
    // The fall is searched first, so a window that shows both a fall and a rise gives a loss step.
    if (SearchFallRuns(runs, first, last)) {
        r.SetKind(CAutoSearchEventMarker::kLossStep);
    } else if (SearchRiseRuns(runs, first, last)) {
        r.SetKind(CAutoSearchEventMarker::kGain);
    } else {
        return false;
    }
    r.SetEventStart(runs[first].GetFirstIndex());
    r.SetEventEnd(runs[last].GetLastIndex());
    r.SetGrade(1);
    if (IsNoiseRatioHigh(r, from, to) && SampleAt(r.GetEventStart()) != 0) {
        SetPeakToMaximum(r);
        return true;
    }
    r.Reset();
    return false;
}

// Fills the list from the coarse extrema and then adds reflections from the fine ones. Segments
// that end behind limit stop the walk. The list needs kMaxCandidates + 1 entries, because entry n
// is cleared even when n has reached the maximum.
bool CAutoSearchKM5500::DetectFromExtrema(CAutoSearchEventDetailMarker* list, int32_t limit)
{
    if (list == nullptr || !work_) {
        return false;
    }
    const CMaxMinEventMarker* coarse = work_->tables->coarseExtremumTable.data();
    const CMaxMinEventMarker* fine = work_->tables->fineExtremumTable.data();
    int32_t n = 0;
    for (int32_t i = 0; i < kExtremumTableSize && coarse[i].GetKind() != -1 && coarse[i].GetEndIndex() <= limit &&
                        n < kMaxCandidates;
         ++i) {
        const int32_t c = ClassifyTriple(coarse, i);
        if (c != 1 && c != 2) {
            continue;
        }
        // The candidate is built directly in slot n. If that fails the slot is empty again and n
        // stays, so the step attempt can use it.
        if (IsClassWindowReflection(coarse, i) && BuildTripleCandidate(list[n], c, coarse, i)) {
            ++n;
        } else if (c == 2) {
            CAutoSearchEventDetailMarker step;
            if (BuildStepCandidate(coarse[i + 1], step)) {
                const int32_t s = step.GetEventStart();
                const int32_t level = SampleAt(s);
                bool flat = true;
                // A step from the run pattern must meet the same condition as one from a triple:
                // one pulse before it within 200 of its start level. Only then does its grade rise
                // from 1 to 3.
                for (int32_t k = std::max(s - pulseSamples_, 0); k < s && flat; ++k) {
                    flat = std::abs(SampleAt(k) - level) <= 200;
                }
                if (flat) {
                    step.SetGrade(3);
                    list[n].CopyFrom(step);
                    ++n;
                }
            }
        }
    }
    // The merge below walks to the first empty entry, so the list has to be terminated here or old
    // entries would be taken for new ones.
    list[n].Reset();
    for (int32_t j = 0;
         j < kExtremumTableSize && fine[j].GetKind() != -1 && fine[j].GetEndIndex() <= limit && n < kMaxCandidates;
         ++j) {
        if (IsReflectionTriple(fine, j) && IsClassWindowReflection(fine, j) &&
            MergeTripleCandidate(list, fine, j, kMaxCandidates)) {
            ++n;
        }
    }
    list[n].Reset();
    return true;
}

// Detection uses a list of its own in the work area, so the candidates already in target are not
// overwritten but compete with the new ones under the merge rules.
bool CAutoSearchKM5500::DetectExtremumCandidates(CAutoSearchEventDetailMarker* target, int32_t limit)
{
    if (target == nullptr || !work_ || !DetectFromExtrema(work_->extremumCandidateList.data(), limit)) {
        return false;
    }
    return MergeCandidateList(target, work_->extremumCandidateList.data(), kMaxCandidates);
}

// Makes a loss step from each class-3 run of class table 2 that has a peak. It builds no runs
// itself and reads what the last user of that table left there, so the table must be filled first
// and not be reused by IsClassWindowReflection in between.
bool CAutoSearchKM5500::BuildClassStepList(int32_t limit)
{
    if (!work_) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    for (CAutoSearchEventDetailMarker& entry : w.classStepList) {
        entry.Reset();
    }
    const CDifferentialEventMarker* runs = w.ClassTable2();
    int32_t n = 0;
    for (int32_t i = 0; i < kClassTable2Capacity && !runs[i].IsEmpty() && runs[i].GetFirstIndex() < limit &&
                        n < kMaxCandidates;
         ++i) {
        if (!runs[i].IsClass3()) {
            continue;
        }
        const int32_t p = FindRunPeak(runs[i].GetFirstIndex(), runs[i].GetLastIndex());
        if (p < 0) {
            continue;
        }
        // n advances only when a peak was found, so the list has no gaps. All four positions are
        // the peak itself: the entry marks a point and has no width yet.
        CAutoSearchEventDetailMarker& entry = w.classStepList[static_cast<size_t>(n++)];
        entry.SetKind(CAutoSearchEventMarker::kLossStep);
        entry.SetGrade(5);
        entry.SetLeftLineStart(p);
        entry.SetEventStart(p);
        entry.SetEventEnd(p);
        entry.SetRightLineEnd(p);
    }
    return true;
}
