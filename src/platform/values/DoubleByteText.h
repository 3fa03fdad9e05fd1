#pragma once
// Byte texts in the local code of a display language: lead bytes of the
// double-byte codes, truncation that never splits a two-byte character, and
// the search for a path separator.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

// UTF-8 as a code page: truncation keeps its characters whole (1 to 4 bytes).
inline constexpr int32_t kUtf8CodePage = 65001;

// The lead bytes of code pages 932 (Shift_JIS ranges), 936 and 949 (0x80 and
// above); never in other code pages (messages/TextBytes.h).
bool IsLeadByteForCodePage(uint8_t byte, int32_t codePage);
// The same for languages 0 (as 932), 7 and 8.
bool IsLeadByteForLanguage(uint8_t byte, int32_t language);

// Ends the text in buffer (size bytes) within size - 1 bytes: walking it one
// character at a time, nothing changes when the terminator comes first;
// otherwise the last byte becomes 0, and when a two-byte character straddles
// the limit both of its bytes do (a UTF-8 character, kUtf8CodePage, is
// dropped whole the same way).
void TruncateTextForCodePage(char* buffer, size_t size, int32_t codePage);
void TruncateTextForLanguage(char* buffer, size_t size, int32_t language);

// The last "/" or "\" of the path; null when it has neither (or is null).
const char* FindLastPathSeparator(const char* path);

} // namespace lumidoc::values
