#pragma once
// The code tables of the instrument's text-code converters, generated once by
// tools/make_code_page_tables.py (CodePageTables.cpp). Each table is sorted by
// local code, ascending, with no code twice.

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

// One row: the local code (a byte, or first byte x 256 + second byte), the
// character's UTF-8 bytes packed big-endian (below 0x100 one byte, below
// 0x10000 two, else three) and its code point.
struct CodeTableEntry {
    uint32_t localCode;
    uint32_t utf8;
    uint32_t codePoint;
};

static_assert(sizeof(CodeTableEntry) == 12);
static_assert(offsetof(CodeTableEntry, localCode) == 0);
static_assert(offsetof(CodeTableEntry, utf8) == 4);
static_assert(offsetof(CodeTableEntry, codePoint) == 8);

inline constexpr int32_t kSingleByteCodeTableRows = 256;
inline constexpr int32_t kShiftJisCodeTableRows = 6942;
inline constexpr int32_t kHangulCodeTableRows = 2401;
inline constexpr int32_t kGb2312CodeTableRows = 7486;
inline constexpr int32_t kBig5CodeTableRows = 13710;

// Windows code pages 1252, 1250, 1251 and 1254; undefined bytes map to U+FFFF.
extern const CodeTableEntry kCodeTableCp1252[kSingleByteCodeTableRows];
extern const CodeTableEntry kCodeTableCp1250[kSingleByteCodeTableRows];
extern const CodeTableEntry kCodeTableCp1251[kSingleByteCodeTableRows];
extern const CodeTableEntry kCodeTableCp1254[kSingleByteCodeTableRows];
// Half-width katakana and JIS X 0208 in Shift_JIS form.
extern const CodeTableEntry kCodeTableShiftJis[kShiftJisCodeTableRows];
// The Hangul letters and syllables of KS X 1001 in EUC form.
extern const CodeTableEntry kCodeTableHangul[kHangulCodeTableRows];
// The GB2312 area as code page 936 maps it, after the single row 0x84D3.
extern const CodeTableEntry kCodeTableGb2312[kGb2312CodeTableRows];
// Big5 0xA140 to 0xF9D5 with the kana and symbol extension.
extern const CodeTableEntry kCodeTableBig5[kBig5CodeTableRows];

} // namespace lumidoc::messages
