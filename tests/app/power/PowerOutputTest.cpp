/*
 * Drives CPowerOutput against a fake hardware object that records the backlight values, display
 * modes and outputs sent to it, and a log that records what reaches the registered callbacks. A
 * test changes the input side (levels, supply, voltage), has the input sampled where a hardware
 * reading matters, then asks the output object to apply or refresh and compares the records. The
 * output object works from the CPowerInput it is bound to, so binding comes before anything is
 * expected to be sent.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/power/PowerInput.h"
#include "app/power/PowerOutput.h"

#include <vector>

namespace {

using lumidoc::app::power::test::FakePowerHardware;
using lumidoc::app::power::test::PowerRoutineLog;

class PowerOutputTest : public ::testing::Test {
protected:
    PowerOutputTest()
    {
        // The log is one shared object, so entries of an earlier test would stay in it without
        // this.
        PowerRoutineLog::Get().Clear();
        output_.SetOutputCallback(&PowerRoutineLog::Output);
        output_.SetShutdownCallback(&PowerRoutineLog::Shutdown);
    }
    // Kept out of the constructor so that a test can act unbound or register a classifier before
    // the reset. The records are cleared last, so a test sees only what it causes itself.
    void Bind()
    {
        input_.Reset();
        output_.Bind(&input_);
        hardware_.ClearRecords();
        PowerRoutineLog::Get().Clear();
    }

    // Declared before input_ and output_, which keep working through its address: members are
    // destroyed in reverse order, so the hardware outlives both.
    FakePowerHardware hardware_;
    CPowerInput input_{&hardware_};
    CPowerOutput output_{&hardware_};
};

TEST_F(PowerOutputTest, BacklightLevelsSendTheirValuesAndLevelThreeIsStandby)
{
    Bind();
    struct Case {
        int32_t level;
        std::vector<int32_t> backlights;
        std::vector<int32_t> modes;
    };
    // Each case starts in standby, so the switch to mode 1 is sent.
    const Case cases[] = {{0, {255}, {1}}, {1, {224}, {1}}, {2, {128}, {1}}, {3, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Level 3 puts the display in standby, and the records are cleared after it. In the last
        // case the second apply finds standby already set, so both lists stay empty.
        input_.SetBacklightLevelOnBattery(3);
        output_.ApplyBacklight();
        EXPECT_EQ(hardware_.GetDisplayPowerMode(), kDisplayPowerStandby);
        hardware_.ClearRecords();
        input_.SetBacklightLevelOnBattery(c.level);
        output_.ApplyBacklight();
        EXPECT_EQ(hardware_.backlights, c.backlights);
        EXPECT_EQ(hardware_.displayModes, c.modes);
    }
}

TEST_F(PowerOutputTest, BacklightIsSentOnlyWhenItsValueChanges)
{
    Bind();
    input_.SetBacklightLevelOnBattery(2);
    output_.ApplyBacklight();
    output_.ApplyBacklight();
    EXPECT_EQ(hardware_.backlights, std::vector<int32_t>{128});
    // On AC the AC level counts.
    hardware_.ac = kAcNormal;
    // The supply changed on the fake only; the sample brings it into the input object. Level 0 on
    // AC then gives 255, sent after the single 128 that the two applies above produced.
    input_.Sample();
    input_.SetBacklightLevelOnAc(0);
    output_.ApplyBacklight();
    EXPECT_EQ(hardware_.backlights, (std::vector<int32_t>{128, 255}));
}

TEST_F(PowerOutputTest, OverridesAndMapsChooseTheBacklight)
{
    Bind();
    input_.SetBacklightLevelOnBattery(3);
    // The override takes effect without a call to ApplyBacklight. It also beats level 3, which
    // alone would mean standby: Dim lights the display at 112.
    output_.SetOverride(BacklightOverride::Dim);
    EXPECT_EQ(hardware_.GetBacklight(), 112);
    EXPECT_EQ(hardware_.GetDisplayPowerMode(), kDisplayPowerOn);
    output_.SetOverride(BacklightOverride::Full);
    EXPECT_EQ(hardware_.GetBacklight(), 255);

    // The battery map applies while its flag is set.
    output_.SetOverride(BacklightOverride::Normal);
    EXPECT_EQ(hardware_.GetDisplayPowerMode(), kDisplayPowerStandby);
    // Level 3 is now looked up as level 2, which gives 128. Once the flag is cleared below, level
    // 3 counts as itself again and brings standby back.
    output_.SetBatteryMapEntry(3, 2);
    output_.SetBatteryMapEntry(9, 0); // ignored
    output_.ApplyBacklight();
    EXPECT_EQ(hardware_.GetBacklight(), 128);
    output_.SetBatteryMapFlag(false);
    output_.ApplyBacklight();
    EXPECT_EQ(hardware_.GetDisplayPowerMode(), kDisplayPowerStandby);

    // Levels outside 0 to 3 leave everything alone.
    hardware_.ClearRecords();
    input_.SetBacklightLevelOnBattery(5);
    output_.ApplyBacklight();
    input_.SetBacklightLevelOnBattery(-1);
    output_.ApplyBacklight();
    EXPECT_TRUE(hardware_.backlights.empty());
    EXPECT_TRUE(hardware_.displayModes.empty());
}

TEST_F(PowerOutputTest, NothingHappensBeforeBind)
{
    // Even a forced refresh must send and report nothing while no input is bound.
    output_.ApplyBacklight();
    output_.RefreshOutputs(true);
    EXPECT_TRUE(hardware_.backlights.empty());
    EXPECT_TRUE(hardware_.outputsA.empty());
    EXPECT_TRUE(PowerRoutineLog::Get().outputs.empty());
}

TEST_F(PowerOutputTest, EnsureDisplayAnswersWhetherItWasAlreadySo)
{
    Bind();
    // The answer is true when nothing had to be sent. From on, asking for standby sends nothing;
    // off sends 0, a second off nothing, and standby from off sends 2. That leaves exactly two
    // recorded modes.
    EXPECT_TRUE(output_.EnsureDisplay(kDisplayPowerOn));
    EXPECT_TRUE(output_.EnsureDisplay(kDisplayPowerStandby)); // counts as on
    EXPECT_FALSE(output_.EnsureDisplay(kDisplayPowerOff));
    EXPECT_TRUE(output_.EnsureDisplay(kDisplayPowerOff));
    EXPECT_FALSE(output_.EnsureDisplay(kDisplayPowerStandby));
    EXPECT_EQ(hardware_.displayModes, (std::vector<int32_t>{0, 2}));
}

TEST_F(PowerOutputTest, ForcedRefreshResendsEveryOutput)
{
    Bind();
    output_.RefreshOutputs(false);
    EXPECT_TRUE(hardware_.outputsA.empty());
    EXPECT_TRUE(hardware_.outputsB.empty());
    EXPECT_TRUE(hardware_.outputsC.empty());
    EXPECT_TRUE(PowerRoutineLog::Get().outputs.empty());

    // Without force, unchanged values are not sent. With force each call sends them again, so two
    // calls leave two equal entries in each record.
    output_.RefreshOutputs(true);
    output_.RefreshOutputs(true);
    EXPECT_EQ(hardware_.outputsA, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(hardware_.outputsB, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(hardware_.outputsC, (std::vector<int32_t>{1, 1}));
    const std::vector<std::pair<int32_t, int32_t>> codes = {{kPowerOutputStateCode, 3},
                                                             {kPowerOutputStateCode, 3}};
    EXPECT_EQ(PowerRoutineLog::Get().outputs, codes);
    EXPECT_EQ(output_.OutputC().fresh, 0);
}

int32_t ClassifyFromVoltage(int32_t millivolts)
{
    // Integer division lets a case pick its battery level through the voltage: 2000 gives 2, 9000
    // gives 9.
    return millivolts / 1000; // 0 to 3, 9 unclassified
}

TEST_F(PowerOutputTest, PowerStateCodeFollowsSupplyBatteryAndCodeMode)
{
    input_.SetBatteryLevelClassifier(ClassifyFromVoltage);
    Bind();
    struct Case {
        int32_t codeMode;
        int32_t ac;
        int32_t millivolts;
        int32_t code;
        int32_t outputB;
    };
    // In code mode 0 a normal AC supply gives 4, a battery level of 0 to 3 is the code itself, and
    // an unclassified level gives 7. Low AC counts as battery: 2000 gives 2. In code mode 1, level
    // 3 gives 5 and level 2 gives 0. Output B is 1 on battery at levels 0, 1 and unclassified.
    const Case cases[] = {
        {0, kAcNormal, 1000, 4, 0}, {0, kAcNone, 0, 0, 1},    {0, kAcNone, 1000, 1, 1},
        {0, kAcNone, 2000, 2, 0},   {0, kAcNone, 3000, 3, 0}, {0, kAcNone, 9000, 7, 1},
        {0, kAcLow, 2000, 2, 0},    {1, kAcNormal, 3000, 4, 0}, {1, kAcNone, 3000, 5, 0},
        {1, kAcNone, 2000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millivolts);
        input_.SetCodeMode(c.codeMode);
        hardware_.ac = c.ac;
        hardware_.voltage = c.millivolts;
        // An empty ring keeps the voltages of the previous case out of the average, which could
        // otherwise fall on a level that neither case means.
        hardware_.VoltageRing() = PowerAveragingRing{};
        input_.Sample();
        PowerRoutineLog::Get().Clear();
        output_.RefreshOutputs(true);
        EXPECT_EQ(output_.PowerStateCode().Newest(), c.code);
        ASSERT_FALSE(PowerRoutineLog::Get().outputs.empty());
        EXPECT_EQ(PowerRoutineLog::Get().outputs.front(),
                  std::make_pair(kPowerOutputStateCode, c.code));
        EXPECT_EQ(output_.OutputA().current, c.ac == kAcNormal ? 1 : 0);
        EXPECT_EQ(output_.OutputB().current, c.outputB);
    }
}

TEST_F(PowerOutputTest, NoticesAndSleepHookReachTheirRoutines)
{
    Bind();
    output_.Notify(12);
    EXPECT_EQ(PowerRoutineLog::Get().Notices(), std::vector<int32_t>{12});

    hardware_.SetMeasuringCopy(true);
    output_.SetSleepCallback(&PowerRoutineLog::Sleep);
    // The hook also clears the measuring copy, which is set above to make that visible.
    output_.SleepHook();
    EXPECT_FALSE(hardware_.GetMeasuringCopy());
    EXPECT_EQ(PowerRoutineLog::Get().sleeps, 1);
}

bool WakeAlarmAccepted(int32_t)
{
    return true;
}

TEST_F(PowerOutputTest, WakeAlarmProgramsEntersStandbyAndReportsTheWake)
{
    Bind();
    // Zero is refused before anything is programmed. With 30 the alarm is programmed and standby
    // entered although no routine is registered; only the answer is false.
    EXPECT_FALSE(output_.SetWakeAlarm(0));
    EXPECT_TRUE(hardware_.wakeAlarms.empty());

    EXPECT_FALSE(output_.SetWakeAlarm(30)); // no routine
    EXPECT_EQ(hardware_.wakeAlarms, std::vector<int32_t>{30});
    EXPECT_EQ(hardware_.standbys, 1);

    output_.SetWakeAlarmCallback(WakeAlarmAccepted);
    EXPECT_TRUE(output_.SetWakeAlarm(5));
    EXPECT_EQ(PowerRoutineLog::Get().outputs.back(), std::make_pair(kPowerOutputWakeAlarm, 0));
}

TEST_F(PowerOutputTest, ShutdownStepDimsALitDisplay)
{
    Bind();
    output_.ShutdownDisplayStep();
    EXPECT_EQ(output_.Override(), BacklightOverride::Dim);
    EXPECT_EQ(hardware_.GetBacklight(), 112);
    output_.EnsureDisplay(kDisplayPowerOff);
    // The first step found the display lit, dimmed it and reported 0; this one finds it off and
    // reports 1.
    output_.ShutdownDisplayStep();
    EXPECT_EQ(PowerRoutineLog::Get().shutdowns, (std::vector<int32_t>{0, 1}));
}

} // namespace
