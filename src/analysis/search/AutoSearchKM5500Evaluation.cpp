// Candidate evaluation of the full search: the fixed chain of list passes
// that drops candidates too small for their level or the noise, merges steps
// too close together, moves event ends past bad right-hand lines,
// grades what remains, settles the fibre end and puts the fibre start behind
// the launch reflection. Every pass works on the candidate list and the
// pass's end record.

#include "analysis/search/AutoSearchKM5500.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using KM5500EvalRecord = CAutoSearchEventDetailMarker;

// Bound for walks over the candidate list. A list that fills every slot has no empty entry to stop
// at, so IsKM5500EvalEntry checks this limit as well.
constexpr int32_t kKM5500EvalLimit = CAutoSearchKM5500::kMaxCandidates;
// Grades are compared as numbers, higher meaning surer. Certain entries are exempt from several of
// the passes below, and Probable ones win most conflicts with lower grades.
constexpr int32_t kKM5500EvalCertain = 6;
constexpr int32_t kKM5500EvalProbable = 5;

bool IsKM5500EvalStep(const CAutoSearchEventMarker& r)
{
    return r.GetKind() == CAutoSearchEventMarker::kLossStep || r.GetKind() == CAutoSearchEventMarker::kGain;
}

bool IsKM5500EvalReflective(const CAutoSearchEventMarker& r)
{
    return r.GetKind() == CAutoSearchEventMarker::kReflective ||
           r.GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection;
}

// The list has no stored length: the first empty entry ends it. Indexes outside the array,
// negative ones included, count as no entry, so callers may ask for i + 1 without a check of their
// own.
bool IsKM5500EvalEntry(const KM5500EvalRecord* list, int32_t i)
{
    return i >= 0 && i < kKM5500EvalLimit && !list[i].IsEmpty();
}

// Entry i, or the end record in place of the first empty entry.
KM5500EvalRecord& KM5500EvalEntryOrEnd(KM5500EvalRecord* list, int32_t i, KM5500EvalRecord& end)
{
    return IsKM5500EvalEntry(list, i) ? list[i] : end;
}

// Removes entry i; the entry behind it (when there is one) takes its left
// line start.
void RemoveKM5500EvalPassingLeft(KM5500EvalRecord* list, int32_t i)
{
    // The line start has to be handed on before the removal, because afterwards the follower
    // itself stands at i.
    if (IsKM5500EvalEntry(list, i + 1)) {
        list[i + 1].SetLeftLineStart(list[i].GetLeftLineStart());
    }
    CAutoSearchKM5500::RemoveCandidate(list, i, kKM5500EvalLimit);
}

// Entry i takes the left line start of entry i - 1, which is removed.
void AbsorbKM5500EvalPrevious(KM5500EvalRecord* list, int32_t i)
{
    // Here entry i ends up at i - 1 after the removal, so callers have to adjust their index.
    list[i].SetLeftLineStart(list[i - 1].GetLeftLineStart());
    CAutoSearchKM5500::RemoveCandidate(list, i - 1, kKM5500EvalLimit);
}

int32_t CountKM5500EvalEntries(const KM5500EvalRecord* list)
{
    int32_t n = 0;
    while (IsKM5500EvalEntry(list, n)) {
        ++n;
    }
    return n;
}

// Level (dB) at index of the least-squares line over from .. to.
bool KM5500EvalLineLevel(const uint16_t* d, int32_t from, int32_t to, int32_t index, double& level)
{
    double slope = 0;
    double intercept = 0;
    // When no line can be fitted, level keeps its old value and must not be used.
    if (!lumidoc::values::FitLineLeastSquares(d, from, to, &slope, &intercept)) {
        return false;
    }
    level = lumidoc::values::ScaleLinearMilli(slope, intercept, index);
    return true;
}

} // namespace

void CAutoSearchKM5500::UpdateFiberEndMarker(const CAutoSearchEventMarker& endRecord)
{
    CAutoSearchEventMarker& marker = FiberEndMarker();
    // An unchanged start leaves the marker alone. Otherwise its right line is cut to the event
    // end, so that no line runs on behind the fibre end.
    if (endRecord.GetEventStart() != marker.GetEventStart()) {
        marker.CopyPositionsFrom(endRecord);
        marker.SetRightLineEnd(endRecord.GetEventEnd());
    }
}

// The order matters: grading precedes the merge that compares grades, and the end is settled
// before the larger step limits are applied near it. A preliminary run skips the passes that need
// a settled end or start. On false the list keeps whatever the passes have changed so far.
bool CAutoSearchKM5500::EvaluateCandidates(CAutoSearchEventDetailMarker& endRecord, bool preliminary,
                                           int32_t proposedStart)
{
    if (!work_) {
        return false;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    // The fibre start is read at each call, so a clean-up after EvaluateFiberEnd or
    // PlaceFiberStart uses the moved start.
    const auto cleanUp = [&] { return CleanUpCandidates(GetFiberStartIndex(), list, endRecord); };
    if (!cleanUp()) {
        return false;
    }
    // This runs before the pruning so that echoes lowered to grade 3 no longer stop it as certain
    // events. Survivors are graded afresh by GradeCandidates.
    if (!preliminary) {
        GradeBehindStrongReflections(endRecord);
    }
    PruneAfterCertainEvents(endRecord, preliminary);
    GradeCandidates(list);
    if (!preliminary && !MergeCloseSteps(GetFiberStartIndex(), list, endRecord)) {
        return false;
    }
    if (!cleanUp() || !cleanUp()) {
        return false;
    }
    if (!preliminary) {
        CheckRightLines(endRecord, false);
    }
    if (!cleanUp()) {
        return false;
    }
    // The limit rises in stages: 0.01 dB before the end is settled, 0.03 dB after it, and finally
    // a limit that depends on the level at the event.
    RemoveSmallSteps(0.01, endRecord, false);
    if (!cleanUp() || !cleanUp()) {
        return false;
    }
    if (!preliminary) {
        int32_t start = GetFiberStartIndex();
        const bool evaluated = EvaluateFiberEnd(start, list, endRecord);
        // The start is stored before the result is checked, so it is kept even when the end
        // evaluation fails.
        SetFiberStartIndex(start);
        if (!evaluated) {
            return false;
        }
    }
    UpdateFiberEndMarker(endRecord);

    RemoveSmallSteps(0.03, endRecord, false);
    if (!cleanUp()) {
        return false;
    }
    RemoveSlopeContinuations();
    if (!cleanUp()) {
        return false;
    }
    RemoveNoiseLevelEvents();
    if (!cleanUp()) {
        return false;
    }
    // The last round also shortens the lines of the entries for good, so later passes see the
    // short ones.
    RemoveSmallSteps(0, endRecord, true);
    if (!cleanUp()) {
        return false;
    }
    if (!preliminary) {
        RemoveStepsBeforeReflections(endRecord);
    }
    if (!cleanUp()) {
        return false;
    }
    if (!preliminary) {
        PlaceFiberStart(proposedStart);
        // The start may have moved, so the list is cleaned up against it once more before
        // MoveStartBehindLaunch reads the first entry.
        cleanUp();
        MoveStartBehindLaunch();
    }
    KeepKindSixBehindReflections();
    return true;
}

// Lowers the grade of weaker events that follow a very strong reflection within 50 pulse lengths.
// It relies on the caller having checked work_.
void CAutoSearchKM5500::GradeBehindStrongReflections(CAutoSearchEventDetailMarker& endRecord)
{
    KM5500EvalRecord* list = work_->candidateList.data();
    // The product is formed in 64 bits because sample count times interval can exceed 32 bits.
    // With an interval of 500 the pass applies up to 5000 samples.
    if (GetWavelength() != 1625 || int64_t{SampleCount()} * GetSamplingInterval() > 2500000 ||
        GetPulseWidth() > 20) {
        return;
    }
    const int64_t ps = pulseSamples_;
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        const KM5500EvalRecord& e = list[i];
        const int32_t start = e.GetEventStart();
        if (!IsKM5500EvalReflective(e) || SampleAt(e.GetPeakIndex()) - SampleAt(start) < 13000) {
            ++i;
            continue;
        }
        // With 10 samples per pulse and a reflection at 1000, followers starting before 1500 are
        // looked at.
        const int64_t limit = start + 50 * ps;
        int32_t j = i + 1;
        for (;;) {
            KM5500EvalRecord& f = KM5500EvalEntryOrEnd(list, j, endRecord);
            if (f.GetEventStart() >= limit) {
                break;
            }
            // The grade is set to 3 whatever it was before, so even a certain follower loses its
            // rank here. One that rises by 15 dB or more keeps it.
            if (SampleAt(f.GetPeakIndex()) - SampleAt(f.GetEventStart()) < 15000) {
                f.SetGrade(3);
            }
            // The end record stands in for the first empty entry, so meeting it by address ends
            // the walk.
            if (&f == &endRecord) {
                break;
            }
            ++j;
        }
        i = j + 1;
    }
}

// Lets each certain event absorb the followers in its dead zone or on a line that is still
// settling. When no follower is left, the end record is tested too and may be replaced by the
// event.
bool CAutoSearchKM5500::PruneAfterCertainEvents(CAutoSearchEventDetailMarker& endRecord, bool preliminary)
{
    if (!work_) {
        return true;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    const int32_t ps = pulseSamples_;
    // Used to turn sample distances into lengths. At an interval of 500 the class is 5, so the
    // test against 10000 below means more than 1000 samples.
    const int32_t samplingClass = GetSamplingInterval() / 100;
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        const KM5500EvalRecord e = list[i];
        if (e.GetGrade() != kKM5500EvalCertain) {
            ++i;
            continue;
        }
        const int32_t s = e.GetEventStart();
        const int32_t eEnd = e.GetEventEnd();
        const int32_t h = EventHeight(e);
        // Dead zone in samples. With 10 samples per pulse an event of 3 dB or more blocks 20
        // samples and a smaller one 5; very short pulses still block 2.
        const int64_t w = h >= 3000 ? int64_t{2} * ps : std::max(ps / 2, 2);
        // Behind the launch the dead zone is measured on the trace rather
        // than taken as the fixed gap and the slope of a short left line.
        const bool launch = IsLaunchReflection(e);
        int32_t j = i + 1;
        bool removed = false;
        // The index j stays put, since each removal brings the next follower to it. The walk ends
        // at the first follower that is kept.
        while (IsKM5500EvalEntry(list, j)) {
            const KM5500EvalRecord& f = list[j];
            // A certain follower is kept however close it is, and it becomes the next event to
            // absorb from.
            if (f.GetGrade() == kKM5500EvalCertain) {
                break;
            }
            if (launch) {
                // Past the measured edge a follower is fibre's own event,
                // left to the passes that judge its size and noise.
                if (!LiesOnLaunchEdge(e, f)) {
                    break;
                }
            } else if (f.GetEventStart() - int64_t{eEnd} >= w) {
                const auto acceptable = [&](int32_t fallLimit) {
                    return IsSlopeAcceptable(f.GetLeftLineStart(), f.GetEventStart(), f.GetEventEnd(), false,
                                             fallLimit, true, false);
                };
                if (IsKM5500EvalStep(f)) {
                    // A clear loss is allowed a steeper line. The added 0.005 lets a loss that
                    // rounds to 0.1 count: 0.096 becomes 0.101 and passes.
                    if (preliminary || acceptable(1000) || (LossByTwoLines(f) + 0.005 >= 0.1 && acceptable(1600))) {
                        break;
                    }
                } else if (f.GetGrade() == kKM5500EvalProbable || preliminary || acceptable(1600)) {
                    break;
                }
            }
            // F is absorbed into E.
            RemoveKM5500EvalPassingLeft(list, j);
        }
        if (!IsKM5500EvalEntry(list, j)) {
            // Every follower was absorbed: the end record is next.
            KM5500EvalRecord& r = endRecord;
            const int32_t rs = r.GetEventStart();
            bool endTakes = false;
            if (r.GetGrade() == kKM5500EvalCertain) {
                // The end stays.
            } else if (rs - int64_t{eEnd} < w) {
                endTakes = true;
            } else if (!(IsShortTrace() && r.GetGrade() > 3)) {
                const bool ok = IsSlopeAcceptable(eEnd, rs, r.GetEventEnd(), true, 10000, true, false);
                if (!ok && ((int64_t{rs} - eEnd) * samplingClass * 2 > 10000 || SampleAt(eEnd) - SampleAt(rs) >= 500)) {
                    endTakes = true;
                } else if (e.GetKind() == CAutoSearchEventMarker::kLossStep && h >= 3000 &&
                           int64_t{rs} - s < int64_t{15} * ps) {
                    endTakes = true;
                }
            }
            if (endTakes) {
                // The event moves from the list into the end record. Removing it from the list
                // keeps it from appearing in both places.
                r.CopyFrom(e);
                RemoveCandidate(list, i, kKM5500EvalLimit);
                removed = true;
            }
        }
        i = removed ? i : (IsKM5500EvalEntry(list, j) && list[j].GetGrade() == kKM5500EvalCertain ? j : i + 1);
    }
    return true;
}

// The event may begin up to one pulse length behind the launch index. With 10 samples per pulse,
// an event from 105 to 130 matches launch indexes 95 to 130; a negative launch index matches
// nothing.
bool CAutoSearchKM5500::IsLaunchReflection(const CAutoSearchEventMarker& e) const
{
    const int32_t launch = GetLaunchIndex();
    return launch >= 0 && IsKM5500EvalReflective(e) && int64_t{e.GetEventStart()} - pulseSamples_ <= launch &&
           launch <= e.GetEventEnd();
}

// Walks down from the peak of e until the trace reaches the starting level of f plus noise. If
// that takes until f begins, f sits on the falling edge. With the peak at 100, f at 130 and the
// level reached at 118, 12 samples of fibre remain and f is separate.
bool CAutoSearchKM5500::LiesOnLaunchEdge(const CAutoSearchEventMarker& e, const CAutoSearchEventMarker& f) const
{
    const int32_t start = f.GetEventStart();
    const int32_t peak = e.GetPeakIndex();
    if (peak < 0 || start <= peak) {
        return true;
    }
    const double noise = NoisePeakToPeak(f.GetEventEnd(), f.GetRightLineEnd());
    // Noise is in dB and samples are in thousandths of a dB: a start at 20000 with 0.05 dB of
    // noise gives 20050. The noise comes from the line behind f, away from the edge.
    const int32_t settledLevel = SampleAt(start) + static_cast<int32_t>(std::lround(noise * 1000));
    int32_t settled = peak + 1;
    while (settled < start && SampleAt(settled) > settledLevel) {
        ++settled;
    }
    // A line needs two points of fibre between the edge and the follower.
    return start - settled < 2;
}

// Certain entries that are small for their level drop to probable, and others can rise. Entries
// that meet no limit keep their grade. Steps are not raised above probable here; a reflection
// needs a rise of 10 dB to become certain.
void CAutoSearchKM5500::GradeCandidates(CAutoSearchEventDetailMarker* list)
{
    if (list == nullptr) {
        return;
    }
    const int32_t limit = StepLimitByPulse();
    for (int32_t i = 0; IsKM5500EvalEntry(list, i); ++i) {
        KM5500EvalRecord& e = list[i];
        const int32_t start = e.GetEventStart();
        const int32_t level = SampleAt(start);
        const int32_t rise = SampleAt(e.GetPeakIndex()) - level;
        // High on the trace much smaller events count. With a pulse limit of 100, a reflection
        // needs a rise of 800 to be probable, but 200 is enough above 15999.
        const bool high = level > 15999;
        if (e.GetGrade() == kKM5500EvalCertain) {
            const double m = MinimumStepForLevel(level);
            // Steps are measured in dB by their two lines, reflections by their rise in raw units,
            // hence the factor 1000. A minimum of 0.05 dB demotes a reflection rising 50 or less.
            const bool small = IsKM5500EvalStep(e) ? std::fabs(LossByTwoLines(e)) <= m : m * 1000 >= rise;
            if (small) {
                e.SetGrade(kKM5500EvalProbable);
            }
        } else if (IsKM5500EvalReflective(e)) {
            if (rise >= 10000) {
                e.SetGrade(kKM5500EvalCertain);
            } else if (rise >= (high ? 2 : 8) * int64_t{limit} ||
                       StepSize(start, e.GetEventEnd(), CAutoSearchEventMarker::kLossStep) >= (high ? 100 : 1000)) {
                e.SetGrade(kKM5500EvalProbable);
            }
        } else if (std::abs(StepSize(start, e.GetEventEnd(), e.GetKind())) >= (high ? 100 : 1000)) {
            e.SetGrade(kKM5500EvalProbable);
        }
    }
}

// Compares each step with the last remembered one and keeps one of the two when they start less
// than two pulse spans apart. The last entry is then compared with the end record in the same way.
bool CAutoSearchKM5500::MergeCloseSteps(int32_t start, CAutoSearchEventDetailMarker* list,
                                        CAutoSearchEventDetailMarker& endRecord)
{
    if (list == nullptr) {
        return false;
    }
    const int64_t gap = int64_t{2} * pulseSpan_;
    struct Remembered {
        int64_t start;
        int32_t kind;
        int32_t grade;
        int32_t index;
    };
    // An imaginary certain loss one span before the fibre start guards the beginning. With start
    // 1000 and span 20 it lies at 980, so a step before 1020 is too close.
    const Remembered initial{int64_t{start} - pulseSpan_, CAutoSearchEventMarker::kLossStep, kKM5500EvalCertain, 0};
    Remembered previous = initial;
    const auto remember = [&](int32_t at) {
        previous = {list[at].GetEventStart(), list[at].GetKind(), list[at].GetGrade(), at};
    };
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        KM5500EvalRecord& e = list[i];
        if (!IsKM5500EvalStep(e)) {
            ++i;
            continue;
        }
        if (e.GetEventStart() - previous.start >= gap) {
            remember(i);
            ++i;
            continue;
        }
        // The first entry has no real partner to merge with: it stays when certain and goes
        // otherwise.
        if (i == 0) {
            if (e.GetGrade() == kKM5500EvalCertain) {
                ++i;
            } else {
                RemoveKM5500EvalPassingLeft(list, 0);
                previous = initial;
            }
            continue;
        }
        const bool gainThenLoss = previous.grade == kKM5500EvalProbable &&
                                  previous.kind == CAutoSearchEventMarker::kGain &&
                                  e.GetGrade() == kKM5500EvalCertain && e.GetKind() == CAutoSearchEventMarker::kLossStep;
        // A higher grade wins outright. In the other cases the larger loss wins below, even when
        // its grade is lower, and equal sizes keep the earlier step.
        bool keepE = gainThenLoss || e.GetGrade() > previous.grade;
        if (gainThenLoss) {
            // A gain closely followed by a loss is one reflection.
            e.SetEventStart(static_cast<int32_t>(previous.start));
            e.SetKind(CAutoSearchEventMarker::kReflective);
        } else if (!keepE) {
            keepE = std::fabs(LossByTwoLines(list[previous.index])) < std::fabs(LossByTwoLines(e));
        }
        if (keepE) {
            AbsorbKM5500EvalPrevious(list, i);
            // After the removal e stands at i - 1 and i already names the entry behind it, so i is
            // not advanced.
            remember(i - 1);
            continue;
        }
        // E is dropped; its neighbours take its lines.
        list[i - 1].SetRightLineEnd(e.GetRightLineEnd());
        // The remembered step stays, and the entry that moves to i is compared with it next.
        RemoveKM5500EvalPassingLeft(list, i);
    }
    const int32_t n = CountKM5500EvalEntries(list);
    if (n > 0) {
        const KM5500EvalRecord& last = list[n - 1];
        const bool close = int64_t{endRecord.GetEventStart()} - last.GetEventStart() < gap;
        // An uncertain last entry yields to the end. A certain one replaces the end, unless the
        // end is a reflection without section, in which case both stay.
        if (close && last.GetGrade() != kKM5500EvalCertain) {
            RemoveCandidate(list, n - 1, kKM5500EvalLimit);
        } else if (close && endRecord.GetKind() != CAutoSearchEventMarker::kReflectiveWithoutSection) {
            endRecord.CopyFrom(last);
            RemoveCandidate(list, n - 1, kKM5500EvalLimit);
        }
    }
    return true;
}

// Looks for a later event end from which the right line is acceptable. When there is none, the
// grades and kinds of the entry and its follower decide which is dropped, merged or made the fibre
// end.
bool CAutoSearchKM5500::CheckRightLines(CAutoSearchEventDetailMarker& endRecord, bool allowFall)
{
    if (!work_) {
        return true;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    const int32_t ps = pulseSamples_;
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        KM5500EvalRecord& e = list[i];
        if (e.GetGrade() == kKM5500EvalCertain) {
            ++i;
            continue;
        }
        if (i == 0 && !IsFallingOrBigStep(e.GetLeftLineStart(), e.GetEventStart(), e.GetEventEnd()) &&
            e.GetGrade() < kKM5500EvalProbable) {
            RemoveKM5500EvalPassingLeft(list, 0);
            continue;
        }
        const bool previousCertain = i > 0 && list[i - 1].GetGrade() == kKM5500EvalCertain;
        const int32_t rightEnd = e.GetRightLineEnd();
        if (IsSlopeAcceptable(e.GetEventEnd(), rightEnd, e.GetEventEnd(), false, 800, previousCertain, allowFall)) {
            ++i;
            continue;
        }
        // A later event end from which the right line is acceptable.
        const int64_t limit = int64_t{rightEnd} - ps;
        // Keeps the search to roughly a hundred coarse tries. With event end 1000, right end 1510
        // and 10 samples per pulse, the limit is 1500 and the step 6; near the limit the search
        // goes on sample by sample.
        const int64_t step = (limit - e.GetEventEnd()) / 100 + 1;
        bool moved = false;
        for (int64_t k = int64_t{e.GetEventEnd()} + 1; k < limit;) {
            k = k + step < limit ? k + step : k + 1;
            const auto at = static_cast<int32_t>(k);
            if (IsSlopeAcceptable(at, rightEnd, at, false, 800, previousCertain, allowFall)) {
                e.SetEventEnd(at);
                moved = true;
                break;
            }
        }
        if (moved) {
            ++i;
            continue;
        }
        const bool hasNext = IsKM5500EvalEntry(list, i + 1);
        // Without a next entry the end record is the opponent. It is not a list entry, so hasNext
        // guards every path that would remove it.
        const KM5500EvalRecord& f = hasNext ? list[i + 1] : endRecord;
        const int32_t g = f.GetGrade();
        const int32_t grade = e.GetGrade();
        const auto remove = [&] { RemoveCandidate(list, i, kKM5500EvalLimit); };
        const auto takeNextLine = [&] {
            // The line end is read before the removal, because f refers to the slot that is about
            // to change.
            e.SetRightLineEnd(f.GetRightLineEnd());
            RemoveCandidate(list, i + 1, kKM5500EvalLimit);
        };
        const auto endTakes = [&] {
            // The copy comes first, as e refers to the slot being removed. The former end is
            // overwritten.
            endRecord.CopyFrom(e);
            remove();
        };
        // A certain follower outranks an entry whose right line is bad.
        if (g == kKM5500EvalCertain) {
            remove();
        } else if (g == grade) {
            if (IsKM5500EvalReflective(e)) {
                // Two reflections of equal grade are both kept, because neither can be taken for a
                // piece of the other's line.
                if (hasNext && IsKM5500EvalReflective(f)) {
                    ++i;
                } else if (hasNext) {
                    takeNextLine(); // examined again
                } else if (grade != kKM5500EvalProbable) {
                    remove();
                } else if (SampleAt(endRecord.GetEventStart()) > 10000 && IsKM5500EvalReflective(endRecord) &&
                           RiseOf(e) <= RiseOf(endRecord)) {
                    ++i;
                } else {
                    endTakes();
                }
            } else if (hasNext && IsKM5500EvalReflective(f)) {
                if (grade == kKM5500EvalProbable) {
                    ++i;
                } else {
                    remove();
                }
            } else if (hasNext) {
                takeNextLine();
                ++i;
            } else if (grade != kKM5500EvalProbable) {
                remove();
            } else if (IsKM5500EvalReflective(endRecord) &&
                       SampleAt(endRecord.GetEventStart()) - SampleAt(endRecord.GetEventEnd()) > 3000) {
                ++i;
            } else {
                endTakes();
            }
        } else if (grade == kKM5500EvalProbable) {
            if (hasNext) {
                takeNextLine();
            }
            ++i;
        } else if (g == kKM5500EvalProbable) {
            remove();
        } else {
            ++i;
        }
    }
    return true;
}

// Extends the lines on both sides to the event start and takes their difference as the step.
// Entries below the limit are removed and their neighbours' lines extended. A threshold of 0
// selects the limit by level.
bool CAutoSearchKM5500::RemoveSmallSteps(double threshold, CAutoSearchEventDetailMarker& endRecord, bool limitLines)
{
    if (!work_ || Samples() == nullptr) {
        return true;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    const uint16_t* d = Samples();
    // Ten pulse lengths serve both as the longest line when limitLines is set and as the zone near
    // either end of the fibre where the limit is 0.05 dB.
    const int64_t reach = int64_t{10} * pulseSamples_;
    if (limitLines) {
        for (int32_t i = 0; IsKM5500EvalEntry(list, i); ++i) {
            KM5500EvalRecord& e = list[i];
            if (e.GetLeftLineStart() < e.GetEventStart() - reach) {
                e.SetLeftLineStart(static_cast<int32_t>(e.GetEventStart() - reach));
            }
            if (e.GetRightLineEnd() > e.GetEventEnd() + reach) {
                e.SetRightLineEnd(static_cast<int32_t>(e.GetEventEnd() + reach));
            }
        }
    }
    const int64_t fiberStart = GetFiberStartIndex();
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        KM5500EvalRecord& e = list[i];
        const int32_t kind = e.GetKind();
        const int32_t s = e.GetEventStart();
        const bool examined =
            e.GetGrade() != kKM5500EvalCertain &&
            (IsKM5500EvalStep(e) ||
             (kind == CAutoSearchEventMarker::kReflective && SampleAt(e.GetPeakIndex()) - SampleAt(s) < 500));
        if (!examined) {
            ++i;
            continue;
        }
        double left = 0;
        double right = 0;
        // Invalid indexes or a failed fit end the whole pass, leaving this entry and those behind
        // it in place.
        if (!AreIndexesValid({e.GetLeftLineStart(), s, e.GetEventEnd(), e.GetRightLineEnd()}) ||
            !KM5500EvalLineLevel(d, e.GetLeftLineStart(), s, s, left) ||
            !KM5500EvalLineLevel(d, e.GetEventEnd(), e.GetRightLineEnd(), s, right)) {
            return true;
        }
        // Positive for a loss, negative for a gain.
        const double diff = left - right;
        double t = threshold;
        if (threshold == 0) {
            t = MinimumStepForLevel(SampleAt(s));
        } else if (s <= fiberStart + reach || s >= endRecord.GetEventStart() - reach) {
            t = 0.05;
        }
        // The sign has to match the kind. With a limit of 0.03 a gain of -0.04 stays and -0.02
        // goes, and so does a gain that turns out to be a loss.
        const bool small = kind == CAutoSearchEventMarker::kGain ? diff > -t : diff < t;
        if (!small) {
            ++i;
            continue;
        }
        if (i > 0) {
            list[i - 1].SetRightLineEnd(e.GetRightLineEnd());
        }
        RemoveKM5500EvalPassingLeft(list, i);
        // The previous entry now has a longer right line, so its own step is measured again. This
        // ends because every step back follows a removal.
        i = std::max(i - 1, 0);
    }
    return true;
}

// Drops non-reflective entries, certain ones too, whose section runs on at the slope of the lines
// on both sides.
bool CAutoSearchKM5500::RemoveSlopeContinuations()
{
    if (!work_) {
        return true;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    // -1000 x the normalised slope: fibre attenuation counts positive.
    const auto slopeOf = [this](int32_t from, int32_t to) {
        double slope = 0;
        // A failed fit counts as slope 0 in the comparison.
        return FitNormalisedSlope(from, to, true, slope) ? -1000 * slope : 0.0;
    };
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        const KM5500EvalRecord& e = list[i];
        if (IsKM5500EvalReflective(e)) {
            ++i;
            continue;
        }
        const double left = slopeOf(e.GetLeftLineStart(), e.GetEventStart());
        const double right = slopeOf(e.GetEventEnd(), e.GetRightLineEnd());
        const double middle = slopeOf(e.GetEventStart(), e.GetEventEnd());
        // Both sides must agree with the middle. Slopes of 200, 230 and 210 differ by 30 and 20,
        // so the entry goes; a middle of 300 would keep it.
        if (std::fabs(middle - left) <= 60 && std::fabs(middle - right) <= 60) {
            RemoveCandidate(list, i, kKM5500EvalLimit);
        } else {
            ++i;
        }
    }
    return true;
}

// Keeps an uncertain entry only if its size exceeds the noise both in front of it and behind it,
// or if it is a reflection of at least 3 dB.
bool CAutoSearchKM5500::RemoveNoiseLevelEvents()
{
    if (!work_ || Samples() == nullptr) {
        return true;
    }
    KM5500EvalRecord* list = work_->candidateList.data();
    const uint16_t* d = Samples();
    const int64_t reach = int64_t{10} * pulseSamples_;
    double previousNoise = 0;
    int32_t i = 0;
    while (IsKM5500EvalEntry(list, i)) {
        const KM5500EvalRecord& e = list[i];
        if (e.GetGrade() == kKM5500EvalCertain) {
            ++i;
            continue;
        }
        const int32_t s = e.GetEventStart();
        // The first entry has no predecessor to supply the noise in front, so it is measured over
        // at most ten pulse lengths before the event. This repeats when a removal brings a new
        // entry to index 0.
        if (i == 0) {
            previousNoise =
                NoisePeakToPeak(static_cast<int32_t>(std::max<int64_t>(e.GetLeftLineStart(), s - reach)), s);
        }
        const double nextNoise = NoisePeakToPeak(e.GetEventEnd(), e.GetRightLineEnd());
        double size = 0;
        bool large = false;
        if (IsKM5500EvalReflective(e)) {
            // Height is taken from the lower side, so a reflection that ends below its start is
            // measured in full.
            const int32_t h = SampleAt(e.GetPeakIndex()) - std::min(SampleAt(s), SampleAt(e.GetEventEnd()));
            large = h >= 3000;
            size = h / 1000.0;
        } else {
            double left = 0;
            double right = 0;
            if (!AreIndexesValid({e.GetLeftLineStart(), s, e.GetEventEnd(), e.GetRightLineEnd()}) ||
                !KM5500EvalLineLevel(d, e.GetLeftLineStart(), s, s, left) ||
                !KM5500EvalLineLevel(d, e.GetEventEnd(), e.GetRightLineEnd(), s, right)) {
                return true;
            }
            size = std::fabs(left - right);
        }
        // The size must beat both values: 0.04 dB between noise of 0.05 in front and 0.02 behind
        // is removed.
        if (!large && (size <= previousNoise || size <= nextNoise)) {
            RemoveCandidate(list, i, kKM5500EvalLimit);
        } else {
            ++i;
        }
        // The noise behind this entry is the noise in front of the next one, even when this entry
        // was removed.
        previousNoise = nextNoise;
    }
    return true;
}

// Removes a loss step that begins at most two pulse lengths before a reflection, such as one at
// 980 before a reflection at 1000 with 10 samples per pulse. It relies on the caller having
// checked work_.
void CAutoSearchKM5500::RemoveStepsBeforeReflections(CAutoSearchEventDetailMarker& endRecord)
{
    KM5500EvalRecord* list = work_->candidateList.data();
    const int64_t ps = pulseSamples_;
    // The first pair is entries 1 and 2, so entry 0 is not a candidate for removal. The loop tests
    // i - 1 so that the last entry can still be paired with the end record.
    int32_t i = 2;
    while (IsKM5500EvalEntry(list, i - 1)) {
        const KM5500EvalRecord& e = KM5500EvalEntryOrEnd(list, i, endRecord);
        const KM5500EvalRecord& before = list[i - 1];
        if (IsKM5500EvalReflective(e) && before.GetKind() == CAutoSearchEventMarker::kLossStep &&
            int64_t{e.GetEventStart()} - before.GetEventStart() <= 2 * ps) {
            RemoveCandidate(list, i - 1, kKM5500EvalLimit);
            continue;
        }
        if (&e == &endRecord) {
            break;
        }
        ++i;
    }
}

// The fibre start must not lie inside the first event. With a proposed start of 100 and a first
// event from 90 to 140 it becomes 140; an event starting later leaves the proposal as it is.
bool CAutoSearchKM5500::PlaceFiberStart(int32_t proposedStart)
{
    if (!work_) {
        return true;
    }
    const KM5500EvalRecord& first = work_->candidateList[0];
    if (first.IsEmpty()) {
        SetFiberStartIndex(proposedStart);
    } else if (first.GetEventEnd() <= proposedStart || first.GetEventStart() <= proposedStart) {
        SetFiberStartIndex(first.GetEventEnd());
    } else {
        SetFiberStartIndex(proposedStart);
    }
    return true;
}

// Moves the start forward one pulse length at a time until the line from there to the first event
// is flat enough to be fibre rather than the tail of the launch.
void CAutoSearchKM5500::MoveStartBehindLaunch()
{
    const KM5500EvalRecord& first = work_->candidateList[0];
    if (GetPulseWidth() > 100 || first.IsEmpty() || Samples() == nullptr) {
        return;
    }
    const int64_t e = first.GetEventStart();
    const int64_t s = GetFiberStartIndex();
    const int64_t ps = pulseSamples_;
    // Too long or too short a stretch is left alone. At an interval of 500 the length test allows
    // 10000 samples, and there must be more than one pulse length to fit.
    if ((e - s) * (GetSamplingInterval() / 100) * 2 > 100000 || e - s <= ps || !AreIndexesValid({static_cast<int32_t>(s), static_cast<int32_t>(e)})) {
        return;
    }
    // Refers the slope to an interval of 500, so that one limit fits every sampling: at 1000 a
    // slope of -0.3 per sample counts as -0.15 and passes.
    const double scale = GetSamplingInterval() / 500.0;
    int64_t m = s;
    // If no position passes within 100 tries, or the event comes too near, the start stays where
    // it was.
    for (int32_t n = 0; n < 100 && e - m > ps; ++n) {
        double slope = 0;
        double intercept = 0;
        if (!lumidoc::values::FitLineLeastSquares(Samples(), static_cast<int32_t>(m), static_cast<int32_t>(e), &slope,
                                                  &intercept)) {
            return;
        }
        if (slope / scale > -0.2) {
            SetFiberStartIndex(static_cast<int32_t>(m));
            return;
        }
        m += ps;
    }
}

// The special kind is kept only behind another reflection that starts at most five pulse lengths
// earlier; elsewhere the entry becomes an ordinary reflection.
void CAutoSearchKM5500::KeepKindSixBehindReflections()
{
    KM5500EvalRecord* list = work_->candidateList.data();
    const int64_t ps = pulseSamples_;
    for (int32_t i = 0; IsKM5500EvalEntry(list, i); ++i) {
        KM5500EvalRecord& e = list[i];
        if (e.GetKind() != CAutoSearchEventMarker::kReflectiveWithoutSection) {
            continue;
        }
        const int64_t from = std::max<int64_t>(e.GetEventStart() - 5 * ps, 0);
        bool behindReflection = false;
        for (int32_t j = 0; j < i && !behindReflection; ++j) {
            // Both reflective kinds count here, so changing an earlier entry's kind does not
            // affect the result for later ones.
            behindReflection = IsKM5500EvalReflective(list[j]) && list[j].GetEventStart() >= from;
        }
        if (!behindReflection) {
            e.SetKind(CAutoSearchEventMarker::kReflective);
        }
    }
}
