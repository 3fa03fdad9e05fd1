/*
 * Turns the power meter's thousandths, unit codes and timestamps into short texts, with
 * FormatSignedPower taking its rounding and sign from SplitPowerHundredths.
 */
#include "screens/tools/PowerTextFormat.h"

#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

const char* PowerUnitText(int32_t unit)
{
    static constexpr const char* kPowerUnitTexts[] = {"dB", "dBm", "W", "mW", "uW", "nW", "pW", "fW"};
    return unit >= 0 && unit < static_cast<int32_t>(std::size(kPowerUnitTexts)) ? kPowerUnitTexts[unit] : "";
}

PowerHundredths SplitPowerHundredths(int32_t value)
{
    // Widening to 64 bits first keeps the magnitude of INT32_MIN from overflowing. -1996 gives
    // 2001, shown as -2.00, and -4 gives 9, shown as 0.00 without a sign.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value)) + 5;
    const auto whole = static_cast<int32_t>(magnitude / 1000);
    const auto hundredths = static_cast<int32_t>((magnitude % 1000) / 10);
    return {value < 0 && (whole != 0 || hundredths != 0), whole, hundredths};
}

void FormatSignedPower(int32_t value, const char* separator, const char* unitText, char* buffer, size_t size)
{
    const PowerHundredths parts = SplitPowerHundredths(value);
    // Whole parts up to 99 come out equally wide in all three layouts: "  5.25", " -5.25",
    // "-12.50".
    const char* format = !parts.negative ? "%3d.%02d%s%s" : (parts.whole > 9 ? "-%2d.%02d%s%s" : " -%1d.%02d%s%s");
    std::snprintf(buffer, size, format, parts.whole, parts.hundredths, separator, unitText);
}

bool FormatMonthDayTime(int64_t secondsSince1970, char* buffer, size_t size)
{
    if (secondsSince1970 < 0) {
        return false;
    }
    const lumidoc::os::BrokenDownTime local = lumidoc::os::LocalTime(secondsSince1970);
    // Day 0 is taken as a failed conversion.
    if (local.day == 0) {
        return false;
    }
    std::snprintf(buffer, size, "%02d/%02d %02d:%02d", local.month + 1, local.day, local.hour, local.minute);
    return true;
}
