/*
 * Turns raw detector samples into power values in 0.001 dB and answers with a code for what became
 * of the reading. StartMeasurement copies condition_ into startedCondition_, configures the chosen
 * detectors and raises the process-wide flag; MeasureStep then reads, or configures again when the
 * condition has changed. Measure converts both stepped and one-shot readings and, in automatic
 * mode, lets DecideRange move the range. Device and detector table must be set before a start, and
 * per-detector counters decide which readings are dropped or reported. The visible light shares
 * the device, so measurement and light each leave it unreset while the other is on.
 */
#include "measure/PowerMeterController.h"

#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "platform/drivers/OpmDriver.h"
#include "platform/status/UserLog.h"
#include "platform/values/ValueTexts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int32_t kControllerSignalBase = 2048;
constexpr int32_t kControllerSignalSpread = 2048;
constexpr int32_t kControllerLowestRaw = 516;
constexpr int32_t kControllerHighestRaw = 65535;
constexpr int32_t kControllerModulatedMargin = 3000; // the over-range limit drops by this when modulated
constexpr int32_t kControllerInvalidReportEvery = 100;
constexpr int32_t kControllerOverReportEvery = 4;
constexpr int32_t kControllerMaxRangeSteps = 7;
constexpr int32_t kControllerTopRange = 7;
constexpr uint16_t kControllerTopModulation = 3;
constexpr int32_t kControllerReadAttempts = 3;
constexpr int32_t kControllerStartWait = 100;
constexpr int32_t kControllerOnceWait = 350;
constexpr int32_t kControllerOnceTracePoint = 19;
constexpr int32_t kControllerIdleMeasureType = 4;
constexpr int32_t kControllerRangeChangeMode = 1;

// Counts become 0.001 dB: ten times the counts adds 10000, which is 10 dB. The value must be above
// zero, as the logarithm is not finite otherwise.
int32_t ControllerLog(int32_t value)
{
    return static_cast<int32_t>(std::trunc(10000.0 * std::log10(static_cast<double>(value))));
}

// An index outside the table answers 0, which leaves the sums in Measure unchanged instead of
// reading past the array.
int32_t ControllerRangeCell(const int32_t (&table)[PowerMeterCalibrationBlock::kDetectors]
                                                  [PowerMeterCalibrationBlock::kRanges],
                            uint16_t detector, int32_t range)
{
    return detector < PowerMeterCalibrationBlock::kDetectors && range >= 0 &&
                   range < PowerMeterCalibrationBlock::kRanges
               ? table[detector][range]
               : 0;
}

int32_t ControllerModulationCell(const PowerMeterCalibrationBlock& block, uint16_t detector, int32_t range,
                                 uint16_t modulation)
{
    return detector < PowerMeterCalibrationBlock::kDetectors && range >= 0 &&
                   range < PowerMeterCalibrationBlock::kRanges && modulation < PowerMeterCalibrationBlock::kModulations
               ? block.tableD[detector][range][modulation]
               : 0;
}

} // namespace

// Static, so all controllers in the process share one flag; atomic, so it can be read from another
// thread without a lock.
std::atomic<uint8_t> CPowerMeterController::measurementStarted_{0};

CPowerMeterController::CPowerMeterController()
{
    for (auto& row : dacTable_) {
        std::fill(std::begin(row), std::end(row), kZeroSetUntouchedDac);
    }
    // 1 means settled: MeasureStep raises it to 2 before Measure looks at it, and only 0 drops a
    // reading.
    settle_.fill(1);
    invalidCount_.fill(kInvalidStart);
    overCount_.fill(-1);
    power_.fill(lumidoc::values::kNoPowerValue);
}

// The device gets its copy only if it is already set. SetDevice merely stores the pointer and does
// not pass on a block given earlier.
void CPowerMeterController::SetCalibrationBlock(const PowerMeterCalibrationBlock& block)
{
    calibrationBlock_ = block;
    if (device_ != nullptr) {
        device_->SetCalibrationBlock(block);
    }
}

// Relies on the rows lying back to back. The DAC table fills out[0..29] and the dark table
// out[30..59], so detector 1, range 3 is at 18 and 48.
void CPowerMeterController::GetDetectorTables(int32_t (&out)[2 * 2 * PowerMeterCalibrationBlock::kRanges]) const
{
    int32_t* next = std::copy(&dacTable_[0][0], &dacTable_[0][0] + kDetectors * kRanges, out);
    std::copy(&darkTable_[0][0], &darkTable_[0][0] + kDetectors * kRanges, next);
}

// Writes every cell, including those still at their initial 430 (DAC) and 0 (dark).
void CPowerMeterController::CopyZeroSetTables(CPowerMeterData& data) const
{
    for (uint16_t detector = 0; detector < kDetectors; ++detector) {
        for (uint16_t range = 0; range < kRanges; ++range) {
            data.SetCalibrationTableB(detector, dacTable_[detector][range], range);
            data.SetCalibrationTableA(detector, darkTable_[detector][range], range);
        }
    }
}

// Before a first reading this gives detector 0 with the no-power value set by the constructor.
void CPowerMeterController::GetCurrentIndexedValue(int32_t& detector, int32_t& power) const
{
    detector = lastDetector_;
    power = power_[lastDetector_];
}

// A zero here makes MeasureStep take the StartMeasurement path for that detector even though its
// condition is unchanged.
void CPowerMeterController::ClearCalibrationState()
{
    detectorActive_.fill(0);
}

// Value 1 makes Measure suppress stepped readings and ends the sample retries as soon as the
// device is busy. It also takes one range off the automatic limit, but only when ConfigureDetector
// next runs.
void CPowerMeterController::SetModeWord(uint8_t flag)
{
    modeByte_ = flag;
    if (device_ != nullptr) {
        device_->SetOutputState(flag);
    }
}

int32_t CPowerMeterController::AverageSamples(const CPowerMeterDevice::Samples& samples)
{
    const int32_t sum = std::accumulate(samples.begin(), samples.end(), 0);
    // Twenty samples of 1000 sum to 20000 and give 8000. Multiplying before dividing keeps the
    // fraction of the mean that a division by 20 would lose.
    return sum * 2 / 5;
}

// Dark subtraction can take a weak signal to zero or below, which has no logarithm: 300 counts
// less a dark reading of 400 is -100 and becomes 516.
int32_t CPowerMeterController::ClampRaw(int32_t raw)
{
    return std::clamp(raw, kControllerLowestRaw, kControllerHighestRaw);
}

int32_t CPowerMeterController::ReadDetectorSamples(uint16_t detector, bool clearOutput,
                                                   CPowerMeterDevice::Samples& samples, bool& overflow)
{
    // Saved before clearing and put back after the loop. The loop is left only by break or by
    // running out, so failed reads restore the state too.
    const uint8_t savedOutput = device_->GetOutputState();
    if (clearOutput) {
        device_->SetOutputState(0);
    }
    int32_t result = kDeviceFailed;
    for (int32_t attempt = 0; attempt < kControllerReadAttempts; ++attempt) {
        device_->SelectDetector(detector);
        const int32_t read = device_->ReadSamples(detector, samples);
        // Busy under the mode byte is an expected pause, not a fault, so it ends the attempts with
        // kNoReading. Without the mode byte, busy uses up an attempt like any other failure.
        if (read == CPowerMeterDevice::kSamplesBusy && modeByte_ == 1) {
            result = kNoReading;
            break;
        }
        if (read == CPowerMeterDevice::kSamplesGood || read == CPowerMeterDevice::kSamplesOverflow) {
            overflow = read == CPowerMeterDevice::kSamplesOverflow;
            result = 0;
            break;
        }
    }
    if (clearOutput) {
        device_->SetOutputState(savedOutput);
    }
    return result;
}

// Range 0 is the least sensitive, so too many counts step down and too few step up, as far as
// maxRange_. rangeSteps_ counts changes in a row and returns to 0 once a range is kept. This
// method only decides; Measure sets the device and startedCondition_.
CPowerMeterController::RangeDecision CPowerMeterController::DecideRange(uint16_t detector, int32_t raw,
                                                                        bool overflow)
{
    const int32_t range = startedCondition_.range[detector];
    const uint16_t modulation = startedCondition_.modulation;
    PowerMeterRangeEntry entry{};
    if (table_ == nullptr || !table_->FindRangeEntry(detector, range, modulation != 0, entry)) {
        return {2, range};
    }
    if (overflow) {
        // Steps down at once, before the plausibility test and the step limit below, though the
        // step still counts.
        if (range == kControllerTopRange && modulation == kControllerTopModulation) {
            ++rangeSteps_[detector];
            return {1, range - 1};
        }
        // Flagged as overflowing, yet far below the range's top: not a real reading.
        if (static_cast<int64_t>(raw) * 4 < entry.upperLimit) {
            return {3, range};
        }
    }
    // After seven changes in a row the eighth decision keeps the range, even outside its limits.
    // This stops a signal that fits neither of two neighbouring ranges from bouncing between them
    // without ever giving a reading.
    if (++rangeSteps_[detector] > kControllerMaxRangeSteps) {
        rangeSteps_[detector] = 0;
        return {0, range};
    }
    if (range > 0 && raw > entry.upperLimit) {
        return {1, range - 1};
    }
    if (range < maxRange_[detector] && raw < entry.lowerLimit) {
        return {1, range + 1};
    }
    // The average lies within the limits, yet the samples overflowed, so a less sensitive range is
    // tried. In range 0 there is none, and the reading is kept.
    if (range > 0 && overflow) {
        return {1, range - 1};
    }
    rangeSteps_[detector] = 0;
    return {0, range};
}

// Callers check the detector index and IsBound first. A one-shot reading skips automatic ranging,
// suppression, the settling drop and the cycle count, but not the over-range check.
int32_t CPowerMeterController::Measure(uint16_t detector, bool oneShot)
{
    CPowerMeterDevice::Samples samples{};
    bool overflow = false;
    const int32_t read = ReadDetectorSamples(detector, oneShot, samples, overflow);
    if (read != 0) {
        return read;
    }
    const int32_t range = startedCondition_.range[detector];
    const uint16_t modulation = startedCondition_.modulation;
    if (range >= kFirstSimulatedRange) {
        device_->SimulateSamples(samples, kControllerSignalBase, kControllerSignalSpread);
    }
    int32_t raw = AverageSamples(samples);
    // Stored before the dark level is taken off, so the started condition reports the plain
    // average.
    raw_[detector] = startedCondition_.raw[detector] = raw;
    // Only continuous light has the dark reading subtracted; a modulated reading goes on as
    // averaged.
    if (modulation == 0) {
        raw -= ControllerRangeCell(calibrationBlock_.tableA, detector, range);
    }

    if (startedCondition_.autoRange == 1 && !oneShot) {
        const RangeDecision decision = DecideRange(detector, raw, overflow);
        if (decision.kind == 2) {
            return kNoEntry;
        }
        if (decision.kind == 3) {
            // Counting from -3, the third invalid reading in a row reaches 0 and is reported, then
            // the 103rd. A reading that is not invalid starts the count again.
            if (++invalidCount_[detector] % kControllerInvalidReportEvery == 0) {
                invalidCount_[detector] = 0;
                return kInvalidReported;
            }
            return kInvalid;
        }
        if (decision.kind == 1) {
            const int32_t error = device_->SetRange(detector, decision.range, modulation, kControllerRangeChangeMode);
            if (error != 0) {
                return error;
            }
            // The samples just read belong to the old range, so no power is stored. The cycle
            // count of -1 lets the next stored reading complete a cycle at once, and settle_ at -1
            // becomes 0 in the next MeasureStep, which marks that reading to be dropped.
            cycleCount_ = -1;
            overCount_[detector] = -1;
            invalidCount_[detector] = kInvalidStart;
            settle_[detector] = -1;
            startedCondition_.range[detector] = static_cast<uint16_t>(decision.range);
            return kNoReading;
        }
    }
    invalidCount_[detector] = kInvalidStart;

    // Comes after ranging, so the range still follows the signal while the power is withheld.
    if (modeByte_ == 1 && !oneShot) {
        lastDetector_ = detector;
        power_[detector] = lumidoc::values::kNoPowerValue;
        return kSuppressed;
    }
    // The first reading after a range change is dropped.
    if (settle_[detector] == 0 && !oneShot) {
        settle_[detector] = 1;
        return kNoReading;
    }
    // Held at 1 so that the next step again makes it 2; it cannot grow or come back to 0 without a
    // range change.
    settle_[detector] = 1;

    PowerMeterRangeEntry entry{};
    if (!table_->FindRangeEntry(detector, range, modulation != 0, entry)) {
        return kNoEntry;
    }
    // All terms are in 0.001 dB, so gains and corrections simply add. With a level offset of
    // -20000, raw 8000, reference 4000 and no corrections, the result is -20000 + 39030 - 36020 =
    // -16990, or -16.99 dB. The table's reference count must be above zero.
    const int32_t power = entry.levelOffset + ControllerRangeCell(calibrationBlock_.tableC, detector, range) +
                          calibrationBlock_.detectorCalibrationWord2[detector] + ControllerLog(ClampRaw(raw)) +
                          ControllerModulationCell(calibrationBlock_, detector, range, modulation) +
                          wavelengthCorrection_[detector] - ControllerLog(entry.referenceRaw);
    power_[detector] = power;
    lastDetector_ = detector;

    // The margin is 3 dB: a maximum level of 10000 becomes 7000 under modulation. The power is
    // already stored here, so an over-range value can still be fetched.
    const int32_t limit = maxLevel_[detector] - (modulation != 0 ? kControllerModulatedMargin : 0);
    if (limit < power) {
        if (++overCount_[detector] % kControllerOverReportEvery == 0) {
            overCount_[detector] = 0;
            return kOverRangeReported;
        }
        return kOverRange;
    }
    overCount_[detector] = -1;
    if (oneShot) {
        return kOnceStored;
    }
    // Starting from -1, the first stored reading completes a cycle; with length 3 the fourth and
    // seventh follow. Both detectors share the count, and over-range readings do not advance it.
    if (++cycleCount_ % cycleLength_ == 0) {
        cycleCount_ = 0;
        return kCycleComplete;
    }
    return kReadingStored;
}

int32_t CPowerMeterController::MeasureStep(uint16_t detector)
{
    if (!IsMeasurementStarted()) {
        return 0;
    }
    if (detector >= kDetectors) {
        return kNoEntry;
    }
    if (!IsBound()) {
        return kDeviceFailed;
    }
    // Must come before Measure, which expects -1 to have become 0 after a range change.
    ++settle_[detector];
    const bool fixedRange = condition_.autoRange != 1;
    // The range is compared only when fixed. Automatic ranging rewrites the started range, so
    // comparing it would restart the measurement after each change.
    const bool unchanged = condition_.wavelength[detector] == startedCondition_.wavelength[detector] &&
                           condition_.autoRange == startedCondition_.autoRange &&
                           condition_.modulation == startedCondition_.modulation && detectorActive_[detector] != 0 &&
                           (!fixedRange || condition_.range[detector] == startedCondition_.range[detector]);
    if (unchanged) {
        return Measure(detector, false);
    }
    // Keeping the cycle leaves the device's measurement type and the cycle length as they were, so
    // refreshing one detector does not end a measurement of both. This step configures only and
    // yields no reading.
    return StartMeasurement(detector, true);
}

int32_t CPowerMeterController::WavelengthCorrection(uint16_t detector, int32_t& correction) const
{
    const int32_t wavelength = startedCondition_.wavelength[detector];
    int32_t spectral = 0;
    if (!table_->GetSpectralCorrection(detector, wavelength, spectral)) {
        return kNoEntry;
    }
    // Without an owner only the table's spectral part counts. On failure the output is left
    // untouched.
    correction = (owner_ != nullptr ? owner_->GetWavelengthCorrection(detector, wavelength) : 0) + spectral;
    return 0;
}

int32_t CPowerMeterController::ConfigureDetector(uint16_t detector)
{
    overCount_[detector] = -1;
    invalidCount_[detector] = kInvalidStart;
    int32_t lastRange = 0;
    int32_t level = 0;
    if (!table_->GetLastRange(detector, lastRange)) {
        return kNoEntry;
    }
    // This caps automatic ranging only; the range asked for in the condition is sent to the device
    // as it is.
    maxRange_[detector] = static_cast<uint16_t>(lastRange - (modeByte_ == 1 ? 1 : 0));
    if (!table_->GetMaxLevel(detector, level)) {
        return kNoEntry;
    }
    maxLevel_[detector] = level;
    const int32_t error = device_->SetRange(detector, startedCondition_.range[detector], startedCondition_.modulation,
                                            startedCondition_.autoRange);
    if (error != 0) {
        return error;
    }
    return ActivateDetector(detector);
}

// Uses the wavelength in startedCondition_, so the condition must be copied there first. The
// detector is marked active only once its correction is known.
int32_t CPowerMeterController::ActivateDetector(uint16_t detector)
{
    int32_t correction = 0;
    if (WavelengthCorrection(detector, correction) != 0) {
        return kNoEntry;
    }
    wavelengthCorrection_[detector] = correction;
    rangeSteps_[detector] = 0;
    detectorActive_[detector] = 1;
    return 0;
}

int32_t CPowerMeterController::StartMeasurement(int32_t type, bool keepCycle)
{
    if (!IsBound()) {
        return kDeviceFailed;
    }
    // Copied first because ConfigureDetector and everything below it read the started condition,
    // not condition_.
    startedCondition_ = condition_;
    cycleCount_ = -1;
    if (!device_->WaitReady()) {
        return kDeviceFailed;
    }
    if (!keepCycle) {
        device_->SetMeasureType(type);
    }
    for (uint16_t detector = 0; detector < kDetectors; ++detector) {
        // Types 0 and 1 equal the detector's index, which is why the two can be compared directly.
        if (type != detector && type != kTypeBoth) {
            continue;
        }
        const int32_t result = ConfigureDetector(detector);
        if (result != 0) {
            return result;
        }
    }
    if (!keepCycle) {
        // Three stored readings to a cycle for one detector, six when two share the count.
        cycleLength_ = type == kTypeBoth ? 6 : 3;
    }
    device_->Delay(kControllerStartWait);
    // Raised last, so a start that fails on the way leaves the flag as it was.
    measurementStarted_.store(1);
    return 0;
}

int32_t CPowerMeterController::MeasureOnce(uint16_t detector, int32_t channel)
{
    if (detector >= kDetectors) {
        return kNoEntry;
    }
    if (!IsBound()) {
        return kDeviceFailed;
    }
    device_->Delay(kControllerOnceWait);
    OpmDrvHook();
    onceChannel_ = channel;
    startedCondition_ = condition_;
    // The one-shot returns before the cycle count is used; the value is for the next stored
    // stepped reading, which then completes a cycle.
    cycleCount_ = cycleLength_ - 1;
    overCount_[detector] = -1;
    // Computes the correction without sending a range to the device. The conversion uses the range
    // in the condition, and the over-range limit is the one ConfigureDetector last loaded.
    const int32_t activated = ActivateDetector(detector);
    if (activated != 0) {
        return activated;
    }
    UserLogTrace(kControllerOnceTracePoint, 1);
    const int32_t result = Measure(detector, true);
    UserLogTrace(kControllerOnceTracePoint, 0);
    return result;
}

int32_t CPowerMeterController::Stop()
{
    // Cleared first, so further calls of MeasureStep return 0, and StopVisibleLight later sees
    // that it may reset the device.
    measurementStarted_.store(0);
    SetModeWord(0);
    if (device_ != nullptr) {
        device_->SetMeasureType(kControllerIdleMeasureType);
        // A lit visible source keeps the device from being reset here; StopVisibleLight then does
        // it.
        if (visibleLightOn_ == 0) {
            device_->Reset();
        }
    }
    return kStopped;
}

void CPowerMeterController::ApplyDetectorDefaults()
{
    if (device_ != nullptr) {
        device_->SetMeasureType(kControllerIdleMeasureType);
        device_->ApplyDefaultRanges();
    }
}

int32_t CPowerMeterController::StartVisibleLight()
{
    if (device_ == nullptr || !device_->WaitReady()) {
        return kDeviceFailed;
    }
    const int32_t error = device_->SwitchVisibleLight(true);
    if (error != 0) {
        return error;
    }
    // Set only after the switch has succeeded, so a failed start does not hold back the reset in
    // Stop.
    visibleLightOn_ = 1;
    return kVisibleLightDone;
}

int32_t CPowerMeterController::StopVisibleLight()
{
    if (device_ == nullptr) {
        return kDeviceFailed;
    }
    const int32_t error = device_->SwitchVisibleLight(false);
    if (error != 0) {
        return error;
    }
    // A running measurement keeps the device from being reset; Stop does it later, once the light
    // is marked off.
    if (!IsMeasurementStarted()) {
        device_->Reset();
    }
    visibleLightOn_ = 0;
    return kVisibleLightDone;
}

// Repeats the switch-on only while the light is marked on. With the light off or no device it does
// nothing and still answers done.
int32_t CPowerMeterController::UpdateVisibleLight()
{
    if (visibleLightOn_ != 0 && device_ != nullptr) {
        const int32_t error = device_->SwitchVisibleLight(true);
        if (error != 0) {
            return error;
        }
    }
    return kVisibleLightDone;
}
