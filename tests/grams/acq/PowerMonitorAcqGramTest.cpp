/*
 * Checks the power monitor functions and the plain light source output against the recording
 * context. Each test scripts the context's answers, runs functions by area and number, and
 * compares the result with the recorded calls and with the shared run word, which is 4 while the
 * power monitor runs and 0 otherwise.
 */
#include "AcqGramWorld.h"

#include "grams/acq/LightSourceAcqGram.h"
#include "measure/PowerMonitorData.h"
#include "platform/status/DisplayFlags.h"

namespace acqgramtest {
namespace {

class PowerMonitorAcqGramTest : public AcqGramTest {
protected:
    void SetUp() override
    {
        AcqGramTest::SetUp();
        container->SetPowerMonitorManager(&monitor);
    }
    CPowerMonitorData monitor;
};

TEST_F(PowerMonitorAcqGramTest, TheCalibrationRunSetsTheRunWordAndClearsTheHold)
{
    // Set to 1 first so that the 0 below can only come from the run.
    PowerMonitorRefreshPending.store(1);
    EXPECT_EQ(Run(kAreaPowerMonitor, 0), 0);
    EXPECT_EQ(PowerMonitorRefreshPending.load(), 0);
    EXPECT_EQ(AcquisitionRunKind.load(), 4);
    // The order counts: parameters and calibration block must reach the context before measuring
    // starts.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"SetPowerMonitorParameters", "SetCalibrationBlock",
                                                       "StartPowerMonitorMeasuring"}));
    PowerMonitorRefreshPending.store(1);
    EXPECT_EQ(Run(kAreaPowerMonitor, 1), 0);
    EXPECT_EQ(PowerMonitorRefreshPending.load(), 0);
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
    // The code is static, so it also blocks the start that Notify makes below.
    PowerStateMiscGram::code = 1;
    EXPECT_EQ(Run(kAreaPowerMonitor, 0), CAcquisitionAcqGram::kBatteryLow);
    // Notify 71 runs the same start.
    EXPECT_EQ(Run(kAreaNotify, 71, 1), CAcquisitionAcqGram::kBatteryLow);
}

TEST_F(PowerMonitorAcqGramTest, ContinueAndZeroSetAnswerTheContext)
{
    struct Case {
        uint16_t function;
        const char* operation;
        int32_t answer;
        int32_t result;
        int32_t runWord;
    };
    // An answer of 2 means running and gives result 0 with run word 4; 1 and 17 are returned as
    // they are with run word 0.
    for (const Case c : {Case{2, "ContinuePowerMonitor", 2, 0, 4}, Case{2, "ContinuePowerMonitor", 1, 1, 0},
                         Case{3, "StartPowerMonitorZeroSet", 2, 0, 4}, Case{3, "StartPowerMonitorZeroSet", 17, 17, 0}}) {
        context.answers[c.operation] = c.answer;
        // 7 is neither expected value, so the function itself must write the run word in every
        // case.
        AcquisitionRunKind.store(7);
        EXPECT_EQ(Run(kAreaPowerMonitor, c.function), c.result) << c.function;
        EXPECT_EQ(AcquisitionRunKind.load(), c.runWord) << c.function;
    }
    EXPECT_EQ(context.Count("StopMeasurement(force)"), 2);
}

TEST_F(PowerMonitorAcqGramTest, TheRecordCarriesTheAreasSettings)
{
    // The argument is unsigned: -12000 travels as 4294955296 and must arrive in the record as
    // -12000 again.
    Run(kAreaPowerMonitor, 6, static_cast<uint32_t>(-12000));
    Run(kAreaPowerMonitor, 7, 250);
    context.calls.clear();
    EXPECT_EQ(Run(kAreaPowerMonitor, 5, 5), 0);
    EXPECT_EQ(context.monitor.MonitorReference, -12000);
    EXPECT_EQ(context.monitor.MonitorOffset, 250);
    EXPECT_EQ(Run(kAreaPowerMonitor, 10, 3), 0);
    EXPECT_EQ(monitor.GetRange(), 3);
}

TEST_F(PowerMonitorAcqGramTest, ThePlainLightSourceStartsAndFollowsItsSetting)
{
    context.answers["StartLightSourceOutput"] = 31;
    EXPECT_EQ(Run(kAreaLightSource, 15, 0), 0);
    ASSERT_EQ(context.outputs.size(), 1u);
    context.answers["RestartLightSourceOutput"] = 32;
    // The restart's 32 is passed on, while 31 becomes 0 as it does for a start.
    EXPECT_EQ(Run(kAreaLightSource, 1, 0), 32);
    context.answers["RestartLightSourceOutput"] = 31;
    EXPECT_EQ(Run(kAreaLightSource, 1, 0), 0);
    context.answers["StartLightSourceOutput"] = 44;
    EXPECT_EQ(Run(kAreaLightSource, 15, 0), 44);
    EXPECT_EQ(Run(kAreaLightSource, 3), 0);
    // One stop in the whole test: only function 3 asks for it, not the restarts or the start
    // refused with 44.
    EXPECT_EQ(context.Count("StopMeasurement"), 1);
}

} // namespace
} // namespace acqgramtest
