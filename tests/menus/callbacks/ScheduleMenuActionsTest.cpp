/*
 * Checks the start of a scheduled measurement, from the tests made before the start dialog opens
 * to the countdown that its OK begins, and two smaller parts of the schedule menu. The fixture
 * stores a set of conditions that passes the start checks. A test then spoils one condition and
 * looks for the message, the dialog or the changed setting that results.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/callbacks/TraceMenuRules.h"

#include <array>
#include <string>

namespace {

using namespace callback_test;

class ScheduleMenuActionsTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        store.Set(kAreaSchedule, 12, 1);       // 1 min
        store.Set(kAreaAcquisition, 27, 4);    // 10 s
        store.Set(kAreaAcquisition, 93, 3);
        store.Set(kAreaSchedule, 13, 100);
        // Equal to the 100 stored under schedule function 13, so the space check passes exactly at
        // its limit.
        host.freeSpace = 100;
    }
    RoleView& StartDialog() { return Register(MenuViewRole::ScheduleStartDialog); }
};

TEST_F(ScheduleMenuActionsTest, StartChecksInOrder)
{
    RoleView& dialog = StartDialog();
    StartScheduleMeasurement();
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_TRUE(store.Messages().empty());

    struct Case {
        const char* name;
        int32_t area;
        int32_t function;
        int32_t value;
        int32_t message;
    };
    // Each row breaks one condition only. For space, 100 needed with 100 free was accepted above,
    // and 101 is refused with message 528.
    const Case cases[] = {
        {"six wavelengths", kAreaAcquisition, 93, 6, 525},
        {"no averaging time", kAreaAcquisition, 27, 1, 526},
        {"too little space", kAreaSchedule, 13, 101, 528},
    };
    for (const Case& c : cases) {
        const int32_t kept = store.Get(c.area, c.function);
        store.Set(c.area, c.function, c.value);
        store.sets.clear();
        StartScheduleMeasurement();
        EXPECT_EQ(store.Messages(), std::vector<int32_t>{c.message}) << c.name;
        EXPECT_EQ(dialog.opened, 1) << c.name;
        // Puts the accepted value back, so the next row meets its own fault and not this one.
        store.Set(c.area, c.function, kept);
    }
}

// Function 14 at 1 selects a timed start. A start 60 seconds ahead keeps it, while one only 3
// seconds ahead counts as due and the setting falls to 0. The times are taken from the current
// clock, so the margins must stay well away from the limit.
TEST_F(ScheduleMenuActionsTest, ADueTimedStartBecomesImmediate)
{
    StartDialog();
    store.Set(kAreaSchedule, 14, 1);
    host.scheduledStart = static_cast<int64_t>(GetCurrentCalendarTime()) + 60;
    StartScheduleMeasurement();
    EXPECT_EQ(store.Get(kAreaSchedule, 14), 1);
    host.scheduledStart = static_cast<int64_t>(GetCurrentCalendarTime()) + 3;
    StartScheduleMeasurement();
    EXPECT_EQ(store.Get(kAreaSchedule, 14), 0);
}

// Missing mains supply does not stop the start: the dialog opens and message 51 is shown as well.
TEST_F(ScheduleMenuActionsTest, BatteryPowerWarnsOverTheOpenDialog)
{
    RoleView& dialog = StartDialog();
    host.acSupply = false;
    StartScheduleMeasurement();
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{51});
}

TEST_F(ScheduleMenuActionsTest, StartDialogOkSetsTheSaveKindInScheduleMode)
{
    store.Set(kAreaMenu, 21, 14);
    store.Set(kAreaSchedule, 14, 1);
    ConfirmScheduleStart();
    ASSERT_EQ(host.countdowns.size(), 1u);
    EXPECT_EQ(host.countdowns[0][0], 1);
    EXPECT_EQ(host.countdowns[0][2], 60);
    // The save kind is written to the file area as part of the OK, and the post of function 18
    // with value 1 has to be the last one, after those settings.
    EXPECT_EQ(store.Get(kAreaFile, 23), 0);
    EXPECT_EQ(store.Get(kAreaFile, 25), 1);
    EXPECT_EQ(store.sets.back().function, 18);
    EXPECT_EQ(store.sets.back().value, 1);
}

TEST_F(ScheduleMenuActionsTest, SeriesSelectorListsValidSeries)
{
    std::array<RadioItem, 4> items{};
    EXPECT_EQ(ListScheduleSeries(items.data()), 0);
    host.scheduleSeries[2] = {5, 1};
    ASSERT_EQ(ListScheduleSeries(items.data()), 1);
    // The item's value is the zero-based series index 2, while its text counts from one and says
    // "Trace 3". Wavelength code 5 appears as 1550, and two line breaks make three lines.
    EXPECT_EQ(items[0].value, 2);
    const std::string text = items[0].text;
    EXPECT_NE(text.find("Trace 3"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("1550"), std::string::npos) << text;
}

// Each choice posts one function and leaves the other alone: step 1 goes to 43, and 7 goes to 42
// with the value 1 instead of 7.
TEST_F(ScheduleMenuActionsTest, DisplayStepRadio)
{
    SetScheduleDisplayStep(1);
    SetScheduleDisplayStep(7);
    ASSERT_EQ(store.sets.size(), 2u);
    EXPECT_EQ(store.sets[0].function, 43);
    EXPECT_EQ(store.sets[1].function, 42);
    EXPECT_EQ(store.sets[1].value, 1);
}

} // namespace
