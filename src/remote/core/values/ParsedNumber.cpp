/*
 * Turns a parsed mantissa, exponent and sign into C numbers. Integers never pass through floating
 * point, so 64-bit values keep all their digits: ScaleParsedMantissa scales the unsigned magnitude
 * and reports overflow instead of wrapping, and only then are sign and target range applied. The
 * real readers go through long double and take neither an extra exponent nor a round flag.
 */
#include "remote/core/values/ParsedNumber.h"

#include "remote/core/ParsedUnit.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

struct ScaledMagnitude {
    uint64_t value = 0;
    bool overflow = false;
};

ScaledMagnitude ScaleParsedMantissa(const ParsedParameter& number, int32_t extraExponent, bool round)
{
    ScaledMagnitude result{number.mantissa, false};
    // Summed in 64 bits, because two 32-bit exponents can overflow.
    const int64_t power = static_cast<int64_t>(number.exponent) + extraExponent;
    // Zero never overflows, so a huge positive exponent would keep the loop below running for its
    // full count.
    if (result.value == 0) {
        return result;
    }
    if (power >= 0) {
        for (int64_t i = 0; i < power; ++i) {
            if (result.value > std::numeric_limits<uint64_t>::max() / 10) {
                result.overflow = true;
                return result;
            }
            result.value *= 10;
        }
        return result;
    }
    uint64_t firstDropped = 0; // the remainder of the last division step
    for (int64_t i = 0; i < -power; ++i) {
        // Once the value is used up only zeros are dropped: 7 with power -1 drops 7 and rounds to
        // 1, with power -2 it gives 0.
        if (result.value == 0) {
            firstDropped = 0;
            break;
        }
        firstDropped = result.value % 10;
        result.value /= 10;
    }
    // Only the highest dropped digit counts: 149 with power -2 drops 9, then 4, and stays 1.
    if (round && firstDropped >= 5) {
        if (result.value == std::numeric_limits<uint64_t>::max()) {
            result.overflow = true;
        } else {
            ++result.value;
        }
    }
    return result;
}

template <typename Signed>
Signed SignedFromMagnitude(const ParsedParameter& number, const ScaledMagnitude& m)
{
    using Limits = std::numeric_limits<Signed>;
    const bool negative = number.sign != 0;
    // The negative side reaches one further: for int32_t, 2147483648 is in range only with a minus
    // sign.
    const uint64_t limit = negative ? static_cast<uint64_t>(Limits::max()) + 1 : static_cast<uint64_t>(Limits::max());
    if (m.overflow || m.value > limit) {
        return negative ? Limits::min() : Limits::max();
    }
    if (negative) {
        // The minimum is returned directly, since its magnitude has no positive counterpart to
        // negate.
        return m.value == limit ? Limits::min() : static_cast<Signed>(-static_cast<Signed>(m.value));
    }
    return static_cast<Signed>(m.value);
}

template <typename Unsigned>
Unsigned UnsignedFromMagnitude(const ParsedParameter& number, const ScaledMagnitude& m)
{
    if (number.sign != 0) {
        return 0;
    }
    if (m.overflow || m.value > std::numeric_limits<Unsigned>::max()) {
        return std::numeric_limits<Unsigned>::max();
    }
    return static_cast<Unsigned>(m.value);
}

} // namespace

int32_t ParsedNumberToInt(const ParsedParameter& number, int32_t extraExponent, bool round)
{
    return SignedFromMagnitude<int32_t>(number, ScaleParsedMantissa(number, extraExponent, round));
}

uint32_t ParsedNumberToUint(const ParsedParameter& number, int32_t extraExponent, bool round)
{
    return UnsignedFromMagnitude<uint32_t>(number, ScaleParsedMantissa(number, extraExponent, round));
}

int64_t ParsedNumberToInt64(const ParsedParameter& number, int32_t extraExponent, bool round)
{
    return SignedFromMagnitude<int64_t>(number, ScaleParsedMantissa(number, extraExponent, round));
}

uint64_t ParsedNumberToUint64(const ParsedParameter& number, int32_t extraExponent, bool round)
{
    return UnsignedFromMagnitude<uint64_t>(number, ScaleParsedMantissa(number, extraExponent, round));
}

long double ParsedNumberToReal(const ParsedParameter& number)
{
    // Avoids zero times an infinite scale, which would be NaN; a negative zero loses its sign.
    if (number.mantissa == 0) {
        return 0.0L;
    }
    const long double mantissa = static_cast<long double>(number.mantissa);
    const long double scale = std::pow(10.0L, static_cast<long double>(std::abs(number.exponent)));
    // Divides for a negative exponent, because 10^-n has no exact binary form: 25 with exponent -1
    // is 25 / 10 = 2.5.
    const long double value = number.exponent >= 0 ? mantissa * scale : mantissa / scale;
    return number.sign != 0 ? -value : value;
}

float ParsedNumberToFloat(const ParsedParameter& number)
{
    const long double value = ParsedNumberToReal(number);
    // Out of range gives infinity, not the largest value as in the integer readers. The test must
    // precede the cast, which is undefined for such values.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}
