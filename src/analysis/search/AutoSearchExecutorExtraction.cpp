// CAutoSearchExecutor: the coarse run patterns, the candidates built from
// them, the copy into the found list and the refinement of positions.

#include "analysis/search/AutoSearchExecutor.h"

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the list of slope-class runs into event candidates and moves these into the found list.
// BuildCoarseEvents walks the runs once and tries the reflective, loss and gain patterns at each
// position, in that order. Its accepted matches land in the candidate list, and the number it
// answers is what CopyCandidates needs, since that step resets each candidate it passes. The
// chord, minimum and settling helpers work on the trace alone; RefineStart and SettleAfter use
// them to move a reflection's start from the run border to the foot of the rise.
constexpr int32_t kExtractionFlat = 7;
constexpr int32_t kExtractionRising = 5;
constexpr int32_t kExtractionFalling = 6;

using lumidoc::values::TruncateToInt32;

} // namespace

// Matches flat-rising-falling, with an optional flat run between rise and fall, by class codes.
// Strict also takes a bare rising-falling pair but refuses a rise that is the last run. The answer
// is the distance to the last matched run, not a count of runs: for 7, 5, 6, 7 it is 2, so the
// caller resumes at the falling run and the closing flat run can still open the next event. start
// and end are written only on a match.
int32_t CAutoSearchExecutor::MatchReflectivePattern(int32_t r, int32_t& start, int32_t& end, bool strict) const
{
    const int32_t first = RunClass(r);
    if (first == kExtractionRising) {
        if (!strict || RunClass(r + 1) != kExtractionFalling) {
            return 0;
        }
        start = Run(r).GetFirstIndex();
        end = Run(r + 1).GetLastIndex();
        return 1;
    }
    if (first != kExtractionFlat || RunClass(r + 1) != kExtractionRising) {
        return 0;
    }
    const int32_t rise = r + 1;
    const int32_t k = r + 2;
    int32_t fall = -1;
    int32_t last = -1;
    int32_t candidateEnd = -1;
    switch (RunClass(k)) {
    case -1:
        if (strict) {
            return 0;
        }
        candidateEnd = Run(rise).GetLastIndex();
        last = rise;
        break;
    case kExtractionFlat:
        // Flat-rising-flat counts as a reflection only when the list ends there or a fall follows.
        // Any other follower answers 0 and leaves the shape to MatchGainPattern.
        if (Run(k + 1).IsEmpty()) {
            candidateEnd = Run(k).GetLastIndex();
            last = k;
        } else if (RunClass(k + 1) == kExtractionFalling) {
            fall = k + 1;
        } else {
            return 0;
        }
        break;
    case kExtractionFalling:
        fall = k;
        break;
    default:
        return 0;
    }
    // With a flat run behind the fall, the event ends on that run's first point. With nothing or a
    // new rise behind it, it ends on the last falling point.
    if (fall >= 0) {
        const int32_t after = RunClass(fall + 1);
        if (after == kExtractionFlat) {
            candidateEnd = Run(fall + 1).GetFirstIndex();
        } else if (after == -1 || after == kExtractionRising) {
            candidateEnd = Run(fall).GetLastIndex();
        } else {
            return 0;
        }
        last = fall;
    }
    start = Run(r).GetLastIndex();
    end = candidateEnd;
    return last - r;
}

// Matches flat-falling, closed by a flat run, the end of the list or a rebound. For 7, 6, 7 the
// answer 2 puts the caller on the closing flat run, which may then be the leading run of the next
// event.
int32_t CAutoSearchExecutor::MatchLossPattern(int32_t r, int32_t& start, int32_t& end) const
{
    if (RunClass(r) != kExtractionFlat || RunClass(r + 1) != kExtractionFalling) {
        return 0;
    }
    const int32_t third = RunClass(r + 2);
    if (third == kExtractionFlat) {
        start = Run(r).GetLastIndex();
        end = Run(r + 2).GetFirstIndex();
        return 2;
    }
    if (third == -1) {
        start = Run(r).GetLastIndex();
        end = Run(r + 1).GetLastIndex();
        return 2;
    }
    // A rise behind the fall belongs to the loss only when its slope sum does not exceed that of
    // the fall. Without a flat run after it the answer stays 2, so the caller looks at the rising
    // run again.
    if (third == kExtractionRising && Run(r + 1).GetSlopeSum() >= Run(r + 2).GetSlopeSum()) {
        start = Run(r).GetLastIndex();
        if (RunClass(r + 3) == kExtractionFlat) {
            end = Run(r + 3).GetFirstIndex();
            return 3;
        }
        end = Run(r + 2).GetLastIndex();
        return 2;
    }
    return 0;
}

int32_t CAutoSearchExecutor::MatchGainPattern(int32_t r, int32_t& start, int32_t& end) const
{
    if (RunClass(r) != kExtractionFlat || RunClass(r + 1) != kExtractionRising || RunClass(r + 2) != kExtractionFlat) {
        return 0;
    }
    start = Run(r).GetLastIndex();
    end = Run(r + 2).GetFirstIndex();
    return 2;
}

int32_t CAutoSearchExecutor::LevelDifference(int32_t start, int32_t end, int32_t mode) const
{
    if (start >= end) {
        return 0;
    }
    if (mode != 2) {
        return Level(start) - Level(end);
    }
    // The rise less the fibre attenuation expected over the span.
    const double attenuation = parameters_.samplingValue / 5000.0 * -0.3 * (static_cast<double>(end) - start);
    return static_cast<int32_t>(Level(start) + int64_t{TruncateToInt32(attenuation)} - Level(end));
}

// Stores at most 99 candidates. No empty entry is written behind them, so the answered number
// alone marks where the valid ones end.
int32_t CAutoSearchExecutor::BuildCoarseEvents(bool relaxed, bool strict)
{
    if (candidates_ == nullptr || runs_ == nullptr) {
        return 0;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    if ((p.wavelength == 1490 || p.wavelength == 1650) && p.pulseWidth < 100) {
        relaxed = false;
    }
    const int32_t ps = p.pulseSamples;
    const int32_t lastIndex = std::max(Count() - 1, 0);
    int32_t count = 0;
    const auto store = [&](CAutoSearchEventDetailMarker& r) {
        // The line left of an event begins where the previous candidate ends, so candidates have
        // to be stored in run order.
        r.SetLeftLineStart(count == 0 ? startIndex_ : candidates_[count - 1].GetEventEnd());
        candidates_[count].CopyFrom(r);
        ++count;
    };
    int32_t j = 0;
    while (j < kRunCapacity && !runs_[j].IsEmpty() && count < 99) {
        int32_t start = 0;
        int32_t end = 0;
        const int32_t spanned = MatchReflectivePattern(j, start, end, strict);
        if (spanned > 0) {
            end = std::min(end, lastIndex);
            // Matches longer than 20 pulses are not taken as reflections. They fall through to the
            // tests below, where only a flat-rising-flat start can still match, as a gain.
            if (int64_t{end} - start <= 20 * int64_t{ps}) {
                const int32_t peak = IndexOfMaximum(start, end);
                const bool risingFirst = RunClass(j) == kExtractionRising;
                // The run border can lie behind the true foot of the rise. The start therefore
                // goes back one pulse, except at 3 ns, before it is refined toward the peak. A
                // failed refinement gives -1, which the start >= 0 test below turns down.
                if (!strict && !risingFirst && int64_t{start} - ps >= 0) {
                    if (p.pulseWidth != 3) {
                        start -= ps;
                    }
                    start = SettleAfter(RefineStart(start, peak), peak);
                }
                const int32_t rise = Level(peak) - Level(start);
                const int32_t limit = Level(start) <= 16000 ? 1000 : ReflectionRiseLimit(p.pulseWidth);
                // The level-dependent limit applies only to a strict, not relaxed run; otherwise a
                // rise of 50 is enough. Example for the former: from level 20000 a rise of 300
                // passes at 1000 ns (limit 250) but not at 600 ns (limit 400), and from level
                // 16000 or lower it takes 1000.
                const bool accepted = start >= 0 && (relaxed || !strict ? rise >= 50 : rise >= limit);
                if (accepted) {
                    CAutoSearchEventDetailMarker r;
                    r.Reset();
                    r.SetEventStart(start);
                    r.SetEventEnd(end);
                    r.SetPeakIndex(peak);
                    r.SetKind(risingFirst ? CAutoSearchEventMarker::kReflectiveWithoutSection
                                          : CAutoSearchEventMarker::kReflective);
                    store(r);
                    j += spanned;
                    continue;
                }
            }
        }
        int32_t loss = MatchLossPattern(j, start, end);
        if (loss > 0 && LevelDifference(start, end, 1) > 9) {
            CAutoSearchEventDetailMarker r;
            r.Reset();
            const int32_t eventEnd = std::min(end, lastIndex);
            const int32_t peak = IndexOfMaximum(start, eventEnd);
            r.SetEventStart(start);
            r.SetEventEnd(eventEnd);
            r.SetRightLineEnd(eventEnd + ps);
            r.SetPeakIndex(peak);
            // A peak more than 300 above the point just before the start makes a falling pattern a
            // reflection, even though no rising run preceded the fall.
            const bool reflects = start > 0 && Level(peak) - Level(start - 1) > 300;
            r.SetKind(reflects ? CAutoSearchEventMarker::kReflective : CAutoSearchEventMarker::kLossStep);
            store(r);
            j += loss;
            continue;
        }
        const int32_t gain = MatchGainPattern(j, start, end);
        // LevelDifference answers 0 for an empty span, which a relaxed run would accept, hence the
        // separate start != end test.
        if (gain > 0 && start != end && (LevelDifference(start, end, 2) < -9 || relaxed)) {
            CAutoSearchEventDetailMarker r;
            r.Reset();
            const int32_t eventEnd = std::min(end, lastIndex);
            r.SetEventStart(start);
            r.SetEventEnd(eventEnd);
            r.SetRightLineEnd(eventEnd + ps);
            r.SetPeakIndex(IndexOfMaximum(start, eventEnd));
            r.SetKind(CAutoSearchEventMarker::kGain);
            store(r);
            j += 2;
            continue;
        }
        ++j;
    }
    return count;
}

// Filters the candidates and resets each one after it is handled, so a second call finds nothing
// to copy. At most 100 entries are written, which leaves room for the empty one that ends the
// list.
bool CAutoSearchExecutor::CopyCandidates(int32_t count, const CAutoSearchEventDetailMarker& fiberEnd, int32_t mode)
{
    if (candidates_ == nullptr) {
        return false;
    }
    count = std::clamp(count, 0, kMaxEvents);
    const int32_t ps = parameters_.pulseSamples;
    const auto within = [ps](const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b) {
        return int64_t{b.GetEventStart()} - a.GetEventStart() <= ps;
    };
    int32_t out = 0;
    for (int32_t i = 0; i < count; ++i) {
        CAutoSearchEventDetailMarker& c = candidates_[i];
        const CAutoSearchEventDetailMarker* next = i + 1 < count ? &candidates_[i + 1] : nullptr;
        bool keep = c.GetEventStart() < fiberEnd.GetEventEnd();
        // Mode 1 ends an event that reaches into the fibre end one point before the fibre end's
        // start.
        if (keep && mode == 1 && c.GetEventEnd() > fiberEnd.GetEventStart()) {
            c.SetEventEnd(fiberEnd.GetEventStart() - 1);
        }
        if (keep && mode == 0 && next != nullptr && c.GetKind() == CAutoSearchEventMarker::kLossStep &&
            within(c, *next)) {
            // A loss step that only leads into a reflection goes.
            if (next->GetKind() == CAutoSearchEventMarker::kReflective && i > 0) {
                keep = false;
            } else if (next->GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection) {
                keep = false;
                // The follower takes over the role of the dropped step. Its kind is changed before
                // its own turn in the loop, so the found list receives the new kind.
                candidates_[i + 1].SetKind(CAutoSearchEventMarker::kReflective);
            }
        }
        if (keep && out < kMaxEvents) {
            found_[static_cast<size_t>(out)].CopyFrom(c);
            found_[static_cast<size_t>(out)].SetGrade(6);
            ++out;
        }
        c.Reset();
    }
    found_[static_cast<size_t>(out)].Reset();
    return true;
}

int32_t CAutoSearchExecutor::DeviationAboveChord(int32_t start, int32_t end, const int32_t* aux, int32_t limit) const
{
    if (!IsInTrace(start) || !IsInTrace(end)) {
        return -1;
    }
    if (start == end) {
        return start;
    }
    const double first = Level(start);
    const double k = (Level(end) - first) / (static_cast<double>(end) - start);
    // Walking backward, a nearly level chord (at most 0.1 per point) is refused with -1.
    if (start > end && std::fabs(k) <= 0.1) {
        return -1;
    }
    const int32_t step = start < end ? 1 : -1;
    double best = 0;
    int32_t answer = start;
    for (int32_t j = start;; j += step) {
        const double deviation = Level(j) - (first + k * (j - start));
        // A new best must beat the old one by more than 10, so noise on a straight stretch leaves
        // the answer at start. After a deviation of 12, one of 20 changes nothing, while 23 does.
        if (deviation - 10 > best) {
            best = deviation;
            answer = j;
        }
        // The point at the crossing is still judged before the walk ends. The j > 0 test guards
        // the read of aux[j - 1].
        if (j == end || (aux != nullptr && j > 0 &&
                         ((aux[j - 1] > limit && aux[j] <= limit) || (aux[j - 1] <= limit && aux[j] >= limit)))) {
            break;
        }
    }
    return answer;
}

int32_t CAutoSearchExecutor::DeviationBelowChord(int32_t start, int32_t end, const int32_t* aux, int32_t limit) const
{
    if (!IsInTrace(start) || !IsInTrace(end)) {
        return -1;
    }
    if (start == end) {
        return start;
    }
    const bool backward = start > end;
    const double first = Level(start);
    // Backward, the slope is the integer quotient.
    const double k = backward ? static_cast<double>((Level(start) - Level(end)) / (start - end))
                              : (Level(end) - first) / (static_cast<double>(end) - start);
    const int32_t step = backward ? -1 : 1;
    double best = 0;
    // When no point lies more than 10 below the chord, both directions answer the smaller index.
    // RefineStart relies on this: without a dip it gets its own start back.
    int32_t answer = backward ? end : start;
    for (int32_t j = start;; j += step) {
        const double deviation = Level(j) - (first + k * (j - start));
        if (deviation + 10 < best) {
            best = deviation;
            answer = j;
        }
        if (j == end || (aux != nullptr && j > 0 &&
                         ((aux[j - 1] > limit && aux[j] <= limit) || (aux[j - 1] <= limit && aux[j] >= limit)))) {
            break;
        }
    }
    return answer;
}

int32_t CAutoSearchExecutor::IndexOfMinimum(int32_t start, int32_t end) const
{
    if (!IsInTrace(start) || !IsInTrace(end)) {
        return -1;
    }
    const int32_t step = start <= end ? 1 : -1;
    int32_t best = start;
    for (int32_t j = start; j != end;) {
        j += step;
        // The strict comparison keeps the first of equal minima in walking order, thus the one
        // nearest to start.
        if (Level(j) < Level(best)) {
            best = j;
        }
    }
    return best;
}

// Walks back from end, usually the peak, to the point farthest below the chord, repeats this from
// there toward start, and takes the lowest point between the two. An index outside the trace gives
// -1.
int32_t CAutoSearchExecutor::RefineStart(int32_t start, int32_t end) const
{
    const int32_t c = DeviationBelowChord(end, start);
    if (c < 0) {
        return -1;
    }
    const int32_t d = DeviationBelowChord(c, start);
    return d < 0 ? -1 : IndexOfMinimum(c, d);
}

// Goes forward until the level differs by more than 200 from that at index or last is reached,
// then back to the nearest point within 50. Levels 5000, 5010, 5030, 5120, 5260 stop the first
// walk at 5260, and the second returns to 5030. The way back ends at index at the latest.
int32_t CAutoSearchExecutor::SettleAfter(int32_t index, int32_t last) const
{
    if (!IsInTrace(index) || !IsInTrace(last)) {
        return -1;
    }
    const int32_t level = Level(index);
    int32_t i = std::min(index + 1, Count() - 1);
    while (std::abs(Level(i) - level) <= 200 && i < last) {
        ++i;
    }
    while (std::abs(Level(i) - level) > 50 && i > index) {
        --i;
    }
    return i;
}

bool CAutoSearchExecutor::ReflectionWidth(const CAutoSearchEventMarker& event, int32_t& left, int32_t& right) const
{
    const int32_t start = event.GetEventStart();
    const int32_t end = event.GetEventEnd();
    if (!IsInTrace(start) || !IsInTrace(end)) {
        return false;
    }
    int32_t peak = event.GetPeakIndex();
    // A recorded peak outside the event is replaced by the event's largest point, so both walks
    // begin inside the event.
    if (peak < start || peak > end) {
        peak = IndexOfMaximum(start, end);
    }
    const int32_t base = Level(end) != 0 && Level(end) < Level(start) ? Level(end) : Level(start);
    const int32_t threshold = Level(peak) - base;
    left = peak;
    while (left > start && Level(left) > threshold) {
        --left;
    }
    right = peak;
    while (right < end && Level(right) > threshold) {
        ++right;
    }
    return true;
}

int32_t CAutoSearchExecutor::ReflectionHeightAt50Db(int32_t reflectance) const
{
    return CAutoSearchKM5500::ReflectionHeightFor(50.0, parameters_.pulseWidth, reflectance);
}

bool CAutoSearchExecutor::IsWidthPlausible(int32_t width) const
{
    const int32_t ps = parameters_.pulseSamples;
    int64_t lower = int64_t{ps} - 1;
    // When the second pulse length is shorter than the pulse samples less 1, the lower bound comes
    // from the pulse width instead: 30 ns at sampling value 1000 gives 15. A result below 1, or a
    // missing sampling value, gives 4. The upper bound stays six pulses.
    if (parameters_.pulseSpan < ps - 1) {
        lower = parameters_.samplingValue > 0 ? int64_t{parameters_.pulseWidth} * 500 / parameters_.samplingValue : 0;
        if (lower < 1) {
            lower = 4;
        }
    }
    return lower <= width && width <= 6 * int64_t{ps};
}

int32_t CAutoSearchExecutor::UnitWidthFactor() const
{
    return UnitWidthFactorFor(parameters_.unitCode);
}

int32_t CAutoSearchExecutor::UnitWidthFactorFor(const char* unitCode)
{
    // A null unit code answers 5 like an unknown one and is never passed to strcmp.
    return unitCode != nullptr && std::strcmp(unitCode, "OTDR_A") == 0 ? 8 : 5;
}

bool CAutoSearchExecutor::IsAtListedLevel(const CAutoSearchEventMarker& event) const
{
    const int32_t level = Level(event.GetEventStart());
    // The clamp keeps the index inside the array. Unfilled entries hold -1 and must stay out of
    // the loop, as a start level of 0 to 999 would count as matching them.
    const int32_t listed = std::clamp(parameters_.extraListCount, 0, CAutoSearchExecutorParameters::kExtraListSize);
    for (int32_t i = 0; i < listed; ++i) {
        if (std::llabs(int64_t{level} - parameters_.extraList[static_cast<size_t>(i)]) <= 1000) {
            return true;
        }
    }
    return false;
}
