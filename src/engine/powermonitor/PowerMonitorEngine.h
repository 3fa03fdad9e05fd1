#pragma once
// CPowerMonitorEngine: measures the optical power arriving at the OTDR port
// with the receiver of the acquisition path. It steps the receiver through
// its ranges, sets the zero (a DAC value and a zero reading) of every range,
// averages readings into a power in thousandths of a dBm, and checks quickly
// whether light is on the port before an OTDR measurement. It drives the
// hardware only through CAcqController; the acquisition context starts, steps
// and stops it on the acquisition task.
//
// States: 0 idle, 1 zero-set start, 2 zero-set walk, 3 measuring, 4 measured,
// 5 light check at range 1, 6 light check at range 3, 7 port check done.
//
// Results: 2 a run was started and the state entered; 5 stopped; 9 a unit
// table entry is missing; 10 nothing to do; 15 the sequencer would not stop;
// 17 a converter write failed; 23 measured below -4.000 dBm; 24 the zero-set
// start found light and restarted measuring; 26 the offset search gave up
// during the zero-set walk and measuring was restarted; 27 zero set complete;
// 28 measuring continues; 35 bias restore outside measuring; 36, 37, 38 light
// check: no light, light at range 3, light at range 1; 0 port check done. The
// controller's codes pass through.
//
// This platform has no receiver: the level the zero set's light test, its
// offset search and the light check take is the constant 1024, so the light
// check always ends with 36 and a zero set settles at once on every range.
// The zero reading each range keeps is the level its run delivered (data
// word 64), the word measuring reads, so a port without light reads as dark.

#include "measure/ChannelAverager.h"
#include "measure/OtdrCalibrationBlock.h"
#include "params/areas/PowerMonitorBaseGram.h"

#include <array>
#include <cstdint>
#include <random>

class CAcqController;
class CAcqDataBuffer;
class COtdrUnitSpec;

class CPowerMonitorEngine {
public:
    enum State : int32_t {
        kIdle = 0,
        kZeroSetStart = 1,
        kZeroSetWalk = 2,
        kMeasuring = 3,
        kMeasured = 4,
        kLightCheckRange1 = 5,
        kLightCheckRange3 = 6,
        kPortCheckDone = 7,
    };

    static constexpr int32_t kRunStarted = 2;
    static constexpr int32_t kStopped = 5;
    static constexpr int32_t kMissingTableEntry = 9;
    static constexpr int32_t kNothingToDo = 10;
    static constexpr int32_t kSequencerWouldNotStop = 15;
    static constexpr int32_t kWriteFailed = 17;
    static constexpr int32_t kMeasuredLow = 23;
    static constexpr int32_t kZeroSetFoundLight = 24;
    static constexpr int32_t kZeroSetSearchGaveUp = 26;
    static constexpr int32_t kZeroSetComplete = 27;
    static constexpr int32_t kMeasuringContinues = 28;
    static constexpr int32_t kNotMeasuring = 35;
    static constexpr int32_t kNoLight = 36;
    static constexpr int32_t kLightAtRange3 = 37;
    static constexpr int32_t kLightAtRange1 = 38;
    static constexpr int32_t kPortChecked = 0;

    static constexpr int32_t kRanges = 7;
    static constexpr int32_t kRingCapacity = 400;
    static constexpr int32_t kRingWindow = 6;
    // The level this platform reads for every range.
    static constexpr int32_t kFixedLevel = 1024;

    // An empty ring of 400 slots with window 6; state 3; the noise generator
    // seeded with the time.
    CPowerMonitorEngine();

    void SetController(CAcqController* controller) { controller_ = controller; }
    void SetUnitSpec(const COtdrUnitSpec* unit) { unit_ = unit; }
    void SetDataBuffer(CAcqDataBuffer* buffer) { buffer_ = buffer; }
    void SetParameters(const PowerMonitorBlock& parameters) { parameters_ = parameters; }
    void SetCalibrationBlock(const OtdrCalibrationBlock& block) { calibration_ = block; }
    // Restarts the reading noise (0..1999 added to every raw reading).
    void SeedNoise(uint32_t seed) { noise_.seed(seed); }

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t GetRawReading() const { return rawReading_; }
    uint16_t GetRange() const { return snapshot_.MonitorCalibrationRange; }
    bool GetPower(int32_t* power) const;
    // The seven DAC values followed by the seven zero readings.
    void GetReferenceTables(std::array<int32_t, 2 * kRanges>* tables) const;
    // The next ContinueMeasuring restarts.
    void ClearMeasuringFlag() { measuringSetUp_ = 0; }

    int32_t StartLightCheck();
    int32_t StartZeroSet();
    int32_t StartMeasuring();
    int32_t ContinueMeasuring();
    int32_t Process();
    int32_t Stop(bool keepDrive);
    int32_t StopAndIdle();
    int32_t RestoreBiasWhileMeasuring();

private:
    // What every start does first: power-up, range-change counter, parameter
    // snapshot and the highest range of its wavelength (false when missing),
    // then an empty ring and, when asked, a fresh offset search.
    bool BeginStart(bool resetOffsetSearch);
    int32_t SetUpRange(int32_t range, bool reference);
    // Sets up a range and enters a run on it; 16 expected of the set-up.
    int32_t MoveToRange(int32_t range, bool reference, int32_t next);
    int32_t RunAndEnter(int32_t next);
    int32_t ProcessZeroSetStart();
    int32_t ProcessZeroSetWalk();
    int32_t ProcessReading();
    // A new range when the reading leaves the current one's limits; -1 keeps it.
    int32_t ChooseRange(int32_t reading);
    int32_t ReadDataWord64() const;
    // 2 reported as the given code; any other result unchanged.
    static int32_t Restarted(int32_t result, int32_t code) { return result == kRunStarted ? code : result; }
    uint16_t Wavelength() const { return snapshot_.MonitorWavelength; }
    int32_t CurrentRange() const { return snapshot_.MonitorCalibrationRange; }
    void SetCurrentRange(int32_t range) { snapshot_.MonitorCalibrationRange = static_cast<uint16_t>(range); }

    CAcqController* controller_ = nullptr;
    const COtdrUnitSpec* unit_ = nullptr;
    CAcqDataBuffer* buffer_ = nullptr;
    ChannelAverager ring_{kRingCapacity};
    OtdrCalibrationBlock calibration_{};
    int32_t state_ = kMeasuring;
    PowerMonitorBlock parameters_{};
    // The parameters at the last start; its range word is the current range.
    PowerMonitorBlock snapshot_{};
    std::array<int32_t, kRanges> dacValues_{};
    std::array<int32_t, kRanges> zeroReadings_{};
    int32_t highestRange_ = 0;
    int32_t rangeChanges_ = 0;
    int32_t measuringSetUp_ = 0;
    int32_t rawReading_ = 0;
    int32_t lastPower_ = 0;
    // Detector kind, start range and level limit of the wavelength.
    std::array<int32_t, 3> detector_{};
    std::minstd_rand noise_;
};
