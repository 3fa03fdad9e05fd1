/*
 * Turns scaled integers, codes and dates into the short texts shown for measurements. Each
 * formatter puts a ValueTextBuilder on the caller's buffer, directly or through a helper, before
 * it judges the value, so returning early leaves a terminated empty text. The fixed-point level
 * and limit forms share one layout routine, and the two forms that convert a distance to a unit
 * pick the unit and decimals first and then share AppendDistance. Nothing is kept between calls;
 * the unit text getters return pointers to constant text, which the caller must not free.
 */
#include "platform/values/ValueTexts.h"

#include "platform/values/CodeTables.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTextBuilder.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace lumidoc::values {
namespace {

constexpr int32_t kNoValue = -1;
constexpr double kDistanceScalePerKm = 500000.0;
constexpr double kDivisionScale = 100000.0;
constexpr int32_t kUnitKm = 0;
constexpr int32_t kUnitMile = 1;
constexpr int32_t kUnitKilofeet = 2;
constexpr int32_t kUnitMetre = 3;
constexpr int32_t kUnitCentimetre = 4;
constexpr int32_t kUnitFeet = 5;
constexpr int32_t kLimitMark = 0x100000;
constexpr int32_t kFixedLevelLimit = 99999;

// Indexed by the kUnit constants, so the order must follow them. The blank before "m/div" keeps
// all entries at six characters.
constexpr const char* kPerDivisionTexts[kDistanceUnitCount] = {"km/div", "mi/div", "kf/div",
                                                               " m/div", "cm/div", "ft/div"};
// Covers units 0 to 2 only; GetLossPerDistanceUnitText checks the index against that range.
constexpr const char* kLossPerDistanceTexts[] = {"dB/km", "dB/mi", "dB/kf"};
constexpr const char* kMonthTexts[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int64_t Magnitude(int32_t value)
{
    // Widened before the sign is dropped: the magnitude of the smallest int32_t, 2147483648, does
    // not fit in 32 bits.
    return std::llabs(static_cast<int64_t>(value));
}

char SignCharacter(int32_t value)
{
    return value < 0 ? '-' : ' ';
}

// The sign character, then the magnitude in thousandths as "%2.2f" and the unit.
void FormatSignedThousandths(int32_t value, std::string_view unit, char* buffer, size_t size)
{
    // Sign and magnitude are written apart so that a blank can stand where a minus would: -1234
    // gives "-1.23" and 1234 gives " 1.23", each followed by the unit.
    ValueTextBuilder(buffer, size)
        .Append(SignCharacter(value))
        .AppendFixed(static_cast<double>(Magnitude(value)) / 1000.0, 2)
        .Append(unit);
}

// The magnitude rounded half up to a multiple of unit, unless that would
// pass limit (then cut down to the multiple instead).
int64_t RoundMagnitude(int64_t magnitude, int64_t unit, int64_t limit)
{
    // With unit 100 and limit 99999, 12350 becomes 12400, but 99999 would become 100000 and need a
    // sixth digit, so it is cut to 99900 instead.
    const int64_t rounded = (magnitude + unit / 2) / unit * unit;
    return rounded <= limit ? rounded : magnitude / unit * unit;
}

// The 7-character fixed-point level of a magnitude up to 99999: the sign
// character in place of the first digit above 9999, else in the second
// place after a blank; the point after three characters, then the decimals
// that `digits` asks for, padded with blanks.
void WriteFixedLevel(int64_t magnitude, char sign, int32_t digits, ValueTextBuilder& out)
{
    constexpr int64_t kLevelLimit = 99999;
    // Rounds to the last decimal that will be shown, so cutting the digit text further down loses
    // nothing but zeros. The limit keeps the result within five digits.
    magnitude = RoundMagnitude(magnitude, digits <= 0 ? 100 : digits == 1 ? 10 : 1, kLevelLimit);
    char digitsText[7];
    // Six places for at most five digits: the first is always a zero, which leaves room for the
    // sign.
    ValueTextBuilder(digitsText, sizeof digitsText).AppendInt(magnitude, 6, true);
    if (magnitude > 9999) {
        // -12345 is held as "012345" and becomes "-12345", printed with three decimals as
        // "-12.345".
        digitsText[0] = sign;
    } else {
        digitsText[0] = ' ';
        // -1234 is held as "001234" and becomes " -1234", printed as " -1.234". The digit before
        // the point is never blanked, so 50 still reads "  0.050".
        digitsText[1] = sign;
    }
    const std::string_view text(digitsText, 6);
    out.Append(text.substr(0, 3)).Append('.');
    if (digits <= 0) {
        out.Append(text.substr(3, 1)).Append("  ");
    } else if (digits == 1) {
        out.Append(text.substr(3, 2)).Append(' ');
    } else {
        out.Append(text.substr(3, 3));
    }
}

// Lies outside the valid decimal counts, so it can share the decimals parameter of AppendDistance.
constexpr int kWholeUnits = -1;

// A distance (1/500000 km) in the unit, rounded to whole units (the fraction
// of x + 0.5 dropped) or with `decimals` decimals, then the unit text.
// Nothing for an unknown unit.
void AppendDistance(ValueTextBuilder& text, int32_t distance, int32_t unit, int decimals)
{
    const DistanceUnit* found = FindDistanceUnit(unit);
    if (found == nullptr) {
        return;
    }
    // Dividing by the double scale first gives kilometres with their fraction: 750000 is 1.5 km
    // before the unit's factor is applied.
    const double x = distance / kDistanceScalePerKm * found->factorPerKm;
    if (decimals == kWholeUnits) {
        text.AppendInt(static_cast<int64_t>(x + 0.5));
    } else {
        text.AppendFixed(x, decimals);
    }
    text.Append(found->text);
}

bool IsFixedLevelInRange(int32_t value)
{
    return value >= -kFixedLevelLimit && value <= kFixedLevelLimit;
}

} // namespace

// ---- Plain formatters ----

void FormatIntText(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder(buffer, size).AppendInt(value);
}

void FormatIntTextB(int32_t value, char* buffer, size_t size)
{
    FormatIntText(value, buffer, size);
}

void FormatInt5(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder(buffer, size).AppendInt(value, 5);
}

void FormatInt3(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (value >= 0) {
        text.AppendInt(value, 3);
    }
}

void FormatNewMark(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder(buffer, size).Append(value == 1 ? "" : "NEW");
}

void FormatVersionText(int32_t value, char* buffer, size_t size)
{
    // The mask keeps four bits after the shift, so bits above 15 and the copies of the sign bit
    // that a negative value shifts in have no effect.
    const auto nibble = [value](int shift) { return (value >> shift) & 0xF; };
    ValueTextBuilder(buffer, size)
        .AppendInt(nibble(12) * 10 + nibble(8))
        .Append('.')
        .AppendInt(nibble(4) * 10 + nibble(0), 2, true);
}

void FormatBcdVersion(int32_t value, char* buffer, size_t size)
{
    FormatVersionText(value, buffer, size);
}

void FormatDirectionText(uint32_t flag, char* buffer, size_t size)
{
    ValueTextBuilder(buffer, size).Append((flag & 0xFFFFu) != 0 ? "B->A" : "A->B");
}

void FormatIconEscape(int32_t eventType, char* buffer, size_t size)
{
    int32_t imageId = 20022;
    switch (eventType) {
    case 1:
    case 6: imageId = 20023; break;
    case 2: imageId = 20027; break;
    case 3: imageId = 20025; break;
    case 4: imageId = 20018; break;
    case 5:
    case 7: imageId = 20029; break;
    default: break;
    }
    ValueTextBuilder(buffer, size).Append("@@").AppendInt(imageId).Append("@@");
}

void FormatEventNumber(int32_t value, char* buffer, size_t size)
{
    // The flag bit is removed before the special numbers are tested, so 0x100 prints "E" like 0,
    // and 357 (0x165) prints "R" like 101.
    const int32_t number = value & ~0x100;
    ValueTextBuilder text(buffer, size);
    if (number == 0) {
        text.Append('E');
    } else if (number == 101) {
        text.Append('R');
    } else {
        text.AppendInt(number);
    }
}

void FormatPulseWidthText(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    // The builder has already terminated the buffer, so this return hands back an empty text and
    // not the old contents. The other formatters with a no-value marker rely on the same order.
    if (value == kNoValue) {
        return;
    }
    // Integer division drops the rest: 1500 prints "1us" and 999 prints "999ns".
    if (value >= 1000) {
        text.AppendInt(value / 1000).Append("us");
    } else {
        text.AppendInt(value).Append("ns");
    }
}

void FormatFiveDecimals(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (value != kNoValue) {
        text.AppendFixed(value / 100000.0, 5);
    }
}

void FormatWholeDb(int32_t value, char* buffer, size_t size)
{
    // The width of 2 applies to the digits alone, after the sign character: 5432 gives "  5dB" and
    // -12999 gives "-12dB".
    ValueTextBuilder(buffer, size).Append(SignCharacter(value)).AppendInt(Magnitude(value) / 1000, 2).Append("dB");
}

void FormatDbTwoDecimals(int32_t value, char* buffer, size_t size)
{
    FormatSignedThousandths(value, "dB", buffer, size);
}

void FormatMilliValueWithUnit(int32_t value, char* buffer, size_t size)
{
    FormatSignedThousandths(value, "dBm", buffer, size);
}

void FormatSignedValueOrDashes(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    // Tested on the signed value before the magnitude is taken, as 99990 is an ordinary power and
    // must print as a number.
    if (value == kNoPowerValue) {
        text.Append("---.--   ");
        return;
    }
    const int64_t magnitude = Magnitude(value);
    text.Append(SignCharacter(value));
    // 999 gives "  0.99dBm", while 1000 gives " 1.00dBm" without the extra blank.
    if (magnitude < 1000) {
        text.Append(' ');
    }
    // The integer division by 10 cuts the thousandths before the conversion, which would otherwise
    // round them: 12349 becomes 1234 and prints 12.34, not 12.35.
    text.AppendFixed(static_cast<double>(magnitude / 10) / 100.0, 2).Append("dBm");
}

void FormatDateTime(const std::tm& dateTime, int32_t formatId, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    const int year = dateTime.tm_year + 1900;
    const auto appendTime = [&] {
        text.Append(' ').AppendInt(dateTime.tm_hour, 2, true).Append(':').AppendInt(dateTime.tm_min, 2, true);
    };
    switch (formatId) {
    case 1:
        text.AppendInt(dateTime.tm_mday, 2, true).Append('/').AppendInt(dateTime.tm_mon + 1, 2, true);
        text.Append('/').AppendInt(year, 4, true);
        appendTime();
        break;
    case 2: {
        // A month outside 0 to 11 must not index the table; three blanks take its place and keep
        // the columns of the text.
        const bool known = dateTime.tm_mon >= 0 && dateTime.tm_mon < 12;
        text.AppendInt(year, 4, true).Append('.').Append(known ? kMonthTexts[dateTime.tm_mon] : "   ");
        text.Append('.').AppendInt(dateTime.tm_mday, 2, true);
        appendTime();
        break;
    }
    // Listed so that it does not fall to the default format; the text stays empty.
    case 3: break;
    default:
        text.AppendInt(year, 4, true).Append('/').AppendInt(dateTime.tm_mon + 1, 2, true);
        text.Append('/').AppendInt(dateTime.tm_mday, 2, true);
        appendTime();
        break;
    }
}

// ---- Formatters given their settings ----

const char* GetPerDivisionUnitText(int32_t unit)
{
    return unit >= 0 && unit < kDistanceUnitCount ? kPerDivisionTexts[unit] : "";
}

const char* GetLossPerDistanceUnitText(int32_t unit)
{
    return unit >= kUnitKm && unit <= kUnitKilofeet ? kLossPerDistanceTexts[unit] : "";
}

void FormatDistanceInUnit(int32_t distance, int32_t unit, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (distance == kNoValue) {
        return;
    }
    // The distance, not the converted number, decides the switch: 499 (0.998 m) is shown in
    // centimetres and 500 (1 m) in metres. The kilofeet limit of 100000 is 200 m.
    if (unit == kUnitKm) {
        unit = distance >= 500 ? kUnitMetre : kUnitCentimetre;
    } else if (unit == kUnitKilofeet && distance < 100000) {
        unit = kUnitFeet;
    }
    // Uses the unit left after the switch above, so kilometres no longer occur here. An unknown
    // unit gets a decimal count too, but AppendDistance then writes nothing.
    const bool whole = unit == kUnitMetre || unit == kUnitCentimetre;
    AppendDistance(text, distance, unit, whole ? kWholeUnits : (unit == kUnitMile ? 3 : 2));
}

void FormatDistanceInUnitAlt(int32_t distance, int32_t unit, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    // Centimetres and feet are refused as settings here, although FindDistanceUnit numbers them;
    // they give the empty text.
    if (distance == kNoValue || unit < kUnitKm || unit > kUnitMetre) {
        return;
    }
    // 500000 is 1 km, so 499999 is shown in metres. The decimals are chosen after this, from the
    // new unit.
    if (unit == kUnitKm && distance < 500000) {
        unit = kUnitMetre;
    }
    const bool whole = unit == kUnitKm || unit == kUnitMetre;
    AppendDistance(text, distance, unit, whole ? kWholeUnits : (unit == kUnitMile ? 2 : 1));
}

void FormatDistancePerDivisionInUnit(int32_t value, int32_t unit, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    // Also keeps the index into kPerDivisionTexts at the end within the table.
    if (unit < kUnitKm || unit > kUnitMetre) {
        return;
    }
    // Held in 64 bits because the factor of 1000 below can take a large negative value out of the
    // 32-bit range.
    int64_t scaled = value;
    if (unit == kUnitKm && scaled < 100000) {
        unit = kUnitMetre;
        // Restates the width in 1/100000 m to match the new unit: 50000 (0.5 km) becomes 50000000,
        // which is 500 and prints "500 m/div".
        scaled *= 1000;
    }
    const double c = static_cast<double>(scaled) / kDivisionScale;
    if (unit == kUnitKm || unit == kUnitMetre) {
        const int64_t whole = static_cast<int64_t>(c + 0.5);
        // 2.995 lies 0.005 from 3 and prints "3"; 2.5 lies 0.5 from 3 and prints "2.5".
        if (std::fabs(c - static_cast<double>(whole)) <= 0.01) {
            text.AppendInt(whole);
        } else {
            text.AppendFixed(c, 1);
        }
    } else {
        text.AppendFixed(c, unit == kUnitMile ? 3 : 2);
    }
    text.Append(kPerDivisionTexts[unit]);
}

void FormatFixedDistance(int32_t value, int32_t digits, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (value == kNoValue) {
        return;
    }
    // The value comes rounded to the digits shown (RoundToDigits): the
    // decimals beyond them are cut, not rounded a second time.
    const size_t decimals = digits >= 4 ? 5 : static_cast<size_t>(digits < 0 ? 0 : digits) + 1;
    const int64_t magnitude = Magnitude(value);
    // Ten digits and the terminator: five for the integer part, five for the decimals. The point
    // is not stored but put between the halves at the end.
    char digitsText[11];
    ValueTextBuilder(digitsText, sizeof digitsText).AppendInt(magnitude, 10, true);
    digitsText[0] = ' ';
    int signPosition = 0;
    const int64_t blankedUpTo[] = {99999999, 9999999, 999999}; // positions 1, 2, 3
    // Blanks leading zeros from the left and remembers the last blank for the sign. 1234500 starts
    // as "0001234500", has positions 0 to 2 blanked and prints "   12.345" with digits 2; -1234500
    // puts its minus in position 2. Position 4 is never blanked, so values below 1 keep a zero
    // before the point.
    for (int position = 1; position <= 3; ++position) {
        if (magnitude <= blankedUpTo[position - 1]) {
            digitsText[position] = ' ';
            signPosition = position;
        }
    }
    if (value < 0) {
        digitsText[signPosition] = '-';
    }
    const std::string_view all(digitsText, 10);
    text.Append(all.substr(0, 5)).Append('.').Append(all.substr(5, decimals));
}

void FormatFixedLevel(int32_t value, int32_t digits, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (static_cast<uint32_t>(value) != kNoFixedPointValue && IsFixedLevelInRange(value)) {
        WriteFixedLevel(Magnitude(value), SignCharacter(value), digits, text);
    }
}

void FormatFixedLimit(int32_t value, int32_t digits, char* buffer, size_t size)
{
    bool lessThan = false;
    // The sign is tested first because small negative numbers have this bit set in two's
    // complement: -1 would otherwise count as marked and be changed. An unmarked level cannot have
    // it, since 0x100000 is above 99999.
    if (value >= 0 && (value & kLimitMark) != 0) {
        lessThan = true;
        value &= ~kLimitMark;
    }
    ValueTextBuilder text(buffer, size);
    if (static_cast<uint32_t>(value) != kNoFixedPointValue && IsFixedLevelInRange(value)) {
        // 0x1004D2 carries the mark on 1234 and prints " <1.234".
        const char sign = value < 0 ? '-' : (lessThan ? '<' : ' ');
        WriteFixedLevel(Magnitude(value), sign, digits, text);
    }
}

void FormatLossAmount(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    if (value == kNoValue) {
        return;
    }
    const int64_t magnitude = Magnitude(value);
    // The sign is written by itself because the whole part can be 0: -50 gives "-0.05dB", and
    // dividing the signed value would lose the minus.
    if (value < 0) {
        text.Append('-');
    }
    text.AppendInt(magnitude / 1000).Append('.').AppendInt(magnitude % 1000 / 10, 2, true).Append("dB");
}

void FormatWavelengthForFiber(int32_t nanometres, int32_t fiberType, char* buffer, size_t size)
{
    constexpr const char* kPrefixes[] = {"  ", "SM", "GI"};
    ValueTextBuilder text(buffer, size);
    // The type indexes kPrefixes, so it is checked before use.
    if (nanometres == kNoValue || fiberType < 0 || fiberType > 2) {
        return;
    }
    // The number is padded to four places, so 1310 with type 1 gives "SM 1310nm" and 850 with type
    // 2 gives "GI  850nm".
    text.Append(kPrefixes[fiberType]).Append(' ').AppendInt(nanometres, 4).Append("nm");
}

} // namespace lumidoc::values
