#pragma once
// 64-bit integers as two 32-bit words (low word first) on a common base:
// uint64 (unsigned) and int64 (two's complement). All arithmetic wraps modulo
// 2^64. The measurement code uses them for sums of trace samples and for
// products that would overflow 32 bits; they are plain values, mostly locals.

#include "platform/values/MultiWord.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

class intBase {
public:
    virtual ~intBase() = default;

    // Conversions drop the bits below the precision (truncation).
    virtual float ToFloat() const = 0;
    virtual double ToDouble() const = 0;
    virtual int GetBitWidth() const { return 64; }
    virtual bool IsSigned() const = 0;
    virtual uint32_t GetLowWord() const { return words_[0]; }
    // The value in radix 8, 10 or 16 (see FormatMultiWordInteger); output
    // holds size bytes (kMultiWordTextSize always fits). False for another
    // radix.
    virtual bool ToText(int radix, char* output, size_t size) const = 0;
    virtual uint32_t GetHighWord() const { return words_[1]; }

    void Add(const intBase& other) { MultiWordAdd(words_, other.words_, 2); }
    void Subtract(const intBase& other) { MultiWordSubtract(words_, other.words_, 2); }
    void And(const intBase& other);
    void Or(const intBase& other);
    bool Equals(const intBase& other) const { return MultiWordCompare(words_, other.words_, 2) == 0; }

protected:
    intBase() = default;
    intBase(uint32_t high, uint32_t low) : words_{low, high} {}
    intBase(const intBase&) = default;
    intBase& operator=(const intBase&) = default;

    uint32_t words_[2] = {0, 0}; // low, high
};

class uint64 final : public intBase {
public:
    uint64() = default;
    explicit uint64(int32_t value); // sign-extended: uint64(-1) holds 2^64 - 1
    explicit uint64(uint32_t value);
    uint64(uint32_t high, uint32_t low) : intBase(high, low) {}

    float ToFloat() const override;
    double ToDouble() const override;
    bool IsSigned() const override { return false; }
    bool ToText(int radix, char* output, size_t size) const override;

    void Multiply(const uint64& other) { MultiWordMultiplyLow(words_, other.words_, 2); }
    void Divide(const uint64& other) { MultiWordDivide(words_, other.words_, 2); }  // by 0: 0
    void Modulo(const uint64& other) { MultiWordModulo(words_, other.words_, 2); }  // by 0: unchanged
    // A negative count shifts the other way (logically).
    void ShiftLeft(int count) { MultiWordShiftLeft(words_, 2, count); }
    void ShiftRight(int count) { MultiWordShiftRight(words_, 2, count); }
    // this /= divisor; returns the quotient's low word.
    uint32_t DivideByInt(uint32_t divisor);

    static uint64 Sum(const uint64& a, const uint64& b);
    static uint64 SumInt(const uint64& a, int32_t b);
    static uint64 BitAnd(const uint64& a, const uint64& b);
    static uint64 Negate(const uint64& a);
    static uint64 MakeLowMask(int bits); // 2^bits - 1

    bool Less(const uint64& other) const { return MultiWordCompare(words_, other.words_, 2) > 0; }
    bool Greater(const uint64& other) const { return MultiWordCompare(words_, other.words_, 2) < 0; }
    bool LessOrEqual(const uint64& other) const { return !Greater(other); }
    bool GreaterOrEqual(const uint64& other) const { return !Less(other); }
    // Against the integer sign-extended to 64 bits.
    bool LessThanInt(int32_t value) const { return Less(uint64(value)); }
    bool EqualsInt(int32_t value) const { return Equals(uint64(value)); }
};

class int64 final : public intBase {
public:
    int64() = default;
    explicit int64(int32_t value); // sign-extended
    explicit int64(uint32_t value);
    int64(uint32_t high, uint32_t low) : intBase(high, low) {}

    float ToFloat() const override;
    double ToDouble() const override;
    bool IsSigned() const override { return true; }
    bool ToText(int radix, char* output, size_t size) const override;

    void Multiply(const int64& other) { MultiWordMultiplySigned(words_, other.words_, 2); }
    // Truncates toward zero; by 0: 0.
    void Divide(const int64& other) { MultiWordDivideSigned(words_, other.words_, 2); }
    // The remainder has the sign of the dividend; by 0: unchanged.
    void Modulo(const int64& other) { MultiWordModuloSigned(words_, other.words_, 2); }
    // A negative count shifts the other way (arithmetically).
    void ShiftLeft(int count) { MultiWordShiftLeftArith(words_, 2, count); }
    void ShiftRight(int count) { MultiWordShiftRightArith(words_, 2, count); }

    static int64 Sum(const int64& a, const int64& b);
    static int64 SumInt(const int64& a, int32_t b);
    static int64 BitAnd(const int64& a, const int64& b);
    static int64 Negate(const int64& a);
    static int64 MakeLowMask(int bits); // 2^bits - 1

    bool Less(const int64& other) const { return MultiWordCompareSigned(words_, other.words_, 2) > 0; }
    bool Greater(const int64& other) const { return MultiWordCompareSigned(words_, other.words_, 2) < 0; }
    bool LessOrEqual(const int64& other) const { return !Greater(other); }
    bool GreaterOrEqual(const int64& other) const { return !Less(other); }
    bool LessThanInt(int32_t value) const { return Less(int64(value)); }
    bool EqualsInt(int32_t value) const { return Equals(int64(value)); }
};

} // namespace lumidoc::values
