#pragma once
// Conversion between the UTF-8 texts of the instrument application and the
// local character code of the display language, chosen by a character-code
// kind:
//   0 CP1252  1 CP1250  2 CP1251  3 CP1254   (single-byte tables)
//   4 Shift_JIS   5 EUC-KR Hangul   6 GB2312 (as code page 936)   7 Big5
//   8 and every other value: as 6
// The converters follow the instrument's own code tables (CodePageTables.h),
// whose byte behaviour differs from the C library's converters; iconv stays
// for host-side texts.
//
// Every converter takes a terminated source and a destination of `size`
// bytes, writes whole characters only (stopping before the first one that does
// not fit), always terminates the destination and returns the bytes written
// without the terminator. A null destination or a size of 0 returns -1 and
// writes nothing; a null source leaves the empty text and returns -1. Toward
// UTF-8 a code without a row becomes "?"; toward the local code a character
// without a row is dropped.

#include "platform/messages/CodePageTables.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

using TextCodeKind = int32_t;

inline constexpr TextCodeKind kTextCodeCp1252 = 0;
inline constexpr TextCodeKind kTextCodeCp1250 = 1;
inline constexpr TextCodeKind kTextCodeCp1251 = 2;
inline constexpr TextCodeKind kTextCodeCp1254 = 3;
inline constexpr TextCodeKind kTextCodeShiftJis = 4;
inline constexpr TextCodeKind kTextCodeHangul = 5;
inline constexpr TextCodeKind kTextCodeGb2312 = 6;
inline constexpr TextCodeKind kTextCodeBig5 = 7;

// Stores the language number and sets the kind of its local code: 0 -> 4,
// 7 -> 5, 8 -> 6, 9 -> 2, 10 -> 7, 14, 15 and 20 -> 1, 17 -> 3, 19 -> 8,
// every other number -> 0.
void SetTextCodePageByLanguage(int32_t language);
// Sets the kind directly; the language number stays.
void SetTextCodePageKind(TextCodeKind kind);
// The number last given to SetTextCodePageByLanguage (1 until then).
int32_t GetCodePageLanguage();
// The current kind (0 until one is set).
TextCodeKind GetTextCodePageKind();

// Whole texts, dispatched by kind (see the table above).
int32_t ConvertLocalTextToUtf8(TextCodeKind kind, const char* source, char* destination, size_t size);
int32_t ConvertUtf8ToLocalText(TextCodeKind kind, const char* source, char* destination, size_t size);

// The single-byte kinds over their 256-row table.
int32_t ConvertLocalTextToUtf8ByTable(const char* source, char* destination, size_t size, int32_t rowCount,
                                      const CodeTableEntry* table);
int32_t ConvertUtf8ToLocalTextByTable(const char* source, char* destination, size_t size, int32_t rowCount,
                                      const CodeTableEntry* table);

// Shift_JIS. Toward UTF-8, bytes that already form a three-byte UTF-8
// character pass unchanged; toward the local code, a byte 0x80 or above that
// starts no UTF-8 sequence is taken as a local double-byte code and copied.
int32_t ConvertLocalTextToUtf8Type4(const char* source, char* destination, size_t size);
int32_t ConvertUtf8ToLocalTextType4(const char* source, char* destination, size_t size);

// EUC-KR Hangul, GB2312 and Big5. Toward UTF-8 a source that is already
// ASCII plus three-byte UTF-8 (IsUtf8ThreeByteText) is copied unchanged.
int32_t ConvertLocalTextToUtf8Type5(const char* source, char* destination, size_t size);
int32_t ConvertUtf8ToLocalTextType5(const char* source, char* destination, size_t size);
int32_t ConvertLocalTextToUtf8Type6(const char* source, char* destination, size_t size);
int32_t ConvertUtf8ToLocalTextType6(const char* source, char* destination, size_t size);
int32_t ConvertLocalTextToUtf8Type7(const char* source, char* destination, size_t size);
int32_t ConvertUtf8ToLocalTextType7(const char* source, char* destination, size_t size);

// The UTF-8 bytes of one 16-bit code unit, packed big-endian; returns their
// number (1 to 3).
int32_t Ucs2ToUtf8(uint16_t unit, uint32_t& packed);
// 1 when every byte is below 0x80 or starts a complete three-byte sequence
// (0xE0 to 0xEF followed by two bytes 0x80 to 0xBF), else 0 (also for null).
int32_t IsUtf8ThreeByteText(const char* text);

} // namespace lumidoc::messages
