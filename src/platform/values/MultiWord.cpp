/*
 * Implements integers of n 32-bit words, low word first, mostly by overwriting the first operand.
 * Multiplication and division work in fixed scratch arrays and return without effect when the word
 * count does not fit them. Signed multiplication and division run the unsigned routines on
 * magnitudes and then restore the sign. Conversion to floating-point bits and to text takes
 * exactly two words, joined into one 64-bit magnitude. Comparison results run opposite to memcmp:
 * 1 means the first operand is smaller.
 */
#include "platform/values/MultiWord.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace lumidoc::values {
namespace {

constexpr uint32_t kSignBit = 0x80000000u;

// Guards the fixed-size local arrays; also rejects zero and negative counts.
bool FitsScratch(int n)
{
    return n > 0 && n <= kMultiWordMaxWords;
}

// Reads the top word, so n must be at least 1.
bool IsNegative(const uint32_t* a, int n)
{
    return (a[n - 1] & kSignBit) != 0;
}

uint64_t JoinWords(const uint32_t* a)
{
    return (static_cast<uint64_t>(a[1]) << 32) | a[0];
}

void ShiftLeftBy(uint32_t* a, int n, int64_t count)
{
    // Past this check the word offset is below n. The 64-bit product and count keep the comparison
    // free of overflow.
    if (count >= 32LL * n) {
        MultiWordClear(a, n);
        return;
    }
    const int words = static_cast<int>(count / 32);
    const int bits = static_cast<int>(count % 32);
    // Runs from the top down because each word is built from itself or lower ones, which must not
    // be overwritten yet. Shifting two words by 36 moves one word and 4 bits: a[1] becomes a[0] <<
    // 4 and a[0] becomes 0.
    for (int i = n - 1; i >= 0; --i) {
        const int source = i - words;
        uint32_t value = 0;
        if (source >= 0) {
            value = a[source] << bits;
            // Without the test, a whole-word shift would shift by 32, which is undefined for a
            // 32-bit word.
            if (bits != 0 && source > 0) {
                value |= a[source - 1] >> (32 - bits);
            }
        }
        a[i] = value;
    }
}

void ShiftRightBy(uint32_t* a, int n, int64_t count, bool arithmetic)
{
    // Taken before any word changes, since the loop overwrites the sign bit it depends on.
    const uint32_t fill = arithmetic && IsNegative(a, n) ? ~0u : 0u;
    if (count >= 32LL * n) {
        std::fill(a, a + n, fill);
        return;
    }
    const int words = static_cast<int>(count / 32);
    const int bits = static_cast<int>(count % 32);
    // Runs upward because each word draws on itself or higher ones; words beyond the top read as
    // the fill.
    for (int i = 0; i < n; ++i) {
        const int source = i + words;
        const uint32_t low = source < n ? a[source] : fill;
        const uint32_t high = source + 1 < n ? a[source + 1] : fill;
        a[i] = bits != 0 ? (low >> bits) | (high << (32 - bits)) : low;
    }
}

// A negative count shifts the other way.
void Shift(uint32_t* a, int n, int count, bool left, bool arithmetic)
{
    if (n <= 0) {
        return;
    }
    // Widened before negation, because the most negative int has no positive counterpart in 32
    // bits.
    const int64_t amount = count < 0 ? -static_cast<int64_t>(count) : count;
    // A left request with a negative count goes right, and a right request with a negative count
    // goes left.
    if (left == (count >= 0)) {
        ShiftLeftBy(a, n, amount);
    } else {
        ShiftRightBy(a, n, amount, arithmetic);
    }
}

// Shift-and-subtract division: for each quotient bit from the top, the
// shifted divisor is taken from the remainder when it fits. A divisor of 0
// gives the quotient 0 and the remainder a.
void DivideUnsigned(const uint32_t* a, const uint32_t* b, int n, uint32_t* quotient, uint32_t* remainder)
{
    // Both outputs are written before the inputs are fully read, so they must not overlap a or b.
    MultiWordClear(quotient, n);
    MultiWordCopy(remainder, a, n);
    if (MultiWordIsZero(b, n)) {
        return;
    }
    const int dividendZeros = MultiWordCountLeadingZeros(a, n);
    const int divisorZeros = MultiWordCountLeadingZeros(b, n);
    // Also covers a dividend of zero; the remainder already holds a and the quotient 0.
    if (divisorZeros < dividendZeros) {
        return; // the divisor has more significant bits
    }
    // Lines up the top bits of divisor and dividend. For 13 / 3 the shift is 2: 12 fits and leaves
    // 1, setting bit 2; then 6 and 3 do not fit, giving quotient 4 and remainder 1.
    const int shift = divisorZeros - dividendZeros;
    uint32_t divisor[kMultiWordMaxWords];
    MultiWordCopy(divisor, b, n);
    ShiftLeftBy(divisor, n, shift);
    for (int bit = shift; bit >= 0; --bit) {
        // A result of 0 or 1 means the divisor is no larger than the remainder, so the subtraction
        // cannot borrow.
        if (MultiWordCompare(divisor, remainder, n) >= 0) {
            MultiWordSubtract(remainder, divisor, n);
            MultiWordSetBit(quotient, bit);
        }
        ShiftRightBy(divisor, n, 1, false);
    }
}

// Divides |a| by |b|; the quotient is negated when the signs differ, the
// remainder when a is negative.
void DivideSigned(const uint32_t* a, const uint32_t* b, int n, uint32_t* quotient, uint32_t* remainder)
{
    uint32_t magnitudeA[kMultiWordMaxWords];
    uint32_t magnitudeB[kMultiWordMaxWords];
    MultiWordCopy(magnitudeA, a, n);
    MultiWordCopy(magnitudeB, b, n);
    const bool negativeA = IsNegative(a, n);
    const bool negativeB = IsNegative(b, n);
    // The most negative value negates to itself, and its bits read as unsigned are the right
    // magnitude.
    if (negativeA) {
        MultiWordNegate(magnitudeA, n);
    }
    if (negativeB) {
        MultiWordNegate(magnitudeB, n);
    }
    DivideUnsigned(magnitudeA, magnitudeB, n, quotient, remainder);
    // -7 / 2 divides 7 by 2, then turns 3 and 1 into -3 and -1. With a zero divisor the quotient
    // stays 0 and the second negation restores a as the remainder.
    if (negativeA != negativeB) {
        MultiWordNegate(quotient, n);
    }
    if (negativeA) {
        MultiWordNegate(remainder, n);
    }
}

using DivisionRoutine = void (*)(const uint32_t*, const uint32_t*, int, uint32_t*, uint32_t*);

// Divides a by b and keeps the quotient or the remainder in a.
void DivideInPlace(uint32_t* a, const uint32_t* b, int n, DivisionRoutine divide, bool keepQuotient)
{
    if (!FitsScratch(n)) {
        return;
    }
    // Separate results let a serve as the dividend until the division is done.
    uint32_t quotient[kMultiWordMaxWords];
    uint32_t remainder[kMultiWordMaxWords];
    divide(a, b, n, quotient, remainder);
    MultiWordCopy(a, keepQuotient ? quotient : remainder, n);
}

// Sign, exponent and fraction of a magnitude, dropping the bits below the
// precision.
uint64_t MagnitudeToBits(uint64_t magnitude, bool negative, int exponentBias, int fractionBits,
                         int exponentBits)
{
    // Zero has no leading one, so the first loop below would never end.
    if (magnitude == 0) {
        return 0;
    }
    const uint64_t lowest = uint64_t{1} << fractionBits;
    const uint64_t highest = (lowest << 1) - 1;
    // The exponent of a number whose leading one already sits at bit fractionBits; each shift
    // below adjusts it by one to keep the value. For 5 as a float, 21 left shifts take it from 150
    // to 129.
    uint64_t exponent = static_cast<uint64_t>(exponentBias + fractionBits);
    while (magnitude < lowest) {
        magnitude <<= 1;
        --exponent;
    }
    while (magnitude > highest) {
        // Bits shifted out are lost without rounding: 16777217 becomes 16777216 as a float.
        magnitude >>= 1;
        ++exponent;
    }
    const uint64_t sign = negative ? 1 : 0;
    // The mask drops the leading one, which the IEEE format implies and does not store.
    return (sign << (fractionBits + exponentBits)) | (exponent << fractionBits) | (magnitude & (lowest - 1));
}

uint64_t SignedMagnitude(const uint32_t* a, bool* negative)
{
    const uint64_t value = JoinWords(a);
    *negative = IsNegative(a, 2);
    // Unsigned negation is defined for the most negative value too and gives 2^63.
    return *negative ? 0 - value : value;
}

bool FormatMagnitude(uint64_t magnitude, bool negative, int radix, char* output, size_t size)
{
    if (radix != 8 && radix != 10 && radix != 16) {
        return false;
    }
    char digits[kMultiWordTextSize];
    size_t count = 0;
    // Digits come out lowest first and are reversed when copied. Testing at the end gives zero its
    // one digit.
    do {
        digits[count++] = "0123456789ABCDEF"[magnitude % static_cast<unsigned>(radix)];
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    // 255 is written as 0377, 255 or 0xFF.
    const char* prefix = radix == 8 ? "0" : radix == 16 ? "0x" : negative ? "-" : "";
    const size_t prefixLength = std::strlen(prefix);
    // Checked before the first write, with one byte for the terminator, so a buffer that is too
    // small stays untouched.
    if (output == nullptr || prefixLength + count + 1 > size) {
        return false;
    }
    std::memcpy(output, prefix, prefixLength);
    for (size_t i = 0; i < count; ++i) {
        output[prefixLength + i] = digits[count - 1 - i];
    }
    output[prefixLength + count] = '\0';
    return true;
}

} // namespace

uint32_t MultiWordAdd(uint32_t* a, const uint32_t* b, int n)
{
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
        const uint64_t sum = static_cast<uint64_t>(a[i]) + b[i] + carry;
        a[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
    return static_cast<uint32_t>(carry);
}

uint32_t MultiWordSubtract(uint32_t* a, const uint32_t* b, int n)
{
    uint32_t borrow = 0;
    for (int i = 0; i < n; ++i) {
        // Held in 64 bits because 0xFFFFFFFF plus a borrow is 2^32, which would wrap to 0 in one
        // word.
        const uint64_t subtrahend = static_cast<uint64_t>(b[i]) + borrow;
        // Must be decided before a[i] is overwritten on the next line.
        borrow = a[i] < subtrahend ? 1 : 0;
        a[i] = static_cast<uint32_t>(a[i] - subtrahend);
    }
    return borrow;
}

void MultiWordMultiplyLow(uint32_t* a, const uint32_t* b, int n)
{
    if (!FitsScratch(n)) {
        return;
    }
    uint32_t product[kMultiWordMaxWords] = {};
    for (int i = 0; i < n; ++i) {
        uint64_t carry = 0;
        // Partial products at word n and above are skipped, as they vanish modulo 2^(32n).
        for (int j = 0; i + j < n; ++j) {
            // The largest possible term is exactly 2^64 - 1, so product, previous word and carry
            // fit without overflow.
            const uint64_t term = static_cast<uint64_t>(a[i]) * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint32_t>(term);
            carry = term >> 32;
        }
    }
    MultiWordCopy(a, product, n);
}

void MultiWordMultiplySigned(uint32_t* a, const uint32_t* b, int n)
{
    if (!FitsScratch(n)) {
        return;
    }
    uint32_t magnitudeB[kMultiWordMaxWords];
    MultiWordCopy(magnitudeB, b, n);
    // Settled first, because a is replaced by its magnitude below and no longer shows its sign.
    const bool negative = IsNegative(a, n) != IsNegative(b, n);
    if (IsNegative(a, n)) {
        MultiWordNegate(a, n);
    }
    if (IsNegative(b, n)) {
        MultiWordNegate(magnitudeB, n);
    }
    MultiWordMultiplyLow(a, magnitudeB, n);
    if (negative) {
        MultiWordNegate(a, n);
    }
}

void MultiWordMultiplyWide(uint32_t* a, int aWords, const uint32_t* b, int bWords)
{
    // a must have room for all these words, though only its first aWords are read.
    const int total = aWords + bWords;
    if (aWords <= 0 || bWords <= 0 || total > kMultiWordMaxWords) {
        return;
    }
    uint32_t product[kMultiWordMaxWords] = {};
    for (int i = 0; i < aWords; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < bWords; ++j) {
            const uint64_t term = static_cast<uint64_t>(a[i]) * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint32_t>(term);
            carry = term >> 32;
        }
        // Plain assignment is enough: earlier rows have not reached this word, so it is still
        // zero.
        product[i + bWords] = static_cast<uint32_t>(carry);
    }
    MultiWordCopy(a, product, total);
}

void MultiWordMultiply(uint32_t* p, const uint32_t* q)
{
    // p must have two words: p[0] is the factor, and the 64-bit product replaces both.
    MultiWordMultiplyWide(p, 1, q, 1);
}

void MultiWordDivide(uint32_t* a, const uint32_t* b, int n)
{
    DivideInPlace(a, b, n, DivideUnsigned, true);
}

void MultiWordModulo(uint32_t* a, const uint32_t* b, int n)
{
    DivideInPlace(a, b, n, DivideUnsigned, false);
}

void MultiWordDivideSigned(uint32_t* a, const uint32_t* b, int n)
{
    DivideInPlace(a, b, n, DivideSigned, true);
}

void MultiWordModuloSigned(uint32_t* a, const uint32_t* b, int n)
{
    DivideInPlace(a, b, n, DivideSigned, false);
}

void MultiWordDivideByInt(uint32_t* a, uint32_t divisor, uint32_t* quotientLow)
{
    // Widened to the two words of the dividend; a must therefore hold two words and keeps the full
    // quotient.
    const uint32_t wideDivisor[2] = {divisor, 0};
    MultiWordDivide(a, wideDivisor, 2);
    if (quotientLow != nullptr) {
        *quotientLow = a[0];
    }
}

void MultiWordShiftLeft(uint32_t* a, int n, int count)
{
    Shift(a, n, count, true, false);
}

void MultiWordShiftRight(uint32_t* a, int n, int count)
{
    Shift(a, n, count, false, false);
}

void MultiWordShiftLeftArith(uint32_t* a, int n, int count)
{
    // The arithmetic flag matters only for a negative count, which turns this into a right shift
    // that copies the sign.
    Shift(a, n, count, true, true);
}

void MultiWordShiftRightArith(uint32_t* a, int n, int count)
{
    Shift(a, n, count, false, true);
}

int MultiWordCompare(const uint32_t* a, const uint32_t* b, int n)
{
    // The highest differing word decides, so the scan starts at the top.
    for (int i = n - 1; i >= 0; --i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? 1 : -1;
        }
    }
    return 0;
}

int MultiWordCompareSigned(const uint32_t* a, const uint32_t* b, int n)
{
    if (n <= 0) {
        return 0;
    }
    const bool negativeA = IsNegative(a, n);
    // With equal signs, two's complement numbers order like unsigned ones (0xFFFFFFFE is below
    // 0xFFFFFFFF for -2 and -1), so only mixed signs need a case of their own.
    if (negativeA != IsNegative(b, n)) {
        return negativeA ? 1 : -1;
    }
    return MultiWordCompare(a, b, n);
}

void MultiWordNegate(uint32_t* a, int n)
{
    // Inverts and adds one. The carry passes through low words that were zero: the words 0 and 1
    // become 0 and 0xFFFFFFFF, which is -2^32.
    uint64_t carry = 1;
    for (int i = 0; i < n; ++i) {
        const uint64_t sum = static_cast<uint64_t>(~a[i]) + carry;
        a[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
}

bool MultiWordIsZero(const uint32_t* a, int n)
{
    // Bounding n at 0 keeps the range from running backwards; an empty number counts as zero.
    return std::all_of(a, a + std::max(n, 0), [](uint32_t word) { return word == 0; });
}

void MultiWordClear(uint32_t* a, int n)
{
    std::fill(a, a + std::max(n, 0), 0u);
}

void MultiWordCopy(uint32_t* destination, const uint32_t* source, int n)
{
    std::copy(source, source + std::max(n, 0), destination);
}

void MultiWordXor(uint32_t* a, const uint32_t* b, int n)
{
    std::transform(a, a + std::max(n, 0), b, a, std::bit_xor<uint32_t>());
}

void MultiWordSetBit(uint32_t* a, int bit)
{
    if (bit >= 0) {
        // Bit 37 is bit 5 of word 1. The array length is not known here, so the caller keeps bit
        // below 32 times its word count.
        a[bit / 32] |= 1u << (bit % 32);
    }
}

int MultiWordCountLeadingZeros(const uint32_t* a, int n)
{
    int zeros = 0;
    for (int i = n - 1; i >= 0; --i) {
        // A zero word adds 32 and the scan goes on; the words 5 and 0 give 32 + 29 = 61, and an
        // all-zero number gives 32n.
        zeros += CountLeadingZeros32(a[i]);
        if (a[i] != 0) {
            break;
        }
    }
    return zeros;
}

int CountLeadingZeros32(uint32_t value)
{
    return std::countl_zero(value);
}

uint64_t UnsignedToDoubleBits(const uint32_t* a)
{
    // Exponent bias, fraction bits and exponent bits of an IEEE 754 double.
    return MagnitudeToBits(JoinWords(a), false, 1023, 52, 11);
}

uint64_t SignedToDoubleBits(const uint32_t* a)
{
    bool negative = false;
    const uint64_t magnitude = SignedMagnitude(a, &negative);
    return MagnitudeToBits(magnitude, negative, 1023, 52, 11);
}

uint32_t UnsignedToFloatBits(const uint32_t* a)
{
    // The IEEE 754 single layout fills 32 bits, so the narrowing cast loses nothing.
    return static_cast<uint32_t>(MagnitudeToBits(JoinWords(a), false, 127, 23, 8));
}

uint32_t SignedToFloatBits(const uint32_t* a)
{
    bool negative = false;
    const uint64_t magnitude = SignedMagnitude(a, &negative);
    return static_cast<uint32_t>(MagnitudeToBits(magnitude, negative, 127, 23, 8));
}

bool FormatMultiWordInteger(const uint32_t* a, int radix, char* output, size_t size)
{
    return FormatMagnitude(JoinWords(a), false, radix, output, size);
}

bool FormatMultiWordIntegerSigned(const uint32_t* a, int radix, char* output, size_t size)
{
    bool negative = false;
    const uint64_t magnitude = SignedMagnitude(a, &negative);
    return FormatMagnitude(magnitude, negative, radix, output, size);
}

} // namespace lumidoc::values
