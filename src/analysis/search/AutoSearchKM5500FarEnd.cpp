// Far-end evaluation of CAutoSearchKM5500: after the candidates of a pass
// are found and cleaned, the end record is compared with them once more.
// Each rule leaves the end alone or makes a candidate the end; a candidate
// that becomes the end is usually reset, which ends the list there.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace {

using lumidoc::values::FitLineLeastSquares;
using lumidoc::values::ScaleLinearMilli;

constexpr int32_t kKM5500FarEndListLimit = CAutoSearchKM5500::kMaxCandidates;

// Index of the last candidate; -1 for an empty list.
int32_t KM5500LastEntry(const CAutoSearchEventDetailMarker* list)
{
    int32_t i = 0;
    while (i < kKM5500FarEndListLimit && !list[i].IsEmpty()) {
        ++i;
    }
    return i - 1;
}

// The last candidate; null for an empty list.
CAutoSearchEventDetailMarker* KM5500LastCandidate(CAutoSearchEventDetailMarker* list)
{
    // The pointer leads into the caller's list, so resetting through it shortens that list.
    const int32_t last = KM5500LastEntry(list);
    return last >= 0 ? &list[last] : nullptr;
}

// The end takes the candidate's kind, positions and grade; the candidate
// is reset.
void KM5500EndTakes(CAutoSearchEventDetailMarker& end, CAutoSearchEventDetailMarker& candidate)
{
    // The copy has to come before the reset. Entries behind the emptied slot are cut off as well,
    // because walks over the list stop at the first empty record.
    end.CopyFrom(candidate);
    candidate.Reset();
}

} // namespace

// The top 400 units of the range count as saturated: a maxSample_ of 65000 gives a bound of 64600.
// A maximum below 400 puts the bound at 0.
bool CAutoSearchKM5500::IsSaturatedLevel(int32_t level) const
{
    return level >= std::max(maxSample_ - 400, 0);
}

// An empty record or one with positions outside the trace is simply not high; callers need no
// check of their own.
bool CAutoSearchKM5500::IsHighReflection(CAutoSearchEventDetailMarker record) const
{
    return !record.IsEmpty() && AreIndexesValid({record.GetEventStart(), record.GetPeakIndex()}) &&
           RiseOf(record) >= reflectionHeight20_;
}

// Applies to wavelength 850 with pulse width 100 and lets every other setting pass. The limit lies
// halfway between pulseSpan_ and pulseSamples_: 10 and 20 give 15. The width is read, not changed.
bool CAutoSearchKM5500::IsWidthWithinPulse(int32_t& width) const
{
    if (GetWavelength() != 850 || GetPulseWidth() != 100) {
        return true;
    }
    return width <= int64_t{pulseSpan_} + (int64_t{pulseSamples_} - pulseSpan_) / 2;
}

// One unit at 850 tolerates a fall twice as steep before FindEndBySteepSection calls it the end.
double CAutoSearchKM5500::SteepSectionLimit() const
{
    return LookupUnitId(GetUnitCode()) == 50401 && GetWavelength() == 850 ? 16.0 : 8.0;
}

// Applies the rules in a fixed order, each working on the list and end that the one before left
// behind. False comes from missing or unusable input; a rule that finds nothing to do returns
// true.
bool CAutoSearchKM5500::EvaluateFiberEnd(int32_t& start, CAutoSearchEventDetailMarker* list,
                                         CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr) {
        return false;
    }
    const CAutoSearchEventDetailMarker endCopy = endRecord;
    CheckShortFiber(start, endCopy);
    // The result is not checked: with the list present it fails only when work_ is missing, and
    // then the end simply stays.
    ApplyReferenceRun(list, endRecord);
    if (!ResolveGhostEnd(start, list, endRecord)) {
        return false;
    }
    if (shortFiber_ != 0 && !TakeFirstHighReflection(list, endRecord)) {
        return false;
    }
    if (!TakeLastHighReflection(start, list, endRecord)) {
        return false;
    }
    // This last rule is for an end that is weak itself, neither saturated at its peak nor losing
    // 3000 across the event.
    if (GetAcquisitionParameterMode() == 1 && !IsSaturatedLevel(SampleAt(endRecord.GetPeakIndex())) &&
        SampleAt(endRecord.GetEventStart()) - SampleAt(endRecord.GetEventEnd()) < 3000) {
        // A big reflection or a big loss in the last two thirds ends the fibre.
        const int32_t third = SampleCount() / 3;
        // Later matches overwrite earlier ones, so the last suitable candidate wins.
        int32_t chosen = -1;
        for (int32_t i = 0; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
            const CAutoSearchEventDetailMarker& e = list[i];
            if (e.GetEventStart() <= third) {
                continue;
            }
            const bool reflective = IsReflectiveFoundEvent(e);
            if ((reflective && IsSaturatedLevel(SampleAt(e.GetPeakIndex()))) ||
                (!reflective && SampleAt(e.GetEventStart()) - SampleAt(e.GetEventEnd()) >= 3000)) {
                chosen = i;
            }
        }
        if (chosen >= 0) {
            // The candidate is copied and not reset, so the list keeps its length here.
            endRecord.CopyFrom(list[chosen]);
        }
    }
    return true;
}

// Settles the end in two rounds. The first checks the last candidate, an echo and an end without
// signal, then looks at the sections between candidates. The second repeats the short fibre and
// echo checks, because the end may be a different record by then.
bool CAutoSearchKM5500::EvaluateExtremaEnd(int32_t& start, CAutoSearchEventDetailMarker* list,
                                           CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr) {
        return false;
    }
    CheckShortFiber(start, endRecord);
    // A high reflection at the end of a short fibre is accepted at once, and no candidate can
    // replace it.
    if (shortFiber_ != 0 && IsHighReflection(endRecord)) {
        return true;
    }
    if (!ResolveLastEvent(list, endRecord) || !ResolveGhostEnd(start, list, endRecord) ||
        !FixZeroLevelEnd(start, list, endRecord)) {
        return false;
    }
    const int32_t wavelength = GetWavelength();
    // On a short fibre the steep section rule is left out, except at 850 and 1300. The section
    // loss rule below runs in either case.
    if ((shortFiber_ == 0 || wavelength == 850 || wavelength == 1300) && !FindEndBySteepSection(start, list, endRecord)) {
        return false;
    }
    if (!FindEndBySectionLoss(start, list, endRecord)) {
        return false;
    }
    CheckShortFiber(start, endRecord);
    if (!ResolveGhostEnd(start, list, endRecord)) {
        return false;
    }
    // Both rules can take the end in turn: the second sees the end and the shortened list that the
    // first left.
    if (shortFiber_ != 0 && (!TakeFirstHighReflection(list, endRecord) || !TakeLastBigRise(list, endRecord))) {
        return false;
    }
    return TakeSteepTailReflection(list, endRecord);
}

// Moves the end to the last index of the reference run if the old end lies no earlier than one
// sample before that run and the slope up to there is acceptable. Without a run, nothing changes.
bool CAutoSearchKM5500::ApplyReferenceRun(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr || !work_) {
        return false;
    }
    const CDifferentialEventMarker& run = work_->referenceRun;
    if (run.IsEmpty() || int64_t{end.GetEventEnd()} < int64_t{run.GetFirstIndex()} - 1 ||
        !IsSlopeAcceptable(end.GetEventEnd(), run.GetLastIndex(), end.GetEventEnd(), true, 800, false, false)) {
        return true;
    }
    // The fibre runs on flat past the end candidate: keep the candidate and
    // move the end to the run's end.
    const int32_t last = run.GetLastIndex();
    const int32_t free = KM5500LastEntry(list) + 1;
    // In a full list the old end can't be kept as a candidate; the end moves all the same.
    if (free < kMaxCandidates) {
        end.SetRightLineEnd(last);
        // Copied while the record still holds its old positions, which the lines below overwrite.
        const CAutoSearchEventDetailMarker copy = end;
        InsertCandidateAt(list, free, copy, kMaxCandidates);
    }
    // The new end is a single point, with start, peak and end on the same index. Kind and grade
    // stay as they were.
    end.SetEventStart(last);
    end.SetPeakIndex(last);
    end.SetEventEnd(last);
    end.SetRightLineEnd(last);
    return true;
}

// Recognises an end that is an echo between two neighbouring reflections A and B and makes B the
// end instead. B has to be saturated. An end that is not reflective, or is itself high or
// saturated, is never taken for an echo.
bool CAutoSearchKM5500::ResolveGhostEnd(int32_t /*start*/, CAutoSearchEventDetailMarker* list,
                                        CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    const int32_t endPeak = end.GetPeakIndex();
    if (!IsIndexValid(endPeak) || IsHighReflection(end) || IsSaturatedLevel(SampleAt(endPeak)) ||
        !IsReflectiveFoundEvent(end)) {
        return true;
    }
    const int32_t ps = pulseSamples_;
    // Skips entries without reflection, so A and B are consecutive reflections even with steps
    // between them. Gives -1 when the list runs out.
    const auto nextReflective = [list](int32_t from) {
        for (int32_t k = from; k < kMaxCandidates && !list[k].IsEmpty(); ++k) {
            if (IsReflectiveFoundEvent(list[k])) {
                return k;
            }
        }
        return -1;
    };
    for (int32_t a = nextReflective(0); a >= 0;) {
        const int32_t b = nextReflective(a + 1);
        if (b < 0) {
            break;
        }
        const CAutoSearchEventDetailMarker& first = list[a];
        const CAutoSearchEventDetailMarker& second = list[b];
        const int32_t peakA = first.GetPeakIndex();
        const int32_t peakB = second.GetPeakIndex();
        if (AreIndexesValid({peakA, peakB}) && IsSaturatedLevel(SampleAt(peakB))) {
            // Where an echo of the A-to-B distance behind B would lie.
            const int64_t echo = 2 * int64_t{peakB} - peakA;
            const int32_t loss = SampleAt(first.GetEventStart()) - SampleAt(second.GetEventStart());
            // An echo must be far weaker than its source. With B's peak at 50000 and a loss of
            // 2000 from A to B, the end's peak has to stay below 37000. A negative loss rules the
            // pair out.
            if (echo - ps < endPeak && endPeak < echo + ps && loss >= 0 &&
                SampleAt(peakB) - loss - 11000 > SampleAt(endPeak)) {
                // The copy comes first, because second refers to the slot that is removed next.
                end.CopyFrom(second);
                RemoveCandidate(list, b, kMaxCandidates);
                break;
            }
        }
        a = b;
    }
    return true;
}

// The first high reflection from the near side becomes the end, so all candidates behind it drop
// out of the list, as does the old end.
bool CAutoSearchKM5500::TakeFirstHighReflection(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
        if (IsReflectiveFoundEvent(list[i]) && RiseOf(list[i]) >= reflectionHeight20_) {
            KM5500EndTakes(end, list[i]);
            break;
        }
    }
    return true;
}

// Keeps an end that is reflective and high enough. Otherwise it goes through the candidates from
// the last one backward and takes the first reflection that reaches the height.
bool CAutoSearchKM5500::TakeLastHighReflection(int32_t /*start*/, CAutoSearchEventDetailMarker* list,
                                               CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    // The required height comes from a reflectance value that differs for pulse width 3.
    const int32_t h = ReflectionHeightForReflectance(GetPulseWidth() == 3 ? 22000 : 21000);
    if (IsReflectiveFoundEvent(end) && RiseOf(end) >= h) {
        return true;
    }
    const int32_t quarter = SampleCount() / 4;
    // The walk stops at the first candidate in the first quarter of the trace, so a strong
    // reflection near the start can't become the end.
    for (int32_t i = KM5500LastEntry(list); i >= 0 && list[i].GetEventStart() > quarter; --i) {
        CAutoSearchEventDetailMarker& e = list[i];
        if (!IsReflectiveFoundEvent(e) || !AreIndexesValid({e.GetEventStart(), e.GetEventEnd()})) {
            continue;
        }
        // The peak is set to the maximum of the event before its rise is measured. This change
        // stays in the list even if the candidate is then rejected.
        e.SetPeakIndex(IndexOfMaxInclusive(e.GetEventStart(), e.GetEventEnd()));
        if (RiseOf(e) >= h) {
            end.CopyFrom(e);
            list[i + 1].Reset();
            break;
        }
    }
    return true;
}

// Looks at the last candidate alone; an empty list leaves the end as it is.
bool CAutoSearchKM5500::TakeLastBigRise(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    CAutoSearchEventDetailMarker* const candidate = KM5500LastCandidate(list);
    if (candidate == nullptr) {
        return true;
    }
    CAutoSearchEventDetailMarker& l = *candidate;
    const int32_t rise = RiseOf(l);
    // A candidate rising 25000 replaces an end that rises less than 5000, provided the candidate
    // also starts at the higher level.
    if (rise > 20000 && RiseOf(end) < rise / 5 && SampleAt(l.GetEventStart()) > SampleAt(end.GetEventStart())) {
        KM5500EndTakes(end, l);
    }
    return true;
}

// Measures the loss at each candidate as the gap between the lines fitted before and behind it.
// The first loss that reaches the end-of-fibre threshold makes its candidate the end.
bool CAutoSearchKM5500::FindEndBySectionLoss(int32_t start, CAutoSearchEventDetailMarker* list,
                                             CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    if (list[0].IsEmpty()) {
        return true;
    }
    const uint16_t* d = Samples();
    double slopeA = 0;
    double interceptA = 0;
    // Without a line for the first section there is nothing to compare with, so this is a failure.
    // A later section that can't be fitted only ends the search.
    if (!AreIndexesValid({start, list[0].GetEventStart()}) ||
        !FitLineLeastSquares(d, start, list[0].GetEventStart(), &slopeA, &interceptA)) {
        return false;
    }
    // The setting is in thousandths: 3000 becomes 3.0.
    const double threshold = GetEndOfFiberThreshold() / 1000.0;
    double loss = 0;
    int32_t i = 0;
    for (; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
        const int32_t b = list[i].GetEventStart();
        const int32_t g = list[i + 1].IsEmpty() ? end.GetEventStart() : list[i + 1].GetEventStart();
        if (g == b) {
            break;
        }
        double slopeB = 0;
        double interceptB = 0;
        if (!AreIndexesValid({list[i].GetEventEnd(), g}) ||
            !FitLineLeastSquares(d, list[i].GetEventEnd(), g, &slopeB, &interceptB)) {
            break;
        }
        // Both lines are extended to the candidate's start, which leaves the shape of the event
        // itself out of the loss. With 12.4 before and 9.1 behind, the loss is 3.3 and passes a
        // threshold of 3.0.
        loss = ScaleLinearMilli(slopeA, interceptA, b) - ScaleLinearMilli(slopeB, interceptB, b);
        if (loss >= threshold) {
            KM5500EndTakes(end, list[i]);
            return true;
        }
        // The line behind this candidate is the line before the next one, so each section is
        // fitted once.
        slopeA = slopeB;
        interceptA = interceptB;
    }
    if (i < kMaxCandidates && !list[i].IsEmpty() && loss >= threshold) {
        KM5500EndTakes(end, list[i]);
    }
    return true;
}

// Drops a weak end if the line between it and a reflection as last candidate falls very steeply:
// such a tail belongs to the reflection, which then becomes the end.
bool CAutoSearchKM5500::TakeSteepTailReflection(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    const int32_t last = KM5500LastEntry(list);
    if (last < 0 || !IsReflectiveFoundEvent(list[last])) {
        return true;
    }
    CAutoSearchEventDetailMarker& e = list[last];
    if (!AreIndexesValid({e.GetEventEnd(), end.GetEventStart(), end.GetEventEnd(), end.GetPeakIndex()})) {
        return false;
    }
    // An end with a clear rise of its own is kept, however steep the line before it.
    if (RiseOf(end) > 1000) {
        return true;
    }
    double slope = 0;
    double intercept = 0;
    // A line that can't be fitted leaves the end alone and is no failure.
    if (FitLineLeastSquares(Samples(), e.GetEventEnd(), end.GetEventStart(), &slope, &intercept) &&
        NormalisedSlope(slope) < -200) {
        KM5500EndTakes(end, e);
    }
    return true;
}

// Takes the first candidate whose following section falls too steeply as the end. A saturated end,
// or one of another kind than reflective, is left alone.
bool CAutoSearchKM5500::FindEndBySteepSection(int32_t start, CAutoSearchEventDetailMarker* list,
                                              CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    if (end.GetKind() != CAutoSearchEventMarker::kReflective || IsSaturatedLevel(SampleAt(end.GetPeakIndex()))) {
        return true;
    }
    // Finds the last saturated candidate, so the search starts there and those before it are not
    // questioned. Without one it starts at the first entry.
    int32_t from = 0;
    for (int32_t i = 0; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
        if (IsSaturatedLevel(SampleAt(list[i].GetPeakIndex()))) {
            from = i;
        }
    }
    const int64_t ps = pulseSamples_;
    const double limit = SteepSectionLimit();
    for (int32_t i = from; i < kMaxCandidates && !list[i].IsEmpty(); ++i) {
        const int32_t previous = i == 0 ? start : list[i - 1].GetEventStart();
        const int64_t s = list[i].GetEventStart();
        const int64_t e = list[i].GetEventEnd();
        const int32_t next = list[i + 1].IsEmpty() ? end.GetEventStart() : list[i + 1].GetEventStart();
        // Skips sections that are too long, too short, or follow a climb of more than 1000. With
        // 10 pulse samples and an event from 100 to 110, a next start at 150 is measured; at 135
        // the gap of 25 is too short, and at 301 the distance exceeds 200.
        if (next - s > 20 * ps || (next - e < 3 * ps && next - s < 10 * ps) ||
            SampleAt(previous) < SampleAt(static_cast<int32_t>(s)) - 1000) {
            continue;
        }
        double slope = 0;
        double intercept = 0;
        if (!AreIndexesValid({static_cast<int32_t>(e), next}) ||
            !FitLineLeastSquares(Samples(), static_cast<int32_t>(e), next, &slope, &intercept)) {
            continue;
        }
        // A fall has a negative slope, so the sign is turned before comparing; rising sections
        // never pass.
        if (-NormalisedSlope(slope) > limit) {
            KM5500EndTakes(end, list[i]);
            break;
        }
    }
    return true;
}

// Handles an end that starts at level zero, where there is no signal left. An empty end or invalid
// positions give false, which stops EvaluateExtremaEnd.
bool CAutoSearchKM5500::FixZeroLevelEnd(int32_t start, CAutoSearchEventDetailMarker* list,
                                        CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr || end.IsEmpty() || !AreIndexesValid({start, end.GetEventStart()})) {
        return false;
    }
    const uint16_t* d = Samples();
    if (d[end.GetEventStart()] != 0) {
        return true;
    }
    const int32_t last = KM5500LastEntry(list);
    // Goes backward to the last candidate that starts with signal. Those behind it have none and
    // fall away when its slot is reset.
    for (int32_t i = last; i >= 0; --i) {
        if (IsIndexValid(list[i].GetEventStart()) && d[list[i].GetEventStart()] != 0) {
            KM5500EndTakes(end, list[i]);
            return true;
        }
    }
    // No candidate has signal: the end goes back to where the level last
    // stood above the end level limit.
    int32_t p = ClampIndex(last >= 0 ? list[0].GetEventStart() : end.GetEventStart());
    list[0].Reset();
    // Stops at start at the latest, even if the level there is still too low.
    while (p > start && d[p] <= endLevelLimit_) {
        --p;
    }
    // Reached when the search position lay before start from the outset; the end then goes one
    // sample behind start.
    if (p < start) {
        p = ClampIndex(start + 1);
    }
    // Start and end have to be set before the peak, which is searched between them.
    end.SetEventStart(p);
    end.SetEventEnd(p);
    SetPeakToMaximum(end);
    return true;
}

// Decides whether the end is a real event or only an appendage of the last candidate, which then
// becomes the end. Without a candidate, or with positions outside the trace, the end stays.
bool CAutoSearchKM5500::ResolveLastEvent(CAutoSearchEventDetailMarker* list, CAutoSearchEventDetailMarker& end)
{
    if (list == nullptr) {
        return false;
    }
    // The last candidate, when there is one with its positions in the trace.
    CAutoSearchEventDetailMarker* const l = KM5500LastCandidate(list);
    if (l == nullptr || !AreIndexesValid({l->GetEventStart(), l->GetPeakIndex(), l->GetEventEnd(),
                                          end.GetEventStart(), end.GetPeakIndex(), end.GetEventEnd()})) {
        return true;
    }
    const uint16_t* d = Samples();
    const int32_t lStart = d[l->GetEventStart()];
    const int32_t endStart = d[end.GetEventStart()];
    const int32_t endPeak = d[end.GetPeakIndex()];
    // The end starts more than 1500 above the candidate's start but hardly rises itself. Levels of
    // 10000 and 12000 with an end peak of 12600 meet both conditions; a peak of 13000 fails the
    // second.
    if (lStart + 1500 < endStart && endStart + 1000 > endPeak) {
        KM5500EndTakes(end, *l);
        return true;
    }
    int32_t p = end.GetPeakIndex();
    // Finds where the trace falls below the candidate's start level behind the end's peak. If the
    // peak is already lower, p stays on it.
    while (p < SampleCount() && d[p] >= lStart) {
        ++p;
    }
    // The width runs to the event end or to that crossing, whichever comes first, so a long tail
    // does not make the end look wide.
    int32_t width = std::min(end.GetEventEnd(), p) - end.GetEventStart();
    const int32_t ps = pulseSamples_;
    // The end must be narrow, close behind the candidate, at least 500 lower at its start, and no
    // higher than half way up the candidate's peak. For a candidate from 10000 to 20000, an end
    // starting at 9400 and peaking at 14000 fits, as 15000 is half way.
    if (width <= ps && IsWidthWithinPulse(width) && end.GetEventStart() - l->GetEventEnd() <= ps &&
        lStart - endStart >= 500 && (d[l->GetPeakIndex()] + lStart) / 2 >= endPeak) {
        KM5500EndTakes(end, *l);
    }
    return true;
}
