/*
 * Converts parsed numeric parameters into typed request values, and request values back into reply
 * text. For the number types, Parse picks the limit record, lets AcceptNumber judge the kind and
 * suffix, converts the number, limits it and stores it together with a type code. Format goes the
 * other way: it reads the request through a TypedValueTo function and writes text, length and kind
 * into the reply. The order in Parse matters, because conversion relies on the parameter having
 * been accepted and the store relies on the limits. The boolean type has acceptance rules of its
 * own and uses no limits. A non-zero return is an error number, passed on at once.
 */
#include "remote/core/values/CommVarNumericTypes.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommUnitOperator.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

using namespace remote_error;

// One shared object per type. The Long and Ulong objects run the Int and Uint code below, as their
// classes add nothing to the base.
cQXCommVarIntType g_commVarIntType;
cQXCommVarLongType g_commVarLongType;
cQXCommVarUintType g_commVarUintType;
cQXCommVarUlongType g_commVarUlongType;
cQXCommVarByteType g_commVarByteType;
cQXCommVarShortType g_commVarShortType;
cQXCommVarUshortType g_commVarUshortType;
cQXCommVarLintType g_commVarLintType;
cQXCommVarUlintType g_commVarUlintType;
cQXCommVarDrealType g_commVarDrealType;
cQXCommVarSrealType g_commVarSrealType;
cQXCommVarBooleanType g_commVarBooleanType;

namespace {

// The maximum is tested first, so it wins for a value above both bounds if a record's minimum
// exceeds its maximum. Both bounds belong to the range: with 0 to 100, 100 stays 100 and 101
// becomes 100.
template <typename T>
T LimitTo(T value, T minimum, T maximum)
{
    if (value > maximum) {
        return maximum;
    }
    if (value < minimum) {
        return minimum;
    }
    return value;
}

// Integer replies: the number formatted into the reply unit as kind 1026.
template <typename... Values>
void WriteNumberReply(ParsedParameter& reply, const char* format, Values... values)
{
    // The length is measured on the finished text, so it describes what the buffer holds. The
    // format must match the exact type of the value, hence the PRI macros at the callers.
    FormatBounded(reply.text.data(), reply.text.size(), format, values...);
    reply.textLength = static_cast<uint32_t>(std::strlen(reply.text.data()));
    reply.kind = kParameterDecimal;
}

// Shared by the int, byte, short and ushort types, whose values fit a signed 32-bit number. If the
// conversion fails, the reply is left untouched.
int FormatIntReply(const GramFunctionRequest& request, ParsedParameter& reply)
{
    int32_t value = 0;
    if (const int r = TypedValueToInt(request, value); r != 0) {
        return r;
    }
    WriteNumberReply(reply, "%" PRId32, value);
    return 0;
}

// The entry with the null name closes the table.
constexpr ItemEntry kBooleanItems[] = {{0, "OFF"}, {1, "ON"}, {0, nullptr}};

} // namespace

// Decides only whether the parameter may be converted; range is left to the callers. They must
// call it before converting, because the unit match below works on the same parameter object.
int AcceptNumber(uint32_t flags, ParsedParameter& parameter)
{
    switch (parameter.kind) {
    case kParameterNone:
        return kMissingParameter;
    case kParameterDecimal:
        if (parameter.textLength > 0) {
            // For a decimal number, a text length above zero means a suffix follows it. Without a
            // unit bit in the flags the suffix is refused: as a wrong data type if other flags are
            // set, as an invalid suffix if the flags are 0.
            if ((flags & kLimitUnitMask) == 0) {
                return flags != 0 ? kDataType : kInvalidSuffix;
            }
            return g_commUnitOperator.MatchUnitSuffix(flags, parameter);
        }
        // A plain decimal passes with flags 0, with either non-decimal flag alone, or with a unit
        // bit. Other non-zero flags mark a record that takes no numbers.
        if (flags != 0 && flags != kLimitNonDecimal && flags != kLimitNonDecimalToo && (flags & kLimitUnitMask) == 0) {
            return kDataType;
        }
        return 0;
    case kParameterBinary:
    case kParameterOctal:
    case kParameterHexadecimal:
        // Compared as whole values, not as bits: a record that combines a non-decimal flag with a
        // unit bit refuses these kinds.
        return (flags == kLimitNonDecimal || flags == kLimitNonDecimalToo) ? 0 : kDataType;
    default:
        return kDataType;
    }
}

// Copies by length, so the source needs no terminating NUL but must have that many readable bytes.
// One byte of the buffer is kept for the NUL, and the stored length is the cut one.
void SetReplyText(ParsedParameter& reply, const char* text, uint32_t length, uint32_t kind)
{
    const uint32_t n = std::min<uint32_t>(length, ParsedParameter::kTextCapacity - 1);
    std::memcpy(reply.text.data(), text, n);
    reply.text[n] = '\0';
    reply.textLength = n;
    reply.kind = kind;
}

namespace {

// A template so that a float reaches the formatter as a float, not widened to double first. The
// reply is emptied at the start, so a failed fixed format or a mode other than the two handled
// leaves an empty decimal text.
template <typename Real>
int WriteRealReplyOf(Real value, int16_t mode, int16_t digits, ParsedParameter& reply)
{
    reply.kind = kParameterDecimal;
    reply.text[0] = '\0';
    reply.textLength = 0;
    // Infinities take this path as well as NaN. The reply counts as a success and keeps the
    // decimal kind.
    if (!IsFiniteValue(static_cast<double>(value))) {
        SetReplyText(reply, "NAN", 3, kParameterDecimal);
        return 0;
    }
    int length = 0;
    // In fixed form a length of 0 means that nothing could be written, and becomes an error.
    if (mode == kRealFixed) {
        length = FormatRealFixed(value, reply.text.data(), reply.text.size(), digits, false);
        if (length == 0) {
            return kCommunicationFault;
        }
    } else if (mode == kRealEngineering) {
        length = FormatRealExponent(value, reply.text.data(), reply.text.size(), digits, false, false, 0);
    }
    reply.textLength = static_cast<uint32_t>(length);
    return 0;
}

} // namespace

// Both overloads are needed: with the double one alone, a float argument would be converted
// silently.
int WriteRealReply(double value, int16_t mode, int16_t digits, ParsedParameter& reply)
{
    return WriteRealReplyOf(value, mode, digits, reply);
}

int WriteRealReply(float value, int16_t mode, int16_t digits, ParsedParameter& reply)
{
    return WriteRealReplyOf(value, mode, digits, reply);
}

// Out-of-range input is stored as the nearest bound and still returns 0: with limits 0 to 100, 250
// is stored as 100. The request is written only after acceptance, so a refused parameter leaves it
// unchanged.
int cQXCommVarIntType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const IntLimitRecord& limits = LimitsOr(limit, kDefaultIntLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    const int32_t value = LimitTo(ParsedNumberToInt(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, value, value_code::kInt32);
    return 0;
}

int cQXCommVarIntType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    return FormatIntReply(request, reply);
}

// Same steps as the int type but unsigned throughout, so bounds above 2147483647 compare
// correctly.
int cQXCommVarUintType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const UintLimitRecord& limits = LimitsOr(limit, kDefaultUintLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    const uint32_t value = LimitTo(ParsedNumberToUint(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, value, value_code::kUint32);
    return 0;
}

int cQXCommVarUintType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    uint32_t value = 0;
    if (const int r = TypedValueToUint(request, value); r != 0) {
        return r;
    }
    WriteNumberReply(reply, "%" PRIu32, value);
    return 0;
}

int cQXCommVarByteType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const ByteLimitRecord& limits = LimitsOr(limit, kDefaultByteLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    // Limited as a 32-bit number, since narrowing first would wrap: 300 would turn into 44 instead
    // of the maximum. The result is stored as a 32-bit word, although its type code is the byte
    // one.
    const int32_t value = LimitTo<int32_t>(ParsedNumberToInt(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, static_cast<uint32_t>(value), value_code::kByte);
    return 0;
}

int cQXCommVarByteType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    return FormatIntReply(request, reply);
}

int cQXCommVarShortType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const ShortLimitRecord& limits = LimitsOr(limit, kDefaultShortLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    // The bounds are widened to 32 bits and the cast comes last. With a maximum of 100, 70000
    // becomes 100; cast first, it would wrap to 4464 before being compared.
    const int32_t value = LimitTo<int32_t>(ParsedNumberToInt(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, static_cast<int16_t>(value), value_code::kInt16);
    return 0;
}

int cQXCommVarShortType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    return FormatIntReply(request, reply);
}

int cQXCommVarUshortType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const UshortLimitRecord& limits = LimitsOr(limit, kDefaultUshortLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    // Signed 32-bit arithmetic lets a negative number be seen as below the minimum: with minimum
    // 0, -1 becomes 0, where an early cast would make it 65535.
    const int32_t value = LimitTo<int32_t>(ParsedNumberToInt(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, static_cast<uint16_t>(value), value_code::kUint16);
    return 0;
}

int cQXCommVarUshortType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    return FormatIntReply(request, reply);
}

int cQXCommVarLintType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const Int64LimitRecord& limits = LimitsOr(limit, kDefaultInt64Limits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    const int64_t value = LimitTo(ParsedNumberToInt64(parameter, 0, true), limits.minimum, limits.maximum);
    // Signed 64-bit values have a type code different from the one the unsigned type uses below;
    // keep the two apart when changing either.
    StoreRequestValue(request, value, value_code::kInt64Pair);
    return 0;
}

int cQXCommVarLintType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    int64_t value = 0;
    if (const int r = TypedValueToInt64(request, value); r != 0) {
        return r;
    }
    WriteNumberReply(reply, "%" PRId64, value);
    return 0;
}

int cQXCommVarUlintType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const Uint64LimitRecord& limits = LimitsOr(limit, kDefaultUint64Limits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    const uint64_t value = LimitTo(ParsedNumberToUint64(parameter, 0, true), limits.minimum, limits.maximum);
    StoreRequestValue(request, value, value_code::kUint64);
    return 0;
}

int cQXCommVarUlintType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    int64_t value = 0;
    if (const int r = TypedValueToInt64(request, value); r != 0) {
        return r;
    }
    // The value was read through the signed 64-bit conversion. The cast brings back the upper half
    // of the unsigned range: -1 prints as 18446744073709551615.
    WriteNumberReply(reply, "%" PRIu64, static_cast<uint64_t>(value));
    return 0;
}

int cQXCommVarDrealType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    // Compared as long double before narrowing, so a number too large for a double is replaced by
    // the limit where long double has the wider range. A NaN fails both comparisons and goes to
    // the cast.
    const long double value = ParsedNumberToReal(parameter);
    double stored = 0.0;
    if (value > limits.maximum) {
        stored = limits.maximum;
    } else if (value < limits.minimum) {
        stored = limits.minimum;
    } else {
        stored = static_cast<double>(value);
    }
    StoreRequestValue(request, stored, value_code::kDouble);
    return 0;
}

int cQXCommVarDrealType::Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    // Here the record supplies the mode and digits for the text. Its range is not applied again,
    // so a value outside it is shown as it stands.
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    double value = 0.0;
    if (const int r = TypedValueToDouble(request, value); r != 0) {
        return r;
    }
    return WriteRealReply(value, limits.mode, limits.digits, reply);
}

int cQXCommVarSrealType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    const SrealLimitRecord& limits = LimitsOr(limit, kDefaultSrealLimits);
    if (const int r = AcceptNumber(limits.flags, parameter); r != 0) {
        return r;
    }
    // Unlike the double type, this one narrows before comparing, so the limits are checked against
    // the same float that gets stored.
    const float value = ParsedNumberToFloat(parameter);
    float stored = value;
    if (value > limits.maximum) {
        stored = limits.maximum;
    } else if (value < limits.minimum) {
        stored = limits.minimum;
    }
    StoreRequestValue(request, stored, value_code::kFloat);
    return 0;
}

int cQXCommVarSrealType::Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    const SrealLimitRecord& limits = LimitsOr(limit, kDefaultSrealLimits);
    float value = 0.0F;
    if (const int r = TypedValueToFloat(request, value); r != 0) {
        return r;
    }
    return WriteRealReply(value, limits.mode, limits.digits, reply);
}

// Does not use AcceptNumber: a missing parameter falls into the last branch and gives the data
// type error, and non-decimal numbers are refused too.
int cQXCommVarBooleanType::Parse(const void*, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    int32_t value = 0;
    if (parameter.kind == kParameterCharacter) {
        if (!ItemSearch(kBooleanItems, parameter.text.data(), value)) {
            return kInvalidCharacterData;
        }
    } else if (parameter.kind == kParameterDecimal) {
        if (parameter.textLength > 0) {
            return kInvalidSuffix;
        }
        // The converted integer is reduced to 0 or 1, so -3 and 7 are both stored as 1.
        value = ParsedNumberToInt(parameter, 0, true) != 0 ? 1 : 0;
    } else {
        return kDataType;
    }
    StoreRequestValue(request, value, value_code::kBoolean);
    return 0;
}

int cQXCommVarBooleanType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    int32_t value = 0;
    if (const int r = TypedValueToInt(request, value); r != 0) {
        return r;
    }
    // Replies with a digit even if the parameter was sent as ON or OFF.
    SetReplyText(reply, value != 0 ? "1" : "0", 1, kParameterDecimal);
    return 0;
}
