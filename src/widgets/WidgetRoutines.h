#pragma once
// Small value tests and routines shared by the widget classes, the menu
// manager and the keyboards.

#include <cstddef>
#include <cstdint>

// Control type codes.
int32_t IsControlType14To33(uint32_t type);
int32_t IsControlType0Or15(uint32_t type);
// 0 for the types 14..33 and 29, 35, 37, 42, 255; else 1.
int32_t IsPlainControlType(uint32_t type);

// 16-bit codes.
int32_t IsCode1To4Or7(uint16_t code);
int32_t IsCodeAtMost10(uint16_t value);
int32_t IsCode12To18(uint16_t code);

// The common words of a control descriptor: the type code is the low byte of
// word 0, the option flags are word 3.
uint8_t GetDescriptorTypeCode(const uint32_t* descriptor);
uint32_t GetDescriptorFlags(const uint32_t* descriptor);

// The cell width of a font (0 for a font not registered); the cell height is
// the graph toolkit's GetFontHeight (gfx/toolkit/GTComponent.h).
int32_t GetFontWidth(int32_t font);

// Removes the last UTF-8 character of a text of `length` bytes whole: steps
// back over continuation bytes and terminates at the first byte that is not one.
void TruncateLastUtf8Character(char* text, size_t length);

// 0 to 15 for one hexadecimal digit character, -1 for any other character.
int32_t HexDigitValue(char digit);

// Three integers as doubles in four fields, the third in the last two.
void SetFourDoubles(double* fields, int32_t first, int32_t second, int32_t third);
void SetFourWords(uint32_t* words, uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);
