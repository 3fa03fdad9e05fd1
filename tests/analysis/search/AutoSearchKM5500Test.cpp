/*
 * Tests the KM5500 search engine in three stages: the settings and what is derived from them, the
 * search for the fibre start, and the preparation of the work memory. Setters keep the pulse
 * samples and the pulse span up to date, so a test sets values and reads the results at once. The
 * trace tests go through Load, then PrepareSearch, and only then ask for the fibre start or look
 * into the tables. The engine outlives single runs, so one test compares a used engine with a
 * fresh one field by field.
 */
#include "KM5500TestSupport.h"

#include "analysis/markers/MaxMinEventMarker.h"
#include "platform/values/ReturnLoss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using analysistest::KM5500Test;
using analysistest::SyntheticTrace;

using SearchSettingsTest = KM5500Test;

TEST_F(SearchSettingsTest, PulseSpanFromTheTablesAndComputed)
{
    // For positive pulses the expected span is pulse x 500 / sampling, rounded up: 1000 x 500 /
    // 80000 = 6.25 gives 7. At 850 nm it doubles: 100 x 500 / 10000 = 5 gives 10. The sample count
    // comes from the table of the unit instead, and equals the computed span where the table has
    // no value to give. A pulse or a sampling interval of zero makes both 0.
    struct Case {
        const char* unit;
        int32_t wavelength;
        int32_t pulse;
        int32_t sampling;
        int32_t samples; // LookupPulseSpan
        int32_t span;    // ComputePulseSpan
    };
    const Case cases[] = {
        {"OTDR_A", 1310, 3, 250, 54, 6},
        {"OTDR_A", 1310, 1000, 80000, 8, 7},
        {"OTDR_A", 1310, 7, 3000, 10, 2},      // classes 10 ns and 5000
        {"OTDR_C", 1310, 30, 2500, 13, 6},     // table B
        {"OTDR_MM", 1310, 50, 250, 120, 100},  // class 2: table A
        {"", 1310, 10, 500, 10, 10},           // table C entry 0: computed
        {"", 1310, 3, 500, 30, 3},             // table C entry
        {"OTDR_A", 1310, 1001, 10000, 51, 51}, // beyond the table: computed
        {"OTDR_A", 1310, 100, 80001, 1, 1},
        {"OTDR_A", 850, 100, 10000, 16, 10}, // the table ignores 850 nm
        {"", 850, 100, 10000, 10, 10},
        {"OTDR_A", 1310, 0, 10000, 0, 0},
        {"OTDR_A", 1310, 100, 0, 0, 0},
        {"", 1310, -10, 10000, 4, 4}, // below 1 (the table's first row)
        {"", 850, -10, 10000, 4, 8},
    };
    for (const Case& c : cases) {
        // The results depend on all four settings, so they are read only after the last setter has
        // run.
        engine.SetUnitCode(c.unit);
        engine.SetWavelength(c.wavelength);
        engine.SetPulseWidth(c.pulse);
        engine.SetSamplingInterval(c.sampling);
        const std::string name = std::string(c.unit) + " " + std::to_string(c.wavelength) + " nm " +
                                 std::to_string(c.pulse) + " ns " + std::to_string(c.sampling);
        EXPECT_EQ(engine.LookupPulseSpan(), c.samples) << name;
        // The stored values must match a fresh lookup and a fresh computation, which shows that
        // the setters refresh them without a separate call.
        EXPECT_EQ(engine.GetPulseSamples(), c.samples) << name;
        EXPECT_EQ(engine.ComputePulseSpan(), c.span) << name;
        EXPECT_EQ(engine.GetPulseSpan(), c.span) << name;
    }
}

TEST_F(SearchSettingsTest, ResetSelectsTableCButKeepsTheUnitCode)
{
    engine.SetUnitCode("OTDR_A");
    engine.SetPulseWidth(3);
    engine.SetSamplingInterval(250);
    EXPECT_EQ(engine.GetPulseSamples(), 54);
    engine.Reset();
    EXPECT_STREQ(engine.GetUnitCode(), "OTDR_A");
    // Reset clears the pulse and the sampling interval too, so no samples are left until both are
    // set again.
    EXPECT_EQ(engine.GetPulseSamples(), 0);
    engine.SetPulseWidth(3);
    engine.SetSamplingInterval(250);
    // 3 x 500 / 250 = 6, against 54 from the table before. The kept code alone does not bring its
    // table back; SetUnitCode is what selects it.
    EXPECT_EQ(engine.GetPulseSamples(), 6); // table C: computed
}

TEST_F(SearchSettingsTest, UnitTable)
{
    EXPECT_EQ(CAutoSearchKM5500::LookupUnitId("OTDR_A"), 5010);
    EXPECT_EQ(CAutoSearchKM5500::LookupUnitId("KM5510-41"), 5041);
    // The comparison is case-sensitive. An unknown code and a null pointer both give id 0.
    EXPECT_EQ(CAutoSearchKM5500::LookupUnitId("otdr_a"), 0);
    EXPECT_EQ(CAutoSearchKM5500::LookupUnitId(nullptr), 0);
    EXPECT_EQ(CAutoSearchKM5500::LookupUnitId("OTDR_MM2"), 50401);
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass("OTDR_A"), 1);
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass("KM5510-02"), 2);
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass("OTDR_C"), 3);
    // Classes 1 to 3 belong to known codes. Anything else, the empty code included, falls into
    // class 4.
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass("unknown unit"), 4);
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass(""), 4);
    // Only the first 37 characters take part.
    EXPECT_EQ(CAutoSearchKM5500::GetUnitClass("OTDR_A                                   X"), 4);
}

TEST_F(SearchSettingsTest, EffectivePulseSpanOfTheMultimodeUnit)
{
    engine.SetPulseWidth(10);
    engine.SetSamplingInterval(5000); // span 1
    for (const char* unit : {"OTDR_MM", "OTDR_A"}) {
        engine.SetUnitCode(unit);
        for (const int32_t wavelength : {1300, 1310}) {
            engine.SetWavelength(wavelength);
            engine.SetPulseWidth(10);
            // Both conditions are needed to widen the span. The plain span is 10 x 500 / 5000 = 1,
            // and only the multimode unit at 1300 nm gets 2, while 1310 nm on the same unit stays
            // at 1.
            const bool widened = std::string(unit) == "OTDR_MM" && wavelength == 1300;
            EXPECT_EQ(engine.GetEffectivePulseSpan(), widened ? 2 : 1) << unit << " " << wavelength;
        }
    }
}

TEST_F(SearchSettingsTest, PulseOffset)
{
    engine.SetPulseWidth(1000);
    engine.SetSamplingInterval(10000);
    EXPECT_EQ(engine.GetPulseOffset(), 6); // (120 + 4) x 500 / 10000 = 6.2
    // A sampling interval of zero has to give 0 and must not reach the division.
    engine.SetSamplingInterval(0);
    EXPECT_EQ(engine.GetPulseOffset(), 0);
}

TEST_F(SearchSettingsTest, ReflectionHeightInvertsTheReflectance)
{
    // The engine takes thousandths of a dB, so this is the -80 dB passed to ComputeReflectance
    // below.
    engine.SetBackscatterCoefficient(-80000);
    engine.SetPulseWidth(1000);
    // x = (80 - 0 - 20) / 10 = 6: 5 log10(10^6 + 1) + 0.005 dB.
    EXPECT_EQ(engine.ReflectionHeightForReflectance(20000), 30005);
    for (const int32_t pulse : {10, 100, 1000}) {
        engine.SetPulseWidth(pulse);
        for (const int32_t reflectance : {20000, 40000, 60000}) {
            // A round trip: the height computed for a reflectance is turned back into a
            // reflectance by the library function, which works in whole dB, hence the divisions by
            // 1000.
            const int32_t height = engine.ReflectionHeightForReflectance(reflectance);
            int32_t ok = 0;
            const double back = lumidoc::values::ComputeReflectance(height / 1000.0, pulse, -80, &ok);
            ASSERT_EQ(ok, 1);
            // The height carries 0.005 dB of rounding.
            EXPECT_NEAR(back, reflectance / 1000.0, 0.015) << pulse << " ns, " << reflectance;
        }
    }
}

TEST_F(SearchSettingsTest, EndLevelLimit)
{
    engine.SetPulseWidth(100);
    // The limit is the given level less 1000, and a level must exceed 1000 to be accepted: 1000 is
    // refused, 1001 gives 1.
    EXPECT_FALSE(engine.SetEndLevelLimit(1000));
    EXPECT_EQ(engine.GetEndLevelLimit(), 25000);
    // Subtracting 1000 from the lowest 32-bit value would overflow, so the level must be refused
    // before the subtraction. It is written as a difference because 2147483648 does not fit an
    // int.
    EXPECT_FALSE(engine.SetEndLevelLimit(-2147483647 - 1));
    // 40000 - 1000 = 39000 is above the cap of 25000 for this pulse.
    ASSERT_TRUE(engine.SetEndLevelLimit(40000));
    EXPECT_EQ(engine.GetEndLevelLimit(), 25000);
    ASSERT_TRUE(engine.SetEndLevelLimit(1001));
    EXPECT_EQ(engine.GetEndLevelLimit(), 1);
    engine.SetPulseWidth(5);
    // The same level now stops at 10000, because the cap depends on the pulse width.
    ASSERT_TRUE(engine.SetEndLevelLimit(40000));
    EXPECT_EQ(engine.GetEndLevelLimit(), 10000);
}

TEST_F(SearchSettingsTest, ShortFiberIsJudgedIn64Bits)
{
    CAutoSearchEventMarker end;
    end.SetEventStart(256000);
    engine.SetSamplingInterval(320000); // 256,000 x 320,000 overflows 32 bits
    engine.CheckShortFiber(10, end);
    EXPECT_FALSE(engine.IsShortFiber());
    engine.SetSamplingInterval(2500);
    // The fibre counts as short when event start x sampling interval is below 2,500,000. The first
    // argument is not subtracted from the start: 990 x 2500 would already have been short.
    end.SetEventStart(1000);
    engine.CheckShortFiber(10, end);
    EXPECT_FALSE(engine.IsShortFiber()); // 2,500,000 exactly
    // 999 x 2500 = 2,497,500 is just below the limit.
    end.SetEventStart(999);
    engine.CheckShortFiber(10, end);
    EXPECT_TRUE(engine.IsShortFiber());
    // A longer fibre does not take the flag back within a run. PrepareSearch leaves it as on a
    // fresh engine, which ExpectSameSearchState compares.
    end.SetEventStart(1000000);
    engine.CheckShortFiber(10, end);
    EXPECT_TRUE(engine.IsShortFiber()); // never cleared
}

using FiberStartTest = KM5500Test;

TEST_F(FiberStartTest, SaturatedLaunchGivesTheSettledPointBehindIt)
{
    // The first 50 points, 0 .. 49, sit at 65000, so 50 is the first point back on the fibre.
    Load(SyntheticTrace(3000, 30000, -2).Level(0, 49, 65000).Points());
    // PrepareSearch has to come first: it determines the highest sample, against which saturation
    // is judged.
    ASSERT_TRUE(engine.PrepareSearch());
    const int32_t start = engine.FindFiberStart(0, 3000);
    EXPECT_EQ(start, 50);
    EXPECT_TRUE(engine.IsSaturatedStart());
    EXPECT_EQ(engine.GetSettledStart(), 50);
}

TEST_F(FiberStartTest, TraceSaturatedToTheRangeEndGivesTheRangeEnd)
{
    Load(std::vector<uint16_t>(1000, 60000));
    ASSERT_TRUE(engine.PrepareSearch());
    // Every sample equals the maximum, so no settled point exists. The end of the given range
    // comes back, and the saturation flag stays clear.
    EXPECT_EQ(engine.FindFiberStart(0, 999), 999);
    EXPECT_EQ(engine.FindFiberStart(100, 500), 500);
    EXPECT_FALSE(engine.IsSaturatedStart());
}

TEST_F(FiberStartTest, LeadingZerosAreSkippedWindowByWindow)
{
    // No signal, then a few lone samples, no signal again, then the launch
    // reflection and the fibre.
    auto trace = SyntheticTrace(4000, 25000, -1).Reflection(400, 10000, 3, 20).Noise(20, 7);
    trace.Zero(0, 399);
    std::vector<uint16_t> data = trace.Points();
    // A pair and a single sample within the dead zone must not be mistaken for the launch.
    for (const size_t lone : {120u, 121u, 250u}) {
        data[lone] = 24000;
    }
    Load(data);
    ASSERT_TRUE(engine.PrepareSearch());
    const int32_t start = engine.FindFiberStart(0, 4000);
    EXPECT_GT(start, 403); // behind the launch peak
    // The reflection rises over 3 points and falls over 20, so it is over by about 423, and a
    // start before 500 still lies close behind it.
    EXPECT_LT(start, 500);
    EXPECT_FALSE(engine.IsSaturatedStart());
}

TEST_F(FiberStartTest, LaunchReflectionEndsWhereTheTraceSettles)
{
    // The launch rises at 20 and 21 and falls back to the fibre by 31.
    auto trace = SyntheticTrace(5000, 28000, -1).Reflection(20, 8000, 2, 10).Noise(10, 8);
    Load(trace.Zero(0, 19).Points());
    ASSERT_TRUE(engine.PrepareSearch());
    // Unlike FindFiberStart, this stores the start index in the engine and sets the end level
    // limit from the level there. That level is about 28000 - 30 = 27970, which less 1000 is still
    // above 25000, so the cap decides.
    ASSERT_TRUE(engine.LocateFiberStart());
    const int32_t start = engine.GetFiberStartIndex();
    EXPECT_GE(start, 30);
    EXPECT_LE(start, 33);
    EXPECT_FALSE(engine.IsSaturatedStart());
    // The end level limit follows the level at the start.
    EXPECT_EQ(engine.GetEndLevelLimit(), std::min(points[static_cast<size_t>(start)] - 1000, 25000));
}

TEST_F(FiberStartTest, SettleHelpers)
{
    std::vector<uint16_t> data(40, 20000);
    for (size_t i = 10; i < 20; ++i) {
        // The fall runs from 30000 at 10 to 25500 at 19, and the level is 20000 again from 20 on.
        data[i] = static_cast<uint16_t>(30000 - 500 * (i - 10)); // falls to 25500
    }
    Load(data);
    // An index before the first or behind the last of the 40 points gives -1.
    EXPECT_EQ(engine.SettleBefore(-1), -1);
    EXPECT_EQ(engine.SettleBefore(40), -1);
    EXPECT_EQ(engine.SettleBefore(0), 0);
    // Back over the flat stretch to the fall, then forward to a level within 50.
    EXPECT_EQ(engine.SettleBefore(30), 20);
    int32_t first = 0;
    int32_t last = 0;
    // FindSaturatedRun compares with the stored maximum, so that has to be brought up to date
    // first.
    ASSERT_TRUE(engine.UpdateMaxSample());
    EXPECT_EQ(engine.GetMaxSample(), 30000);
    ASSERT_TRUE(engine.FindSaturatedRun(0, 39, first, last));
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 10); // 29500 lies 500 below the maximum
    // From 11 on no sample comes near enough to 30000. The next check passes a reversed range,
    // which is refused too.
    EXPECT_FALSE(engine.FindSaturatedRun(11, 39, first, last));
    EXPECT_FALSE(engine.FindSaturatedRun(5, 4, first, last));
}

using PrepareSearchTest = KM5500Test;

// Every part of the work memory and state that a pass reads.
void ExpectSameSearchState(const CAutoSearchKM5500& a, const CAutoSearchKM5500& b)
{
    const CAutoSearchKM5500Work& x = a.Work();
    const CAutoSearchKM5500Work& y = b.Work();
    // Within the trace's reach (nothing reads beyond the point count); the
    // minimum profile and the deviation buffers are written before any read.
    const auto reach = static_cast<size_t>(b.GetDataPointCount());
    // Compares only the first reach entries, and needs both arrays to be at least that long.
    const auto samePrefix = [reach](const auto& p, const auto& q) {
        return std::equal(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(reach), q.begin());
    };
    for (const auto member : {&CAutoSearchKM5500Work::slopeProfile, &CAutoSearchKM5500Work::curvatureProfile,
                              &CAutoSearchKM5500Work::shortAverage1, &CAutoSearchKM5500Work::longAverage1,
                              &CAutoSearchKM5500Work::shortAverage2, &CAutoSearchKM5500Work::longAverage2}) {
        EXPECT_TRUE(samePrefix(x.*member, y.*member));
    }
    for (const auto member : {&CAutoSearchKM5500Work::smoothedTrace, &CAutoSearchKM5500Work::noiseProfile,
                              &CAutoSearchKM5500Work::repairedTrace}) {
        EXPECT_TRUE(samePrefix(x.*member, y.*member));
    }
    EXPECT_EQ(x.executorMarkTable, y.executorMarkTable);
    const auto sameLists = [](const CAutoSearchKM5500Work::CandidateList& p,
                              const CAutoSearchKM5500Work::CandidateList& q) {
        for (size_t i = 0; i < p.size(); ++i) {
            // Candidates are compared by emptiness and grade alone, which is enough to spot an
            // entry left by an earlier run.
            if (p[i].IsEmpty() != q[i].IsEmpty() || p[i].GetGrade() != q[i].GetGrade()) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(sameLists(x.candidateList, y.candidateList));
    EXPECT_TRUE(sameLists(x.classStepList, y.classStepList));
    EXPECT_TRUE(sameLists(x.extremumCandidateList, y.extremumCandidateList));
    EXPECT_TRUE(sameLists(x.executorCandidateList, y.executorCandidateList));
    // Goes one entry beyond the trace so that the entry behind the last possible run is compared
    // as well, but stays within the table.
    for (size_t i = 0; i < std::min(reach + 1, x.tables->fineExtremumTable.size()); ++i) {
        const CMaxMinEventMarker& p = x.tables->fineExtremumTable[i];
        const CMaxMinEventMarker& q = y.tables->fineExtremumTable[i];
        // ASSERT leaves the function at the first difference, which spares a message for each
        // following entry.
        ASSERT_EQ(p.GetKind(), q.GetKind()) << i;
        ASSERT_EQ(p.GetEndIndex(), q.GetEndIndex()) << i;
        ASSERT_EQ(x.tables->coarseExtremumTable[i].GetKind(), y.tables->coarseExtremumTable[i].GetKind()) << i;
        ASSERT_EQ(x.tables->coarseExtremumTable[i].GetMaximumIndex(), y.tables->coarseExtremumTable[i].GetMaximumIndex()) << i;
    }
    // Class -1 marks an unused run. Both class tables share this one array, the second starting at
    // the offset, so the first entry of each is checked.
    EXPECT_EQ(x.tables->classRuns[0].GetClass(), -1);
    EXPECT_EQ(x.tables->classRuns[CAutoSearchKM5500Work::kClassTable2Offset].GetClass(), -1);
    EXPECT_EQ(a.GetMaxSample(), b.GetMaxSample());
    EXPECT_EQ(a.GetPulseSpan(), b.GetPulseSpan());
    EXPECT_EQ(a.GetPulseSamples(), b.GetPulseSamples());
    EXPECT_EQ(a.GetEndLevelLimit(), b.GetEndLevelLimit());
    EXPECT_EQ(a.GetSettledStart(), b.GetSettledStart());
    EXPECT_EQ(a.GetReflectionHeight20(), b.GetReflectionHeight20());
    EXPECT_EQ(a.IsShortFiber(), b.IsShortFiber());
    EXPECT_EQ(a.IsSmoothedTraceReady(), b.IsSmoothedTraceReady());
    EXPECT_EQ(a.IsSaturatedStart(), b.IsSaturatedStart());
    EXPECT_EQ(a.GetFiberStartIndex(), b.GetFiberStartIndex());
    EXPECT_TRUE(a.GetFiberEndMarker()->IsEmpty());
    // Starts at -1 so that a 0 can only have been written by CopyFoundEvents.
    int32_t count = -1;
    CAutoSearchEventMarker found[CAutoSearchKM5500::kMaxCandidates];
    a.CopyFoundEvents(found, count);
    EXPECT_EQ(count, 0);
}

TEST_F(PrepareSearchTest, NothingOfAPreviousRunSurvives)
{
    // A first run that leaves something everywhere.
    Load(SyntheticTrace(20000, 60000, -1).Level(0, 30, 65000).Reflection(9000, 3000, 2, 30).Noise(30, 9).Points(), 100,
         10000);
    ASSERT_TRUE(engine.PrepareSearch());
    ASSERT_TRUE(engine.LocateFiberStart());
    // From here each step dirties another part of the state: the profiles, the class table, the
    // smoothed trace, all four candidate lists, the found list and the short-fibre flag. A new
    // work buffer that a pass reads should be dirtied here and compared in ExpectSameSearchState.
    ASSERT_TRUE(engine.BuildSlopeProfiles(0, 19999, 8));
    ASSERT_TRUE(engine.BuildClassRuns(engine.Work().slopeProfile.data(), engine.Work().curvatureProfile.data(), 10, 10,
                                      5, 0, 20000, engine.Work().ClassTable1(), CAutoSearchKM5500::kClassTable1Capacity,
                                      false, 7));
    ASSERT_TRUE(engine.BuildSmoothedTrace(points.data(), 15000));
    CAutoSearchEventDetailMarker candidate;
    candidate.SetKind(1);
    candidate.SetEventStart(5000);
    candidate.SetEventEnd(5010);
    candidate.SetGrade(5);
    auto& w = engine.Work();
    for (auto* list : {&w.candidateList, &w.classStepList, &w.extremumCandidateList, &w.executorCandidateList}) {
        ASSERT_TRUE(CAutoSearchKM5500::InsertCandidateAt(list->data(), 0, candidate, 100));
    }
    ASSERT_TRUE(engine.CopyToFoundEvents(w.candidateList.data()));
    int32_t residual = 0;
    ASSERT_TRUE(engine.WindowDeviation(2000, 2400, residual));
    CAutoSearchEventMarker nearEnd;
    nearEnd.SetEventStart(100);
    // 100 x 10000 = 1,000,000 is below 2,500,000, so this sets the short-fibre flag.
    engine.CheckShortFiber(0, nearEnd);
    w.minimumProfile.fill(5);
    w.repairedTrace.fill(5);
    // Filled with 0 because the prepared table holds 0xFF, so a skipped reset would show.
    w.executorMarkTable.fill(0);
    // Makes sure the flags really are set; otherwise the comparison below would pass without
    // proving anything about them.
    ASSERT_TRUE(engine.IsSaturatedStart() && engine.IsSmoothedTraceReady() && engine.IsShortFiber());

    // The second trace, on this engine and on a fresh one.
    Load(SyntheticTrace(12000, 27000, -2)
             .Reflection(40, 5000, 3, 30)
             .Reflection(6000, 2000, 2, 20)
             .Noise(15, 10)
             .Points(),
         1000, 20000, 1550);
    ASSERT_TRUE(engine.PrepareSearch());
    const auto fresh = std::make_unique<CAutoSearchKM5500>();
    // These settings must stay the same as those passed to Load above, or the two engines differ
    // for reasons other than leftovers.
    fresh->SetDataPoints(points.data());
    fresh->SetDataPointCount(static_cast<int32_t>(points.size()));
    fresh->SetWavelength(1550);
    fresh->SetBackscatterCoefficient(-80000);
    fresh->SetPulseWidth(1000);
    fresh->SetSamplingInterval(20000);
    ASSERT_TRUE(fresh->PrepareSearch());
    ExpectSameSearchState(engine, *fresh);
    EXPECT_EQ(engine.GetReflectionHeight20(), engine.ReflectionHeightForReflectance(20000));
    EXPECT_EQ(engine.GetMaxSample(), *std::max_element(points.begin(), points.end()));
    EXPECT_TRUE(
        std::all_of(w.executorMarkTable.begin(), w.executorMarkTable.end(), [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(PrepareSearchTest, ExtremumTablesHoldTheRunsOfBothAverages)
{
    Load(SyntheticTrace(6000, 30000, -1).Reflection(2000, 4000, 2, 20).Points(), 100, 10000);
    ASSERT_TRUE(engine.PrepareSearch());
    const auto& fine = engine.Work().tables->fineExtremumTable;
    // Around the reflection the short average rises above the long one.
    const auto above = std::find_if(fine.begin(), fine.end(), [](const CMaxMinEventMarker& r) {
        // Kind 2 marks a run with the short average above the long one. The fibre itself starts at
        // 30000 and falls, so only the reflection, about 28000 + 4000, can lift a maximum above
        // 31000.
        return r.GetKind() == 2 && r.GetMaximumValue() > 31000;
    });
    ASSERT_NE(above, fine.end());
    // The reflection rises at 2000 and 2001, so the peak is expected at 2001; the averaging may
    // shift it by one.
    EXPECT_NEAR(above->GetMaximumIndex(), 2001, 1);
    EXPECT_NE(engine.Work().tables->coarseExtremumTable[0].GetKind(), -1);
    // PrepareSearch only clears the way for the smoothed trace; BuildSmoothedTrace has to be
    // called for it.
    EXPECT_FALSE(engine.IsSmoothedTraceReady());
}

TEST_F(PrepareSearchTest, FailsWithoutDataOrPulse)
{
    EXPECT_FALSE(engine.PrepareSearch()); // no data
    EXPECT_FALSE(engine.UpdateMaxSample());
    Load(std::vector<uint16_t>(100, 20000), 0, 10000);
    EXPECT_FALSE(engine.PrepareSearch()); // a window of 0
    Load(std::vector<uint16_t>(1, 20000), 100, 10000);
    EXPECT_FALSE(engine.PrepareSearch()); // a single point
}

} // namespace
