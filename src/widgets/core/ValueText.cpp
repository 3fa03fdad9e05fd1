/*
 * Turns the integers behind value controls into display text, and maps keys, mask bits and soft
 * keys to item indexes. FormatItemValue drives the number path: it prints the integer as digits,
 * places the point by the distance between value step and display step, tidies zeros and the minus
 * sign, then appends prefix and unit. These steps edit the text in place and rely on that order.
 * The item searches report a miss as an index past the searched items, which callers must check
 * before using it.
 */
#include "widgets/core/ValueText.h"

#include "widgets/core/View.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<const char*, 10> kValueTextPrefixes = {"p", "n", "u", "m", "", "k", "M", "G", "T", "P"};
constexpr std::array<const char*, 10> kValueTextUnits = {"", "s", "dB", "div", "Hz", "%", "min", "dBm", "m", "nm"};
constexpr size_t kValueTextDigitBytes = 32;
constexpr size_t kValueTextCopiedCharacters = 256;
constexpr uint32_t kValueTextItemCountBits = 0x7F;
constexpr int32_t kValueTextNoItem = 255;

// One integer conversion ("%", flags, width, d/i/u/x/X) and literal text,
// nothing else: the value is one 32-bit integer.
bool IsValueTextIntegerFormat(const char* format, char* conversion)
{
    if (format == nullptr) {
        return false;
    }
    int32_t conversions = 0;
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            continue;
        }
        // "%%" is literal text. In "%08d" the 0 is taken as a flag and the 8 as the width; a
        // precision, a "*" or a length modifier fails the letter test below, because the value is
        // passed as one 32-bit integer.
        ++at;
        if (*at == '%') {
            continue;
        }
        while (*at != '\0' && std::strchr("-+ 0#", *at) != nullptr) {
            ++at;
        }
        while (*at >= '0' && *at <= '9') {
            ++at;
        }
        // The end of the text is tested first because strchr also finds the terminator.
        if (*at == '\0' || std::strchr("diuxX", *at) == nullptr) {
            return false;
        }
        *conversion = *at;
        ++conversions;
    }
    // Two conversions would make snprintf read an argument that is not passed.
    return conversions == 1;
}

void PrintValueText(char* out, size_t size, const char* format, char conversion, int32_t value)
{
    if (conversion == 'd' || conversion == 'i') {
        std::snprintf(out, size, format, value);
    } else {
        std::snprintf(out, size, format, static_cast<uint32_t>(value));
    }
}

// Appends the text, bounded by size, terminated.
void AppendValueText(char* text, size_t size, const char* tail)
{
    const size_t length = strnlen(text, size);
    // Also true for a text without a terminator, where strnlen returns size.
    if (length + 1 >= size) {
        return;
    }
    CopyWidgetText(text + length, size - length, tail);
}

} // namespace

void CopyValue(int32_t, const int32_t* source, int32_t* output)
{
    *output = *source;
}

int32_t DecimalsForSteps(int32_t baseDigits, int32_t valueStep, int32_t displayStep)
{
    // One step is a factor of 1000, hence three digits. With 3 base digits and value step 4,
    // display step 3 gives 6 digits and display step 5 gives 0.
    return std::max(baseDigits + 3 * (valueStep - displayStep), 0);
}

void ZeroFillLeading(char* text)
{
    for (; *text == ' '; ++text) {
        *text = '0';
    }
}

void InsertDecimalPoint(const char* digits, char* out, size_t size, int32_t signPlace, int32_t integerDigits)
{
    if (out == nullptr || size == 0) {
        return;
    }
    size_t written = 0;
    const auto put = [&](char c) {
        // Keeps the last byte free for the terminator; characters that do not fit are dropped.
        if (written + 1 < size) {
            out[written++] = c;
        }
    };
    size_t from = 0;
    if (signPlace == 1 && digits[0] != '\0') {
        put(digits[from++]);
    }
    // Digits are taken from the left, so the text must already have its full width: "00012345"
    // with 3 integer digits gives "000.12345".
    for (int32_t place = 0; place < integerDigits; ++place) {
        put(digits[from] != '\0' ? digits[from++] : '0');
    }
    put('.');
    while (digits[from] != '\0') {
        put(digits[from++]);
    }
    // No digits followed the point, or the buffer ended right after it.
    if (written > 0 && out[written - 1] == '.') {
        --written;
    }
    out[written] = '\0';
}

void BlankLeadingZeros(char* text)
{
    size_t at = 0;
    while (text[at] == ' ') {
        ++at;
    }
    // Remembers the last zero turned into a space, so that it can be restored: "000.12345" becomes
    // "  0.12345", and "000" becomes "  0".
    size_t lastBlanked = SIZE_MAX;
    for (;; ++at) {
        const char c = text[at];
        if (c == '0') {
            text[at] = ' ';
            lastBlanked = at;
            continue;
        }
        if (c == '.' || c == '\0' || std::isalpha(static_cast<unsigned char>(c)) != 0) {
            if (lastBlanked != SIZE_MAX) {
                text[lastBlanked] = '0';
            }
        } else if (c == '-' && text[at + 1] == '.' && at > 0) {
            // The sign stands where the only integer digit belongs. "000000-.5" has its zeros
            // blanked first, then the sign moves one place left and a 0 takes its place, which
            // gives "-0.5" after five spaces.
            text[at - 1] = '-';
            text[at] = '0';
        }
        return;
    }
}

void MoveMinusSign(char* text, size_t size)
{
    const size_t length = strnlen(text, size);
    size_t first = 0;
    while (first < length && text[first] == ' ') {
        ++first;
    }
    // Starts after the first character, since a sign there is already in place. A minus after a
    // space or an "E" is left alone, which keeps exponents intact.
    for (size_t at = first + 1; at < length; ++at) {
        if (text[at] != '-' || text[at - 1] == ' ' || text[at - 1] == 'E') {
            continue;
        }
        // Uses the blank before the number: "  0.000-5" becomes " -0.00005".
        if (first > 0) {
            text[at] = '0';
            text[first - 1] = '-';
        } else if (length + 1 < size) {
            // The inner sign is replaced before the move, while its index still holds. The move
            // takes the terminator along; without a spare byte the text stays as it is.
            text[at] = '0';
            std::memmove(text + 1, text, length + 1);
            text[0] = '-';
        }
        return;
    }
}

void AppendPrefixAndUnit(char* text, size_t size, int32_t displayStep, int32_t unitIndex)
{
    // Step 4 is the empty prefix, so step 5 with unit 4 gives "kHz" and step 4 gives "Hz". An
    // index outside its table adds nothing.
    if (displayStep >= 0 && displayStep < static_cast<int32_t>(kValueTextPrefixes.size())) {
        AppendValueText(text, size, kValueTextPrefixes[static_cast<size_t>(displayStep)]);
    }
    if (unitIndex >= 0 && unitIndex < static_cast<int32_t>(kValueTextUnits.size())) {
        AppendValueText(text, size, kValueTextUnits[static_cast<size_t>(unitIndex)]);
    }
}

void FormatItemValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                     int32_t valueStep, int32_t displayStep)
{
    if (out == nullptr || size == 0) {
        return;
    }
    char conversion = 'd';
    const char* format = IsValueTextIntegerFormat(record.format, &conversion) ? record.format : "%d";
    // The check may have stored a letter before it rejected the format, so the letter is set back
    // to match "%d".
    if (format != record.format) {
        conversion = 'd';
    }
    const int32_t number = value != nullptr ? *value : 0;
    const int32_t integerDigits = DecimalsForSteps(record.baseDigits, valueStep, displayStep);
    // With no integer digits the number is printed whole, without a point.
    if (integerDigits == 0) {
        PrintValueText(out, size, format, conversion, number);
    } else {
        std::array<char, kValueTextDigitBytes> digits{};
        PrintValueText(digits.data(), digits.size(), format, conversion, number);
        // Space padding has to become zeros before the point is placed, or spaces could end up
        // among the decimals.
        ZeroFillLeading(digits.data());
        if (record.maxLength != nullptr && *record.maxLength < digits.size()) {
            digits[*record.maxLength] = '\0';
        }
        InsertDecimalPoint(digits.data(), out, size, record.signPlace, integerDigits);
    }
    // Blanking comes first because it makes the room that the minus sign moves into. For 12345678
    // with "%08d", 3 base digits and equal steps of 4, the text is "123.45678" before the unit.
    BlankLeadingZeros(out);
    MoveMinusSign(out, size);
    AppendPrefixAndUnit(out, size, displayStep, record.unitIndex);
}

int16_t Clamp16(int16_t value, int16_t low, int16_t high)
{
    if (value > high) {
        return high;
    }
    return value < low ? low : value;
}

int32_t FindItemByKey(const RadioItemEntry* items, uint32_t count, uint16_t key)
{
    // Only the low 7 bits are the count: 0x83 searches 3 items. At most 127 are searched, so 255
    // cannot be a real index.
    const uint32_t searched = count & kValueTextItemCountBits;
    for (uint32_t index = 0; items != nullptr && index < searched; ++index) {
        if (items[index].key == key) {
            return static_cast<int32_t>(index);
        }
    }
    return kValueTextNoItem;
}

uint32_t CountMaskPositions(uint32_t bits, uint32_t mask, int32_t countAll)
{
    // Drops the positions below the lowest set bit, moving the mask along so that both stay
    // aligned.
    while (bits != 0 && (bits & 1u) == 0) {
        bits >>= 1;
        mask >>= 1;
    }
    uint32_t count = 0;
    // Shifts before testing, so the starting position is not counted but the mask's own is. Bits
    // 1010 and mask 1000 (binary) give 1, or 2 when all are counted. A mask that has run out to 0
    // gives 0.
    while (mask != 0 && (mask & 1u) == 0) {
        bits >>= 1;
        mask >>= 1;
        if (countAll == 1 || (bits & 1u) != 0) {
            ++count;
        }
    }
    return (bits & 0xFF00u) | (count & 0xFFu);
}

int32_t SoftKeyItemIndex(uint32_t point, int32_t, uint32_t enabledMask, uint32_t keyMask, int32_t countAll)
{
    const int32_t row = SoftKeyRowAt(point);
    // Brings the touched row's bit to position 0. A point outside the rows gives row 0 and counts
    // from the first position.
    if (row >= 1 && row <= 32) {
        enabledMask >>= (row - 1);
        keyMask >>= (row - 1);
    }
    int32_t count = 0;
    // Counts from the touched row up to the key mask's bit. For row 2, key mask 10000 and enabled
    // mask 1010 (binary), the index is 2, or 3 when all are counted.
    while (keyMask != 0 && (keyMask & 1u) == 0) {
        if (countAll == 1 || (enabledMask & 1u) != 0) {
            ++count;
        }
        enabledMask >>= 1;
        keyMask >>= 1;
    }
    return count;
}

void ShiftRectByDepth(int32_t depth, WidgetRect* rect)
{
    const int32_t shift = 4 * depth;
    rect->left = static_cast<int16_t>(rect->left - shift);
    rect->right = static_cast<int16_t>(rect->right - shift);
}

int32_t RadioItemIndexOfValue(const RadioItemRecord& record)
{
    const uint16_t value = GetGramShortValue(record.key);
    for (int32_t index = 0; record.entries != nullptr && index < record.count; ++index) {
        if (record.entries[index].key == value) {
            return index;
        }
    }
    // Also the answer for a missing table, so the result must be compared with the count before it
    // is used as an index.
    return record.count;
}

void RadioItemText(const RadioItemRecord& record, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    std::array<char, kWidgetTextBytes> text{};
    GetGramText(record.key, text.data(), text.size());
    if (record.textFilter != nullptr) {
        record.textFilter(text.data(), out, size);
        // The filter may have filled the buffer to its end, so the terminator is set here.
        out[size - 1] = '\0';
        return;
    }
    CopyWidgetText(out, std::min(size, kValueTextCopiedCharacters + 1), text.data());
}
