// Candidate evaluation of the extrema search: reflection ends placed afresh
// on the falling edge behind each peak, steps and reflections that do not
// stand out of the noise removed, a step that is only the sharp tail of a
// saturated reflection folded into it, and secondary peaks merged into the
// reflection they belong to.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/search/AutoSearchExecutor.h"
#include "analysis/markers/DifferentialEventMarker.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kKM5500ExtremaLimit = CAutoSearchKM5500::kMaxCandidates;

// A candidate list ends at its first empty record or at the limit. The range test comes first, so
// callers may ask for i + 1 at the last slot without reading past it.
bool IsKM5500ExtremaEntry(const CAutoSearchEventDetailMarker* list, int32_t i)
{
    return i >= 0 && i < kKM5500ExtremaLimit && !list[i].IsEmpty();
}

// Slope classes of the class runs.
constexpr int32_t kKM5500RiseUp = 1;
constexpr int32_t kKM5500RiseDown = 2;
constexpr int32_t kKM5500FallDown = 3;
constexpr int32_t kKM5500FallUp = 4;
constexpr int32_t kKM5500Rise = 5;
constexpr int32_t kKM5500Fall = 6;
constexpr int32_t kKM5500Flat = 7;

} // namespace

// Cleans the list, gives each reflection a new end between its neighbours, then cleans again
// because moved ends can change how the entries relate. Each entry is worked on as a copy and
// stored only after its refinement succeeded. A failure stops the walk and leaves the entries
// before it already refined.
bool CAutoSearchKM5500::RefineReflectionEnds(int32_t& start, CAutoSearchEventDetailMarker* list,
                                             CAutoSearchEventDetailMarker& endRecord)
{
    if (!IsIndexValid(start) || list == nullptr || !CleanUpCandidates(start, list, endRecord)) {
        return false;
    }
    // At this wavelength the ends stay as found; only the clean-up above has run.
    if (GetWavelength() == 850) {
        return true;
    }
    int32_t previousEnd = start;
    for (int32_t i = 0; IsKM5500ExtremaEntry(list, i); ++i) {
        CAutoSearchEventDetailMarker copy = list[i];
        copy.SetLeftLineStart(previousEnd);
        // The right line reaches to the next candidate, or to the end record for the last one,
        // which bounds how far the end can be moved.
        copy.SetRightLineEnd(IsKM5500ExtremaEntry(list, i + 1) ? list[i + 1].GetEventStart()
                                                               : endRecord.GetEventStart());
        if (IsReflectiveFoundEvent(copy) && !RefineReflectionEnd(copy)) {
            return false;
        }
        previousEnd = list[i].GetEventEnd();
        list[i].CopyFrom(copy);
    }
    return CleanUpCandidates(start, list, endRecord);
}

// Chooses between two ways of placing the end: line slopes for long pulses sampled coarsely, slope
// classes for short pulses or few samples. When neither applies, the end stays. False means
// unusable input or a failed profile, and it stops RefineReflectionEnds altogether; an end that
// merely can't be improved gives true.
bool CAutoSearchKM5500::RefineReflectionEnd(CAutoSearchEventDetailMarker& r)
{
    const int32_t s = r.GetEventStart();
    const int32_t peak = r.GetPeakIndex();
    if (!IsReflectiveFoundEvent(r) || !work_ ||
        !AreIndexesValid({r.GetLeftLineStart(), s, r.GetEventEnd(), r.GetRightLineEnd(), peak})) {
        return false;
    }
    // Tested first, so the slope way wins where both conditions hold. Its result is not needed:
    // the end is moved only at its very last step.
    if (UsesSlopeRefinement()) {
        RefineEndBySlope(r);
        return true;
    }
    if (!UsesClassRefinement()) {
        return true;
    }
    const uint16_t* d = Samples();
    const int32_t d2 = ClampWindowEnd(r.GetRightLineEnd(), s, 40 * pulseSamples_);
    // The height is the smaller of the rises over the start and over the old end, so a loss across
    // the reflection does not inflate it. Start 12000, peak 20000 and end 10000 give 8000, and a
    // level of 18000, a quarter below the peak.
    const int32_t h = std::min(d[peak] - d[s], d[peak] - d[r.GetEventEnd()]);
    const int32_t level = d[peak] - h / 4;
    int32_t a = d2;
    // Searched from the far side, so the result is the last sample above the level and dips nearer
    // the peak are passed over.
    while (a > peak && d[a] <= level) {
        --a;
    }
    // Still above the level at the window's end, or a window too short to tell: the edge is
    // searched from the peak on. If the window does not reach past the peak, the next test leaves
    // the end alone.
    if (a >= d2 - 1) {
        a = peak;
    }
    if (a >= d2) {
        return true;
    }
    const int32_t w = RefinementWindow(a, d2);
    CDifferentialEventMarker* table = work_->ClassTable2();
    // The profiles run two samples further than the class runs built from them, as far as the
    // trace allows.
    if (!BuildSlopeProfiles(a, ClampIndex(d2 + 2), w) ||
        !BuildClassRuns(work_->slopeProfile.data(), work_->curvatureProfile.data(), 10, 10, 12, a, d2, table,
                        kClassTable2Capacity, false, 0)) {
        return false;
    }
    // The old end is the default. FindEndInClassRuns may change e and still leave found false,
    // which is why e is used below without asking found.
    int32_t e = r.GetEventEnd();
    bool found = false;
    if (!FindEndInClassRuns(table, d, e, found)) {
        return false;
    }
    e = ClampIndex(e);
    // The runs gave nothing new and the old end still lies in the top quarter of the reflection,
    // so the lowest point of the window serves as the end.
    if (e == r.GetEventEnd() && d[e] >= level) {
        e = FindMinimumIndexInRange(a, d2);
    }
    if (d[e] == 0) {
        // The edge reached the noise floor: the nearest point with signal.
        int32_t k = e - 1;
        while (k > a && d[k] == 0) {
            --k;
        }
        // Stopping at a is no hit by itself, so the forward search begins at a again. If the whole
        // window is zero, the old end is kept.
        if (k > a) {
            e = k;
        } else {
            k = a;
            while (k < d2 && d[k] == 0) {
                ++k;
            }
            e = k < d2 ? k : r.GetEventEnd();
        }
    }
    // An implausible result is dropped silently and the old end stays.
    if (IsEndPlausible(s, e, peak)) {
        r.SetEventEnd(e);
    }
    return true;
}

// Tells whether the run touches level zero anywhere, not whether it ends there.
bool CAutoSearchKM5500::IsZeroMinimumRun(const CDifferentialEventMarker& run) const
{
    return SampleAt(FindMinimumIndexInRange(run.GetFirstIndex(), run.GetLastIndex())) == 0;
}

// Reads the table in up to three passes with one shared index k: to the first fall, from there to
// the run that ends it, and, if the fall touched zero, on to the rise behind it. False is given
// for null input alone; a table without a usable run returns true with found false.
bool CAutoSearchKM5500::FindEndInClassRuns(const CDifferentialEventMarker* table, const uint16_t* data, int32_t& end,
                                           bool& found) const
{
    if (table == nullptr || data == nullptr) {
        return false;
    }
    const int32_t capacity = ClassTableCapacity(table);
    const auto runAt = [&](int32_t k) -> const CDifferentialEventMarker* {
        return k < capacity && !table[k].IsEmpty() ? &table[k] : nullptr;
    };
    int32_t k = 0;
    bool toRise = false;
    // The first falling run.
    for (; runAt(k) != nullptr; ++k) {
        const int32_t c = table[k].GetClass();
        // A flattening fall counts here only if it touches zero; otherwise it is passed over and
        // the search goes on to the next fall.
        const bool zero = (c == kKM5500FallDown || c == kKM5500Fall || c == kKM5500FallUp) && IsZeroMinimumRun(table[k]);
        if (zero) {
            toRise = true;
            break;
        }
        if (c == kKM5500FallDown || c == kKM5500Fall) {
            break;
        }
    }
    if (runAt(k) == nullptr) {
        return true;
    }
    if (!toRise) {
        // From the fall on: the first flat or curving rise ends it.
        for (; runAt(k) != nullptr; ++k) {
            const CDifferentialEventMarker& run = table[k];
            const int32_t c = run.GetClass();
            // With a pulseSpan_ of 20 or more, a rise of a single sample is too short to end the
            // fall.
            if (c == kKM5500RiseUp && run.GetFirstIndex() == run.GetLastIndex() && pulseSpan_ >= 20) {
                continue;
            }
            if (c == kKM5500Flat || c == kKM5500RiseUp) {
                // Written before the zero test on purpose of the later pass: if no rise follows,
                // this index remains as the result although found stays false.
                end = run.GetFirstIndex();
                if (!IsZeroMinimumRun(run)) {
                    found = true;
                    return true;
                }
                break;
            }
            // The fall flattens out at zero, so no flat run behind it can be trusted as the end;
            // the rise decides.
            if (c == kKM5500FallUp && IsZeroMinimumRun(run)) {
                break;
            }
        }
        if (runAt(k) == nullptr) {
            return true;
        }
    }
    // The fall reached the noise floor: the end comes from the following rise.
    while (runAt(k) != nullptr && table[k].GetClass() != kKM5500Rise && table[k].GetClass() != kKM5500RiseUp) {
        ++k;
    }
    // A flat run sets a provisional end and the search goes on; a flattening rise overrides it and
    // stops. With a flat run at 120 to 130 and a flattening rise at 140 to 150, the end is 150;
    // without that rise it is 120.
    for (; runAt(k) != nullptr; ++k) {
        const int32_t c = table[k].GetClass();
        if (c == kKM5500Flat) {
            end = table[k].GetFirstIndex();
            found = true;
        } else if (c == kKM5500RiseDown) {
            end = table[k].GetLastIndex();
            found = true;
            break;
        }
    }
    return true;
}

// Moves the end along the line behind the reflection to where the fall goes over into a flatter
// course. It fits the whole section, splits it at the index IndexOfMinResidual gives, and tries
// one further split in the rest. Any fit that speaks against the move returns true with the end
// unchanged.
bool CAutoSearchKM5500::RefineEndBySlope(CAutoSearchEventDetailMarker& r) const
{
    const int32_t eventEnd = r.GetEventEnd();
    const int32_t rightEnd = r.GetRightLineEnd();
    if (!IsReflectiveFoundEvent(r) || !AreIndexesValid({eventEnd, rightEnd})) {
        return false;
    }
    double s0 = 0;
    // A section falling by less than 2 in normalised slope already counts as flat, so the old end
    // is good enough.
    if (!FitNormalisedSlope(eventEnd, rightEnd, true, s0) || -s0 < 2) {
        return true;
    }
    const int32_t k1 = IndexOfMinResidual(eventEnd, rightEnd);
    double s1 = 0;
    // A rest that can't be fitted counts as level, which lets the split at k1 stand.
    if (!FitNormalisedSlope(k1, rightEnd, true, s1)) {
        s1 = 0;
    }
    // The rest must fall less steeply than the whole section, or equally, and must not rise;
    // otherwise the split is no bend into the flat.
    if (s0 > s1 || s1 > 0) {
        return true;
    }
    const int32_t k2 = IndexOfMinResidual(k1, rightEnd);
    double s2 = 0;
    const bool fitted2 = FitNormalisedSlope(k2, rightEnd, true, s2);
    // The second split is taken if the slope flattens further without turning upward. With s1 =
    // -2, an s2 of -0.5 gives k2, while 0.3 or -3 gives k1.
    const int32_t k = fitted2 && s1 <= s2 && s2 <= 0 ? k2 : k1;
    double s3 = 0;
    if (!FitNormalisedSlope(eventEnd, k, false, s3)) {
        return true;
    }
    // The piece that would be added to the reflection has to be steep itself, or flat fibre would
    // be counted into the event.
    if (-s3 >= 2) {
        r.SetEventEnd(k);
    }
    return true;
}

// A reflection standing 200 or more above its start or its new end may have any width. A lower one
// is limited: with a factor of 3 and 10 pulse samples, the end may lie at most 30 samples behind
// the start.
bool CAutoSearchKM5500::IsEndPlausible(int32_t eventStart, int32_t end, int32_t peak) const
{
    const int32_t top = SampleAt(peak);
    if (top - SampleAt(eventStart) >= 200 || top - SampleAt(end) >= 200) {
        return true;
    }
    return int64_t{end} - eventStart <= int64_t{UnitWidthFactor()} * pulseSamples_;
}

int32_t CAutoSearchKM5500::UnitWidthFactor() const
{
    return CAutoSearchExecutor::UnitWidthFactorFor(GetUnitCode());
}

bool CAutoSearchKM5500::UsesSlopeRefinement() const
{
    return GetPulseWidth() >= 100 && GetSamplingInterval() > 4999;
}

// Together with UsesSlopeRefinement this leaves a gap: a pulse width of 1000 or more with at least
// 32 samples and an interval up to 4999 gets no refinement.
bool CAutoSearchKM5500::UsesClassRefinement() const
{
    return GetPulseWidth() < 1000 || pulseSamples_ < 32;
}

// A quarter of the pulse or of the section, whichever is smaller: 40 pulse samples and a section
// from 100 to 124 give 6. The lower bound of 1 catches sections under four samples, where the
// division gives 0.
int32_t CAutoSearchKM5500::RefinementWindow(int32_t from, int32_t to) const
{
    return std::max(std::min(pulseSamples_ / 4, (to - from) / 4), 1);
}

// Steps go first, so the reflections are then measured against the neighbours that remain. The
// chain stops at the first failure, and the list may by then have been thinned already.
bool CAutoSearchKM5500::RemoveWeakEvents(int32_t& start, CAutoSearchEventDetailMarker* list,
                                         CAutoSearchEventDetailMarker& endRecord)
{
    return CleanUpCandidates(start, list, endRecord) && RemoveStepsBelowNoise(start, list, endRecord) &&
           RemoveReflectionsBelowNoise(start, list, endRecord) && CleanUpCandidates(start, list, endRecord);
}

// Measures how much the level varies over a range. A range of one point or a reversed one has no
// spread, so the difference of the two levels stands in.
bool CAutoSearchKM5500::RangeDeviation(int32_t from, int32_t to, int32_t& deviation)
{
    if (from >= to) {
        deviation = std::abs(SampleAt(from) - SampleAt(to));
        return true;
    }
    // The calculator is a shared member, so it is pointed at the current trace and count before
    // use.
    standardDeviation_.SetData(Samples());
    standardDeviation_.SetCount(SampleCount());
    return standardDeviation_.StandardDeviationOfRange(from, to, deviation);
}

// Keeps a step if the level varies across it at least as much as in the windows of up to two pulse
// lengths before and behind it.
bool CAutoSearchKM5500::RemoveStepsBelowNoise(int32_t& start, CAutoSearchEventDetailMarker* list,
                                              CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr || Samples() == nullptr) {
        return false;
    }
    const int32_t ps2 = 2 * pulseSamples_;
    int32_t previousEnd = start;
    int32_t i = 0;
    while (IsKM5500ExtremaEntry(list, i)) {
        const CAutoSearchEventDetailMarker& e = list[i];
        if (e.GetKind() != CAutoSearchEventMarker::kLossStep) {
            previousEnd = e.GetEventEnd();
            ++i;
            continue;
        }
        // Positions are read out first because e refers to a list slot, whose content changes once
        // a candidate is removed.
        const int32_t s = e.GetEventStart();
        const int32_t eEnd = e.GetEventEnd();
        if (GetFiberStartIndex() > s) {
            // Neither i nor previousEnd moves on: the following candidate takes this slot, and its
            // window may reach back over the removed step.
            RemoveCandidate(list, i, kKM5500ExtremaLimit);
            continue;
        }
        const int32_t next = IsKM5500ExtremaEntry(list, i + 1) ? list[i + 1].GetEventStart() : endRecord.GetEventStart();
        int32_t noiseBefore = 0;
        int32_t noiseAfter = 0;
        int32_t v = 0;
        if (!WindowDeviation(ClampWindowEnd(previousEnd, s, ps2), s, noiseBefore) ||
            !WindowDeviation(eEnd, ClampWindowEnd(next, eEnd, ps2), noiseAfter) || !RangeDeviation(s, eEnd, v)) {
            return false;
        }
        // Noise on one side is enough to remove the step. A deviation of 25 is dropped against a
        // noise of 30 but kept against 25.
        if (noiseBefore > v || noiseAfter > v) {
            RemoveCandidate(list, i, kKM5500ExtremaLimit);
            continue;
        }
        previousEnd = eEnd;
        ++i;
    }
    return true;
}

// Works like RemoveStepsBelowNoise, with windows twice as long and a stricter ratio, since a
// reflection has to vary at least twice as much as the noise around it.
bool CAutoSearchKM5500::RemoveReflectionsBelowNoise(int32_t& start, CAutoSearchEventDetailMarker* list,
                                                    CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr || Samples() == nullptr) {
        return false;
    }
    const int32_t ps4 = 4 * pulseSamples_;
    int32_t previousEnd = start;
    int32_t i = 0;
    while (IsKM5500ExtremaEntry(list, i)) {
        const CAutoSearchEventDetailMarker& e = list[i];
        const int32_t s = e.GetEventStart();
        const int32_t eEnd = e.GetEventEnd();
        const int32_t top = SampleAt(e.GetPeakIndex());
        // Only reflections of grade 5 that rise less than 5000 are put to the test; all other
        // entries just move the left bound along.
        if (!IsReflectiveFoundEvent(e) || e.GetGrade() != 5 || top - SampleAt(s) >= 5000) {
            previousEnd = eEnd;
            ++i;
            continue;
        }
        const int32_t next = IsKM5500ExtremaEntry(list, i + 1) ? list[i + 1].GetEventStart() : endRecord.GetEventStart();
        const int32_t lo = ClampToSignalBackward(s, ClampWindowEnd(previousEnd, s, ps4));
        const int32_t hi = ClampToSignalForward(eEnd, ClampWindowEnd(next, eEnd, ps4));
        int32_t noiseBefore = 0;
        int32_t noiseAfter = 0;
        int32_t v = 0;
        if (!WindowDeviation(lo, s, noiseBefore) || !WindowDeviation(eEnd, hi, noiseAfter)) {
            return false;
        }
        if (s >= eEnd) {
            // Without an extent there is no deviation to take, and the difference of the end
            // levels would miss the peak, so the height stands in.
            v = std::max(top - SampleAt(s), top - SampleAt(eEnd));
        } else if (!RangeDeviation(s, eEnd, v)) {
            return false;
        }
        // A noise of 60 removes a deviation of 110, because 120 exceeds it; 55 would keep it.
        // Doubling in 64 bits can't overflow.
        if (2 * int64_t{noiseBefore} > v || 2 * int64_t{noiseAfter} > v) {
            RemoveCandidate(list, i, kKM5500ExtremaLimit);
            continue;
        }
        previousEnd = eEnd;
        ++i;
    }
    return true;
}

// Looks for loss steps that come first in the list or directly behind a reflection, start from a
// very high level and lose most of their height in one jump. Such a step is taken out, and the
// reflection before it is stretched to the step's end.
bool CAutoSearchKM5500::FoldStepIntoReflection(CAutoSearchEventDetailMarker* list, const uint16_t* data)
{
    if (list == nullptr || data == nullptr) {
        return false;
    }
    if (pulseSpan_ < 5) {
        return true;
    }
    int32_t i = 0;
    while (IsKM5500ExtremaEntry(list, i)) {
        const CAutoSearchEventDetailMarker& e = list[i];
        const bool candidate =
            e.GetKind() == CAutoSearchEventMarker::kLossStep && (i == 0 || IsReflectiveFoundEvent(list[i - 1]));
        const int32_t s = e.GetEventStart();
        const int32_t eEnd = e.GetEventEnd();
        if (!candidate || !AreIndexesValid({s, eEnd})) {
            ++i;
            continue;
        }
        const int32_t j = FindPeakIndexInRange(s, eEnd);
        const int32_t m = FindMinimumIndexInRange(s, eEnd);
        // A jump has to cover more than 60 percent of the step. From 30000 down to 9000 that is
        // more than 12600.
        const int32_t t = static_cast<int32_t>(0.6 * (SampleAt(j) - SampleAt(m)));
        if (SampleAt(j) <= 27000 || t <= 2 || j >= m) {
            ++i;
            continue;
        }
        int32_t drops = 0;
        // The fall must hold for two samples, so a dip of one sample does not count. In 30000,
        // 29900, 10000, 9000 only the second sample qualifies, giving one drop. Counting stops at
        // two, since that already rules the step out.
        for (int32_t x = j; x < m && drops < 2; ++x) {
            if (SampleAt(x) - SampleAt(x + 1) > t && SampleAt(x) - SampleAt(x + 2) > t) {
                ++drops;
            }
        }
        if (drops != 1) {
            ++i;
            continue;
        }
        // A single sharp drop behind a saturated reflection belongs to it.
        if (i > 0) {
            list[i - 1].SetEventEnd(eEnd);
        }
        // The step's end was copied beforehand, so it can be removed now. The search restarts
        // because another step may have moved up behind the reflection; each restart follows a
        // removal, so it comes to an end.
        RemoveCandidate(list, i, kKM5500ExtremaLimit);
        i = 0;
    }
    return true;
}

// Compares each reflection with its direct successor, the end record included, and merges the two
// if the second sits on the falling edge of the first. Start and peak of the first are kept; only
// its end moves.
bool CAutoSearchKM5500::MergeReflectionPairs(int32_t start, CAutoSearchEventDetailMarker* list,
                                             CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr || Samples() == nullptr) {
        return false;
    }
    const int64_t ps2 = int64_t{2} * pulseSamples_;
    // Width of a reflection at a tenth of its height, clamped to 0.4 .. 2 dB.
    const auto widthOf = [this](const CAutoSearchEventMarker& r, int32_t& width) {
        // A rise of 12000 is measured 1200 below the peak; one of 2500 would give 250 and is
        // measured at 400.
        const int32_t drop = std::clamp((SampleAt(r.GetPeakIndex()) - SampleAt(r.GetEventStart())) / 10, 400, 2000);
        int32_t left = 0;
        int32_t right = 0;
        if (!ReflectionWidthAt(r, drop, left, right)) {
            return false;
        }
        width = right - left;
        return true;
    };
    for (int32_t i = 0; IsKM5500ExtremaEntry(list, i); ++i) {
        CAutoSearchEventDetailMarker& a = list[i];
        const bool nextIsEntry = IsKM5500ExtremaEntry(list, i + 1);
        CAutoSearchEventDetailMarker& b = nextIsEntry ? list[i + 1] : endRecord;
        if (!IsReflectiveFoundEvent(a) || !IsReflectiveFoundEvent(b)) {
            continue;
        }
        if (!AreIndexesValid({a.GetEventStart(), a.GetEventEnd(), a.GetPeakIndex(), b.GetEventStart(),
                              b.GetPeakIndex()})) {
            return false;
        }
        const int32_t as = SampleAt(a.GetEventStart());
        const int32_t bs = SampleAt(b.GetEventStart());
        // B has to start within two pulse lengths of A, at practically the level where A ends, and
        // at least 500 above A's own start. Otherwise A has come back down and B stands alone.
        if (int64_t{b.GetEventStart()} - a.GetEventStart() > ps2 || std::abs(SampleAt(a.GetEventEnd()) - bs) > 10 ||
            bs - as < 500) {
            continue;
        }
        int32_t widthA = 0;
        int32_t widthB = 0;
        if (!widthOf(a, widthA) || !widthOf(b, widthB)) {
            return false;
        }
        // A must be at least twice as wide as B and no lower. The halving is in whole numbers, so
        // widths of 21 and 10 still merge.
        if (widthA / 2 < widthB || SampleAt(a.GetPeakIndex()) < SampleAt(b.GetPeakIndex())) {
            continue;
        }
        // B is a secondary peak of A.
        a.SetEventEnd(b.GetEventEnd());
        if (nextIsEntry) {
            RemoveCandidate(list, i + 1, kKM5500ExtremaLimit);
        } else {
            // When B is the end record, the merged reflection becomes the end and its slot is
            // emptied. A was the last entry, so nothing remains to compare.
            endRecord.CopyFrom(a);
            a.Reset();
            break;
        }
    }
    return CleanUpCandidates(start, list, endRecord);
}
