#include "support/trace/TraceBuilder.h"
#include "support/analysis/ScriptedSearch.h"

#include "analysis/adapter/AutoSearchAdapter.h"
#include "trace/markers/AdapterSplitterLimit.h"
#include "trace/model/AcquisitionParameter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using analysistest::Event;
using analysistest::Read;
using analysistest::ScriptedSearch;
using tracetest::DrawFibre;
using tracetest::MakeTrace;

// Reaches the thresholds that no setter can store.
class OpenAdapter : public CAutoSearchAdapter {
public:
    using CAutoSearchAdapter::StoreSpliceLossThreshold;
};

class AutoSearchAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        adapter.SetDefaults();
        adapter.AttachWaveform(trace.get());
        adapter.AttachAcquisitionParameter(&parameter);
        adapter.SetSearchEngine(&search);
    }

    // Runs the event search on a scripted result and collects.
    std::vector<Event> Collect(const std::vector<Event>& found, const Event& fiberEnd)
    {
        search.Leave(10, found, fiberEnd);
        EXPECT_TRUE(adapter.RunEventSearch());
        return CollectOnly();
    }

    std::vector<Event> CollectOnly()
    {
        std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
        int32_t count = -1;
        adapter.CollectEvents(out.data(), count);
        std::vector<Event> events;
        for (int32_t i = 0; i < count; ++i) {
            events.push_back(Read(out[static_cast<size_t>(i)]));
        }
        return events;
    }

    std::unique_ptr<CWaveform> trace = MakeTrace(2000);
    CAcquisitionParameter parameter;
    ScriptedSearch search;
    OpenAdapter adapter;
};

TEST_F(AutoSearchAdapterTest, ThresholdsAreClampedAndCut)
{
    struct Case {
        bool (CAutoSearchAdapter::*set)(int32_t);
        int32_t (CAutoSearchAdapter::*get)() const;
        int32_t value;
        int32_t stored;
    };
    const Case cases[] = {
        {&CAutoSearchAdapter::SetSpliceLossThreshold, &CAutoSearchAdapter::GetSpliceLossThreshold, 5, 10},
        {&CAutoSearchAdapter::SetSpliceLossThreshold, &CAutoSearchAdapter::GetSpliceLossThreshold, 9999, 9990},
        {&CAutoSearchAdapter::SetSpliceLossThreshold, &CAutoSearchAdapter::GetSpliceLossThreshold, 125, 120},
        {&CAutoSearchAdapter::SetReturnLossThreshold, &CAutoSearchAdapter::GetReturnLossThreshold, 65500, 65000},
        {&CAutoSearchAdapter::SetReturnLossThreshold, &CAutoSearchAdapter::GetReturnLossThreshold, 100, 20000},
        {&CAutoSearchAdapter::SetSplitterLossThreshold, &CAutoSearchAdapter::GetSplitterLossThreshold, 1250, 1200},
        {&CAutoSearchAdapter::SetSplitterLossThreshold, &CAutoSearchAdapter::GetSplitterLossThreshold, 99999, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE((adapter.*c.set)(c.value));
        EXPECT_EQ((adapter.*c.get)(), c.stored);
    }
}

TEST_F(AutoSearchAdapterTest, TheTraceModelReadsTheSplitterThreshold)
{
    adapter.SetSplitterLossThreshold(4000);
    EXPECT_EQ(ReadAdapterSplitterLimit(&adapter), 4000);
    EXPECT_EQ(ReadAdapterSplitterLimit(nullptr), 0);
}

TEST_F(AutoSearchAdapterTest, EndOfFiberTable)
{
    EXPECT_EQ(adapter.GetEndOfFiberThreshold(), 3000);
    EXPECT_TRUE(adapter.SetEndOfFiberThreshold(2000, 1));
    EXPECT_EQ(adapter.GetCurrentEndOfFiberEntry(), 1);
    EXPECT_EQ(adapter.GetEndOfFiberEntry(1), 3000);
    EXPECT_TRUE(adapter.SetEndOfFiberThreshold(7777, 1));
    EXPECT_EQ(adapter.GetEndOfFiberThreshold(), 7000);
    EXPECT_TRUE(adapter.SelectEndOfFiberThreshold(2));
    EXPECT_EQ(adapter.GetEndOfFiberThreshold(), 65000);

    // The table has five entries: others are refused and change nothing.
    EXPECT_FALSE(adapter.SetEndOfFiberThreshold(5000, 5));
    EXPECT_FALSE(adapter.SelectEndOfFiberThreshold(-1));
    EXPECT_EQ(adapter.GetCurrentEndOfFiberEntry(), 2);

    adapter.SelectEndOfFiberThreshold(1);
    adapter.SetFixedMaximumFlag(1);
    EXPECT_EQ(adapter.GetEndOfFiberThreshold(), 65000);
    adapter.SetDefaultsAndClearFixedMaximum();
    EXPECT_EQ(adapter.GetFixedMaximumFlag(), 0);
    EXPECT_EQ(adapter.GetEndOfFiberThreshold(), 3000);
    EXPECT_EQ(adapter.GetEndOfFiberEntry(1), 3000);
}

TEST_F(AutoSearchAdapterTest, RunFeedsTheTraceAndSettings)
{
    trace->SetWavelength(1550);
    trace->SetAverageCount(64);
    trace->SetAcquisitionMode(2);
    parameter.SetMeasurementMode(2);
    parameter.SetSearchValue(-5);
    adapter.SetFixedMaximumFlag(1);
    adapter.SetUnitCode("UNIT-7");
    search.Leave(10, {}, {1, -1, 1500, 1500, 1510, 1600});
    ASSERT_TRUE(adapter.RunEventSearch());

    EXPECT_EQ(search.GetDataPoints(), trace->GetDataPoints());
    EXPECT_EQ(search.GetDataPointCount(), 2000);
    EXPECT_EQ(search.GetWavelength(), 1550);
    EXPECT_EQ(search.GetSamplingInterval(), 20000);
    EXPECT_EQ(search.GetAverageCount(), 64);
    EXPECT_EQ(search.GetAcquisitionParameterMode(), 1) << "real time";
    EXPECT_EQ(search.GetAcquisitionParameterValue(), 0) << "negative search value";
    EXPECT_EQ(search.GetEndOfFiberThreshold(), 65000);
    EXPECT_STREQ(search.GetUnitCode(), "UNIT-7");
    EXPECT_EQ(adapter.GetFiberStartIndex(), 10);
    EXPECT_EQ(adapter.GetFiberEndIndex(), 1500);

    // Averaged: the record's mode and the trace's extra list apply.
    trace->SetAcquisitionMode(1);
    const int32_t list[6] = {4, 5, 6, 7, 8, 9};
    trace->SetExtraList(list);
    trace->SetExtraListCount(3);
    ASSERT_TRUE(adapter.RunEventSearch());
    EXPECT_EQ(search.GetAcquisitionParameterMode(), 2);
    EXPECT_EQ(search.GetExtraListCount(), 3);
    EXPECT_EQ(search.GetExtraListEntry(2), 6);

    // A list the search refuses ends the run; the results stay.
    trace->SetExtraListCount(7);
    const int32_t passes = search.passes;
    EXPECT_FALSE(adapter.RunEventSearch());
    EXPECT_EQ(search.passes, passes);
    EXPECT_EQ(CollectOnly().size(), 1u);
}

TEST_F(AutoSearchAdapterTest, RunFailures)
{
    search.Leave(-1, {}, {1, -1, 0, 0, 0, 0});
    EXPECT_FALSE(adapter.RunEventSearch()) << "fibre end at point 0";
    EXPECT_EQ(adapter.GetFiberStartIndex(), 0);
    EXPECT_TRUE(CollectOnly().empty());

    search.Leave(10, {}, {1, -1, 1500, 1500, 1510, 1600});
    search.succeed = false;
    EXPECT_FALSE(adapter.RunEventSearch());
    search.succeed = true;
    adapter.AttachAcquisitionParameter(nullptr);
    EXPECT_FALSE(adapter.RunEventSearch());
    EXPECT_EQ(search.passes, 2) << "only the bound runs reached the search";
}

TEST_F(AutoSearchAdapterTest, CollectionEndsAtAFiberEndKind)
{
    DrawFibre(*trace, 40000, 2, {{500, 500}, {1000, 500}, {1500, 500}});
    const Event first{1, 10, 500, 500, 510, 1000};
    const Event end{3, 510, 1000, 1000, 1010, 1500};
    EXPECT_EQ(Collect({first, end, {1, 1010, 1500, 1500, 1510, 1900}}, {1, -1, 1900, 1900, 1900, 1900}),
              (std::vector<Event>{first, end}));
}

TEST_F(AutoSearchAdapterTest, LossAtTheEndOfFiberThresholdEndsTheFibre)
{
    DrawFibre(*trace, 40000, 2, {{500, 500}, {1000, 4000}, {1500, 500}});
    const std::vector<Event> found{
        {1, 10, 500, 500, 510, 1000}, {1, 510, 1000, 1000, 1010, 1500}, {1, 1010, 1500, 1500, 1510, 1900}};
    const Event fiberEnd{1, 1510, 1900, 1900, 1900, 1900};
    EXPECT_EQ(Collect(found, fiberEnd),
              (std::vector<Event>{{1, 10, 500, 500, 510, 1000}, {3, 510, 1000, 1000, 1010, 1010}}));

    // Near the start ((interval / 5) x start of at most 1000) it is a splice.
    trace->SetSamplingInterval(4);
    EXPECT_EQ(Collect(found, fiberEnd), (std::vector<Event>{found[0], found[1], found[2], fiberEnd}));
}

TEST_F(AutoSearchAdapterTest, ReflectionWithoutSectionIsAlwaysTaken)
{
    // A splice, then a point with no loss of its own: kind 6 is taken, kind 1
    // is not (and the fibre runs over it from the splice to the next event).
    DrawFibre(*trace, 40000, 2, {{500, 500}, {1500, 500}});
    const Event fiberEnd{1, 1510, 1900, 1900, 1900, 1900};
    const Event last{1, 710, 1500, 1500, 1510, 1900};
    EXPECT_EQ(Collect({{1, 10, 500, 500, 510, 700}, {6, 510, 700, 700, 710, 1500}, last}, fiberEnd),
              (std::vector<Event>{{1, 10, 500, 500, 710, 1500}, {6, 510, 700, 700, 710, 1500}, last, fiberEnd}));
    EXPECT_EQ(Collect({{1, 10, 500, 500, 510, 700}, {1, 510, 700, 700, 710, 1500}, last}, fiberEnd),
              (std::vector<Event>{{1, 10, 500, 500, 510, 1500}, {1, 510, 1500, 1500, 1510, 1900}, fiberEnd}));
}

TEST_F(AutoSearchAdapterTest, SpliceThresholdZeroTakesEveryNonReflectiveEvent)
{
    DrawFibre(*trace, 40000, 2, {});
    const std::vector<Event> found{{1, 10, 500, 500, 510, 1000}, {2, 510, 1000, 1000, 1010, 1500}};
    const Event fiberEnd{1, 1010, 1500, 1500, 1500, 1500};
    EXPECT_EQ(Collect(found, fiberEnd), (std::vector<Event>{{1, 10, 1500, 1500, 1500, 1500}}));
    adapter.StoreSpliceLossThreshold(0);
    EXPECT_EQ(Collect(found, fiberEnd), (std::vector<Event>{found[0], found[1], fiberEnd}));
}

// A step above the splice threshold is taken only where it stands clear of
// the noise of the lines it is measured between: eight times the uncertainty
// they leave at the event (here about 0.13 of the noise).
TEST_F(AutoSearchAdapterTest, StepWithinTheLinesNoiseIsNotTaken)
{
    struct Case {
        int32_t loss;  // thousandths of a dB
        int32_t noise; // amplitude of the alternating noise, thousandths of a dB
        bool taken;
    };
    const Case cases[] = {{200, 50, true}, {40, 50, false}, {40, 10, true}, {40, 0, true}};
    adapter.SetSpliceLossThreshold(20);
    const Event step{1, 10, 500, 500, 510, 1000};
    const Event fiberEnd{1, 1010, 1500, 1500, 1500, 1500};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loss << " dB/1000 in noise " << c.noise);
        DrawFibre(*trace, 40000, 2, {{500, c.loss}});
        for (int32_t i = 0; i < trace->GetDataPointCount(); ++i) {
            const int32_t level = trace->GetDataPoints()[i] + (i % 2 == 0 ? c.noise : -c.noise);
            trace->SetDataPoint(i, static_cast<uint16_t>(level));
        }
        const std::vector<Event> expected =
            c.taken ? std::vector<Event>{step, fiberEnd} : std::vector<Event>{{1, 10, 1500, 1500, 1500, 1500}};
        EXPECT_EQ(Collect({step}, fiberEnd), expected);
    }
}

// A candidate the thresholds drop is fibre between its neighbours: the
// event after it is measured again over the whole section before it. A step
// of 0.06 dB in noise of 0.02 dB, with a candidate of the noise 20 points
// before it, stands clear of the noise only over the long line.
TEST_F(AutoSearchAdapterTest, ADroppedCandidateIsFibreBetweenItsNeighbours)
{
    adapter.SetSpliceLossThreshold(20);
    DrawFibre(*trace, 40000, 2, {{1000, 60}});
    for (int32_t i = 0; i < trace->GetDataPointCount(); ++i) {
        trace->SetDataPoint(i, static_cast<uint16_t>(trace->GetDataPoints()[i] + (i % 2 == 0 ? 20 : -20)));
    }
    const Event noise{1, 10, 980, 980, 985, 1000};
    const Event step{1, 985, 1000, 1000, 1010, 1500};
    const Event fiberEnd{1, 1010, 1500, 1500, 1500, 1500};
    EXPECT_EQ(Collect({noise, step}, fiberEnd), (std::vector<Event>{{1, 10, 1000, 1000, 1010, 1500}, fiberEnd}));
}

// Over long lines the uncertainty at the event shrinks below the noise the
// backscatter shows about them: a step is taken only above that scatter too
// (0.05 dB here, where eight times the uncertainty is about 0.036 dB).
TEST_F(AutoSearchAdapterTest, AStepWithinTheScatterOfLongLinesIsNotTaken)
{
    adapter.SetSpliceLossThreshold(20);
    const Event step{1, 10, 1000, 1000, 1010, 1990};
    const Event fiberEnd{1, 1010, 1990, 1990, 1990, 1990};
    for (const auto& [loss, taken] : {std::pair{43, false}, std::pair{60, true}}) {
        SCOPED_TRACE(loss);
        DrawFibre(*trace, 40000, 2, {{1000, loss}});
        for (int32_t i = 0; i < trace->GetDataPointCount(); ++i) {
            trace->SetDataPoint(i, static_cast<uint16_t>(trace->GetDataPoints()[i] + (i % 2 == 0 ? 50 : -50)));
        }
        const std::vector<Event> expected =
            taken ? std::vector<Event>{step, fiberEnd} : std::vector<Event>{{1, 10, 1990, 1990, 1990, 1990}};
        EXPECT_EQ(Collect({step}, fiberEnd), expected);
    }
}

TEST_F(AutoSearchAdapterTest, ReflectionPassesByReturnLoss)
{
    // No loss, a reflection: taken while its reflectance is at most the
    // return-loss threshold.
    DrawFibre(*trace, 40000, 2, {{500, 0, 3000}});
    const std::vector<Event> found{{0, 10, 500, 501, 510, 1000}};
    const Event fiberEnd{1, 510, 1500, 1500, 1500, 1500};
    EXPECT_EQ(Collect(found, fiberEnd).size(), 2u);
    adapter.SetReturnLossThreshold(20000);
    EXPECT_EQ(Collect(found, fiberEnd), (std::vector<Event>{{1, 10, 1500, 1500, 1500, 1500}}));
}

TEST_F(AutoSearchAdapterTest, NothingToCollectAfterResetOrWithoutTrace)
{
    DrawFibre(*trace, 40000, 2, {{500, 500}});
    const Event fiberEnd{1, 510, 1500, 1500, 1500, 1500};
    ASSERT_EQ(Collect({{1, 10, 500, 500, 510, 1500}}, fiberEnd).size(), 2u);

    CAutoSearchAdapter copy;
    copy.SetDefaults();
    copy.CopyFrom(&adapter);
    int32_t count = -1;
    std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
    copy.CollectEvents(out.data(), count);
    EXPECT_EQ(count, 0) << "the copy has results but no trace";
    copy.AttachWaveform(trace.get());
    copy.CollectEvents(out.data(), count);
    EXPECT_EQ(count, 2);
    copy.CollectEvents(nullptr, count);
    EXPECT_EQ(count, 0);

    adapter.Reset();
    EXPECT_TRUE(CollectOnly().empty());
    EXPECT_EQ(adapter.GetSpareIndex(), -1);
    EXPECT_EQ(adapter.GetSpliceLossThreshold(), 100) << "thresholds stay";
    EXPECT_FALSE(adapter.RunEventSearch()) << "Reset forgets the engine";
}

TEST_F(AutoSearchAdapterTest, LargeEventSearchAppendsTheKeptFiberEnd)
{
    DrawFibre(*trace, 40000, 2, {{500, 500}});
    search.Leave(10, {{1, 10, 500, 500, 510, 1500}}, {1, -1, 1500, 1500, 1500, 1500});
    ASSERT_TRUE(adapter.RunExtremaSearch());
    EXPECT_EQ(adapter.GetFiberEndIndex(), 1500);
    EXPECT_TRUE(CollectOnly().empty()) << "the extrema pass takes no events";
    ASSERT_TRUE(adapter.RunLargeEventSearch());
    EXPECT_EQ(CollectOnly().size(), 2u);
}

} // namespace
