// The three search passes of CAutoSearchKM5500: the full search (both
// executors and the evaluation chain), the search from the extremum tables
// and slope classes, and the quick search for events of more than 2 dB. Each
// starts from a reset search state and ends by copying its candidates into
// the found events and finishing them.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/search/AutoSearchExecutor.h"
#include "analysis/search/DecimateAutoSearchExecutor.h"
#include "analysis/search/NormalAutoSearchExecutor.h"

#include <algorithm>

namespace {

// Turns a trace into found events by building a candidate list in the shared work buffers and
// correcting a fibre end marker beside it. The executors write to executorCandidateList; their
// results are merged or copied into candidateList, which the cleaning steps then edit in place.
// The local end marker travels through the same steps and is copied to FiberEndMarker() at set
// points, so the two can differ in between. The end must be known before the trace is smoothed,
// because its peak sets how far smoothing reaches. Lists stop at their first empty entry.
constexpr int32_t kKM5500PassLimit = CAutoSearchKM5500::kMaxCandidates;

// Tests the bounds before reading, so a full list ends cleanly at the limit. No length is stored:
// an empty entry is what ends a shorter list.
bool IsKM5500PassEntry(const CAutoSearchEventDetailMarker* list, int32_t i)
{
    return i >= 0 && i < kKM5500PassLimit && !list[i].IsEmpty();
}

// At these wavelengths SearchEvents runs the normal executor's first pass instead of its full run,
// grades the reflections, and drops candidates at low level.
bool IsKM5500LongWavelengthPass(int32_t wavelength)
{
    return wavelength == 1650 || wavelength == 1490;
}

} // namespace

// Runs the decimating executor first and evaluates its candidates, then runs the normal executor,
// merges its finds and evaluates again. What follows corrects borders and the fibre end. A step
// whose result is tested ends the search when it fails.
bool CAutoSearchKM5500::SearchEvents()
{
    if (!HasWorkBuffers() || !PrepareSearch() || !LocateFiberStart()) {
        return false;
    }
    CAutoSearchKM5500Work& w = Work();
    CAutoSearchEventDetailMarker* list = w.candidateList.data();
    CAutoSearchEventDetailMarker end;
    end.Reset();
    if (!FindFiberEnd(end)) {
        return false;
    }
    FiberEndMarker().CopyPositionsFrom(end);
    int32_t start = GetFiberStartIndex();
    // Smoothing has to come first: GetNoiseProfile() returns null until BuildSmoothedTrace has
    // succeeded, and the refinement takes that profile as input.
    if (!BuildSmoothedTrace(Samples(), end.GetPeakIndex()) ||
        !RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(), GetNoiseProfile())) {
        return false;
    }
    // The refined start is kept aside as a proposal for both evaluations, while the executors
    // search from index 0.
    const int32_t proposed = start;
    SetFiberStartIndex(0);

    const CAutoSearchExecutorParameters parameters = MakeExecutorParameters(true);
    CDecimateAutoSearchExecutor decimate(w.executorMarkTable.data(), w.ClassTable1(), w.executorCandidateList.data());
    if (!decimate.RunFull(GetFiberStartIndex(), end, list, w.slopeProfile.data(), w.curvatureProfile.data(),
                          parameters, false)) {
        return false;
    }
    EvaluateCandidates(end, true, proposed);

    // Gets the same mark table, class table and candidate buffer as the decimating executor, so
    // whatever is needed from that run must be used before this one starts. The smoothed trace it
    // also takes was built above.
    CNormalAutoSearchExecutor normal(w.executorMarkTable.data(), w.ClassTable1(), w.minimumProfile.data(),
                                     w.smoothedTrace.data(), w.executorCandidateList.data());
    bool skipCertain = false;
    if (IsKM5500LongWavelengthPass(GetWavelength())) {
        if (!normal.RunFirstPass(GetFiberStartIndex(), end, list, w.slopeProfile.data(), w.curvatureProfile.data(),
                                 parameters, false)) {
            return false;
        }
        GradeExecutorReflections(end);
    } else {
        if (!normal.RunFull(GetFiberStartIndex(), end, list, w.slopeProfile.data(), w.curvatureProfile.data(),
                            parameters, false) ||
            !CheckFarEnd(w.ClassTable1(), w.slopeProfile.data(), normal.GetBackgroundSlope(), end)) {
            return false;
        }
        skipCertain = true;
    }
    if (!MergeExecutorCandidates(end, skipCertain)) {
        return false;
    }
    LimitMergedCandidates(end);
    if (IsKM5500LongWavelengthPass(GetWavelength())) {
        RemoveLowLevelCandidates();
    }
    EvaluateCandidates(end, false, proposed);
    UpdateFiberEndMarker(end);

    // The start is read afresh and stored again after the call, so a change made to it there
    // reaches CleanUpCandidates.
    start = GetFiberStartIndex();
    normal.AddStrongReflections(list, start, end);
    SetFiberStartIndex(start);
    UpdateFiberEndMarker(end);
    CleanUpCandidates(GetFiberStartIndex(), list, end);

    // Must come before TakeEndFromReflectionGroups, which recognises a group by the kinds set
    // here.
    MarkReflectionsBehindReflections(end);
    MoveSteepStarts(end);
    MoveLossStarts();
    FiberEndMarker().CopyPositionsFrom(end);
    // MoveSteepStarts may have moved the start, so the peak is taken again over the whole marker.
    // TakeEndBeforeSignal compares the level at this peak.
    end.SetPeakIndex(IndexOfMaxInclusive(end.GetEventStart(), end.GetEventEnd()));
    TakeEndBeforeSignal(end);
    TakeEndFromReflectionGroups(end);

    ResetFoundEvents();
    if (!CopyToFoundEvents(list)) {
        return false;
    }
    return FinaliseFoundEvents();
}

// Gives grade 6 to executor candidates whose peak stands at least 500 above either border. With
// start 20000, peak 20400 and end 19800 the rise is 400 and 600, which is enough.
// LimitMergedCandidates spares grade 6 when it thins out the list.
void CAutoSearchKM5500::GradeExecutorReflections(CAutoSearchEventDetailMarker& end)
{
    CAutoSearchEventDetailMarker* coarse = Work().executorCandidateList.data();
    int32_t i = 0;
    for (; IsKM5500PassEntry(coarse, i); ++i) {
        CAutoSearchEventDetailMarker& e = coarse[i];
        const int32_t top = SampleAt(e.GetPeakIndex());
        if (top - SampleAt(e.GetEventStart()) >= 500 || top - SampleAt(e.GetEventEnd()) >= 500) {
            e.SetGrade(6);
        }
    }
    // The end is graded only when the loop stopped at an empty entry, not at a full list. It must
    // be reflective and needs twice the height, 1000.
    if (i < kKM5500PassLimit && IsReflectiveFoundEvent(end)) {
        const int32_t top = SampleAt(end.GetPeakIndex());
        if (top - SampleAt(end.GetEventStart()) >= 1000 || top - SampleAt(end.GetEventEnd()) >= 1000) {
            end.SetGrade(6);
        }
    }
}

void CAutoSearchKM5500::LimitMergedCandidates(CAutoSearchEventDetailMarker& end)
{
    CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    int32_t n = 0;
    while (IsKM5500PassEntry(list, n)) {
        ++n;
    }
    // A list without an empty entry is left as it is; neither rule below is applied to it.
    if (n >= kKM5500PassLimit) {
        return;
    }
    const int32_t pulse = GetPulseWidth();
    if ((pulse == 3 || pulse == 10 || pulse == 20) && n > 0) {
        // Short pulses: the last candidate is the fibre end.
        end.CopyFrom(list[n - 1]);
        // Removed after the copy, so the event does not stand both in the list and as the end. The
        // count drops too: 100 candidates become 99, which still meets the limit below.
        RemoveCandidate(list, n - 1, kKM5500PassLimit);
        --n;
    }
    if (n >= 99) {
        int32_t i = 0;
        while (IsKM5500PassEntry(list, i)) {
            // In a crowded list a candidate stays if it has grade 6 or starts above 17000. After a
            // removal the index stands still, because the next entry is then read at the same
            // place.
            if (list[i].GetGrade() != 6 && SampleAt(list[i].GetEventStart()) <= 17000) {
                RemoveCandidate(list, i, kKM5500PassLimit);
            } else {
                ++i;
            }
        }
    }
}

// Drops a candidate when the level at its start, or within one pulse around it, is 10000 or less.
void CAutoSearchKM5500::RemoveLowLevelCandidates()
{
    CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    const int32_t ps = pulseSamples_;
    const int32_t count = SampleCount();
    const auto isLow = [&](const CAutoSearchEventMarker& e) {
        const int32_t s = e.GetEventStart();
        if (SampleAt(s) <= 10000) {
            return true;
        }
        // The window is read only if it lies inside the trace; close to either border the start
        // sample alone decides. With start 500 and a pulse of 20 samples it covers 480 to 519. The
        // sums are 64-bit so that they cannot overflow.
        if (int64_t{s} - ps > 0 && int64_t{s} + ps < count) {
            for (int32_t k = s - ps; k < s + ps; ++k) {
                if (SampleAt(k) <= 10000) {
                    return true;
                }
            }
        }
        return false;
    };
    int32_t i = 0;
    while (IsKM5500PassEntry(list, i)) {
        if (isLow(list[i])) {
            RemoveCandidate(list, i, kKM5500PassLimit);
        } else {
            ++i;
        }
    }
}

// Marks a reflection that follows the previous one too closely to have a fibre section between
// them. Marking the second leaves the first as head of the group.
void CAutoSearchKM5500::MarkReflectionsBehindReflections(CAutoSearchEventDetailMarker& end)
{
    CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    // Scales an index so that the limit below does not depend on the sampling interval: at 5000
    // the factor is 100, and a first reflection starting at index 10 or less counts as lying at
    // the start.
    const int64_t samplingClass = GetSamplingInterval() / 50;
    for (int32_t i = 0; IsKM5500PassEntry(list, i); ++i) {
        CAutoSearchEventDetailMarker& e = list[i];
        if (!IsReflectiveFoundEvent(e)) {
            continue;
        }
        if (i == 0 && samplingClass * e.GetEventStart() <= 1000) {
            // A reflection right at the start has no fibre before it.
            e.SetKind(CAutoSearchEventMarker::kReflectiveWithoutSection);
            continue;
        }
        // The last candidate has the fibre end as its neighbour, so the end marker itself can
        // receive the kind.
        CAutoSearchEventDetailMarker* next = &end;
        if (IsKM5500PassEntry(list, i + 1)) {
            if (!IsReflectiveFoundEvent(list[i + 1])) {
                continue;
            }
            next = &list[i + 1];
        }
        // With a pulse of 30 samples and an end at 1200, a neighbour starting at 1230 or earlier
        // is close enough; overlapping events give a negative gap and pass. A neighbour starting
        // lower than this reflection keeps its kind.
        if (int64_t{next->GetEventStart()} - e.GetEventEnd() <= pulseSamples_ &&
            SampleAt(next->GetEventStart()) >= SampleAt(e.GetEventStart())) {
            next->SetKind(CAutoSearchEventMarker::kReflectiveWithoutSection);
        }
    }
}

// Moves the start of a reflection to the first steep rise, looking from one pulse before the
// present start up to the peak. Without such a rise the start stays.
void CAutoSearchKM5500::MoveSteepStarts(CAutoSearchEventDetailMarker& end)
{
    if (GetSamplingInterval() < 5000) {
        return;
    }
    // At least 1 after the test above. At an interval of 10000 it is 2, so neighbouring samples
    // must differ by 1000 for the step to count.
    const double x = GetSamplingInterval() / 5000.0;
    const auto moveStart = [&](CAutoSearchEventMarker& e) {
        const int32_t peak = e.GetPeakIndex();
        for (int32_t k = std::max(e.GetEventStart() - pulseSamples_, 0); k < peak && k + 1 < SampleCount(); ++k) {
            if ((SampleAt(k + 1) - SampleAt(k)) / x >= 500) {
                // A steep rise at index 0 ends the walk but leaves the start where it was.
                if (k != 0) {
                    e.SetEventStart(k);
                }
                return;
            }
        }
    };
    CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    for (int32_t i = 0; IsKM5500PassEntry(list, i); ++i) {
        if (IsReflectiveFoundEvent(list[i])) {
            moveStart(list[i]);
        }
    }
    if (IsReflectiveFoundEvent(end)) {
        moveStart(end);
    }
}

// Looks for signal behind the end and, if some stands higher than the end's peak, moves the end
// back to a candidate that rises above it.
void CAutoSearchKM5500::TakeEndBeforeSignal(CAutoSearchEventDetailMarker& end)
{
    const int32_t skip = 3 * pulseSamples_ + 1;
    int32_t m = 0;
    for (int64_t k = std::max(end.GetEventStart(), 0); k <= int64_t{SampleCount()} - 2;) {
        const int32_t level = SampleAt(static_cast<int32_t>(k));
        // A sample of 15000 or more is jumped together with the three pulses behind it, so that it
        // and its tail do not raise m. With a pulse of 20 samples the jump is 61.
        if (level >= 15000) {
            k += skip;
            continue;
        }
        m = std::max(m, level);
        ++k;
    }
    if (SampleAt(end.GetPeakIndex()) >= m) {
        return;
    }
    // Signal behind the end: the last candidate rising above it is the end.
    const CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    int32_t n = 0;
    while (IsKM5500PassEntry(list, n)) {
        ++n;
    }
    // Walking backwards finds the candidate nearest the far end first. If none rises above m, the
    // end is left unchanged.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (SampleAt(list[i].GetPeakIndex()) > m) {
            end.CopyFrom(list[i]);
            FiberEndMarker().CopyPositionsFrom(end);
            return;
        }
    }
}

// A group is a kReflective candidate and the kReflectiveWithoutSection ones directly behind it.
// The first follower whose peak stands h or more above the start level of the head becomes the
// end.
void CAutoSearchKM5500::TakeEndFromReflectionGroups(CAutoSearchEventDetailMarker& end)
{
    const int32_t h = ReflectionHeightForReflectance(GetPulseWidth() == 3 ? 22000 : 21000);
    const CAutoSearchEventDetailMarker* list = Work().candidateList.data();
    int32_t i = 0;
    while (IsKM5500PassEntry(list, i)) {
        if (list[i].GetKind() != CAutoSearchEventMarker::kReflective) {
            ++i;
            continue;
        }
        const int32_t base = SampleAt(list[i].GetEventStart());
        int32_t j = i + 1;
        for (; IsKM5500PassEntry(list, j) && list[j].GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection;
             ++j) {
            if (SampleAt(list[j].GetPeakIndex()) - base >= h) {
                end.CopyFrom(list[j]);
                FiberEndMarker().CopyPositionsFrom(end);
                return;
            }
        }
        // Continues behind the group just examined; j is at least i + 1, so the loop moves on even
        // when the head has no followers.
        i = j;
    }
}

// Works without the executors: candidates come from the slope class steps and the extremum tables,
// and a fixed chain of steps then cleans them.
bool CAutoSearchKM5500::SearchEventsByExtrema()
{
    if (!HasWorkBuffers()) {
        return false;
    }
    SetSamplingInterval(GetSamplingInterval());
    SetPulseWidth(GetPulseWidth());
    ResetSearchState(SampleCount());
    reflectionHeight20_ = ReflectionHeightForReflectance(20000);
    if (!UpdateMaxSample() || !BuildExtremumTables()) {
        return false;
    }
    CAutoSearchKM5500Work& w = Work();
    CAutoSearchEventDetailMarker* list = w.candidateList.data();
    int32_t start = FindFiberStart(0, SampleCount());
    SetFiberStartIndex(start);
    SetEndLevelLimit(SampleAt(start));

    CAutoSearchEventDetailMarker end;
    end.Reset();
    if (!FindFarEnd(0, SampleCount() - 1, end)) {
        return false;
    }
    FiberEndMarker().CopyPositionsFrom(end);
    CheckShortFiber(start, end);
    if (!BuildSmoothedTrace(Samples(), end.GetPeakIndex())) {
        return false;
    }
    // The result is not tested here, unlike in SearchEvents: the search goes on with whatever
    // start holds afterwards.
    RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(), GetNoiseProfile());
    SetFiberStartIndex(start);

    const int32_t p = FiberEndMarker().GetPeakIndex();
    BuildClassStepList(p);
    MergeCandidateList(list, w.classStepList.data(), kKM5500PassLimit);
    if (!DetectExtremumCandidates(list, p)) {
        return false;
    }
    // The steps depend on their order, and the first that fails skips the rest. CleanUpCandidates
    // is repeated after steps that change the list, so that the following one works on a tidy
    // list.
    const bool evaluated =
        RefineReflectionEnds(start, list, end) && CleanUpCandidates(start, list, end) &&
        RemoveWeakEvents(start, list, end) && FoldStepIntoReflection(list, Samples()) &&
        CleanUpCandidates(start, list, end) && RefineReflectionEnds(start, list, end) &&
        MergeCloseSteps(start, list, end) && CleanUpCandidates(start, list, end) &&
        MergeReflectionPairs(start, list, end) && EvaluateExtremaEnd(start, list, end);
    // Stored before the result is tested, so the start is kept even when the chain failed.
    SetFiberStartIndex(start);
    if (!evaluated) {
        return false;
    }
    UpdateFiberEndMarker(end);
    ResetFoundEvents();
    if (!CopyToFoundEvents(list)) {
        return false;
    }
    return FinaliseFoundEvents();
}

// Uses the decimating executor alone and skips the evaluation chain; the drop between an event's
// borders decides what remains.
bool CAutoSearchKM5500::SearchLargeEvents()
{
    if (!HasWorkBuffers() || !PrepareSearch()) {
        return false;
    }
    CAutoSearchKM5500Work& w = Work();
    CAutoSearchEventDetailMarker* list = w.candidateList.data();
    const int32_t count = SampleCount();
    int32_t e = 0;
    // Passes leading zeros, then the unbroken stretch above 10000. The provisional end is the
    // first sample at or below that level, or the last sample if there is none.
    while (e < count && SampleAt(e) == 0) {
        ++e;
    }
    while (e < count && SampleAt(e) > 10000) {
        ++e;
    }
    if (e >= count) {
        e = count - 1;
    }
    CAutoSearchEventDetailMarker end;
    end.Reset();
    end.SetLeftLineStart(e);
    end.SetEventStart(e);
    end.SetEventEnd(e);
    end.SetRightLineEnd(e);
    SetPeakToMaximum(end);
    FiberEndMarker().CopyPositionsFrom(end);
    SetFiberStartIndex(0);

    CDecimateAutoSearchExecutor decimate(w.executorMarkTable.data(), w.ClassTable1(), w.executorCandidateList.data());
    if (!decimate.RunFull(GetFiberStartIndex(), end, list, w.slopeProfile.data(), w.curvatureProfile.data(),
                          MakeExecutorParameters(false), true)) {
        return false;
    }
    for (int32_t i = 0; IsKM5500PassEntry(w.executorCandidateList.data(), i); ++i) {
        list[i].CopyFrom(w.executorCandidateList[static_cast<size_t>(i)]);
    }
    // The executor worked up to the provisional end; for the clean-up the end moves to the last
    // sample, while FiberEndMarker() keeps the earlier position.
    end.SetEventStart(count - 1);
    end.SetEventEnd(count - 1);
    CleanUpCandidates(GetFiberStartIndex(), list, end);

    int32_t i = 0;
    while (IsKM5500PassEntry(list, i)) {
        // A fall from 18000 to 16000 is removed, one to 15999 stays. A rise gives a negative drop
        // and is removed as well.
        if (SampleAt(list[i].GetEventStart()) - SampleAt(list[i].GetEventEnd()) <= 2000) {
            RemoveCandidate(list, i, kKM5500PassLimit);
        } else {
            ++i;
        }
    }
    ResetFoundEvents();
    if (!CopyToFoundEvents(list)) {
        return false;
    }
    return FinaliseFoundEvents();
}
