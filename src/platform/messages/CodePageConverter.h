#pragma once
// Conversion between UTF-8 and the local character code of the display
// language. The code is chosen by a character-code kind:
//   0 CP1252  1 CP1250  2 CP1251  3 CP1254            (single-byte tables)
//   4 CP932   5 CP936   6 CP949   7 CP950             (double-byte codes)
//   8 CP1256
// The system manager stores the kind of the current language; message texts
// are converted with it at the edges (screens, reports).

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

inline constexpr int32_t kTextCodePageKindCount = 9;

// The kind of the current display language; 0 (CP1252) until one is stored.
int32_t GetTextCodePageKind();
void SetTextCodePageKind(int32_t kind);

// The converter name of a kind's code page; a kind outside 0 to 8 uses CP1252.
const char* GetCodePageName(int32_t kind);

// Convert a terminated text into output, which holds size bytes; the result
// is always terminated and never ends in part of a character. A character the
// target code cannot hold, and an invalid byte sequence, become "?". Returns
// the bytes written without the terminator; -1 (output empty when size > 0)
// for a null argument, size 0 or a conversion the C library does not offer.
int32_t ConvertUtf8ToLocalText(int32_t kind, const char* text, char* output, size_t size);
int32_t ConvertLocalTextToUtf8(int32_t kind, const char* text, char* output, size_t size);

} // namespace lumidoc::messages
