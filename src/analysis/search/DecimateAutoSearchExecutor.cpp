/*
 * Finds events on an optical trace reduced to a fixed number of columns, then carries them back to
 * the original trace and refines their edges there. SetParameters builds the reduced trace and
 * converts the fibre end to columns, Search works wholly in columns, Finish translates the found
 * events into original positions, and Complete restores the original parameters before it filters
 * and refines the result list. They must run in that order, because columnIndex_ links the two
 * coordinate systems and saved_ holds what the reduction replaced. Within Search, found_ collects
 * the first pass and second_ the events of the finer pass between them, and candidates_ carries
 * the merged list on to Finish.
 */
#include "analysis/search/DecimateAutoSearchExecutor.h"

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/markers/DifferentialEventMarker.h"
#include "platform/values/ColumnReduction.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Largest number of events in a list. An empty entry follows the last event, so a full list takes
// one entry more than this.
constexpr int32_t kDecimateListLimit = CAutoSearchExecutor::kMaxEvents;
// Pulse lengths in columns: of the reduced trace, and of the section re-search.
constexpr int32_t kDecimatePulseColumns = 10;
constexpr int32_t kDecimateSectionPulseColumns = 5;
constexpr int32_t kDecimateLastColumn = CDecimateAutoSearchExecutor::kColumns - 1;

// For these wavelengths Search gives every found event grade 3 and leaves out the section
// re-search.
bool IsDecimateWeakWavelength(int32_t wavelength)
{
    return wavelength == 1650 || wavelength == 1490;
}

} // namespace

// Only the pointer to resultList is kept, so the list must outlive its use here. Finish and
// Complete both work in it, and it needs room for kMaxEvents events plus the empty terminator.
CDecimateAutoSearchExecutor::CDecimateAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs,
                                                         CAutoSearchEventDetailMarker* resultList)
    : CAutoSearchExecutor(sectionBuffer, runs), result_(resultList)
{
}

// Replaces the trace by its reduced form and rewrites fiberEnd in columns, in place. The caller
// gets the original fiberEnd back only through Complete. The trace itself is not copied for later,
// so parameters.data must stay valid until then.
bool CDecimateAutoSearchExecutor::SetParameters(int32_t startIndex, CAutoSearchEventDetailMarker* candidates,
                                                CAutoSearchEventDetailMarker& fiberEnd,
                                                const CAutoSearchExecutorParameters& parameters)
{
    // A count below 1 must stop here: the clamp to n - 1 further down needs an upper limit of at
    // least 0.
    if (parameters.data == nullptr || parameters.count < 1 || candidates == nullptr || result_ == nullptr) {
        return false;
    }
    CAutoSearchExecutor::SetParameters(startIndex, candidates, fiberEnd, parameters);
    // The full-trace values are saved before anything below overwrites them; fiberEnd in
    // particular is changed to columns at the end of this method.
    saved_.startIndex = startIndex;
    saved_.fiberEnd.CopyFrom(fiberEnd);
    saved_.pulseSamples = parameters.pulseSamples;
    saved_.pulseSpan = parameters.pulseSpan;
    saved_.count = parameters.count;
    saved_.data = parameters.data;

    // Columns of equal width up to the fibre end, every boundary inside
    // the trace (a trace shorter than the columns repeats its last point).
    const int32_t n = Count();
    const int32_t endStart = std::clamp(fiberEnd.GetEventStart(), 0, n - 1);
    // A width of at least 1 keeps the boundaries moving forward on a short fibre. Boundaries are
    // rounded from the exact product, so no error adds up: a width of 2.5 gives 3, 5, 8 and so on.
    const double width = std::max(endStart / static_cast<double>(kColumns), 1.0);
    bounds_[0] = 0;
    for (int32_t i = 0; i < kColumns; ++i) {
        const auto boundary = static_cast<int64_t>((i + 1) * width + 0.5);
        bounds_[static_cast<size_t>(i) + 1] = static_cast<int32_t>(std::min<int64_t>(boundary, n - 1));
    }
    lumidoc::values::FindSectionMinMax(parameters.data, parameters.analysisLevel, bounds_.data(), maxIndex_.data(),
                                       maxValue_.data(), minIndex_.data(), minValue_.data(), kColumns);
    // Fills columnIndex_ with the trace position behind each column and reducedTrace_ with the
    // levels. All later conversions between columns and positions rest on columnIndex_.
    lumidoc::values::BuildColumnSegmentsShort(parameters.data, bounds_.data(), maxIndex_.data(), maxValue_.data(),
                                              minIndex_.data(), minValue_.data(), columnIndex_.data(),
                                              reducedTrace_.data(), kColumns);
    parameters_.data = reducedTrace_.data();
    parameters_.count = kColumns;
    reduced_ = true;

    // From here on positions are columns. ColumnOf reads columnIndex_, so these conversions have
    // to follow the building of the columns.
    startIndex_ = ColumnOf(startIndex);
    fiberEnd.SetLeftLineStart(startIndex_);
    fiberEnd.SetEventStart(ColumnOf(fiberEnd.GetEventStart()));
    fiberEnd.SetPeakIndex(ColumnOf(fiberEnd.GetPeakIndex()));
    fiberEnd.SetEventEnd(ColumnOf(fiberEnd.GetEventEnd()));
    fiberEnd.SetRightLineEnd(fiberEnd.GetEventEnd());
    parameters_.pulseSamples = kDecimatePulseColumns;
    parameters_.pulseSpan = kDecimatePulseColumns;
    return true;
}

// Original trace position of a column. Columns outside the table are clamped to the first or last
// one, so a -1 for "no position" has to be caught by the caller, as Finish does.
int32_t CDecimateAutoSearchExecutor::ColumnIndex(int32_t c) const
{
    return columnIndex_[static_cast<size_t>(std::clamp(c, 0, kDecimateLastColumn))];
}

// The last column whose trace position does not lie beyond the given one; the scan ends at the
// first negative entry. With positions 0, 40, 90 a position of 60 gives column 1. A position
// before the first column gives 0.
int32_t CDecimateAutoSearchExecutor::ColumnOf(int32_t position) const
{
    int32_t column = 0;
    for (int32_t c = 0; c < kColumns && columnIndex_[static_cast<size_t>(c)] >= 0; ++c) {
        if (columnIndex_[static_cast<size_t>(c)] <= position) {
            column = c;
        }
    }
    return column;
}

// The fibre end is already in columns when this is asked after SetParameters, so the limit of 50
// means columns, not samples.
int32_t CDecimateAutoSearchExecutor::GetSlopeWindow(const CAutoSearchEventDetailMarker& fiberEnd) const
{
    return fiberEnd.GetEventStart() < 50 ? 2 : 5;
}

int32_t CDecimateAutoSearchExecutor::GetSearchEnd(const CAutoSearchEventDetailMarker& fiberEnd) const
{
    return fiberEnd.GetEventStart();
}

// Runs the coarse pass, optionally searches the gaps between its events again with a shorter
// pulse, and merges both lists into candidates_, still in columns. With flag set, the second pass
// is left out.
bool CDecimateAutoSearchExecutor::Search(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd,
                                         int32_t background, bool flag)
{
    slope_ = slope;
    curvature_ = curvature;
    background_ = background;
    if (candidates_ == nullptr || runs_ == nullptr) {
        return false;
    }
    // The later steps all read the run list this call builds. On failure the candidate list is
    // left empty.
    if (!SegmentByZones(fiberEnd, true)) {
        candidates_[0].Reset();
        return false;
    }
    MergeWeakRuns();
    CopyCandidates(BuildCoarseEvents(true, true), fiberEnd, 1);
    CAutoSearchEventDetailMarker* found = found_.data();
    if (IsDecimateWeakWavelength(parameters_.wavelength)) {
        for (int32_t i = 0; i < kDecimateListLimit && !found[i].IsEmpty(); ++i) {
            found[i].SetGrade(3);
        }
    } else if (!flag) {
        // The shorter pulse length applies to the section pass only after the coarse list is
        // complete. Complete later puts the original pulse values back.
        parameters_.pulseSamples = kDecimateSectionPulseColumns;
        parameters_.pulseSpan = kDecimateSectionPulseColumns;
        DecimatedSectionStatistics(fiberEnd);
        if (!ResearchSections(fiberEnd)) {
            return false;
        }
    }
    MergeLists(found, second_.data(), kDecimateListLimit);

    // A reflection or gain that runs into a loss step takes it over.
    for (int32_t i = 0; i + 1 < kListSize && !found[i + 1].IsEmpty(); ++i) {
        CAutoSearchEventDetailMarker& s = found[i];
        const CAutoSearchEventDetailMarker& t = found[i + 1];
        // Events count as touching when at most one step apart: an end at 120 joins a loss step
        // starting at 121, but not one at 122. The sum is taken in 64 bits so that it cannot
        // overflow.
        if (int64_t{s.GetEventEnd()} + 1 >= t.GetEventStart() &&
            (IsReflectiveFoundEvent(s) || s.GetKind() == CAutoSearchEventMarker::kGain) &&
            t.GetKind() == CAutoSearchEventMarker::kLossStep) {
            s.SetEventEnd(t.GetEventEnd());
            s.SetRightLineEnd(t.GetRightLineEnd());
            // The joined event is reflective even if it began as a gain. Its peak index is left
            // alone here, as Complete looks for the peak again on the original trace.
            s.SetKind(CAutoSearchEventMarker::kReflective);
            CAutoSearchKM5500::RemoveCandidate(found, i + 1, kDecimateListLimit);
        }
    }

    // Moves the events over and empties found_ on the way, then closes candidates_ with an empty
    // entry, which is where Finish stops reading.
    int32_t count = 0;
    for (; count < kDecimateListLimit && !found[count].IsEmpty(); ++count) {
        candidates_[count].CopyFrom(found[count]);
        found[count].Reset();
    }
    candidates_[count].Reset();
    return true;
}

// Absorbs a rising (class 5) or falling (class 6) run into a neighbouring class 7 run when its
// slope hardly stands out from that neighbour's. This keeps noise from becoming events in
// BuildCoarseEvents.
void CDecimateAutoSearchExecutor::MergeWeakRuns()
{
    if (runs_ == nullptr || slope_ == nullptr) {
        return;
    }
    // The smallest (falling) or largest slope of a run, its last point left
    // out; 0 for a run of one point.
    const auto extreme = [this](int32_t k, bool falling) {
        const CDifferentialEventMarker& run = Run(k);
        const int32_t first = std::clamp(run.GetFirstIndex(), 0, kSignalLength - 1);
        const int32_t last = std::clamp(run.GetLastIndex(), 0, kSignalLength);
        int32_t value = 0;
        for (int32_t i = first; i < last; ++i) {
            value = i == first ? slope_[i] : falling ? std::min(value, slope_[i]) : std::max(value, slope_[i]);
        }
        return value;
    };
    int32_t a = 0;
    while (a < kRunCapacity && !runs_[a].IsEmpty()) {
        const int32_t c = runs_[a].GetClass();
        if (c != 5 && c != 6) {
            ++a;
            continue;
        }
        const bool falling = c == 6;
        const int32_t e = extreme(a, falling);
        // A missing or unsuitable neighbour counts as 0. Its margin is then 0 too, and a rising
        // run with a positive extreme or a falling one with a negative extreme is not weak on its
        // account.
        const int32_t before = a >= 2 && RunClass(a - 1) == 7 ? extreme(a - 1, falling) : 0;
        const int32_t after = RunClass(a + 1) == 7 ? extreme(a + 1, falling) : 0;
        const auto margin = [](int32_t v) { return static_cast<int32_t>(1.5 * v); };
        // A run must exceed 1.5 times the neighbour's extreme to stay. With a neighbour at -20 the
        // margin is -30: a falling run reaching -28 is weak, one reaching -35 is not.
        const bool weak = falling ? e >= margin(before) || e >= margin(after)
                                  : e <= margin(before) || e <= margin(after);
        if (!weak) {
            ++a;
            continue;
        }
        if (before != 0) {
            // The run before takes over the weak run and, if it qualifies, the one after as well.
            // The absorbed runs are set to class 8 ahead of CompactRuns.
            runs_[a - 1].SetLastIndex(after != 0 ? runs_[a + 1].GetLastIndex() : runs_[a].GetLastIndex());
            runs_[a].SetClass(8);
            if (after != 0) {
                runs_[a + 1].SetClass(8);
            }
            CompactRuns(std::max(a - 3, 0));
            // Steps back because the merged run is now longer and may have a new extreme, which
            // can change the verdict on runs near it.
            a = std::max(a - 2, 0);
        } else if (after != 0) {
            runs_[a + 1].SetFirstIndex(runs_[a].GetFirstIndex());
            runs_[a].SetClass(8);
            CompactRuns(a);
            a = a + 1;
        } else {
            ++a;
        }
    }
}

// Measures the slope spread of each stretch between found events, from the start column to the
// fibre end, and writes it to the section buffer. ResearchSections takes its thresholds from these
// records.
void CDecimateAutoSearchExecutor::DecimatedSectionStatistics(const CAutoSearchEventDetailMarker& fiberEnd)
{
    ClearSections();
    if (slope_ == nullptr) {
        return;
    }
    int32_t records = 0;
    const auto section = [&](int32_t from, int32_t to) {
        if (records >= kSectionRecords) {
            return; // the buffer holds 100 records
        }
        const int64_t length = int64_t{to} - from;
        // 1.5 percent of the section length, held between 2 and 50: a length of 1000 gives 15, 100
        // gives 2 and 4000 gives 50.
        const int32_t m = static_cast<int32_t>(std::clamp<int64_t>(length * 15 / 1000, 2, 50));
        const int32_t first = std::max(from, 0);
        const int32_t stop = std::min(to, kDecimateLastColumn);
        // A section full of steps says nothing about the fibre's noise.
        int64_t steps = 0;
        for (int32_t i = first; i < stop; ++i) {
            // Only level changes above 100 are counted. In a section of length 10 the sixth such
            // change drops the section, and no record is written for it.
            if (std::abs(Level(i) - Level(i + 1)) > 100 && ++steps > length / 2) {
                return;
            }
        }
        int32_t upper = 0;
        int32_t lower = 0;
        ExtremeValues(slope_, first, stop - 1, m, upper, lower);
        WriteSection(records++, SectionRecord{from, to, upper, lower});
    };
    const CAutoSearchEventDetailMarker* found = found_.data();
    const int32_t count = CountEvents(found);
    int32_t from = startIndex_;
    for (int32_t i = 0; i < count; ++i) {
        section(from, found[i].GetEventStart());
        from = found[i].GetEventEnd();
    }
    section(from, fiberEnd.GetEventStart());
}

// Segments the recorded sections again, each with its own slope thresholds, into one continuous
// run list, and turns that into the events of second_. It overwrites runs_ and candidates_, so the
// coarse events must already be in found_.
bool CDecimateAutoSearchExecutor::ResearchSections(const CAutoSearchEventDetailMarker& fiberEnd)
{
    if (candidates_ == nullptr || runs_ == nullptr || slope_ == nullptr) {
        return false;
    }
    const CAutoSearchExecutorParameters& p = parameters_;
    int32_t zoneLevel = p.pulseWidth >= 100 ? 19000 : 15000;
    if (p.wavelength == 1310 || p.wavelength == 1550) {
        zoneLevel = p.pulseWidth >= 1000 ? 22000 : p.pulseWidth >= 100 ? 19000 : 15000;
    } else if (p.wavelength == 1625 || p.wavelength == 1650) {
        zoneLevel = 19000;
    }
    const int32_t endStart = fiberEnd.GetEventStart();
    int64_t zone = -1;
    int64_t stop = -1;
    for (int32_t i = std::max(startIndex_, 0); i < endStart; ++i) {
        // The first column below zoneLevel opens the low zone, and the first later one below 14000
        // ends the search. One column cannot do both, as only one branch runs per step.
        if (zone < 0 && Level(i) < zoneLevel) {
            zone = int64_t{i} + 1;
        } else if (zone >= 0 && Level(i) < 14000) {
            stop = int64_t{i} + 1;
            break;
        }
    }
    const bool below = zone >= 0;
    // Without a crossing, both limits are put behind the fibre end, so no section is cut short by
    // them.
    if (!below) {
        zone = int64_t{endStart} + 2;
    }
    if (stop < 0) {
        stop = int64_t{endStart} + 2;
    }

    ResetRunList();
    for (int32_t i = 0; i < kListSize; ++i) {
        candidates_[i].Reset();
    }
    const int32_t b = background_;
    bool joined = false;
    int32_t previousEnd = 0;
    for (int32_t i = 0; i < kSectionRecords; ++i) {
        const SectionRecord record = ReadSection(i);
        // The section buffer is filled with 0xFF before use, so the start of an unwritten record
        // reads -1 and ends the list.
        if (record.start == -1) {
            break;
        }
        if (record.start >= stop) {
            continue;
        }
        const int32_t end = static_cast<int32_t>(std::min<int64_t>(record.end, stop));
        if (record.start < 0 || end <= record.start) {
            continue;
        }
        // The measured thresholds may lie at most this far from the background slope. With a
        // background of -10 and a margin of 150, a measured 200 and -250 become 140 and -160; in
        // the low zone, with 300, both stay as they are.
        const int32_t margin = below && record.start >= zone ? 300 : 150;
        const int32_t upper = std::min(record.upper, b + margin);
        const int32_t lower = std::max(record.lower, b - margin);
        int32_t at = RunCount();
        if (!joined) {
            SegmentRuns(slope_, curvature_, upper, std::abs(lower), 99999, record.start, end, at, false, 7, true);
        } else if (at + 2 < kRunCapacity) {
            // A joint over the gap, then a run that starts with the
            // section's first point.
            CDifferentialEventMarker& joint = runs_[at];
            // Covers the columns between two sections so that the run list has no hole. If one
            // section ends at 40 and the next starts at 55, the joint runs from 41 to 54.
            joint.SetClass(8);
            joint.SetFirstIndex(previousEnd + 1);
            joint.SetLastIndex(record.start - 1);
            const int32_t first = slope_[record.start];
            // Classes follow the thresholds: 5 at or above upper, 6 at or below lower, 7 in
            // between. SegmentRuns then continues from this opening run instead of starting a new
            // list.
            const int32_t startClass = first >= upper ? 5 : first <= lower ? 6 : 7;
            CDifferentialEventMarker& opening = runs_[at + 1];
            opening.SetClass(startClass);
            opening.SetFirstIndex(record.start);
            opening.SetLastIndex(record.start);
            runs_[at + 2].Reset();
            SegmentRuns(slope_, curvature_, upper, std::abs(lower), 99999, record.start, end, at + 1, true,
                        startClass, true);
        }
        joined = true;
        previousEnd = end;
    }

    const int32_t count = BuildCoarseEvents(false, true);
    for (int32_t i = 0; i < count; ++i) {
        CAutoSearchEventDetailMarker& r = second_[static_cast<size_t>(i)];
        r.CopyFrom(candidates_[i]);
        bool steep = false;
        for (int32_t k = std::max(r.GetEventStart(), 0); k < std::min(r.GetEventEnd(), kSignalLength) && !steep; ++k) {
            steep = slope_[k] > 100;
        }
        // One slope above 100 inside the event is enough for grade 5; otherwise it gets 3.
        r.SetGrade(steep ? 5 : 3);
    }
    second_[static_cast<size_t>(count)].Reset();
    return true;
}

// Copies the events from candidates_ to result_ with every column turned into an original
// position, then empties the working lists and the section buffer so that the next search starts
// clean.
bool CDecimateAutoSearchExecutor::Finish(CAutoSearchEventDetailMarker&)
{
    if (candidates_ == nullptr || result_ == nullptr) {
        return false;
    }
    // A position of -1 means unset and is passed through, since ColumnIndex would clamp it to the
    // first column.
    const auto map = [this](int32_t column) { return column == -1 ? -1 : ColumnIndex(column); };
    int32_t i = 0;
    for (; i < kDecimateListLimit && !candidates_[i].IsEmpty(); ++i) {
        const CAutoSearchEventDetailMarker& c = candidates_[i];
        CAutoSearchEventDetailMarker& r = result_[i];
        r.Reset();
        r.SetKind(c.GetKind());
        r.SetGrade(c.GetGrade());
        r.SetLeftLineStart(map(c.GetLeftLineStart()));
        r.SetEventStart(map(c.GetEventStart()));
        r.SetPeakIndex(map(c.GetPeakIndex()));
        r.SetEventEnd(map(c.GetEventEnd()));
        r.SetRightLineEnd(map(c.GetRightLineEnd()));
        candidates_[i].Reset();
    }
    result_[i].Reset();
    ClearSections();
    for (CAutoSearchEventDetailMarker& entry : found_) {
        entry.Reset();
    }
    for (CAutoSearchEventDetailMarker& entry : second_) {
        entry.Reset();
    }
    return true;
}

// Ends the reduced state and finishes result_ on the original trace: first it drops doubtful
// events, then it refines the edges of the rest. Finish must have run, and a second call without a
// new SetParameters returns false.
bool CDecimateAutoSearchExecutor::Complete(CAutoSearchEventDetailMarker& fiberEnd)
{
    if (!reduced_ || result_ == nullptr) {
        return false;
    }
    // The original trace and count have to be back before any level is read, because result_
    // already holds original positions.
    startIndex_ = saved_.startIndex;
    fiberEnd.CopyFrom(saved_.fiberEnd);
    parameters_.pulseSamples = saved_.pulseSamples;
    parameters_.pulseSpan = saved_.pulseSpan;
    parameters_.count = saved_.count;
    parameters_.data = saved_.data;
    reduced_ = false;

    const int32_t ps = parameters_.pulseSamples;
    const int32_t riseLimit = ReflectionRiseLimit(parameters_.pulseWidth);
    int32_t i = 0;
    while (i < kDecimateListLimit && !result_[i].IsEmpty()) {
        const CAutoSearchEventDetailMarker& r = result_[i];
        bool remove = false;
        if (IsReflectiveFoundEvent(r) && r.GetGrade() != 6) {
            const int32_t peak = Level(r.GetPeakIndex());
            if (peak - Level(r.GetEventStart()) > 999 || peak - Level(r.GetEventEnd()) > 999) {
                ++i;
                continue; // a high reflection stays without further test
            }
            // A low reflection goes if it rises too little above its start or is longer than 20
            // pulses, which is 600 samples for a pulse of 30. Grade 6 reflections skip these tests
            // but must still start before the fibre end.
            remove = peak - Level(r.GetEventStart()) < riseLimit ||
                     int64_t{r.GetEventEnd()} - r.GetEventStart() > 20 * int64_t{ps};
        }
        if (remove || r.GetEventStart() >= fiberEnd.GetEventStart()) {
            // The index stays where it is after a removal, so the entry that takes this place is
            // tested next.
            CAutoSearchKM5500::RemoveCandidate(result_, i, kDecimateListLimit);
        } else {
            ++i;
        }
    }

    // The chord searches answer -1 when they have no better position; the coarse edge is then
    // kept.
    const auto keep = [](int32_t refined, int32_t old) { return refined == -1 ? old : refined; };
    const int32_t lastIndex = std::max(Count() - 1, 0);
    for (i = 0; i < kDecimateListLimit && !result_[i].IsEmpty(); ++i) {
        CAutoSearchEventDetailMarker& r = result_[i];
        const int32_t start = r.GetEventStart();
        const int32_t end = r.GetEventEnd();
        const int32_t peak = IndexOfMaximum(start, end);
        r.SetPeakIndex(peak);
        if (r.GetKind() == CAutoSearchEventMarker::kLossStep) {
            // Both edges are searched from the unrefined start and end, so moving one does not
            // influence the other. A gain uses the same two searches with above and below
            // exchanged.
            r.SetEventStart(keep(DeviationAboveChord(start, end), start));
            r.SetEventEnd(keep(DeviationBelowChord(end, start), end));
        } else if (r.GetKind() == CAutoSearchEventMarker::kGain) {
            r.SetEventStart(keep(DeviationBelowChord(start, end), start));
            r.SetEventEnd(keep(DeviationAboveChord(end, start), end));
        } else if (IsReflectiveFoundEvent(r)) {
            // A reflection is measured against its peak on both sides rather than from edge to
            // edge.
            r.SetEventStart(keep(DeviationBelowChord(start, peak), start));
            r.SetEventEnd(keep(DeviationBelowChord(end, peak), end));
            if (peak >= r.GetEventEnd()) {
                // An end at or before the peak is moved one pulse behind it, but not past the
                // trace: a peak at 5000 with a pulse of 30 gives 5030.
                r.SetEventEnd(static_cast<int32_t>(std::min<int64_t>(int64_t{peak} + ps, lastIndex)));
            }
        }
    }
    return true;
}
