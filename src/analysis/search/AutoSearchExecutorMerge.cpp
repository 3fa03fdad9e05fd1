// CAutoSearchExecutor: merging found events into a list ordered by event
// start, through the candidate-list operations of the search.

#include "analysis/search/AutoSearchExecutor.h"

#include "analysis/search/AutoSearchKM5500.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace {

// Index kMergeListLimit itself is read and reset below, so a list needs room for one record more
// than this.
constexpr int32_t kMergeListLimit = CAutoSearchExecutor::kMaxEvents;

bool IsMergeStep(const CAutoSearchEventMarker& r)
{
    return r.GetKind() == CAutoSearchEventMarker::kLossStep || r.GetKind() == CAutoSearchEventMarker::kGain;
}

// q takes the event; a grade of 6 stays with q.
void ReplaceKeepingCertainty(CAutoSearchEventDetailMarker& q, const CAutoSearchEventDetailMarker& event)
{
    // Read before the copy, because CopyFrom overwrites q's grade along with the rest.
    const bool certain = q.GetGrade() == 6;
    q.CopyFrom(event);
    if (certain) {
        q.SetGrade(6);
    }
}

} // namespace

// Reflective events are sorted out first, before the kind is looked at. False does not promise an
// unchanged list: MergeReflective can lengthen an entry or absorb its followers and still answer
// false.
bool CAutoSearchExecutor::MergeEvent(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event,
                                     int32_t limit) const
{
    if (list == nullptr || event.IsEmpty()) {
        return false;
    }
    if (IsReflectiveFoundEvent(event)) {
        return MergeReflective(list, event, limit);
    }
    if (event.GetKind() == CAutoSearchEventMarker::kLossStep) {
        return CAutoSearchKM5500::MergeLossCandidate(list, event, limit);
    }
    return event.GetKind() == CAutoSearchEventMarker::kGain && MergeGain(list, event, limit);
}

// The walk finds the first entry the event has to be settled with. That entry's kind then decides
// between appending, replacing, lengthening and inserting in order.
bool CAutoSearchExecutor::MergeReflective(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event,
                                          int32_t limit) const
{
    const int32_t s = event.GetEventStart();
    const int32_t p = event.GetPeakIndex();
    const int32_t e = event.GetEventEnd();
    // limit bounds only this walk; the insertions below work with kMergeListLimit. When limit ends
    // the walk, list[i] is an entry that met no stop condition, so the branches below test its
    // position again.
    const int32_t walkLimit = std::clamp(limit, 0, kMergeListLimit);
    int32_t i = 0;
    for (; i < walkLimit && !list[i].IsEmpty(); ++i) {
        const CAutoSearchEventDetailMarker& q = list[i];
        const bool stops = IsReflectiveFoundEvent(q)                          ? EventContains(q, p) || q.GetPeakIndex() >= p
                           : q.GetKind() == CAutoSearchEventMarker::kLossStep ? q.GetEventStart() >= s
                           : q.GetKind() == CAutoSearchEventMarker::kGain     ? q.GetEventEnd() >= s
                                                                              : false;
        if (stops) {
            break;
        }
    }
    CAutoSearchEventDetailMarker& q = list[i];
    bool answer = false;
    if (q.IsEmpty()) {
        answer = CAutoSearchKM5500::InsertCandidateAt(list, i, event, kMergeListLimit);
    } else if (IsReflectiveFoundEvent(q)) {
        if (EventContains(q, p) || q.GetEventStart() == s) {
            // A higher grade replaces the whole entry. Otherwise the entry may only grow at its
            // end: with equal grades, an entry 100 to 140 and an event 110 to 160 become 100 to
            // 160, and the answer stays false.
            if (q.GetGrade() < event.GetGrade()) {
                q.CopyFrom(event);
                answer = true;
            } else if (s < q.GetEventEnd() && q.GetEventEnd() < e) {
                const CAutoSearchEventDetailMarker& next = list[std::min(i + 1, kMergeListLimit)];
                // The entry must not grow over a follower that starts before e and has a higher
                // grade than the event.
                if (next.IsEmpty() || next.GetEventStart() >= e || next.GetGrade() <= event.GetGrade()) {
                    q.SetEventEnd(e);
                }
            }
        } else {
            answer = CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
        }
    } else if (q.GetKind() == CAutoSearchEventMarker::kLossStep) {
        // A loss step that starts within the event becomes the reflection. For an event from 200
        // to 260, a step at 230 is replaced, while one at 270 stays and the event is inserted.
        if (q.GetEventStart() < s || q.GetEventStart() > e) {
            answer = CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
        } else {
            ReplaceKeepingCertainty(q, event);
            answer = true;
        }
    } else if (q.GetKind() == CAutoSearchEventMarker::kGain) {
        // An end of 0 on either side rules out replacement, so the event is inserted beside the
        // gain.
        if (q.GetEventEnd() < s || q.GetEventEnd() == 0 || e == 0) {
            answer = CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
        } else {
            const CAutoSearchEventDetailMarker& next = list[std::min(i + 1, kMergeListLimit)];
            if (parameters_.pulseWidth == 3 && IsReflectiveFoundEvent(next) && next.GetEventEnd() >= s &&
                next.GetEventEnd() != 0) {
                return false; // a 3 ns reflection right behind the gain stays as it is
            }
            ReplaceKeepingCertainty(q, event);
            answer = true;
        }
    } else {
        return false;
    }
    // Needed even when nothing was inserted, since a lengthened entry may now reach over its
    // followers. After an ordered insertion list[i] need not be the event; the call returns at
    // once if it is not reflective.
    AbsorbIntoReflective(list, i);
    return answer;
}

// Removes the steps and same-peak reflections that start within the reflection at i. The host
// keeps its own start and end and takes over only a grade of 6.
void CAutoSearchExecutor::AbsorbIntoReflective(CAutoSearchEventDetailMarker* list, int32_t i)
{
    if (list == nullptr || i < 0 || i >= kMergeListLimit || !IsReflectiveFoundEvent(list[i])) {
        return;
    }
    CAutoSearchEventDetailMarker& host = list[i];
    int32_t j = i + 1;
    // Relies on the order by start: the first entry starting behind the host ends the loop. With a
    // host from 100 to 150, steps at 120 and 150 go and one at 151 stays.
    while (j < kMergeListLimit && !list[j].IsEmpty() && list[j].GetEventStart() <= host.GetEventEnd()) {
        const CAutoSearchEventDetailMarker& entry = list[j];
        const bool samePeak = IsReflectiveFoundEvent(entry) && entry.GetPeakIndex() == host.GetPeakIndex();
        if (!samePeak && !IsMergeStep(entry)) {
            ++j;
            continue;
        }
        if (entry.GetGrade() == 6) {
            host.SetGrade(6);
        }
        // j is not advanced, because the loop counts on the removal bringing the next entry to
        // this index.
        CAutoSearchKM5500::RemoveCandidate(list, j, kMergeListLimit);
    }
}

bool CAutoSearchExecutor::MergeGain(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event,
                                    int32_t limit) const
{
    if (list == nullptr || event.GetKind() != CAutoSearchEventMarker::kGain) {
        return false;
    }
    const int32_t s = event.GetEventStart();
    const int32_t e = event.GetEventEnd();
    const int32_t p = event.GetPeakIndex();
    const int32_t walkLimit = std::clamp(limit, 0, kMergeListLimit);
    int32_t i = 0;
    // Stops at the first entry that holds either end of the gain or starts behind its start. The
    // second case leaves the entry without overlap, so holds is worked out again below.
    while (i < walkLimit && !list[i].IsEmpty() && !EventContains(list[i], s) && !EventContains(list[i], e) &&
           list[i].GetEventStart() <= s) {
        ++i;
    }
    CAutoSearchEventDetailMarker& q = list[i];
    if (q.IsEmpty()) {
        return CAutoSearchKM5500::InsertCandidateAt(list, i, event, kMergeListLimit);
    }
    const bool holds = EventContains(q, s) || EventContains(q, e);
    if (IsReflectiveFoundEvent(q)) {
        if (!holds && q.GetPeakIndex() != p) {
            return CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
        }
        // A gain of grade 6 replaces a less certain reflection only if one of its ends lies within
        // the measured width left to right. Otherwise both are kept, and without a width the gain
        // is dropped.
        if (event.GetGrade() == 6 && q.GetGrade() != 6) {
            int32_t left = 0;
            int32_t right = 0;
            if (!ReflectionWidth(q, left, right)) {
                return false;
            }
            if ((left <= s && s <= right) || (left <= e && e <= right)) {
                q.CopyFrom(event);
                return true;
            }
            return CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
        }
        // A gain that falls behind the reflection's peak like 850 nm fibre
        // replaces it.
        double fitted = 0;
        double chord = 0;
        double intercept = 0;
        // Both lines run from the gain's peak to its end. Only their slopes are used, so they can
        // share the intercept. A samplingValue of 0 would make the divisor below zero.
        if (!IsInTrace(p) || !IsInTrace(e) || parameters_.samplingValue == 0 ||
            !lumidoc::values::FitLineLeastSquares(parameters_.data, p, e, &fitted, &intercept) ||
            !lumidoc::values::FitLineTwoPoints(parameters_.data, p, e, &chord, &intercept)) {
            return false;
        }
        // Brings the slope per sample to a common sampling of 5000. With samplingValue 10000 the
        // scale is 2, so a fitted slope of -5.0 becomes -2.5, is cut to -2 and tested as 2.
        const double scale = parameters_.samplingValue / 5000.0;
        const int32_t fittedSlope = lumidoc::values::TruncateToInt32(fitted / scale);
        const int32_t chordSlope = lumidoc::values::TruncateToInt32(chord / scale);
        if (parameters_.wavelength == 850 && IsWithinTolerance(-fittedSlope, 2, 1) &&
            IsWithinTolerance(-chordSlope, 2, 1)) {
            q.CopyFrom(event);
            return true;
        }
        return false;
    }
    if ((q.GetKind() == CAutoSearchEventMarker::kLossStep && holds) ||
        (q.GetKind() == CAutoSearchEventMarker::kGain && (holds || q.GetPeakIndex() == p))) {
        // On equal grades the entry already in the list wins.
        if (event.GetGrade() > q.GetGrade()) {
            q.CopyFrom(event);
            return true;
        }
        return false;
    }
    if (!IsMergeStep(q)) {
        return false;
    }
    // Here an equal grade is enough for the replacement, unlike the test above, and the answer is
    // false either way.
    if (EventEncloses(event, q)) {
        if (event.GetGrade() >= q.GetGrade()) {
            q.CopyFrom(event);
        }
        return false;
    }
    if (EventEncloses(q, event)) {
        return false;
    }
    return CAutoSearchKM5500::InsertCandidateOrdered(list, event, kMergeListLimit);
}

void CAutoSearchExecutor::MergeLists(CAutoSearchEventDetailMarker* target, const CAutoSearchEventDetailMarker* source,
                                     int32_t limit) const
{
    if (target == nullptr || source == nullptr) {
        return;
    }
    for (int32_t i = 0; i < kMergeListLimit && !source[i].IsEmpty(); ++i) {
        // The copy keeps the event's values steady while MergeEvent changes target, even if both
        // pointers lead into the same array.
        const CAutoSearchEventDetailMarker copy = source[i];
        MergeEvent(target, copy, limit);
    }
    // Ends the list with an empty record at limit, so a reader that stops at the first empty
    // record sees at most limit events.
    target[std::clamp(limit, 0, kMergeListLimit)].Reset();
}
