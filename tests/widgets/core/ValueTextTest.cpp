/*
 * Checks the functions that turn a raw number into the text shown for it, first step by step and
 * then as a whole through FormatItemValue. The steps place the decimal point, fill or blank
 * leading places, move the minus sign and append prefix and unit, all within the size of the
 * output. Further tests cover clamping, item search, soft key masks and rectangle shifts. The last
 * one reads a radio item's value and text through a GRAM handler that is set at its start and
 * removed at its end.
 */
#include "widgets/core/ValueText.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The expected results follow digits + 3 * (from - to), with 0 as the lowest: 2 + 3 * (4 - 3) = 5,
// 5 + 3 * (3 - 4) = 2, and 2 - 3 becomes 0.
TEST(ValueTextTest, DigitCountForTheDisplayStep)
{
    EXPECT_EQ(DecimalsForSteps(2, 4, 3), 5);
    EXPECT_EQ(DecimalsForSteps(2, 4, 5), 0);
    EXPECT_EQ(DecimalsForSteps(5, 3, 4), 2);
    EXPECT_EQ(DecimalsForSteps(2, 4, 4), 2);
    EXPECT_EQ(DecimalsForSteps(1, 0, 9), 0);
}

TEST(ValueTextTest, FormattingSteps)
{
    std::array<char, 32> out{};
    // The last argument is the number of digits before the point. A text shorter than that is
    // filled up with zeros at the end and gets no point.
    InsertDecimalPoint("1234", out.data(), out.size(), 0, 6);
    EXPECT_STREQ(out.data(), "123400");
    InsertDecimalPoint("00012345", out.data(), out.size(), 0, 2);
    EXPECT_STREQ(out.data(), "00.012345");
    // The 1 skips the minus sign, so the two places are counted from the first digit.
    InsertDecimalPoint("-0012", out.data(), out.size(), 1, 2);
    EXPECT_STREQ(out.data(), "-00.12");
    std::array<char, 4> small{};
    InsertDecimalPoint("00012345", small.data(), small.size(), 0, 2);
    // Four bytes would hold "00.", but a point with no digit after it is left out.
    EXPECT_STREQ(small.data(), "00");

    char filled[] = "  12";
    ZeroFillLeading(filled);
    EXPECT_STREQ(filled, "0012");

    // Blanking keeps the width of the text and leaves one zero before a point, an exponent or the
    // end. In "00-.5" that zero moves behind the sign, giving " -0.5".
    struct {
        const char* text;
        const char* blanked;
    } const blanks[] = {{"000.5", "  0.5"}, {"000123", "   123"}, {"00.012345", " 0.012345"},
                        {"000", "  0"},     {"00-.5", " -0.5"},   {" 1000", " 1000"},
                        {"00E3", " 0E3"}};
    for (const auto& b : blanks) {
        std::array<char, 16> text{};
        std::strcpy(text.data(), b.text);
        BlankLeadingZeros(text.data());
        EXPECT_STREQ(text.data(), b.blanked) << b.text;
    }

    // The minus goes to the front and a zero takes its old place, while the minus of an exponent
    // stays where it is. If there is no blank in front to use up, the text grows by one: "5-3"
    // becomes "-503", which needs 5 bytes and is left alone when there are 4.
    struct {
        const char* text;
        size_t size;
        const char* moved;
    } const signs[] = {{" 0.-12345", 16, "-0.012345"}, {"1E-3", 16, "1E-3"}, {"-5", 16, "-5"},
                       {"5-3", 4, "5-3"},             {"5-3", 5, "-503"},   {"2 -1", 16, "2 -1"}};
    for (const auto& m : signs) {
        std::array<char, 16> text{};
        std::strcpy(text.data(), m.text);
        MoveMinusSign(text.data(), m.size);
        EXPECT_STREQ(text.data(), m.moved) << m.text;
    }

    std::array<char, 16> unit{};
    std::strcpy(unit.data(), "1.5");
    AppendPrefixAndUnit(unit.data(), unit.size(), 3, 2);
    EXPECT_STREQ(unit.data(), "1.5mdB");
    std::array<char, 6> tight{};
    std::strcpy(tight.data(), "1.5");
    // Six bytes leave two characters after "1.5": the prefix "n" and the first letter of the unit.
    AppendPrefixAndUnit(tight.data(), tight.size(), 1, 7);
    EXPECT_STREQ(tight.data(), "1.5nd");
    AppendPrefixAndUnit(unit.data(), unit.size(), 10, 10);
    EXPECT_STREQ(unit.data(), "1.5mdB") << "no prefix or unit out of range";
}

// In the worked example 12345 prints as "00012345". From step 3 to 4, five digits become 5 - 3 =
// 2, so the point gives "00.012345", blanking gives " 0.012345", and unit 2 adds "dB". Step 4 has
// no prefix, while 5 gives "k" and 3 gives "m".
TEST(ValueTextTest, FormatItemValue)
{
    const uint8_t six = 6;
    struct {
        int32_t value;
        const char* format;
        uint8_t baseDigits;
        const uint8_t* maxLength;
        int32_t from;
        int32_t to;
        uint8_t unit;
        const char* text;
    } const cases[] = {
        {12345, "%08d", 5, nullptr, 3, 4, 2, " 0.012345dB"}, // the worked example
        {-12345, "%8d", 5, nullptr, 3, 4, 2, "-0.012345dB"},
        {12345, "%08d", 5, &six, 3, 4, 8, " 0.0123m"},
        {42, "%d", 2, nullptr, 4, 5, 4, "42kHz"},
        {500, "%04d", 1, nullptr, 3, 3, 5, "0.500m%"},
        {12345, "%s%n", 0, nullptr, 4, 4, 0, "12345"}, // not an integer conversion: printed as "%d"
        {7, nullptr, 0, nullptr, 4, 4, 1, "7s"},
    };
    for (const auto& c : cases) {
        const ValueFormatRecord record{0, c.format, c.baseDigits, 0, 0, c.unit, c.maxLength};
        std::array<char, 32> out{};
        FormatItemValue(&c.value, out.data(), out.size(), record, c.from, c.to);
        EXPECT_STREQ(out.data(), c.text) << c.value << " " << (c.format != nullptr ? c.format : "null");
    }
    const ValueFormatRecord example{0, "%08d", 5, 0, 0, 2, nullptr};
    const int32_t value = 12345;
    std::array<char, 8> small{};
    // Filled with a letter so that a missing terminator would show in the comparison.
    small.fill('z');
    FormatItemValue(&value, small.data(), small.size(), example, 3, 4);
    EXPECT_STREQ(small.data(), " 0.0123") << "cut to the output and terminated";
}

TEST(ValueTextTest, ClampsSearchesAndMasks)
{
    EXPECT_EQ(Clamp16(5, 10, 20), 10);
    EXPECT_EQ(Clamp16(25, 10, 20), 20);
    EXPECT_EQ(Clamp16(15, 10, 20), 15);
    EXPECT_EQ(Clamp16(-30000, -5, 5), -5);

    std::array<RadioItemEntry, 6> items{};
    for (uint16_t index = 0; index < items.size(); ++index) {
        items[index].key = static_cast<uint16_t>(100 + index);
    }
    // The keys run from 100 to 105 in order, so a found index is the key minus 100. The answer 255
    // means not found.
    EXPECT_EQ(FindItemByKey(items.data(), 0x85, 104), 4);
    EXPECT_EQ(FindItemByKey(items.data(), 0x85, 105), 255) << "count 0x85 searches 5 records";
    EXPECT_EQ(FindItemByKey(items.data(), 6, 105), 5);

    EXPECT_EQ(CountMaskPositions(0b100, 0b100000, 0), 0u);
    // With 1 as the last argument the result is the distance from the lowest set bit to the key
    // bit, here 5 - 2 = 3.
    EXPECT_EQ(CountMaskPositions(0b100, 0b100000, 1), 3u);
    // With 0 the set bits above the lowest one are counted, here bits 2 and 4.
    EXPECT_EQ(CountMaskPositions(0b10101, 0b100000, 0), 2u);
    EXPECT_EQ(CountMaskPositions(0x0301, 0x1, 0), 0x0300u);
    EXPECT_EQ(CountMaskPositions(0, 0b100, 1), 2u) << "no bits: no endless shifting";
    EXPECT_EQ(KeyIndexInMask(0b100, 0b100000, 1), 3u);

    // Soft key 3 (y 223..301): both masks shift by 2.
    EXPECT_EQ(SoftKeyItemIndex(PackPoint(700, 300), 0, 0b11111111, 0b10000, 0), 2);
    // After the shift the mask is 0b10111 and the key bit 0b10000. Above the lowest set bit, bits
    // 1, 2 and 4 are set up to and including the key bit, which gives 3.
    EXPECT_EQ(SoftKeyItemIndex(PackPoint(700, 300), 0, 0b01011100, 0b1000000, 0), 3);
    EXPECT_EQ(SoftKeyItemIndex(PackPoint(700, 300), 0, 0, 0b1000000, 1), 4);

    WidgetRect rect{100, 10, 200, 20};
    // Two levels of 4 pixels move left and right by 8, and top and bottom stay. The depth of -1
    // below moves the rectangle 4 back to the right.
    ShiftRectByDepth(2, &rect);
    EXPECT_EQ(rect.left, 92);
    EXPECT_EQ(rect.right, 192);
    EXPECT_EQ(rect.top, 10);
    ShiftRectForStackDepth(-1, &rect);
    EXPECT_EQ(rect.left, 96);

    int32_t copied = 0;
    const int32_t source = -77;
    CopyValue(0, &source, &copied);
    EXPECT_EQ(copied, -77);
}

// Answers area 3 function 7: the short value 20 and the text of the test.
std::string valueTextGramText;
// Returns 1 to refuse any other key, which the test uses for its refused record.
int32_t ValueTextGramHandler(GramFunctionRequest& request)
{
    if (request.area != 3 || request.function != 7) {
        return 1;
    }
    if (request.valueType == kValueTypeText) {
        std::strcpy(static_cast<char*>(request.GetValuePointer()), valueTextGramText.c_str());
    } else {
        request.SetValue16(20);
    }
    return 0;
}

void ValueTextUpperFilter(const char* text, char* out, size_t size)
{
    size_t at = 0;
    for (; text[at] != '\0' && at + 1 < size; ++at) {
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can hold.
        out[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    }
    out[at] = '\0';
}

TEST(ValueTextTest, RadioItemValueAndText)
{
    SetGramHandler(ValueTextGramHandler);
    const RadioItemEntry entries[] = {{1, 10, 0, {}}, {2, 20, 0, {}}, {3, 30, 0, {}}};
    RadioItemRecord record{{3, 7, 0, 0}, entries, 3, nullptr};
    // The handler answers 20, the value of the second entry, hence index 1. When nothing matches,
    // the item count 3 is returned instead.
    EXPECT_EQ(RadioItemIndexOfValue(record), 1);
    RadioItemRecord refused{{9, 7, 0, 0}, entries, 3, nullptr};
    EXPECT_EQ(RadioItemIndexOfValue(refused), 3) << "refused: value 0, no item";

    valueTextGramText = std::string(600, 'a');
    std::array<char, 512> out{};
    RadioItemText(record, out.data(), out.size());
    // The text is cut to 256 characters even though the output has room for 511.
    EXPECT_EQ(std::strlen(out.data()), 256u);
    std::array<char, 9> small{};
    RadioItemText(record, small.data(), small.size());
    EXPECT_STREQ(small.data(), "aaaaaaaa");

    valueTextGramText = "Fibre";
    record.textFilter = ValueTextUpperFilter;
    RadioItemText(record, out.data(), out.size());
    EXPECT_STREQ(out.data(), "FIBRE");
    RadioItemText(refused, out.data(), out.size());
    EXPECT_STREQ(out.data(), "") << "a refused read shows the empty text";
    SetGramHandler(nullptr);
}

} // namespace
