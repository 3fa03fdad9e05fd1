/*
 * Checks value-to-text formatters by comparing their output with exact strings, blanks and padding
 * included. Most cases sit in two tables that run through the Format helpers, one for formatters
 * that take just a value and one for those that also take a setting. The other tests cover dates
 * and directions, output cut to the buffer size, independence from the numeric locale, and a
 * parameter record that is filled twice. The tests share no data, but the locale test changes
 * process-wide state and has to restore it before it ends.
 */
#include "platform/values/ValueTexts.h"

#include "platform/values/CommandParameterRecord.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTextBuilder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace lumidoc::values {
namespace {

// The buffer starts without a zero byte, so the returned string ends where the formatter put its
// terminator. A case that expects an empty text therefore proves that the formatter wrote the
// terminator itself, not that it left the buffer alone.
std::string Format(ValueFormatter formatter, int32_t value)
{
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    formatter(value, buffer, sizeof buffer);
    return buffer;
}

// The formatters that take their settings as arguments, in one form.
using SettingFormatter = void (*)(int32_t value, int32_t setting, char* buffer, size_t size);

// Same filling as above. The overload is chosen by the number of arguments, so a table row needs
// no cast as long as its function pointer has the type of the Case field.
std::string Format(SettingFormatter formatter, int32_t value, int32_t setting)
{
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    formatter(value, setting, buffer, sizeof buffer);
    return buffer;
}

// The value -1 means "no value" for several formatters and gives an empty text. FormatLossAmount
// shows the edge of this: -500 and -1500 are printed as negative losses, while exactly -1 prints
// nothing.
TEST(ValueTextsTest, PlainFormatters)
{
    struct Case {
        const char* name;
        ValueFormatter formatter;
        // The unit depends on the formatter. The dB and dBm cases hold thousandths, so 1234 is
        // 1.234 dB; the pulse cases hold nanoseconds, so 1500 is 1.5 us; the five-decimal case
        // holds hundred-thousandths, so 146850 is 1.46850.
        int32_t value;
        // Leading blanks are part of the result: "   42" fills five columns, and a number wider
        // than its field, such as -123456, is printed whole.
        const char* text;
    };
    // Versions are read as hexadecimal digits: 0x0123 gives major 1 and minor 23, and in
    // 0x70000910 the bits above the low sixteen are ignored, which leaves 9.10. In event numbers
    // 0x100 is a mark that is taken off first, so 0x105 prints 5 and 0x100 prints the same E as 0.
    // Whole dB and microseconds are cut, not rounded: 5999 gives 5dB and 1500 ns gives 1us. For
    // -12345 the two-decimal formatters differ, one giving -12.35 and the other -12.34.
    const Case cases[] = {
        {"int", FormatIntText, -42, "-42"},
        {"int B", FormatIntTextB, 7, "7"},
        {"int5", FormatInt5, 42, "   42"},
        {"int5 wide", FormatInt5, -123456, "-123456"},
        {"int3", FormatInt3, 5, "  5"},
        {"int3 negative", FormatInt3, -1, ""},
        {"new mark 1", FormatNewMark, 1, ""},
        {"new mark 0", FormatNewMark, 0, "NEW"},
        {"version", FormatVersionText, 0x0123, "1.23"},
        {"bcd version", FormatBcdVersion, 0x1205, "12.05"},
        {"bcd version high bits", FormatBcdVersion, 0x70000910, "9.10"},
        {"icon 1", FormatIconEscape, 1, "@@20023@@"},
        {"icon 6", FormatIconEscape, 6, "@@20023@@"},
        {"icon 2", FormatIconEscape, 2, "@@20027@@"},
        {"icon 3", FormatIconEscape, 3, "@@20025@@"},
        {"icon 4", FormatIconEscape, 4, "@@20018@@"},
        {"icon 5", FormatIconEscape, 5, "@@20029@@"},
        {"icon 7", FormatIconEscape, 7, "@@20029@@"},
        {"icon other", FormatIconEscape, 0, "@@20022@@"},
        {"event end", FormatEventNumber, 0, "E"},
        {"event reference", FormatEventNumber, 101, "R"},
        {"event marked", FormatEventNumber, 0x100 + 5, "5"},
        {"event marked end", FormatEventNumber, 0x100, "E"},
        {"pulse none", FormatPulseWidthText, -1, ""},
        {"pulse us", FormatPulseWidthText, 1500, "1us"},
        {"pulse ns", FormatPulseWidthText, 50, "50ns"},
        {"pulse 1000", FormatPulseWidthText, 1000, "1us"},
        {"five decimals", FormatFiveDecimals, 146850, "1.46850"},
        {"five decimals none", FormatFiveDecimals, -1, ""},
        {"whole dB", FormatWholeDb, 45678, " 45dB"},
        {"whole dB small", FormatWholeDb, 5999, "  5dB"},
        {"whole dB negative", FormatWholeDb, -5999, "- 5dB"},
        {"dB two decimals", FormatDbTwoDecimals, 1234, " 1.23dB"},
        {"dB two decimals negative", FormatDbTwoDecimals, -12345, "-12.35dB"},
        {"dBm", FormatMilliValueWithUnit, -3500, "-3.50dBm"},
        {"dBm zero", FormatMilliValueWithUnit, 0, " 0.00dBm"},
        {"dashes", FormatSignedValueOrDashes, kNoPowerValue, "---.--   "},
        {"dashes small", FormatSignedValueOrDashes, 500, "  0.50dBm"},
        {"dashes negative", FormatSignedValueOrDashes, -12345, "-12.34dBm"},
        {"dashes one dBm", FormatSignedValueOrDashes, 1000, " 1.00dBm"},
        {"loss", FormatLossAmount, 1234, "1.23dB"},
        {"loss negative", FormatLossAmount, -1500, "-1.50dB"},
        {"loss small negative", FormatLossAmount, -500, "-0.50dB"},
        {"loss none", FormatLossAmount, -1, ""},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and the streamed name tells which
        // row failed.
        EXPECT_EQ(Format(c.formatter, c.value), c.text) << c.name;
    }
}

TEST(ValueTextsTest, FormattersGivenTheirSettings)
{
    struct Case {
        const char* name;
        SettingFormatter formatter;
        // Distances count 1/500000 km: 1000000 is 2 km, 250 is 0.5 m and so 50cm, 1250 is 2.5 m
        // and rounds up to 3 m. Fixed distances count 1/100000, so 1234517 is 12.34517. Levels and
        // limits count 1/1000, so 1234 is 1.234.
        int32_t value;
        // For fixed distances and levels the number of decimals is the setting plus one: setting 0
        // gives one decimal and setting 2 gives three. Distances stop at five decimals, so setting
        // 9 prints the same as 4.
        int32_t setting;
        // Columns are part of the contract. In the fixed distance rows the part before the point
        // takes five places, sign included. Level and limit texts stay seven characters wide, and
        // decimals that are not shown become trailing blanks, as in "  1.2  ".
        const char* text;
    };
    // Levels round, unlike fixed distances: 1255 at one decimal gives 1.3. The exception is 99999,
    // where rounding would give 100.0 and break the width, so it stays 99.9. In limits the bit
    // 0x100000 puts "<" before the number. A negative number in two's complement has that bit set
    // as well, yet -1234 must print without "<". An unknown unit or fibre type gives an empty
    // text, while fibre type 0 keeps the prefix columns blank.
    const Case cases[] = {
        // Distances in 1/500000 km; setting 0 km, 1 mi, 2 kf.
        {"km to metres", FormatDistanceInUnit, 1000000, 0, "2000 m"},
        {"km to centimetres", FormatDistanceInUnit, 250, 0, "50cm"},
        {"metres round half up", FormatDistanceInUnit, 1250, 0, "3 m"},
        {"miles", FormatDistanceInUnit, 1000000, 1, "1.243mi"},
        {"kilofeet to feet", FormatDistanceInUnit, 50000, 2, "328.08ft"},
        {"kilofeet", FormatDistanceInUnit, 500000, 2, "3.28kf"},
        {"distance none", FormatDistanceInUnit, -1, 0, ""},
        {"unknown unit", FormatDistanceInUnit, 1000, 9, ""},
        {"alt km", FormatDistanceInUnitAlt, 1000000, 0, "2km"},
        {"alt metres", FormatDistanceInUnitAlt, 250000, 0, "500 m"},
        {"alt miles", FormatDistanceInUnitAlt, 1000000, 1, "1.24mi"},
        {"alt kilofeet", FormatDistanceInUnitAlt, 1000000, 2, "6.6kf"},
        {"alt none", FormatDistanceInUnitAlt, -1, 0, ""},
        // Division widths in 1/100000 of the unit.
        {"division metres", FormatDistancePerDivisionInUnit, 50000, 0, "500 m/div"},
        {"division km", FormatDistancePerDivisionInUnit, 250000, 0, "2.5km/div"},
        {"division whole km", FormatDistancePerDivisionInUnit, 1000500, 0, "10km/div"},
        {"division miles", FormatDistancePerDivisionInUnit, 12345, 1, "0.123mi/div"},
        {"division kilofeet", FormatDistancePerDivisionInUnit, 12345, 2, "0.12kf/div"},
        // Fixed-point distances: setting = distance digits.
        {"fixed digits 2", FormatFixedDistance, 1234517, 2, "   12.345"},
        {"fixed digits 4", FormatFixedDistance, 1234567, 4, "   12.34567"},
        {"fixed digits 0", FormatFixedDistance, 1234567, 0, "   12.3"},
        {"fixed digits 9", FormatFixedDistance, 1234567, 9, "   12.34567"},
        {"fixed negative", FormatFixedDistance, -500, 2, "   -0.005"},
        {"fixed large negative", FormatFixedDistance, -123456781, 3, "-1234.5678"},
        {"fixed none", FormatFixedDistance, -1, 2, ""},
        // Fewer digits cut the rest: the value comes rounded to the digits
        // shown (RoundToDigits).
        {"fixed cuts", FormatFixedDistance, 359899, 2, "    3.598"},
        {"fixed cuts one decimal", FormatFixedDistance, 1236567, 0, "   12.3"},
        {"fixed cuts negative", FormatFixedDistance, -1236567, 0, "  -12.3"},
        // Fixed-point levels and limits: setting = level digits.
        {"level small negative", FormatFixedLevel, -1234, 2, " -1.234"},
        {"level negative", FormatFixedLevel, -12345, 2, "-12.345"},
        {"level digits 0", FormatFixedLevel, 1234, 0, "  1.2  "},
        {"level out of range", FormatFixedLevel, 100000, 2, ""},
        {"level rounds one decimal", FormatFixedLevel, 1255, 0, "  1.3  "},
        {"level rounds two decimals", FormatFixedLevel, -1235, 1, " -1.24 "},
        {"level keeps its width", FormatFixedLevel, 99999, 0, " 99.9  "},
        {"level none", FormatFixedLevel, static_cast<int32_t>(kNoFixedPointValue), 2, ""},
        {"limit", FormatFixedLimit, 1234, 1, "  1.23 "},
        {"limit less than", FormatFixedLimit, 1234 | 0x100000, 1, " <1.23 "},
        {"limit large less than", FormatFixedLimit, 45000 | 0x100000, 2, "<45.000"},
        {"limit negative", FormatFixedLimit, -1234, 2, " -1.234"},
        {"limit none", FormatFixedLimit, static_cast<int32_t>(kNoFixedPointValue), 2, ""},
        // Wavelengths: setting = fibre type.
        {"single mode", FormatWavelengthForFiber, 1310, 1, "SM 1310nm"},
        {"graded index", FormatWavelengthForFiber, 850, 2, "GI  850nm"},
        {"no fibre type", FormatWavelengthForFiber, 850, 0, "    850nm"},
        {"unknown fibre type", FormatWavelengthForFiber, 1310, 3, ""},
        {"no wavelength", FormatWavelengthForFiber, -1, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.formatter, c.value, c.setting), c.text) << c.name;
    }
}

TEST(ValueTextsTest, DatesAndDirections)
{
    std::tm when{};
    when.tm_year = 118; // 2018
    // Months count from zero in std::tm, so 0 is printed as 01.
    when.tm_mon = 0;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    struct Case {
        int32_t format;
        const char* text;
    };
    // Format 3 gives an empty text, while values outside the known range, here 4 and -1, fall back
    // to the layout of format 0.
    for (const Case& c : {Case{0, "2018/01/05 09:07"}, Case{1, "05/01/2018 09:07"}, Case{2, "2018.JAN.05 09:07"},
                          Case{3, ""}, Case{4, "2018/01/05 09:07"}, Case{-1, "2018/01/05 09:07"}}) {
        char buffer[32];
        FormatDateTime(when, c.format, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.format;
    }
    // Month 11 is the last valid index, so this reaches the end of the month names.
    when.tm_mon = 11;
    char buffer[32];
    FormatDateTime(when, 2, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2018.DEC.05 09:07");

    // Both inputs are nonzero and still give different directions, so the value cannot be treated
    // as a plain true or false flag.
    FormatDirectionText(0x10000, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "A->B");
    FormatDirectionText(1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "B->A");

    // Unit 3 has a text per division, with its leading blank, but none for loss per distance,
    // where the result is an empty string rather than null.
    EXPECT_STREQ(GetPerDivisionUnitText(3), " m/div");
    EXPECT_STREQ(GetLossPerDistanceUnitText(1), "dB/mi");
    EXPECT_STREQ(GetLossPerDistanceUnitText(3), "");
}

TEST(ValueTextsTest, TextsAreBoundedByTheBuffer)
{
    // Every size keeps the text terminated and writes no byte past it.
    for (size_t size = 0; size <= 10; ++size) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        FormatFixedDistance(1234500, 2, buffer, size);
        // One byte of the size goes to the terminator: size 6 leaves the first five characters, "
        // 12".
        const std::string expected = std::string("   12.345").substr(0, size > 0 ? size - 1 : 0);
        // With size 0 the buffer holds no terminator, so reading it as a string would run past its
        // end.
        if (size > 0) {
            EXPECT_EQ(std::string(buffer), expected) << size;
        }
        // Bytes from index size onwards must still hold the fill character.
        for (size_t i = size; i < sizeof buffer; ++i) {
            EXPECT_EQ(buffer[i], '#') << "size " << size << " byte " << i;
        }
    }
    FormatSignedValueOrDashes(1, nullptr, 16); // nothing to write into

    // Four bytes hold three characters and the terminator. Once the builder is full, later appends
    // change nothing, and Length counts the characters kept, not those offered.
    char small[4];
    ValueTextBuilder text(small, sizeof small);
    text.Append("abcdef").AppendInt(5).AppendFixed(1.5, 2);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(text.Length(), 3u);
}

TEST(ValueTextsTest, NumbersIgnoreTheProcessLocale)
{
    // A null locale name asks for the current setting without changing it. The answer is copied
    // into a string because a later setlocale call may overwrite the storage it points to.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    // The same locale is spelled differently from system to system, so both spellings are tried.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    bool switched = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        // A failed setlocale leaves the locale as it was, so nothing has to be restored on this
        // path.
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    char buffer[32];
    FormatDbTwoDecimals(1234, buffer, sizeof buffer);
    const std::string dB = buffer;
    FormatFiveDecimals(146850, buffer, sizeof buffer);
    const std::string five = buffer;
    // Both texts are already copied, so the locale can be restored before the checks and a failing
    // check cannot leave a decimal comma behind for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(dB, " 1.23dB");
    EXPECT_EQ(five, "1.46850");
}

TEST(ValueTextsTest, CommandParameterRecordKeepsItsSevenWordsInOrder)
{
    static const int32_t itemTable[] = {0, 1, 2};
    int variable = 0;
    CommandParameterSpec record;
    // Init returns a reference to the record itself, which the address comparison confirms. The
    // pointers are compared by address too, so the record must keep the caller's pointers and not
    // copy what they point to.
    CommandParameterSpec& same = record.Init(10, 78, 0, nullptr, 8, itemTable, &variable);
    EXPECT_EQ(&same, &record);
    EXPECT_EQ(record.area, 10);
    EXPECT_EQ(record.function, 78);
    EXPECT_EQ(record.keywordSuffix, 0);
    EXPECT_EQ(record.indexSuffix, nullptr);
    EXPECT_EQ(record.valueTypeMask, 8u);
    EXPECT_EQ(record.table, itemTable);
    EXPECT_EQ(record.variable, &variable);
    EXPECT_EQ(record.ReturnFirstWord(), 10);

    static const int32_t suffixRecord[] = {3 << 8, 0, 0};
    // The second Init on the same object must replace what the first one left: the table goes back
    // to null and the suffix pointer from null to a record.
    record.Init(999, 0, 0, suffixRecord, 0x20000, nullptr, nullptr);
    EXPECT_EQ(record.ReturnFirstWord(), 999);
    EXPECT_EQ(record.indexSuffix, suffixRecord);
    EXPECT_EQ(record.table, nullptr);
}

} // namespace
} // namespace lumidoc::values
