/*
 * Formats smart-battery registers as text for a summary page and a register page. Two constant
 * tables describe the lines: which Misc function to read, how to convert the value and which
 * printf format to print it with. Both value callbacks check their index, pick a table line and
 * hand it to FormatBatteryLine, which tests availability and then lets WriteBatteryValue read and
 * convert. Nothing is cached, so each call reads the register again.
 */
#include "menus/callbacks/BatteryInfoCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/MiscFunction.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kBatteryNoTime = 0xFFFF;
constexpr size_t kBatteryTextRegisterBytes = 183;
constexpr size_t kBatteryAuthenticateBreak = 16;
constexpr size_t kBatteryAuthenticateWidth = 20;

// How a register's value becomes its text.
enum class BatteryFormat : uint8_t {
    Integer,      // the format's one integer conversion (signed or not as it says)
    Temperature,  // tenths of a kelvin as degrees Celsius with one decimal
    Volts,        // millivolts as volts with one decimal
    Time,         // minutes as hours and minutes; 0xFFFF: no time
    Current,      // the magnitude and "Charge" or "Discharge"
    Date,         // day + 32 x month + 512 x (year - 1980)
    Text,         // a text register
    Authenticate, // a text register that breaks the line when long
};

// The kind and the format belong together: the kind decides how many arguments of which type are
// passed to snprintf, and the format has to consume exactly those.
struct BatteryLine {
    const char* name;
    int32_t function;
    BatteryFormat kind;
    const char* format;
};

constexpr const char* kBatteryTimeFormat = ":%3uh%02um";
constexpr const char* kBatteryRegisterCurrentFormat = ":%4d[mA] %s";
constexpr const char* kBatteryDateFormat = ": %4u/%02u/%02u";
constexpr const char* kBatteryTextFormat = ": %s";

// Indexed by BatterySummaryLine, so the order has to follow that enum. The names stay empty
// because only the value callback reads this table. Function 49 is printed signed here but
// unsigned on the register page.
constexpr std::array<BatteryLine, kBatterySummaryLines> kBatterySummary{{
    {"", 49, BatteryFormat::Integer, ":  %5d[mAh]"},
    {"", 50, BatteryFormat::Integer, ":  %5u[mAh]"},
    {"", 62, BatteryFormat::Integer, ":  %5u"},
    {"", 57, BatteryFormat::Integer, ":  %5u"},
    {"", 42, BatteryFormat::Temperature, ": %6.1f[ C ]"},
    {"", 47, BatteryFormat::Integer, ":  %5u[ %% ]"},
    {"", 52, BatteryFormat::Time, kBatteryTimeFormat},
    {"", 43, BatteryFormat::Volts, ":  %5.1f[ V ]"},
    {"", 61, BatteryFormat::Date, kBatteryDateFormat},
    {"", 44, BatteryFormat::Current, ": %6d[mA ] %s"},
}};

// Indexed by row, with functions running on without a gap: row 8 is function 34 + 8 = 42, the
// temperature. A row moved or inserted shifts both the name and the value callback, since they
// share the index.
constexpr std::array<BatteryLine, kBatteryRegisterRows> kBatteryRegisters{{
    {"ManufacturerAccess", 34, BatteryFormat::Integer, ": 0x%04x"},
    {"RemainingCapacityAlarm", 35, BatteryFormat::Integer, ":  %5d[mAh]"},
    {"RemainingTimeAlarm", 36, BatteryFormat::Integer, ":  %5u[min]"},
    {"BatteryMode", 37, BatteryFormat::Integer, ": 0x%04x"},
    {"AtRate", 38, BatteryFormat::Integer, ": %6d[mA]"},
    {"AtRateTimeToFull", 39, BatteryFormat::Integer, ":  %5u[min]"},
    {"AtRateTimeToEmpty", 40, BatteryFormat::Integer, ":  %5u[min]"},
    {"AtRateOK", 41, BatteryFormat::Integer, ":  %5u"},
    {"Temperature", 42, BatteryFormat::Temperature, ": %6.1f[C]"},
    {"Voltage", 43, BatteryFormat::Integer, ":  %5u[mV]"},
    {"Current", 44, BatteryFormat::Current, kBatteryRegisterCurrentFormat},
    {"AverageCurrent", 45, BatteryFormat::Current, kBatteryRegisterCurrentFormat},
    {"MaxError", 46, BatteryFormat::Integer, ":  %5u[%%]"},
    {"RelativeStateOfCharge", 47, BatteryFormat::Integer, ":  %5u[%%]"},
    {"AbsoluteStateOfCharge", 48, BatteryFormat::Integer, ":  %5u[%%]"},
    {"RemainingCapacity", 49, BatteryFormat::Integer, ":  %5u[mAh]"},
    {"FullChargeCapacity", 50, BatteryFormat::Integer, ":  %5u[mAh]"},
    {"RunTimeToEmpty", 51, BatteryFormat::Time, kBatteryTimeFormat},
    {"AverageTimeToEmpty", 52, BatteryFormat::Time, kBatteryTimeFormat},
    {"AverageTimeToFull", 53, BatteryFormat::Integer, ":  %5u[min]"},
    {"ChargingCurrent", 54, BatteryFormat::Integer, ":  %5u[mA]"},
    {"chargingVoltage", 55, BatteryFormat::Integer, ":  %5u[mV]"},
    {"BatteryStatus", 56, BatteryFormat::Integer, ": 0x%04x"},
    {"CycleCount", 57, BatteryFormat::Integer, ":  %5u"},
    {"DesignCapacity", 58, BatteryFormat::Integer, ":  %5u[mAh]"},
    {"DesignVoltage", 59, BatteryFormat::Integer, ":  %5u[mV]"},
    {"SbsVersionInfo", 60, BatteryFormat::Integer, ": 0x%04x"}, // the smart-battery data revision word
    {"ManufactureDate", 61, BatteryFormat::Date, kBatteryDateFormat},
    {"SerialNumber", 62, BatteryFormat::Integer, ":  %5u"},
    {"ManufacturerName", 63, BatteryFormat::Text, kBatteryTextFormat},
    {"DeviceName", 64, BatteryFormat::Text, kBatteryTextFormat},
    {"DeviceChemistry", 65, BatteryFormat::Text, kBatteryTextFormat},
    {"ManufacturerData", 66, BatteryFormat::Text, kBatteryTextFormat},
    {"Authenticate", 67, BatteryFormat::Authenticate, "    : %s%s"},
    {"CellVoltage4", 68, BatteryFormat::Integer, ":  %5u[mV]"},
    {"CellVoltage3", 69, BatteryFormat::Integer, ":  %5u[mV]"},
    {"CellVoltage2", 70, BatteryFormat::Integer, ":  %5u[mV]"},
    {"CellVoltage1", 71, BatteryFormat::Integer, ":  %5u[mV]"},
}};

int32_t BatteryTextLength(const char* buffer)
{
    return static_cast<int32_t>(std::strlen(buffer));
}

bool IsBatteryDataAvailable()
{
    int32_t available = 0;
    // The read has to succeed and the flag has to be exactly 1; a refused read counts as not
    // available.
    return GetGramInt({kAreaMisc, MiscFunction::BatteryAvailable, 0, 0}, &available) != 0 && available == 1;
}

// The register's value; 0 when the read is refused.
int32_t ReadBatteryRegister(int32_t function)
{
    int32_t value = 0;
    GetGramInt({kAreaMisc, function, 0, 0}, &value);
    return value;
}

// An integer conversion of the format: unsigned ones print the value's bits.
bool IsUnsignedConversion(const char* format)
{
    // Finds the first d, u or x anywhere in the format, not only after the percent sign. In ":
    // 0x%04x" it stops at the x of the literal 0x, which gives the right answer because the
    // conversion is hexadecimal too. Literal text ahead of a conversion must therefore not contain
    // a letter that contradicts it.
    const char* conversion = std::strpbrk(format, "dux");
    return conversion != nullptr && *conversion != 'd';
}

void WriteBatteryText(const BatteryLine& line, char* buffer)
{
    std::array<char, kBatteryTextRegisterBytes> text{};
    GetGramText({kAreaMisc, line.function, 0, 0}, text.data(), text.size());
    // A Text format takes one string, while the Authenticate format takes the prefix and the text,
    // so the two calls cannot be merged.
    if (line.kind == BatteryFormat::Text) {
        std::snprintf(buffer, kCallbackTextBytes, line.format, text.data());
        return;
    }
    // A long text goes on the next line, right-aligned to 20 places.
    std::array<char, kBatteryAuthenticateWidth + 2> prefix{};
    const size_t length = std::strlen(text.data());
    if (length >= kBatteryAuthenticateBreak) {
        // A text of 16 characters gets a line break and 4 blanks, filling 20 places; one of 20 or
        // more gets the break alone. At 15 or fewer the prefix stays empty and the text remains on
        // the same line. The zero-filled array supplies the terminator after the blanks.
        const size_t blanks = length < kBatteryAuthenticateWidth ? kBatteryAuthenticateWidth - length : 0;
        prefix[0] = '\n';
        std::memset(prefix.data() + 1, ' ', blanks);
    }
    std::snprintf(buffer, kCallbackTextBytes, line.format, prefix.data(), text.data());
}

void WriteBatteryValue(const BatteryLine& line, char* buffer)
{
    // Text registers are read with GetGramText, so they branch off before the integer read below.
    if (line.kind == BatteryFormat::Text || line.kind == BatteryFormat::Authenticate) {
        WriteBatteryText(line, buffer);
        return;
    }
    const int32_t value = ReadBatteryRegister(line.function);
    switch (line.kind) {
    case BatteryFormat::Integer:
        // The argument's type has to agree with the conversion, hence the two calls. A value of -1
        // prints as -1 with %d but as 4294967295 with %u.
        if (IsUnsignedConversion(line.format)) {
            std::snprintf(buffer, kCallbackTextBytes, line.format, static_cast<uint32_t>(value));
        } else {
            std::snprintf(buffer, kCallbackTextBytes, line.format, value);
        }
        break;
    case BatteryFormat::Temperature: {
        // A raw 2982 is 298.2 kelvin and becomes about 25.05 degrees before rounding to one
        // decimal. A refused read arrives as 0 and shows about -273 degrees.
        const float celsius = static_cast<float>(value / 10.0 - 273.15);
        std::snprintf(buffer, kCallbackTextBytes, line.format, static_cast<double>(celsius));
        break;
    }
    case BatteryFormat::Volts:
        // A raw 12600 prints as 12.6.
        std::snprintf(buffer, kCallbackTextBytes, line.format, static_cast<double>(static_cast<float>(value / 1000.0)));
        break;
    case BatteryFormat::Time:
        // Tested before the division, otherwise 65535 minutes would print as 1092h15m. An ordinary
        // value such as 125 gives 2 hours and 05 minutes.
        if (value == kBatteryNoTime) {
            CopyCallbackText(buffer, kCallbackTextBytes, ":  *******");
        } else {
            const uint32_t minutes = static_cast<uint32_t>(value);
            std::snprintf(buffer, kCallbackTextBytes, line.format, minutes / 60, minutes % 60);
        }
        break;
    case BatteryFormat::Current:
        // The sign moves into the word: -850 prints as 850 with "Discharge". Zero counts as
        // "Charge".
        std::snprintf(buffer, kCallbackTextBytes, line.format, std::abs(value), value < 0 ? "Discharge" : "Charge");
        break;
    case BatteryFormat::Date: {
        const uint32_t packed = static_cast<uint32_t>(value);
        // For 22639, 22639 / 512 is 44 and gives year 2024, 707 % 16 gives month 3, and 22639 % 32
        // gives day 15. A refused read, being 0, shows year 1980 with month and day 00.
        std::snprintf(buffer, kCallbackTextBytes, line.format, packed / 512 + 1980, (packed / 32) % 16, packed % 32);
        break;
    }
    // Handled by the early return above; listed so that the switch names every kind.
    case BatteryFormat::Text:
    case BatteryFormat::Authenticate:
        break;
    }
}

int32_t FormatBatteryLine(const BatteryLine& line, char* buffer)
{
    if (!IsBatteryDataAvailable()) {
        CopyCallbackText(buffer, kCallbackTextBytes, ":");
    } else {
        WriteBatteryValue(line, buffer);
    }
    // Measured on the finished buffer and not taken from snprintf, whose result for a truncated
    // text would be the untruncated length.
    return BatteryTextLength(buffer);
}

} // namespace

int32_t FormatBatterySummaryValue(BatterySummaryLine line, char* buffer)
{
    const size_t index = static_cast<size_t>(line);
    // The range test comes first, so Count or a larger value yields an empty text and never
    // indexes the table. The current line is also emptied unless service information is on.
    if (index >= kBatterySummary.size() ||
        (line == BatterySummaryLine::Current && !IsServiceInformationEnabled())) {
        buffer[0] = '\0';
        return 0;
    }
    return FormatBatteryLine(kBatterySummary[index], buffer);
}

int32_t FormatBatteryRegisterName(int32_t row, char* buffer)
{
    // Checked before the table is indexed; a negative or too large row gives an empty text and
    // length 0. Names need no battery data, so they appear even when the values show a lone colon.
    const bool known = row >= 0 && row < kBatteryRegisterRows;
    CopyCallbackText(buffer, kCallbackTextBytes, known ? kBatteryRegisters[static_cast<size_t>(row)].name : "");
    return BatteryTextLength(buffer);
}

int32_t FormatBatteryRegisterValue(int32_t row, char* buffer)
{
    if (row < 0 || row >= kBatteryRegisterRows) {
        buffer[0] = '\0';
        return 0;
    }
    return FormatBatteryLine(kBatteryRegisters[static_cast<size_t>(row)], buffer);
}
