// CAcqController: the sampling sequencer: range and acquisition windows, fine
// delay, the measurement set-ups, the fixed runs and the start of a run.

#include "engine/acquisition/AcqController.h"

#include "engine/acquisition/AcqRegisters.h"
#include "engine/acquisition/AcqSimulatedRecordings.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/status/UserLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Programs the sampling sequencer for a run and starts it. A set-up writes the switches, pulse and
// sampling codes, the two windows, the fine delay, the timing words and the shot count, then waits
// for the sequencer to go idle; if it stays busy, the whole set-up is tried once more.
// StartAcquisition is a separate step after a successful set-up, except in RunPortCheck, which
// calls it itself. Starting also fills the data area with simulated words, chosen by the T10
// shadow and the geometry that SetupMeasurement stored. The service value held here can replace
// the range table in WindowConstant.
std::atomic<int32_t> acqServiceRangeValue{0};

constexpr uint16_t kClockSampling = 200;
constexpr int32_t kClockRunT10 = 67;
constexpr int32_t kAmpReadingShots = 128;
constexpr int32_t kAcqRunLogCategory = 21;
constexpr int32_t kPortCheckAverages = 3276;
constexpr int32_t kPortCheckMultiplier = 80;

// Sampling codes of 4 m and coarser sample at a longer lead.
bool IsCoarseSampling(uint16_t sampling)
{
    return sampling == 400 || sampling == 800 || sampling == 1600 || sampling == 3200;
}

int32_t AcqLead(uint16_t sampling) { return IsCoarseSampling(sampling) ? 24 : 12; }

// The points per hardware sample at the coarse sampling codes.
int32_t CoarseSamplingFactor(uint16_t sampling)
{
    switch (sampling) {
    case 400:
        return 2;
    case 800:
        return 4;
    case 1600:
        return 8;
    case 3200:
        return 16;
    default:
        return 1;
    }
}

bool LookUpAcqMultiplier(const COtdrUnitSpec* unit, uint16_t sampling, int32_t* multiplier)
{
    // A multiplier of zero or less counts as a failed lookup, because ComputeAcquisitionWindow
    // divides by it.
    return unit != nullptr && unit->GetSamplingMultiplier(sampling, multiplier) && *multiplier > 0;
}

} // namespace

int32_t GetAcqServiceRangeValue() { return acqServiceRangeValue.load(); }

void SetAcqServiceRangeValue(int32_t value) { acqServiceRangeValue.store(value); }

// The fixed runs: the sequencer steps of a set-up with constants.
struct CAcqController::FixedRun {
    uint16_t switches;
    int32_t pulseWidth;
    uint16_t sampling;
    int32_t t10;
    // When false, the pulse count register keeps whatever an earlier set-up left there.
    bool withPulseCount;
};

int32_t CAcqController::WindowConstant(uint16_t range) const
{
    struct RangeWindow {
        uint16_t range;
        int32_t constant;
    };
    static constexpr RangeWindow kWindows[] = {
        {2, 340},      {5, 680},       {10, 1360},     {20, 2720},     {50, 6800},     {100, 13600},   {200, 20500},
        {500, 30500},  {1000, 50500},  {2000, 100500}, {3000, 150500}, {4000, 200500}, {5120, 256500},
    };
    const int32_t service = GetAcqServiceRangeValue();
    // The override needs both a nonzero filter adjustment and a nonzero service value, and then
    // ignores the range. A quarter of the value is used, cut toward zero: 1001 gives 250.
    if (ReadFilterAdjust() != 0 && service != 0) {
        return static_cast<int32_t>(std::trunc(service * 0.25));
    }
    const auto found = std::find_if(std::begin(kWindows), std::end(kWindows),
                                    [range](const RangeWindow& window) { return window.range == range; });
    // The match is exact, with no rounding to the nearest range: 50 gives 6800, while 60 is not
    // listed and gives 25000.
    return found != std::end(kWindows) ? found->constant : 25000;
}

int32_t CAcqController::GetRangeWindow(uint16_t wavelength, uint16_t range, bool withDelay) const
{
    const int64_t constant = WindowConstant(range);
    // For range 10 the constant is 1360, so the plain window is 2720000. With the delay and a
    // reference distance of 1000 it is 1330 * 2000 - 5000 = 2655000. The sums run in 64 bits
    // because a large service value would overflow 32, and the result is then clamped.
    const int64_t window = withDelay ? (constant - 30) * 2000 - 5 * int64_t{PerWavelength(
                                                                      calibration_.referenceDistance, wavelength)}
                                     : constant * 2000;
    return static_cast<int32_t>(std::clamp<int64_t>(window, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t CAcqController::StartDelayTicks(uint16_t wavelength, int32_t start) const
{
    // A start of 20000 with a reference distance of 1000 gives 25000 / 1000 = 25 ticks. The
    // division drops the remainder.
    const int64_t delay = int64_t{start} + 5 * int64_t{PerWavelength(calibration_.referenceDistance, wavelength)};
    return static_cast<int32_t>(delay / 1000);
}

// Outputs are written on success alone. Example with start ticks 25, sampling 100, 1000 points and
// a multiplier of 4: first is 25 + 30 - 12 = 43, samples are 250, and last is 43 + 250 + 12 + 9 =
// 314. The odd start becomes 42 and the even end gains 14, so the window is 42 to 328.
bool CAcqController::ComputeAcquisitionWindow(uint16_t wavelength, int32_t start, uint16_t sampling, int32_t points,
                                              int32_t* s, int32_t* e) const
{
    int32_t multiplier = 0;
    if (start < 0 || points < 0 || !LookUpAcqMultiplier(unit_, sampling, &multiplier)) {
        return false;
    }
    const int32_t lead = AcqLead(sampling);
    int64_t first = std::max<int64_t>(int64_t{StartDelayTicks(wavelength, start)} + 30 - lead, 0);
    // Multiplies before dividing, so the remainder is lost once, at the end.
    const int64_t samples = int64_t{points} * CoarseSamplingFactor(sampling) / multiplier;
    int64_t last = first + samples + lead + 9;
    // The end is taken from the start before the start is made even.
    if (first % 2 != 0) {
        --first;
    }
    // Both leads are even, so an odd end gains an odd amount and an even end an even one. The end
    // therefore always comes out even, like the start.
    last += last % 2 != 0 ? lead + 3 : lead + 2;
    if (last > kMaxWindowValue) {
        return false;
    }
    *s = static_cast<int32_t>(first);
    *e = static_cast<int32_t>(last);
    return true;
}

int32_t CAcqController::SetFineDelay(uint16_t wavelength, uint16_t sampling, int32_t start)
{
    int32_t multiplier = 0;
    if (!LookUpAcqMultiplier(unit_, sampling, &multiplier)) {
        return kNotInTables;
    }
    // The same start that ComputeAcquisitionWindow works out, before its clamp and rounding. The
    // two formulas must stay in step, because the parity test below depends on it.
    const int32_t q = StartDelayTicks(wavelength, start) + 30 - AcqLead(sampling);
    int32_t delay = 40;
    const int32_t phase = shotPhase_.load();
    if (phase != 0) {
        // A phase of 3 gives a delay of 43, or 46 at the coarse codes, where each phase step
        // counts double.
        delay += IsCoarseSampling(sampling) ? 2 * phase : phase;
    }
    // An odd start was moved down by one in the window, and the delay drops by one in the same
    // case. A start at or below zero is clamped to an even 0 there, so it takes no correction
    // here. SetT44 refuses a result outside 0 to 255.
    if (!SetT44(q > 0 && q % 2 != 0 ? delay - 1 : delay)) {
        return kNotInTables;
    }
    return kRunSetUp;
}

// Reads the busy register once, then up to 15 more times with a short wait before each. It gives
// up with false, and the callers turn that into another attempt or kSequencerBusy.
bool CAcqController::WaitSequencerIdle()
{
    if (ReadRegister(AcqBank::T, acqreg::kT52Busy) == 0) {
        return true;
    }
    for (int32_t k = 0; k < 15; ++k) {
        BusyWait(1);
        if (ReadRegister(AcqBank::T, acqreg::kT52Busy) == 0) {
            return true;
        }
        // Rounds 0, 5 and 10 just poll. The other rounds also write 2 to the control register and
        // wait longer before the next read.
        if (k % 5 != 0) {
            Write(AcqBank::T, acqreg::kT8Control, 2);
            BusyWait(10);
        }
    }
    return false;
}

int32_t CAcqController::SetupMeasurement(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start,
                                         uint16_t sampling, int32_t averages, int32_t points)
{
    const int32_t metres = range * 100;
    // Tested before the geometry is stored, so a refused set-up leaves the previous range and
    // sampling code for FillSimulatedData. Range 100 is 10000 m, which at sampling 100 makes 10000
    // points.
    if (PointCountOf(metres, sampling) > kDataWords) {
        return kNotInTables;
    }
    rangeMetres_ = metres;
    samplingCode_ = sampling;
    return SetupAttempts(wavelength, range, pulseWidth, start, sampling, averages, points, false);
}

int32_t CAcqController::SetupMeasurementAtRange(uint16_t wavelength, uint16_t range, uint16_t pulseWidth,
                                                int32_t start, uint16_t sampling, int32_t averages, int32_t points)
{
    // Leaves rangeMetres_ and samplingCode_ alone, so a simulated trace after this set-up still
    // has the geometry of the last accepted SetupMeasurement call.
    return SetupAttempts(wavelength, range, pulseWidth, start, sampling, averages, points, true);
}

int32_t CAcqController::SetupAttempts(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start,
                                      uint16_t sampling, int32_t averages, int32_t points, bool atRange)
{
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        const int32_t result =
            SetupAttempt(wavelength, range, pulseWidth, start, sampling, averages, points, atRange);
        // Just a busy sequencer is worth a second attempt. A table or range failure depends on the
        // arguments and is returned at once.
        if (result != kSequencerBusy) {
            return result;
        }
    }
    return kSequencerBusy;
}

int32_t CAcqController::SetupAttempt(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start,
                                     uint16_t sampling, int32_t averages, int32_t points, bool atRange)
{
    Write(AcqBank::T, acqreg::kT8Control, 7);
    uint16_t switches = 0;
    if (!MeasurementSwitchWord(wavelength, false, &switches)) {
        return kNotInTables;
    }
    SetSwitches(switches);
    if (!SetPulseMode(pulseWidth) || !SetSamplingSelect(sampling)) {
        return kNotInTables;
    }
    if (atRange) {
        int32_t realtimePoints = 0;
        // T10 is the real-time point count over 1280, so 12800 points give 10. The other mode
        // derives T10 from the end of the second window further down.
        if (!unit_->GetRealtimePointCount(range, sampling, &realtimePoints) || !SetT10(realtimePoints / 1280)) {
            return kNotInTables;
        }
    }
    int32_t s = 0;
    int32_t e = 0;
    if (!SetPulseWidthCount(pulseWidth) || !ComputeAcquisitionWindow(wavelength, start, sampling, points, &s, &e) ||
        !SetWindow1(s, e)) {
        return kNotInTables;
    }
    // Comes after ComputeAcquisitionWindow, which has already refused a negative start;
    // SetFineDelay does not test for one.
    const int32_t delay = SetFineDelay(wavelength, sampling, start);
    if (delay != kRunSetUp) {
        return delay;
    }
    if (atRange) {
        // The second window is a short one right behind the first, so its position follows the
        // points and not the range table.
        if (!SetWindow2(e + 2, e + 4)) {
            return kNotInTables;
        }
    } else {
        // The second window's lead is 24 only from 8 m on.
        const int32_t lead2 = IsCoarseSampling(sampling) && sampling != 400 ? 24 : 12;
        const int32_t window = WindowConstant(range) + 30;
        int32_t pad = 0;
        if (!unit_->GetSamplingFactor(range, sampling, &pad)) {
            return kNotInTables;
        }
        // For range 10 at sampling 100 with a pad of 0, window is 1390, so the second window runs
        // from 1378 to 1412.
        const int32_t end = window + pad + lead2 + 10;
        // Adding 2 after the division keeps T10 * 64 beyond the window end: 1412 / 64 is 22, so
        // T10 is 24 and covers 1536.
        if (!SetWindow2(window - lead2, end) || !SetT10(end / 64 + 2)) {
            return kNotInTables;
        }
    }
    LoadWavelengthTimingWords(wavelength);
    int32_t multiplier = 0;
    if (!LookUpAcqMultiplier(unit_, sampling, &multiplier)) {
        return kNotInTables;
    }
    // Must follow the timing words, whose last write overwrites the low half of this register. A
    // count over the limit gets its own result code, so callers can tell it from a missing table
    // entry.
    if (!SetShotCount(averages, multiplier)) {
        return kOutOfRange;
    }
    return WaitSequencerIdle() ? kRunSetUp : kSequencerBusy;
}

// Repeats the full sequence from the control write when the sequencer stays busy, at most twice.
// The wavelength serves just to pick the timing words.
int32_t CAcqController::RunFixed(const FixedRun& run, uint16_t ddfWavelength, int32_t shots, int32_t multiplier)
{
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        Write(AcqBank::T, acqreg::kT8Control, 7);
        SetSwitches(run.switches);
        if (!SetPulseMode(run.pulseWidth) || !SetSamplingSelect(run.sampling) ||
            (run.withPulseCount && !SetPulseWidthCount(run.pulseWidth)) || !SetWindow1(18, 2100) || !SetT44(1) ||
            !SetWindow2(2102, 2106) || !SetT10(run.t10)) {
            return kNotInTables;
        }
        LoadWavelengthTimingWords(ddfWavelength);
        if (!SetShotCount(shots, multiplier)) {
            return kOutOfRange;
        }
        if (WaitSequencerIdle()) {
            return kRunSetUp;
        }
    }
    return kSequencerBusy;
}

int32_t CAcqController::RunPortCheck(uint16_t wavelength)
{
    const int32_t path = SelectPathForWavelength(wavelength);
    if (path != kSettingsApplied) {
        return path;
    }
    // One calibration entry drives both A16 and A18. Drives, laser biases and the zero bias level
    // are all set before the run is programmed, and one refusal ends the check with nothing
    // started.
    const int32_t drive = PerWavelength(calibration_.laserPulse[6], wavelength);
    if (!SetA16(drive) || !SetA18(drive) || !WriteLaserBiases(wavelength) || !SetBias(0)) {
        return kWriteRefused;
    }
    static constexpr FixedRun kPortCheck{acqreg::kSwitchesModulation, 3, 5, 4000, false};
    // The multiplier is a constant here and not looked up from the unit: 3276 * 80 makes 262080
    // shots.
    const int32_t result = RunFixed(kPortCheck, wavelength, kPortCheckAverages, kPortCheckMultiplier);
    if (result == kRunSetUp) {
        StartAcquisition();
    }
    return result;
}

int32_t CAcqController::RunClockMeasurement(int32_t shots)
{
    int32_t multiplier = 0;
    if (!LookUpAcqMultiplier(unit_, kClockSampling, &multiplier)) {
        return kNotInTables;
    }
    // The T10 value of this run is also the mark by which FillSimulatedData recognises it.
    // Changing it in one place would turn the simulated response into a trace.
    static constexpr FixedRun kClock{acqreg::kSwitchesClock, 50, kClockSampling, kClockRunT10, true};
    return RunFixed(kClock, 0, shots, multiplier);
}

int32_t CAcqController::RunClockCalibration()
{
    const int32_t result = RunClockMeasurement(1024);
    if (result != kRunSetUp) {
        return result;
    }
    // Replaces the windows and T10 that RunFixed has just set, so it must come after it. The T10
    // shadow becomes 800, and a simulated run then takes the trace branch. Starting is left to the
    // caller.
    if (!SetWindow1(18, 25046) || !SetWindow2(25048, 25052) || !SetT10(800)) {
        return kNotInTables;
    }
    return kRunSetUp;
}

bool CAcqController::StartAcquisition()
{
    // The data area is filled before the run bit is written, so the words are in place once the
    // run counts as started.
    FillSimulatedData();
    SetDataReadMode(0);
    Write(AcqBank::S, acqreg::kS6Start, 4);
    Write(AcqBank::T, acqreg::kT6Run, 1);
    UserLogTrace(kAcqRunLogCategory, 1);
    return true;
}

int64_t CAcqController::PointCountOf(int32_t rangeMetres, uint16_t sampling)
{
    if (sampling == 1600 || sampling == 3200) {
        return rangeMetres / 4;
    }
    // The code is hundredths of a metre per point: 10000 m at code 200 gives 5000 points. Codes
    // 1600 and 3200 are handled above at one point per 4 m, and code 0 gives 0 instead of a
    // division by zero.
    return sampling > 0 ? static_cast<int64_t>(rangeMetres / (sampling / 100.0)) : 0;
}

void CAcqController::FillSimulatedData()
{
    // Must be tested before the plain clock run, since both have the same T10 and differ just in
    // the calibration path flag.
    if (Shadow(AcqShadow::T10) == kClockRunT10 && ampCalibrationPath_ != 0) {
        // Flag h of D4 puts the second stage in the path. Each word is a
        // 128-shot sum, as the calibration reads it.
        const int32_t reading =
            GetSimulatedAmpReading(Shadow(AcqShadow::D20), Shadow(AcqShadow::D22), (Shadow(AcqShadow::D4) & 1) != 0,
                                   simulatedAmpDrift_.load());
        std::fill_n(data_.begin(), kSimulatedResponseWords, reading * kAmpReadingShots);
        traceFilled_.store(false);
        return;
    }
    if (Shadow(AcqShadow::T10) == kClockRunT10) {
        const auto response = GetSimulatedResponse(alternateRecording_.load());
        std::copy(response.begin(), response.end(), data_.begin());
        traceFilled_.store(false);
        // Flips after the copy, so the next clock run gets the other recording.
        alternateRecording_.store(!alternateRecording_.load());
        return;
    }
    // Flips just when the previous fill was a trace too, so repeated traces alternate while the
    // first one after another kind of run takes the current recording.
    if (traceFilled_.load()) {
        alternateRecording_.store(!alternateRecording_.load());
    }
    const auto trace = GetSimulatedTrace(alternateRecording_.load());
    // SetupMeasurement keeps only geometries that fit the data area. Without
    // the fibre the run spreads the recording's noise floor instead.
    const int64_t first = fiberConnected_.load() ? 0 : kSimulatedNoiseFloorFirst;
    const int64_t words = kSimulatedTraceWords - first;
    const int64_t points = std::min<int64_t>(PointCountOf(rangeMetres_, samplingCode_), kDataWords);
    // Stretches or thins the recording to the point count. With 1000 words and 4000 points the
    // step is 0.25, so each word is used four times.
    const double step = static_cast<double>(words) / static_cast<double>(points);
    for (int64_t i = 0; i < points; ++i) {
        // The remainder keeps the index inside the recording even if rounding in the product
        // reaches the word count.
        data_[static_cast<size_t>(i)] = trace[static_cast<size_t>(first + static_cast<int64_t>(i * step) % words)];
    }
    traceFilled_.store(true);
}
