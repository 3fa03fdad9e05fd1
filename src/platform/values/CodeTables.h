#pragma once
// Setting codes and their values: wavelengths, resolutions and sample
// spacings, distance ranges, pulse widths, attenuation, averaging, time
// intervals, languages and display distance units. Each conversion gives a
// fixed result for a value outside its table (noted per function).
//
// Units: wavelength codes 1-9; resolution codes in centimetres (16384
// "Normal", 32768 "High Resolution"); sample spacings and distances in units
// of 2 mm; distance-range codes in units of 100 m; pulse widths in ns.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

// Wavelength codes 1-9: 850, 1300, 1310, 1490, 1550, 1625, 1650, 1383, 1240 nm.
int32_t WavelengthToIndex(int32_t nanometres); // 0 when not listed
int32_t WavelengthIndexToNm(int32_t code);     // -1 when not listed
// The codes 1-7 of the measurable wavelengths 850 to 1650 nm; 0 for any other
// wavelength (1383 and 1240 nm too).
int32_t NanometresToWavelengthCode(int32_t nanometres);

// Sample spacing <-> resolution code: 10 -> 2, 25 -> 5, 50 -> 10, 100 -> 20,
// 250 -> 50, 500 -> 100, 1000 -> 200, 2000 -> 400, 4000 -> 800, 8000 -> 1600,
// 16000 -> 3200.
int32_t SpacingToResolution(int32_t spacing); // 0 when not listed
int32_t ResolutionToSpacing(int32_t code);    // -1 when not listed

// Distance-range code (2, 5, 10 ... 5120) <-> range x 50000.
int32_t DistanceRangeCodeToDistance(int32_t code);     // -1 when not listed
int32_t DistanceToDistanceRangeCode(int32_t distance); // 0 when not listed
// The first code whose range lies above the distance; 0 from the longest on.
int32_t DistanceRangeCodeAbove(int32_t distance);
// The code before this one in the table; 0 before the first, the first code
// for a code that is not listed.
int32_t DistanceRangeCodeBelow(int32_t code);

// The pulse widths 3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 4000,
// 5000, 10000, 20000.
int32_t CheckPulseWidth(int32_t pulseWidth);       // itself, else 0
int32_t CheckPulseWidthOrFail(int32_t pulseWidth); // itself, else -1
// The next width of the chain 3 ... 2000, 5000, 10000, 20000 (4000 is not in
// it); 0 at either end and for any other value.
int32_t NextLongerPulseWidth(int32_t pulseWidth);
int32_t NextShorterPulseWidth(int32_t pulseWidth);
int32_t LookupPulseWidthLevel(int32_t pulseWidth, int32_t flag);  // 20 when not listed
int32_t LookupPulseWidthLength(int32_t pulseWidth, int32_t flag); // 2000 when not listed

// Attenuation steps: 0 <-> 10, 2500 ... 35000 (steps of 2500) themselves.
int32_t EncodeAttenuationStep(int32_t value); // 0 when not listed
int32_t DecodeAttenuationStep(int32_t code);  // low 16 bits compared; -1 when not listed

// Averaging: code 0 -> 0, 1 -> 1, n >= 2 -> 2^(n + 4) (0 for a negative code
// or a count beyond 32 bits); the inverse gives 0 below 64, k for
// 2^(k+4) <= count < 2^(k+5) (k 2 to 15), 16 for 2^20 and 0 above.
int32_t AveragingCodeToCount(int32_t code);
int32_t AveragingCountToCode(int32_t count);

// 0..12 -> 0, 1, 2, 5, 10, 20, 30, 60, 180, 300, 600, 1200, 1800 s; 0 otherwise.
int32_t TimeCodeToSeconds(int32_t code);
// 4 -> 6000, 8 -> 9000, 16 -> 12000, 32 -> 15000, 64 -> 18000, 128 -> 21000; 3000 otherwise.
int32_t LookupStepValue(int32_t value);
int32_t EncodeScaleValue(int32_t value); // 5000 -> 2, 50000 -> 1, else 0
int32_t DecodeScaleCode(int32_t code);   // 1 -> 50000, 2 -> 5000, else 256000
int32_t RemoveValueBias(int32_t value);  // value - 30000
int32_t ApplyValueBias(int32_t value);   // value + 30000
int16_t TruncateToShort(int32_t value);
uint16_t TruncateToUshort(int32_t value);
// a / b as a floating value and as an integer; 0 for a divisor of 0.
double DivideAsReal(int32_t a, int32_t b);
int32_t DivideInt(int32_t a, int32_t b);

// Language codes and their two-letter texts: 0 "JA", 1 "EN", 2 "FR", 3 "GE",
// 4 "SP", 5 "IT", 7 "KO", 8 "CH", 10 "RU" ... 23 "RO" (6 and 9 have none).
int32_t LanguageAbbreviationToCode(const char* text); // exact comparison; -1 when unknown
// Copies the code's text with its terminator into output (size bytes); false,
// nothing copied, for an unknown code or a buffer below 3 bytes.
bool GetLanguageAbbreviation(uint16_t code, char* output, size_t size);

// Display distance units: 0 "km", 1 "mi", 2 "kf" (the setting's choices),
// 3 " m", 4 "cm", 5 "ft" (smaller units chosen by the value texts).
struct DistanceUnit {
    const char* text;
    double factorPerKm;
};
inline constexpr int32_t kDistanceUnitCount = 6;
// The unit of an index; null outside 0 to 5.
const DistanceUnit* FindDistanceUnit(int32_t unit);

} // namespace lumidoc::values
