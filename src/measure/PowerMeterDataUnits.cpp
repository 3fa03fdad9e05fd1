// The power meter's unit texts, watt conversion, wavelength codes and
// averaging choices.

#include "measure/PowerMeterData.h"

#include "platform/values/CodeTables.h"
#include "platform/values/ValueTexts.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

// The index is the unit code that callers pass, so the order is fixed. From "w" at code 2 to "fw"
// at code 7 each entry is a thousandth of the one before, which lets GetPowerInUnit step the code
// once per factor of 1000.
constexpr const char* kPowerMeterUnitTexts[] = {"dB", "dBm", "w", "mw", "uw", "nw", "pw", "fw"};
constexpr uint16_t kPowerMeterUnitRelative = 0;
constexpr uint16_t kPowerMeterUnitWatt = 2;
constexpr uint16_t kPowerMeterUnitFemtowatt = 7;
constexpr int32_t kPowerMeterLastWavelengthCode = 7;

// Clamps first, because converting a double outside the int32_t range is undefined. Inside the
// range the fraction is cut toward zero.
int32_t PowerMeterSaturate(double value)
{
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace

bool CPowerMeterData::GetUnitText(uint16_t code, char* buffer, size_t size)
{
    if (code >= std::size(kPowerMeterUnitTexts) || buffer == nullptr || size == 0) {
        return false;
    }
    std::snprintf(buffer, size, "%s", kPowerMeterUnitTexts[code]);
    return true;
}

uint16_t CPowerMeterData::WavelengthToCode(int32_t nm)
{
    return static_cast<uint16_t>(lumidoc::values::NanometresToWavelengthCode(nm));
}

int32_t CPowerMeterData::CodeToWavelength(uint16_t code)
{
    return code <= kPowerMeterLastWavelengthCode ? lumidoc::values::WavelengthIndexToNm(code) : -1;
}

// Takes thousandths of a dB or dBm. For watts, unit is also an output: 3010 with unit 2 gives
// 0.00199986 W, one step makes it 1.99986 with unit 3, and 1999 is returned, meaning 1.999 mW.
int32_t CPowerMeterData::GetPowerInUnit(int32_t value, uint16_t& unit, int32_t reference)
{
    // The no-value marker must leave before the arithmetic, which would turn it into an ordinary
    // number.
    if (value == lumidoc::values::kNoPowerValue) {
        return value;
    }
    // Subtracting as double keeps a large difference from overflowing before it is clamped.
    if (unit == kPowerMeterUnitRelative) {
        return PowerMeterSaturate(static_cast<double>(value) - reference);
    }
    if (unit != kPowerMeterUnitWatt) {
        return value;
    }
    double watts = std::pow(10.0, value / 10.0 / 1000.0) / 1000.0;
    // Femtowatts are the smallest unit with a text: a value far below the
    // measurable range ends there instead of scaling for ever.
    while (watts < 1.0 && unit < kPowerMeterUnitFemtowatt) {
        watts *= 1000.0;
        ++unit;
    }
    return PowerMeterSaturate(watts * 1000.0);
}

// 0xFFFF is the 16-bit form of the signed check's -1.
uint16_t CPowerMeterData::CheckAverageTimes(uint16_t n)
{
    return CheckSignedAverageTimes(n) < 0 ? 0xFFFF : n;
}

int32_t CPowerMeterData::CheckSignedAverageTimes(int32_t n)
{
    return n == 1 || n == 10 || n == 50 || n == 100 ? n : -1;
}
