// CNormalAutoSearchExecutor: events read off runs cut with fine thresholds,
// with their noise and power tests.

#include "analysis/search/NormalAutoSearchExecutor.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/ReturnLoss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Slope classes of the fine runs.
constexpr int32_t kFineEmpty = -1;
// The matchers read an event as a sequence of these classes: 1, 2, 3, 4 is a full reflection, 3, 4
// a loss and 1, 2 a gain. A flat run next to a straight rising or falling one can stand in for a
// missing curved run.
constexpr int32_t kFineRisingUp = 1;
constexpr int32_t kFineRisingDown = 2;
constexpr int32_t kFineFallingDown = 3;
constexpr int32_t kFineFallingUp = 4;
constexpr int32_t kFineRising = 5;
constexpr int32_t kFineFalling = 6;
constexpr int32_t kFineFlat = 7;

// The linear power table covers level offsets up to this.
constexpr int64_t kFinePowerOffsetLimit = 48000;

// The empty class is in none of the lists passed here, so loops that go on while this holds stop
// at the end of the runs.
bool IsFineClass(int32_t c, std::initializer_list<int32_t> classes)
{
    return std::find(classes.begin(), classes.end(), c) != classes.end();
}

} // namespace

// Clamping in 64 bits before the narrowing keeps large offsets from wrapping. Offsets beyond
// either end share the power of that end, so callers compare against the upper limit first where
// such a level must not count.
int64_t CNormalAutoSearchExecutor::LinearPower(int64_t offset)
{
    return lumidoc::values::LookupLinearPower(static_cast<int32_t>(std::clamp<int64_t>(offset, 0, kFinePowerOffsetLimit)));
}

// Answers how many runs the event covers beyond run r, or 0 for no match; start and end are
// written only on a match. For classes 1, 2, 3, 4 from r = 0 the rise takes runs 0 and 1, the fall
// run 2, its end run 3, and the answer is 3.
int32_t CNormalAutoSearchExecutor::MatchFineReflectivePattern(int32_t r, int32_t& start, int32_t& end,
                                                              bool strict) const
{
    const int32_t ps = parameters_.pulseSamples;
    int32_t s = 0;
    if (RunClass(r) == kFineRisingUp) {
        s = Run(r).GetFirstIndex();
    } else if (RunClass(r) == kFineFlat && RunClass(r + 1) == kFineRising) {
        s = Run(r).GetLastIndex();
    } else {
        return 0;
    }
    // The rise, up to its top or the start of the fall.
    int32_t k = r + 1;
    while (IsFineClass(RunClass(k), {kFineRisingUp, kFineRising, kFineFlat})) {
        ++k;
    }
    // A rounded top is consumed here, while a run of class 3 is left in place because the loop for
    // the fall has to find it itself.
    if (RunClass(k) == kFineRisingDown) {
        ++k;
    } else if (RunClass(k) != kFineFallingDown) {
        return 0;
    }
    // The fall.
    for (;;) {
        const int32_t c = RunClass(k);
        if (c == kFineFallingDown) {
            ++k;
            break;
        }
        if (c == kFineFlat && RunClass(k + 1) == kFineFalling) {
            k += 2;
            break;
        }
        if (!IsFineClass(c, {kFineRisingDown, kFineFlat, kFineRisingUp, kFineRising, kFineFalling})) {
            return 0;
        }
        ++k;
    }
    // The fall's end, within reach of the start; a fall that runs on to the
    // end of the runs ends with them.
    const int64_t reach = int64_t{s} + int64_t{UnitWidthFactor()} * ps;
    int32_t e = 0;
    bool closed = false;
    for (;;) {
        const int32_t c = RunClass(k);
        if (c == kFineEmpty) {
            break;
        }
        // A run that starts beyond the reach before the fall has closed rejects the whole pattern;
        // once the fall has closed, the same limit merely ends the tail.
        if (Run(k).GetFirstIndex() > reach) {
            return 0;
        }
        if (c == kFineFallingUp) {
            e = Run(k).GetLastIndex();
            closed = true;
            ++k;
            break;
        }
        // The flat run is consumed as well, but the event ends at the last index of the falling
        // run before it.
        if (c == kFineFalling && RunClass(k + 1) == kFineFlat) {
            e = Run(k).GetLastIndex();
            closed = true;
            k += 2;
            break;
        }
        if (!IsFineClass(c, {kFineFlat, kFineFalling, kFineFallingDown, kFineRisingDown, kFineRising, kFineRisingUp})) {
            return 0;
        }
        ++k;
    }
    // The tail: falling runs and short flat ones within reach.
    const int32_t tail = k;
    for (;; ++k) {
        const CDifferentialEventMarker& run = Run(k);
        const int32_t c = run.GetClass();
        if (c == kFineEmpty || run.GetFirstIndex() > reach) {
            break;
        }
        const bool shortFlat = c == kFineFlat && int64_t{run.GetLastIndex()} - run.GetFirstIndex() < ps;
        if (!shortFlat && !IsFineClass(c, {kFineFalling, kFineFallingUp, kFineFallingDown})) {
            break;
        }
    }
    const int32_t last = k - 1;
    // The end moves to the last run when the tail took at least one run or the runs ended before
    // the fall closed. Otherwise the end found above stays, even if a flat run was consumed behind
    // it.
    if (k > tail || !closed) {
        e = Run(last).GetLastIndex();
    }
    // The minimum length applies to the loose search only; a strict search accepts shorter
    // reflections and leaves them to the level and noise tests of BuildFineEvents.
    if (!strict && int64_t{e} - s < std::min(ps, parameters_.pulseSpan)) {
        return 0;
    }
    start = s;
    end = e;
    return last - r;
}

// Answers the number of runs beyond r, as the reflective matcher does, with 0 for no match. A loss
// opens either on a flat run followed by a falling one, or directly on the curved beginning of a
// fall.
int32_t CNormalAutoSearchExecutor::MatchFineLossPattern(int32_t r, int32_t& start, int32_t& end, bool strict) const
{
    const int64_t ps = parameters_.pulseSamples;
    const auto width = [this](int32_t k) { return int64_t{Run(k).GetLastIndex()} - Run(k).GetFirstIndex(); };
    const auto isShortFlat = [&](int32_t k) { return RunClass(k) == kFineFlat && width(k) < ps; };
    const int32_t c0 = RunClass(r);
    if (c0 == kFineFlat) {
        if (RunClass(r + 1) != kFineFalling) {
            return 0;
        }
        if (RunClass(r + 2) == kFineFlat) {
            start = Run(r).GetLastIndex();
            end = Run(r + 2).GetFirstIndex();
            if (isShortFlat(r + 2)) {
                for (int32_t k = r + 3; IsFineClass(RunClass(k), {kFineFalling, kFineFallingDown}); ++k) {
                    end = Run(k).GetLastIndex();
                }
            }
            // With 1 the caller resumes at run r + 2, so the flat run that closes this loss can
            // also open the next event.
            return 1;
        }
        if (RunClass(r + 2) == kFineFallingUp) {
            start = Run(r).GetLastIndex();
            end = Run(r + 2).GetLastIndex();
            return 2;
        }
        return 0;
    }
    if (c0 != kFineFallingDown && !(c0 == kFineFalling && RunClass(r + 1) == kFineFallingDown)) {
        return 0;
    }
    const int64_t first = Run(r).GetFirstIndex();
    const bool strictStep = strict && c0 == kFineFallingDown;
    // In a strict search a flat run longer than one pulse right behind the first run settles the
    // event at once, and the end is where that flat run begins.
    if (strictStep && RunClass(r + 1) == kFineFlat && width(r + 1) > ps) {
        start = Run(r).GetFirstIndex();
        end = Run(r + 1).GetFirstIndex();
        return 1;
    }
    // The fall, up to its curving end or the flat behind it.
    int32_t k = strictStep ? r + 2 : r + 1;
    for (;; ++k) {
        const int32_t c = RunClass(k);
        if (c == kFineFalling || c == kFineFallingDown) {
            continue;
        }
        // A flat run inside the fall is passed over only if it is at most one pulse long and
        // begins less than one pulse behind the start. With 20 samples per pulse and a start at
        // 100, a flat run from 110 to 125 is skipped, while one from 120 on stops the fall.
        if (c == kFineFlat && !(width(k) > ps || Run(k).GetFirstIndex() - first >= ps)) {
            continue;
        }
        if (c == kFineFlat || c == kFineFallingUp) {
            break;
        }
        return 0;
    }
    // A flat run that stops the fall is not part of the event: the end is its first index and the
    // last run is the one before it. A curved end belongs to the event entirely.
    const bool flatStop = RunClass(k) == kFineFlat;
    int32_t e = flatStop ? Run(k).GetFirstIndex() : Run(k).GetLastIndex();
    int32_t last = flatStop ? k - 1 : k;
    // Further falling runs close behind.
    const int64_t lastOfFirst = Run(r).GetLastIndex();
    // Distance is measured from the end of the first run, not from the previous one, so a chain of
    // small falls cannot stretch the event without limit. Short flat runs are stepped over but
    // move the end only when a falling run follows.
    for (int32_t m = flatStop ? k : k + 1;; ++m) {
        const int32_t c = RunClass(m);
        if (IsFineClass(c, {kFineFalling, kFineFallingDown, kFineFallingUp})) {
            if (Run(m).GetFirstIndex() - lastOfFirst > ps) {
                break;
            }
            e = Run(m).GetLastIndex();
            last = m;
            continue;
        }
        if (!isShortFlat(m)) {
            break;
        }
    }
    start = Run(r).GetFirstIndex();
    end = e;
    return last - r;
}

int32_t CNormalAutoSearchExecutor::MatchFineGainPattern(int32_t r, int32_t& start, int32_t& end, bool strict) const
{
    const int64_t ps = parameters_.pulseSamples;
    const auto width = [this](int32_t k) { return int64_t{Run(k).GetLastIndex()} - Run(k).GetFirstIndex(); };
    const int32_t c0 = RunClass(r);
    // A straight rising run opens a gain only behind a flat one. This case matters when a
    // reflection before it consumed that flat run, so that the search resumes on the rise itself.
    const bool accepted = c0 == kFineRisingUp || (c0 == kFineFlat && RunClass(r + 1) == kFineRising) ||
                          (c0 == kFineRising && r >= 1 && RunClass(r - 1) == kFineFlat);
    if (!accepted) {
        return 0;
    }
    int32_t s = 0;
    int32_t k = r;
    if (c0 == kFineFlat) {
        s = Run(r).GetLastIndex();
        k = r + 1;
    } else {
        s = Run(r).GetFirstIndex();
        if (strict && c0 == kFineRisingUp) {
            if (RunClass(r + 1) == kFineFlat && width(r + 1) > ps) {
                start = s;
                end = Run(r + 1).GetFirstIndex();
                return 1;
            }
            k = r + 1;
        }
    }
    // The rise.
    for (;; ++k) {
        const int32_t c = RunClass(k);
        if (c == kFineRising && RunClass(k + 1) == kFineFlat) {
            ++k;
            break;
        }
        if (c == kFineRising || c == kFineRisingUp) {
            continue;
        }
        if (c == kFineRisingDown || c == kFineEmpty) {
            break;
        }
        return 0;
    }
    // The top: rising runs and short flat ones.
    const int32_t top = k;
    for (;; ++k) {
        const int32_t c = RunClass(k);
        const bool shortFlat = c == kFineFlat && width(k) < ps;
        if (!shortFlat && !IsFineClass(c, {kFineRising, kFineRisingDown, kFineRisingUp})) {
            break;
        }
    }
    // The run that stopped the loop is not part of the event. If the rise reached the end of the
    // runs without a top, the last run is the empty one and there is no gain.
    int32_t last = RunClass(k) == kFineEmpty ? top : k - 1;
    if (RunClass(last) == kFineEmpty) {
        return 0;
    }
    int32_t e = Run(last).GetLastIndex();
    // A short flat run at the end marks where the gain stops but is handed back, so the next
    // search can begin on it.
    if (RunClass(last) == kFineFlat) {
        e = Run(last).GetFirstIndex();
        --last;
    }
    start = s;
    end = e;
    return last - r;
}

// Tries reflection, loss and gain in that order at each run. A pattern that matches but fails its
// level, noise or power test falls through to the next kind, normally at the same run. Strict
// drops the length test for reflections but demands a level change of at least 10 for losses and
// gains.
int32_t CNormalAutoSearchExecutor::BuildFineEvents(int32_t first, bool strict)
{
    if (candidates_ == nullptr || runs_ == nullptr) {
        return 0;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    const int32_t ps = p.pulseSamples;
    // The level shift for averaging is 0 at 4096 averages and grows with fewer: 1024 averages give
    // 5000 * log10(4), cut to 3010. The lower bound of 1 prevents a division by zero.
    const int64_t n0 = static_cast<int64_t>(5000 * std::log10(4096.0 / std::max(p.averageCount, 1)));
    // Requiring at least 2 makes the halved amount at least 1; with an amount of 0 every pair of
    // powers would count as different.
    const bool powerTest = p.pulseWidth > 499 && p.extraValueC >= 2;
    const int64_t amount = p.extraValueC / 2;
    const int32_t height = ReflectionHeightAt50Db(70000);
    const int32_t riseLimit = ReflectionRiseLimit(p.pulseWidth);
    const auto differ = [amount](int64_t a, int64_t b) { return std::llabs(a - b) >= amount; };

    int32_t a = std::clamp(first, 0, kMaxEvents - 1);
    int32_t j = 0;
    // Stopping at 99 keeps that slot free for the Reset that ends the list.
    while (j < kRunCapacity && !runs_[j].IsEmpty() && a < 99) {
        CAutoSearchEventDetailMarker r;
        r.Reset();
        int32_t start = 0;
        int32_t end = 0;
        bool taken = false;
        int32_t spanned = MatchFineReflectivePattern(j, start, end, strict);
        if (spanned > 0) {
            const int32_t peak = IndexOfMaximum(start, end);
            // The search for the start goes back up to one pulse before the matched run, but not
            // before the trace. A negative result means no usable start, and the reflection is
            // dropped.
            start = SettleAfter(RefineStart(std::max(start - ps, 0), peak), peak);
            if (start >= 0) {
                r.SetEventStart(start);
                r.SetEventEnd(end);
                r.SetPeakIndex(peak);
                r.SetKind(CAutoSearchEventMarker::kReflective);
                const int64_t ds = Level(start);
                const int64_t de = Level(end);
                const int64_t dp = Level(peak);
                // A low start with a rise under 2000 must not end more than 200 above where it
                // began. Start 15000, peak 16500 and end 15300 fail; with an end of 15100 the rise
                // of 1500 passes the limit of 1000 and only the height remains to be met.
                taken = (ds > 16000 || dp - ds >= 2000 || ds - de >= -200) &&
                        dp - ds >= (ds > 16000 ? riseLimit : 1000) && dp - ds >= height;
                if (taken && powerTest && ds < 23000) {
                    const int64_t ceiling = n0 + kFinePowerOffsetLimit;
                    taken = ds <= ceiling && de <= ceiling && dp <= ceiling &&
                            differ(std::min(LinearPower(ds - n0), LinearPower(de - n0)), LinearPower(dp - n0));
                }
                taken = taken && IsReflectionSignificant(r);
            }
        }
        if (!taken) {
            spanned = MatchFineLossPattern(j, start, end, strict);
            if (spanned > 0 && (LevelDifference(start, end, 1) >= 10 || !strict)) {
                r.Reset();
                r.SetEventStart(start);
                r.SetEventEnd(end);
                r.SetRightLineEnd(end + ps);
                r.SetPeakIndex(IndexOfMaximum(start, end));
                r.SetKind(CAutoSearchEventMarker::kLossStep);
                taken = true;
                if (powerTest) {
                    const int64_t ds = Level(start) - n0;
                    const int64_t de = Level(end) - n0;
                    // Levels beyond the power table give up this run altogether, without trying
                    // the gain pattern; a power difference that is merely too small still lets the
                    // gain pattern try.
                    if (ds > kFinePowerOffsetLimit || de > kFinePowerOffsetLimit) {
                        ++j;
                        continue;
                    }
                    taken = differ(LinearPower(ds), LinearPower(de));
                }
            }
        }
        if (!taken) {
            spanned = MatchFineGainPattern(j, start, end, strict);
            if (spanned > 0 && start != end && !(strict && LevelDifference(start, end, 2) > -10)) {
                r.Reset();
                const int32_t peak = IndexOfMaximum(start, end);
                r.SetEventStart(start);
                r.SetEventEnd(end);
                r.SetRightLineEnd(end + ps);
                r.SetPeakIndex(peak);
                r.SetKind(CAutoSearchEventMarker::kGain);
                taken = true;
                // Close to the beginning of the trace there is no full pulse to search back over,
                // so the start from the pattern is kept.
                if (start - ps > 0) {
                    const int32_t refined = SettleAfter(RefineStart(start - ps, peak), peak);
                    taken = refined >= 0;
                    r.SetEventStart(refined);
                }
                const int64_t ds = Level(r.GetEventStart());
                if (taken && powerTest && ds < 23000) {
                    const int64_t de = Level(end);
                    taken = ds + n0 <= kFinePowerOffsetLimit && de + n0 <= kFinePowerOffsetLimit &&
                            differ(LinearPower(ds + n0), LinearPower(de + n0));
                }
            }
        }
        if (!taken) {
            ++j;
            continue;
        }
        // The left line runs from the end of the candidate before, which may stem from an earlier
        // step when first is above 0.
        r.SetLeftLineStart(a == 0 ? startIndex_ : candidates_[a - 1].GetEventEnd());
        candidates_[a].CopyFrom(r);
        ++a;
        // Skips the runs the pattern covered: an answer of 3 at run 0 continues at run 4.
        j += spanned + 1;
    }
    // The list ends behind the candidates, so that no candidate of an
    // earlier step is read as one of these.
    candidates_[a].Reset();
    return a;
}

// Decides in stages: too little height over the noise rejects, a peak clear of the smoothed trace
// accepts, and otherwise the points before the start decide. Without a ready noise table, or with
// an index outside the trace, no reflection counts.
bool CNormalAutoSearchExecutor::IsReflectionSignificant(const CAutoSearchEventMarker& event) const
{
    const CAutoSearchExecutorParameters& p = parameters_;
    const uint16_t* noise = p.noise;
    const int32_t start = event.GetEventStart();
    const int32_t end = event.GetEventEnd();
    const int32_t peak = event.GetPeakIndex();
    if (p.noiseReady == 0 || noise == nullptr || !IsInTrace(start) || !IsInTrace(end) || !IsInTrace(peak)) {
        return false;
    }
    const int32_t ds = Level(start);
    const int32_t dp = Level(peak);
    // Both sides must be weak to reject. With noise 100 at both ends, a rise of 350 and a drop of
    // 80 fail, but a drop of 150 lets the event go on to the next test.
    if (dp - ds < 4 * noise[start] && dp - Level(end) < noise[end]) {
        return false;
    }
    if (smoothed_ != nullptr && dp >= noise[start] + smoothed_[start]) {
        return true;
    }
    // Only the points before the start that lie inside the trace count.
    for (int32_t k = std::max(start - p.pulseSamples, 0); k < start; ++k) {
        // A point over 500 above the start within the pulse before it means the level was still
        // coming down there, so the start is no settled base for the peak.
        if (Level(k) > ds + 500) {
            return false;
        }
    }
    return true;
}
