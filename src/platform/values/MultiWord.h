#pragma once
// Integer arithmetic on arrays of 32-bit words, low word first, n words long.
// Arithmetic wraps modulo 2^(32 n); signed routines read the words as two's
// complement. The 64-bit value classes (Int64.h) are built on them, and
// callers use them directly on raw word pairs: a x b / c is MultiWordMultiply
// followed by MultiWordDivideByInt.
//
// Routines that need scratch words (multiplication, division) take at most
// kMultiWordMaxWords words and leave their operand unchanged for a longer one.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

inline constexpr int kMultiWordMaxWords = 8;

// a += b and a -= b; return the carry or borrow out of the top word.
uint32_t MultiWordAdd(uint32_t* a, const uint32_t* b, int n);
uint32_t MultiWordSubtract(uint32_t* a, const uint32_t* b, int n);

// a *= b, the low n words of the product. The signed form multiplies the
// magnitudes and negates the product when the signs differ.
void MultiWordMultiplyLow(uint32_t* a, const uint32_t* b, int n);
void MultiWordMultiplySigned(uint32_t* a, const uint32_t* b, int n);
// The aWords-word a times the bWords-word b into aWords + bWords words, in
// place in a (which has room for them).
void MultiWordMultiplyWide(uint32_t* a, int aWords, const uint32_t* b, int bWords);
// p[0] x q[0] as an unsigned 64-bit product into p[0] (low) and p[1] (high).
void MultiWordMultiply(uint32_t* p, const uint32_t* q);

// Unsigned a /= b and a %= b. A divisor of 0 gives a quotient of 0 and leaves
// the remainder operand unchanged.
void MultiWordDivide(uint32_t* a, const uint32_t* b, int n);
void MultiWordModulo(uint32_t* a, const uint32_t* b, int n);
// Signed forms: the quotient truncates toward zero (the most negative value
// divided by -1 stays itself); the remainder takes the sign of the dividend.
void MultiWordDivideSigned(uint32_t* a, const uint32_t* b, int n);
void MultiWordModuloSigned(uint32_t* a, const uint32_t* b, int n);
// Divides the two-word unsigned a in place by the divisor (0 gives 0) and
// stores the quotient's low word through quotientLow.
void MultiWordDivideByInt(uint32_t* a, uint32_t divisor, uint32_t* quotientLow);

// Shifts by count bits; a negative count shifts the other way. Logical shifts
// fill with 0; the arithmetic right shift fills with the sign bit.
void MultiWordShiftLeft(uint32_t* a, int n, int count);
void MultiWordShiftRight(uint32_t* a, int n, int count);
void MultiWordShiftLeftArith(uint32_t* a, int n, int count);
void MultiWordShiftRightArith(uint32_t* a, int n, int count);

// 1 when a is smaller than b, -1 when larger, 0 when equal.
int MultiWordCompare(const uint32_t* a, const uint32_t* b, int n);
int MultiWordCompareSigned(const uint32_t* a, const uint32_t* b, int n);

// Two's complement in place.
void MultiWordNegate(uint32_t* a, int n);
bool MultiWordIsZero(const uint32_t* a, int n);
void MultiWordClear(uint32_t* a, int n);
void MultiWordCopy(uint32_t* destination, const uint32_t* source, int n);
// a ^= b.
void MultiWordXor(uint32_t* a, const uint32_t* b, int n);
void MultiWordSetBit(uint32_t* a, int bit);
int MultiWordCountLeadingZeros(const uint32_t* a, int n);
int CountLeadingZeros32(uint32_t value); // 32 for 0

// The bit patterns of the double and float nearest below a two-word value in
// magnitude: the bits below the format's precision are dropped (truncation),
// so values of at most 53 (double) or 24 (float) significant bits convert
// exactly.
uint64_t UnsignedToDoubleBits(const uint32_t* a);
uint64_t SignedToDoubleBits(const uint32_t* a);
uint32_t UnsignedToFloatBits(const uint32_t* a);
uint32_t SignedToFloatBits(const uint32_t* a);

// The longest text of a two-word value, "01777777777777777777777" (radix 8),
// with its terminator.
inline constexpr size_t kMultiWordTextSize = 24;

// Writes a two-word value in radix 8 (prefix "0"), 10 or 16 (prefix "0x",
// digits "A" to "F") into output, which holds size bytes. The signed form
// writes a negative value as "-" and the magnitude in radix 10, as the bare
// magnitude in radix 8 and 16. False, and nothing written, for another radix
// or when the text and its terminator do not fit.
bool FormatMultiWordInteger(const uint32_t* a, int radix, char* output, size_t size);
bool FormatMultiWordIntegerSigned(const uint32_t* a, int radix, char* output, size_t size);

} // namespace lumidoc::values
