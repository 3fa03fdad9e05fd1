/*
 * Writes reals as fixed-point or engineering text and reads decimal text back, whatever the
 * locale. Both formatters build the text in a local buffer with std::to_chars, adjust it there and
 * pass it to CopyOut, which delivers the whole text or an empty one. The engineering path asks for
 * scientific notation with the wanted digits and then only moves the point within the text, so
 * rounding happens once. FormatBounded differs in that it cuts a text that is too long.
 */
#include "remote/core/values/RealFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kRealTextScratch = 400; // the longest fixed text of a double with 15 decimals

// Drops trailing zeros after a point, keeping one digit after it.
size_t StripTrailingZeros(char* text, size_t length)
{
    const char* point = static_cast<const char*>(std::memchr(text, '.', length));
    if (point == nullptr) {
        return length;
    }
    // Length up to and including the first decimal: "1.500" has its point at 1, so 3 characters
    // must stay and "1.5" results, while "2.000" becomes "2.0".
    const size_t keep = static_cast<size_t>(point - text) + 2;
    while (length > keep && text[length - 1] == '0') {
        --length;
    }
    return length;
}

int CopyOut(const char* text, size_t length, char* buffer, size_t capacity)
{
    // The terminator needs a byte too. A number is not cut, since the shortened text would read as
    // another value.
    if (capacity == 0 || length + 1 > capacity) {
        if (capacity > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

template <typename Real>
int FormatFixed(Real value, char* buffer, size_t capacity, int decimals, bool strip)
{
    // With one decimal or more a finite value has a point, so stripping cannot reach the zeros of
    // its integer part.
    decimals = std::clamp(decimals, 1, 15);
    char text[kRealTextScratch];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return CopyOut("", 0, buffer, capacity);
    }
    size_t length = static_cast<size_t>(end - text);
    if (strip) {
        length = StripTrailingZeros(text, length);
    }
    return CopyOut(text, length, buffer, capacity);
}

// Rewrites "-d.dddE+xx" into engineering form.
int EngineeringRewrite(std::string_view in, char* buffer, size_t capacity, bool prefix, bool strip,
                       int exponentOffset)
{
    char out[64];
    size_t n = 0;
    size_t pos = 0;
    if (!in.empty() && in[0] == '-') {
        out[n++] = '-';
        pos = 1;
    }
    char digits[32];
    size_t digitCount = 0;
    // Gathers the digits without the point: "1.234e+04" gives 1234, and the exponent 4 is read
    // below.
    for (; pos < in.size() && in[pos] != 'e' && in[pos] != 'E'; ++pos) {
        if (in[pos] != '.' && digitCount < sizeof digits) {
            digits[digitCount++] = in[pos];
        }
    }
    int exponent = 0;
    if (pos < in.size()) {
        ++pos;
        // std::from_chars accepts a minus sign but no plus.
        if (pos < in.size() && in[pos] == '+') {
            ++pos;
        }
        std::from_chars(in.data() + pos, in.data() + in.size(), exponent);
    }
    // With an offset of 9, 2.50e+09 comes out as 2.50E+00.
    exponent -= exponentOffset;
    // The remainder takes the sign of the exponent, so negative exponents need cases of their own.
    // Exponent 4 gives r = 1, two integer digits and exponent 3: 12.34E+03.
    const int r = exponent % 3;
    size_t integerDigits = 1;
    if (exponent >= 0) {
        integerDigits = static_cast<size_t>(r) + 1;
        exponent -= r;
    } else if (r == -1) {
        // Goes down to the next lower multiple of three: 5.00e-01 becomes 500E-03, and in the
        // branch below 5.00e-02 becomes 50.0E-03.
        integerDigits = 3;
        exponent -= 2;
    } else if (r == -2) {
        integerDigits = 2;
        exponent -= 1;
    }
    integerDigits = std::min(integerDigits, digitCount);
    std::memcpy(out + n, digits, integerDigits);
    n += integerDigits;
    // When the integer part takes every digit, as in 500E-03, no point is written.
    if (digitCount > integerDigits) {
        size_t restLength = digitCount - integerDigits;
        if (strip) {
            while (restLength > 1 && digits[integerDigits + restLength - 1] == '0') {
                --restLength;
            }
        }
        out[n++] = '.';
        std::memcpy(out + n, digits + integerDigits, restLength);
        n += restLength;
    }
    static constexpr struct {
        int exponent;
        char letter;
    } kPrefixLetters[] = {{3, 'k'},  {6, 'M'},  {9, 'G'},  {12, 'T'},  {15, 'P'}, {-3, 'm'},
                          {-6, 'u'}, {-9, 'n'}, {-12, 'p'}, {-15, 'f'}, {-18, 'a'}};
    if (prefix) {
        // Exponent 0 and those beyond the table have no letter and fall through to the E form, so
        // 1.5 ends in E+00 even with the prefix flag.
        for (const auto& entry : kPrefixLetters) {
            if (entry.exponent == exponent) {
                out[n++] = entry.letter;
                return CopyOut(out, n, buffer, capacity);
            }
        }
    }
    out[n++] = 'E';
    out[n++] = exponent >= 0 ? '+' : '-';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        out[n++] = '0';
    }
    n = static_cast<size_t>(std::to_chars(out + n, out + sizeof out, magnitude).ptr - out);
    return CopyOut(out, n, buffer, capacity);
}

template <typename Real>
int FormatExponent(Real value, char* buffer, size_t capacity, int digits, int maxDigits, bool prefix, bool strip,
                   int exponentOffset)
{
    // NaN and both infinities share this one text.
    if (!std::isfinite(value)) {
        return CopyOut("NAN", 3, buffer, capacity);
    }
    // Three digits are the least that can fill the longest integer part of the engineering form.
    digits = std::clamp(digits, 3, maxDigits);
    char text[64];
    // Scientific precision counts the digits after the first one, hence one less.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    if (error != std::errc()) {
        return CopyOut("", 0, buffer, capacity);
    }
    return EngineeringRewrite(std::string_view(text, static_cast<size_t>(end - text)), buffer, capacity, prefix,
                              strip, exponentOffset);
}

} // namespace

int FormatRealFixed(double value, char* buffer, size_t capacity, int decimals, bool strip)
{
    return FormatFixed(value, buffer, capacity, decimals, strip);
}

int FormatRealFixed(float value, char* buffer, size_t capacity, int decimals, bool strip)
{
    return FormatFixed(value, buffer, capacity, decimals, strip);
}

int FormatRealExponent(double value, char* buffer, size_t capacity, int digits, bool prefix, bool strip,
                       int exponentOffset)
{
    return FormatExponent(value, buffer, capacity, digits, 15, prefix, strip, exponentOffset);
}

int FormatRealExponent(float value, char* buffer, size_t capacity, int digits, bool prefix, bool strip,
                       int exponentOffset)
{
    return FormatExponent(value, buffer, capacity, digits, 6, prefix, strip, exponentOffset);
}

int FormatBounded(char* buffer, size_t capacity, const char* format, ...)
{
    if (capacity < 1) {
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    // Returns the length the full text would need, which is how a cut is noticed below.
    const int written = std::vsnprintf(buffer, capacity, format, arguments);
    va_end(arguments);
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // The result is one more than the characters kept: "hello" into 4 bytes leaves "hel" and
    // returns 4, while a text that fits returns at most 3.
    if (static_cast<size_t>(written) >= capacity) {
        buffer[capacity - 1] = '\0';
        return static_cast<int>(capacity);
    }
    return written;
}

void CopyBoundedString(char* target, const char* source, size_t n)
{
    size_t i = 0;
    // The index is tested first, so a source of n characters needs no terminator.
    for (; i < n && source[i] != '\0'; ++i) {
        target[i] = source[i];
    }
    target[i] = '\0';
}

bool IsFiniteValue(double value)
{
    return std::isfinite(value);
}

bool ParseRealText(const char* text, double& value)
{
    constexpr size_t kLimit = 256;
    value = 0.0;
    if (text == nullptr) {
        return false;
    }
    // Looks one character past the limit, so that a number longer than 256 characters shows in the
    // used count below.
    const size_t available = strnlen(text, kLimit + 1);
    size_t start = 0;
    if (available > 0 && text[0] == '+') {
        start = 1; // from_chars takes no plus sign
    }
    const size_t first = start < available && text[start] == '-' ? start + 1 : start;
    // std::from_chars would also take words such as inf and nan; asking for a digit or point
    // refuses them, and leading blanks too.
    if (first >= available || !(text[first] == '.' || (text[first] >= '0' && text[first] <= '9'))) {
        return false;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text + start, text + available, parsed, std::chars_format::general);
    const size_t used = static_cast<size_t>(end - text);
    // Text after the number is ignored, so "12abc" reads 12. A number outside the range of double,
    // such as 1e999, fails and value stays 0.
    if (error != std::errc() || used < 1 || used > kLimit) {
        return false;
    }
    value = parsed;
    return true;
}
