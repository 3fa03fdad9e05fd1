/*
 * Builds 64-bit values on the two-word routines of MultiWord: results are computed in place in
 * words_, low word first. The static helpers copy their first operand or start from zero, change
 * the copy and return it, so the arguments stay as they were. The templates at the top hold the
 * code uint64 and int64 share; the classes differ in which word routine they call for conversion
 * and text.
 */
#include "platform/values/Int64.h"

#include <bit>

namespace lumidoc::values {
namespace {

// The high word that extends a 32-bit value to 64 bits: -5 becomes high 0xFFFFFFFF, low
// 0xFFFFFFFB.
uint32_t SignWord(int32_t value)
{
    return value < 0 ? ~0u : 0u;
}

// 2^bits - 1 (all ones from 64 bits on, 0 for bits of 0 or less).
template <typename T>
T LowMask(int bits)
{
    T mask;
    const T one(0u, 1u);
    // Each pass appends a one at the bottom, so 3 bits give 1, 3, 7. The cap of 64 passes bounds
    // the loop for larger counts.
    for (int i = 0; i < bits && i < 64; ++i) {
        mask.ShiftLeft(1);
        mask.Or(one);
    }
    return mask;
}

template <typename T>
T SumOf(const T& a, const T& b)
{
    T result = a;
    result.Add(b);
    return result;
}

template <typename T>
T BitAndOf(const T& a, const T& b)
{
    T result = a;
    result.And(b);
    return result;
}

template <typename T>
T NegateOf(const T& a)
{
    // Starts at zero and subtracts with wrap-around; the most negative int64 therefore gives
    // itself.
    T result;
    result.Subtract(a);
    return result;
}

} // namespace

void intBase::And(const intBase& other)
{
    words_[0] &= other.words_[0];
    words_[1] &= other.words_[1];
}

void intBase::Or(const intBase& other)
{
    words_[0] |= other.words_[0];
    words_[1] |= other.words_[1];
}

// ---- uint64 ----

uint64::uint64(int32_t value) : intBase(SignWord(value), static_cast<uint32_t>(value)) {}

uint64::uint64(uint32_t value) : intBase(0, value) {}

float uint64::ToFloat() const
{
    return std::bit_cast<float>(UnsignedToFloatBits(words_));
}

double uint64::ToDouble() const
{
    return std::bit_cast<double>(UnsignedToDoubleBits(words_));
}

bool uint64::ToText(int radix, char* output, size_t size) const
{
    return FormatMultiWordInteger(words_, radix, output, size);
}

uint32_t uint64::DivideByInt(uint32_t divisor)
{
    // The whole quotient stays in this object; the result carries only its low 32 bits.
    uint32_t low = 0;
    MultiWordDivideByInt(words_, divisor, &low);
    return low;
}

uint64 uint64::Sum(const uint64& a, const uint64& b)
{
    return SumOf(a, b);
}

uint64 uint64::SumInt(const uint64& a, int32_t b)
{
    // b is sign-extended first, so adding -1 lowers even an unsigned value by one.
    return Sum(a, uint64(b));
}

uint64 uint64::BitAnd(const uint64& a, const uint64& b)
{
    return BitAndOf(a, b);
}

uint64 uint64::Negate(const uint64& a)
{
    return NegateOf(a);
}

uint64 uint64::MakeLowMask(int bits)
{
    return LowMask<uint64>(bits);
}

// ---- int64 ----

int64::int64(int32_t value) : intBase(SignWord(value), static_cast<uint32_t>(value)) {}

// The high word is zero, so 0xFFFFFFFF stays 4294967295 here, while the int32_t constructor turns
// the same bits into -1.
int64::int64(uint32_t value) : intBase(0, value) {}

float int64::ToFloat() const
{
    return std::bit_cast<float>(SignedToFloatBits(words_));
}

double int64::ToDouble() const
{
    return std::bit_cast<double>(SignedToDoubleBits(words_));
}

bool int64::ToText(int radix, char* output, size_t size) const
{
    return FormatMultiWordIntegerSigned(words_, radix, output, size);
}

int64 int64::Sum(const int64& a, const int64& b)
{
    return SumOf(a, b);
}

int64 int64::SumInt(const int64& a, int32_t b)
{
    return Sum(a, int64(b));
}

int64 int64::BitAnd(const int64& a, const int64& b)
{
    return BitAndOf(a, b);
}

int64 int64::Negate(const int64& a)
{
    return NegateOf(a);
}

int64 int64::MakeLowMask(int bits)
{
    return LowMask<int64>(bits);
}

} // namespace lumidoc::values
