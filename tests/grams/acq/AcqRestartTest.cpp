/*
 * Changes acquisition settings while the context reports a state and checks whether the run is
 * restarted, ended or left alone. State 3 with the real-time flag set restarts, 4 and 5 end the
 * run, and the other busy states are untouched. Whole call lists are compared, so an extra or
 * misplaced call fails.
 */
#include "AcqGramWorld.h"

namespace acqgramtest {
namespace {

TEST_F(AcqGramTest, APulseWidthChangeRestartsARealtimeRunOnce)
{
    GetInstrumentStatus().SetRealtimeRunning(true);
    context.stateId = 3;
    EXPECT_EQ(Run(kAreaAcquisition, 21, 100), 0);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"StopMeasurement(force)", "SetRunParameters",
                                                       "SetCalibrationBlock", "StartRealtime"}));
    EXPECT_EQ(AcquisitionRunKind.load(), 3);
    context.calls.clear();
    context.answers["StartRealtime"] = 17;
    EXPECT_EQ(Run(kAreaAcquisition, 21, 100), 17);
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
}

TEST_F(AcqGramTest, AConditionChangeEndsAnAveragedRun)
{
    for (int32_t state : {4, 5}) {
        context.stateId = state;
        context.calls.clear();
        EXPECT_EQ(Run(kAreaAcquisition, 21, 100), 0);
        EXPECT_EQ(context.calls, (std::vector<std::string>{"StopMeasurement", "UpdateParameters"})) << state;
    }
}

TEST_F(AcqGramTest, AMeasuredTraceKeepsItsRunWhenStopped)
{
    // Slot 0 is the trace in use; with data in it and the real-time flag clear, even state 3
    // causes no restart.
    Measure(0, 100 * 50000);
    context.stateId = 3;
    for (uint16_t function : {16, 20, 21, 22, 24, 25, 26, 27, 28, 32, 48}) {
        EXPECT_EQ(Run(kAreaAcquisition, function, 2), 0) << function;
    }
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(AcqGramTest, OtherStatesKeepTheirRun)
{
    for (int32_t state : {1, 2, 6, 7, 8, 9}) {
        context.stateId = state;
        EXPECT_EQ(Run(kAreaAcquisition, 28, 0x4000), 0);
    }
    EXPECT_TRUE(context.calls.empty());
    // With no run to stop, state 0 passes the change on by UpdateParameters alone.
    context.stateId = 0;
    EXPECT_EQ(Run(kAreaAcquisition, 32, 0), 0);
    EXPECT_EQ(context.calls, std::vector<std::string>{"UpdateParameters"});
}

} // namespace
} // namespace acqgramtest
