// The WAVedata branch through the exchange and the real tree: the point
// lists of the transfer window, the drawn levels with their gaps filled, the
// old-type blocks and the acquisition semaphore around them.

#include "support/remote/core/ExchangeTestRig.h"
#include "FakeInstrumentServices.h"

#include "params/GramAreaId.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteWaitLimit.h"
#include "remote/tree/WavedataCommandExecutors.h"
#include "trace/model/Waveform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace remote_core_test;

std::string Words(const std::vector<int32_t>& values)
{
    std::string bytes;
    for (const int32_t value : values) {
        const auto word = static_cast<uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>(word >> shift);
        }
    }
    return bytes;
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

class WavedataCommandsTest : public ::testing::Test {
protected:
    WavedataCommandsTest()
    {
        gate.values[{kAreaMenu, 21, 0}] = 1; // in OTDR: the guard switches nothing
        trace.Clear();
        services.acqTrace = &trace;
    }
    ~WavedataCommandsTest() override { SetRemoteWaitLimit(0); }

    // A trace of the points 1000, 2000, ... (n points).
    void LoadTrace(int32_t n, uint16_t step = 1000)
    {
        std::vector<uint16_t> points;
        for (int32_t i = 0; i < n; ++i) {
            points.push_back(static_cast<uint16_t>((i + 1) * step));
        }
        trace.SetDataPointCount(n);
        trace.SetDataPoints(0, n, points.data());
    }
    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }

    ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    FakeGate gate;
    remote_tree_test::FakeInstrumentServices services;
    CWaveform trace;
};

// The transfer window outlives messages: these run in order in one test.
TEST_F(WavedataCommandsTest, TransferWindowAndPointLists)
{
    // No data in the trace in use (and no trace at all) reads as no points.
    for (IWaveform* inUse : {static_cast<IWaveform*>(&trace), static_cast<IWaveform*>(nullptr)}) {
        services.acqTrace = inUse;
        EXPECT_EQ(Exchange("WAV:LENG?"), ":WAV:LENG 0\n");
        EXPECT_EQ(Exchange("WAV:SEND:BIN?"), "#10\n");
        EXPECT_EQ(Exchange("WAV:SEND:ASC?"), "\n");
        EXPECT_EQ(Exchange("WAV:OLDT:SEND?"), "#10\n\n");
        EXPECT_EQ(services.semaphoreHeld, 0);
    }
    services.acqTrace = &trace;
    EXPECT_EQ(Exchange("WAV:SEND:STAR?"), ":WAV:SEND:STAR 0.0000000E+00\n") << "nothing set yet";

    LoadTrace(20);
    EXPECT_EQ(Exchange("WAV:LENG?"), ":WAV:LENG 20\n");
    EXPECT_EQ(Exchange("WAV:SEND:SIZE?"), ":WAV:SEND:SIZE 20\n") << "all points until a count is set";

    // The distance of sample index 5 selects point 5: the list begins at
    // index 4 while STARt? reports the distance of index 5.
    EXPECT_EQ(Exchange("WAV:SEND:STAR 5;SIZE 3;:WAV:SEND:ASC?"), "5.000,6.000,7.000\n");
    EXPECT_EQ(Exchange("WAV:SEND:STAR?"), ":WAV:SEND:STAR 5.0000000E+00\n");
    EXPECT_EQ(Exchange("WAV:SEND:BIN?"), "#212" + Words({5000, 6000, 7000}) + "\n");

    // Counts: 0 and negative store 1, beyond the points left the points left.
    EXPECT_EQ(Exchange("WAV:SEND:SIZE 0;SIZE?"), ":WAV:SEND:SIZE 1\n");
    EXPECT_EQ(Exchange("WAV:SEND:SIZE -4;SIZE?"), ":WAV:SEND:SIZE 1\n");
    EXPECT_EQ(Exchange("WAV:SEND:SIZE 100;SIZE?"), ":WAV:SEND:SIZE 16\n");
    // A distance outside the trace and distance 0 both select point 1.
    EXPECT_EQ(Exchange("WAV:SEND:STAR 500;SIZE 2;:WAV:SEND:ASC?"), "1.000,2.000\n");
    EXPECT_EQ(Exchange("WAV:SEND:STAR 0;SIZE 10;:WAV:SEND:BIN?"),
              "#240" + Words({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}) + "\n");

    // A shorter trace leaves the start beyond its end: no points.
    EXPECT_EQ(Exchange("WAV:SEND:STAR 15;SIZE 2"), "");
    LoadTrace(10);
    EXPECT_EQ(Exchange("WAV:SEND:SIZE?"), ":WAV:SEND:SIZE -4\n");
    EXPECT_EQ(Exchange("WAV:SEND:BIN?"), "#10\n");
    EXPECT_EQ(Exchange("WAV:SEND:ASC?"), "\n");

    // 65535 (no value) in every form; the old type sends every point.
    const uint16_t noValue[] = {65535, 8};
    trace.SetDataPoints(0, 2, noValue);
    EXPECT_EQ(Exchange("WAV:SEND:STAR 0;SIZE 1;:WAV:SEND:ASC?"), "65.535\n");
    EXPECT_EQ(Exchange("WAV:SEND:BIN?"), "#14" + Words({65535}) + "\n");
    const std::string old = Exchange("WAV:OLDT:SEND?");
    EXPECT_EQ(old.substr(0, 12), "#240" + Words({16383, 2}));
    EXPECT_EQ(old.size(), 4u + 40u + 2u) << "the block, its line feed and the terminator";
    EXPECT_EQ(services.semaphoreHeld, 0);

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"WAV:SEND:STAR 1,2", 108}, {"WAV:SEND:STAR", 109}, {"WAV:SEND:SIZE", 109},
        {"WAV:SEND:ASC", 113},      {"WAV:LENG", 113},      {"WAV:DISP:SEND:BIN", 113},
        {"WAV:SEND:STAR? 1", 108},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

TEST_F(WavedataCommandsTest, DrawnLevelsWithGapsFilled)
{
    // Nothing drawn: -1 everywhere, 0 in the old type.
    services.drawnLevels.assign(800, -1);
    EXPECT_EQ(Exchange("WAV:DISP:SEND:ASC?"), "-0.001" + Repeated(",-0.001", 799) + "\n");
    EXPECT_EQ(Exchange("WAV:DISP:SEND:BIN?"), "#43200" + Repeated(Words({-1}), 800) + "\n");
    EXPECT_EQ(Exchange("WAV:OLDT:DISP:SEND?"), "#42000" + Repeated(Words({0}), 500) + "\n\n");

    // Gaps: the ends take the nearest drawn level, a gap lies on the line.
    services.drawnLevels.assign(800, -1);
    services.drawnLevels[3] = 0;
    services.drawnLevels[7] = 10000;
    services.drawnLevels[9] = -2000;
    const std::string ascii = Exchange("WAV:DISP:SEND:ASC?");
    const std::string filled = "0.000,0.000,0.000,0.000,2.500,5.000,7.500,10.000,4.000,-2.000,-2.000,";
    EXPECT_EQ(ascii.substr(0, filled.size()), filled);
    EXPECT_EQ(ascii.size(), filled.size() + 789 * 7) << "-2.000 to the last column, commas between, and the terminator";
    const std::string binary = Exchange("WAV:DISP:SEND:BIN?");
    EXPECT_EQ(binary.substr(6, 40), Words({0, 0, 0, 0, 2500, 5000, 7500, 10000, 4000, -2000}));
    const std::string old = Exchange("WAV:OLDT:DISP:SEND?");
    EXPECT_EQ(old.substr(6, 40), Words({0, 0, 0, 0, 0, 0, 0, 2500, 0, -500}));

    // A viewer that cannot copy its levels.
    services.levelsCopyable = false;
    EXPECT_EQ(ErrorOf("WAV:DISP:SEND:ASC?"), 420);
    EXPECT_EQ(ErrorOf("WAV:DISP:SEND:BIN?"), 420);
    EXPECT_EQ(ErrorOf("WAV:OLDT:DISP:SEND?"), 420);
    EXPECT_EQ(services.semaphoreHeld, 0);
}

TEST_F(WavedataCommandsTest, SemaphoreThatIsNotGivenEndsTheQueryWith200)
{
    LoadTrace(4);
    services.semaphoreFree = false;
    for (const char* query : {"WAV:SEND:ASC?", "WAV:SEND:BIN?", "WAV:DISP:SEND:ASC?", "WAV:DISP:SEND:BIN?",
                              "WAV:OLDT:SEND?"}) {
        EXPECT_EQ(ErrorOf(query), 200) << query;
    }
    EXPECT_EQ(Exchange("WAV:LENG?"), ":WAV:LENG 4\n") << "read without the semaphore";
    services.semaphoreFree = true;
    EXPECT_EQ(Exchange("WAV:SEND:STAR 0;SIZE 1;:WAV:SEND:ASC?"), "1.000\n");
}

TEST(WavedataGapFillingTest, GapsBetweenLevelsLieOnTheLineFromTheColumnBefore)
{
    const int32_t columns[] = {0, 1, 2, 3, 4, 5, 6};
    struct Case {
        std::vector<int32_t> levels;
        std::vector<int32_t> filled;
    };
    const Case cases[] = {
        {{0, -1, -1, -1, 10}, {0, 2, 4, 7, 10}},
        {{-1, -1, 5, -1, -1}, {5, 5, 5, 5, 5}},
        {{-1, -1, -1}, {-1, -1, -1}},
        {{-10, -1, 10}, {-10, 0, 10}},
        {{3, -1, -1, -1, -1, -1, 9}, {3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> levels = c.levels;
        const auto n = static_cast<int32_t>(levels.size());
        for (int32_t i = 0; i < n; ++i) {
            levels[static_cast<size_t>(i)] = InterpolateColumnLevel(i, columns, levels.data(), n, -1);
        }
        EXPECT_EQ(levels, c.filled);
    }
}

} // namespace
