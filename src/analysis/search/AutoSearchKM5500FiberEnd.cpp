// Fibre-end search of CAutoSearchKM5500: the level end, the reflection end
// from the extremum tables, the fall from the slope classes and their
// combination into the end record; the confirmation of the far end against
// the certain reflections before it, and the refinement of the fibre start.

#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/markers/MaxMinEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using lumidoc::values::FitLineLeastSquares;

// One row of end-class thresholds: used until the level falls below bound.
struct KM5500EndClassRow {
    // Rows go from high to low bounds. A row serves samples at or above its bound, and the first
    // sample below it hands over to the next row. A bound of 0 holds for every unsigned sample, so
    // the last row runs to the end of the range.
    int32_t levelBound;
    int32_t fall;
    int32_t rise;
    int32_t curvature;
};

using KM5500EndClassRows = std::array<KM5500EndClassRow, 2>;

constexpr KM5500EndClassRows kKM5500EndRows1550{{{14000, 100, 100, 99999}, {0, 600, 600, 99999}}};
constexpr KM5500EndClassRows kKM5500EndRowsLong{{{14000, 100, 100, 99999}, {0, 650, 650, 99999}}};
constexpr KM5500EndClassRows kKM5500EndRowsOther{{{16000, 100, 100, 99999}, {0, 600, 600, 99999}}};

// The grouping differs from KM5500IsLongWavelength: 1625 takes the long rows here, while 1490
// takes the other rows although it counts as long there. Changing one grouping does not change the
// other.
const KM5500EndClassRows& KM5500EndRowsFor(int32_t wavelength)
{
    if (wavelength == 1550) {
        return kKM5500EndRows1550;
    }
    return wavelength == 1625 || wavelength == 1650 ? kKM5500EndRowsLong : kKM5500EndRowsOther;
}

bool KM5500IsLongWavelength(int32_t wavelength)
{
    return wavelength == 1490 || wavelength == 1650;
}

// Segment k of an extremum table, or an empty one beyond it.
const CMaxMinEventMarker& KM5500Segment(const CMaxMinEventMarker* table, int32_t k)
{
    // The empty marker is static because the function returns a reference, which must outlive the
    // call.
    static const CMaxMinEventMarker kEmpty;
    return k >= 0 && k < CAutoSearchKM5500::kExtremumTableSize ? table[k] : kEmpty;
}

} // namespace

// Counts the entries from the given pointer to the end of classRuns, so a pointer into the middle
// of the storage yields just what is left behind it. A null or foreign pointer yields 0, which
// BuildEndClassRuns refuses and which makes the run loop in ConfirmFarEnd do nothing.
int32_t CAutoSearchKM5500::ClassTableCapacity(const CDifferentialEventMarker* table) const
{
    if (!work_ || table == nullptr) {
        return 0;
    }
    const CDifferentialEventMarker* first = work_->tables->classRuns.data();
    const CDifferentialEventMarker* last = first + work_->tables->classRuns.size();
    return table >= first && table < last ? static_cast<int32_t>(last - table) : 0;
}

int32_t CAutoSearchKM5500::RiseOf(const CAutoSearchEventMarker& r) const
{
    return SampleAt(r.GetPeakIndex()) - SampleAt(r.GetEventStart());
}

// Fills the profile with the lowest sample of the last four pulses up to each point, in time
// linear in the trace length whatever the window. It overwrites deviationWork2, so that buffer
// must hold nothing still needed. On false the profile keeps its former contents.
bool CAutoSearchKM5500::BuildMinimumProfile()
{
    const uint16_t* d = Samples();
    const int32_t n = SampleCount();
    if (!HasWorkBuffers() || d == nullptr || n < 1) {
        return false;
    }
    int32_t* profile = work_->minimumProfile.data();
    // 64-bit arithmetic keeps the window and the block bounds from overflowing with large pulse
    // sample counts.
    const int64_t window = 4 * int64_t{pulseSamples_};
    const int32_t offset = std::clamp(GetPulseOffset(), 0, n);
    std::fill(profile, profile + offset, 0);
    // Sliding minimum over i - window .. i (not before offset), in blocks of
    // window + 1 points from offset: the minimum of the block tail from
    // i - window on (kept in the standard deviation's value buffer, not in
    // use during the end search) and of the head of i's block up to i.
    const int64_t block = std::max<int64_t>(window, 0) + 1;
    int32_t* tailMinimum = work_->deviationWork2.data();
    for (int64_t blockStart = offset; blockStart < n; blockStart += block) {
        int32_t minimum = INT32_MAX;
        // Walks each block backwards, so that tailMinimum[k] is the minimum from k to the end of
        // its own block. The last block is cut at the trace end.
        for (auto k = static_cast<int32_t>(std::min<int64_t>(blockStart + block, n)) - 1; k >= blockStart; --k) {
            minimum = std::min<int32_t>(minimum, d[k]);
            tailMinimum[k] = minimum;
        }
    }
    int32_t headMinimum = 0;
    int64_t inBlock = 0;
    for (int32_t i = offset; i < n; ++i) {
        headMinimum = inBlock == 0 ? d[i] : std::min<int32_t>(headMinimum, d[i]);
        inBlock = inBlock + 1 == block ? 0 : inBlock + 1;
        const int64_t from = i - window;
        // With offset 0 and window 4 the blocks hold 5 points. For i = 7, from is 3:
        // tailMinimum[3] covers 3..4 and headMinimum covers 5..7, together the wanted 3..7. While
        // from is not beyond offset, i still lies in the first block and the head alone covers the
        // range.
        profile[i] = from <= offset ? headMinimum : std::min(tailMinimum[from], headMinimum);
    }
    // No signal between zero samples less than 2 pulse samples apart.
    int32_t previousZero = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (d[k] != 0) {
            continue;
        }
        // With 5 pulse samples, zeros at 100 and 108 are 8 apart, less than 10, so profile points
        // 100 to 107 are cleared. Index 0 serves as the first previous zero, so a trace whose
        // first zero comes early is cleared from its beginning.
        if (int64_t{k} - previousZero < 2 * int64_t{pulseSamples_}) {
            std::fill(profile + previousZero, profile + k, 0);
        }
        previousZero = k;
    }
    return true;
}

// Walks forward from the first sample above the threshold until the level is lost. True does not
// mean that a loss was found: without one, end is the last index of the range. On false neither
// output is written. The call also rebuilds the minimum profile and may switch the trace to the
// repaired copy, so callers must fetch Samples() again afterwards.
bool CAutoSearchKM5500::FindLevelEnd(int32_t from, int32_t to, int32_t& signalStart, int32_t& end)
{
    if (from < 0 || to <= from || !HasWorkBuffers() || !BuildMinimumProfile()) {
        return false;
    }
    const int32_t value = GetAcquisitionParameterValue();
    // A value of 3000 gives a threshold of 7000, and 4999 gives 5001. Larger values stay at 5000,
    // and zero or negative ones are held at 10000.
    const int32_t threshold = std::clamp(value <= 4999 ? 10000 - value : 5000, 5000, 10000);
    const int32_t last = ClampIndex(to);
    const int32_t ps = std::max(pulseSamples_, 1);
    const bool longWavelength = KM5500IsLongWavelength(GetWavelength());
    const uint16_t* d = Samples();
    int32_t s = ClampIndex(from);
    while (s <= last && d[s] <= threshold) {
        ++s;
    }
    // If no sample exceeds the threshold, s has run past last. The signal start is then held at
    // last and the loop below does not run.
    signalStart = std::min(s, last);
    end = last;
    bool repaired = false;
    while (s <= last) {
        if (d[s] <= threshold) {
            if (longWavelength) {
                // A dip shorter than one pulse with signal for two pulses
                // behind it does not end the fibre.
                int32_t above = -1;
                // Keeps the last sample above the threshold within the pulse, not the first, so
                // that several short spikes inside one dip are passed in one go.
                for (int32_t k = 0; k < ps && s + k <= last; ++k) {
                    if (d[s + k] > threshold) {
                        above = k;
                    }
                }
                const int32_t resume = s + above;
                // Two pulses of signal that the trace no longer holds count
                // as none.
                const int64_t checkEnd = int64_t{resume} + 2 * ps;
                // With a pulse of 5, a dip at 100 and signal last seen at 103, samples 103 to 112
                // must all be above the threshold. The test above < 0 must come first, because
                // resume would then point before the dip.
                const bool lowAgain =
                    above < 0 || checkEnd > int64_t{last} + 1 ||
                    std::any_of(d + resume, d + checkEnd, [threshold](uint16_t v) { return v <= threshold; });
                if (lowAgain) {
                    end = s;
                    break;
                }
                s = resume;
            } else {
                // One repair is allowed per call. A second low sample ends the fibre even if it
                // stands alone, and so does a low sample at the very end of the range, which has
                // no successor to copy.
                if (s + 1 > last || d[s + 1] <= threshold || repaired) {
                    end = s;
                    break;
                }
                // One lone low sample: replace it by its successor in a
                // repaired copy that the search reads from now on.
                uint16_t* copy = work_->repairedTrace.data();
                // An earlier call may already have made the repaired copy the current trace.
                // Copying it onto itself is skipped, and the earlier repairs are kept.
                if (d != copy) {
                    std::copy(d, d + SampleCount(), copy);
                }
                copy[s] = copy[s + 1];
                SetDataPoints(copy);
                d = copy;
                repaired = true;
            }
        }
        // Reaching this index ends the fibre even though the level is still above the threshold.
        if (s == GetExtraIndex()) {
            end = s;
            break;
        }
        ++s;
    }
    return true;
}

// Judges a minimum, maximum, minimum sequence starting at segment i: 1 is a reflection, 2 a deep
// fall without a sufficient rise before it, and 0 neither. The kinds must be 1 and then 2, and the
// third segment must be in use, so the caller may pass any index.
int32_t CAutoSearchKM5500::ClassifyTriple(const CMaxMinEventMarker* table, int32_t i) const
{
    if (table == nullptr || i < 0 || i + 2 >= kExtremumTableSize || table[i + 2].GetKind() == -1 ||
        table[i].GetKind() != 1 || table[i + 1].GetKind() != 2) {
        return 0;
    }
    const CMaxMinEventMarker& a = table[i];
    const CMaxMinEventMarker& b = table[i + 1];
    const CMaxMinEventMarker& c = table[i + 2];
    const int32_t rise = b.GetMaximumValue() - a.GetMinimumValue();
    const int32_t fall = b.GetMaximumValue() - c.GetMinimumValue();
    // If the second minimum lies less than 3 samples behind the maximum, the fall is not judged
    // and the rise alone must reach 1000. With a maximum at 200 this holds for a minimum at 202
    // but not at 203.
    if (int64_t{c.GetMinimumIndex()} < int64_t{b.GetMaximumIndex()} + 3) {
        if (rise < 1000) {
            return 0;
        }
    } else {
        if (rise < 1000) {
            // A rise of 500 with a fall of 3500 gives 2, whereas a fall of 3000 gives 0. This
            // result is returned without the noise test.
            return fall >= 3001 ? 2 : 0;
        }
        if (fall < 1000) {
            return 0;
        }
    }
    return IsAboveNoise(a, b, c) ? 1 : 0;
}

bool CAutoSearchKM5500::IsReflectionTriple(const CMaxMinEventMarker* table, int32_t i) const
{
    return ClassifyTriple(table, i) == 1;
}

// Rejects a peak just when the noise reaches its height on both sides. With noise 300 at both
// feet, a rise of 250 and a fall of 1200 still pass, because one clear side is enough. Without a
// noise profile the peak passes.
bool CAutoSearchKM5500::IsAboveNoise(const CMaxMinEventMarker& a, const CMaxMinEventMarker& b,
                                     const CMaxMinEventMarker& c) const
{
    const uint16_t* noise = GetNoiseProfile();
    if (noise == nullptr || SampleCount() < 1) {
        return true;
    }
    const int32_t peak = b.GetMaximumValue();
    return !(noise[ClampIndex(a.GetMinimumIndex())] >= peak - a.GetMinimumValue() &&
             noise[ClampIndex(c.GetMinimumIndex())] >= peak - c.GetMinimumValue());
}

// Finds the start in two steps: the top is sought from the maximum to the end of the rising
// segment, then the foot between the preceding minimum and that top. A foot before the maximum
// bounds the final search from below; otherwise the start must lie between the minimum and the
// foot.
int32_t CAutoSearchKM5500::ReflectionStart(const CMaxMinEventMarker& a, const CMaxMinEventMarker& b) const
{
    const int32_t top = IndexOfMaxResidual(b.GetMaximumIndex(), b.GetEndIndex());
    const int32_t foot = IndexOfMinResidual(a.GetMinimumIndex(), top);
    if (foot < b.GetMaximumIndex()) {
        return SettleBetween(foot, top);
    }
    return SettleBetween(a.GetMinimumIndex(), foot);
}

int32_t CAutoSearchKM5500::ReflectionEnd(const CMaxMinEventMarker& /*b*/, const CMaxMinEventMarker& c) const
{
    // Without a trace the result is -1, which FindFarEnd must test for validity before it builds a
    // reflective end from it.
    return Samples() != nullptr ? c.GetEndIndex() : -1;
}

// The normal range is one sample less than a pulse up to six pulses, so 10 pulse samples allow
// widths from 9 to 60.
bool CAutoSearchKM5500::IsWidthPlausible(int32_t width) const
{
    const int64_t ps = pulseSamples_;
    int64_t lower = ps - 1;
    if (pulseSpan_ < ps - 1) {
        const int32_t sampling = GetSamplingInterval();
        // For a short pulse span the lower limit follows the pulse width instead: width 100 at
        // sampling interval 10000 gives 5. A result below 1, or no valid sampling interval, falls
        // back to 4.
        lower = sampling > 0 ? int64_t{GetPulseWidth()} * 500 / sampling : 0;
        if (lower < 1) {
            lower = 4;
        }
    }
    return lower <= width && width <= 6 * ps;
}

// Splits the range into slope classes and keeps the last closed fall. It overwrites the slope and
// curvature profiles and the second class table even when it finds nothing. The record is written
// on success alone, while referenceRun is reset as soon as the runs are built.
bool CAutoSearchKM5500::FindClassEnd(int32_t from, int32_t to, CAutoSearchEventDetailMarker& record)
{
    if (from >= to || !work_) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    const int32_t window = std::max(std::min(pulseSamples_, to - from), 1);
    if (!BuildSlopeProfiles(from, to, window)) {
        return false;
    }
    CDifferentialEventMarker* runs = w.ClassTable2();
    const int32_t capacity = kClassTable2Capacity;
    if (!BuildClassRuns(w.slopeProfile.data(), w.curvatureProfile.data(), 1000, 1000, 1200, from,
                        static_cast<int32_t>(std::min<int64_t>(SampleCount(), int64_t{to} + 2)), runs, capacity,
                        false, -1)) {
        return false;
    }
    w.referenceRun.Reset();
    // Looking ahead past the table's capacity gives -1, the same class by which the scan
    // recognises the end of the runs.
    const auto cls = [&](int32_t k) { return k < capacity ? runs[k].GetClass() : -1; };
    bool found = false;
    int32_t a = 0;
    int32_t b = 0;
    int32_t e = 0;
    int32_t i = 0;
    while (i < capacity) {
        const CDifferentialEventMarker& run = runs[i];
        if (run.IsEmpty()) {
            // A long flat stretch at the end is the fibre running on.
            if (i > 0 && runs[i - 1].IsClass7() &&
                int64_t{runs[i - 1].GetLastIndex()} - runs[i - 1].GetFirstIndex() > 40 * int64_t{pulseSamples_}) {
                // With 10 pulse samples the closing flat run must span more than 400 samples: one
                // from 100 to 501 is kept, one from 100 to 500 is not.
                w.referenceRun.CopyFrom(runs[i - 1]);
            }
            break;
        }
        const bool flatThenFall = run.IsClass7() && cls(i + 1) == 6;
        if (!run.IsClass3() && !flatThenFall) {
            ++i;
            continue;
        }
        // A fall opens; a flat-then-fall at the table's end closes at its
        // bottom as the scan below does.
        const int32_t openA = run.IsClass3() ? run.GetFirstIndex() : run.GetLastIndex();
        // A class 3 run opens the fall over its whole length. A flat run followed by class 6 opens
        // it at the last flat point, and the opening then reaches to the end of the class 6 run.
        const int32_t openB = run.IsClass3() ? run.GetLastIndex() : runs[i + 1].GetLastIndex();
        // Only the run behind the opening decides: it closes the fall, or a
        // class-3 run (or any other) is examined again as the next opener.
        const int32_t j = run.IsClass3() ? i + 1 : i + 2;
        if (j >= capacity) {
            break;
        }
        // For the classes 7, 3, 4, 7 the scan skips the first run, opens at the 3 and closes at
        // the end of the 4. The last 7 has no fall behind it, so this fall remains the result.
        const int32_t c = runs[j].GetClass();
        bool closed = true;
        int32_t closeE = 0;
        int32_t next = j;
        if (c == -1) {
            closeE = runs[j - 1].GetLastIndex();
        } else if (c == 4) {
            closeE = runs[j].GetLastIndex();
            next = j + 1;
        } else if (c == 6 && cls(j + 1) == 7) {
            closeE = runs[j + 1].GetFirstIndex();
            // The flat run that closes this fall is looked at again, because it may be the flat
            // part that opens the next one.
            next = j + 1;
        } else {
            closed = false;
        }
        if (closed) {
            found = true;
            // Each closed fall replaces the one before, so the fall nearest the end of the range
            // wins.
            a = openA;
            b = openB;
            e = closeE;
        }
        i = std::max(next, i + 1);
    }
    if (!found) {
        return false;
    }
    // The runs were built up to two samples beyond the range, so the end has to be brought back
    // into it.
    e = std::min(e, to);
    int32_t t = FindRunPeak(a, b);
    if (t < 0) {
        return false;
    }
    // A fall too narrow or too wide gets a fixed length of six windows from its peak: a peak at
    // 1000 with window 10 ends at 1060, or at the range end if that comes first.
    if (!IsWidthPlausible(e - t)) {
        e = static_cast<int32_t>(std::min<int64_t>(int64_t{t} + 6 * int64_t{window}, to));
    }
    e = std::min(e, to);
    t = std::min(t, to);
    record.Reset();
    record.SetKind(CAutoSearchEventMarker::kLossStep);
    record.SetGrade(5);
    record.SetLeftLineStart(t);
    record.SetEventStart(t);
    record.SetEventEnd(e);
    record.SetRightLineEnd(e);
    return true;
}

// Finds the level end first, as it bounds all further searching, then takes the best evidence in
// this order: a class fall behind the last reflection and the fibre start, that reflection itself,
// and finally the bare level end. After a valid level end it succeeds in any case, so the grade
// has to be read to tell how well founded the record is.
bool CAutoSearchKM5500::FindFarEnd(int32_t from, int32_t to, CAutoSearchEventDetailMarker& endRecord)
{
    int32_t signalStart = 0;
    int32_t levelEnd = 0;
    if (!AreIndexesValid({from, to}) || !FindLevelEnd(from, to, signalStart, levelEnd)) {
        return false;
    }
    const CMaxMinEventMarker* coarse = work_->tables->coarseExtremumTable.data();
    const CMaxMinEventMarker* fine = work_->tables->fineExtremumTable.data();
    const CMaxMinEventMarker* bestTable = nullptr;
    int32_t best = -1;
    int32_t bestPeak = -1;
    // The last matching triple wins. The coarse table is scanned first, and the fine one may
    // replace its choice only with a segment whose maximum lies further on. If the coarse table
    // gave nothing, bestPeak is still -1 and does not hold back the fine table.
    const auto scan = [&](const CMaxMinEventMarker* table, bool fineTable) {
        for (int32_t i = 0; i + 1 < kExtremumTableSize && table[i + 1].GetKind() != -1; ++i) {
            const CMaxMinEventMarker& segment = table[i];
            if (segment.GetMaximumIndex() > levelEnd || segment.GetMinimumIndex() > levelEnd) {
                break;
            }
            if (fineTable && segment.GetMaximumIndex() <= bestPeak) {
                continue;
            }
            if (IsReflectionTriple(table, i) && segment.GetMinimumValue() != 0) {
                bestTable = table;
                best = i;
                if (!fineTable) {
                    bestPeak = segment.GetMaximumIndex();
                }
            }
        }
    };
    scan(coarse, false);
    scan(fine, true);

    const int32_t fiberStart = GetFiberStartIndex();
    // Without a triple the reflection end is the signal start, so that a
    // class fall is judged on the fibre-start condition alone.
    int32_t h = -1;
    int32_t l = signalStart;
    if (bestTable != nullptr) {
        h = ReflectionStart(bestTable[best], bestTable[best + 1]);
        l = ReflectionEnd(bestTable[best + 1], KM5500Segment(bestTable, best + 2));
        const int32_t p = FindPeakIndexInRange(h, l);
        // The start is moved along the flat part only if a full pulse of trace lies before it.
        if (h >= 0 && int64_t{h} - pulseSamples_ >= 0) {
            h = ExtendFlatForward(h, p);
        }
    }
    CAutoSearchEventDetailMarker fall;
    // The class search runs whether or not a triple was found, so each call that gets this far may
    // replace the slope profiles. GroupEndReflections saves them for that reason.
    if (FindClassEnd(signalStart, levelEnd, fall) && fall.GetEventStart() > l &&
        fall.GetEventStart() > fiberStart) {
        endRecord.CopyFrom(fall);
    } else if (bestTable != nullptr && fiberStart < h && IsIndexValid(h) && IsIndexValid(l) && h <= l) {
        endRecord.Reset();
        endRecord.SetKind(CAutoSearchEventMarker::kReflective);
        endRecord.SetGrade(5);
        endRecord.SetLeftLineStart(signalStart);
        endRecord.SetEventStart(h);
        endRecord.SetEventEnd(l);
        endRecord.SetRightLineEnd(l);
    } else {
        endRecord.Reset();
        endRecord.SetKind(CAutoSearchEventMarker::kReflective);
        // Grade 4 marks an end resting on the level alone, against 5 for a fall or reflection. All
        // positions coincide, so the record has no width.
        endRecord.SetGrade(4);
        endRecord.SetLeftLineStart(levelEnd);
        endRecord.SetEventStart(levelEnd);
        endRecord.SetEventEnd(levelEnd);
        endRecord.SetRightLineEnd(levelEnd);
    }
    SetPeakToMaximum(endRecord);
    return true;
}

// The average count sets how wide the pulse must be: up to 2048 the rule is off, up to 4096 it
// needs a pulse of at least 1000. Above that a pulse over 50 will do if GetExtraShortA() is not
// zero. At 8192 averages a pulse of 100 thus depends on that value, while a pulse of 50 never
// qualifies.
bool CAutoSearchKM5500::UsesLevelEndRule() const
{
    if (KM5500IsLongWavelength(GetWavelength())) {
        return false;
    }
    const int32_t n = GetAverageCount();
    const int32_t pulse = GetPulseWidth();
    if (n <= 2048) {
        return false;
    }
    if (n <= 4096) {
        return pulse >= 1000;
    }
    return pulse > 50 && (pulse >= 1000 || GetExtraShortA() != 0);
}

// Takes the combined far end and, for some settings, moves it to the plain level end.
// ConfirmFarEnd later reads farEndHigh_, so this call has to come before it.
bool CAutoSearchKM5500::FindFiberEnd(CAutoSearchEventDetailMarker& endRecord)
{
    farEndHigh_ = 0;
    if (!FindFarEnd(0, SampleCount() - 1, endRecord)) {
        return false;
    }
    // The level is taken at the start FindFarEnd found, before the level end can replace it, so
    // the flag describes the first result.
    if (SampleAt(endRecord.GetEventStart()) >= 14000) {
        farEndHigh_ = 1;
    }
    const int32_t pulse = GetPulseWidth();
    if ((UsesLevelEndRule() && farEndHigh_ != 0) || pulse == 3 || pulse == 10 || pulse == 20) {
        int32_t signalStart = 0;
        int32_t levelEnd = 0;
        if (!FindLevelEnd(0, SampleCount() - 1, signalStart, levelEnd)) {
            return false;
        }
        // Just the positions and the peak are replaced. The kind and grade stay as FindFarEnd set
        // them.
        endRecord.SetLeftLineStart(levelEnd);
        endRecord.SetEventStart(levelEnd);
        endRecord.SetEventEnd(levelEnd);
        endRecord.SetRightLineEnd(levelEnd);
        SetPeakToMaximum(endRecord);
    }
    CheckShortFiber(GetFiberStartIndex(), endRecord);
    return true;
}

// Chooses between two corrections. A start at or behind the settled point is tested for a straight
// slope back towards it, and a start before that point may be moved forward to where the trace has
// reached the settled level. A saturated start is left alone. True means that the start is usable,
// not that it changed.
bool CAutoSearchKM5500::RefineFiberStart(int32_t& start, const int32_t* minimumProfile, const int32_t* longAverage1,
                                         const uint16_t* noiseProfile)
{
    const uint16_t* d = Samples();
    if (!IsIndexValid(start) || minimumProfile == nullptr || longAverage1 == nullptr || noiseProfile == nullptr) {
        return false;
    }
    if (saturatedStart_ != 0) {
        return true;
    }
    if (start >= settledStart_) {
        return AdjustStartBySlope(start);
    }
    const int32_t c = settledStart_;
    if (!IsIndexValid(c)) {
        return false;
    }
    const int32_t noise = noiseProfile[c];
    // If the level at the start already agrees with the settled minimum to within the noise, there
    // is nothing to move.
    if (std::abs(d[start] - minimumProfile[c]) <= noise) {
        return true;
    }
    int32_t reference = d[c];
    // With noise 50, a sample of 12000 and a minimum of 11850 differ by 150, more than 100, so the
    // minimum becomes the reference. A minimum of 0 marks a point without signal and is not used.
    if (minimumProfile[c] != 0 && std::abs(minimumProfile[c] - reference) > 2 * noise) {
        reference = minimumProfile[c];
    }
    const int32_t band = 3 * noiseProfile[start];
    int32_t best = start;
    // Runs backwards from the settled point and remembers the earliest sample inside the band.
    // Samples outside the band do not stop it, but a zero sample does. If nothing fits, the start
    // is unchanged.
    for (int32_t i = c; i > start; --i) {
        if (std::abs(d[i] - reference) <= band) {
            best = i;
        }
        if (d[i] == 0) {
            break;
        }
    }
    start = best;
    return true;
}

// Moves the start back towards the settled point if the trace between them is straight. If the
// slopes cannot be fitted or disagree, the start stays and the result is still true; false is kept
// for invalid indexes.
bool CAutoSearchKM5500::AdjustStartBySlope(int32_t& start)
{
    const uint16_t* d = Samples();
    if (!AreIndexesValid({start, GetFiberStartIndex()})) {
        return false;
    }
    const int32_t settled = settledStart_;
    if (settled >= start || !IsIndexValid(settled)) {
        return true;
    }
    int32_t i = settled;
    // Leaves out the samples that repeat the settled value exactly, since such a plateau would
    // bend the line. If it reaches up to the start, nothing is left to fit.
    while (i < start && d[i] == d[settled]) {
        ++i;
    }
    if (i == start) {
        return true;
    }
    double fitted = 0;
    double chord = 0;
    // The two slopes over the same stretch agree closely only when it is nearly straight, and 0.03
    // is the largest difference accepted.
    if (FitNormalisedSlope(i, start, true, fitted) && FitNormalisedSlope(i, start, false, chord) &&
        std::fabs(fitted - chord) <= 0.03) {
        start = i;
    }
    return true;
}

// Builds one list of class runs from the fibre start to just behind the end, changing thresholds
// where the level falls below the first bound. Without force or the level-end rule it stops after
// the first row, so the list may finish before the end record.
bool CAutoSearchKM5500::BuildEndClassRuns(CDifferentialEventMarker* classTable, const int32_t* slope,
                                          const int32_t* curvature, const CAutoSearchEventDetailMarker& endRecord,
                                          int32_t bias, bool force)
{
    const uint16_t* d = Samples();
    const int32_t capacity = ClassTableCapacity(classTable);
    if (capacity < 2 || slope == nullptr || curvature == nullptr || d == nullptr) {
        return false;
    }
    const KM5500EndClassRows& rows = KM5500EndRowsFor(GetWavelength());
    // An empty entry ends the table, so clearing the first one discards all runs of an earlier
    // call.
    classTable->Reset();
    const int32_t endStart = endRecord.GetEventStart();
    int32_t c = std::max(GetFiberStartIndex(), 0);
    const bool scaled = GetPulseWidth() == 100 && GetAcquisitionParameterMode() == 1;
    const int32_t scaledFall = rows[0].fall * 95 / 100;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row == 1 && !force && !UsesLevelEndRule()) {
            return true;
        }
        const int32_t stop = std::min(endStart, SampleCount());
        int32_t k = c;
        while (k < stop && d[k] >= rows[row].levelBound) {
            ++k;
        }
        const bool lastRow = k >= stop;
        // With the fibre start at 100, the level falling below the bound at 5000 and the end at
        // 8000, the first row covers 100 to 5003 and the second continues from 5001 to 8004. The
        // last row goes a little past the end so that the run there is included.
        const int32_t n = lastRow ? endStart + 2 : k + 1;
        const int32_t fall = scaled ? scaledFall : rows[row].fall;
        // Continue behind the runs already in the table.
        int32_t filled = 0;
        while (filled < capacity && !classTable[filled].IsEmpty()) {
            ++filled;
        }
        const bool append = filled > 0;
        // Building resumes at the last filled run and passes on its class, so that a run can
        // continue across the change of thresholds. With capacity 100 and 7 runs filled, it starts
        // at entry 6 with 94 entries left.
        CDifferentialEventMarker* at = append ? classTable + filled - 1 : classTable;
        // The bias shifts the rise threshold with its sign, while the fall threshold grows by its
        // size: a bias of -40 turns 100 and 100 into a rise of 60 and a fall of 140.
        if (!BuildClassRuns(slope, curvature, bias + rows[row].rise, std::abs(bias) + fall, rows[row].curvature, c,
                            n + 2, at, capacity - (append ? filled - 1 : 0), append,
                            append ? at->GetClass() : -1)) {
            return false;
        }
        c = n;
        if (lastRow) {
            break;
        }
    }
    return true;
}

// Confirms the end in one of two ways. If the level-end rule applies and the level is high, the
// end is regrouped with the certain reflections and can move. Otherwise a short trace with a grade
// 5 end is checked against the class runs, which can raise the grade but leave the position alone.
bool CAutoSearchKM5500::ConfirmFarEnd(const CDifferentialEventMarker* classTable, int32_t count, int32_t bias,
                                      CAutoSearchEventDetailMarker& endRecord)
{
    if (!work_) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    count = std::clamp(count, 0, kMaxCandidates);
    const int32_t endStart = endRecord.GetEventStart();
    bool high = farEndHigh_ != 0;
    if (!high) {
        // A far end that was not high itself still counts as high if a candidate from ten pulses
        // before it onwards differs from its level by at least 3000.
        const int32_t low = std::max(endStart - 10 * pulseSamples_, 0);
        const int32_t endLevel = SampleAt(endStart);
        for (int32_t i = 0; i < kMaxCandidates && !w.candidateList[i].IsEmpty(); ++i) {
            const int32_t s = w.candidateList[i].GetEventStart();
            if (s >= low && std::abs(SampleAt(s) - endLevel) >= 3000) {
                high = true;
                break;
            }
        }
    }
    if (UsesLevelEndRule() && high) {
        GroupEndReflections(count, bias, endRecord);
        // The limit must be computed after the grouping, which may have moved the end. With a
        // pulse span of 12 and an end at 5000, the first copy starting at 4976 or later is
        // removed.
        const int64_t limit = int64_t{endRecord.GetEventStart()} - 2 * int64_t{pulseSpan_};
        for (int32_t i = 0; i < count && !w.extremumCandidateList[i].IsEmpty(); ++i) {
            if (w.extremumCandidateList[i].GetEventStart() >= limit) {
                RemoveCandidate(w.extremumCandidateList.data(), i, kMaxCandidates);
                break;
            }
        }
        return true;
    }
    const int32_t capacity = ClassTableCapacity(classTable);
    if (IsShortTrace() && endRecord.GetGrade() == 5) {
        for (int32_t i = 0; i < capacity && !classTable[i].IsEmpty(); ++i) {
            const CDifferentialEventMarker& run = classTable[i];
            // Looks at the runs that touch the stretch from the end's start to one pulse behind
            // it. The first one that is not flat confirms the end, and if all are flat the grade
            // stays 5.
            if (run.GetLastIndex() < endStart) {
                continue;
            }
            if (int64_t{run.GetFirstIndex()} > int64_t{endStart} + pulseSamples_) {
                break;
            }
            if (!run.IsClass7()) {
                endRecord.SetGrade(6);
                break;
            }
        }
    }
    return true;
}

// Classifies the fibre before each reflection and before the end, then searches for the end again
// up to the last regular one. The copies must be in trace order, each with its left line start at
// the end of the one before, as CheckFarEnd prepares them. Copies that become the end leave the
// list.
void CAutoSearchKM5500::GroupEndReflections(int32_t count, int32_t bias, CAutoSearchEventDetailMarker& endRecord)
{
    if (!work_ || Samples() == nullptr) {
        return;
    }
    CAutoSearchKM5500Work& w = *work_;
    CAutoSearchEventDetailMarker* copies = w.extremumCandidateList.data();
    count = std::clamp(count, 0, kMaxCandidates);
    const uint16_t* d = Samples();
    const int32_t rise = KM5500EndRowsFor(GetWavelength())[1].rise;
    // A fifth of the second row's rise threshold: 600 gives a band of 120 on either side of the
    // bias.
    const int32_t band = static_cast<int32_t>(0.2 * rise);
    const int32_t height = ReflectionHeightForReflectance(20000);
    // 1 after a regular fibre stretch, 2 inside an irregular one, 3 too close.
    std::array<int8_t, kMaxCandidates + 1> classes{};
    // The pass with k equal to count handles the end record itself, which is why classes has one
    // more entry than the candidates.
    for (int32_t k = 0; k <= count; ++k) {
        const bool isEnd = k == count;
        const CAutoSearchEventDetailMarker& r = isEnd ? endRecord : copies[k];
        const CAutoSearchEventDetailMarker* previous = k > 0 ? &copies[k - 1] : nullptr;
        int32_t a = r.GetLeftLineStart();
        if (isEnd) {
            // Behind an irregular copy the reference is the nearest earlier
            // copy of another class.
            const CAutoSearchEventDetailMarker* reference = previous;
            if (previous != nullptr && classes[static_cast<size_t>(k - 1)] == 2) {
                for (int32_t j = k - 2; j >= 1; --j) {
                    if (classes[static_cast<size_t>(j)] != 2) {
                        reference = &copies[j];
                        break;
                    }
                }
            }
            a = reference != nullptr ? reference->GetEventEnd() : std::max(GetFiberStartIndex(), 0);
        }
        const int32_t b = r.GetEventStart();
        int8_t cls = 0;
        double slope = 0;
        double intercept = 0;
        // With a wide pulse, a sufficiently high reflection counts as regular without any look at
        // the fibre before it.
        if (GetPulseWidth() >= 1000 && RiseOf(r) >= height) {
            cls = 1;
        } else if (int64_t{b} - a <= 10) {
            cls = 3;
        } else if (!AreIndexesValid({a, b}) || !FitLineLeastSquares(d, a, b, &slope, &intercept)) {
            cls = 2;
        } else if (slope >= 0 && (previous == nullptr || SampleAt(previous->GetEventStart()) -
                                                                  SampleAt(previous->GetEventEnd()) <=
                                                              5000)) {
            // A line that does not fall is irregular, unless the event before it drops by more
            // than 5000, in which case the remaining tests decide.
            cls = 2;
        } else if (previous != nullptr ? SampleAt(previous->GetEventStart()) < SampleAt(b)
                                       : SampleAt(r.GetLeftLineStart()) < SampleAt(b)) {
            cls = 2;
        } else {
            // Uses the caller's slope profile, so all classes must be settled before FindFarEnd
            // below overwrites it.
            cls = IsBandMinority(w.slopeProfile.data(), a, b, bias - band, bias + band) ? 2 : 1;
        }
        classes[static_cast<size_t>(k)] = cls;
    }
    int32_t highest = -1;
    for (int32_t k = count; k >= 0; --k) {
        if (classes[static_cast<size_t>(k)] == 1) {
            highest = k;
            break;
        }
    }
    const bool endIsHighest = highest == count;
    // Without any regular entry the new search covers the whole trace. Otherwise it stops at the
    // end of the last regular reflection, or at the old end's start if that end is regular itself.
    int32_t limit = SampleCount() - 1;
    if (highest >= 0) {
        limit = endIsHighest ? endRecord.GetEventStart() : copies[highest].GetEventEnd();
    }
    // FindFarEnd rebuilds the slope profiles: keep them aside meanwhile.
    const size_t n = static_cast<size_t>(SampleCount());
    // The two profiles share one save area, the curvature starting at kMaxPoints so that it cannot
    // overlap the slopes.
    std::copy_n(w.slopeProfile.begin(), n, w.profileSaveArea.begin());
    std::copy_n(w.curvatureProfile.begin(), n, w.profileSaveArea.begin() + kMaxPoints);
    const int32_t oldEnd = endRecord.GetEventStart();
    const auto takeFrom = [&endRecord](const CAutoSearchEventDetailMarker& copy) {
        endRecord.SetKind(copy.GetKind());
        endRecord.SetLeftLineStart(copy.GetLeftLineStart());
        endRecord.SetEventStart(copy.GetEventStart());
        endRecord.SetEventEnd(copy.GetEventEnd());
        endRecord.SetRightLineEnd(copy.GetRightLineEnd());
        endRecord.SetPeakIndex(copy.GetPeakIndex());
    };
    if (FindFarEnd(0, limit, endRecord)) {
        const int32_t newStart = endRecord.GetEventStart();
        // The last copy takes over if the new end is no earlier than the old one. The last regular
        // copy goes before it if the new end reaches the search limit.
        const bool takeLast = count > 0 && newStart >= oldEnd;
        const bool takeHighest = highest >= 0 && !endIsHighest && newStart >= limit;
        if (takeHighest) {
            takeFrom(copies[highest]);
        } else if (takeLast) {
            takeFrom(copies[count - 1]);
        }
        // The last copy is removed first so that the smaller index stays valid: with 4 copies and
        // highest 2, entry 3 goes and then entry 2. If both are the same entry, it is removed
        // once.
        if (takeLast) {
            RemoveCandidate(copies, count - 1, kMaxCandidates);
        }
        if (takeHighest && highest != count - 1) {
            RemoveCandidate(copies, highest, kMaxCandidates);
        }
        // If the old end was the regular one, the new end may fall inside an earlier regular
        // reflection. That reflection then becomes the end as a whole, so that the same event is
        // not listed twice.
        if (endIsHighest) {
            for (int32_t j = count - 1; j >= 1; --j) {
                const CAutoSearchEventDetailMarker& copy = copies[j];
                if (classes[static_cast<size_t>(j)] == 1 && EventContains(copy, endRecord.GetEventStart())) {
                    takeFrom(copy);
                    RemoveCandidate(copies, j, kMaxCandidates);
                    break;
                }
            }
        }
    }
    // The grade becomes 6 even if the new search failed and the positions are still the old ones.
    endRecord.SetGrade(6);
    // Puts the caller's profiles back, since they were built with other settings than those of the
    // end search.
    std::copy_n(w.profileSaveArea.begin(), n, w.slopeProfile.begin());
    std::copy_n(w.profileSaveArea.begin() + kMaxPoints, n, w.curvatureProfile.begin());
}

// Prepares the grade 6 candidates as working copies, builds the class runs up to the present end
// and lets ConfirmFarEnd judge it. The runs come first because they are laid out for the end as it
// was passed in. The candidate list itself changes only if the end moves.
bool CAutoSearchKM5500::CheckFarEnd(CDifferentialEventMarker* classTable, const int32_t* slope, int32_t bias,
                                    CAutoSearchEventDetailMarker& endRecord)
{
    if (!work_) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    CAutoSearchEventDetailMarker* copies = w.extremumCandidateList.data();
    int32_t count = 0;
    int32_t previousEnd = 0;
    for (int32_t i = 0; i < kMaxCandidates && !w.candidateList[i].IsEmpty(); ++i) {
        const CAutoSearchEventDetailMarker& candidate = w.candidateList[i];
        if (candidate.GetGrade() != 6) {
            continue;
        }
        copies[count].CopyFrom(candidate);
        // Each copy begins its line at the end of the certain reflection before it: events ending
        // at 1200 and 3400 give left starts of 0, 1200 and 3400 for three copies.
        copies[count].SetLeftLineStart(previousEnd);
        previousEnd = candidate.GetEventEnd();
        ++count;
    }
    // Clears the rest of the list, including the entry at kMaxCandidates, so that scans stop at an
    // empty entry and no copies of an earlier call remain.
    for (int32_t i = count; i <= kMaxCandidates; ++i) {
        copies[i].Reset();
    }
    const int32_t before = endRecord.GetEventStart();
    if (!BuildEndClassRuns(classTable, slope, w.curvatureProfile.data(), endRecord, bias, false) ||
        !ConfirmFarEnd(classTable, count, bias, endRecord)) {
        return false;
    }
    // A moved end can overlap candidates that were clear of it before. All those from two pulse
    // spans before its new start onwards are dropped, whatever their grade.
    if (endRecord.GetEventStart() != before) {
        const int64_t limit = int64_t{endRecord.GetEventStart()} - 2 * int64_t{pulseSpan_};
        int32_t i = 0;
        while (i < kMaxCandidates && !w.candidateList[i].IsEmpty()) {
            if (w.candidateList[i].GetEventStart() >= limit) {
                // The index is not advanced after a removal, because the next candidate may now
                // stand in the same place.
                RemoveCandidate(w.candidateList.data(), i, kMaxCandidates);
            } else {
                ++i;
            }
        }
    }
    return true;
}
