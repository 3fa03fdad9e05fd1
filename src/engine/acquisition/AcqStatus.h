#pragma once
// The base of the ten OTDR acquisition states. A state turns one measurement
// request into a chain of hardware steps: it configures the acquisition
// controller from the run parameters, starts one hardware acquisition and,
// each time the hardware signals, hands the data to the data buffer, decides
// whether the run is over and starts the next acquisition. Every operation
// answers a small result code. All states share one class-wide record
// (parameters, step word, counters, level limits, collaborators); it is
// written on the acquisition task only, and the values that remote queries
// poll are atomics.

#include "engine/acquisition/AcqController.h"
#include "engine/acquisition/RunParameters.h"

#include <atomic>
#include <cstdint>

class CAcqContext;
class CAcqDataBuffer;
class COtdrUnitSpec;

// The platform time in seconds; replaceable by tests.
using AcqClockFunction = int64_t (*)();

class CAcqStatus {
public:
    enum StateId : int32_t {
        kStateStop = 0,
        kStatePlugCheck = 1,
        kStateAutoRange = 2,
        kStateRealtime = 3,
        kStateTotalAverage = 4,
        kStateDivisionAverage = 5,
        kStateCalibrateAmp = 6,
        kStateWarmUp = 7,
        kStateFaultLocator = 8,
        kStateMultiPulseWidthPreparation = 9,
        kStateCount = 10,
    };

    // Result codes.
    static constexpr int32_t kNotSetUp = 0;
    static constexpr int32_t kStarted = 2;
    static constexpr int32_t kAveragingEnded = 3;
    static constexpr int32_t kAveragingAtMaximum = 4;
    static constexpr int32_t kStopped = 5;
    static constexpr int32_t kAveragedTraceReady = 7;
    static constexpr int32_t kRealtimeTraceReady = 8;
    static constexpr int32_t kNotOffered = 9;
    static constexpr int32_t kNothingToDo = 10;
    static constexpr int32_t kTraceBuildFailed = 11;
    static constexpr int32_t kSearchFinished = 12;
    static constexpr int32_t kControllerBusy = 15;
    static constexpr int32_t kHardwareFailed = 17;
    static constexpr int32_t kAmpLevelRead = 18;
    static constexpr int32_t kAmpCalibrated = 19;
    static constexpr int32_t kAmpOffset3Failed = 20;
    static constexpr int32_t kStillAcquiring = 21;
    static constexpr int32_t kCannotEndInTime = 22;
    static constexpr int32_t kPlugMayBeLoose = 29;
    static constexpr int32_t kPlugConnected = 30;
    static constexpr int32_t kNothingToCheck = 35;
    static constexpr int32_t kTooSoon = 40;
    static constexpr int32_t kAlreadyAtMaximum = 41;
    static constexpr int32_t kWarmUpReached = 43;
    static constexpr int32_t kTooCold = 44;
    static constexpr int32_t kAmpOffset2Failed = 56;
    static constexpr int32_t kPreparationFinished = 57;

    // Step word values.
    static constexpr int32_t kStepOffsetSearch = 0;
    static constexpr int32_t kStepFullRunning = 1;
    static constexpr int32_t kStepFullPending = 2;
    static constexpr int32_t kStepWaiting = 3;
    static constexpr int32_t kStepConfigured = 4;
    static constexpr int32_t kStepDividedPaused = 6;
    static constexpr int32_t kStepDivided = 7;
    static constexpr int32_t kStepHalfRunning = 8;
    static constexpr int32_t kStepHalfPending = 9;
    static constexpr int32_t kStepAmpPhase11 = 11;
    static constexpr int32_t kStepAmpPhase13 = 13;

    static constexpr int32_t kMaximumAverages = 1 << 20;
    static constexpr int32_t kInitialFirstLevelLimit = 31500;
    static constexpr int32_t kInitialEndLevelLimit = 36120;
    static constexpr int32_t kTooColdTenths = -120;
    static constexpr int32_t kClockMeasurementShots = 128;
    static constexpr double kMinimumSecondsSinceStart = 0.4;

    CAcqStatus() = default;
    CAcqStatus(const CAcqStatus&) = delete;
    CAcqStatus& operator=(const CAcqStatus&) = delete;
    virtual ~CAcqStatus() = default;

    virtual int32_t Stop(bool force);
    virtual int32_t Start() = 0;
    virtual int32_t Process() = 0;
    virtual int32_t Resume() = 0;
    virtual int32_t UpdateParameters() = 0;
    virtual int32_t GetStateId() const = 0;

    // ---- Class-wide data ----
    // Back to the values of a fresh process; the collaborators, delay and
    // clock are kept.
    static void ResetClassData();
    static void SetContext(CAcqContext* context);
    static void SetController(CAcqController* controller);
    static void SetUnitSpec(const COtdrUnitSpec* unit);
    static void SetDataBufferManager(CAcqDataBuffer* buffer);
    static void SetCalibrationBlock(const OtdrCalibrationBlock& block);
    static void SetDelayFunction(AcqDelayFunction delay); // null: OsDelay
    static void SetClockFunction(AcqClockFunction clock); // null: the system time
    static void SetRequestedParameters(const RunParameters& parameters);
    static const RunParameters& GetRequestedParameters();
    static const RunParameters& GetCurrentParameters();
    static void SetAmpCalibrationMode(bool on);
    static void SetPlugCheckVariant(bool on);
    static void SetPlugCheckReference(int32_t level);
    static void SetStep(int32_t step);
    static int32_t GetStep();
    static int32_t GetAveragedCount();
    static int32_t GetElapsedSeconds();
    static int64_t GetRunTimeStamp();
    static int32_t GetFirstLevelLimit();
    static int32_t GetEndLevelLimitValue();
    static void SetEndLevelLimit(int32_t limit);
    static uint16_t GetLocatorResult();
    static uint16_t GetRealtimeLevel();
    static bool IsProgressFlagSet();
    static void ClearProgressFlag();
    static int32_t GetAveragingCorrection();

    // ---- Base operations ----
    // Stop (false), then the hardware idled.
    int32_t StopAndIdle();
    static void SelectState(int32_t id);
    static bool CheckControllerReady(int32_t& code);
    static bool SelectWavelength(int32_t& code);
    static bool ApplyOpticalSettings(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t key1,
                                     uint16_t key2, int32_t& code);
    static int32_t CompensateTemperature(int32_t temperature);
    static void ReadReferenceData();
    static void ApplyBufferParameters();
    static void ResetRunCounters();
    void MarkStartTime();
    void StartElapsed();
    void AccumulateElapsed();
    static void Wait(int32_t milliseconds);
    static bool SameCoreParameters();
    static bool SameParameters();
    static int32_t GetAutoAveragingLimit();
    static int32_t GetEndLimit();

    // The head of every hardware preparation: the controller ready (else the
    // stop state and 15), powered up and switched to the current wavelength.
    static bool PowerUpForWavelength(int32_t& code);
    // The hardware preparation with the state's pulse width and attenuation.
    static bool Prepare(uint16_t pulseWidth, uint16_t attenuation, int32_t& code);
    int32_t ConfigureRun(int32_t countCode);
    int32_t StartWithCount(int32_t count);
    int32_t ReconfigureAndContinue();
    int32_t StartFullStep();
    int32_t StartHalfStep();
    int32_t StartDividedStep(bool pause);
    int32_t FinishHalfStep(bool last);
    static int32_t RestartRun();
    // The offset search of the reference step: true when the offset settled
    // (the state then configures its first acquisition); otherwise code is
    // the restart's answer.
    // median is the reference noise's median.
    static bool SearchOffset(int32_t& code, uint32_t& median);
    static int32_t RestartController();
    static bool CheckAveragingTime();
    int32_t EvaluateAveraging(bool divisionMode);
    static int32_t FinishAveraging();
    // The divided trace built again from the divisions as they stand, with
    // the wavelength's calibration corrections (a reprocess of a finished
    // run).
    static bool RebuildDividedTrace() { return BuildDivided(true, true, true); }

    int64_t GetStartTime() const { return startTime_; }
    int32_t GetStepCount() const { return stepCount_; }
    int32_t GetPointCount() const { return pointCount_; }

protected:
    // The class-wide record shared by all states.
    struct SharedData {
        RunParameters requested{};
        RunParameters current{};
        int32_t step = 0;
        std::atomic<int32_t> elapsedSeconds{0};
        std::atomic<int64_t> now{0};
        std::atomic<int32_t> averagedCount{0};
        uint8_t endFlag = 0;
        uint8_t progressFlag = 0;
        uint8_t averagingTimeCheck = 0;
        uint8_t ampCalibrationMode = 0;
        uint8_t plugCheckVariant = 0;
        int32_t plugCheckReference = 0;
        uint16_t realtimeLevel = 0;
        uint16_t appliedAttenuation = 0;
        int32_t opticalCorrection = 0;
        std::atomic<int32_t> firstLevelLimit{kInitialFirstLevelLimit};
        int32_t endLevelLimit = kInitialEndLevelLimit;
        int32_t averagingCorrection = 1;
        uint16_t locatorResult = 1;
        CAcqContext* context = nullptr;
        CAcqController* controller = nullptr;
        const COtdrUnitSpec* unit = nullptr;
        CAcqDataBuffer* buffer = nullptr;
        AcqDelayFunction delay = nullptr;
        AcqClockFunction clock = nullptr;
    };
    static SharedData shared_;

    static RunParameters& Current() { return shared_.current; }
    static int64_t Now();
    // The common opening of a start: current := requested, counters and
    // progress flag cleared, the buffer reset with clearing, the start mark.
    void Opening();
    // The block of the last acquisition, as the data buffer takes it.
    static const uint32_t* TakeData();
    static const uint32_t* TakeMidData();
    // The sampling pair of the current sampling code (long table from a
    // range of 25,000,000 sampling units on, or always with forceLong).
    static bool SamplingPair(bool forceLong, int32_t& second, int32_t& third);
    // step count := step count trimmed so that the run does not pass its
    // target count (averaged runs by count with a fixed count code).
    void TrimToTarget();
    static void ResetLevelLimits();
    // CAcqDataBuffer::BuildDividedTrace with the wavelength's type limit and
    // the two level limits (written back); withCalibration adds the
    // controller's noise corrections of the wavelength (enabled by its noise
    // state word 1).
    static bool BuildDivided(bool filterDivisionZero, bool withCalibration, bool unitFlag);
    // True when less than 0.4 s have passed since the acquisition start mark.
    static bool IsTooSoon();
    int32_t BuildTotalAndReport(bool smooth, int32_t success);
    // The accumulate sequence of step 4: the acquired block into the raw
    // block (toRaw) or straight into the total buffer, the shot phase
    // advanced (advance), the noise of the sampling pair added to the total
    // (accumulate: with the block). 0, or 9 for a missing sampling entry.
    // UpdateParameters of the plug check, real-time and total averaging: with
    // unchanged core parameters the requested ones are taken over (5 at the
    // offset search, else the hardware is stopped and the run goes on);
    // otherwise the hardware is stopped and the state starts again.
    int32_t ApplyParameterUpdate();
    // SetupMeasurement with the step and point counts, the baseline set and
    // the acquisition triggered with step word 4; false (stop state selected)
    // with the controller's code.
    bool SetupConfiguredRun(int32_t& code);
    // The reference step (step word 0): true once the offset has settled and
    // the buffer was reset (clearBuffer: with clearing); otherwise code.
    static bool ReferenceStep(bool clearBuffer, int32_t& code, uint32_t* median = nullptr);
    // The common head of an averaging resume.
    enum class ResumeCheck : uint8_t { StartAgain, AtMaximum, GoOn };
    static ResumeCheck CheckAveragingResume();
    int32_t AccumulateTotalStep(bool toRaw, bool advance, bool forceLong, bool accumulate);
    // The sums of an averaged step (steps 9 and 2) into the total buffer
    // (kTotalBuffer) or a division; a half step adds the block's noise and
    // advances the shot phase.
    static constexpr int32_t kTotalBuffer = -1;
    static void AccumulateAveragedStep(bool half, int32_t division);

    int64_t startTime_ = 0;
    int32_t stepCount_ = 0;
    int32_t pointCount_ = 0;
};
