/*
 * Stateless helpers: range tests that answer 1 or 0, readers of descriptor words, a font width
 * lookup, and small text and array routines. Apart from the text truncation, the routines taking
 * pointers use them unchecked, so the caller must supply storage for the words they touch, up to
 * index 3.
 */
#include "widgets/WidgetRoutines.h"

#include "gfx/WindowManager.h"

int32_t IsControlType14To33(uint32_t type)
{
    return type >= 14 && type <= 33 ? 1 : 0;
}

int32_t IsControlType0Or15(uint32_t type)
{
    return type == 0 || type == 15 ? 1 : 0;
}

int32_t IsPlainControlType(uint32_t type)
{
    // The range is excluded first, which leaves the switch with the isolated codes above it: 33
    // and 35 give 0, while 34 between them gives 1.
    if (IsControlType14To33(type) != 0) {
        return 0;
    }
    switch (type) {
    case 35:
    case 37:
    case 42:
    case 255:
        return 0;
    default:
        return 1;
    }
}

int32_t IsCode1To4Or7(uint16_t code)
{
    return (code >= 1 && code <= 4) || code == 7 ? 1 : 0;
}

int32_t IsCodeAtMost10(uint16_t value)
{
    return value <= 10 ? 1 : 0;
}

int32_t IsCode12To18(uint16_t code)
{
    return code >= 12 && code <= 18 ? 1 : 0;
}

uint8_t GetDescriptorTypeCode(const uint32_t* descriptor)
{
    return static_cast<uint8_t>(descriptor[0] & 0xFFu);
}

uint32_t GetDescriptorFlags(const uint32_t* descriptor)
{
    return descriptor[3];
}

namespace {

struct WidgetFontCell {
    int32_t width = 0;
    int32_t height = 0;
};

WidgetFontCell GetWidgetFontCell(int32_t font)
{
    // The cell starts as zeros, so a font for which the lookup writes nothing reports width 0. The
    // window manager must already exist when this is called.
    WidgetFontCell cell;
    GetWindowManager()->GetFontCellSize(font, &cell.width, &cell.height);
    return cell;
}

} // namespace

int32_t GetFontWidth(int32_t font)
{
    return GetWidgetFontCell(font).width;
}

void TruncateLastUtf8Character(char* text, size_t length)
{
    if (text == nullptr || length == 0) {
        return;
    }
    // For the bytes 61 C3 A9 and length 3, the scan starts at A9, a continuation byte, steps back
    // to C3 and ends the text there, leaving 61. It stops at index 0 even if that byte is a
    // continuation byte.
    size_t at = length - 1;
    while (at > 0 && (static_cast<uint8_t>(text[at]) & 0xC0u) == 0x80u) {
        --at;
    }
    text[at] = '\0';
}

int32_t HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

void SetFourDoubles(double* fields, int32_t first, int32_t second, int32_t third)
{
    fields[0] = first;
    fields[1] = second;
    fields[2] = third;
    fields[3] = third;
}

void SetFourWords(uint32_t* words, uint32_t first, uint32_t second, uint32_t third, uint32_t fourth)
{
    words[0] = first;
    words[1] = second;
    words[2] = third;
    words[3] = fourth;
}
