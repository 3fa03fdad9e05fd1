// CNormalAutoSearchExecutor: the first pass, the fine, far and third
// passes, the finishing merges and the strong reflections added afterwards.

#include "analysis/search/NormalAutoSearchExecutor.h"

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The lists in these passes end at their first empty entry. A full list has its terminator at this
// index, so the arrays need one slot beyond the limit: the passes write a terminator there and the
// pair merge may read it.
constexpr int32_t kNormalListLimit = CAutoSearchExecutor::kMaxEvents;

bool RemoveNormalEvent(CAutoSearchEventDetailMarker* list, int32_t index)
{
    return CAutoSearchKM5500::RemoveCandidate(list, index, kNormalListLimit);
}

} // namespace

// Keeps the buffers as bare pointers, so they must outlive the executor. copyBuffer has to hold
// kSignalLength values because ThirdPass saves the whole slope there. third_ is emptied so that
// AddStrongReflections finds an end of list even before a first pass.
CNormalAutoSearchExecutor::CNormalAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs,
                                                     int32_t* copyBuffer, const uint16_t* smoothed,
                                                     CAutoSearchEventDetailMarker* coarseList)
    : CAutoSearchExecutor(sectionBuffer, runs), copyBuffer_(copyBuffer), smoothed_(smoothed), coarse_(coarseList)
{
    for (CAutoSearchEventDetailMarker& entry : third_) {
        entry.Reset();
    }
}

// Builds coarse events from the segmented and joined runs, then cleans the copies in found_ step
// by step. The slope, curvature and background are stored first because RefineEventEdges and the
// later passes read them as members, so both arrays must stay valid until those passes are done.
bool CNormalAutoSearchExecutor::SearchFirstPass(int32_t* slope, int32_t* curvature,
                                                CAutoSearchEventDetailMarker& fiberEnd, int32_t background, bool)
{
    slope_ = slope;
    curvature_ = curvature;
    background_ = background;
    if (candidates_ == nullptr || runs_ == nullptr || !SegmentByZones(fiberEnd, false) || !JoinShortRuns()) {
        return false;
    }
    CopyCandidates(BuildCoarseEvents(false, false), fiberEnd, 0);
    const CAutoSearchExecutorParameters& p = parameters_;
    const int32_t ps = p.pulseSamples;
    CAutoSearchEventDetailMarker* found = found_.data();

    // Short pulses: events within the launch's fall join the first event.
    if (p.pulseWidth == 3 || p.pulseWidth == 10) {
        const int64_t reach = std::min<int64_t>(10 * int64_t{ps}, Count());
        int32_t fallen = 0;
        // fallen becomes the first point within ten pulses that lies 1000 levels below point 0,
        // and stays 0 when there is none. With point 0 at 30000 and 29000 first reached at point
        // 12, events starting at 12 or earlier are absorbed.
        for (int32_t i = 0; i < reach; ++i) {
            if (Level(i) <= Level(0) - 1000) {
                fallen = i;
                break;
            }
        }
        int32_t k = 1;
        while (k < kNormalListLimit && !found[k].IsEmpty() && !found[0].IsEmpty()) {
            if (found[k].GetEventStart() > fallen) {
                break;
            }
            found[0].SetEventEnd(found[k].GetEventEnd());
            RemoveNormalEvent(found, k);
        }
    }

    RemoveSteepListedLevelEvents();
    RefineEventEdges(found, fiberEnd);
    // A merge moves an event's end and removes its neighbour, so the chords used for the edges no
    // longer apply and the edges are refined again.
    if (MergeReflectiveWithFollowing(fiberEnd)) {
        RefineEventEdges(found, fiberEnd);
    }

    // Events starting where there is no signal go; the rest are kept aside.
    RemoveEventsWithoutSignal(found);
    const int32_t remaining = CountEvents(found);
    // third_ holds the events before bumps are joined and grades lowered, so AddStrongReflections
    // can still offer a reflection that the next loop swallows.
    for (int32_t k = 0; k < remaining; ++k) {
        third_[static_cast<size_t>(k)].CopyFrom(found[k]);
    }
    third_[static_cast<size_t>(remaining)].Reset();

    // A bump behind an event from the first reflection on joins it.
    int32_t x = 0;
    while (x < kNormalListLimit && !found[x].IsEmpty() && !IsReflectiveFoundEvent(found[x])) {
        ++x;
    }
    // Both flanks of a bump must fit into ten pulses for the shortest widths, otherwise three: 24
    // points with 8 samples per pulse. As x stays in place after a join, a row of bumps can
    // collapse into one event.
    const int64_t bump = (p.pulseWidth <= 3 ? 10 : 3) * int64_t{ps};
    while (x + 1 < kNormalListLimit && !found[x].IsEmpty() && !found[x + 1].IsEmpty()) {
        const CAutoSearchEventDetailMarker& e = found[x + 1];
        const int32_t top = Level(e.GetEventStart());
        if (Level(e.GetLeftLineStart()) < top && Level(e.GetEventEnd()) < top &&
            int64_t{e.GetEventStart()} - e.GetLeftLineStart() <= bump &&
            int64_t{e.GetEventEnd()} - e.GetEventStart() <= bump) {
            found[x].SetEventEnd(e.GetEventEnd());
            RemoveNormalEvent(found, x + 1);
        } else {
            ++x;
        }
    }

    // Grade 5 for what follows a large loss closely, and for a second loss
    // near the start with short pulses.
    for (int32_t k = 0; k + 1 < kNormalListLimit && !found[k].IsEmpty(); ++k) {
        // Grade 5 makes an event expendable: ThinFoundList and makeRoom may drop it when a list
        // fills, while grade 6 stays. The loss must exceed 4999 levels, and the follower must
        // start within ten pulses and drop at most 1000.
        const CAutoSearchEventDetailMarker& e = found[k];
        CAutoSearchEventDetailMarker& f = found[k + 1];
        if (e.GetKind() == CAutoSearchEventMarker::kLossStep &&
            Level(e.GetEventStart()) - Level(e.GetEventEnd()) > 4999 && !f.IsEmpty() &&
            int64_t{f.GetEventStart()} - e.GetEventStart() <= 10 * int64_t{ps} &&
            Level(f.GetEventStart()) - Level(f.GetEventEnd()) <= 1000) {
            f.SetGrade(5);
        }
    }
    CAutoSearchEventDetailMarker& second = found[1];
    if (p.pulseWidth <= 10 && !found[0].IsEmpty() && !second.IsEmpty() &&
        second.GetKind() == CAutoSearchEventMarker::kLossStep && second.GetEventStart() <= 20 * int64_t{ps}) {
        second.SetGrade(5);
    }
    return true;
}

// Judges an event at a listed level by the trend between the last kept event's end and its own
// start; the first event is kept untested. With samplingValue 5000 the scale is 1, so a trend
// steeper than 10 levels per point removes the event; with 2500 the limit is 5. When no line can
// be fitted the walk stops and the rest of the list stays.
bool CNormalAutoSearchExecutor::RemoveSteepListedLevelEvents()
{
    CAutoSearchEventDetailMarker* found = found_.data();
    const double scale = parameters_.samplingValue / 5000.0;
    int32_t kept = -1;
    int32_t i = 0;
    while (i < kNormalListLimit && !found[i].IsEmpty()) {
        if (kept < 0 || !IsAtListedLevel(found[i])) {
            kept = i++;
            continue;
        }
        const int32_t from = found[kept].GetEventEnd();
        const int32_t to = found[i].GetEventStart();
        double slope = 0;
        double intercept = 0;
        if (from >= to || !IsInTrace(from) || !IsInTrace(to) ||
            !lumidoc::values::FitLineTwoPoints(parameters_.data, from, to, &slope, &intercept)) {
            return false;
        }
        const double steepness = scale > 0 ? slope / scale * -1000 : 0;
        if (steepness > 10000 || steepness < -10000) {
            RemoveNormalEvent(found, i);
        } else {
            kept = i++;
        }
    }
    return true;
}

// Works in two sweeps because the ends are measured towards starts that must already be refined.
// The first moves only the starts of loss steps, measuring from the previous event's end, or from
// startIndex_ for the first event. The second moves the ends, with the fibre end's start as the
// bound for the last event. Later passes change these two outer bounds for a time to steer the
// result. A result of -1 leaves an edge alone.
bool CNormalAutoSearchExecutor::RefineEventEdges(CAutoSearchEventDetailMarker* list,
                                                 const CAutoSearchEventDetailMarker& fiberEnd) const
{
    if (list == nullptr) {
        return true;
    }
    int32_t a = startIndex_;
    for (int32_t i = 0; i < kNormalListLimit && !list[i].IsEmpty(); ++i) {
        CAutoSearchEventDetailMarker& e = list[i];
        if (e.GetKind() == CAutoSearchEventMarker::kLossStep) {
            const int32_t start = DeviationAboveChord(e.GetEventStart(), a, slope_, background_);
            if (start != -1) {
                e.SetEventStart(start);
            }
        }
        a = e.GetEventEnd();
    }
    for (int32_t i = 0; i < kNormalListLimit && !list[i].IsEmpty(); ++i) {
        CAutoSearchEventDetailMarker& e = list[i];
        const bool last = i + 1 >= kNormalListLimit || list[i + 1].IsEmpty();
        const int32_t c = last ? fiberEnd.GetEventStart() : list[i + 1].GetEventStart();
        const int32_t end = DeviationBelowChord(e.GetEventEnd(), c, slope_, background_);
        if (end != -1) {
            e.SetEventEnd(end);
        }
    }
    return true;
}

// Lets a reflective event absorb the next one when that is not reflective, or rises less than 500
// levels at a pulse width below 20. After a merge the same event is tested against the one that
// moves up, so it can take in several. The list must be ordered by position, as the walk ends at
// an eligible follower at or behind the fibre end.
bool CNormalAutoSearchExecutor::MergeReflectiveWithFollowing(const CAutoSearchEventDetailMarker& fiberEnd)
{
    CAutoSearchEventDetailMarker* found = found_.data();
    const CAutoSearchExecutorParameters& p = parameters_;
    const int32_t ps = p.pulseSamples;
    const int64_t f = std::max(ps / 2, 2);
    const auto rise = [this](const CAutoSearchEventMarker& e) {
        return Level(e.GetPeakIndex()) - Level(e.GetEventStart());
    };
    bool merged = false;
    int32_t qi = 0;
    while (qi + 1 < kNormalListLimit && !found[qi].IsEmpty() && !found[qi + 1].IsEmpty()) {
        CAutoSearchEventDetailMarker& q = found[qi];
        const CAutoSearchEventDetailMarker& pe = found[qi + 1];
        const bool eligible = !IsReflectiveFoundEvent(pe) || (rise(pe) < 500 && p.pulseWidth < 20);
        if (!IsReflectiveFoundEvent(q) || !eligible) {
            ++qi;
            continue;
        }
        if (pe.GetEventStart() >= fiberEnd.GetEventStart()) {
            break;
        }
        const bool lastPair = found[qi + 2].IsEmpty();
        const int64_t gap = int64_t{pe.GetEventStart()} - q.GetEventEnd();
        bool merge = false;
        // The order of these tests matters: a last pair that almost touches merges even when the
        // first event starts at point 0, which the next test would refuse. With pulseSamples 20, f
        // is 10: a gap of up to 10 points almost touches, and one of 150 or more otherwise rules a
        // merge out.
        if (q.GetEventEnd() + f >= pe.GetEventStart() && lastPair) {
            merge = true;
        } else if (gap >= 15 * f || q.GetEventStart() == 0) {
            merge = false;
        } else if (p.acquisitionParameterMode == 1) {
            merge = Level(q.GetPeakIndex()) >= std::max(p.levelCeiling - 400, 0);
        } else {
            merge = rise(q) >= 14000 || (Level(pe.GetEventStart()) >= Level(q.GetEventStart()) && lastPair) ||
                    (p.pulseWidth == 10 && rise(q) >= 5000 &&
                     int64_t{pe.GetEventStart()} - q.GetEventStart() <= 4 * int64_t{ps});
        }
        if (!merge) {
            ++qi;
            continue;
        }
        q.SetEventEnd(pe.GetEventEnd());
        RemoveNormalEvent(found, qi + 1);
        merged = true;
    }
    return merged;
}

// Writes the records FarPass reads, so Search clears the sections before this call. There is one
// section ahead of each found event and one from the last event's start to the fibre end; beyond
// kSectionRecords further ones are dropped.
void CNormalAutoSearchExecutor::SectionThresholds(const CAutoSearchEventDetailMarker& fiberEnd,
                                                  const ThresholdTable& table)
{
    const CAutoSearchEventDetailMarker* found = found_.data();
    int32_t records = 0;
    const auto section = [&](int32_t from, int32_t to) {
        if (records >= kSectionRecords || slope_ == nullptr) {
            return;
        }
        const int32_t first = std::clamp(from, 0, kSignalLength - 1);
        const int32_t last = std::clamp(to, 0, kSignalLength - 1);
        int32_t start = first;
        // The section begins at its first point with a slope within 10 of the background, which
        // skips the tail of whatever precedes it.
        for (int32_t k = first; k <= last; ++k) {
            if (std::llabs(int64_t{slope_[k]} - background_) <= 10) {
                start = k;
                break;
            }
        }
        bool below = false;
        for (int32_t k = first; k <= last && !below; ++k) {
            below = Level(k) < table.first.zoneLevel;
        }
        const int32_t addend = below ? table.second.riseAddend : table.first.riseAddend;
        // m is 1.5 percent of the section, at most 50: a span of 1000 points gives 15, and from
        // 3334 on it is 50.
        const int32_t m = static_cast<int32_t>(std::min<int64_t>((int64_t{last} - start) * 15 / 1000, 50));
        int32_t upper = 0;
        int32_t lower = 0;
        ExtremeValues(slope_, start, last, m, upper, lower);
        // The bounds keep a quiet section from getting thresholds too close to the background and
        // a disturbed one from exceeding the table. With background -2 and addend 40, upper stays
        // in 8 .. 38 and lower in -42 .. -12.
        upper = std::min(std::max(upper, background_ + 10), background_ + addend);
        lower = std::max(std::min(lower, background_ - 10), background_ - addend);
        WriteSection(records++, SectionRecord{start, to, upper, lower});
    };
    const int32_t count = CountEvents(found);
    for (int32_t i = 0; i < count; ++i) {
        section(found[i].GetLeftLineStart(), found[i].GetEventStart());
    }
    section(count > 0 ? found[count - 1].GetEventStart() : fiberEnd.GetLeftLineStart(), fiberEnd.GetEventStart());
}

const CAutoSearchExecutor::ThresholdRow& CNormalAutoSearchExecutor::RowForLevel(const ThresholdTable& table,
                                                                              int32_t level)
{
    return level < table.first.zoneLevel ? table.second : table.first;
}

// Segments the stretch of each grade 6 coarse event again, with the table row for its start level,
// and puts one event per stretch into second_, which is merged into found_ and emptied for
// FarPass. When nothing is built, the coarse event itself is used. coarse_ must be ordered by
// start, since the walk stops at the first such event behind the fibre end.
void CNormalAutoSearchExecutor::FinePass(const CAutoSearchEventDetailMarker& fiberEnd, const ThresholdTable& table)
{
    if (coarse_ == nullptr || candidates_ == nullptr) {
        return;
    }
    const int32_t ps = parameters_.pulseSamples;
    int32_t kept = 0;
    for (int32_t i = 0; i < kNormalListLimit && !coarse_[i].IsEmpty(); ++i) {
        const CAutoSearchEventDetailMarker& coarse = coarse_[i];
        if (coarse.GetGrade() != 6) {
            continue;
        }
        if (std::max(coarse.GetEventStart(), 0) > fiberEnd.GetEventStart()) {
            break;
        }
        const int32_t start = coarse.GetEventStart();
        const int32_t end = coarse.GetEventEnd() > start ? coarse.GetEventEnd() : start + ps;
        const ThresholdRow& row = RowForLevel(table, Level(start));
        ResetRunList();
        SegmentRuns(slope_, curvature_, background_ + row.riseAddend, std::abs(background_) + row.fallAddend,
                    row.curvature, start, end, 0, false, 7, false);
        // The power test stays off for the fine look.
        const int32_t extraValueC = parameters_.extraValueC;
        parameters_.extraValueC = 0;
        const int32_t built = BuildFineEvents(0, true);
        parameters_.extraValueC = extraValueC;

        // The most pronounced candidate stands for the coarse event.
        CAutoSearchEventDetailMarker chosen = coarse;
        int32_t best = -1;
        for (int32_t k = 0; k < built; ++k) {
            const CAutoSearchEventDetailMarker& c = candidates_[k];
            const int32_t base = Level(c.GetEventStart());
            // The size is the larger of the step across the event and its peak height, both
            // against the start level. Start 20000, peak 24000 and end 19500 give 4000; on equal
            // sizes the earlier candidate wins.
            const int32_t size = std::max(std::abs(Level(c.GetEventEnd()) - base), std::abs(Level(c.GetPeakIndex()) - base));
            if (size > best) {
                best = size;
                chosen = c;
            }
        }
        candidates_[0].Reset();
        chosen.SetGrade(6);
        if (kept < kNormalListLimit - 1 && chosen.GetEventStart() < fiberEnd.GetEventEnd()) {
            second_[static_cast<size_t>(kept++)].CopyFrom(chosen);
        }
    }
    second_[static_cast<size_t>(kept)].Reset();
    MergeLists(found_.data(), second_.data(), kNormalListLimit);
    RefineEventEdges(found_.data(), fiberEnd);
    for (CAutoSearchEventDetailMarker& entry : second_) {
        entry.Reset();
    }
}

// Makes the line before the first new event begin where the first found event ends, so the edge
// refinement that follows does not measure across that event. It moves startIndex_, which the
// callers save before and restore afterwards.
void CNormalAutoSearchExecutor::LeadSecondListFromFirstEvent()
{
    const CAutoSearchEventDetailMarker& first = found_[0];
    CAutoSearchEventDetailMarker& lead = second_[0];
    if (!first.IsEmpty() && !lead.IsEmpty() && first.GetEventEnd() < lead.GetEventStart()) {
        lead.SetLeftLineStart(first.GetEventEnd());
        startIndex_ = first.GetEventEnd();
    }
}

// Leaves its events in second_ for Finish to merge. Pulse widths of 500 and more use the zone
// thresholds of the table; shorter ones use the records of SectionThresholds, which end at a start
// of -1. candidates_ is only work space here and is emptied while copying.
void CNormalAutoSearchExecutor::FarPass(const CAutoSearchEventDetailMarker& fiberEnd, const ThresholdTable& table)
{
    if (candidates_ == nullptr || runs_ == nullptr) {
        return;
    }
    const int32_t savedStart = startIndex_;
    ResetRunList();
    if (parameters_.pulseWidth > 499) {
        SegmentZones(table, table.first.fallAddend, table.second.fallAddend, fiberEnd, true);
    } else {
        for (int32_t k = 0; k < kSectionRecords; ++k) {
            runs_[k].Reset();
        }
        for (int32_t i = 0; i < kSectionRecords; ++i) {
            const SectionRecord record = ReadSection(i);
            if (record.start == -1) {
                break;
            }
            if (record.end <= record.start) {
                continue;
            }
            // Every later section begins with a joint run.
            const int32_t count = RunCount();
            if (count > 0 && count < kRunCapacity) {
                runs_[count].SetClass(8);
                runs_[count].SetFirstIndex(record.start);
            }
            SegmentRuns(slope_, curvature_, record.upper, std::abs(record.lower), 12, record.start, record.end, count,
                        count > 0, 8, false);
        }
    }
    candidates_[0].Reset();
    const int32_t built = BuildFineEvents(0, true);
    for (int32_t k = 0; k < built; ++k) {
        second_[static_cast<size_t>(k)].CopyFrom(candidates_[k]);
        candidates_[k].Reset();
    }
    second_[static_cast<size_t>(built)].Reset();
    LeadSecondListFromFirstEvent();
    RefineEventEdges(second_.data(), fiberEnd);
    startIndex_ = savedStart;
}

// Searches past the fibre end, up to ten pulses behind its peak, and leaves the result in
// candidates_ for Finish. Meanwhile the slope, startIndex_ and the fibre end's start hold
// temporary values: the last of these bounds the final edge in RefineEventEdges, and flattening
// works on the slope itself. The three are put back at the end, so an early return added in
// between must restore them too.
void CNormalAutoSearchExecutor::ThirdPass(CAutoSearchEventDetailMarker& fiberEnd)
{
    if (copyBuffer_ == nullptr || slope_ == nullptr || candidates_ == nullptr || runs_ == nullptr) {
        return;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    const int32_t ps = p.pulseSamples;
    const int32_t savedStart = startIndex_;
    const int32_t savedEndStart = fiberEnd.GetEventStart();
    const int32_t e = static_cast<int32_t>(
        std::min<int64_t>(int64_t{fiberEnd.GetPeakIndex()} + 10 * int64_t{ps}, int64_t{Count()} - 1));
    fiberEnd.SetEventStart(e);
    std::copy_n(slope_, kSignalLength, copyBuffer_);
    ResetRunList();

    // The first point below this level splits the trace: before it the small thresholds 9 and 10
    // apply, behind it 50, since a low signal carries relatively more noise. Pulse 100 uses 19000,
    // pulse 1000 uses 22000.
    const int32_t zoneLevel = p.pulseWidth >= 1000 ? 22000 : p.pulseWidth < 100 ? 16000 : 19000;
    int64_t z = -1;
    for (int32_t i = std::max(ps, 0); i < e; ++i) {
        if (Level(i) < zoneLevel) {
            z = int64_t{i} + 1;
            break;
        }
    }
    const bool secondZone = z >= 0;
    if (!secondZone) {
        z = int64_t{e} + 2;
    }
    const auto bounded = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kSignalLength)); };
    const int32_t b = background_;
    FlattenSlope(slope_, startIndex_, bounded(z), e, b, 9, 10);
    SegmentRuns(slope_, curvature_, b + 9, std::abs(b) + 10, 12, startIndex_, bounded(z + 2), 0, false, 7, false);
    if (secondZone) {
        FlattenSlope(slope_, bounded(z), bounded(int64_t{e} + 2), e, b, 50, 50);
        AppendRuns(slope_, curvature_, b + 50, std::abs(b) + 50, 60, bounded(z), bounded(int64_t{e} + 2), false);
    }
    JoinTinyRuns();
    BuildFineEvents(0, false);
    LeadSecondListFromFirstEvent();
    RefineEventEdges(candidates_, fiberEnd);

    std::copy_n(copyBuffer_, kSignalLength, slope_);
    startIndex_ = savedStart;
    fiberEnd.SetEventStart(savedEndStart);
}

bool CNormalAutoSearchExecutor::Search(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd,
                                       int32_t background, bool flag)
{
    if (!SearchFirstPass(slope, curvature, fiberEnd, background, flag)) {
        return false;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    ClearSections();
    const ThresholdTable& fine = FineThresholds(p.wavelength, p.pulseWidth);
    SectionThresholds(fiberEnd, fine);
    FinePass(fiberEnd, fine);
    // A short trace stops after the fine pass. With samplingValue 5000 the product is 50 * count *
    // 2, so up to 200 points count as short. The division drops its remainder, so a samplingValue
    // below 100 gives 0 and stops here too.
    if (int64_t{p.samplingValue / 100} * Count() * 2 <= 20000) {
        return true;
    }
    FarPass(fiberEnd, fine);
    ThirdPass(fiberEnd);
    return true;
}

void CNormalAutoSearchExecutor::RemoveEventsWithoutSignal(CAutoSearchEventDetailMarker* list) const
{
    int32_t i = 0;
    while (i < kNormalListLimit && !list[i].IsEmpty()) {
        if (Level(list[i].GetEventStart()) == 0) {
            RemoveNormalEvent(list, i);
        } else {
            ++i;
        }
    }
}

// Events with a grade other than 6 survive only until the first of them starts at or below 17000
// levels; from there on they are removed whatever their level.
void CNormalAutoSearchExecutor::ThinFoundList()
{
    CAutoSearchEventDetailMarker* found = found_.data();
    bool removed = false;
    int32_t i = 0;
    while (i < kNormalListLimit && !found[i].IsEmpty()) {
        if (found[i].GetGrade() != 6 && (removed || Level(found[i].GetEventStart()) <= 17000)) {
            RemoveNormalEvent(found, i);
            removed = true;
        } else {
            ++i;
        }
    }
}

// Joins the lists in two stages and thins after the first, so that a nearly full list has room for
// the third pass's events. Once thinned, the joined list is thinned again even if it is short, so
// the new events meet the same rule.
bool CNormalAutoSearchExecutor::Finish(CAutoSearchEventDetailMarker& fiberEnd)
{
    if (candidates_ == nullptr) {
        return false;
    }
    CAutoSearchEventDetailMarker* found = found_.data();
    MergeLists(found, second_.data(), kNormalListLimit);
    // A full list (no empty entry among the first 100) counts as 100.
    bool thinned = false;
    if (CountEvents(found) >= 99) {
        ThinFoundList();
        thinned = true;
    }
    MergeLists(found, candidates_, kNormalListLimit);
    if (CountEvents(found) >= 99 || thinned) {
        ThinFoundList();
    }

    if (parameters_.pulseWidth == 3) {
        const int64_t reach = 10 * int64_t{parameters_.pulseSamples};
        int32_t i = 0;
        while (i + 1 < kNormalListLimit && !found[i].IsEmpty() && !found[i + 1].IsEmpty()) {
            CAutoSearchEventDetailMarker& q = found[i];
            const CAutoSearchEventDetailMarker& pe = found[i + 1];
            if (IsReflectiveFoundEvent(q) && !IsReflectiveFoundEvent(pe)) {
                if (pe.GetEventStart() >= fiberEnd.GetEventStart()) {
                    break;
                }
                if (Level(q.GetPeakIndex()) - Level(q.GetEventStart()) > 4999 &&
                    int64_t{pe.GetEventStart()} - q.GetEventStart() <= reach) {
                    q.SetEventEnd(pe.GetEventEnd());
                    RemoveNormalEvent(found, i + 1);
                    continue;
                }
            }
            ++i;
        }
    }

    // Must come before candidates_ is overwritten with the result below: second_ takes in the
    // third pass's events, and AddStrongReflections offers from it afterwards.
    MergeLists(second_.data(), candidates_, kNormalListLimit);
    // The later passes may bring back events that start without signal.
    RemoveEventsWithoutSignal(found);
    const int32_t count = CountEvents(found);
    for (int32_t i = 0; i < count; ++i) {
        candidates_[i].CopyFrom(found[i]);
    }
    candidates_[count].Reset();
    return true;
}

bool CNormalAutoSearchExecutor::FinishFirstPass(CAutoSearchEventDetailMarker&)
{
    if (candidates_ == nullptr) {
        return false;
    }
    const int32_t count = CountEvents(found_.data());
    for (int32_t i = 0; i < count; ++i) {
        if (found_[static_cast<size_t>(i)].GetKind() == CAutoSearchEventMarker::kReflectiveWithoutSection) {
            candidates_[i].CopyFrom(found_[static_cast<size_t>(i)]);
        }
    }
    candidates_[count].Reset();
    return true;
}

// Adds strong reflections the target list lacks, taken from second_ and third_, so it belongs
// after Finish, which completes second_. A reflection starting up to one pulse behind the fibre
// end's start is inserted into target; one further out may become the new fibre end. startLimit
// moves back to the reflection's left line when an inserted one starts at or before it.
void CNormalAutoSearchExecutor::AddStrongReflections(CAutoSearchEventDetailMarker* target, int32_t& startLimit,
                                                     CAutoSearchEventDetailMarker& fiberEnd)
{
    if (target == nullptr) {
        return;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    const int32_t ps = p.pulseSamples;
    const bool longWavelength = p.wavelength == 1650 || p.wavelength == 1490;
    const auto rise = [this](const CAutoSearchEventMarker& e) {
        return Level(e.GetPeakIndex()) - Level(e.GetEventStart());
    };
    // Settled once, against the end passed in: a reflective end this high is not replaced. If it
    // is false it stays so, and after one replacement a later reflection can move the end again.
    const bool confirmed = IsReflectiveFoundEvent(fiberEnd) &&
                           rise(fiberEnd) >= ReflectionHeightAt50Db(p.pulseWidth == 3 ? 24000 : 21000);

    const auto isDuplicate = [&](const CAutoSearchEventMarker& c) {
        const auto same = [&c](const CAutoSearchEventMarker& t) {
            return t.GetPeakIndex() == c.GetPeakIndex() && t.GetEventStart() >= c.GetEventStart();
        };
        for (int32_t i = 0; i < kNormalListLimit && !target[i].IsEmpty(); ++i) {
            if (same(target[i])) {
                return true;
            }
        }
        return same(fiberEnd);
    };
    // At 1490 and 1650 nm a reflection is only added behind another one.
    const auto hasNeighbour = [&](const CAutoSearchEventMarker& c, bool third) {
        for (int32_t i = 0; i < kNormalListLimit && !target[i].IsEmpty(); ++i) {
            const CAutoSearchEventMarker& t = target[i];
            const int64_t gap = int64_t{c.GetEventStart()} - t.GetEventStart();
            if (!IsReflectiveFoundEvent(t) || t.GetEventStart() >= c.GetEventStart()) {
                continue;
            }
            if (third ? gap <= 5 * int64_t{ps} && Level(t.GetPeakIndex()) < Level(c.GetEventStart())
                      : gap <= 2 * int64_t{ps}) {
                return true;
            }
        }
        return false;
    };
    const auto makeRoom = [&] {
        if (CountEvents(target) < 99) {
            return;
        }
        for (int32_t i = 98; i >= 0; --i) {
            if (target[i].GetGrade() < 6) {
                RemoveNormalEvent(target, i);
                return;
            }
        }
    };
    const auto offer = [&](const CAutoSearchEventDetailMarker* list, bool third) {
        for (int32_t i = 0; i < kNormalListLimit && !list[i].IsEmpty(); ++i) {
            const CAutoSearchEventDetailMarker& c = list[i];
            const bool strong = third ? IsReflectiveFoundEvent(c) && Level(c.GetPeakIndex()) >= 18000 && rise(c) >= 200
                                      : IsReflectiveFoundEvent(c) && Level(c.GetEventStart()) > 9999 &&
                                            Level(c.GetPeakIndex()) > 16999;
            if (!strong || isDuplicate(c) || (longWavelength && !hasNeighbour(c, third))) {
                continue;
            }
            makeRoom();
            CAutoSearchEventDetailMarker added = c;
            added.SetGrade(5);
            added.SetKind(CAutoSearchEventMarker::kReflectiveWithoutSection);
            if (int64_t{c.GetEventStart()} <= int64_t{fiberEnd.GetEventStart()} + ps) {
                CAutoSearchKM5500::InsertCandidateOrdered(target, added, kNormalListLimit);
                if (c.GetEventStart() <= startLimit) {
                    startLimit = c.GetLeftLineStart();
                }
                continue;
            }
            const bool higher = third ? Level(c.GetEventStart()) > Level(fiberEnd.GetEventStart())
                                      : Level(c.GetEventStart()) >= Level(fiberEnd.GetEventStart()) - 999;
            // Giving up ends the walk through this list. With the fibre end's start at level
            // 12000, an entry of second_ needs a start level of at least 11001 to take over, and
            // one of third_ more than 12000.
            if (confirmed || int64_t{c.GetEventStart()} - fiberEnd.GetEventEnd() >= 5 * int64_t{ps} || !higher) {
                return;
            }
            // The reflection becomes the fibre end; the old end stays as an event.
            CAutoSearchEventDetailMarker old = fiberEnd;
            // The old end must not overlap the new one, so it is cut to the point before it; a
            // peak in the part cut off is looked up again inside the shortened event.
            if (old.GetEventEnd() >= c.GetEventStart()) {
                old.SetEventEnd(c.GetEventStart() - 1);
                if (old.GetPeakIndex() >= c.GetEventStart()) {
                    old.SetPeakIndex(IndexOfMaximum(old.GetEventStart(), old.GetEventEnd()));
                }
            }
            CAutoSearchKM5500::InsertCandidateOrdered(target, old, kNormalListLimit);
            fiberEnd.CopyFrom(added);
        }
    };
    // second_ goes first, so what it adds already counts in the duplicate and neighbour tests for
    // third_.
    offer(second_.data(), false);
    offer(third_.data(), true);
}
