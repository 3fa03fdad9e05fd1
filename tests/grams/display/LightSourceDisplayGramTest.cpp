// The display kind's LightSource gram over recording roots: start and stop
// by menu function, the visible light, the sequence wavelengths and the port.

#include "RecordingDisplayWorld.h"

#include "measure/OtdrUnitCapabilities.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class LightSourceDisplayGramTest : public RecordingDisplayTest {
protected:
    // One request by function and value, with its screen events and status.
    struct Outcome {
        int32_t result;
        Log events;
        uint16_t statusMode;
        bool refreshed;
    };
    // Status mode 7 is set before the request, so an outcome that still shows 7 means the request
    // left the mode alone. Events, mode and refresh flag are read after Set, as they describe that
    // one request.
    Outcome Run(uint16_t function, uint32_t value)
    {
        Manager().SetStatusMode(7);
        const int32_t result = Set(kAreaLightSource, function, value);
        return {result, Events(), Manager().GetStatusMode(), Refreshed()};
    }
};

TEST_F(LightSourceDisplayGramTest, StartAndStopFollowTheMenuFunction)
{
    struct Case {
        uint16_t menu;
        uint16_t function;
        Log events;
        uint16_t statusMode;
    };
    // A start gives status mode 1 on menu functions 3 and 5 but leaves it on 1, where 7 remains
    // and the root redraws. A stop gives 0 on the three of them.
    const Case cases[] = {
        {3, 2, {"LightSource.OnStatusMessage"}, 1},
        {5, 2, {"PowerMeter.OnPeriodicUpdate"}, 1},
        {1, 2, {"Otdr.Redraw"}, 7},
        {3, 3, {"LightSource.OnStatusMessage"}, 0},
        // A stop on the power meter runs its blink tick, not a whole redraw.
        {5, 3, {"PowerMeter.OnPeriodicUpdate"}, 0},
        {1, 3, {"Otdr.OnPeriodicUpdate"}, 0},
    };
    for (const Case& c : cases) {
        ShowMenu(c.menu);
        const Outcome outcome = Run(c.function, 0);
        EXPECT_EQ(outcome.result, 0) << c.menu << "/" << c.function;
        EXPECT_EQ(outcome.events, c.events) << c.menu << "/" << c.function;
        EXPECT_EQ(outcome.statusMode, c.statusMode) << c.menu << "/" << c.function;
        EXPECT_TRUE(outcome.refreshed) << c.menu << "/" << c.function;
    }
}

TEST_F(LightSourceDisplayGramTest, StateFunctionBehavesAsStartOrStop)
{
    for (const uint16_t menu : {1, 3, 5}) {
        ShowMenu(menu);
        // The set-to-one request follows a start without a stop between, so starting a source that
        // is already started must give the same events and status mode. The stop pair works the
        // same way with value 0.
        const Outcome start = Run(2, 0);
        const Outcome setOne = Run(4, 1);
        EXPECT_EQ(setOne.result, start.result) << menu;
        EXPECT_EQ(setOne.events, start.events) << menu;
        EXPECT_EQ(setOne.statusMode, start.statusMode) << menu;
        const Outcome stop = Run(3, 0);
        const Outcome setZero = Run(4, 0);
        EXPECT_EQ(setZero.events, stop.events) << menu;
        EXPECT_EQ(setZero.statusMode, stop.statusMode) << menu;
    }
}

TEST_F(LightSourceDisplayGramTest, VisibleLightAndAreaReset)
{
    EXPECT_EQ(Run(8, 1).events, (Log{"VisibleLight.SetStatusIndicator(1)", "Otdr.OnStatusMessage"}));
    EXPECT_EQ(Run(8, 0).events, (Log{"VisibleLight.SetStatusIndicator(0)", "Otdr.OnStatusMessage"}));

    Start();
    // Called on the gram itself rather than through Set, so the test calls Start() first and reads
    // the events afterwards.
    ASSERT_EQ(gram_->GetLightSourceGram()->ResetToUnitDefaults(), 0);
    const Log events = Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 3], "VisibleLight.SetStatusIndicator(0)");
    EXPECT_EQ(events.back(), "LightSource.OnStatusMessage");
    EXPECT_TRUE(Refreshed());
}

TEST_F(LightSourceDisplayGramTest, SequenceWavelengthsAndSettings)
{
    ShowMenu(9);
    // The screen redrawn depends on the menu function: function 13 on 9 reaches the fault locator,
    // function 11 on 2 the power meter with its reading.
    EXPECT_EQ(Run(13, 5).events, (Log{"FaultLocator.Redraw"}));
    ShowMenu(2);
    const Outcome other = Run(11, 5);
    EXPECT_EQ(other.result, 0);
    EXPECT_EQ(other.events, (Log{"PowerMeter.Redraw", "PowerMeter.UpdateReading"}));

    ShowMenu(3);
    EXPECT_EQ(Run(9, 1).events, (Log{"LightSource.RedrawPanels"}));
    EXPECT_EQ(Run(10, 1).events, (Log{"Otdr.OnStatusMessage"}));
}

TEST_F(LightSourceDisplayGramTest, PortSelectsItsFirstWavelengthForTheCalibration)
{
    COtdrUnitSpec unit;
    ASSERT_TRUE(unit.SetUnitType(1));
    gram_->SetOtdrUnitSpec(&unit);
    // 5 differs from the 3 that port 1 gives, so the two outcomes below can be told apart.
    ASSERT_EQ(SetOn(*gram_, kAreaDisplay, 40, 5), 0);

    // Port 2 has no wavelength: Display 40 stays, the calibration screen
    // still redraws.
    const Outcome none = Run(15, 2);
    EXPECT_EQ(none.result, 0);
    EXPECT_EQ(GetOn(*gram_, kAreaDisplay, 40), 5u);
    EXPECT_EQ(none.events, (Log{"LsPowerCalibrate.Redraw"}));
    EXPECT_TRUE(none.refreshed);

    Manager().SetCalibrationView(1);
    // Port 1 has a wavelength: Display 40 goes from 5 to 3, and function 15 reads back the port.
    const Outcome first = Run(15, 1);
    EXPECT_EQ(GetOn(*gram_, kAreaLightSource, 15), 1u);
    EXPECT_EQ(GetOn(*gram_, kAreaDisplay, 40), 3u);
    // The Display gram's own row of function 40 redraws it too.
    EXPECT_EQ(first.events, (Log{"LsPowerCalibrate.Redraw", "LsPowerCalibrate.Redraw"}));
    Manager().SetCalibrationView(0);
    // unit is local to this test, so the gram has to drop its address before the function returns.
    gram_->SetOtdrUnitSpec(nullptr);
}

} // namespace
} // namespace lumidoc::test
