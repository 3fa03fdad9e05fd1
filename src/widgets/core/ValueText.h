#pragma once
// The value callbacks that the value controls' descriptors share: the common
// value getter, the fixed-point formatter with SI prefix and unit, and the
// small index routines of the controls and clusters.

#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetRequests.h"

#include <cstddef>
#include <cstdint>

// The format record the formatter reads (static data of the screen
// definitions).
struct ValueFormatRecord {
    uint32_t unused;
    const char* format;       // a zero-padded integer conversion, e.g. "%08d"
    uint8_t baseDigits;       // integer digits at the value's own prefix step
    uint8_t signPlace;        // 1: the first character is a sign place
    uint8_t unusedByte;
    uint8_t unitIndex;        // 0..9: none, s, dB, div, Hz, %, min, dBm, m, nm
    const uint8_t* maxLength; // the longest digit text, or null
};

// One item of a radio or rotary item table: 16 bytes, its key the third
// 16-bit word.
struct RadioItemEntry {
    uint32_t labelId;
    uint16_t key;
    uint16_t flags;
    uint32_t extra[2];
};
static_assert(sizeof(RadioItemEntry) == 16);
static_assert(offsetof(RadioItemEntry, key) == 4);

// Turns an item's text into the text shown, at most size - 1 bytes.
using RadioTextFilter = void (*)(const char* text, char* out, size_t size);

struct RadioItemRecord {
    GramFunctionKey key;
    const RadioItemEntry* entries;
    int32_t count;
    RadioTextFilter textFilter; // null: the text is shown as read
};

// Copies the 32-bit value at the source to the output.
void CopyValue(int32_t unused, const int32_t* source, int32_t* output);

// The integer digit count at the display step: 3 more per step below the
// value step, 3 fewer per step above; never below 0.
int32_t DecimalsForSteps(int32_t baseDigits, int32_t valueStep, int32_t displayStep);
// Leading spaces become "0".
void ZeroFillLeading(char* text);
// The sign place, the integer digits (filled with "0"), ".", the rest; a
// point at the very end is dropped. Output bounded by size and terminated.
void InsertDecimalPoint(const char* digits, char* out, size_t size, int32_t signPlace, int32_t integerDigits);
// Leading zeros become spaces, keeping the zero before ".", the end or a letter.
void BlankLeadingZeros(char* text);
// A "-" inside the number becomes "0" and a "-" is put just before the first
// non-space character (the text is moved right when there is no room).
void MoveMinusSign(char* text, size_t size);
// Appends the prefix letter of the display step and the unit name.
void AppendPrefixAndUnit(char* text, size_t size, int32_t displayStep, int32_t unitIndex);
// The value at the display step with prefix and unit, at most size - 1
// characters. A record whose format text is not one integer conversion is
// printed with "%d".
void FormatItemValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                     int32_t valueStep, int32_t displayStep);

int16_t Clamp16(int16_t value, int16_t low, int16_t high);
// The index of the first of `count` (low 7 bits) items whose key equals the
// key; 255 when none.
int32_t FindItemByKey(const RadioItemEntry* items, uint32_t count, uint16_t key);
// Cluster key index: the remaining bits' high byte and the count of positions
// passed before the mask's bit (every one, or those whose bit is set).
uint32_t CountMaskPositions(uint32_t bits, uint32_t mask, int32_t countAll);
inline constexpr auto& KeyIndexInMask = CountMaskPositions;
// The item of a button cluster under the soft key at the packed point.
int32_t SoftKeyItemIndex(uint32_t point, int32_t unused, uint32_t enabledMask, uint32_t keyMask, int32_t countAll);
// Moves x1 and x2 left by 4 pixels per level of depth.
void ShiftRectByDepth(int32_t depth, WidgetRect* rect);
inline constexpr auto& ShiftRectForStackDepth = ShiftRectByDepth;

// The index of the item whose key equals the key's gram value, or the count.
int32_t RadioItemIndexOfValue(const RadioItemRecord& record);
// The key's gram text through the item's text filter, or its first 256
// characters; bounded by size and terminated.
void RadioItemText(const RadioItemRecord& record, char* out, size_t size);
