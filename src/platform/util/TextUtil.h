#pragma once
// Text helpers of the utility library: copies, comparisons, searches, character
// classes, splitting and joining, backslash escapes and the decimal conversion.
// Texts are byte strings ending with a zero byte. New texts are UtilText and
// new lists TextList (see UtilAlloc.h).

#include "platform/util/UtilAlloc.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lumidoc::util {

// Frees every text of a null-terminated list and the list; null is ignored.
void FreeTextList(char** list);

struct TextListDeleter {
    void operator()(char** list) const noexcept { FreeTextList(list); }
};
// A null-terminated list of texts: list[0], list[1], ... up to a null entry.
using TextList = std::unique_ptr<char*[], TextListDeleter>;

size_t SafeStrlen(const char* text); // 0 for null
// Null for a null or empty text.
UtilText DuplicateText(const char* text);
// A zeroed buffer of n + 1 bytes holding at most n characters of the text.
UtilText DuplicateTextN(const char* text, size_t n);
// Copies at most n characters, stopping at the terminator; writes no terminator.
void CopyCharsN(char* destination, const char* source, size_t n);
void FillBytes(void* buffer, int value, size_t n);
void CopyBytes(void* destination, const void* source, size_t n);

// 0 when the n bytes are equal; at the first difference 1 when b's byte is
// smaller than a's (signed bytes), else -1.
int CompareBytesN(const void* a, const void* b, size_t n);
// 1 when both are null or both texts are equal.
int TextsEqual(const char* a, const char* b);
// First place within the first n characters where the whole pattern starts and
// fits in those n characters; null when none.
const char* FindTextN(const char* text, size_t n, const char* pattern);
const char* FindText(const char* text, const char* pattern);
// 1 only when the text is strictly longer than the prefix (suffix) and starts
// (ends) with it.
int StartsWithText(const char* text, const char* prefix);
int EndsWithText(const char* text, const char* suffix);
int CharInSet(const char* set, int c);
int CharNotInSet(int c, const char* set); // 1 also for a null set
// Every character of the text that is in the set (null: "_-|> <.") becomes the
// replacement; a replacement of 0 leaves the text alone. Returns the text.
char* ReplaceCharacters(char* text, const char* set, char replacement);

int IsDigitChar(int c);
int IsLowerChar(int c);
int IsUpperChar(int c);
int IsLetterChar(int c);
int IsLetterOrDigitChar(int c);
int DigitValue(int c); // -1 for anything but '0'..'9'

// An optional "+", an optional "-", then every letter or digit counts as
// value * 10 + DigitValue (a letter counts -1); other characters are skipped.
int32_t ParseDecimal(const char* text);

// Splits at every occurrence of the separator (SplitText) or of any character
// of the set (SplitTextAtChars); runs of separators make no empty pieces. With
// a maximum above 0 the last piece holds the rest of the text. Null for a null text.
TextList SplitText(const char* text, const char* separator, int maximum);
TextList SplitTextAtChars(const char* text, const char* characters, int maximum);
// The texts of a null-terminated list with the separator (when not null)
// between every two of them; null for a null list.
UtilText JoinTexts(const char* separator, const char* const* list);

// Characters of the keep set are copied; every other character is written in
// its escape form: itself for ' '..'~' except \" and \\, \a \b \t \n \v \f \r
// for 7..13, and a backslash with three octal digits for the rest.
UtilText EscapeText(const char* text, const char* keepSet);
// Turns escape forms back into their characters; a position where no form
// matches (a lone backslash, a byte above 126) is dropped.
UtilText UnescapeText(const char* text);

} // namespace lumidoc::util
