/*
 * Reads a request's value, stored under one of the numeric type codes, as the C type the caller
 * asks for. ReadTypedNumber loads the bytes at the width their code implies into a TypedNumber,
 * and the integer or real template then fits that to the output. Failure is settled in the
 * templates: the output becomes 0 and the error is returned. The request itself is not changed.
 */
#include "remote/core/values/TypedValue.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/Variable.h"

#include <cmath>
#include <limits>

namespace {

// The value as the widest integer or real its code describes.
struct TypedNumber {
    // Tells which member holds the value: realValue when true, integer when false.
    bool real = false;
    int64_t integer = 0;
    long double realValue = 0.0L;
};

int ReadTypedNumber(const GramFunctionRequest& request, TypedNumber& number)
{
    using namespace value_code;
    switch (request.valueType) {
    case kUint8:
    case kByte:
        // Loaded at the width and signedness of its code: the byte 0xFF reads 255 here and -1
        // under kInt8.
        number.integer = LoadRequestValue<uint8_t>(request);
        return 0;
    case kInt8:
        number.integer = LoadRequestValue<int8_t>(request);
        return 0;
    case kInt16:
        number.integer = LoadRequestValue<int16_t>(request);
        return 0;
    case kUint16:
    case kWord:
        number.integer = LoadRequestValue<uint16_t>(request);
        return 0;
    case kInt32:
    case kBoolean:
        number.integer = LoadRequestValue<int32_t>(request);
        return 0;
    case kUint32:
    case kLong:
        number.integer = LoadRequestValue<uint32_t>(request);
        return 0;
    case kInt64Legacy:
    case kInt64Pair:
    case kUint64:
    case kInt64:
        number.integer = LoadRequestValue<int64_t>(request);
        return 0;
    case kFloat:
        number.real = true;
        number.realValue = LoadRequestValue<float>(request);
        return 0;
    case kDouble:
        number.real = true;
        number.realValue = LoadRequestValue<double>(request);
        return 0;
    default:
        // The text types end here, as their value is no number.
        return remote_error::kCommunicationFault;
    }
}

// Truncates toward zero and saturates (NaN reads 0).
template <typename Integer>
Integer TruncateReal(long double value)
{
    using Limits = std::numeric_limits<Integer>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Equality matters where long double is no wider than double: the int64_t maximum then rounds
    // up to 2^63, which must not reach the cast.
    if (value >= static_cast<long double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<long double>(Limits::min())) {
        return Limits::min();
    }
    return static_cast<Integer>(value);
}

template <typename Integer>
int ReadTypedInteger(const GramFunctionRequest& request, Integer& out)
{
    TypedNumber number;
    const int result = ReadTypedNumber(request, number);
    if (result != 0) {
        out = 0;
        return result;
    }
    // Reals saturate, integers keep their low bits: for uint8_t, 300.0 gives 255 but a 32-bit 300
    // gives 44.
    if (number.real) {
        out = TruncateReal<Integer>(number.realValue);
    } else {
        out = static_cast<Integer>(number.integer);
    }
    return 0;
}

template <typename Real>
int ReadTypedReal(const GramFunctionRequest& request, Real& out)
{
    TypedNumber number;
    const int result = ReadTypedNumber(request, number);
    if (result != 0) {
        out = 0;
        return result;
    }
    long double value = number.real ? number.realValue : static_cast<long double>(number.integer);
    const long double limit = std::numeric_limits<Real>::max();
    // A double 1e39 read as float becomes infinity here, before the narrowing cast. NaN fails both
    // tests and stays NaN.
    if (value > limit) {
        value = std::numeric_limits<Real>::infinity();
    } else if (value < -limit) {
        value = -std::numeric_limits<Real>::infinity();
    }
    out = static_cast<Real>(value);
    return 0;
}

} // namespace

// The type of out selects the template instance and with it the range applied.
int TypedValueToByte(const GramFunctionRequest& request, uint8_t& out)
{
    return ReadTypedInteger(request, out);
}

int TypedValueToShort(const GramFunctionRequest& request, int16_t& out)
{
    return ReadTypedInteger(request, out);
}

int TypedValueToInt(const GramFunctionRequest& request, int32_t& out)
{
    return ReadTypedInteger(request, out);
}

// A negative integer wraps, a negative real does not: -1 gives 4294967295, -1.0 gives 0.
int TypedValueToUint(const GramFunctionRequest& request, uint32_t& out)
{
    return ReadTypedInteger(request, out);
}

int TypedValueToInt64(const GramFunctionRequest& request, int64_t& out)
{
    return ReadTypedInteger(request, out);
}

// Large integers are rounded to what a float can hold: 16777217 becomes 16777216.
int TypedValueToFloat(const GramFunctionRequest& request, float& out)
{
    return ReadTypedReal(request, out);
}

int TypedValueToDouble(const GramFunctionRequest& request, double& out)
{
    return ReadTypedReal(request, out);
}
