/*
 * Walks CStateContext through its power states on a clock that the tests move by hand. A test
 * changes the fake hardware or a setting, each poll then advances the clock by one second and
 * updates the machine, and the test checks the current state, the timers and what the callbacks
 * logged. Start only enters PowerOn; the polls after it lead through PrepareRun, Run and Stop to
 * StopIdle, where StartToStopIdle leaves the machine. Periods elapse only when more than their
 * length has passed, so many tests check the poll at the limit and the one after it.
 */
#include "support/app/power/PowerTestSupport.h"

#include "app/power/PowerStates.h"

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

using lumidoc::app::power::test::PowerMachineTest;
using lumidoc::app::power::test::PowerRoutineLog;
using I = PowerStateIndex;

TEST_F(PowerMachineTest, StatesCarryTheirNames)
{
    const char* names[] = {"PowerOn", "PrepareRun", "Run", "Stop", "StopIdle", "StopSleep",
                           "Print", "Measure", "MeasurePrint", "Communicate", "CpuTempLow",
                           "CpuTempHigh", "OpticalTempLow", "OpticalTempHigh", "AcLow", "AcHigh",
                           "BatteryUnspec", "ShutdownNormal", "ShutdownTrailer",
                           "ShutdownTrailerLargeCapacityBattery", "PowerSave", "AlarmShutdown",
                           "Shutdown"};
    // The names stand in the order of PowerStateIndex, since the loop uses one number for both. A
    // state added to the enumeration without a name here stops the build instead of reading past
    // the array.
    static_assert(std::size(names) == kPowerStateCount);
    for (int32_t i = 0; i < kPowerStateCount; ++i) {
        EXPECT_STREQ(context_->State(static_cast<I>(i)).Name(), names[i]);
    }
    // The class is checked besides the name, because several states share one: dynamic_cast gives
    // null when the state is not of the class asked for. AlarmShutdown must not be a CRunState,
    // while AcLow must be.
    EXPECT_NE(dynamic_cast<CStopState*>(&context_->State(I::StopSleep)), nullptr);
    EXPECT_NE(dynamic_cast<CShutdownTrailerState*>(
                  &context_->State(I::ShutdownTrailerLargeCapacityBattery)),
              nullptr);
    EXPECT_NE(dynamic_cast<CRunState*>(&context_->State(I::AcLow)), nullptr);
    EXPECT_EQ(dynamic_cast<CRunState*>(&context_->State(I::AlarmShutdown)), nullptr);
}

TEST_F(PowerMachineTest, NothingRunsBeforeStart)
{
    context_->Update(false, false, true);
    // Count is no real state; it stands for the time before Start, when updates and activity are
    // ignored.
    EXPECT_EQ(Current(), I::Count);
    EXPECT_FALSE(context_->NotifyActivity());
    EXPECT_TRUE(Log().outputs.empty());
}

// The output routine of the application waits for the synchronisation task,
// whose work may read the power state on another task: the routine runs after
// the power-state lock is released, so that read ends while it waits.
struct ReadingOutputRoutine {
    // Output is static and has no object to hold these, so the test sets the context and empties
    // the list before it registers the routine.
    static inline CStateContext* context = nullptr;
    static inline std::vector<bool> readsEnded;

    static void Output(int32_t kind, int32_t value)
    {
        PowerRoutineLog::Output(kind, value);
        // The read runs on a thread of its own, because a lock held by the polling thread would
        // block another thread but perhaps not the holder itself.
        auto read = std::async(std::launch::async, [] { return context->IsAcAdapterConnected(); });
        // A way out for the faulty case only; the read ends at once.
        readsEnded.push_back(read.wait_for(std::chrono::seconds(10)) == std::future_status::ready);
    }
};

TEST_F(PowerMachineTest, OutputRoutineRunsOutsideThePowerStateLock)
{
    ReadingOutputRoutine::context = context_.get();
    ReadingOutputRoutine::readsEnded.clear();
    context_->SetPowerOutputCallback(&ReadingOutputRoutine::Output);
    context_->Start();
    hardware_->ac = kAcNormal;
    const auto onAc = std::make_pair(kPowerOutputStateCode, int32_t{4});
    // Polls until the last report is code 4, the code for normal AC. The bound of ten keeps a
    // missing report from looping forever; the expectations below then fail.
    for (int i = 0; i < 10 && (Log().outputs.empty() || Log().outputs.back() != onAc); ++i) {
        Poll();
    }
    // Every report, the AC code last, reached the routine.
    ASSERT_FALSE(Log().outputs.empty());
    EXPECT_EQ(Log().outputs.back(), onAc);
    // Each report adds one entry to the log and one to the list, so equal sizes show that every
    // report made its read.
    ASSERT_EQ(ReadingOutputRoutine::readsEnded.size(), Log().outputs.size());
    for (bool ended : ReadingOutputRoutine::readsEnded) {
        EXPECT_TRUE(ended);
    }
}

TEST_F(PowerMachineTest, StartWaitsMoreThanASecondThenPassesIntoStopIdle)
{
    context_->Start();
    EXPECT_EQ(Current(), I::PowerOn);
    Poll(); // one second: not yet more than one
    EXPECT_EQ(Current(), I::PowerOn);
    Poll();
    EXPECT_EQ(Current(), I::PrepareRun);
    Poll();
    EXPECT_EQ(Current(), I::Stop);
    // Run is entered and left within the same poll, so it never shows as the current state here;
    // only the previous index reveals it.
    EXPECT_EQ(context_->PreviousStateIndex(), I::Run);
    Poll();
    EXPECT_EQ(Current(), I::StopIdle);
    // A battery is present: no notice.
    EXPECT_TRUE(Log().Notices().empty());
}

TEST_F(PowerMachineTest, MissingBatteryIsNoticedAtPrepareRun)
{
    // Set before the start because PrepareRun is where the battery is looked for. A presence of
    // 100 counts as missing and gives notice 2.
    hardware_->presence = 100;
    StartToStopIdle();
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{2});
}

TEST_F(PowerMachineTest, EnteringTheCurrentStateRunsNoEntry)
{
    StartToStopIdle();
    // Both calls answer false, so the answer does not tell a real change from a repeated one. The
    // notice does: entering AcLow sends 10, and a second entry would add another. The previous
    // index would also change from StopIdle to AcLow.
    EXPECT_TRUE(context_->TransitionTo(I::AcLow) == false);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{10});
    EXPECT_FALSE(context_->TransitionTo(I::AcLow));
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{10});
    EXPECT_EQ(context_->PreviousStateIndex(), I::StopIdle);
}

TEST_F(PowerMachineTest, WithEveryPeriodZeroStopIdleNeverLeaves)
{
    StartToStopIdle();
    for (int i = 0; i < 50; ++i) {
        // A period of zero means that the timer never elapses. Fifty updates an hour apart would
        // pass any limit that zero was mistaken for.
        clock_.Advance(3600);
        context_->Update(false, false, false);
        ASSERT_EQ(Current(), I::StopIdle) << i;
    }
    EXPECT_TRUE(Log().shutdowns.empty());
}

TEST_F(PowerMachineTest, BatteryPowerSavePeriodElapsesOnTheFirstPollAfterIt)
{
    StartToStopIdle();
    context_->SetPowerSaveTimeOnBattery(60); // re-enters Run and Stop
    EXPECT_EQ(Current(), I::Stop);
    const int64_t stopEntry = clock_.Seconds();
    EXPECT_EQ(Shared().powerSaveTimer.StartSeconds(), stopEntry);
    // The entry into Stop starts the period. At 60 seconds the state must still be StopIdle, and
    // at 61 it is PowerSave. The limit of 100 ends the loop if the change never comes.
    while (Current() != I::PowerSave && clock_.Seconds() < stopEntry + 100) {
        Poll();
        if (clock_.Seconds() <= stopEntry + 60) {
            ASSERT_EQ(Current(), I::StopIdle);
        }
    }
    EXPECT_EQ(Current(), I::PowerSave);
    EXPECT_EQ(clock_.Seconds(), stopEntry + 61);
    EXPECT_EQ(hardware_->GetDisplayPowerMode(), kDisplayPowerOff);
    EXPECT_TRUE(context_->IsInPowerSave());
}

TEST_F(PowerMachineTest, AutomaticPowerOffWarnsThenShutsDown)
{
    StartToStopIdle();
    context_->SetAutoPowerOffTimeOnBattery(30);
    // Setting the period restarted the timer, so after 30 polls exactly 30 seconds have passed,
    // which is not yet more than the period. The next poll warns with notice 3, and eleven polls
    // later the shutdown routine gets reason 2.
    Polls(30);
    EXPECT_EQ(Current(), I::StopIdle);
    Poll();
    EXPECT_EQ(Current(), I::ShutdownNormal);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{3});
    Polls(11);
    EXPECT_EQ(Current(), I::AlarmShutdown);
    EXPECT_EQ(Log().shutdowns, std::vector<int32_t>{2});
}

TEST_F(PowerMachineTest, ShutdownStateDimsALitDisplayAndReportsIt)
{
    StartToStopIdle();
    context_->TransitionTo(I::Shutdown);
    // The value 0 reports that the display was still lit when the state was entered; it is dimmed
    // to 112 rather than switched off.
    EXPECT_EQ(Log().shutdowns, std::vector<int32_t>{0});
    EXPECT_EQ(hardware_->GetBacklight(), 112);
    Polls(3);
    EXPECT_EQ(Current(), I::Shutdown);
}

TEST_F(PowerMachineTest, ActivityInStopIdleRestartsAllThreeStopTimersThroughStop)
{
    StartToStopIdle();
    context_->SetPowerSaveTimeOnBattery(60);
    context_->SetAutoPowerOffTimeOnBattery(120);
    Polls(30);
    ASSERT_EQ(Current(), I::StopIdle);
    // The answer tells whether the activity had to light the display. The timers were started 30
    // polls ago, so a start time equal to the present clock proves that passing through Stop
    // started them again.
    EXPECT_FALSE(context_->NotifyActivity()); // the display was on
    EXPECT_EQ(Current(), I::Stop);
    for (const PowerTimer* timer :
         {&Shared().powerSaveTimer, &Shared().autoPowerOffTimer, &Shared().sleepTimer}) {
        EXPECT_TRUE(timer->IsArmed());
        EXPECT_EQ(timer->StartSeconds(), clock_.Seconds());
    }
    EXPECT_EQ(Shared().autoPowerOffTimer.PeriodSeconds(), 120);
    EXPECT_EQ(Shared().sleepTimer.PeriodSeconds(), 10);
}

TEST_F(PowerMachineTest, ActivityInPowerSaveLightsTheDisplayAndReturnsToStop)
{
    StartToStopIdle();
    context_->SetPowerSaveTimeOnBattery(5);
    // The period of 5 elapses on the sixth poll; the two further polls show that PowerSave is
    // kept.
    Polls(8);
    ASSERT_EQ(Current(), I::PowerSave);
    EXPECT_TRUE(context_->NotifyActivity());
    EXPECT_EQ(Current(), I::Stop);
    EXPECT_EQ(hardware_->GetDisplayPowerMode(), kDisplayPowerOn);
}

TEST_F(PowerMachineTest, AcPluggedInPowerSaveReturnsToStop)
{
    StartToStopIdle();
    context_->SetPowerSaveTimeOnBattery(5);
    Polls(8);
    ASSERT_EQ(Current(), I::PowerSave);
    hardware_->ac = kAcNormal;
    // A changed supply is acted on at the fourth poll that sees it, so three polls must leave
    // PowerSave alone.
    Polls(3);
    EXPECT_EQ(Current(), I::PowerSave);
    Poll();
    EXPECT_EQ(Current(), I::Stop);
    EXPECT_EQ(hardware_->GetDisplayPowerMode(), kDisplayPowerOn);
}

TEST_F(PowerMachineTest, AllowedSleepFollowsTheSleepPeriodAndCallsTheHook)
{
    StartToStopIdle(); // Stop's entry a second ago started the sleep timer
    context_->SetSleepCallback(&PowerRoutineLog::Sleep);
    context_->SetSleepOnBattery(true);
    // Allowing sleep does not restart the timer, which already ran for one second. Nine polls make
    // 10 seconds, exactly the sleep period and so not enough; the tenth makes 11 and enters
    // StopSleep, which calls the hook once.
    Polls(9);
    EXPECT_EQ(Current(), I::StopIdle);
    Poll();
    EXPECT_EQ(Current(), I::StopSleep);
    EXPECT_EQ(Log().sleeps, 1);
    // Activity wakes it into Stop.
    context_->NotifyActivity();
    EXPECT_EQ(Current(), I::Stop);
}

TEST_F(PowerMachineTest, AcReturningDuringShutdownTrailerCancelsTheShutdown)
{
    StartToStopIdle();
    hardware_->voltage = 8000;
    // The voltage is averaged, so the drop to 8000 takes several polls to show. The test does not
    // fix how many, only that 20 are enough.
    for (int i = 0; i < 20 && Current() != I::ShutdownTrailer; ++i) {
        Poll();
    }
    ASSERT_EQ(Current(), I::ShutdownTrailer);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{4});
    EXPECT_EQ(hardware_->GetBacklight(), 112); // dimmed
    Polls(5);
    hardware_->ac = kAcNormal;
    // One poll is enough to cancel here, whereas the same change needs four polls to leave
    // PowerSave.
    Poll();
    EXPECT_EQ(Current(), I::Stop);
    // Twenty polls outlast the ten seconds of the trailer, so a countdown still running would have
    // logged a shutdown.
    Polls(20);
    EXPECT_TRUE(Log().shutdowns.empty());
}

TEST_F(PowerMachineTest, ShutdownTrailerEndsInAlarmShutdownWithReasonThree)
{
    StartToStopIdle();
    hardware_->voltage = 8000;
    for (int i = 0; i < 20 && Current() != I::ShutdownTrailer; ++i) {
        Poll();
    }
    ASSERT_EQ(Current(), I::ShutdownTrailer);
    // After ten seconds the trailer still holds, and the eleventh poll ends it. The reason is 3
    // here, against 2 when low AC or the automatic power-off ends the same way.
    Polls(10);
    EXPECT_EQ(Current(), I::ShutdownTrailer);
    Poll();
    EXPECT_EQ(Current(), I::AlarmShutdown);
    EXPECT_EQ(Log().shutdowns, std::vector<int32_t>{3});
    // Nothing leaves AlarmShutdown.
    hardware_->ac = kAcNormal;
    Polls(10);
    EXPECT_EQ(Current(), I::AlarmShutdown);
    // Still one entry: AlarmShutdown calls the shutdown routine when it is entered and not again
    // on later polls, even with AC back.
    EXPECT_EQ(Log().shutdowns.size(), 1u);
}

TEST_F(PowerMachineTest, AcLowAfterFourPollsShutsDownTenSecondsLaterWithReasonTwo)
{
    StartToStopIdle();
    hardware_->ac = kAcLow;
    // Three polls with low AC change nothing and the fourth enters AcLow. From there the count
    // starts anew: ten seconds are not enough, the eleventh poll shuts down.
    Polls(3);
    EXPECT_EQ(Current(), I::StopIdle);
    Poll();
    EXPECT_EQ(Current(), I::AcLow);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{10});
    Polls(10);
    EXPECT_EQ(Current(), I::AcLow);
    Poll();
    EXPECT_EQ(Current(), I::AlarmShutdown);
    EXPECT_EQ(Log().shutdowns, std::vector<int32_t>{2});
}

TEST_F(PowerMachineTest, InputsThePcNeverReportsRaiseTheirAlarms)
{
    struct Case {
        int32_t ac;
        int32_t millivolts;
        int32_t temperature;
        I state;
        int32_t notice;
    };
    // Temperatures are in ten-thousandths, so 250000 is 25, 900000 is 90 and -200000 is -20. Each
    // row moves one input away from its harmless value, except the large-capacity row, which needs
    // that supply and a low voltage together to reach its own trailer state.
    const Case cases[] = {
        {kAcHigh, 11000, 250000, I::AcHigh, 11},
        {kAcLargeCapacityBattery, 8000, 250000, I::ShutdownTrailerLargeCapacityBattery, 5},
        {kAcNone, 11000, 900000, I::CpuTempHigh, 6},
        {kAcNone, 11000, -200000, I::CpuTempLow, 7},
        {kAcLow, 11000, 250000, I::AcLow, 10},
        {kAcNone, 8000, 250000, I::ShutdownTrailer, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto hardware = std::make_unique<lumidoc::app::power::test::FakePowerHardware>();
        // The context takes over the hardware below; this pointer stays usable because the context
        // lives to the end of the round.
        auto* fake = hardware.get();
        CStateContext context(std::move(hardware));
        Log().Clear();
        context.SetPowerOutputCallback(&PowerRoutineLog::Output);
        fake->voltage = c.millivolts;
        fake->ac = c.ac;
        fake->temperature = c.temperature;
        context.Start();
        // The inputs' reset in the fifth poll is their first sample.
        for (int i = 0; i < 5; ++i) {
            clock_.Advance(1);
            context.Update(false, false, false);
            // Fails both when the alarm comes before the fifth poll and when it is missing there.
            // The first sample counts at once, without the four polls that a later change needs.
            EXPECT_EQ(context.CurrentStateIndex() == c.state, i == 4) << i;
        }
        EXPECT_EQ(context.CurrentStateIndex(), c.state);
        EXPECT_EQ(Log().Notices().back(), c.notice);
    }
}

TEST_F(PowerMachineTest, OpticalAlarmComesFromTheRegisteredCheck)
{
    // Static, so that the lambda can read it without a capture and still serve as a plain
    // function.
    static bool hot = false;
    context_->SetOpticalTempHighCheck([] { return hot; });
    StartToStopIdle();
    hot = true;
    Polls(4);
    // The variable outlives the test, so it is set back before a repeated run could start with the
    // alarm on.
    hot = false;
    EXPECT_EQ(Current(), I::OpticalTempHigh);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{8});
}

TEST_F(PowerMachineTest, LowBatteryOnBatteryIsNoticedOncePerChangeAndRestartsStop)
{
    StartToStopIdle();
    // 9700 is low enough for notice 1 but not for the shutdown trailer, which 8000 brings on.
    hardware_->voltage = 9700;
    for (int i = 0; i < 20 && Log().Notices().empty(); ++i) {
        Poll();
    }
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{1});
    // Through Run back into Stop, whose entry restarted the timers.
    EXPECT_EQ(Current(), I::Stop);
    // The start time equals the present clock, so Stop was entered again in the very poll that
    // sent the notice. The 30 polls after it show that a voltage that stays low is not reported
    // again.
    EXPECT_EQ(Shared().powerSaveTimer.StartSeconds(), clock_.Seconds());
    Polls(30);
    EXPECT_EQ(Log().Notices(), std::vector<int32_t>{1});
    EXPECT_EQ(Current(), I::StopIdle);
}

TEST_F(PowerMachineTest, PrintingLightsTheDisplayFullyUntilItEnds)
{
    StartToStopIdle();
    hardware_->ClearRecords();
    // The first flag stands for measuring and the second for printing.
    Poll(false, true);
    EXPECT_EQ(Current(), I::Print);
    EXPECT_EQ(hardware_->GetBacklight(), 255);
    // Output A reads 0 while printing and 1 once the machine is back in Stop.
    EXPECT_EQ(context_->Output().OutputA().current, 0);
    Poll(false, true);
    EXPECT_EQ(Current(), I::Print);
    Poll(false, false);
    EXPECT_EQ(Current(), I::Stop);
    EXPECT_EQ(context_->Output().OutputA().current, 1);
}

TEST_F(PowerMachineTest, MeasuringStaysInMeasureAndBothFlagsEndInPrint)
{
    StartToStopIdle();
    Poll(true, false);
    EXPECT_EQ(Current(), I::Measure);
    Poll(true, false);
    EXPECT_EQ(Current(), I::Measure);
    // MeasurePrint's entry dispatches on into Print.
    Poll(true, true);
    EXPECT_EQ(Current(), I::Print);
    EXPECT_EQ(context_->PreviousStateIndex(), I::MeasurePrint);
    Poll(false, false);
    EXPECT_EQ(Current(), I::Stop);
}

TEST_F(PowerMachineTest, ActivityLightsTheDisplayAfterItsDimPeriod)
{
    StartToStopIdle();
    context_->SetBacklightLevelOnBattery(2);
    EXPECT_EQ(hardware_->GetBacklight(), 128);
    // Level 2 alone gives 128; the map turns it into level 0, which gives 255. After activity the
    // map still applies at ten seconds, and by twelve the level counts as itself again. The test
    // leaves open what holds at eleven.
    context_->SetBatteryBacklightMap(2, 0);
    context_->NotifyActivity();
    EXPECT_EQ(hardware_->GetBacklight(), 255); // the activity map
    Polls(10);
    EXPECT_EQ(hardware_->GetBacklight(), 255);
    Polls(2);
    EXPECT_EQ(hardware_->GetBacklight(), 128); // dim timer elapsed: maps off
}

TEST_F(PowerMachineTest, PeriodChangesWaitForTheEndOfTheStart)
{
    context_->Start();
    context_->SetPowerSaveTimeOnAc(30);
    context_->SetAutoPowerOffTimeOnAc(40);
    // In StopIdle a new period sends the machine through Run and Stop. During the start that would
    // cut the start short, so the values are only stored.
    EXPECT_EQ(Current(), I::PowerOn);
    EXPECT_EQ(Shared().powerSaveOnAc, 30);
    EXPECT_EQ(Shared().autoPowerOffOnAc, 40);
}

TEST_F(PowerMachineTest, ReadingsAreWrittenAsTexts)
{
    struct VoltageCase {
        int32_t millivolts;
        const char* text;
    };
    // Millivolts are written as volts with three decimals, and a space fills the place of a
    // missing sign or second digit: 9500 gives " 9.500".
    for (const VoltageCase& c : {VoltageCase{12345, "12.345"}, VoltageCase{9500, " 9.500"},
                                 VoltageCase{-1234, "-1.234"}}) {
        hardware_->voltage = c.millivolts;
        hardware_->VoltageRing() = PowerAveragingRing{};
        context_->Input().Sample();
        EXPECT_STREQ(context_->GetBatteryVoltageText(), c.text);
    }
    struct TemperatureCase {
        int32_t value;
        const char* text;
    };
    // For -5000 the whole part is 0 and cannot carry the sign, yet the text must be "-0.5000". The
    // last value would be 123456.7890 in full and is cut after nine characters.
    for (const TemperatureCase& c :
         {TemperatureCase{255000, "25.5000"}, TemperatureCase{-202500, "-20.2500"},
          TemperatureCase{-5000, "-0.5000"}, TemperatureCase{0, " 0.0000"},
          TemperatureCase{-95000, "-9.5000"}, TemperatureCase{1234567890, "123456.78"}}) {
        hardware_->temperature = c.value;
        context_->Input().Sample();
        const char* text = context_->GetTemperatureText();
        EXPECT_STREQ(text, c.text);
        // Strictly less, because the terminating zero needs a place in the buffer too.
        EXPECT_LT(std::strlen(text), static_cast<size_t>(CStateContext::kTextSize));
    }
}

TEST_F(PowerMachineTest, ReadingGettersAnswerFromTheNewestSamples)
{
    // Set before the start, so the first sample already sees AC and no change has to be waited
    // for.
    hardware_->ac = kAcNormal;
    StartToStopIdle();
    EXPECT_EQ(context_->IsAcAdapterConnected(), 1);
    EXPECT_EQ(context_->GetPowerStateCode(), 4);
    hardware_->presence = 0;
    EXPECT_EQ(context_->CheckBatteryPresent(), 0);
    EXPECT_TRUE(context_->SetSleepHooks(true, false));
    // The settings for AC and battery are separate: allowing sleep on AC must leave the battery
    // one off.
    context_->SetSleepOnAc(true);
    EXPECT_TRUE(context_->GetSleepOnAc());
    EXPECT_FALSE(context_->GetSleepOnBattery());
}

} // namespace
