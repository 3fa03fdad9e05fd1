// The search driver: what it keeps, what it forwards, and the whole search
// through a trace slot's analysis adapter on synthetic traces with known
// events.

#include "support/trace/TraceBuilder.h"
#include "SyntheticTrace.h"
#include "analysis/search/AutoSearch.h"
#include "analysis/adapter/AutoSearchAdapter.h"
#include "trace/model/AcquisitionParameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using analysistest::SyntheticTrace;

// One driver, created on first use, serves all tests here. SetUp resets it, but the unit code
// outlives Reset, so a code set by one test is still there for the next in the same process. A
// test that depends on the code has to set it.
CAutoSearch& SharedDriver()
{
    static const auto driver = std::make_unique<CAutoSearch>();
    return *driver;
}

class AutoSearchTest : public ::testing::Test {
protected:
    void SetUp() override { driver.Reset(); }

    void Load(const std::vector<uint16_t>& trace, int32_t pulse, int32_t sampling)
    {
        // The driver is given a pointer to the samples, so they are copied into a member that
        // lives as long as the test.
        points = trace;
        driver.SetDataPoints(points.data());
        driver.SetDataPointCount(static_cast<int32_t>(points.size()));
        driver.SetWavelength(1310);
        driver.SetBackscatterCoefficient(-80000);
        driver.SetPulseWidth(pulse);
        driver.SetSamplingInterval(sampling);
    }

    CAutoSearch& driver = SharedDriver();
    std::vector<uint16_t> points;
};

TEST_F(AutoSearchTest, KeepsTheAnalysisLevelAndModesToItself)
{
    EXPECT_TRUE(driver.SetAnalysisLevel(5000));
    EXPECT_TRUE(driver.SetAcquisitionMode(2));
    EXPECT_TRUE(driver.SetAcquisitionOffset(-120));
    EXPECT_EQ(driver.GetAnalysisLevel(), 5000);
    EXPECT_EQ(driver.GetAcquisitionMode(), 2);
    EXPECT_EQ(driver.GetAcquisitionOffset(), -120);
    // The driver keeps these three for itself. The engine still shows 0, so code working on the
    // engine must not expect to find them there.
    EXPECT_EQ(driver.Engine().GetAnalysisLevel(), 0);
    EXPECT_EQ(driver.Engine().GetAcquisitionMode(), 0);
    EXPECT_EQ(driver.Engine().GetAcquisitionOffset(), 0);
}

TEST_F(AutoSearchTest, ForwardsSettingsAndAnswersFromItsCopy)
{
    EXPECT_TRUE(driver.SetPulseWidth(100));
    EXPECT_TRUE(driver.SetAverageCount(64));
    EXPECT_TRUE(driver.SetExtraShortA(-7));
    EXPECT_TRUE(driver.SetAcquisitionParameterMode(1));
    // The code is cut to 37 characters, and driver and engine must end up with the same cut text.
    EXPECT_TRUE(driver.SetUnitCode("OTDR_A with a code longer than thirty-seven characters"));
    EXPECT_EQ(driver.GetPulseWidth(), 100);
    EXPECT_EQ(driver.Engine().GetPulseWidth(), 100);
    EXPECT_EQ(driver.GetAverageCount(), 64);
    EXPECT_EQ(driver.Engine().GetAverageCount(), 64);
    EXPECT_EQ(driver.GetExtraShortA(), -7);
    EXPECT_EQ(driver.GetAcquisitionParameterMode(), 1);
    EXPECT_EQ(std::string(driver.GetUnitCode()).size(), 37u);
    EXPECT_STREQ(driver.GetUnitCode(), driver.Engine().GetUnitCode());
}

TEST_F(AutoSearchTest, ExtraListBeyondItsSixEntriesIsRefused)
{
    EXPECT_TRUE(driver.SetExtraListCount(2));
    EXPECT_TRUE(driver.SetExtraListEntry(1, 12000));
    EXPECT_FALSE(driver.SetExtraListEntry(6, 9000));
    EXPECT_FALSE(driver.SetExtraListCount(7));
    // The refused count of 7 leaves the accepted 2 in place, and the refused entry does not
    // disturb entry 1.
    EXPECT_EQ(driver.GetExtraListCount(), 2);
    EXPECT_EQ(driver.GetExtraListEntry(1), 12000);
    EXPECT_EQ(driver.GetExtraListEntry(6), 0);
    // Entry 5 was not written and reads -1, unlike index 6 outside the list, which reads 0.
    EXPECT_EQ(driver.Engine().GetExtraListEntry(5), -1);
}

TEST_F(AutoSearchTest, SearchEventsAnswersTrueWhenThePassFails)
{
    // No data points: the engine's pass fails at once.
    EXPECT_FALSE(driver.SearchLargeEvents());
    // The answer is true even though the pass failed, so it says nothing about success. A caller
    // has to look at the fibre start, which is still -1.
    EXPECT_TRUE(driver.SearchEvents());
    EXPECT_EQ(driver.GetFiberStartIndex(), -1);
}

TEST_F(AutoSearchTest, FindFiberStartIsNotOffered)
{
    // A usable trace with a launch reflection is loaded, so the -1 below cannot come from missing
    // data.
    Load(SyntheticTrace(2000, 30000, -2).Reflection(0, 8000, 3, 20).Points(), 100, 10000);
    EXPECT_EQ(driver.FindFiberStart(0, 2000), -1);
    EXPECT_EQ(driver.QueryExtensionA(1, 2), -1);
}

TEST_F(AutoSearchTest, ResetClearsSettingsButKeepsTheUnitCode)
{
    driver.SetUnitCode("OTDR_B");
    driver.SetAnalysisLevel(3000);
    // Reset takes this index back to -1 rather than 0, unlike the analysis level.
    driver.SetExtraIndex(7);
    EXPECT_TRUE(driver.Reset());
    EXPECT_EQ(driver.GetAnalysisLevel(), 0);
    EXPECT_EQ(driver.GetExtraIndex(), -1);
    EXPECT_STREQ(driver.GetUnitCode(), "OTDR_B");
}

// ---- The whole search through a trace slot's adapter ----

struct KnownEvent {
    int32_t at;    // the last point before the event
    bool reflective;
};

// Runs the driver the way a trace slot does: the levels and settings go into the waveform, the
// adapter passes them to the driver and starts the search, and the events come back through the
// adapter's collection.
class AutoSearchEndToEndTest : public AutoSearchTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets the shared driver before the adapter is given it.
        AutoSearchTest::SetUp();
        adapter.SetDefaults();
        adapter.AttachWaveform(trace.get());
        adapter.AttachAcquisitionParameter(&parameter);
        adapter.SetSearchEngine(&driver);
    }

    // Runs the search through the adapter and collects what passes its
    // thresholds.
    std::vector<CAutoSearchEventMarker> Search(const std::vector<uint16_t>& levels, int32_t pulse)
    {
        trace->SetDataPointCount(static_cast<int32_t>(levels.size()));
        trace->SetDataPoints(0, static_cast<int32_t>(levels.size()), levels.data());
        trace->SetPulseWidth(pulse);
        trace->SetSamplingInterval(1000);
        trace->SetWavelength(1310);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a vector.
        EXPECT_TRUE(adapter.RunEventSearch());
        std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
        int32_t count = 0;
        adapter.CollectEvents(out.data(), count);
        // A negative count would put the end of the range before its beginning, so it is treated
        // as an empty result.
        return {out.begin(), out.begin() + std::max(count, 0)};
    }

    void ExpectFound(const std::vector<CAutoSearchEventMarker>& found, const KnownEvent& known) const
    {
        const int32_t span = std::max(driver.Engine().GetPulseSpan(), 1);
        // The tolerance grows with the pulse, with at least 5 points: half a span for a
        // reflection, a full one for a loss. With a span of 500 that is 250 and 500 points.
        const int32_t tolerance = known.reflective ? std::max(span / 2, 5) : std::max(span, 5);
        // A reflection may also be reported as the fibre end, since the last known event is both.
        const bool hit = std::any_of(found.begin(), found.end(), [&](const CAutoSearchEventMarker& e) {
            return std::abs(e.GetEventStart() - known.at) <= tolerance &&
                   (!known.reflective || IsReflectiveFoundEvent(e) ||
                    e.GetKind() == CAutoSearchEventMarker::kFiberEnd);
        });
        // Collects each found event as kind@start, so that a failure message shows what was found
        // instead.
        std::string list;
        for (const CAutoSearchEventMarker& e : found) {
            list += " " + std::to_string(e.GetKind()) + "@" + std::to_string(e.GetEventStart());
        }
        EXPECT_TRUE(hit) << (known.reflective ? "reflection" : "loss") << " at " << known.at << " not found;"
                         << list;
    }

    // The adapter holds raw pointers to the trace and the parameter. It is declared after them and
    // is therefore destroyed before them.
    std::unique_ptr<CWaveform> trace = tracetest::MakeTrace(2000);
    CAcquisitionParameter parameter;
    CAutoSearchAdapter adapter;
};

TEST_F(AutoSearchEndToEndTest, FindsEveryEventOfHalfADecibelAndTheEnd)
{
    // Both pulses run on the same driver and trace slot with no reset by the test in between, so
    // the second search must not be disturbed by the first.
    for (const int32_t pulse : {100, 1000}) {
        SCOPED_TRACE(pulse);
        const std::vector<uint16_t> levels = analysistest::FiveEventFiber();
        const auto found = Search(levels, pulse);
        ExpectFound(found, {2000, true});
        ExpectFound(found, {4000, false});
        ExpectFound(found, {6000, false});
        ExpectFound(found, {8000, true});
        ExpectFound(found, {10000, true});
        // Five events are known, so up to three further ones are tolerated.
        EXPECT_LE(found.size(), 8u);
    }
}

} // namespace
