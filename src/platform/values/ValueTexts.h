#pragma once
// The text forms of measurement values that reports, screens and trace files
// print. Every formatter writes into a caller's buffer of `size` bytes: at
// most size - 1 characters and a terminator (a longer text is cut).
//
// Scales: distances in 1/500000 km (units of 2 mm); fixed-point distances
// with five implied decimals and levels with three; levels, losses and powers
// in thousandths of a dB or dBm; pulse widths in ns. No-value markers print
// as the empty text: -1 for plain values, kNoFixedPointValue
// (ValueConversions.h) for fixed-point values, kNoPowerValue for powers
// (FormatSignedValueOrDashes prints dashes instead).
//
// The formatters here take every setting they need as an argument; the forms
// that read the distance unit and digit settings from a gram container are
// in params/values/SettingValueTexts.h.

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace lumidoc::values {

inline constexpr int32_t kNoPowerValue = -99990;

// A value formatter as the label set holds it.
using ValueFormatter = void (*)(int32_t value, char* buffer, size_t size);

// ---- Plain formatters ----
void FormatIntText(int32_t value, char* buffer, size_t size);  // "%d"
void FormatIntTextB(int32_t value, char* buffer, size_t size); // "%d"
void FormatInt5(int32_t value, char* buffer, size_t size);     // "%5d"
void FormatInt3(int32_t value, char* buffer, size_t size);     // "%3d"; empty for a negative value
void FormatNewMark(int32_t value, char* buffer, size_t size);  // empty for 1, else "NEW"
// A 16-bit BCD version word as "%d.%02d": bits 12-15 x 10 + bits 8-11, then
// bits 4-7 x 10 + bits 0-3 (0x1205 gives "12.05").
void FormatVersionText(int32_t value, char* buffer, size_t size);
void FormatBcdVersion(int32_t value, char* buffer, size_t size);
// "B->A" when the low 16 bits of the flag are non-zero, else "A->B".
void FormatDirectionText(uint32_t flag, char* buffer, size_t size);
// "@@<image id>@@" with the picture of an event type: 1 and 6 -> 20023,
// 2 -> 20027, 3 -> 20025, 4 -> 20018, 5 and 7 -> 20029, others -> 20022.
void FormatIconEscape(int32_t eventType, char* buffer, size_t size);
// Bit 0x100 is ignored; 0 -> "E" (the end), 101 -> "R", others "%d".
void FormatEventNumber(int32_t value, char* buffer, size_t size);
// Empty for -1; from 1000 ns on whole microseconds "%dus", below "%dns".
void FormatPulseWidthText(int32_t value, char* buffer, size_t size);
// Empty for -1; value / 100000 as "%.5f".
void FormatFiveDecimals(int32_t value, char* buffer, size_t size);
// Sign character ("-" for a negative value, else a blank), then "%2d" of the
// whole decibels of the magnitude (cut, not rounded) and "dB".
void FormatWholeDb(int32_t value, char* buffer, size_t size);
// Sign character, then "%2.2f" of the magnitude / 1000 and "dB".
void FormatDbTwoDecimals(int32_t value, char* buffer, size_t size);
// Sign character, then "%2.2f" of the magnitude / 1000 and "dBm".
void FormatMilliValueWithUnit(int32_t value, char* buffer, size_t size);
// kNoPowerValue gives "---.--" and three blanks; otherwise the sign
// character, one more blank below 1 dBm of magnitude, then the magnitude in
// hundredths of a dBm (cut) as "%2.2f" and "dBm".
void FormatSignedValueOrDashes(int32_t value, char* buffer, size_t size);
// A date and time (tm_year since 1900, tm_mon 0-11, tm_mday, tm_hour,
// tm_min) in one of the formats: 1 "DD/MM/YYYY hh:mm", 2 "YYYY.MON.DD hh:mm"
// (MON "JAN" ... "DEC"), 3 the empty text, any other id "YYYY/MM/DD hh:mm".
void FormatDateTime(const std::tm& dateTime, int32_t formatId, char* buffer, size_t size);

// ---- Formatters given their settings ----
// Distance units are the indexes of FindDistanceUnit (CodeTables.h): the
// setting chooses 0 km, 1 mi or 2 kf, the texts switch to 3 m, 4 cm or 5 ft.

// The unit texts of a unit index: "km/div" ... " m/div", "cm/div", "ft/div";
// the loss per distance "dB/km", "dB/mi", "dB/kf" (units 0 to 2 only). The
// empty text for any other index.
const char* GetPerDivisionUnitText(int32_t unit);
const char* GetLossPerDistanceUnitText(int32_t unit);

// A distance (1/500000 km) in the unit: empty for -1 and for an unknown unit.
// Kilometres become metres from 1 m on and centimetres below, kilofeet become
// feet below 200 m; metres and centimetres are rounded to whole units, miles
// take three decimals, kilofeet and feet two. The unit text follows.
void FormatDistanceInUnit(int32_t distance, int32_t unit, char* buffer, size_t size);
// The same with the second format set: kilometres become metres below 1 km,
// kilometres and metres are rounded to whole units, miles take two decimals,
// kilofeet one.
void FormatDistanceInUnitAlt(int32_t distance, int32_t unit, char* buffer, size_t size);
// A division width in 1/100000 of the unit: kilometres below 1 km become
// metres; kilometres and metres print whole when within 0.01 of a whole
// number, else with one decimal; miles with three decimals, kilofeet two.
// The per-division unit text follows.
void FormatDistancePerDivisionInUnit(int32_t value, int32_t unit, char* buffer, size_t size);
// A fixed-point distance (five implied decimals) with digits + 1 decimals
// (0 to 3; all five from 4 on), cut, not rounded, after a five-character
// integer part padded with blanks: "   12.345". Empty for -1. Magnitudes of
// 10^9 and above lose their first digit.
void FormatFixedDistance(int32_t value, int32_t digits, char* buffer, size_t size);
// A fixed-point level (three implied decimals) in 7 characters: the sign
// character and the integer part in 3 characters, the point, then one decimal
// and two blanks (digits 0), two decimals and a blank (digits 1) or three
// decimals: " -1.234". Empty for kNoFixedPointValue and outside -99999 to 99999.
void FormatFixedLevel(int32_t value, int32_t digits, char* buffer, size_t size);
// The same for a limit value whose bit 0x100000 marks "less than": the mark
// is cleared and "<" takes the place of the blank sign character. A negative
// value carries no mark and is written like a level, with "-".
void FormatFixedLimit(int32_t value, int32_t digits, char* buffer, size_t size);
// A loss as "%d.%02d" of the whole decibels and the first two decimals (cut),
// then "dB"; a negative loss is "-" and its magnitude in the same form. Empty
// for -1.
void FormatLossAmount(int32_t value, char* buffer, size_t size);
// A wavelength in nm after the fibre type's prefix (0 two blanks, 1 "SM",
// 2 "GI") as "%s %4d" and "nm". Empty for -1 and any other fibre type.
void FormatWavelengthForFiber(int32_t nanometres, int32_t fiberType, char* buffer, size_t size);

} // namespace lumidoc::values
