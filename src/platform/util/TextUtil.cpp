/*
 * Provides null-tolerant text helpers: copying, searching, splitting, joining, number parsing and
 * escaping. New texts come from UtilAllocZero, and its zero fill supplies the terminators. Both
 * split functions pass a separator test to SplitPieces. EscapeText and UnescapeText share
 * EscapeForm, so the octal codes accepted on reading are just those produced on writing. Character
 * classes are plain ASCII ranges and do not depend on the locale.
 */
#include "platform/util/TextUtil.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace lumidoc::util {
namespace {

// Splits the text into pieces separated by runs of separators; separatorAt(p)
// gives the length of the separator starting at p, 0 when none starts there.
template <typename SeparatorAt>
TextList SplitPieces(const char* text, int maximum, SeparatorAt separatorAt)
{
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    // Positions are collected first so that the list can be allocated once at its final size.
    std::vector<std::pair<size_t, size_t>> pieces; // start, length
    size_t pos = 0;
    while (pos < length) {
        // Skipping whole runs means no piece is empty: "a,,b," split at "," gives "a" and "b". A
        // text of separators alone gives a list holding only the final null.
        while (pos < length) {
            size_t separator = separatorAt(text + pos);
            if (separator == 0) {
                break;
            }
            pos += separator;
        }
        if (pos >= length) {
            break;
        }
        const size_t start = pos;
        // The last allowed piece takes the rest, separators included: "a,b,c" with maximum 2 gives
        // "a" and "b,c". Zero or a negative maximum sets no limit.
        if (maximum > 0 && pieces.size() + 1 == static_cast<size_t>(maximum)) {
            pieces.emplace_back(start, length - start);
            break;
        }
        while (pos < length && separatorAt(text + pos) == 0) {
            ++pos;
        }
        pieces.emplace_back(start, pos - start);
    }
    // The extra zeroed slot is the null that ends the list. The zero fill also keeps the list
    // properly ended when a copy fails halfway.
    TextList list(static_cast<char**>(UtilAllocZero((pieces.size() + 1) * sizeof(char*))));
    if (!list) {
        return nullptr;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        list[i] = DuplicateTextN(text + pieces[i].first, pieces[i].second).release();
        if (list[i] == nullptr) {
            return nullptr;
        }
    }
    return list;
}

// The escape form of one byte (without the keep set).
std::string EscapeForm(unsigned char c)
{
    // Both characters lie in the printable range, so they must be handled before the test below
    // returns them unchanged.
    if (c == '"' || c == '\\') {
        return std::string{'\\', static_cast<char>(c)};
    }
    if (c >= ' ' && c <= '~') {
        return std::string(1, static_cast<char>(c));
    }
    // The letters stand in code order from 7: code 10 has index 3 and becomes "\n".
    if (c >= 7 && c <= 13) {
        return std::string{'\\', "abtnvfr"[c - 7]};
    }
    // Three octal digits cover a whole byte: 233 splits into 3, 5 and 1 and becomes "\351".
    return std::string{'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                       static_cast<char>('0' + (c & 7))};
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// Matches an escape form at p; stores its character and returns its length, or 0.
size_t MatchEscapeForm(const char* p, unsigned char& decoded)
{
    const auto c = static_cast<unsigned char>(p[0]);
    if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
        decoded = c;
        return 1;
    }
    if (c != '\\') {
        return 0;
    }
    if (p[1] == '"' || p[1] == '\\') {
        decoded = static_cast<unsigned char>(p[1]);
        return 2;
    }
    // strchr would also find the terminator of the set, so a backslash at the end of the text has
    // to be excluded first.
    if (p[1] != '\0') {
        if (const char* named = std::strchr("abtnvfr", p[1])) {
            decoded = static_cast<unsigned char>(7 + (named - "abtnvfr"));
            return 2;
        }
    }
    // A first digit of at most 3 keeps the value within a byte, and the tests stop at a NUL before
    // reading beyond it. "\351" decodes to 233, while "\101" is refused because "A" is written as
    // itself.
    if (p[1] >= '0' && p[1] <= '3' && IsOctalDigit(p[2]) && IsOctalDigit(p[3])) {
        const auto value = static_cast<unsigned char>(((p[1] - '0') << 6) | ((p[2] - '0') << 3) | (p[3] - '0'));
        // Only the codes that have no shorter form are written in octal.
        if (EscapeForm(value).size() == 4) {
            decoded = value;
            return 4;
        }
    }
    return 0;
}

} // namespace

void FreeTextList(char** list)
{
    if (list == nullptr) {
        return;
    }
    // The entries are freed before the array, since the walk reads their pointers from it.
    for (char** entry = list; *entry != nullptr; ++entry) {
        UtilFree(*entry);
    }
    UtilFree(list);
}

size_t SafeStrlen(const char* text)
{
    return text == nullptr ? 0 : std::strlen(text);
}

UtilText DuplicateText(const char* text)
{
    // An empty text gives null here, whereas DuplicateTextN returns an empty text for it.
    if (text == nullptr || text[0] == '\0') {
        return nullptr;
    }
    return DuplicateTextN(text, std::strlen(text));
}

UtilText DuplicateTextN(const char* text, size_t n)
{
    // The block has n + 1 zeroed bytes even when the text is shorter. A null text therefore gives
    // an empty text with room for n characters.
    UtilText copy(static_cast<char*>(UtilAllocZero(n + 1)));
    if (copy && text != nullptr) {
        CopyCharsN(copy.get(), text, n);
    }
    return copy;
}

void CopyCharsN(char* destination, const char* source, size_t n)
{
    // No terminator is written; DuplicateTextN relies on its zeroed block for that. Copying stops
    // at a NUL, so the source may be shorter than n.
    for (size_t i = 0; i < n && source[i] != '\0'; ++i) {
        destination[i] = source[i];
    }
}

void FillBytes(void* buffer, int value, size_t n)
{
    if (n != 0) {
        std::memset(buffer, value, n);
    }
}

void CopyBytes(void* destination, const void* source, size_t n)
{
    // The test lets callers pass null pointers with length 0, and memmove allows the two ranges to
    // overlap.
    if (n != 0) {
        std::memmove(destination, source, n);
    }
}

int CompareBytesN(const void* a, const void* b, size_t n)
{
    const auto* left = static_cast<const signed char*>(a);
    const auto* right = static_cast<const signed char*>(b);
    for (size_t i = 0; i < n; ++i) {
        // Bytes compare as signed values, so 0x80 sorts below 0x01, the reverse of memcmp.
        if (left[i] != right[i]) {
            return right[i] < left[i] ? 1 : -1;
        }
    }
    return 0;
}

int TextsEqual(const char* a, const char* b)
{
    // Two nulls are equal, but null and an empty text are not.
    if (a == nullptr || b == nullptr) {
        return a == b ? 1 : 0;
    }
    return std::strcmp(a, b) == 0 ? 1 : 0;
}

const char* FindTextN(const char* text, size_t n, const char* pattern)
{
    if (text == nullptr || pattern == nullptr) {
        return nullptr;
    }
    // The search ends at the first NUL or after n bytes, whichever comes first, which lets
    // FindText pass SIZE_MAX. An empty pattern matches at the start, even in an empty text.
    const size_t available = strnlen(text, n);
    const size_t patternLength = std::strlen(pattern);
    if (patternLength > available) {
        return nullptr;
    }
    for (size_t i = 0; i + patternLength <= available; ++i) {
        if (std::memcmp(text + i, pattern, patternLength) == 0) {
            return text + i;
        }
    }
    return nullptr;
}

const char* FindText(const char* text, const char* pattern)
{
    return FindTextN(text, SIZE_MAX, pattern);
}

int StartsWithText(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr) {
        return 0;
    }
    const size_t prefixLength = std::strlen(prefix);
    // The text must be longer than the prefix: "ABC" does not start with "ABC" here, but "ABCD"
    // does.
    return std::strlen(text) > prefixLength && std::strncmp(text, prefix, prefixLength) == 0 ? 1 : 0;
}

int EndsWithText(const char* text, const char* suffix)
{
    const size_t textLength = SafeStrlen(text);
    const size_t suffixLength = SafeStrlen(suffix);
    // An empty suffix or a text no longer than the suffix gives 0. This also keeps a null text,
    // whose length counts as 0, out of the pointer arithmetic below.
    if (suffixLength == 0 || textLength <= suffixLength) {
        return 0;
    }
    return std::strcmp(text + textLength - suffixLength, suffix) == 0 ? 1 : 0;
}

int CharInSet(const char* set, int c)
{
    // NUL is excluded because strchr would find it at the end of any set. The cast lets callers
    // pass bytes as unsigned values and still match the set's characters.
    return set != nullptr && c != 0 && std::strchr(set, static_cast<char>(c)) != nullptr ? 1 : 0;
}

int CharNotInSet(int c, const char* set)
{
    return CharInSet(set, c) ? 0 : 1;
}

char* ReplaceCharacters(char* text, const char* set, char replacement)
{
    // A NUL replacement would cut the text short, so the text is returned unchanged.
    if (text == nullptr || replacement == '\0') {
        return text;
    }
    const char* characters = set != nullptr ? set : "_-|> <.";
    for (char* p = text; *p != '\0'; ++p) {
        if (CharInSet(characters, static_cast<unsigned char>(*p))) {
            *p = replacement;
        }
    }
    return text;
}

int IsDigitChar(int c)
{
    return c >= '0' && c <= '9' ? 1 : 0;
}

int IsLowerChar(int c)
{
    return c >= 'a' && c <= 'z' ? 1 : 0;
}

int IsUpperChar(int c)
{
    return c >= 'A' && c <= 'Z' ? 1 : 0;
}

int IsLetterChar(int c)
{
    return IsLowerChar(c) || IsUpperChar(c) ? 1 : 0;
}

int IsLetterOrDigitChar(int c)
{
    return IsLetterChar(c) || IsDigitChar(c) ? 1 : 0;
}

int DigitValue(int c)
{
    return IsDigitChar(c) ? c - '0' : -1;
}

int32_t ParseDecimal(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    // One plus sign is skipped before the minus is looked for, so "+-5" gives -5.
    if (*p == '+') {
        ++p;
    }
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    uint32_t value = 0; // wraps like the 32-bit original instead of overflowing
    for (; *p != '\0'; ++p) {
        // Punctuation and spaces are skipped and do not end the number: "1,250" gives 1250 and
        // "1.5" gives 15.
        if (IsLetterOrDigitChar(static_cast<unsigned char>(*p))) {
            value = value * 10u + static_cast<uint32_t>(DigitValue(static_cast<unsigned char>(*p)));
        }
    }
    // Negating in unsigned arithmetic avoids signed overflow: "-2147483648" gives the smallest
    // 32-bit value.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

TextList SplitText(const char* text, const char* separator, int maximum)
{
    const size_t separatorLength = SafeStrlen(separator);
    return SplitPieces(text, maximum, [&](const char* p) -> size_t {
        // An empty or null separator matches nowhere, so a non-empty text comes back as one piece.
        return separatorLength != 0 && std::strncmp(p, separator, separatorLength) == 0 ? separatorLength : 0;
    });
}

TextList SplitTextAtChars(const char* text, const char* characters, int maximum)
{
    return SplitPieces(text, maximum, [&](const char* p) -> size_t {
        return CharInSet(characters, static_cast<unsigned char>(*p)) ? 1 : 0;
    });
}

UtilText JoinTexts(const char* separator, const char* const* list)
{
    if (list == nullptr) {
        return nullptr;
    }
    std::string joined;
    for (const char* const* entry = list; *entry != nullptr; ++entry) {
        // The position decides, not the text so far, so an empty first entry still gets a
        // separator after it. An empty list gives an empty text, a null list gives null.
        if (entry != list && separator != nullptr) {
            joined += separator;
        }
        joined += *entry;
    }
    UtilText text(static_cast<char*>(UtilAllocZero(joined.size() + 1)));
    if (text) {
        CopyBytes(text.get(), joined.data(), joined.size());
    }
    return text;
}

UtilText EscapeText(const char* text, const char* keepSet)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::string escaped;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // The keep set is asked first and so overrides every escape, even for quotes and
        // backslashes. UnescapeText drops control bytes and bytes above "~" that were kept this
        // way.
        if (CharInSet(keepSet, c)) {
            escaped += *p;
        } else {
            escaped += EscapeForm(c);
        }
    }
    return DuplicateTextN(escaped.c_str(), escaped.size());
}

UtilText UnescapeText(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::string plain;
    for (const char* p = text; *p != '\0';) {
        unsigned char decoded = 0;
        const size_t matched = MatchEscapeForm(p, decoded);
        // A byte that starts no escape form is dropped and reading goes on at the next one: "\q"
        // gives "q".
        if (matched == 0) {
            ++p;
            continue;
        }
        plain += static_cast<char>(decoded);
        p += matched;
    }
    // The copy stops at a NUL, so a decoded "\000" ends the result there.
    return DuplicateTextN(plain.data(), plain.size());
}

} // namespace lumidoc::util
