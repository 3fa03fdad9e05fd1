// The display kind's PowerMeter, OpticalPowerMeterNotify and PowerMonitor
// grams over recording roots: the reading and memory screens, the memory
// tick, the measurable range, the log's level fit and the notifications.

#include "RecordingDisplayWorld.h"

#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class PowerMeterDisplayGramsTest : public RecordingDisplayTest {
protected:
    void TearDown() override
    {
        // The detector table is shared outside the fixture, so the types set by the range test are
        // reset here for the tests that follow.
        GetPowerMeterDetectorTable().ResetDetectorTypes();
        RecordingDisplayTest::TearDown();
    }
    RecordingPowerMeterRoot& PowerMeterRoot()
    {
        return *static_cast<RecordingPowerMeterRoot*>(Manager().GetPowerMeterRoot());
    }
    int32_t Get(int32_t area, uint16_t function, uint32_t index = 255)
    {
        // The cast makes limits such as -70000 compare as signed numbers.
        return static_cast<int32_t>(GetOn(*gram_, area, function, index));
    }
    // Two memory ticks bring the process-wide position counts back to 0.
    void SettleMemoryTicks()
    {
        Set(kAreaPowerMeter, 94, 0);
        Set(kAreaPowerMeter, 94, 0);
    }
    // Exact match anywhere in the log, for checks where other events may be present. The log is
    // copied first so that both iterators belong to the same vector.
    bool Saw(const std::string& event) const
    {
        const std::vector<std::string> log = Events();
        return std::find(log.begin(), log.end(), event) != log.end();
    }
};

TEST_F(PowerMeterDisplayGramsTest, WavelengthRewritesTheMemoryHeadersOnEveryScreen)
{
    ShowMenu(2);
    // Menu function 2 redraws the whole Otdr root, 5 only the reading panel; the memory headers
    // follow on both.
    EXPECT_EQ(Set(kAreaPowerMeter, 6, 3, 0), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw", "Memory.ShowWavelengthHeaders"}));
    EXPECT_TRUE(Refreshed());

    ShowMenu(5);
    EXPECT_EQ(Set(kAreaPowerMeter, 6, 3, 0), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.RedrawReadingPanel", "Memory.ShowWavelengthHeaders"}));
}

TEST_F(PowerMeterDisplayGramsTest, MemoryTickRedrawsTheHistoryOnceThePositionStaysPut)
{
    ShowMenu(5);
    // The position counts outlive a test, so they are brought to 0 before the ticks are counted.
    SettleMemoryTicks();
    ASSERT_EQ(Set(kAreaPowerMeter, 40, 1), 0);
    EXPECT_EQ(Events(), (Log{"Memory.MarkCurrentNumber", "Memory.UpdateScrollBar", "Memory.RedrawNumberArea",
                             "Memory.Redraw"}));
    // After this change the first tick holds the redraw back, the second finds the position
    // unchanged and redraws the history, and the third has nothing left to do.
    ASSERT_EQ(Set(kAreaPowerMeter, 4, 1), 0);

    EXPECT_EQ(Set(kAreaPowerMeter, 94, 0), 0);
    EXPECT_FALSE(Saw("Memory.RedrawHistoryList"));
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(Set(kAreaPowerMeter, 94, 0), 0);
    EXPECT_EQ(Events(), (Log{"Memory.RedrawHistoryList"}));
    EXPECT_EQ(Set(kAreaPowerMeter, 94, 0), 0);
    EXPECT_TRUE(Events().empty());

    // A change between two ticks puts the redraw off by one more tick.
    ASSERT_EQ(Set(kAreaPowerMeter, 4, 1), 0);
    // Change, tick, change, tick, tick: the first two ticks both follow a change, so the redraw
    // falls on the third.
    Set(kAreaPowerMeter, 94, 0);
    ASSERT_EQ(Set(kAreaPowerMeter, 4, 1), 0);
    Set(kAreaPowerMeter, 94, 0);
    EXPECT_FALSE(Saw("Memory.RedrawHistoryList"));
    Set(kAreaPowerMeter, 94, 0);
    EXPECT_TRUE(Saw("Memory.RedrawHistoryList"));
}

TEST_F(PowerMeterDisplayGramsTest, MeasurableRangeFollowsTheDetectorType)
{
    CPowerMeterData meter;
    // Slot 0 is set to 1550 and slot 1 to 1310, so the cases can ask for two wavelengths.
    ASSERT_TRUE(meter.SetSettingWavelength(0, 1550));
    ASSERT_TRUE(meter.SetSettingWavelength(1, 1310));
    gram_->SetPowerMeterManager(&meter);
    struct Case {
        uint16_t type;
        uint32_t slot;
        int32_t maximum;
        int32_t minimum;
    };
    // On slot 0, type 1 gives 10000 to -70000 and type 2 gives 30000 to -50000. Type 3 gives the
    // second range on slot 0 and the first on slot 1, so its range depends on the slot asked for.
    const Case cases[] = {
        {1, 0, 10000, -70000}, {2, 0, 30000, -50000}, {3, 0, 30000, -50000},
        {3, 1, 10000, -70000}, {4, 1, 10000, -70000}, {0, 1, 10000, -70000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(GetPowerMeterDetectorTable().SetDetectorType(0, c.type));
        EXPECT_EQ(Get(kAreaPowerMeter, 22, c.slot), c.maximum) << c.type << " slot " << c.slot;
        EXPECT_EQ(Get(kAreaPowerMeter, 23, c.slot), c.minimum) << c.type << " slot " << c.slot;
    }
    // The offset moves the range.
    ASSERT_TRUE(meter.SetCalibrationOffset(0, 1500));
    ASSERT_TRUE(GetPowerMeterDetectorTable().SetDetectorType(0, 2));
    // 30000 for type 2 plus the offset of 1500 gives 31500.
    EXPECT_EQ(Get(kAreaPowerMeter, 22, 0), 31500);
    // meter is a local object, so the gram drops its address before the test returns.
    gram_->SetPowerMeterManager(nullptr);
}

TEST_F(PowerMeterDisplayGramsTest, LogRowsOfThePowerMeterScreen)
{
    ShowMenu(5);
    // The root reports a fitted step of 20, which function 104 then reads back as 4.
    PowerMeterRoot().fittedStep = 20;
    EXPECT_EQ(Set(kAreaPowerMeter, 108, 0), 0);
    EXPECT_EQ(Get(kAreaPowerMeter, 104), 4);
    EXPECT_EQ(Events(), (Log{"PowerMeter.AutoScaleLogLevel", "PowerMeter.Redraw"}));
    EXPECT_TRUE(Refreshed());

    EXPECT_EQ(Set(kAreaPowerMeter, 100, 0), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());

    EXPECT_EQ(Set(kAreaPowerMeter, 36, 1), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 12);
    EXPECT_EQ(Events(), (Log{"PowerMeter.SetStatusBlinkOn", "PowerMeter.ResetLogTimeAxis", "PowerMeter.Redraw",
                             "PowerMeter.OnPowerMeterChanged"}));
    // With bit 39 set, function 36 with value 0 ends in status mode 1; the time axis and the blink
    // are touched on the start alone.
    GetInstrumentStatus().SetBit(39);
    EXPECT_EQ(Set(kAreaPowerMeter, 36, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 1);
    EXPECT_EQ(Events(), (Log{"PowerMeter.OnPowerMeterChanged"}));

    EXPECT_EQ(Set(kAreaPowerMeter, 104, 2), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.CentreLogLevelAxis", "PowerMeter.Redraw"}));
    EXPECT_EQ(Set(kAreaPowerMeter, 98, 1), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.ApplyLogView", "PowerMeter.Redraw"}));
}

TEST_F(PowerMeterDisplayGramsTest, HoldAndSourceModeRows)
{
    ShowMenu(5);
    EXPECT_EQ(Set(kAreaPowerMeter, 27, 1), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.SetHoldState(1)", "PowerMeter.Redraw", "PowerMeter.UpdateReading"}));
    EXPECT_EQ(Manager().GetPowerMeterMemoryRoot()->IsHoldShown(), 1);

    // Value 1 selects source 0 and value 2 source 1; value 0, sent after 2, still reads 1. The
    // memory root's channel view follows the source.
    for (const auto& [value, source] : {std::pair{1u, 0}, std::pair{2u, 1}, std::pair{0u, 1}}) {
        EXPECT_EQ(Set(kAreaPowerMeter, 89, value), 0);
        EXPECT_EQ(Get(kAreaPowerMeter, 30), source) << value;
        EXPECT_EQ(Manager().GetPowerMeterMemoryRoot()->IsChannelView(), source) << value;
        EXPECT_TRUE(Refreshed());
    }

    // Thresholds leave the reading alone while the memory view is open.
    EXPECT_EQ(Set(kAreaPowerMeter, 11, 1000, 0), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.RedrawReadingPanel"}));
    ASSERT_EQ(Set(kAreaPowerMeter, 40, 1), 0);
    EXPECT_EQ(Set(kAreaPowerMeter, 11, 1000, 0), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());
    // The memory view was opened above; two ticks leave the shared counts at 0 for the next test.
    SettleMemoryTicks();
}

TEST_F(PowerMeterDisplayGramsTest, OpticalPowerMeterNotifications)
{
    ShowMenu(2);
    // On menu function 2 the request is accepted but nothing is shown; on 5 it also takes status
    // mode 4 to 0.
    EXPECT_EQ(Set(kAreaOpticalPowerMeterNotify, 3, 0), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());

    ShowMenu(5);
    Manager().SetStatusMode(4);
    EXPECT_EQ(Set(kAreaOpticalPowerMeterNotify, 3, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.OnPowerMeterChanged"}));
    EXPECT_TRUE(Refreshed());

    EXPECT_EQ(Set(kAreaOpticalPowerMeterNotify, 0, 0), 0);
    EXPECT_EQ(Events(), (Log{"PowerMeter.UpdateReading"}));
    // The calibration view sends the reading to the calibration screen in place of the power
    // meter.
    Manager().SetCalibrationView(1);
    EXPECT_EQ(Set(kAreaOpticalPowerMeterNotify, 0, 0), 0);
    EXPECT_EQ(Events(), (Log{"LsPowerCalibrate.UpdateReading"}));
    EXPECT_TRUE(Refreshed());
    Manager().SetCalibrationView(0);

    EXPECT_EQ(Set(kAreaOpticalPowerMeterNotify, 20, 0), 0);
    EXPECT_EQ(Events(), (Log{"Memory.Refresh", "Memory.UpdateScrollBar", "Memory.Redraw"}));
}

TEST_F(PowerMeterDisplayGramsTest, PowerMonitorZeroSetAndReference)
{
    EXPECT_EQ(Set(kAreaPowerMonitor, 3, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 11);
    EXPECT_EQ(Events(), (Log{"PowerMonitor.OnStatusMessage"}));
    EXPECT_TRUE(Refreshed());
    EXPECT_EQ(Set(kAreaPowerMonitor, 17, 0), 0);
    EXPECT_EQ(Events(), (Log{"PowerMonitor.RedrawPanel"}));
    for (const uint16_t function : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        // The result is not checked, as a refused request must be just as silent as an accepted
        // one.
        Set(kAreaPowerMonitor, function, 1);
        EXPECT_TRUE(Events().empty()) << function;
        EXPECT_FALSE(Refreshed()) << function;
    }
}

} // namespace
} // namespace lumidoc::test
