/*
 * Keeps the range, modulation and offset-DAC state of two detectors over an in-memory register
 * file, and runs the search for the DAC value that brings a raw reading to its zero target. A
 * search needs SetRange first, for the slope and the starting DAC value, then PrepareZeroSearch
 * for the window. After that CheckZero judges a reading and NextZeroDac moves the DAC, in turn,
 * until CheckZero returns a nonzero result. The search state and the slope exist once for both
 * detectors, so only one search can run at a time.
 */
#include "measure/PowerMeterDevice.h"

#include "measure/PowerMeterDetectorTable.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

constexpr int32_t kDeviceReadyWait = 200;
constexpr int32_t kDeviceShortSettle = 100;
constexpr int32_t kDeviceLongSettle = 300;
constexpr int32_t kDeviceLongSettleFrom = 13107; // raw readings from here settle longer
constexpr int32_t kDeviceRangeMissing = 100;
constexpr int32_t kDeviceZeroSetMode = 3;
constexpr int32_t kDeviceMaxZeroTries = 10;
constexpr int32_t kDeviceStuckPenalty = 5; // tries charged when the DAC would not move
constexpr uint16_t kDeviceHighestModulationCode = 3;
// Slopes up to this size count as flat, which keeps NextZeroDac from dividing by almost zero.
constexpr double kDeviceFlatSlope = 0.0039;

void DeviceOsDelay(int32_t milliseconds)
{
    OsDelay(milliseconds);
}

} // namespace

// Only a reference to the table is kept, so the table must outlive the device. The clock seeds the
// generator, so simulated samples differ between runs unless SeedSimulation is called.
CPowerMeterDevice::CPowerMeterDevice(const CPowerMeterDetectorTable& table)
    : table_(table), generator_(static_cast<uint32_t>(std::time(nullptr))), delay_(DeviceOsDelay)
{
    Reset();
}

// Registers, calibration block and search state are kept. With modulation_ at -1 the next SetRange
// writes the modulation register even for code 0.
void CPowerMeterDevice::Reset()
{
    range_.fill(-1);
    modulation_ = -1;
    dac_.fill(-1);
    ready_ = 0;
}

bool CPowerMeterDevice::WaitReady()
{
    if (ready_ == 0) {
        Delay(kDeviceReadyWait);
        ready_ = 1;
    }
    return true;
}

int32_t CPowerMeterDevice::ReadSamples(uint16_t detector, Samples& samples)
{
    if (!IsDetector(detector)) {
        return 0;
    }
    const uint16_t status = ReadRegister(kStatusRegister);
    // Busy is tested before overflow and leaves the caller's samples as they were; an overflow
    // still fills them.
    if ((status & kStatusBusy) != 0) {
        return kSamplesBusy;
    }
    for (uint16_t& sample : samples) {
        sample = ReadRegister(kSampleRegister);
    }
    return (status & kStatusOverflow) != 0 ? kSamplesOverflow : kSamplesGood;
}

int32_t CPowerMeterDevice::SetRange(uint16_t detector, int32_t range, int32_t modulation, int32_t mode)
{
    PowerMeterRangeEntry entry{};
    // The look-up comes before any change, so a missing range leaves the device as it was. Its
    // success also proves that detector and range are valid indexes for the arrays below.
    if (!table_.FindRangeEntry(detector, range, modulation != 0, entry)) {
        return kDeviceRangeMissing;
    }
    slope_ = entry.slope;
    // A table B value the DAC cannot take leaves the DAC where it is.
    SetDac(detector, mode == kDeviceZeroSetMode ? entry.defaultDac : (block_.tableB[detector][range] & 0xFFFF));
    range_[detector] = range;
    if (modulation != modulation_) {
        modulation_ = modulation;
        // A code outside 0..3 is written as 0, but modulation_ keeps the requested code, so
        // repeating the request does not write again.
        const bool known = modulation >= 0 && modulation <= kDeviceHighestModulationCode;
        WriteRegister(kModulationRegister, known ? static_cast<uint16_t>(modulation) : 0);
    }
    return 0;
}

bool CPowerMeterDevice::SetDac(uint16_t detector, int32_t value)
{
    if (!IsDetector(detector)) {
        return false;
    }
    if (value == dac_[detector]) {
        return true;
    }
    if (value < 0 || value > kHighestDac) {
        return false;
    }
    dac_[detector] = value;
    return true;
}

int32_t CPowerMeterDevice::GetDac(uint16_t detector) const
{
    return IsDetector(detector) ? dac_[detector] : -1;
}

void CPowerMeterDevice::PrepareZeroSearch(uint16_t detector, int32_t range)
{
    aboveSeen_ = 0;
    belowSeen_ = 0;
    highDac_ = 0;
    lowDac_ = 255;
    tries_ = 0;
    int32_t tolerance = 0;
    table_.GetZeroTarget(detector, range, target_, tolerance);
    // Range 6, with target 200 and tolerance 70, gives a window of 130..270, both ends included.
    upperBound_ = target_ + tolerance;
    lowerBound_ = target_ - tolerance;
}

int32_t CPowerMeterDevice::CheckZero(uint16_t detector, int32_t raw)
{
    if (!IsDetector(detector)) {
        return kZeroGaveUp;
    }
    lastRaw_ = raw;
    if (raw >= lowerBound_ && raw <= upperBound_) {
        tries_ = 0;
        return kZeroConverged;
    }
    // NextZeroDac adds 5 to the same counter when the DAC stays put. If it never moves, the count
    // goes 1, 6, 7, 12, and the third miss gives up.
    if (++tries_ >= kDeviceMaxZeroTries) {
        return kZeroGaveUp;
    }
    const int32_t dac = dac_[detector];
    if (raw < lowerBound_) {
        belowSeen_ = 1;
        if (dac < lowDac_) {
            lowDac_ = static_cast<uint16_t>(dac);
            lowRaw_ = static_cast<uint16_t>(raw);
        }
    } else {
        aboveSeen_ = 1;
        if (dac > highDac_) {
            highDac_ = static_cast<uint16_t>(dac);
            highRaw_ = static_cast<uint16_t>(raw);
        }
    }
    return 0;
}

// Relies on the reading that the last CheckZero stored. With readings on both sides of the window
// it interpolates between them; otherwise it takes a step derived from the slope.
bool CPowerMeterDevice::NextZeroDac(uint16_t detector)
{
    if (!IsDetector(detector)) {
        return false;
    }
    const int32_t dac = dac_[detector];
    const int64_t rawSpan = static_cast<int64_t>(lowRaw_) - highRaw_;
    int32_t next = 0;
    // The raw span is the divisor of the interpolation, so two equal readings have to use the step
    // instead.
    if (aboveSeen_ != 0 && belowSeen_ != 0 && rawSpan != 0) {
        // Between the two sides seen: linear interpolation, rounded.
        const int64_t numerator = (static_cast<int64_t>(target_) - highRaw_) * (lowDac_ - highDac_) * 10 + rawSpan * 5;
        next = static_cast<uint16_t>(highDac_ + numerator / (rawSpan * 10));
    } else {
        int32_t step = 0;
        if (std::fabs(slope_) <= kDeviceFlatSlope) {
            step = target_ < lastRaw_ ? -kHighestDac : kHighestDac;
        } else {
            // Half the DAC distance that the slope predicts: reading 700, target 200 and slope 5.0
            // give 100, halved to 50.
            step = static_cast<int32_t>((lastRaw_ - target_) / slope_) / 2;
        }
        if (step > 0 && dac < step) {
            next = 0;
        } else {
            next = aboveSeen_ != 0 ? dac + step : dac - step;
        }
    }
    // Only the upper end is capped. Once a DAC value is set, a negative result is refused by
    // SetDac and this method returns false without waiting.
    next = std::min(next, kHighestDac);
    if (next == dac) {
        tries_ += kDeviceStuckPenalty;
    }
    if (!SetDac(detector, next)) {
        return false;
    }
    // The wait depends on the reading taken before the move: 100 ms below 13107, otherwise 300 ms.
    Delay(lastRaw_ < kDeviceLongSettleFrom ? kDeviceShortSettle : kDeviceLongSettle);
    return true;
}

// Mode 1 takes the DAC value from the calibration block, so the block should be set before this
// call. A detector without a type is skipped and keeps its present range.
void CPowerMeterDevice::ApplyDefaultRanges()
{
    for (uint16_t detector = 0; detector < range_.size(); ++detector) {
        int32_t range = 0;
        if (table_.GetDefaultRange(detector, range)) {
            SetRange(detector, range, 0, 1);
        }
    }
}

void CPowerMeterDevice::SelectDetector(uint16_t) {}

void CPowerMeterDevice::SetMeasureType(int32_t) {}

void CPowerMeterDevice::PrepareZeroSet(int32_t) {}

int32_t CPowerMeterDevice::SwitchVisibleLight(bool)
{
    return 0;
}

void CPowerMeterDevice::Delay(int32_t milliseconds)
{
    delay_(milliseconds);
}

// Registers are two bytes wide, so address 138 is index 69 and the 128 registers end at address
// 254.
uint16_t CPowerMeterDevice::ReadRegister(uint16_t address) const
{
    const size_t index = address / 2;
    return address % 2 == 0 && index < registers_.size() ? registers_[index] : 0;
}

void CPowerMeterDevice::WriteRegister(uint16_t address, uint16_t value)
{
    const size_t index = address / 2;
    if (address % 2 == 0 && index < registers_.size()) {
        registers_[index] = value;
    }
}

void CPowerMeterDevice::SimulateSamples(Samples& samples, int32_t base, int32_t spread)
{
    // A spread of 0 or less becomes 1, which avoids a remainder by zero and makes every sample
    // equal to base. Base 100 with spread 5 gives 100..104.
    const uint32_t modulus = static_cast<uint32_t>(std::max(spread, 1));
    for (uint16_t& sample : samples) {
        sample = static_cast<uint16_t>(base + static_cast<int32_t>(generator_() % modulus));
    }
}

// Calling an empty std::function throws, so an empty argument restores the OsDelay wait and Delay
// can call delay_ without a check.
void CPowerMeterDevice::SetDelayFunction(DelayFunction delay)
{
    delay_ = delay ? std::move(delay) : DelayFunction(DeviceOsDelay);
}
