#pragma once
// Number and text formatting of the remote replies. No locale: reals go
// through std::to_chars and are read with std::from_chars; FormatBounded is
// meant for integer and text formats only.

#include <cstddef>
#include <cstdint>

// Fixed-point form with decimals limited to 1..15 ("%.3f" for three); the
// strip flag removes trailing zeros but keeps one digit after the point.
// The length, 0 when the text does not fit.
int FormatRealFixed(double value, char* buffer, size_t capacity, int decimals, bool strip);
int FormatRealFixed(float value, char* buffer, size_t capacity, int decimals, bool strip);

// Engineering form: significant digits limited to 3..15 (3..6 for a single
// real), the exponent a multiple of three (or, with the prefix flag, the
// letters k M G T P m u n p f a), the exponent offset subtracted first. The
// length, 0 when the text does not fit.
int FormatRealExponent(double value, char* buffer, size_t capacity, int digits, bool prefix, bool strip,
                       int exponentOffset);
int FormatRealExponent(float value, char* buffer, size_t capacity, int digits, bool prefix, bool strip,
                       int exponentOffset);

// printf-style text cut to the capacity: the length, or the capacity when
// the text did not fit (the last byte then NUL); nothing for capacity < 1.
int FormatBounded(char* buffer, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));

// At most n characters, stopping at the end of the source; always terminated
// (the target holds n + 1 bytes).
void CopyBoundedString(char* target, const char* source, size_t n);

bool IsFiniteValue(double value);

// A decimal number text (sign, digits, point and decimals, exponent); true
// when 1 to 256 characters were read, else false and 0.
bool ParseRealText(const char* text, double& value);
