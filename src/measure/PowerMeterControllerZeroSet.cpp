// The power-meter controller's zero set: for every range with a zero mode,
// the dark reading (mode 1) or the offset-DAC search toward the range's zero
// target (mode 2), into the controller's DAC and dark tables.

#include "measure/PowerMeterController.h"

#include "measure/PowerMeterDetectorTable.h"

#include <algorithm>

namespace {

constexpr int32_t kZeroSetDarkBase = 410;
constexpr int32_t kZeroSetDarkSpread = 10;
constexpr int32_t kZeroSetDarkWait = 500;
constexpr int32_t kZeroSetSearchWait = 200;
constexpr int32_t kZeroSetPrepareBoth = 3;
constexpr int32_t kZeroSetRangeMode = 3; // SetRange: the range's default DAC value
constexpr int32_t kZeroModeNone = 0;
constexpr int32_t kZeroModeDark = 1;
constexpr int32_t kZeroModeSearch = 2;
constexpr int32_t kZeroSearchConverged = 1;

} // namespace

// The device's error code is passed through and raw is left unwritten when the read fails. base
// and spread matter only for ranges from kFirstSimulatedRange up, whose samples go through
// SimulateSamples before averaging.
int32_t CPowerMeterController::ReadZeroSetRaw(uint16_t detector, int32_t range, int32_t base, int32_t spread,
                                              int32_t& raw)
{
    CPowerMeterDevice::Samples samples{};
    bool overflow = false;
    const int32_t read = ReadDetectorSamples(detector, true, samples, overflow);
    if (read != 0) {
        return read;
    }
    if (range >= kFirstSimulatedRange) {
        device_->SimulateSamples(samples, base, spread);
    }
    raw = AverageSamples(samples);
    return 0;
}

// type selects one detector or, as kTypeBoth, both in turn. The run stops at the first result
// other than kZeroSetComplete; table entries written up to then stay.
int32_t CPowerMeterController::StartZeroSet(int32_t type)
{
    if (!IsBound()) {
        return kDeviceFailed;
    }
    measurementStarted_.store(1);
    // The zero set works on a copy: ZeroSetDetector overwrites the copy's range at each step,
    // while condition_ keeps the ranges that were set.
    startedCondition_ = condition_;
    cycleCount_ = -1;
    for (uint16_t detector = 0; detector < kDetectors; ++detector) {
        if (type == detector || type == kTypeBoth) {
            detectorActive_[detector] = 0;
        }
    }
    for (int32_t detector = 0; detector < kDetectors; ++detector) {
        // Both detectors' tables are cleared whatever type says. A range without a zero mode is
        // skipped later, so its cell still holds kZeroSetUntouchedDac at the end.
        std::fill(std::begin(dacTable_[detector]), std::end(dacTable_[detector]), kZeroSetUntouchedDac);
        std::fill(std::begin(darkTable_[detector]), std::end(darkTable_[detector]), 0);
    }
    if (!device_->WaitReady()) {
        return kDeviceFailed;
    }
    device_->PrepareZeroSet(kZeroSetPrepareBoth);
    device_->SetMeasureType(type);
    int32_t result = kZeroSetComplete;
    for (uint16_t detector = 0; detector < kDetectors; ++detector) {
        if (type != detector && type != kTypeBoth) {
            continue;
        }
        overCount_[detector] = -1;
        invalidCount_[detector] = kInvalidStart;
        int32_t lastRange = 0;
        if (!table_->GetLastRange(detector, lastRange)) {
            return kNoEntry;
        }
        // maxRange_ has to be set before ZeroSetDetector runs, because that loop takes its end
        // from it.
        maxRange_[detector] = static_cast<uint16_t>(lastRange);
        result = ZeroSetDetector(detector, 0);
        if (result != kZeroSetComplete) {
            return result;
        }
    }
    return result;
}

int32_t CPowerMeterController::ZeroSetDetector(uint16_t detector, int32_t firstRange)
{
    if (detector >= kDetectors || firstRange < 0) {
        return kNoEntry;
    }
    if (!IsBound()) {
        return kDeviceFailed;
    }
    device_->PrepareZeroSet(detector);
    for (int32_t range = firstRange;; ++range) {
        // maxRange_ is inclusive: with 5 and firstRange 0, ranges 0 to 5 are visited. The kRanges
        // test keeps the table index in bounds if maxRange_ is larger.
        if (range > maxRange_[detector] || range >= kRanges) {
            return kZeroSetComplete;
        }
        int32_t mode = kZeroModeNone;
        if (!table_->GetZeroMode(detector, range, false, mode)) {
            return kNoEntry;
        }
        if (mode == kZeroModeNone) {
            continue;
        }
        device_->PrepareZeroSearch(detector, range);
        rangeSteps_[detector] = 0;
        const int32_t error = device_->SetRange(detector, range, 0, kZeroSetRangeMode);
        if (error != 0) {
            return error;
        }
        startedCondition_.range[detector] = static_cast<uint16_t>(range);
        if (mode == kZeroModeSearch) {
            // Success is 1 here, not 0. Whatever else the search returns, a read error included,
            // reaches the caller as kZeroNotConverged.
            if (SearchZeroDac(detector, range) != kZeroSearchConverged) {
                return kZeroNotConverged;
            }
        } else if (mode == kZeroModeDark) {
            // The wait stands between SetRange and the reading, so the dark value is not sampled
            // straight after the range change.
            device_->Delay(kZeroSetDarkWait);
            int32_t raw = 0;
            const int32_t read = ReadZeroSetRaw(detector, range, kZeroSetDarkBase, kZeroSetDarkSpread, raw);
            if (read != 0) {
                return read;
            }
            const int32_t dac = device_->GetDac(detector);
            // -1 marks a DAC value that can't be used. Both tables are written only after this
            // test, so a failed range keeps its cleared entries.
            if (dac == -1) {
                return kDacOutOfRange;
            }
            darkTable_[detector][range] = raw;
            dacTable_[detector][range] = dac;
        }
    }
}

// Each pass waits, reads, lets CheckZero judge the average and, if neither converged nor given up,
// steps the DAC and tries again. Only convergence writes the tables.
int32_t CPowerMeterController::SearchZeroDac(uint16_t detector, int32_t range)
{
    if (detector >= kDetectors || range < 0 || range >= kRanges) {
        return kNoEntry;
    }
    if (!IsBound()) {
        return kDeviceFailed;
    }
    int32_t target = 0;
    int32_t tolerance = 0;
    table_->GetZeroTarget(detector, range, target, tolerance);
    // Ends: the device gives up after ten readings outside the window.
    for (;;) {
        device_->Delay(kZeroSetSearchWait);
        int32_t raw = 0;
        // The simulated spread is kept at 1 or more, since integer division can reach 0: a
        // tolerance of 40 gives 5, a tolerance of 5 gives 0 and is raised to 1.
        const int32_t read = ReadZeroSetRaw(detector, range, target / 8, std::max(tolerance / 8, 1), raw);
        if (read != 0) {
            return read;
        }
        const int32_t check = device_->CheckZero(detector, raw);
        if (check == CPowerMeterDevice::kZeroConverged) {
            const int32_t dac = device_->GetDac(detector);
            if (dac == -1) {
                return kDacOutOfRange;
            }
            dacTable_[detector][range] = dac;
            darkTable_[detector][range] = raw;
            return kZeroSearchConverged;
        }
        if (check == CPowerMeterDevice::kZeroGaveUp) {
            return kZeroNotConverged;
        }
        if (!device_->NextZeroDac(detector)) {
            return kDacOutOfRange;
        }
    }
}
