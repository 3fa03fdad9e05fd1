/*
 * Checks 64-bit integers held as two 32-bit words by running the same operation on native 64-bit
 * integers and comparing bit patterns. The helpers carry values across: U and S split a native
 * number into a high and a low word, Native joins the words again, and Text turns a conversion to
 * text into a comparable string. Where native C++ leaves a result undefined, such as division by
 * zero or a shift by 64 or more, the expected value is written out instead. The routines on bare
 * word arrays are tested directly, with the lowest word at index 0.
 */
#include "platform/values/Int64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace lumidoc::values {
namespace {

uint64 U(uint64_t v)
{
    return uint64(static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v));
}

// The value goes through uint64_t first, so the right shift brings in zeros and each word is an
// exact copy of the two's complement bits: -1 becomes 0xFFFFFFFF, 0xFFFFFFFF.
int64 S(int64_t v)
{
    const auto bits = static_cast<uint64_t>(v);
    return int64(static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits));
}

// Returns the raw bits for signed and unsigned operands alike, so tests of negative results cast
// back to int64_t. The high word must be widened before the shift, since shifting a 32-bit value
// by 32 is undefined.
uint64_t Native(const intBase& v)
{
    return (static_cast<uint64_t>(v.GetHighWord()) << 32) | v.GetLowWord();
}

// A refused conversion comes back as "<false>", which no number can produce, so the tables can
// list failures beside ordinary texts.
std::string Text(const intBase& v, int radix)
{
    char buffer[kMultiWordTextSize];
    return v.ToText(radix, buffer, sizeof(buffer)) ? buffer : "<false>";
}

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Each value meets each other one, and itself, as left and right operand. 0xFFFFFFFF and
// 0x100000000 sit on either side of the word boundary, 0 exercises the zero divisor, and kMin with
// -1 gives the one signed quotient that does not fit.
const int64_t kValues[] = {0, 1, -1, 7, -7, 2, -2, 3, 0xFFFFFFFF, 0x100000000, -0x100000000, 0x123456789ABCDEF,
                           -0x123456789ABCDEF, kMax, kMin, 1000003, -999999937};

TEST(Int64Test, Construction)
{
    // The argument's type decides the high word: int32_t is sign-extended even into the unsigned
    // type, while uint32_t is zero-extended even into the signed one, so 0x80000000 stays positive
    // below.
    EXPECT_EQ(Native(uint64(int32_t{-1})), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Native(uint64(uint32_t{0xFFFFFFFF})), 0xFFFFFFFFu);
    EXPECT_EQ(Native(int64(int32_t{-5})), static_cast<uint64_t>(-5));
    EXPECT_EQ(Native(int64(uint32_t{0x80000000})), 0x80000000u);
    EXPECT_EQ(Native(uint64()), 0u);
    uint64 v(2, 3);
    EXPECT_EQ(v.GetHighWord(), 2u);
    EXPECT_EQ(v.GetLowWord(), 3u);
    EXPECT_EQ(v.GetBitWidth(), 64);
    EXPECT_FALSE(v.IsSigned());
    EXPECT_TRUE(int64().IsSigned());
}

TEST(Int64Test, UnsignedArithmeticMatchesNative)
{
    for (int64_t sa : kValues) {
        for (int64_t sb : kValues) {
            // Negative entries turn into large unsigned operands here, -1 into 2^64 - 1, so sums,
            // differences and products wrap modulo 2^64 on both sides.
            const auto a = static_cast<uint64_t>(sa);
            const auto b = static_cast<uint64_t>(sb);
            uint64 v = U(a);
            v.Add(U(b));
            EXPECT_EQ(Native(v), a + b);
            v = U(a);
            v.Subtract(U(b));
            EXPECT_EQ(Native(v), a - b);
            v = U(a);
            v.Multiply(U(b));
            EXPECT_EQ(Native(v), a * b);
            v = U(a);
            v.Divide(U(b));
            // A zero divisor gives quotient 0 and leaves the dividend as remainder, so 7 / 0 is 0
            // and 7 % 0 is 7. The condition also keeps the native division from running with b ==
            // 0, which is undefined.
            EXPECT_EQ(Native(v), b == 0 ? 0 : a / b) << a << " / " << b;
            v = U(a);
            v.Modulo(U(b));
            EXPECT_EQ(Native(v), b == 0 ? a : a % b) << a << " % " << b;
            EXPECT_EQ(U(a).Less(U(b)), a < b);
            EXPECT_EQ(U(a).Greater(U(b)), a > b);
            EXPECT_EQ(U(a).LessOrEqual(U(b)), a <= b);
            EXPECT_EQ(U(a).GreaterOrEqual(U(b)), a >= b);
            EXPECT_EQ(U(a).Equals(U(b)), a == b);
            EXPECT_EQ(Native(uint64::BitAnd(U(a), U(b))), a & b);
        }
    }
}

TEST(Int64Test, SignedArithmeticMatchesNative)
{
    for (int64_t a : kValues) {
        for (int64_t b : kValues) {
            int64 v = S(a);
            v.Multiply(S(b));
            // The expected product is formed unsigned because signed overflow is undefined; the
            // low 64 bits are the same either way.
            EXPECT_EQ(Native(v), static_cast<uint64_t>(a) * static_cast<uint64_t>(b)) << a << " * " << b;
            // kMin / -1 would be 2^63, one more than kMax. The expected result wraps to kMin with
            // remainder 0, and the native operators must not be evaluated for this pair.
            const bool overflow = a == kMin && b == -1;
            v = S(a);
            v.Divide(S(b));
            const int64_t quotient = b == 0 ? 0 : overflow ? kMin : a / b;
            EXPECT_EQ(static_cast<int64_t>(Native(v)), quotient) << a << " / " << b;
            v = S(a);
            v.Modulo(S(b));
            const int64_t remainder = b == 0 ? a : overflow ? 0 : a % b;
            EXPECT_EQ(static_cast<int64_t>(Native(v)), remainder) << a << " % " << b;
            EXPECT_EQ(S(a).Less(S(b)), a < b);
            EXPECT_EQ(S(a).Greater(S(b)), a > b);
            EXPECT_EQ(S(a).LessOrEqual(S(b)), a <= b);
            EXPECT_EQ(S(a).GreaterOrEqual(S(b)), a >= b);
        }
    }
}

TEST(Int64Test, CarriesAndMakers)
{
    // The low word overflows to 0 and must carry 1 into the high word; in the next case the carry
    // leaves the high word too and is dropped.
    uint64 v(0, 0xFFFFFFFF);
    v.Add(uint64(1u));
    EXPECT_EQ(Native(v), 0x100000000u);
    v = U(std::numeric_limits<uint64_t>::max());
    v.Add(uint64(1u));
    EXPECT_EQ(Native(v), 0u);

    // The int operand is sign-extended, so -3 is added as 2^64 - 3 and the sum wraps to 7.
    EXPECT_EQ(Native(uint64::SumInt(U(10), -3)), 7u);
    EXPECT_EQ(static_cast<int64_t>(Native(int64::SumInt(S(10), -13))), -3);
    EXPECT_EQ(static_cast<int64_t>(Native(int64::Negate(S(5)))), -5);
    EXPECT_EQ(Native(uint64::Negate(U(1))), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(static_cast<int64_t>(Native(int64::Sum(S(-4), S(9)))), 5);

    struct Mask {
        int bits;
        uint64_t value;
    };
    // Widths outside 0 to 64 are clamped: -1 gives an empty mask and 70 a full one. Width 33
    // crosses the word boundary, filling the low word and setting one bit of the high word.
    for (const Mask& m : {Mask{-1, 0}, Mask{0, 0}, Mask{1, 1}, Mask{33, 0x1FFFFFFFF}, Mask{64, ~0ull},
                          Mask{70, ~0ull}}) {
        EXPECT_EQ(Native(uint64::MakeLowMask(m.bits)), m.value) << m.bits;
        EXPECT_EQ(Native(int64::MakeLowMask(m.bits)), m.value) << m.bits;
    }

    EXPECT_TRUE(uint64(5u).LessThanInt(-1)); // -1 sign-extends to 2^64 - 1
    EXPECT_FALSE(int64(5u).LessThanInt(-1));
    EXPECT_TRUE(uint64(int32_t{-1}).EqualsInt(-1));
    EXPECT_TRUE(int64(int32_t{-7}).EqualsInt(-7));
}

TEST(Int64Test, WideMultiplyThenDivideByWord)
{
    // (2^32 - 1)^2 is 2^64 - 2^33 + 1, hence low word 1 and high word 0xFFFFFFFE. Dividing by the
    // same factor must bring back 0xFFFFFFFF.
    uint32_t pair[2] = {0xFFFFFFFF, 0};
    const uint32_t factor = 0xFFFFFFFF;
    MultiWordMultiply(pair, &factor);
    EXPECT_EQ(pair[0], 1u);
    EXPECT_EQ(pair[1], 0xFFFFFFFEu);
    uint32_t quotientLow = 0;
    MultiWordDivideByInt(pair, 0xFFFFFFFF, &quotientLow);
    EXPECT_EQ(quotientLow, 0xFFFFFFFFu);
    EXPECT_EQ(pair[1], 0u);

    uint64 v = U(1000000000000ull);
    // The return value is only the low word of the quotient, while v keeps the whole of it:
    // 142857142857 is 33 * 2^32 + 1123222089, so the call returns 1123222089.
    EXPECT_EQ(v.DivideByInt(7), static_cast<uint32_t>(1000000000000ull / 7));
    EXPECT_EQ(Native(v), 1000000000000ull / 7);
    EXPECT_EQ(v.DivideByInt(0), 0u);
}

TEST(Int64Test, MultiWordRoutinesOnThreeWords)
{
    // The first two words hold 2^64 - 1, so adding 1 must ripple through both and set the third.
    // The return value is the carry out of the last word, here 0.
    uint32_t a[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0};
    const uint32_t one[3] = {1, 0, 0};
    EXPECT_EQ(MultiWordAdd(a, one, 3), 0u);
    EXPECT_EQ(a[2], 1u);
    EXPECT_EQ(MultiWordSubtract(a, one, 3), 0u);
    EXPECT_EQ(a[2], 0u);
    uint32_t zero[3] = {};
    EXPECT_EQ(MultiWordSubtract(zero, one, 3), 1u); // borrow out
    // The sign is the reverse of memcmp: 1 means the first operand is smaller, -1 that it is
    // larger.
    EXPECT_EQ(MultiWordCompare(one, a, 3), 1);
    EXPECT_EQ(MultiWordCompare(a, one, 3), -1);
    EXPECT_EQ(MultiWordCompareSigned(zero, one, 3), 1); // all ones (-1) is below 1

    // (2^64 - 1) * 2 is 2^65 - 2, which needs the third word as room for the carry.
    uint32_t wide[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0};
    const uint32_t two = 2;
    MultiWordMultiplyWide(wide, 2, &two, 1);
    EXPECT_EQ(wide[0], 0xFFFFFFFEu);
    EXPECT_EQ(wide[1], 0xFFFFFFFFu);
    EXPECT_EQ(wide[2], 1u);

    EXPECT_EQ(CountLeadingZeros32(0), 32);
    // Two empty upper words count 64 and the lowest word, holding 1, adds 31.
    EXPECT_EQ(MultiWordCountLeadingZeros(one, 3), 95);
    // The word pointed to is all ones after the subtraction above, so the result rests on the
    // length 0 alone.
    EXPECT_TRUE(MultiWordIsZero(zero + 2, 0));

    uint32_t bits[3] = {0xF0F0F0F0, 0x12345678, 0xFFFFFFFF};
    const uint32_t mask[3] = {0xFFFF0000, 0x12345678, 0};
    MultiWordXor(bits, mask, 2); // the third word is left out
    EXPECT_EQ(bits[0], 0x0F0FF0F0u);
    EXPECT_EQ(bits[1], 0u);
    EXPECT_EQ(bits[2], 0xFFFFFFFFu);
    MultiWordXor(bits, mask, 0);
    EXPECT_EQ(bits[0], 0x0F0FF0F0u);
}

TEST(Int64Test, ConversionsTruncate)
{
    const uint64_t two53 = 1ull << 53;
    struct Case {
        uint64_t bits;
        bool isSigned;
        double asDouble;
        float asFloat;
    };
    // Rounding is towards zero, not to nearest. Doubles near 2^53 are 2 apart, so 2^53 + 3 becomes
    // 2^53 + 2, where a tie to even would give 2^53 + 4; the negative row likewise moves towards
    // zero.
    const Case cases[] = {
        {0, false, 0.0, 0.0f},
        {static_cast<uint64_t>(-3), true, -3.0, -3.0f},
        {two53 + 3, false, 9007199254740994.0, 9007199254740992.0f},
        {(1u << 24) + 3, false, 16777219.0, 16777218.0f},
        {~0ull, false, 18446744073709549568.0, 18446742974197923840.0f},
        {static_cast<uint64_t>(kMin), true, -9223372036854775808.0, -9223372036854775808.0f},
        {static_cast<uint64_t>(-(static_cast<int64_t>(two53) + 3)), true, -9007199254740994.0, -9007199254740992.0f},
    };
    for (const Case& c : cases) {
        if (c.isSigned) {
            EXPECT_EQ(S(static_cast<int64_t>(c.bits)).ToDouble(), c.asDouble) << c.bits;
            EXPECT_EQ(S(static_cast<int64_t>(c.bits)).ToFloat(), c.asFloat) << c.bits;
        } else {
            EXPECT_EQ(U(c.bits).ToDouble(), c.asDouble) << c.bits;
            EXPECT_EQ(U(c.bits).ToFloat(), c.asFloat) << c.bits;
        }
    }
}

TEST(Int64Test, TextsInRadix8_10_16)
{
    struct Case {
        int64_t value;
        bool isSigned;
        int radix;
        const char* text;
    };
    // A minus sign appears only in radix 10; radix 8 and 16 show the magnitude of a signed value,
    // so -255 gives 0xFF. The magnitude of kMin is 2^63, which int64_t itself cannot hold. Radixes
    // 2 and 0 are refused.
    const Case cases[] = {
        {255, false, 8, "0377"},
        {255, false, 10, "255"},
        {255, false, 16, "0xFF"},
        {0, false, 16, "0x0"},
        {0, false, 10, "0"},
        {255, false, 2, "<false>"},
        {255, false, 0, "<false>"},
        {-255, true, 10, "-255"},
        {-255, true, 16, "0xFF"},
        {-255, true, 8, "0377"},
        {kMin, true, 10, "-9223372036854775808"},
        {kMin, true, 16, "0x8000000000000000"},
        {-1, false, 8, "01777777777777777777777"},
        {-1, false, 10, "18446744073709551615"},
        {0xABCDEF, true, 16, "0xABCDEF"},
    };
    for (const Case& c : cases) {
        const std::string text = c.isSigned ? Text(S(c.value), c.radix) : Text(U(static_cast<uint64_t>(c.value)), c.radix);
        EXPECT_EQ(text, c.text) << c.value << " radix " << c.radix;
    }
    char small[4] = "abc";
    EXPECT_FALSE(U(255).ToText(16, small, sizeof(small))); // "0xFF" needs 5 bytes
    EXPECT_STREQ(small, "abc");
    EXPECT_FALSE(U(255).ToText(2, small, sizeof(small)));
    EXPECT_STREQ(small, "abc");
}

TEST(Int64Test, ShiftsInBothDirections)
{
    // The top bit is set so that arithmetic and logical right shifts differ. Counts 31, 32 and 33
    // surround the point where bits move wholly from one word to the other.
    const uint64_t pattern = 0x8123456789ABCDEFull;
    for (int count : {0, 1, 4, 31, 32, 33, 63}) {
        uint64 left = U(pattern);
        left.ShiftLeft(count);
        EXPECT_EQ(Native(left), pattern << count) << count;
        uint64 right = U(pattern);
        right.ShiftRight(count);
        EXPECT_EQ(Native(right), pattern >> count) << count;
        uint64 negativeLeft = U(pattern);
        negativeLeft.ShiftLeft(-count);
        EXPECT_EQ(Native(negativeLeft), pattern >> count) << count;
        int64 arithmetic = S(static_cast<int64_t>(pattern));
        arithmetic.ShiftRight(count);
        EXPECT_EQ(static_cast<int64_t>(Native(arithmetic)), static_cast<int64_t>(pattern) >> count) << count;
        int64 arithmeticLeft = S(static_cast<int64_t>(pattern));
        arithmeticLeft.ShiftLeft(-count);
        EXPECT_EQ(static_cast<int64_t>(Native(arithmeticLeft)), static_cast<int64_t>(pattern) >> count) << count;
        int64 negativeRight = S(static_cast<int64_t>(pattern));
        negativeRight.ShiftRight(-count);
        EXPECT_EQ(Native(negativeRight), pattern << count) << count;
    }
    // Native shifts by these counts are undefined, so the results are literals. The minimum int
    // has no positive counterpart, which makes plain negation of the count overflow.
    for (int count : {64, 65, 100, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        uint64 u = U(pattern);
        // A negative count reverses the direction, so both branches shift left here, and both
        // shift right in the three checks that follow.
        count > 0 ? u.ShiftLeft(count) : u.ShiftRight(count);
        EXPECT_EQ(Native(u), 0u) << count;
        u = U(pattern);
        count > 0 ? u.ShiftRight(count) : u.ShiftLeft(count);
        EXPECT_EQ(Native(u), 0u) << count;
        // Shifting right past the width leaves only copies of the sign bit: -1 for a negative
        // value and 0 for a positive one.
        int64 negative = S(-12345);
        count > 0 ? negative.ShiftRight(count) : negative.ShiftLeft(count);
        EXPECT_EQ(static_cast<int64_t>(Native(negative)), -1) << count;
        int64 positive = S(12345);
        count > 0 ? positive.ShiftRight(count) : positive.ShiftLeft(count);
        EXPECT_EQ(Native(positive), 0u) << count;
    }
}

} // namespace
} // namespace lumidoc::values
