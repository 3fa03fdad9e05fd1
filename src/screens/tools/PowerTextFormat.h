#pragma once
// Text rules the power-meter screens share: the unit texts of the power-meter
// unit codes, the rounding of thousandths to hundredths with the sign rule
// (a result of 0.00 is never negative) and the short local date.

#include <cstddef>
#include <cstdint>

// 0 "dB", 1 "dBm", 2 "W", 3 "mW", 4 "uW", 5 "nW", 6 "pW", 7 "fW"; "" for any
// other code.
const char* PowerUnitText(int32_t unit);

// A value in thousandths rounded to hundredths: |value| + 5, whole part and
// hundredths; negative only when the value is and the result is not 0.00.
struct PowerHundredths {
    bool negative;
    int32_t whole;
    int32_t hundredths;
};
PowerHundredths SplitPowerHundredths(int32_t value);

// "%3d.%02d", "-%2d.%02d" (whole part above 9) or " -%1d.%02d", then the
// separator and the unit text.
void FormatSignedPower(int32_t value, const char* separator, const char* unitText, char* buffer, size_t size);

// Local time as "%02d/%02d %02d:%02d" (month, day, hour, minute); false, the
// buffer untouched, when the time cannot be converted.
bool FormatMonthDayTime(int64_t secondsSince1970, char* buffer, size_t size);
