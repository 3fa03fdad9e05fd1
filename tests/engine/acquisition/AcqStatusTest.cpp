// The base operations of the acquisition states: trimming, the averaging
// end, the stop, the end limit and the wait.
#include "AcqContextTestSupport.h"

#include "engine/acquisition/states/RealtimeStatus.h"
#include "engine/acquisition/states/PlugCheckStatus.h"

namespace {

using namespace acqcontexttest;

// A state that exposes the base operations to the test.
class ProbeStatus final : public CAcqStatus {
public:
    // The overrides only answer a fixed code. The tests below go through the base class operations
    // and not through a state's own run.
    int32_t Start() override { return kNothingToDo; }
    int32_t Process() override { return kNothingToDo; }
    int32_t Resume() override { return kNothingToDo; }
    int32_t UpdateParameters() override { return kStopped; }
    int32_t GetStateId() const override { return kStateStop; }

    // Takes over the requested parameters and sets the step count.
    void Begin(int32_t steps)
    {
        // The averaging rules work on the parameters in force, so the requested ones have to be
        // taken over before the first step.
        shared_.current = shared_.requested;
        ResetRunCounters();
        stepCount_ = steps;
        // Without a fresh mark the first Step would count its seconds from an older start.
        MarkStartTime();
    }
    void Trim() { TrimToTarget(); }
    // One accumulated acquisition of the step count after the seconds.
    int32_t Step(int64_t seconds)
    {
        // The test's clock moves only when told. It has to advance before the evaluation, which
        // counts the seconds since the last mark; the new mark afterwards keeps them from being
        // counted again by the next step.
        ClockSeconds() += seconds;
        const int32_t code = EvaluateAveraging(false);
        MarkStartTime();
        return code;
    }
};

class AcqStatusTest : public AcqContextTest {
protected:
    ProbeStatus probe;
};

TEST_F(AcqStatusTest, AFixedCountTrimsOnlyTheStepThatWouldPassIt)
{
    struct Case {
        int32_t unitSteps;
        int32_t trimmed;
    };
    // The target is 1024 averages. After one step of 512 another 512 lands exactly on it and stays
    // whole. After 768 a second 768 would make 1536, so the step is cut to 1024 - 768 = 256.
    for (const Case& c : {Case{512, 512}, Case{768, 256}}) {
        SCOPED_TRACE(c.unitSteps);
        CAcqStatus::SetRequestedParameters(AveragedRun(6));
        probe.Begin(c.unitSteps);
        EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragedTraceReady);
        probe.Trim();
        EXPECT_EQ(probe.GetStepCount(), c.trimmed);
    }
    // 512 + 512 reach the 1024 averages of code 6.
    probe.Begin(512);
    probe.Step(1);
    EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragingEnded);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
}

TEST_F(AcqStatusTest, AutomaticAveragingEndsByCountOrByTheRangesLimit)
{
    // 12,288 averages end it at once.
    CAcqStatus::SetRequestedParameters(AveragedRun(1));
    probe.Begin(12288);
    EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragingEnded);

    struct Case {
        uint16_t range;
        int32_t endSeconds;
    };
    // The time limit depends on the range code: 30 s for 300 and 180 s for 400.
    for (const Case& c : {Case{300, 30}, Case{400, 180}}) {
        SCOPED_TRACE(c.range);
        RunParameters p = AveragedRun(1);
        p.range = c.range;
        CAcqStatus::SetRequestedParameters(p);
        // One average per step keeps the count out of play: the 180 s case takes 172 steps, far
        // below the 12,288 that end a run.
        probe.Begin(1);
        // Before 10 s nothing is judged; the run goes on.
        EXPECT_EQ(probe.Step(9), CAcqStatus::kAveragedTraceReady);
        int32_t code = CAcqStatus::kAveragedTraceReady;
        // Runs up to one second before the limit and insists that no step ends the averaging
        // early. The step after the loop must then end it on the exact second.
        while (CAcqStatus::GetElapsedSeconds() < c.endSeconds - 1) {
            code = probe.Step(1);
            ASSERT_NE(code, CAcqStatus::kAveragingEnded) << CAcqStatus::GetElapsedSeconds();
        }
        EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragingEnded);
        EXPECT_EQ(CAcqStatus::GetElapsedSeconds(), c.endSeconds);
    }
}

TEST_F(AcqStatusTest, TheMaximumAverageCountStopsTheRun)
{
    CAcqStatus::SetRequestedParameters(AveragedRun(1));
    // 2^20 = 1,048,576 averages in one step are also beyond the 12,288 that end automatic
    // averaging, so the maximum has to win and answer with its own code.
    probe.Begin(1 << 20);
    EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragingAtMaximum);
}

TEST_F(AcqStatusTest, AveragingByTimeEndsOnTheCodesSeconds)
{
    CAcqStatus::SetRequestedParameters(AveragedRun(1, RunParameters::kTypeByTime, 7));
    probe.Begin(1);
    // The clock moves by 58 + 1 = 59 seconds in all. The run ends on that second step, and the
    // elapsed time then reads the full 60.
    EXPECT_EQ(probe.Step(58), CAcqStatus::kAveragedTraceReady);
    EXPECT_EQ(CAcqStatus::GetStep(), CAcqStatus::kStepWaiting);
    EXPECT_EQ(probe.Step(1), CAcqStatus::kAveragingEnded);
    EXPECT_EQ(CAcqStatus::GetElapsedSeconds(), 60);
}

TEST_F(AcqStatusTest, AStopAnswersStoppedOrABusyController)
{
    controller->PowerUp();
    EXPECT_EQ(probe.Stop(true), CAcqStatus::kStopped);
    // A second stop, with the other flag value, gets the same answer.
    EXPECT_EQ(probe.Stop(false), CAcqStatus::kStopped);
    // A sequencer that never reports ready cannot be stopped.
    controller->SetSequencerStatus(0, 1);
    EXPECT_EQ(probe.Stop(true), CAcqStatus::kControllerBusy);
}

TEST_F(AcqStatusTest, TheEndLimitNeverFallsBelow40000)
{
    CAcqStatus::SetRequestedParameters(AveragedRun(1));
    probe.Begin(1);
    EXPECT_EQ(CAcqStatus::GetEndLimit(), 40000);
    CAcqStatus::SetEndLevelLimit(45000);
    AcquisitionCondition condition{k1310, 100, 100, 0, 0};
    uint16_t attribute = 0;
    ASSERT_TRUE(unit.GetPulseWidthAttribute(condition, &attribute));
    // The limit is the smaller of the level limit set above and the pulse width's attribute plus
    // 41119. The attribute reaches 45000 at 3881; below that it decides. It is unsigned, so the
    // result cannot drop under 40000 here.
    EXPECT_EQ(CAcqStatus::GetEndLimit(), std::min(45000, attribute + 41119));
}

TEST_F(AcqStatusTest, WaitSleepsWholeTensOfMilliseconds)
{
    // 25 ms become a single delay of 20; the remaining 5 are dropped and not rounded up.
    CAcqStatus::Wait(25);
    EXPECT_EQ(RequestedDelays(), std::vector<int32_t>{20});
}

TEST(AcqStatesTableTest, PlugCheckAttenuationFollowsTheReference)
{
    // The three references pin one value in each step of the attenuation, not the exact points
    // where it changes.
    EXPECT_EQ(CPlugCheckStatus::AttenuationFor(30000), 10);
    EXPECT_EQ(CPlugCheckStatus::AttenuationFor(31000), 2500);
    EXPECT_EQ(CPlugCheckStatus::AttenuationFor(35000), 5000);
}

TEST(AcqStatesTableTest, RealtimeCountCodes)
{
    // The third argument matters as well as the second: 20 and 10 give code 6 with 3, but 5 with
    // 10. For 3000 and 7 as first argument the code is 0.
    EXPECT_EQ(CRealtimeStatus::CountCode(20, 400, 100), 7);
    EXPECT_EQ(CRealtimeStatus::CountCode(20, 10, 3), 6);
    EXPECT_EQ(CRealtimeStatus::CountCode(20, 10, 10), 5);
    EXPECT_EQ(CRealtimeStatus::CountCode(20, 20, 3), 6);
    EXPECT_EQ(CRealtimeStatus::CountCode(3000, 100, 100), 0);
    EXPECT_EQ(CRealtimeStatus::CountCode(7, 100, 100), 0);
}

} // namespace
