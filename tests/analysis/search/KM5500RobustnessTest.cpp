// Every operation of the older-generation search on degenerate traces: each
// answers false or a value and stays inside the trace and its own arrays
// (the points are allocated to their exact length, so the sanitizer build
// catches any read beyond them).

#include "KM5500TestSupport.h"

#include "analysis/markers/DifferentialEventMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using analysistest::SharedKM5500;

// A named level sequence; the name goes into the failure message through SCOPED_TRACE, because one
// test body runs over many of these.
struct Degenerate {
    std::string name;
    std::vector<uint16_t> levels;
};

// Covers no, one and two points, flat traces at both ends of the 16-bit range, a trace as long as
// the work arrays and plain noise. The callers loop over the result, so a trace added here is run
// by each of them.
std::vector<Degenerate> DegenerateTraces()
{
    std::vector<Degenerate> traces{{"count 0", {}}, {"count 1", {30000}}, {"count 2", {30000, 1000}}};
    traces.push_back({"all zeros", std::vector<uint16_t>(3000, 0)});
    traces.push_back({"all 65535", std::vector<uint16_t>(3000, 65535)});
    // 256,000 points fill the work arrays to their last index, 255999. Dividing by 4 keeps the
    // highest level at 255999 / 4 = 63999, so the cast to 16 bits does not wrap.
    std::vector<uint16_t> ramp(256000);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<uint16_t>(i / 4);
    }
    traces.push_back({"256,000-point ramp", ramp});
    // The fixed seed gives the same noise on each run of a build, so a failure can be repeated.
    std::mt19937 random(17);
    std::uniform_int_distribution<int32_t> level(0, 65535);
    std::vector<uint16_t> noise(5000);
    for (uint16_t& v : noise) {
        v = static_cast<uint16_t>(level(random));
    }
    traces.push_back({"random levels", noise});
    return traces;
}

// Filled by position in the tests, so the order of the fields matters: pulse, sampling,
// wavelength. Zero and negative values are used on purpose.
struct Setting {
    int32_t pulse, sampling, wavelength;
};

class KM5500RobustnessTest : public ::testing::Test {
protected:
    // Gives the engine a fresh trace and settings. Call it before any other engine call in a test:
    // the engine outlives the fixture, while the points it was last given are freed with theirs.
    void Load(const std::vector<uint16_t>& levels, const Setting& s)
    {
        n = static_cast<int32_t>(levels.size());
        // This frees the previous trace while the engine still holds its pointer, so nothing may
        // read levels until SetDataPoints below. For an empty trace the new pointer is not null
        // but has no element to read, so code that checks only the pointer is caught too.
        points = std::make_unique<uint16_t[]>(levels.size());
        std::copy(levels.begin(), levels.end(), points.get());
        engine.SetUnitCode("OTDR_A");
        engine.Reset();
        engine.SetDataPoints(points.get());
        engine.SetDataPointCount(n);
        engine.SetWavelength(s.wavelength);
        engine.SetBackscatterCoefficient(-80000);
        engine.SetPulseWidth(s.pulse);
        engine.SetSamplingInterval(s.sampling);
    }
    // Positions tried as window bounds and event places, inside, at and beyond both ends of the
    // trace. On short traces some coincide (with n = 2, both n / 2 and n - 1 are 1), which only
    // repeats a case.
    std::vector<int32_t> Indexes() const
    {
        // The callers pair each index with each other one, so long traces get 5 positions and 25
        // pairs instead of 11 and 121.
        if (n > 10000) {
            return {-1, 0, n / 2, n - 1, n};
        }
        // The two integer limits make sums such as a + 1 or b - a overflow unless the bounds are
        // clamped before the arithmetic.
        return {std::numeric_limits<int32_t>::min(), -5, -1, 0, 1, n / 2, n - 2, n - 1, n, n + 3,
                std::numeric_limits<int32_t>::max()};
    }
    // An index answer: inside the trace, -1, or 0 for an empty trace.
    void ExpectIndex(int32_t i, const std::string& what) const
    {
        EXPECT_TRUE(i == -1 || (i >= 0 && i < std::max(n, 1))) << what << " gave " << i;
    }

    // A reference to an engine the fixture does not own; results and lists left by one case are
    // there until the next Load resets it.
    CAutoSearchKM5500& engine = SharedKM5500();
    std::unique_ptr<uint16_t[]> points;
    // The full count as loaded, even where it exceeds the work arrays.
    int32_t n = 0;
};

TEST_F(KM5500RobustnessTest, EveryOperationStaysInsideOnDegenerateTraces)
{
    // The last three have zero, negative or extreme pulse and sampling values, so a quantity
    // derived by dividing by either has to cope with zero and with a negative sign.
    const Setting settings[] = {{100, 10000, 1310}, {3, 250, 850}, {1000, 80000, 1650},
                                {0, 0, 1310},       {-5, 7, 1490}, {20000, 1, 1550}};
    for (const Degenerate& trace : DegenerateTraces()) {
        for (const Setting& setting : settings) {
            SCOPED_TRACE(trace.name + ", " + std::to_string(setting.pulse) + " ns, sampling " +
                         std::to_string(setting.sampling));
            Load(trace.levels, setting);
            // The answer is not checked, since preparation may refuse a trace; the operations
            // below must stay inside either way.
            engine.PrepareSearch();
            engine.LocateFiberStart();
            ExpectIndex(engine.GetFiberStartIndex(), "LocateFiberStart");
            ExpectIndex(engine.FindFiberStart(0, n), "FindFiberStart");
            engine.BuildSmoothedTrace(points.get(), n / 2);
            auto& w = engine.Work();
            const std::vector<int32_t> indexes = Indexes();
            for (const int32_t a : indexes) {
                ExpectIndex(engine.SettleBefore(a), "SettleBefore");
                EXPECT_GE(engine.FindSettledPoint(a), 0);
                ExpectIndex(engine.ExtendFlatForward(a, n), "ExtendFlatForward");
                // All ordered pairs are tried, so the window is also empty (a equal to b) or
                // reversed (a greater than b).
                for (const int32_t b : indexes) {
                    int32_t first = 0;
                    int32_t last = 0;
                    // The two outputs are checked only after a true answer; after false they carry
                    // no promise.
                    if (engine.FindSaturatedRun(a, b, first, last)) {
                        ExpectIndex(first, "FindSaturatedRun");
                        ExpectIndex(last, "FindSaturatedRun");
                    }
                    engine.FindFiberStart(a, b);
                    ExpectIndex(engine.ClampWindowEnd(a, b, 7), "ClampWindowEnd");
                    ExpectIndex(engine.SettleBetween(a, b), "SettleBetween");
                    ExpectIndex(engine.IndexOfMinResidual(a, b), "IndexOfMinResidual");
                    ExpectIndex(engine.IndexOfMaxResidual(a, b), "IndexOfMaxResidual");
                    ExpectIndex(engine.PeakAboveChord(a, b, w.slopeProfile.data(), 0), "PeakAboveChord");
                    ExpectIndex(engine.FindRunPeak(a, b), "FindRunPeak");
                    ExpectIndex(engine.ClampToSignalForward(a, b), "ClampToSignalForward");
                    ExpectIndex(engine.ClampToSignalBackward(a, b), "ClampToSignalBackward");
                    // The calls from here on without an expectation are made for their memory
                    // accesses, which the sanitizer build watches.
                    engine.StepSize(a, b, 2);
                    engine.IsSlopeAcceptable(a, b, a, true, 500, true, false);
                    engine.IsFallingOrBigStep(a, b, b);
                    engine.NoisePeakToPeak(a, b);
                    int32_t deviation = 0;
                    engine.WindowDeviation(a, b, deviation);
                    engine.IsBandMinority(w.slopeProfile.data(), a, b, -10, 10);
                    engine.BuildSlopeProfiles(a, b, 9);
                    // The table and its capacity belong together: passing another table here
                    // requires that table's own constant.
                    engine.BuildClassRuns(w.slopeProfile.data(), w.curvatureProfile.data(), 10, 10, 5, a, b,
                                          w.ClassTable2(), CAutoSearchKM5500::kClassTable2Capacity, false, 7);

                    // Builds an event straight from the pair, without ordering it. With n = 3000,
                    // a = 3003 and b = -5 it starts behind the trace and ends before it.
                    CAutoSearchEventDetailMarker r;
                    r.SetKind(0);
                    r.SetLeftLineStart(a);
                    r.SetEventStart(a);
                    r.SetPeakIndex(b);
                    r.SetEventEnd(b);
                    r.SetRightLineEnd(b);
                    int32_t left = 0;
                    int32_t right = 0;
                    if (engine.ReflectionWidth(r, left, right)) {
                        ExpectIndex(left, "ReflectionWidth");
                        ExpectIndex(right, "ReflectionWidth");
                    }
                    engine.ReflectionWidthAt(r, 100, left, right);
                    engine.LossByTwoLines(r);
                    engine.EventHeight(r);
                    engine.AdjustEventEnd(r);
                    engine.SetPeakToMaximum(r);
                    engine.CheckShortFiber(a, r);
                    r.SetGrade(6);
                    // Three merges per pair, one for each kind, come to 363 calls on the candidate
                    // list for 121 pairs. That is far more than the 100 entries the check after
                    // the loops allows to be filled.
                    engine.MergeCandidate(w.candidateList.data(), r, 100);
                    r.SetKind(2);
                    engine.MergeCandidate(w.candidateList.data(), r, 100);
                    r.SetKind(1);
                    engine.MergeCandidate(w.candidateList.data(), r, 100);
                    engine.MergeCandidate(w.executorCandidateList.data(), r, 100);
                }
            }
            // The end lies in the middle of the trace, and its event end is n, one past the last
            // point.
            CAutoSearchEventDetailMarker end;
            end.SetEventStart(n / 2);
            end.SetEventEnd(n);
            engine.MergeExecutorCandidates(end, false);
            // The clean-up runs repeatedly on the same list, so later starts meet what the earlier
            // ones left, possibly nothing.
            for (const int32_t start : indexes) {
                engine.CleanUpCandidates(start, w.candidateList.data(), end);
            }
            // Entries from index 100 on must still be empty, whatever was merged above.
            for (size_t i = 0; i < w.candidateList.size(); ++i) {
                const auto& c = w.candidateList[i];
                EXPECT_TRUE(i < 100 || c.IsEmpty());
            }
            engine.CopyToFoundEvents(w.candidateList.data());
        }
    }
}

TEST_F(KM5500RobustnessTest, EndSearchDetectionAndEndChainsStayInsideOnDegenerateTraces)
{
    const Setting settings[] = {{100, 10000, 1310}, {3, 250, 850}, {20, 1000, 1490}, {1000, 80000, 1650},
                                {0, 0, 1310}};
    std::vector<Degenerate> traces = DegenerateTraces();
    // A fibre ending at its first point, one ending at its last.
    std::vector<uint16_t> endsFirst(3000, 0);
    // One high point followed by zeros: nothing is left behind the fibre start to search.
    endsFirst[0] = 30000;
    traces.push_back({"end at the first point", endsFirst});
    std::vector<uint16_t> endsLast(3000);
    for (size_t i = 0; i < endsLast.size(); ++i) {
        // Falls by 3 per point to 40000 - 3 x 2999 = 31003, well above zero, so the drop to 0 set
        // below on the last point is the only end.
        endsLast[i] = static_cast<uint16_t>(40000 - 3 * i);
    }
    endsLast.back() = 0;
    traces.push_back({"end at the last point", endsLast});
    for (const Degenerate& trace : traces) {
        // Leaves out just the 256,000-point ramp; the other traces have at most 5000 points.
        if (trace.levels.size() > 10000) {
            continue;
        }
        for (const Setting& setting : settings) {
            SCOPED_TRACE(trace.name + ", " + std::to_string(setting.pulse) + " ns, sampling " +
                         std::to_string(setting.sampling));
            Load(trace.levels, setting);
            // The level end rule and its grouping of the end reflections apply.
            engine.SetAverageCount(8192);
            // These setters have to follow Load, which resets the engine, and come before the
            // search for the end.
            engine.SetExtraShortA(1);
            engine.SetAcquisitionParameterMode(1);
            engine.PrepareSearch();
            engine.LocateFiberStart();
            auto& w = engine.Work();
            CAutoSearchEventDetailMarker end;
            if (engine.FindFiberEnd(end)) {
                EXPECT_TRUE(engine.IsIndexValid(end.GetEventStart())) << end.GetEventStart();
                EXPECT_TRUE(engine.IsIndexValid(end.GetEventEnd())) << end.GetEventEnd();
            }
            CAutoSearchEventDetailMarker far;
            // The last argument pair is an inclusive range, so an empty trace passes 0 and -1.
            if (engine.FindFarEnd(0, n - 1, far)) {
                EXPECT_TRUE(engine.IsIndexValid(far.GetEventStart())) << far.GetEventStart();
            }
            // A peak below zero counts as index 0, so the smoothing gets a usable position even
            // when no end was found.
            engine.BuildSmoothedTrace(engine.GetDataPoints(), std::max(end.GetPeakIndex(), 0));
            // The start may be -1 and is raised to 0 here. The refined value is checked below and
            // then used as the starting point of the end evaluations.
            int32_t start = std::max(engine.GetFiberStartIndex(), 0);
            engine.RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(), engine.GetNoiseProfile());
            ExpectIndex(start, "RefineFiberStart");
            // Certain candidates before the end for the grouping.
            for (int32_t k = 0; k < 3 && n > 8; ++k) {
                CAutoSearchEventDetailMarker& c = w.candidateList[static_cast<size_t>(k)];
                c.SetKind(0);
                // For n = 3000 the three start at 375, 750 and 1125. With n above 8 even the third
                // event end fits: n = 9 gives 3 + 2 = 5.
                c.SetEventStart((k + 1) * n / 8);
                c.SetPeakIndex((k + 1) * n / 8 + 1);
                c.SetEventEnd((k + 1) * n / 8 + 2);
                c.SetGrade(6);
            }
            engine.CheckFarEnd(w.ClassTable1(), w.slopeProfile.data(), 0, end);
            engine.BuildClassStepList(n);
            engine.DetectExtremumCandidates(w.candidateList.data(), n - 1);
            // For an empty trace these are 0, 0 and -1, all outside; the evaluations still run on
            // them.
            for (const int32_t at : {0, n / 2, n - 1}) {
                CAutoSearchEventDetailMarker endAt;
                endAt.SetKind(0);
                endAt.SetLeftLineStart(at);
                endAt.SetEventStart(at);
                endAt.SetEventEnd(at);
                endAt.SetRightLineEnd(at);
                engine.SetPeakToMaximum(endAt);
                // Copied before the first evaluation, so that both evaluations begin with the same
                // end.
                CAutoSearchEventDetailMarker second = endAt;
                // Taken afresh from start for each position, but shared by the two calls: a change
                // made by the first reaches the second.
                int32_t from = start;
                const bool inside = engine.IsIndexValid(at);
                engine.EvaluateFiberEnd(from, w.candidateList.data(), endAt);
                engine.EvaluateExtremaEnd(from, w.extremumCandidateList.data(), second);
                // An end that began inside the trace must still be inside afterwards; for one that
                // began outside, only the memory accesses matter.
                if (inside) {
                    EXPECT_TRUE(engine.IsIndexValid(endAt.GetEventStart())) << endAt.GetEventStart();
                    EXPECT_TRUE(engine.IsIndexValid(second.GetEventStart())) << second.GetEventStart();
                }
            }
            // One index runs over both lists, so the extremum list must be at least as long as the
            // candidate list.
            for (size_t i = 0; i < w.candidateList.size(); ++i) {
                EXPECT_TRUE(i < 100 || w.candidateList[i].IsEmpty());
                EXPECT_TRUE(i < 100 || w.extremumCandidateList[i].IsEmpty());
            }
        }
    }
}

// The trace is longer than the work arrays, so the array size and not the point count must limit
// indexes: 256000 is invalid although the trace has that point, and 299999 is clamped to 255999.
TEST_F(KM5500RobustnessTest, CountBeyondTheWorkArraysIsSearchedUpToTheirEnd)
{
    std::vector<uint16_t> levels(300000, 20000);
    Load(levels, {100, 10000, 1310});
    ASSERT_TRUE(engine.PrepareSearch());
    EXPECT_FALSE(engine.IsIndexValid(256000));
    EXPECT_EQ(engine.ClampIndex(299999), 255999);
    // A position inside the trace but beyond the arrays must be cut back, not refused.
    ASSERT_TRUE(engine.BuildSmoothedTrace(points.get(), 299000));
    EXPECT_TRUE(engine.BuildSlopeProfiles(0, 255999, 50));
}

TEST_F(KM5500RobustnessTest, SearchPassesStayInsideOnDegenerateTraces)
{
    const Setting settings[] = {{100, 10000, 1310}, {3, 250, 850},  {10, 2000, 1650}, {1000, 80000, 1490},
                                {0, 0, 1310},       {-5, 7, 1625}, {20000, 1, 1550}};
    std::vector<Degenerate> traces = DegenerateTraces();
    std::mt19937 random(72);
    for (int32_t t = 0; t < 4; ++t) {
        // A random walk with random reflections: something for every rule.
        std::vector<uint16_t> walk(static_cast<size_t>(2000 + 7000 * t));
        int32_t level = 40000;
        // Steps average -5 per point, so the walk falls from 40000 towards zero after about 8000
        // points. The walks have 2000, 9000, 16000 and 23000 points, so the longer ones tend to
        // reach the floor and the shortest does not.
        std::uniform_int_distribution<int32_t> stepOf(-60, 50);
        std::uniform_int_distribution<int32_t> spike(0, 200);
        for (uint16_t& v : walk) {
            level = std::clamp(level + stepOf(random), 0, 65535);
            // About one point in 201 is raised by 8000. Only the stored value is raised, not the
            // walk itself, so the spike is a single point. Without the cap, 60000 + 8000 would
            // wrap to 2464.
            v = static_cast<uint16_t>(spike(random) == 0 ? std::min(level + 8000, 65535) : level);
        }
        traces.push_back({"random walk " + std::to_string(t), walk});
    }
    for (const Degenerate& trace : traces) {
        for (const Setting& setting : settings) {
            SCOPED_TRACE(trace.name + ", " + std::to_string(setting.pulse) + " ns, sampling " +
                         std::to_string(setting.sampling) + ", " + std::to_string(setting.wavelength) + " nm");
            Load(trace.levels, setting);
            // The three passes run on one Load, so the second and third also start from the state
            // the one before left behind.
            for (int32_t pass = 0; pass < 3; ++pass) {
                if (pass == 0) {
                    engine.SearchEvents();
                } else if (pass == 1) {
                    engine.SearchEventsByExtrema();
                } else {
                    engine.SearchLargeEvents();
                }
                std::array<CAutoSearchEventMarker, CAutoSearchKM5500::kMaxFoundEvents> found{};
                int32_t count = -1;
                engine.CopyFoundEvents(found.data(), count);
                // An upper limit only: a pass that fails or finds nothing is accepted.
                EXPECT_LE(count, 100);
                for (int32_t i = 0; i < count; ++i) {
                    const auto& e = found[static_cast<size_t>(i)];
                    for (const int32_t at : {e.GetEventStart(), e.GetPeakIndex(), e.GetEventEnd()}) {
                        // Stricter than ExpectIndex: a reported event may not hold -1, and on an
                        // empty trace any reported event fails.
                        EXPECT_TRUE(at >= 0 && at < n) << "pass " << pass << " event " << i << " at " << at;
                    }
                }
                ExpectIndex(engine.GetFiberStartIndex(), "fibre start");
                ExpectIndex(engine.GetFiberEndMarker()->GetEventStart(), "fibre end");
            }
        }
    }
}

} // namespace
