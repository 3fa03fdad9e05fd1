// Holds the results of the three search passes fixed: synthetic traces of
// several lengths and settings run through one search driver in a fixed
// order (longer traces first, so that every pass also meets work memory a
// longer trace left behind), and each pass's whole result is compared with
// the fingerprint recorded from the search as it was first built (the full
// pass's rows re-taken when loss steps came to start where the trace leaves
// its line). A mismatch prints the row to record and the result itself.

#include "analysis/search/AutoSearch.h"

#include "support/analysis/SearchResultText.h"
#include "SyntheticTrace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using analysistest::SyntheticTrace;

struct GoldenSearchCase {
    const char* name;
    std::function<std::vector<uint16_t>()> points;
    int32_t pulse;
    int32_t sampling;
    int32_t wavelength;
    const char* unitCode;
};

struct GoldenSearchRow {
    const char* name;
    int32_t pass;
    uint64_t fingerprint;
};

// A 256,000-point fibre: launch, 20 alternating reflections and losses, an
// end reflection at 200,000 and a noise floor behind it.
std::vector<uint16_t> GoldenLongFiber()
{
    SyntheticTrace trace(256000, 40000, -0.1);
    trace.RoundReflection(0, 15000, 4, 200);
    for (int32_t e = 1; e <= 20; ++e) {
        if (e % 2 == 0) {
            trace.RoundReflection(e * 9000, 3000, 4, 60);
        } else {
            trace.Step(e * 9000, 500);
        }
    }
    return trace.RoundReflection(200000, 8000, 4, 80).Level(200084, 255999, 2000).Noise(30, 5).Points();
}

// No signal before the launch, a saturated launch and a gain.
std::vector<uint16_t> GoldenSaturatedFiber()
{
    return SyntheticTrace(30000, 45000, -0.8)
        .Zero(0, 19)
        .Level(20, 60, 65535)
        .RoundReflection(5000, 6000, 3, 40)
        .Step(9000, -700)
        .Step(15000, 2500)
        .RoundReflection(24000, 9000, 3, 50)
        .Level(24060, 29999, 1500)
        .Noise(40, 11)
        .Points();
}

std::vector<uint16_t> GoldenShortFiber()
{
    return SyntheticTrace(5000, 30000, -2)
        .RoundReflection(0, 8000, 3, 20)
        .Step(1500, 900)
        .RoundReflection(3000, 5000, 3, 20)
        .Level(3030, 4999, 3000)
        .Noise(20, 3)
        .Points();
}

std::vector<uint16_t> GoldenNoise()
{
    return SyntheticTrace(20000, 8000, 0).Noise(2500, 17).Points();
}

std::vector<uint16_t> GoldenTinyFiber()
{
    return SyntheticTrace(40, 20000, -10).RoundReflection(10, 3000, 2, 5).Points();
}

const std::vector<GoldenSearchCase>& GoldenSearchCases()
{
    static const std::vector<GoldenSearchCase> cases{
        {"long-1000ns", GoldenLongFiber, 1000, 10000, 1310, ""},
        {"long-100ns", GoldenLongFiber, 100, 10000, 1310, ""},
        {"long-3ns", GoldenLongFiber, 3, 250, 1550, "OTDR_A"},
        {"saturated-850", GoldenSaturatedFiber, 10, 500, 850, "OTDR_MM"},
        {"noise-1650", GoldenNoise, 100, 2500, 1650, "OTDR_C"},
        {"medium-100ns", analysistest::FiveEventFiber, 100, 1000, 1310, ""},
        {"medium-1000ns-1490", analysistest::FiveEventFiber, 1000, 1000, 1490, "OTDR_B"},
        {"short-20ns-1625", GoldenShortFiber, 20, 2500, 1625, "OTDR_MM2"},
        {"tiny-10ns", GoldenTinyFiber, 10, 1000, 1310, ""},
    };
    return cases;
}

// Each case runs the full pass, the extrema pass, the large-event pass and
// the extrema pass again (it keeps what the pass before it left).
constexpr int32_t kGoldenPassOrder[] = {0, 1, 2, 1};

const std::vector<GoldenSearchRow>& GoldenSearchRows()
{
    static const std::vector<GoldenSearchRow> rows{
        {"long-1000ns", 0, 0x93d92772f0b83893ULL},
        {"long-1000ns", 1, 0xbf7458238173399bULL},
        {"long-1000ns", 2, 0xa4e9adc6fcb88fcbULL},
        {"long-1000ns", 1, 0xbf7458238173399bULL},
        {"long-100ns", 0, 0xe1341ce0f83bb463ULL},
        {"long-100ns", 1, 0xa5941b14b1bee132ULL},
        {"long-100ns", 2, 0xa4e9adc6fcb88fcbULL},
        {"long-100ns", 1, 0xa5941b14b1bee132ULL},
        {"long-3ns", 0, 0xfe363e092202e015ULL},
        {"long-3ns", 1, 0xb021a5373f8ec2a2ULL},
        {"long-3ns", 2, 0xa4e9adc6fcb88fcbULL},
        {"long-3ns", 1, 0xb021a5373f8ec2a2ULL},
        {"saturated-850", 0, 0xe18f68c706fe3b44ULL},
        {"saturated-850", 1, 0xcf0338122902e01eULL},
        {"saturated-850", 2, 0x4247b1b7fb4b0bfaULL},
        {"saturated-850", 1, 0xcf0338122902e01eULL},
        {"noise-1650", 0, 0xd44fe7669297e447ULL},
        {"noise-1650", 1, 0xd44fe7669297e447ULL},
        {"noise-1650", 2, 0xd47857a3cdb0a4a7ULL},
        {"noise-1650", 1, 0xd44fe7669297e447ULL},
        {"medium-100ns", 0, 0x101f36e4c8a3fd5aULL},
        {"medium-100ns", 1, 0xfe867352efcb82c6ULL},
        {"medium-100ns", 2, 0x5274d48386150c04ULL},
        {"medium-100ns", 1, 0xfe867352efcb82c6ULL},
        {"medium-1000ns-1490", 0, 0x7c09c3381d7cf0c1ULL},
        {"medium-1000ns-1490", 1, 0x7bcd5f67a2dc192fULL},
        {"medium-1000ns-1490", 2, 0xb556d2755e16405cULL},
        {"medium-1000ns-1490", 1, 0x7bcd5f67a2dc192fULL},
        {"short-20ns-1625", 0, 0x325c577f9d2ca413ULL},
        {"short-20ns-1625", 1, 0x3e526a91dfb01731ULL},
        {"short-20ns-1625", 2, 0xc60cdfdaff5140b5ULL},
        {"short-20ns-1625", 1, 0x3e526a91dfb01731ULL},
        {"tiny-10ns", 0, 0x779de4cec96471dfULL},
        {"tiny-10ns", 1, 0x45f463be3a8d6b13ULL},
        {"tiny-10ns", 2, 0x88334c5684c4453ULL},
        {"tiny-10ns", 1, 0x45f463be3a8d6b13ULL},
    };
    return rows;
}

TEST(EventSearchGoldenTest, EveryPassKeepsItsRecordedResults)
{
    static const auto driver = std::make_unique<CAutoSearch>();
    const std::vector<GoldenSearchRow>& rows = GoldenSearchRows();
    size_t row = 0;
    for (const GoldenSearchCase& c : GoldenSearchCases()) {
        const std::vector<uint16_t> points = c.points();
        driver->Reset();
        driver->SetUnitCode(c.unitCode);
        driver->SetDataPoints(points.data());
        driver->SetDataPointCount(static_cast<int32_t>(points.size()));
        driver->SetWavelength(c.wavelength);
        driver->SetBackscatterCoefficient(-80000);
        driver->SetPulseWidth(c.pulse);
        driver->SetSamplingInterval(c.sampling);
        for (const int32_t pass : kGoldenPassOrder) {
            const bool answer = pass == 0   ? driver->SearchEvents()
                                : pass == 1 ? driver->SearchEventsByExtrema()
                                            : driver->SearchLargeEvents();
            const std::string text = analysistest::DescribeSearchResult(*driver, answer);
            const uint64_t fingerprint = analysistest::SearchResultFingerprint(text);
            const bool recorded = row < rows.size() && std::string(rows[row].name) == c.name &&
                                  rows[row].pass == pass && rows[row].fingerprint == fingerprint;
            EXPECT_TRUE(recorded) << "row " << row << " differs; the search gave\n        {\"" << c.name << "\", "
                                  << pass << ", 0x" << std::hex << fingerprint << std::dec << "ULL},\n"
                                  << text;
            ++row;
        }
        driver->SetDataPoints(nullptr);
        driver->SetDataPointCount(0);
    }
    EXPECT_EQ(row, rows.size());
}

} // namespace
