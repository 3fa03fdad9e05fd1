#pragma once
// Look-ups in the pinyin candidate table (26 buckets by first letter; i, u
// and v are empty).

#include <cstddef>
#include <cstdint>

// Lowercases the text in place; the candidate text (GB2312 two-byte
// characters) of the key equal to the whole text, else the empty text.
const char* LookupPinyinCandidates(char* text);
// Looks the text up and spreads its characters over the buffer, character n
// in bytes 3n and 3n + 1, every third byte 0 (the buffer is zero-filled).
// count = number of characters. 0, or -1 with nothing written when the buffer
// is shorter than three bytes per character.
int32_t SplitPinyinCandidates(char* text, char* buffer, int32_t* count, size_t bufferLength);
