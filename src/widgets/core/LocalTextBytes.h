#pragma once
// Byte rules of texts in the display language's local code: in the
// double-byte kinds (Shift_JIS, EUC-KR, GB2312, Big5) a lead byte starts a
// two-byte character, which edits must never split (messages/TextBytes.h).

#include <cstddef>
#include <cstdint>

// True for the current character-code kinds 4 to 8.
bool IsDoubleByteTextKind();
// 0 when the byte at the position is the second byte of a two-byte character
// (scanning from the text start) under a double-byte kind, else 1.
int32_t IsLastCharSingleByte(const char* position, const char* textStart);
// True when the byte at the offset starts a two-byte character of the
// current kind (its second byte inside the text's `length` bytes).
bool IsLocalLeadAt(const char* text, size_t length, size_t offset);
// The length of the text cut to at most maxBytes bytes, never between the
// two bytes of a character.
size_t CutLocalTextLength(const char* text, size_t maxBytes);
