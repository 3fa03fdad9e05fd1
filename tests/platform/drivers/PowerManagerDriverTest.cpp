#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/PowerManagerDriver.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <vector>

namespace {

using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;
using lumidoc::drivers::test::RunBody;

int32_t PowerAnswer(int32_t code, int32_t* word)
{
    Block block{-99};
    const int32_t result = Control("POWMGR_DRV", code, block, "r");
    *word = block.Get(0);
    return result;
}

class PowerManagerTest : public KernelTest {};

TEST_F(PowerManagerTest, AnswersFromTheRecord)
{
    struct Case {
        int32_t code;
        int32_t result;
        int32_t word;
    };
    const Case zeros[] = {{112, 0, 1}, {53, 0, 0}, {64, 0, 3000}, {80, 0, 0},
                          {208, 0, 0}, {209, 0, 0}, {210, 0, 0}, {224, -1, -99}};
    for (const Case& c : zeros) {
        SCOPED_TRACE(c.code);
        int32_t word = 0;
        EXPECT_EQ(PowerAnswer(c.code, &word), c.result);
        EXPECT_EQ(word, c.word);
    }

    PowerManagerRecord* record = GetPowerManagerRecord();
    StoreRecordField(record->inputLevel, 2.5);
    StoreRecordField(record->batteryLevel, -1.2345);
    StoreRecordField(record->temperatureScale, 3.14159);
    StoreRecordField(record->value, 17);
    StoreRecordField(record->status, 0x8001u);
    ReleasePowerManagerRecord();
    const Case changed[] = {{64, 0, 2500}, {80, 0, -1234}, {209, 0, 31415},
                            {208, 0, 17},  {210, 0, 0x8001}};
    for (const Case& c : changed) {
        SCOPED_TRACE(c.code);
        int32_t word = 0;
        EXPECT_EQ(PowerAnswer(c.code, &word), c.result);
        EXPECT_EQ(word, c.word);
    }
    *GetPowerManagerRecord() = PowerManagerRecord{};
    ReleasePowerManagerRecord();

    int32_t supply = -1;
    EXPECT_EQ(SetSupplyState(1), 0);
    EXPECT_EQ(PowerAnswer(53, &supply), 0);
    EXPECT_EQ(supply, 1);
    EXPECT_EQ(SetSupplyState(0), 0);
}

TEST_F(PowerManagerTest, RecordHandlesAreNotLeftOpen)
{
    // Unpaired calls (as from several threads at once) leave one handle at most.
    for (int i = 0; i < 3 * kOsDataAreaHandles; ++i) {
        GetPowerManagerRecord();
    }
    ReleasePowerManagerRecord();
    std::set<int32_t> indexes;
    std::vector<int32_t> handles;
    for (int32_t i = 0; i < kOsDataAreaHandles; ++i) {
        const int32_t handle = OsOpenDataArea("POWMGR_DATA", "r");
        ASSERT_GT(handle, 0);
        indexes.insert(handle & 0xFFFF);
        handles.push_back(handle);
    }
    EXPECT_EQ(indexes.size(), static_cast<size_t>(kOsDataAreaHandles));
    for (const int32_t handle : handles) {
        OsCloseDataArea(handle);
    }
}

TEST_F(PowerManagerTest, LedWordFollowsTheOutput)
{
    for (const int32_t output : {0, 1}) {
        Block block{output};
        EXPECT_EQ(Control("POWMGR_DRV", 192, block, "w"), -1);
        const int32_t handle = OsOpenDataArea("LED_DATA", "r");
        int32_t words[2] = {};
        ASSERT_EQ(OsReadDataArea(handle, words, sizeof words), 0);
        OsCloseDataArea(handle);
        EXPECT_EQ(words[1], 1 - output);
    }
}

// The kernel's own tests reattach entry 48, so these run in a fresh process.
TEST_F(PowerManagerTest, ShellInterruptRunsThePowerOffRoutine)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        static std::atomic<int32_t> calls{0};
        static std::atomic<int32_t> argument{-1};
        RaisePowerOffInterrupt(); // no routine yet: nothing happens
        Block routine;
        routine.SetAddress(0, reinterpret_cast<void*>(+[](int32_t value) {
            argument = value;
            ++calls;
        }));
        EXPECT_EQ(Control("POWMGR_DRV", 49, routine, "w"), -1);
        RaisePowerOffInterrupt();
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(argument.load(), 0);
    }));
}

TEST_F(PowerManagerTest, PowerOffEndsTheProcessWithCodeZeroAfterFlushing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Fully buffered: the text reaches the parent only if flushed.
            static char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::fputs("flushed before the end", stderr);
            const int32_t handle = OsOpenDevice("POWMGR_DRV", "a");
            Block block{1};
            OsIoctlDevice(handle, 48, block.data());
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "flushed before the end");
}

} // namespace
