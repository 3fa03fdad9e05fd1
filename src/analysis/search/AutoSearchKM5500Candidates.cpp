// Candidate lists of CAutoSearchKM5500: insertion, removal, the merge rules
// and the clean-up against the fibre start and the end record.

#include "analysis/search/AutoSearchKM5500.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <array>

namespace {

// Index 100 of a list is kept for the terminator, so a walk may read list[i + 1] for i up to 99
// and still stay inside the 101 entries.
constexpr int32_t kKM5500ListLimit = CAutoSearchKM5500::kMaxCandidates;
constexpr int32_t kKM5500Reflective = CAutoSearchEventMarker::kReflective;
constexpr int32_t kKM5500LossStep = CAutoSearchEventMarker::kLossStep;
constexpr int32_t kKM5500Gain = CAutoSearchEventMarker::kGain;
constexpr int32_t kKM5500ReflectiveWithoutSection = CAutoSearchEventMarker::kReflectiveWithoutSection;

// Counts above 100 would reach past the terminator of a 101-entry list.
int32_t LimitKM5500ListCount(int32_t count)
{
    return std::clamp(count, 0, kKM5500ListLimit);
}

bool IsKM5500StepKind(int32_t kind)
{
    return kind == kKM5500LossStep || kind == kKM5500Gain;
}

bool IsKM5500ReflectiveKind(int32_t kind)
{
    return kind == kKM5500Reflective || kind == kKM5500ReflectiveWithoutSection;
}

// The entry takes r's kind, positions and grade.
void ReplaceKM5500Candidate(CAutoSearchEventDetailMarker& entry, const CAutoSearchEventDetailMarker& r)
{
    entry.CopyFrom(r);
}

// Where the merge of a step r looks: the first entry that holds r's event
// start or end or starts behind r, else the first empty entry (at most limit).
int32_t KM5500StepMergePosition(const CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                int32_t limit)
{
    int32_t i = 0;
    // The emptiness test comes before the position tests, so an empty entry ends the walk before
    // its positions are read. With entries 100..120 and 300..320, r = 200..210 and r = 310..330
    // both give 1, and r = 400..410 gives 2.
    while (i < limit && !list[i].IsEmpty() && !EventContains(list[i], r.GetEventStart()) &&
           !EventContains(list[i], r.GetEventEnd()) && list[i].GetEventStart() <= r.GetEventStart()) {
        ++i;
    }
    return i;
}

// Index of the first empty entry, at most 100.
int32_t KM5500CandidateCount(const CAutoSearchEventDetailMarker* list)
{
    int32_t i = 0;
    while (i < kKM5500ListLimit && !list[i].IsEmpty()) {
        ++i;
    }
    return i;
}

} // namespace

// Opens a gap at pos without looking at the order, so the caller must choose pos to keep the list
// sorted. r must not be an entry of the same list at or behind pos, because the shift runs before
// r is read. A false result leaves the list as it was.
bool CAutoSearchKM5500::InsertCandidateAt(CAutoSearchEventDetailMarker* list, int32_t pos,
                                          const CAutoSearchEventDetailMarker& r, int32_t count)
{
    count = LimitKM5500ListCount(count);
    if (list == nullptr || pos < 0 || pos > count) {
        return false;
    }
    int32_t i = pos;
    while (i < count && !list[i].IsEmpty()) {
        ++i;
    }
    // With count 100 the first empty entry may be at index 98 at most, so a list of 99 entries is
    // already full.
    if (i >= count || i + 1 >= count) {
        return false; // no empty entry, or none left behind the new one
    }
    // The shift runs from back to front so that no entry is overwritten before it has moved. For
    // A, B, C and pos 1 the first empty index is 3: slots 4, 3 and 2 receive the empty entry, C
    // and B, and r then goes to slot 1. The empty entry copied first is the new terminator.
    for (int32_t k = i + 1; k > pos; --k) {
        list[k].CopyFrom(list[k - 1]);
    }
    list[count].Reset();
    list[pos].CopyFrom(r);
    return true;
}

bool CAutoSearchKM5500::InsertCandidateOrdered(CAutoSearchEventDetailMarker* list,
                                               const CAutoSearchEventDetailMarker& r, int32_t count)
{
    if (list == nullptr) {
        return false;
    }
    const int32_t limit = LimitKM5500ListCount(count);
    int32_t pos = 0;
    // The strict comparison puts r in front of an entry with the same start.
    while (pos < limit && !list[pos].IsEmpty() && list[pos].GetEventStart() < r.GetEventStart()) {
        ++pos;
    }
    return InsertCandidateAt(list, pos, r, count);
}

// Closes the gap by moving the following entries down one place, up to and including the
// terminator. References and indices to entries at or behind index refer to other entries
// afterwards. The shift ends at the first empty entry, so an index that is already empty moves
// nothing and still gives true.
bool CAutoSearchKM5500::RemoveCandidate(CAutoSearchEventDetailMarker* list, int32_t index, int32_t limit)
{
    limit = LimitKM5500ListCount(limit);
    if (list == nullptr || index < 0 || index > limit) {
        return false;
    }
    int32_t i = index;
    while (i < limit && !list[i].IsEmpty()) {
        list[i].CopyFrom(list[i + 1]);
        ++i;
    }
    list[i].Reset();
    return true;
}

// Clears away what the reflection at index already explains: later reflections with the same peak,
// and steps that start no later than its end. Callers run it after they have replaced or
// lengthened the entry, since the end that decides is read from the entry itself. Entries before
// index are not looked at.
bool CAutoSearchKM5500::RemoveShadowed(CAutoSearchEventDetailMarker* list, int32_t index)
{
    if (list == nullptr || index < 0 || index >= kKM5500ListLimit || !IsReflectiveFoundEvent(list[index])) {
        return false;
    }
    const int32_t peak = list[index].GetPeakIndex();
    const int32_t end = list[index].GetEventEnd();
    int32_t j = index + 1;
    while (j < kKM5500ListLimit && !list[j].IsEmpty()) {
        const CAutoSearchEventDetailMarker& entry = list[j];
        const bool samePeak = IsReflectiveFoundEvent(entry) && entry.GetPeakIndex() == peak;
        const bool stepInside = IsKM5500StepKind(entry.GetKind()) && entry.GetEventStart() <= end;
        if (samePeak || stepInside) {
            // j stays where it is because the removal has moved the next entry into this slot.
            RemoveCandidate(list, j, kKM5500ListLimit);
            continue;
        }
        // Starts rise along the list, so the walk can stop here. A reflection with another peak
        // that starts within the end is passed over and kept.
        if (entry.GetEventStart() > end) {
            break;
        }
        ++j;
    }
    return true;
}

// The two reflective kinds count as one, so a difference in the section alone never makes
// candidates disagree.
bool CAutoSearchKM5500::KindsDiffer(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b)
{
    const int32_t x = a.GetKind();
    const int32_t y = b.GetKind();
    return x != y && !(IsKM5500ReflectiveKind(x) && IsKM5500ReflectiveKind(y));
}

// The test is not symmetric: the start of a is held against the whole extent of b, so the order of
// the arguments matters. The merge passes the executor candidate as a.
bool CAutoSearchKM5500::CandidatesMatch(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b) const
{
    const int64_t ps = pulseSamples_;
    const int64_t start = a.GetEventStart();
    // b is widened by one pulse on both sides. With 10 pulse samples and b = 100..120, a start
    // from 90 to 130 matches. The 64-bit type keeps the widened limits from overflowing.
    if (b.GetEventStart() - ps <= start && start <= b.GetEventEnd() + ps) {
        return true;
    }
    // Catches a long a that begins more than a pulse before b and still covers all of it.
    if (a.GetEventStart() <= b.GetEventStart() && a.GetEventEnd() >= b.GetEventEnd()) {
        return true;
    }
    if (IsReflectiveFoundEvent(a) && IsReflectiveFoundEvent(b)) {
        return a.GetPeakIndex() == b.GetPeakIndex();
    }
    return false;
}

bool CAutoSearchKM5500::IsShortTrace() const
{
    // The division comes first and drops the remainder: an interval of 1000 gives 10, so a trace
    // of up to 1000 samples is short, while 1001 samples give 20020 and are not.
    return int64_t{GetSamplingInterval() / 100} * SampleCount() * 2 <= 20000;
}

// Writes by index from entry 0 on. Found events behind the list's last entry are not touched, so a
// caller that reuses them has to clear them itself.
bool CAutoSearchKM5500::CopyToFoundEvents(const CAutoSearchEventDetailMarker* list)
{
    if (list == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < kKM5500ListLimit && !list[i].IsEmpty(); ++i) {
        FoundEvent(i).CopyPositionsFrom(list[i]);
    }
    return true;
}

bool CAutoSearchKM5500::MergeCandidateList(CAutoSearchEventDetailMarker* target,
                                           const CAutoSearchEventDetailMarker* source, int32_t count)
{
    if (target == nullptr || source == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < kKM5500ListLimit && !source[i].IsEmpty(); ++i) {
        // The result is ignored on purpose of the rules: a source entry that loses against a
        // target entry is simply left out, and the walk goes on with the next.
        MergeCandidate(target, source[i], count);
    }
    target[LimitKM5500ListCount(count)].Reset();
    return true;
}

// Chooses the rule by the kind of r. False does not prove that the list is unchanged: rule R may
// have lengthened an entry, and rule L may have replaced one that r encloses, before they return
// it.
bool CAutoSearchKM5500::MergeCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                       int32_t count)
{
    if (list == nullptr || r.IsEmpty()) {
        return false;
    }
    if (IsReflectiveFoundEvent(r)) {
        return MergeReflectiveCandidate(list, r, count);
    }
    switch (r.GetKind()) {
    case kKM5500LossStep:
        return MergeLossCandidate(list, r, count);
    case kKM5500Gain:
        return MergeGainCandidate(list, r, count);
    default:
        return false;
    }
}

// Rule R: a reflection is keyed by its peak.
bool CAutoSearchKM5500::MergeReflectiveCandidate(CAutoSearchEventDetailMarker* list,
                                                 const CAutoSearchEventDetailMarker& r, int32_t count)
{
    // The walk stops at the first entry that could be the same event or lies behind r. Reflections
    // are compared by peak, loss steps by start, and gain steps by their end, because a gain that
    // reaches r's start can be the rise of the reflection.
    const int32_t limit = LimitKM5500ListCount(count);
    int32_t i = 0;
    for (; i < limit && !list[i].IsEmpty(); ++i) {
        const CAutoSearchEventDetailMarker& entry = list[i];
        if (IsReflectiveFoundEvent(entry)        ? entry.GetPeakIndex() >= r.GetPeakIndex()
            : entry.GetKind() == kKM5500LossStep ? entry.GetEventStart() >= r.GetEventStart()
            : entry.GetKind() == kKM5500Gain     ? entry.GetEventEnd() >= r.GetEventStart()
                                                 : false) {
            break;
        }
    }
    CAutoSearchEventDetailMarker& entry = list[i];
    if (entry.IsEmpty()) {
        // Nothing in the list reaches r, so it is appended in place of the terminator, which moves
        // one slot further.
        return InsertCandidateAt(list, i, r, kKM5500ListLimit);
    }
    if (IsReflectiveFoundEvent(entry)) {
        // An equal peak or an equal start is enough to treat both as the same reflection. Only
        // when both differ does r become an entry of its own.
        if (entry.GetPeakIndex() != r.GetPeakIndex() && entry.GetEventStart() != r.GetEventStart()) {
            return InsertCandidateOrdered(list, r, count);
        }
        if (entry.GetGrade() < r.GetGrade()) {
            ReplaceKM5500Candidate(entry, r);
            RemoveShadowed(list, i);
            return true;
        }
        // A weaker or equal reflection on the same peak may only lengthen it.
        if (r.GetEventStart() < entry.GetEventEnd() && entry.GetEventEnd() < r.GetEventEnd()) {
            // An entry 100..130 and a weaker r = 110..150 give 100..150. The longer end can now
            // cover further steps, hence the clean-up that follows.
            entry.SetEventEnd(r.GetEventEnd());
            RemoveShadowed(list, i);
        }
        return false;
    }
    // The reflection takes the step's place. A step of grade 6 passes its grade on, so that a
    // certain event does not become uncertain by changing its kind; the grade has to be read
    // before the copy overwrites it.
    const auto replaceStep = [&] {
        const bool certain = entry.GetGrade() == 6;
        ReplaceKM5500Candidate(entry, r);
        if (certain) {
            entry.SetGrade(6);
        }
        RemoveShadowed(list, i);
        return true;
    };
    if (entry.GetKind() == kKM5500LossStep) {
        // The loss step starts at or behind r's start. It is part of the reflection only if r
        // reaches it; otherwise both stay.
        if (!EventContains(r, entry.GetEventStart())) {
            return InsertCandidateOrdered(list, r, count);
        }
        return replaceStep();
    }
    if (entry.GetKind() == kKM5500Gain) {
        if (entry.GetEventEnd() >= r.GetEventStart() && entry.GetEventEnd() != 0 && r.GetEventEnd() != 0) {
            return replaceStep();
        }
        return InsertCandidateOrdered(list, r, count);
    }
    return false;
}

// Rule L: a loss step.
bool CAutoSearchKM5500::MergeLossCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                           int32_t count)
{
    // Rule G comes here too when it meets no reflection, so r may be a gain step, and the entry it
    // competes with may be either kind of step.
    if (list == nullptr) {
        return false;
    }
    const int32_t i = KM5500StepMergePosition(list, r, LimitKM5500ListCount(count));
    CAutoSearchEventDetailMarker& entry = list[i];
    if (entry.IsEmpty()) {
        return InsertCandidateAt(list, i, r, kKM5500ListLimit);
    }
    const bool holdsPoint = EventContains(entry, r.GetEventStart()) || EventContains(entry, r.GetEventEnd());
    if (IsReflectiveFoundEvent(entry)) {
        // The reflection merely starts behind r, so the two do not compete.
        if (!holdsPoint) {
            return InsertCandidateOrdered(list, r, count);
        }
        // A step displaces a reflection only when it is certain and the reflection is not. In the
        // other cases r is dropped.
        if (r.GetGrade() == 6 && entry.GetGrade() != 6) {
            ReplaceKM5500Candidate(entry, r);
            return true;
        }
        return false;
    }
    if (!IsKM5500StepKind(entry.GetKind())) {
        return false;
    }
    if (holdsPoint) {
        // Between overlapping steps the higher grade wins, and on equal grades the entry already
        // in the list stays.
        if (entry.GetGrade() < r.GetGrade()) {
            ReplaceKM5500Candidate(entry, r);
            return true;
        }
        return false;
    }
    // Here r covers the entry completely, and unlike the overlap above an equal grade is enough
    // for r to win. The result is false either way.
    if (EventEncloses(r, entry)) {
        if (r.GetGrade() >= entry.GetGrade()) {
            ReplaceKM5500Candidate(entry, r);
        }
        return false;
    }
    if (EventEncloses(entry, r)) {
        return false;
    }
    return InsertCandidateOrdered(list, r, count);
}

// Rule G: a gain step; as rule L except against a reflection on its peak.
bool CAutoSearchKM5500::MergeGainCandidate(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& r,
                                           int32_t count)
{
    const int32_t i = KM5500StepMergePosition(list, r, LimitKM5500ListCount(count));
    CAutoSearchEventDetailMarker& entry = list[i];
    if (!IsReflectiveFoundEvent(entry)) {
        return MergeLossCandidate(list, r, count);
    }
    const bool holdsPoint = EventContains(entry, r.GetEventStart()) || EventContains(entry, r.GetEventEnd());
    // Without a common point or a common peak the gain and the reflection are separate events, and
    // both are kept.
    if (!holdsPoint || entry.GetPeakIndex() != r.GetPeakIndex()) {
        return InsertCandidateOrdered(list, r, count);
    }
    // When r is not certain, or the reflection is certain as well, the grades cannot settle it and
    // the shape of the trace behind the peak decides.
    if (r.GetGrade() != 6 || entry.GetGrade() == 6) {
        if (!GainReplacesReflection(r)) {
            return false;
        }
        ReplaceKM5500Candidate(entry, r);
        return true;
    }
    int32_t left = 0;
    int32_t right = 0;
    // A certain gain wins over an uncertain reflection if one of its ends lies within the
    // reflection's width. Otherwise it is entered beside the reflection.
    if (ReflectionWidth(entry, left, right) && ((left <= r.GetEventStart() && r.GetEventStart() <= right) ||
                                                (left <= r.GetEventEnd() && r.GetEventEnd() <= right))) {
        ReplaceKM5500Candidate(entry, r);
        return true;
    }
    return InsertCandidateOrdered(list, r, count);
}

// Only at wavelength 850 can the stretch from the peak to the gain's end speak against the
// reflection. Two slopes computed over it must both lie between -3 and -1: -2 and -1.5 pass, -2
// and -0.5 do not. If either slope cannot be computed, the reflection stays.
bool CAutoSearchKM5500::GainReplacesReflection(const CAutoSearchEventDetailMarker& r) const
{
    if (GetWavelength() != 850) {
        return false;
    }
    double fitted = 0;
    double chord = 0;
    if (!FitNormalisedSlope(r.GetPeakIndex(), r.GetEventEnd(), true, fitted) ||
        !FitNormalisedSlope(r.GetPeakIndex(), r.GetEventEnd(), false, chord)) {
        return false;
    }
    const auto nearTwo = [](double slope) { return -slope >= 1 && -slope <= 3; };
    return nearTwo(fitted) && nearTwo(chord);
}

// A match confirms a candidate fully, except that on a trace that is not short a q of grade 3
// lifts it only to 5.
int32_t CAutoSearchKM5500::MatchedGrade(const CAutoSearchEventDetailMarker& q) const
{
    if (IsShortTrace()) {
        return 6;
    }
    return q.GetGrade() == 3 ? 5 : 6;
}

// Merges the executor list into the candidate list in three passes: certain candidates first, then
// confirmation by grade, then insertion of what is left. With skipCertain, executor candidates of
// grade 6 are left out. The marks are kept by index, and the target marks are valid only in the
// first pass, because the second removes target entries.
bool CAutoSearchKM5500::MergeExecutorCandidates(const CAutoSearchEventDetailMarker&, bool skipCertain)
{
    if (!work_) {
        return false;
    }
    CAutoSearchEventDetailMarker* source = work_->executorCandidateList.data();
    CAutoSearchEventDetailMarker* target = work_->candidateList.data();
    std::array<bool, kMaxCandidates> sourceMarked{};
    std::array<bool, kMaxCandidates> targetMarked{};
    const int32_t sourceCount = KM5500CandidateCount(source);
    const auto takesPart = [&](int32_t k) { return !(skipCertain && source[k].GetGrade() == 6); };

    // Phase 1: executor candidates against the certain candidates.
    for (int32_t k = 0; k < sourceCount; ++k) {
        if (!takesPart(k)) {
            continue;
        }
        const CAutoSearchEventDetailMarker& r = source[k];
        for (int32_t i = 0; i < kMaxCandidates && !target[i].IsEmpty(); ++i) {
            if (targetMarked[static_cast<size_t>(i)] || target[i].GetGrade() != 6 || !CandidatesMatch(r, target[i])) {
                continue;
            }
            // Only a certain r uses up the target it matches. A weaker r is covered by it but
            // leaves the target free for a later r.
            if (r.GetGrade() == 6) {
                if (KindsDiffer(r, target[i]) && IsReflectiveFoundEvent(r)) {
                    const bool wasGain = target[i].GetKind() == kKM5500Gain;
                    const int32_t ownStart = target[i].GetEventStart();
                    target[i].CopyFrom(r);
                    // The gain keeps its own start because it was found there before the
                    // reflection took over kind, end and peak.
                    if (wasGain) {
                        target[i].SetEventStart(ownStart);
                    }
                }
                targetMarked[static_cast<size_t>(i)] = true;
            }
            // A marked source entry is settled: the next two passes neither grade with it nor
            // insert it.
            sourceMarked[static_cast<size_t>(k)] = true;
            break;
        }
    }

    // Removes the target entries behind i that start within q; calls
    // absorb on each before it goes.
    const auto removeCovered = [&](int32_t i, int32_t qEnd, auto&& absorb) {
        // The removals happen behind i, so a reference to entry i stays valid. absorb has to run
        // before the removal, which overwrites the slot. qEnd is passed by value and stays fixed
        // even when absorb moves the end of entry i.
        int32_t j = i + 1;
        while (j < kMaxCandidates && !target[j].IsEmpty()) {
            if (target[j].GetEventStart() <= qEnd) {
                absorb(target[j]);
                RemoveCandidate(target, j, kMaxCandidates);
            } else {
                ++j;
            }
        }
    };

    // Phase 2: the other matches grade the candidates they confirm.
    for (int32_t k = 0; k < sourceCount; ++k) {
        if (!takesPart(k) || sourceMarked[static_cast<size_t>(k)]) {
            continue;
        }
        const CAutoSearchEventDetailMarker& q = source[k];
        for (int32_t i = 0; i < kMaxCandidates && !target[i].IsEmpty(); ++i) {
            CAutoSearchEventDetailMarker& t = target[i];
            if (!CandidatesMatch(q, t)) {
                continue;
            }
            if (!KindsDiffer(q, t)) {
                // Agreement in kind does not end the search: q may confirm several candidates. It
                // also stays unmarked and goes through the merge rules in the third pass.
                t.SetGrade(MatchedGrade(q));
                continue;
            }
            if (IsReflectiveFoundEvent(q)) {
                if (t.GetKind() == kKM5500Gain) {
                    // What looked like a gain is the rise of a reflection. With t = 100..120, q
                    // ending at 150 and a loss step 140..165 behind it, t becomes a reflection
                    // 100..165 and the loss step is removed.
                    t.SetKind(kKM5500Reflective);
                    t.SetEventEnd(q.GetEventEnd());
                    t.SetGrade(MatchedGrade(q));
                    removeCovered(i, q.GetEventEnd(), [&](const CAutoSearchEventDetailMarker& covered) {
                        if (covered.GetKind() == kKM5500LossStep) {
                            t.SetEventEnd(covered.GetEventEnd());
                        }
                    });
                } else {
                    t.SetGrade(MatchedGrade(q));
                }
            } else if (IsReflectiveFoundEvent(t)) {
                t.SetGrade(MatchedGrade(q));
            } else if (q.GetGrade() == 6) {
                // Both are steps of opposite direction and q is certain, so t takes q's content
                // but not q's extent. It keeps its own positions, or takes those of the first
                // covered entry that already has q's kind. An uncertain q changes nothing here and
                // is only marked as settled.
                int32_t start = t.GetEventStart();
                int32_t end = t.GetEventEnd();
                bool lent = false;
                removeCovered(i, q.GetEventEnd(), [&](const CAutoSearchEventDetailMarker& covered) {
                    if (!lent && covered.GetKind() == q.GetKind()) {
                        start = covered.GetEventStart();
                        end = covered.GetEventEnd();
                        lent = true;
                    }
                });
                t.CopyFrom(q);
                t.SetEventStart(start);
                t.SetEventEnd(end);
            }
            sourceMarked[static_cast<size_t>(k)] = true;
            break;
        }
    }

    // Phase 3: the rest are merged, making room by dropping uncertain
    // candidates from the end of a full list.
    const bool shortTrace = IsShortTrace();
    for (int32_t k = 0; k < sourceCount; ++k) {
        if (!takesPart(k)) {
            continue;
        }
        if (shortTrace) {
            // This also raises entries that are marked already. It comes before the merge so that
            // the rules see the certain grade.
            source[k].SetGrade(6);
        }
        if (sourceMarked[static_cast<size_t>(k)]) {
            continue;
        }
        if (MergeCandidate(target, source[k], kMaxCandidates)) {
            continue;
        }
        int32_t removals = 0;
        // A merge that fails because r lost to another entry must not cost a candidate, so entries
        // are dropped only while the list is full, which is at 99 entries. Entries of grade 6 are
        // never dropped here.
        for (int32_t j = kMaxCandidates - 1;
             j >= 0 && removals < 5 && KM5500CandidateCount(target) + 1 >= kMaxCandidates; --j) {
            if (target[j].IsEmpty() || target[j].GetGrade() == 6) {
                continue;
            }
            RemoveCandidate(target, j, kMaxCandidates);
            ++removals;
            if (MergeCandidate(target, source[k], kMaxCandidates)) {
                break;
            }
        }
    }
    return true;
}

// Walks the list once with the end record as the far boundary and sets the line positions around
// the events. After a removal or a takeover h stays, so the entry that moved down is judged anew
// against the end record, which may have changed. Such a branch must continue at once, because e
// and next then refer to other entries.
bool CAutoSearchKM5500::CleanUpCandidates(int32_t start, CAutoSearchEventDetailMarker* list,
                                          CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr || !IsIndexValid(start)) {
        return false;
    }
    CAutoSearchEventDetailMarker& end = endRecord;
    const int64_t ps = pulseSamples_;
    const auto removeAt = [list](int32_t index) { RemoveCandidate(list, index, kKM5500ListLimit); };
    // The end record takes over entry h.
    const auto endTakes = [&](int32_t h) {
        end.CopyFrom(list[h]);
        removeAt(h);
    };
    int32_t previousEnd = start;
    int32_t h = 0;
    while (h < kKM5500ListLimit && !list[h].IsEmpty()) {
        CAutoSearchEventDetailMarker& e = list[h];
        const CAutoSearchEventDetailMarker& next = list[h + 1];
        const int32_t m = e.GetEventStart();
        int32_t e3 = e.GetEventEnd();
        const int32_t endStart = end.GetEventStart();

        // The boundary: the next candidate's start, or the end record's.
        const bool nextBounds = !next.IsEmpty() && next.GetEventStart() <= endStart;
        const CAutoSearchEventMarker& bound = nextBounds ? next : end;
        int64_t l = bound.GetEventStart();
        // With 20 pulse samples and a bound at 500, an event ending at 470 gets the boundary 480,
        // and one ending at 490 gets 491.
        if (IsReflectiveFoundEvent(bound) && GetPulseWidth() < 20 &&
            SampleAt(bound.GetPeakIndex()) - SampleAt(bound.GetEventStart()) > 14999) {
            // A high reflection with a short pulse: its rise starts earlier,
            // but the boundary stays behind this event's end.
            l = std::max(l - ps, int64_t{e3} + 1);
        }

        if (m < start) {
            removeAt(h);
            continue;
        }
        // This entry and its boundary are not in rising order. The follower goes, unless there is
        // none or this entry is a reflection without section.
        if (l <= m) {
            removeAt(next.IsEmpty() || e.GetKind() == kKM5500ReflectiveWithoutSection ? h : h + 1);
            continue;
        }
        if (endStart <= m) {
            if (h > 0) {
                list[h - 1].SetRightLineEnd(endStart);
            }
            e.Reset();
            break;
        }
        if (l == endStart) {
            // The last candidate before the end.
            SetPeakToMaximum(e);
            SetPeakToMaximum(end);
            if (e.GetPeakIndex() == end.GetPeakIndex() || EventEncloses(end, e)) {
                CAutoSearchEventDetailMarker* kept = &e;
                // On equal grades the end record stays as it is. If it takes over e, the neighbour
                // to be trimmed is the entry before, and h - 1 exists only for h > 0.
                const bool taken = end.GetGrade() < e.GetGrade();
                if (taken) {
                    endTakes(h);
                    kept = h > 0 ? &list[h - 1] : nullptr;
                }
                // The start is read again because the takeover may have moved it. The kept entry
                // must not reach beyond it, and a shortened event needs its peak searched anew.
                const int32_t u = end.GetEventStart();
                if (kept != nullptr && u < kept->GetEventEnd()) {
                    kept->SetEventEnd(u);
                    kept->SetRightLineEnd(u);
                    SetPeakToMaximum(*kept);
                }
                if (kept != nullptr && u < kept->GetRightLineEnd()) {
                    kept->SetRightLineEnd(u);
                }
                if (!taken) {
                    ++h;
                }
                continue;
            }
            if (EventEncloses(e, end)) {
                endTakes(h);
                continue;
            }
            if (e.GetEventEnd() >= endStart && IsReflectiveFoundEvent(e)) {
                // The reflection reaches the end, starts lower than the end record and peaks at
                // least as high, so it is the end itself.
                if (SampleAt(e.GetEventStart()) < SampleAt(end.GetEventStart()) &&
                    SampleAt(end.GetPeakIndex()) <= SampleAt(e.GetPeakIndex())) {
                    endTakes(h);
                    continue;
                }
            } else if (e.GetGrade() == 6 && EventContains(e, endStart)) {
                endTakes(h);
                continue;
            }
        }

        if (SampleAt(m) == 0 && m != endStart) {
            removeAt(h);
            continue;
        }
        // The line before an event begins where the previous surviving event ended, or at the
        // fibre start for the first one.
        e.SetLeftLineStart(previousEnd);
        e.SetRightLineEnd(static_cast<int32_t>(l));
        if (l <= e3) {
            // The next boundary cuts into the event.
            const int32_t before = e.GetEventEnd();
            if (!AdjustEventEnd(e)) {
                // If the event cannot be shortened, one of the two has to go. The event itself
                // goes when the boundary is the end record, when there is no follower, or when the
                // follower has the higher grade; on equal grades the follower goes.
                const bool dropThis = l == endStart || next.IsEmpty() || next.GetGrade() > e.GetGrade();
                removeAt(dropThis ? h : h + 1);
                continue;
            }
            if (e.GetEventEnd() != before) {
                SetPeakToMaximum(e);
                e3 = e.GetEventEnd();
            }
        }
        previousEnd = e3;
        ++h;
    }
    // Clears what a break left behind e, and the terminator slot with it, so no stale entry can
    // follow an empty one.
    for (int32_t k = h; k <= kKM5500ListLimit; ++k) {
        list[k].Reset();
    }

    CAutoSearchEventDetailMarker& first = list[0];
    if (!first.IsEmpty()) {
        // The line before the first event uses only the half of the gap next to it, if that half
        // is longer than a pulse: start 0 and an event at 1000 give 500.
        const int32_t halfGap = static_cast<int32_t>((int64_t{first.GetEventStart()} - start) / 2);
        if (halfGap > ps) {
            first.SetLeftLineStart(first.GetEventStart() - halfGap);
        }
    }
    end.SetLeftLineStart(previousEnd);
    end.SetRightLineEnd(end.GetEventEnd());
    return true;
}
