/*
 * Checks the trace output path and the start-up init table. A capturing function stands in as the
 * output and collects each line, so the tests see exactly what gets through the enable word and
 * the length limit. Output and enable word outlast a test, so the fixture sets both before each
 * one and resets them afterwards.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> traced;

void Capture(const char* text)
{
    traced.emplace_back(text);
}

class TraceTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        traced.clear();
        OsSetTraceOutput(Capture);
        OsEnableTrace(1);
    }
    void TearDown() override
    {
        OsEnableTrace(1);
        OsRunInitTable(nullptr, 0); // puts back the system's silent output
    }
};

TEST_F(TraceTest, LinesReachTheOutputOnlyWhenEnabled)
{
    EXPECT_EQ(OsTracePrintf("%d: %s", 60, "SyncTask"), 0);
    EXPECT_EQ(traced, std::vector<std::string>{"60: SyncTask"});

    // Only the value 1 enables output. Other words are stored and read back as given, so 2 returns
    // as 2 but still hides the line.
    for (const int32_t word : {0, 2, -1}) {
        SCOPED_TRACE(word);
        traced.clear();
        ASSERT_EQ(OsEnableTrace(word), 0);
        int32_t enable = 99;
        EXPECT_EQ(OsGetTraceEnable(&enable), 0);
        EXPECT_EQ(enable, word);
        EXPECT_EQ(OsTracePrintf("hidden"), 0);
        EXPECT_TRUE(traced.empty());
    }

    OsEnableTrace(1);
    traced.clear();
    OsSetTraceOutput(nullptr);
    EXPECT_EQ(OsTracePrintf("nowhere"), 0);
    EXPECT_TRUE(traced.empty());
    EXPECT_EQ(OsSetTraceOption(3), 0);
}

TEST_F(TraceTest, LongLinesAreCutAt255Characters)
{
    // The 45 characters over the limit are dropped without an error result.
    const std::string line(300, 'x');
    EXPECT_EQ(OsTracePrintf("%s", line.c_str()), 0);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0], std::string(255, 'x'));
}

TEST_F(TraceTest, InitTableRegistersTheSilentOutput)
{
    // Even an empty table replaces the capturing output.
    EXPECT_EQ(OsRunInitTable(nullptr, 0), 0);
    OsTracePrintf("after start-up");
    EXPECT_TRUE(traced.empty());
}

std::string calls;
int32_t InitA() { calls += 'A'; return -5; }
int32_t InitB() { calls += 'B'; return 7; }
int32_t InitC() { calls += 'C'; return -3; }
int32_t InitD() { calls += 'D'; return 0; }

TEST_F(TraceTest, InitTableRunsEveryEntryAndKeepsTheLastResult)
{
    const OsInitEntry table[] = {
        {"A", InitA}, {"none", nullptr}, {"B", InitB}, {"C", InitC}, {"D", InitD}, {"tail", nullptr},
    };
    struct Case {
        int32_t count;
        const char* called;
        int32_t result;
    };
    // Null functions are skipped and leave the result alone: count 2 keeps A's -5. A negative
    // result does not stop the run: count 4 calls A, B and C and returns C's -3.
    const Case cases[] = {
        {0, "", 0},      {-1, "", 0},    {1, "A", -5},    {2, "A", -5},
        {3, "AB", 7},    {4, "ABC", -3}, {5, "ABCD", 0},  {6, "ABCD", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        calls.clear();
        EXPECT_EQ(OsRunInitTable(table, c.count), c.result);
        EXPECT_EQ(calls, c.called);
    }
}

} // namespace
