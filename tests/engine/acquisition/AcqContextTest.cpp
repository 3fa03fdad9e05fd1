// The acquisition context: the mode word, the state selection, the
// temperature guards and the states it runs on the PC controller.
#include "AcqContextTestSupport.h"

#include "support/platform/drivers/DriverTestSupport.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "engine/acquisition/AcqSimulatedRecordings.h"
#include "measure/SystemManagerQuery.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/drivers/PowerManagerDriver.h"

#include <array>
#include <atomic>

namespace {

using namespace acqcontexttest;
using lumidoc::drivers::test::WithFreshHome;

bool AcqContextTestFlagSet() { return true; }

// Writes the optical-board temperature that FuncDrvReadTemperature reads.
void WriteBoardTemperature(double degrees)
{
    StoreRecordField(GetPowerManagerRecord()->internalTemperature, degrees);
    ReleasePowerManagerRecord();
}

// Reaches the class-wide record as only a state can.
class SharedDataAccess : public CAcqStatus {
public:
    // shared_ belongs to the class, not to an object, so this is the count the running context
    // sees; a test can claim an averaged count that was never measured.
    static void SetAveragedCount(int32_t count) { shared_.averagedCount.store(count); }
};

// At namespace scope because the lock hooks are plain function pointers without state. The counts
// last from test to test, so the test that uses them sets them to 0 first.
std::atomic<int32_t> lockTakes{0};
std::atomic<int32_t> lockGives{0};
void CountLockTake() { ++lockTakes; }
void CountLockGive() { ++lockGives; }

// Sets the simulated receiver's offset drift for one scope.
class SimulatedAmpDrift {
public:
    // The drift is one setting for the whole class. The destructor writes 0 rather than the
    // earlier value, so an inner scope would also end the drift of an outer one.
    explicit SimulatedAmpDrift(int32_t drift) { CAcqController::SetSimulatedAmpDrift(drift); }
    ~SimulatedAmpDrift() { CAcqController::SetSimulatedAmpDrift(0); }
    SimulatedAmpDrift(const SimulatedAmpDrift&) = delete;
    SimulatedAmpDrift& operator=(const SimulatedAmpDrift&) = delete;
};

class AcqContextModeTest : public AcqContextTest {
protected:
    // The query is process-wide; without this reset a flag function set by one test would still
    // answer in the next.
    ~AcqContextModeTest() override { SetSystemManagerQuery(nullptr, nullptr, nullptr); }

    // Steps the run until the step word reads step or a code other than 2
    // comes back; that code, or 2.
    int32_t ProcessUntilStep(int32_t step)
    {
        // Starting from kStarted lets the loop test the step word before the first Process, so a
        // run already at the step is not moved on. The limit of 20 ends a run that never gets
        // there; it returns 2 as well.
        int32_t code = CAcqStatus::kStarted;
        for (int32_t i = 0; i < 20 && code == CAcqStatus::kStarted && CAcqStatus::GetStep() != step; ++i) {
            code = context->Process();
        }
        return code;
    }

    // Steps the run until a code other than 2 comes back; that code.
    int32_t ProcessUntilDone()
    {
        // After 50 passes the loop gives up and returns 2, so a run that never ends fails the
        // caller's comparison instead of hanging the test.
        int32_t code = CAcqStatus::kStarted;
        for (int32_t i = 0; i < 50 && code == CAcqStatus::kStarted; ++i) {
            code = context->Process();
        }
        return code;
    }

    // Reads the four banks in the fixed order S, A, T, D, each filling kBankWords entries, so two
    // images can be compared with == and an entry's place tells its register.
    std::array<uint16_t, 4 * CAcqController::kBankWords> RegisterImage() const
    {
        std::array<uint16_t, 4 * CAcqController::kBankWords> image{};
        size_t i = 0;
        for (AcqBank bank : {AcqBank::S, AcqBank::A, AcqBank::T, AcqBank::D}) {
            for (int32_t offset = 0; offset < CAcqController::kBankWords; ++offset) {
                image[i++] = controller->ReadRegister(bank, offset);
            }
        }
        return image;
    }
};

TEST_F(AcqContextModeTest, AContextNeverSetUpRefusesEverything)
{
    // The fixture's context is already in OTDR mode, so the refusals need a context of their own.
    CAcqContext idle;
    EXPECT_EQ(idle.StartRealtime(), 0);
    EXPECT_EQ(idle.StartTotalAverage(), 0);
    EXPECT_EQ(idle.ContinueTotalAverage(), 0);
    EXPECT_EQ(idle.StopMeasurement(false), 0);
    EXPECT_FALSE(idle.StartClockCalibration());
    EXPECT_EQ(idle.GetMode(), CAcqContext::kModeNone);
    EXPECT_EQ(idle.Process(), 0);
    EXPECT_EQ(idle.GetCurrentStateId(), 0);
}

TEST_F(AcqContextModeTest, TheStopStateAndAnUnknownIdAnswerWithoutRunning)
{
    EXPECT_EQ(context->GetMode(), CAcqContext::kModeOtdr);
    EXPECT_EQ(context->Process(), CAcqStatus::kNothingToDo);
    context->SelectState(CAcqStatus::kStateWarmUp);
    // No state has the id 10; selecting it leaves the warm-up state chosen just before.
    context->SelectState(10);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateWarmUp);
}

TEST_F(AcqContextModeTest, TheLightCheckStopsThroughTheStopStateButIdlesThroughTheMonitor)
{
    context->StartLightCheck();
    ASSERT_EQ(context->GetMode(), CAcqContext::kModeLightCheck);
    // Saved and checked to be other than idle, because otherwise the equality after
    // StopMeasurement would prove nothing. It is StopAndIdleHardware that brings the monitor to
    // idle.
    const int32_t monitorState = context->GetPowerMonitorEngine().GetState();
    ASSERT_NE(monitorState, CPowerMonitorEngine::kIdle);
    EXPECT_EQ(context->StopMeasurement(true), CAcqStatus::kStopped);
    EXPECT_EQ(context->GetMode(), CAcqContext::kModeLightCheck);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
    EXPECT_EQ(context->GetPowerMonitorEngine().GetState(), monitorState);
    context->StopAndIdleHardware();
    EXPECT_EQ(context->GetPowerMonitorEngine().GetState(), CPowerMonitorEngine::kIdle);
}

TEST_F(AcqContextModeTest, ContinuingTheAverageAfterTheLightSourceStartsAfresh)
{
    context->SetRunParameters(AveragedRun(6));
    context->StartLightSourceRun(LightSourceSequenceBlock{});
    ASSERT_EQ(context->GetMode(), CAcqContext::kModeLightSource);
    EXPECT_EQ(context->Process(), CAcqStatus::kNothingToDo);
    EXPECT_EQ(context->ContinueTotalAverage(), CAcqStatus::kStarted);
    EXPECT_EQ(context->GetMode(), CAcqContext::kModeOtdr);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateTotalAverage);
    EXPECT_EQ(context->GetAveragedCount(), 0);
}

TEST_F(AcqContextModeTest, TheColdGuardStopsARealtimeRun)
{
    context->SetRunParameters(RealtimeRun());
    ASSERT_EQ(context->StartRealtime(), CAcqStatus::kStarted);
    ASSERT_EQ(ProcessUntilStep(CAcqStatus::kStepConfigured), CAcqStatus::kStarted);
    // The limit itself counts as too cold: -119 leaves the run going, -120 selects the stop state.
    EXPECT_EQ(context->CheckTemperature(-119), CAcqController::kSettingsApplied);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateRealtime);
    EXPECT_EQ(context->CheckTemperature(-120), CAcqStatus::kTooCold);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
}

TEST_F(AcqContextModeTest, RealtimeStepsHandTheLockBackOnEveryReturn)
{
    lockTakes = 0;
    lockGives = 0;
    SetTraceReplacementLock(&CountLockTake, &CountLockGive);
    context->SetRunParameters(RealtimeRun());
    ASSERT_EQ(context->StartRealtime(), CAcqStatus::kStarted);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t code = context->Process();
        EXPECT_TRUE(code == CAcqStatus::kStarted || code == CAcqStatus::kRealtimeTraceReady ||
                    code == CAcqStatus::kTooSoon)
            << code;
        // Equal counts after each step show that no return taken here keeps the lock; the check
        // after the loop shows that the hooks were called at all.
        EXPECT_EQ(lockTakes.load(), lockGives.load());
    }
    EXPECT_GT(lockTakes.load(), 0);
}

TEST_F(AcqContextModeTest, AResumeAtTheMaximumCountLeavesTheHardwareAlone)
{
    context->SetRunParameters(AveragedRun(8));
    ASSERT_EQ(context->StartTotalAverage(), CAcqStatus::kStarted);
    ASSERT_EQ(ProcessUntilStep(CAcqStatus::kStepConfigured), CAcqStatus::kStarted);
    // The evaluated step sets the progress flag (the trace itself waits for
    // 0.4 s after the acquisition start mark, which depends on the clock).
    const int32_t evaluated = context->Process();
    ASSERT_TRUE(evaluated == CAcqStatus::kAveragedTraceReady || evaluated == CAcqStatus::kTooSoon) << evaluated;
    // 1 << 20 is 1048576, which the resume must treat as the maximum. The registers are read after
    // this store and again after the resume, so a write that changed one of them would show.
    SharedDataAccess::SetAveragedCount(1 << 20);
    const auto before = RegisterImage();
    EXPECT_EQ(context->ResumeMeasurement(), CAcqStatus::kAlreadyAtMaximum);
    EXPECT_EQ(RegisterImage(), before);
}

TEST_F(AcqContextModeTest, TheAmplifierOffsetCalibrationSteersBothConvertersToTheSimulatedNulls)
{
    ASSERT_EQ(context->StartAmpCalibration(true), CAcqStatus::kStarted);
    EXPECT_EQ(ProcessUntilDone(), CAcqStatus::kAmpCalibrated);
    // A reading within the window of 1014..1034 leaves a converter within
    // twice that distance of its null.
    EXPECT_NEAR(controller->GetOffsetLevel3(), kSimulatedAmpNull3, 20);
    EXPECT_NEAR(controller->GetOffsetLevel2(), kSimulatedAmpNull2, 20);
    // The level is held to 10 either way, half the width of the window 1014..1034; the converters
    // above get twice that, 20.
    EXPECT_NEAR(CAcqStatus::GetRealtimeLevel(), CAcqController::kOffsetTarget, 10);
    int32_t first = 0;
    int32_t second = 0;
    EXPECT_TRUE(context->GetAmpCalibrationResults(first, second));
    // The results come in the order converter 2, converter 3, although converter 3 is nulled in
    // the first phase.
    EXPECT_EQ(first, controller->GetOffsetLevel2());
    EXPECT_EQ(second, controller->GetOffsetLevel3());
}

TEST_F(AcqContextModeTest, ADriftTheConvertersCannotCancelFailsTheFirstPhase)
{
    for (int32_t drift : {2000, -2000}) {
        // Built anew in each pass, so the drift is back at 0 before the other sign is tried. Both
        // signs must fail in converter 3's phase.
        SimulatedAmpDrift guard(drift);
        ASSERT_EQ(context->StartAmpCalibration(true), CAcqStatus::kStarted) << drift;
        EXPECT_EQ(ProcessUntilDone(), CAcqStatus::kAmpOffset3Failed) << drift;
    }
}

TEST_F(AcqContextModeTest, TheWarmUpStepsOnlyOnItsOwnStep)
{
    // With the flag set the warm-up goes on, so the later kNothingToDo comes from the changed step
    // and not from a finished warm-up.
    SetSystemManagerQuery(&AcqContextTestFlagSet, nullptr, nullptr);
    ASSERT_EQ(context->StartWarmUp(), CAcqStatus::kStarted);
    EXPECT_EQ(context->Process(), CAcqStatus::kStarted);
    CAcqStatus::SetStep(CAcqStatus::kStepOffsetSearch);
    EXPECT_EQ(context->Process(), CAcqStatus::kNothingToDo);
}

TEST_F(AcqContextModeTest, TheWarmUpEndsAtMinusTenDegreesUnlessAFlagIsSet)
{
    // The limit is inclusive: -10.0 ends the warm-up, -10.0001 does not. Either of the first two
    // query functions answering true keeps it running even at -10.0; both are cleared before the
    // last step so that the temperature alone decides.
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([this] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        WriteBoardTemperature(-10.0);
        ASSERT_EQ(context->StartWarmUp(), CAcqStatus::kStarted);
        EXPECT_EQ(context->Process(), CAcqStatus::kWarmUpReached);
        SetSystemManagerQuery(&AcqContextTestFlagSet, nullptr, nullptr);
        EXPECT_EQ(context->Process(), CAcqStatus::kStarted);
        SetSystemManagerQuery(nullptr, &AcqContextTestFlagSet, nullptr);
        EXPECT_EQ(context->Process(), CAcqStatus::kStarted);
        SetSystemManagerQuery(nullptr, nullptr, nullptr);
        WriteBoardTemperature(-10.0001);
        EXPECT_EQ(context->Process(), CAcqStatus::kStarted);
    }));
}

} // namespace
