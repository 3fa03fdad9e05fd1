#include "params/PowerMeterLog.h"
#include "params/PowerMeterSteps.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

TEST(PowerMeterLogTest, CountStopsAtTheMeasurementNumberAndTheCapacity)
{
    auto log = std::make_unique<PowerMeterLog>();
    EXPECT_EQ(log->GetPowerMeterLogInterval(), 1000u);
    EXPECT_EQ(log->GetPowerMeterLogCount(), 10u);
    for (int32_t i = 1; i <= 15; ++i) {
        EXPECT_EQ(log->AppendPowerMeterLogValue(i), i <= 10 ? i : 10);
    }
    EXPECT_EQ(log->Record().count, 10u);
    EXPECT_EQ(log->Record().values[9], 10);
    EXPECT_EQ(log->Record().values[10], 15); // the held position takes each later value
    EXPECT_EQ(log->Record().values[11], 0);

    log->SetPowerMeterLogCount(100000);
    log->ClearPowerMeterLogValues();
    for (uint32_t i = 0; i < kPowerMeterLogCapacity - 1; ++i) {
        log->AppendPowerMeterLogValue(1);
    }
    EXPECT_EQ(log->AppendPowerMeterLogValue(2), static_cast<int32_t>(kPowerMeterLogCapacity));
    EXPECT_EQ(log->AppendPowerMeterLogValue(3), -1);
    EXPECT_EQ(log->Record().count, kPowerMeterLogCapacity);
    EXPECT_EQ(log->Record().values[kPowerMeterLogCapacity - 1], 2);

    const auto before = static_cast<int64_t>(std::time(nullptr));
    log->StartPowerMeterLog();
    const auto after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_EQ(log->Record().count, 0u);
    EXPECT_GE(log->GetPowerLogStartTime(), before);
    EXPECT_LE(log->GetPowerLogStartTime(), after);
    EXPECT_EQ(log->GetPowerLogStartTime(), log->Record().startTime);
    log->ResetPowerMeterLog();
    EXPECT_EQ(log->GetPowerLogStartTime(), 0);
    EXPECT_EQ(log->GetPowerMeterLogCount(), 10u);
}

TEST(PowerMeterLogTest, StepTablesMapBothWays)
{
    struct Case {
        int32_t index;
        int32_t value;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 5}, Case{3, 10}, Case{4, 20}, Case{5, 50}}) {
        EXPECT_EQ(MapStepIndexToValue(c.index), c.value);
        EXPECT_EQ(MapStepValueToIndex(c.value), c.index);
    }
    EXPECT_EQ(MapStepIndexToValue(0), 1);
    EXPECT_EQ(MapStepIndexToValue(6), 1);
    EXPECT_EQ(MapStepValueToIndex(7), 0);
    EXPECT_EQ(MapStepValueToIndex(1), 0);
}

} // namespace
