/*
 * Builds synthetic traces and checks where a trace is taken as settled after a pulse, and which
 * sample ranges are derived from that. The pulse width and resolution give a number of samples per
 * pulse, and the settle search measures its distances from the event in that number.
 * ComputeAnalysisRange takes its end from the settle search unless a marker fixes it, so its table
 * depends on the result for a flat trace. The search window is computed separately, from its own
 * parameters and a class number.
 */
#include "platform/values/SettleSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumidoc::values {
namespace {

// Pulse 100 ns at resolution 30 (searched at 300): 160 samples per pulse.
constexpr int32_t kPulse = 100;
constexpr int32_t kResolution = 30;
// Samples at or below this level count as noise in the tables here; the generated traces stay
// above it unless a test lowers a sample on purpose.
constexpr int32_t kSettleThreshold = 1000;
constexpr int32_t kStart = 100;     // the event
constexpr int32_t kRiseEnd = 340;   // start + 1.5 pulses
constexpr int32_t kSettleFrom = 420; // start + 2 pulses
constexpr int32_t kLimit = 740;     // start + 4 pulses

TEST(SettleSearchTest, SamplesPerPulse)
{
    struct Case {
        int32_t pulseWidth, resolution, samples;
    };
    // Neighbouring rows sit on either side of a resolution limit: pulse 10 drops from 128 to 64
    // samples between 312 and 313, and pulse 400 from 20 to 10 just above 10000. Pulse 1000 stays
    // at 8, the lowest count in the table, on both sides of 80000.
    const Case cases[] = {
        {100, 300, 160},   {2000, 100, 10000}, {10, 312, 128},   {10, 313, 64},     {1000, 80000, 8},
        {1000, 80001, 8},  {800, 20000, 16},   {1, 1, 128},      {1001, 100000, 8}, {5000, 250, 10000},
        {400, 10000, 20},  {400, 10001, 10}, {200, 2500, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PulseWidthToSampleCount(c.pulseWidth, c.resolution), c.samples) << c.pulseWidth << "/" << c.resolution;
    }
}

std::vector<uint16_t> FlatTrace(size_t count)
{
    // The level leaves room for a rise of 10000 within 16 bits and is far above the noise
    // threshold.
    return std::vector<uint16_t>(count, 20000);
}

// A reflection at the start and a rise of the given height at sample 150.
std::vector<uint16_t> RisingTrace(size_t count, uint16_t rise)
{
    std::vector<uint16_t> s = FlatTrace(count);
    // Sample 150 lies between the event at 100 and the rise end at 340, where the search looks for
    // a rise. 1000 units are 1 dB.
    s[150] = static_cast<uint16_t>(20000 + rise);
    return s;
}

// After the rise, a slope of step per sample from 420 to settleAt, then flat.
std::vector<uint16_t> SlopingTrace(uint16_t top, int32_t step, int32_t settleAt)
{
    std::vector<uint16_t> s = RisingTrace(2000, 10000);
    for (int32_t k = kSettleFrom; k < 2000; ++k) {
        // Capping k at settleAt holds the level once the slope ends: top 30000, step 20 and
        // settleAt 600 leave 30000 - 20 * 180 = 26400 from there on.
        const int32_t level = top - step * (std::min(k, settleAt) - kSettleFrom);
        // A long steep slope would go below 0 and wrap in the unsigned type. The floor of 2000
        // also keeps the slope from being mistaken for noise.
        s[k] = static_cast<uint16_t>(std::max(level, 2000));
    }
    return s;
}

TEST(SettleSearchTest, WhereTheTraceSettles)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> samples;
        int32_t settled;
    };
    std::vector<uint16_t> noise = SlopingTrace(30000, 20, 600);
    // A dropout on the slope: the search is expected to stop at this sample, well before the slope
    // flattens.
    noise[450] = 0;
    std::vector<uint16_t> quietStart = RisingTrace(2000, 10000);
    // Puts a sample exactly at the threshold on the first index the search examines.
    quietStart[kSettleFrom] = kSettleThreshold;
    // Without a rise of at least 500 the result is the rise end, 340; with one, the search runs
    // from 420 to the limit at 740. On the slope ending at 600 it gives 576, where the level has
    // 24 * 20 = 480 left to fall; at 575 it would still be 500. A trace that ends before the
    // searched part gives its last index, so 300 samples give 299.
    const Case cases[] = {
        {"no rise", FlatTrace(2000), kRiseEnd},
        {"rise below 0.5 dB", RisingTrace(2000, 499), kRiseEnd},
        {"rise of 0.5 dB", RisingTrace(2000, 500), kSettleFrom},
        {"rise of 0.999 dB", RisingTrace(2000, 999), kSettleFrom}, // not 0 dB by integer division
        {"slope flattening at 600", SlopingTrace(30000, 20, 600), 576},
        {"noise in the window", noise, 450},
        {"never settles", SlopingTrace(60000, 50, 2000), kLimit},
        {"noise at two pulses", quietStart, kSettleFrom},
        {"trace ends before the rise end", RisingTrace(300, 10000), 299},
        {"trace ends before two pulses", RisingTrace(400, 10000), 399},
        {"window beyond the trace", RisingTrace(500, 10000), kSettleFrom},
    };
    for (const Case& c : cases) {
        const auto count = static_cast<int32_t>(c.samples.size());
        EXPECT_EQ(FindSettledIndexAfterPulse(c.samples.data(), count, kPulse, kResolution, kSettleThreshold, kStart),
                  c.settled)
            << c.name;
    }
}

TEST(SettleSearchTest, BadArgumentsGiveMinusOne)
{
    const std::vector<uint16_t> s = FlatTrace(1000);
    struct Case {
        const uint16_t* samples;
        int32_t count, pulseWidth, resolution, threshold, index;
    };
    // Each row spoils one argument. An index equal to the sample count is already outside the
    // trace.
    const Case cases[] = {
        {nullptr, 1000, 100, 30, 0, 5}, {s.data(), 0, 100, 30, 0, 5},  {s.data(), 1000, 0, 30, 0, 5},
        {s.data(), 1000, 100, 0, 0, 5}, {s.data(), 1000, 100, 30, -1, 5}, {s.data(), 1000, 100, 30, 0, -1},
        {s.data(), 1000, 100, 30, 0, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSettledIndexAfterPulse(c.samples, c.count, c.pulseWidth, c.resolution, c.threshold, c.index), -1);
    }
}

TEST(SettleSearchTest, SearchWindow)
{
    // b = 7600, c / d = 1 / 1000: class 0 gives a half width of 777 samples,
    // class 6 one of 80.
    struct Case {
        int32_t a, b, c, d, count, k, first, last;
        bool ok;
        int32_t start, end;
    };
    // The window reaches the half width to both sides of first, 1000 - 777 = 223 to 1777, and is
    // cut to the trace: 0 at the left, count - 1 = 1199 at the right. It never ends before last,
    // so first 100 with last 1100 ends at 1100 and not at 877. Classes run from 0 to 6, and last
    // must be above first and below count.
    const Case cases[] = {
        {0, 7600, 1, 1000, 5000, 0, 1000, 1001, true, 223, 1777},
        {0, 7600, 1, 1000, 5000, 6, 1000, 1001, true, 920, 1080},
        {0, 7600, 1, 1000, 5000, 0, 100, 101, true, 0, 877},
        {0, 7600, 1, 1000, 1200, 0, 1000, 1001, true, 223, 1199},
        {0, 7600, 1, 1000, 5000, 0, 100, 1100, true, 0, 1100},
        {0, 7600, 1, 1000, 5000, -1, 1000, 1001, false, -1, -1}, // class below 0
        {0, 7600, 1, 1000, 5000, 7, 1000, 1001, false, -1, -1},
        {-1, 7600, 1, 1000, 5000, 0, 1000, 1001, false, -1, -1},
        {0, 0, 1, 1000, 5000, 0, 1000, 1001, false, -1, -1},
        {0, 7600, 0, 1000, 5000, 0, 1000, 1001, false, -1, -1},
        {0, 7600, 1, 0, 5000, 0, 1000, 1001, false, -1, -1},
        {0, 7600, 1, 1000, 5000, 0, 1001, 1001, false, -1, -1},
        {0, 7600, 1, 1000, 5000, 0, 1000, 5000, false, -1, -1},
        {0, 7600, 1, 1000, 5000, 0, -1, 1001, false, -1, -1},
    };
    for (const Case& c : cases) {
        // Differs from the -1 that a rejected call must store in both outputs.
        int32_t start = 0;
        int32_t end = 0;
        EXPECT_EQ(ComputeSearchWindow(c.a, c.b, c.c, c.d, c.count, c.k, c.first, c.last, &start, &end), c.ok)
            << "k " << c.k << " first " << c.first;
        EXPECT_EQ(start, c.start) << "k " << c.k << " first " << c.first;
        EXPECT_EQ(end, c.end) << "k " << c.k << " first " << c.first;
    }
}

// Stands in for the marker set of an analysis: a marker is set when the map holds it, and an unset
// one has index -1.
class FakeMarkers final : public IAnalysisMarkerSet {
public:
    explicit FakeMarkers(std::map<int32_t, int32_t> markers) : markers_(std::move(markers)) {}
    bool IsMarkerSet(int32_t marker) const override { return markers_.count(marker) != 0; }
    int32_t GetMarkerIndex(int32_t marker) const override
    {
        const auto found = markers_.find(marker);
        return found != markers_.end() ? found->second : -1;
    }

private:
    std::map<int32_t, int32_t> markers_;
};

TEST(SettleSearchTest, AnalysisRange)
{
    const std::vector<uint16_t> flat = FlatTrace(2000); // settles at 340 after 100
    struct Case {
        const char* name;
        int32_t start;
        std::map<int32_t, int32_t> markers;
        bool withMarkers;
        bool ok;
        AnalysisRange range;
    };
    // The left edge mirrors the end about the start, and the right edge lies as far behind the end
    // as the left edge lies before the start. Start 100 and end 340 give left -140, cut to 0, and
    // right 340 + 100 = 440. The start comes either from the argument or, when that is -1, from
    // marker 3; giving both fails. The edges must keep the order left, start, end, right.
    const Case cases[] = {
        {"settle search, mirrored edges", kStart, {}, false, true, {0, 100, 340, 440}},
        {"start from marker 3, end at marker 4", -1, {{3, 100}, {4, 200}}, true, true, {0, 100, 200, 300}},
        {"marker 0 is the left edge", -1, {{3, 100}, {4, 200}, {0, 50}}, true, true, {50, 100, 200, 250}},
        {"marker 5 lowers the end", -1, {{3, 100}, {5, 150}}, true, true, {50, 100, 150, 150}},
        {"marker 5 above the settled end", -1, {{3, 100}, {5, 900}}, true, true, {0, 100, 340, 900}},
        {"right edge within the trace", -1, {{3, 1800}, {4, 1900}}, true, true, {1700, 1800, 1900, 1999}},
        {"start with markers", kStart, {{3, 100}}, true, false, {}},
        {"no start and no markers", -1, {}, false, false, {}},
        {"markers without marker 3", -1, {{4, 200}}, true, false, {}},
        {"marker 4 before the start", -1, {{3, 100}, {4, 99}}, true, false, {}},
        {"marker 0 after the start", -1, {{3, 100}, {0, 101}}, true, false, {}},
        {"marker 5 before marker 4", -1, {{3, 100}, {4, 200}, {5, 150}}, true, false, {}},
    };
    for (const Case& c : cases) {
        FakeMarkers markers(c.markers);
        // The failing rows expect a default AnalysisRange, so a failed call has to overwrite these
        // values too.
        AnalysisRange range{7, 7, 7, 7};
        EXPECT_EQ(ComputeAnalysisRange(c.start, c.withMarkers ? &markers : nullptr, flat.data(), 2000, kPulse,
                                       kResolution, kSettleThreshold, &range),
                  c.ok)
            << c.name;
        EXPECT_EQ(range.left, c.range.left) << c.name;
        EXPECT_EQ(range.start, c.range.start) << c.name;
        EXPECT_EQ(range.end, c.range.end) << c.name;
        EXPECT_EQ(range.right, c.range.right) << c.name;
    }
    AnalysisRange range;
    // Without marker 4 the end needs the settle search, so its bad arguments make the whole range
    // fail.
    EXPECT_FALSE(ComputeAnalysisRange(kStart, nullptr, nullptr, 2000, kPulse, kResolution, kSettleThreshold, &range));
    EXPECT_FALSE(ComputeAnalysisRange(kStart, nullptr, flat.data(), 2000, kPulse, kResolution, -1, &range));
    EXPECT_FALSE(ComputeAnalysisRange(kStart, nullptr, flat.data(), 0, kPulse, kResolution, kSettleThreshold, &range));
}

} // namespace
} // namespace lumidoc::values
