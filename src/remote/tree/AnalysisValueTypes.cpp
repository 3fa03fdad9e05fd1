/*
 * Converts analysis values between the decimal numbers of the remote interface and the 32-bit
 * integers the instrument keeps. For the scaled types, a parameter is clamped to its limit record,
 * multiplied, rounded by an offset plus truncation and stored in the request; a reply takes the
 * stored integer, answers NAN for an unset value where the type has one, and otherwise divides.
 * Constant rules hold the factors, so the scaling classes only pick a rule. The event number has
 * its own path, which may consult the current event count in either direction.
 */
#include "remote/tree/AnalysisValueTypes.h"

#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/RemoteDirectReads.h"

#include <limits>

cQXCommVarDrealTypeIntTypeDist g_commVarDistType;
cQXCommVarDrealTypeIntTypeTHR g_commVarThrType;
cQXCommVarDrealTypeIntTypeGI g_commVarGiType;
cQXCommVarDrealTypeIntTypeDecibel g_commVarDecibelType;
cQXCommVarDrealTypeIntTypeSaturated g_commVarSaturatedType;
CurrentEventIndexIntType g_currentEventIndexType;

namespace {

// Wire value v to the stored integer: v × multiplier / divisor + offset,
// truncated toward zero (and held inside the 32-bit range).
struct ScaledRealRule {
    long double multiplier;
    long double divisor;
    long double offset;
};

constexpr ScaledRealRule kDistanceRule{100000.0L, 1000.0L, 0.5L};
constexpr ScaledRealRule kLevelRule{1000.0L, 1.0L, 0.5L};
constexpr ScaledRealRule kGroupIndexRule{100000.0L, 1.0L, 0.5L};
// The offset is negative because this type carries negative values and truncation moves toward
// zero: -81.5006 gives -81500.6 - 0.5 = -81501.1, stored as -81501. With +0.5 it would end at
// -81500.
constexpr ScaledRealRule kDecibelRule{1000.0L, 1.0L, -0.5L};

// The clamping to the record's bounds happens in wire units, before scaling. On an error the
// request is left untouched.
int ParseScaledReal(const ScaledRealRule& rule, const void* limit, ParsedParameter& parameter,
                    GramFunctionRequest& request)
{
    long double v = 0.0L;
    if (const int result = ParseBoundedReal(limit, parameter, v); result != 0) {
        return result;
    }
    StoreRequestValue(request, TruncateToInt32(v * rule.multiplier / rule.divisor + rule.offset), value_code::kInt32);
    return 0;
}

void WriteNotANumber(ParsedParameter& reply)
{
    SetReplyText(reply, "NAN", 3, reply.kind);
}

// Stored integer back to the wire unit: divided, in the record's form; the
// unset value (when the type has one) answers NAN, and a level's saturation
// bit is dropped first.
struct ScaledFormatRule {
    double divisor;
    bool hasUnsetValue;
    uint32_t unsetValue;
    bool dropSaturation;
};

// The divisor is the net factor of kDistanceRule, 100000 / 1000 = 100, so a stored 12345 is
// answered as 123.45. The two must change together. The unset pattern 0xFFFFFFFF is -1 as a signed
// integer.
constexpr ScaledFormatRule kDistanceFormat{100.0, true, 0xFFFFFFFFu, false};
constexpr ScaledFormatRule kLevelFormat{1000.0, true, kLevelNotMeasured, true};
// With hasUnsetValue false the 0 beside it is ignored, so a stored 0 is answered as a number and
// not as NAN.
constexpr ScaledFormatRule kGroupIndexFormat{100000.0, false, 0, false};
constexpr ScaledFormatRule kDecibelFormat{1000.0, false, 0, false};

int FormatScaledReal(const ScaledFormatRule& rule, const void* limit, const GramFunctionRequest& request,
                     ParsedParameter& reply)
{
    int32_t value = 0;
    if (const int result = TypedValueToInt(request, value); result != 0) {
        return result;
    }
    // Compared as unsigned because a pattern such as 0xEFFFFFFF does not fit a positive int32_t;
    // the stored value is then negative.
    if (rule.hasUnsetValue && static_cast<uint32_t>(value) == rule.unsetValue) {
        WriteNotANumber(reply);
        return 0;
    }
    // Negative values are left alone: in two's complement the flag bit is part of their magnitude,
    // and clearing it would turn -1 into -1048577. A positive 1053576 (0x100000 + 5000) becomes
    // 5000 and is answered as 5 dB.
    if (rule.dropSaturation && value > 0) {
        value &= ~kLevelSaturatedBit;
    }
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    return WriteRealReply(static_cast<double>(value) / rule.divisor, limits.mode, limits.digits, reply);
}

int32_t ReadEventCount()
{
    return ReadSyncInt32(kAreaAnalysis, AnalysisFunction::AutoSearchEventCount, 0, -1);
}

} // namespace

// A number outside the bounds is replaced by the nearest bound and still counts as success; only
// AcceptNumber can refuse the parameter. The output value is not written when it does.
int ParseBoundedReal(const void* limit, ParsedParameter& parameter, long double& value)
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    if (const int result = AcceptNumber(limits.flags, parameter); result != 0) {
        return result;
    }
    value = ParsedNumberToReal(parameter);
    if (value > limits.maximum) {
        value = limits.maximum;
    } else if (value < limits.minimum) {
        value = limits.minimum;
    }
    return 0;
}

int32_t TruncateToInt32(long double value)
{
    // The range tests must come before the cast, since converting a floating-point value that does
    // not fit into an int32_t is undefined behaviour.
    if (value >= static_cast<long double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<long double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int cQXCommVarDrealTypeIntTypeDist::Parse(const void* limit, ParsedParameter& parameter,
                                          GramFunctionRequest& request) const
{
    return ParseScaledReal(kDistanceRule, limit, parameter, request);
}

int cQXCommVarDrealTypeIntTypeDist::Format(const void* limit, const GramFunctionRequest& request,
                                           ParsedParameter& reply) const
{
    return FormatScaledReal(kDistanceFormat, limit, request, reply);
}

int cQXCommVarDrealTypeIntTypeTHR::Parse(const void* limit, ParsedParameter& parameter,
                                         GramFunctionRequest& request) const
{
    return ParseScaledReal(kLevelRule, limit, parameter, request);
}

int cQXCommVarDrealTypeIntTypeTHR::Format(const void* limit, const GramFunctionRequest& request,
                                          ParsedParameter& reply) const
{
    return FormatScaledReal(kLevelFormat, limit, request, reply);
}

int cQXCommVarDrealTypeIntTypeGI::Parse(const void* limit, ParsedParameter& parameter,
                                        GramFunctionRequest& request) const
{
    return ParseScaledReal(kGroupIndexRule, limit, parameter, request);
}

int cQXCommVarDrealTypeIntTypeGI::Format(const void* limit, const GramFunctionRequest& request,
                                         ParsedParameter& reply) const
{
    return FormatScaledReal(kGroupIndexFormat, limit, request, reply);
}

int cQXCommVarDrealTypeIntTypeDecibel::Parse(const void* limit, ParsedParameter& parameter,
                                             GramFunctionRequest& request) const
{
    return ParseScaledReal(kDecibelRule, limit, parameter, request);
}

int cQXCommVarDrealTypeIntTypeDecibel::Format(const void* limit, const GramFunctionRequest& request,
                                              ParsedParameter& reply) const
{
    return FormatScaledReal(kDecibelFormat, limit, request, reply);
}

int cQXCommVarDrealTypeIntTypeSaturated::Format(const void*, const GramFunctionRequest& request,
                                                ParsedParameter& reply) const
{
    int32_t value = 0;
    if (const int result = TypedValueToInt(request, value); result != 0) {
        return result;
    }
    // This test has to precede the bit test: 0xEFFFFFFF also has bit 0x100000 set and would
    // otherwise be answered as "1".
    if (static_cast<uint32_t>(value) == kLevelNotMeasured) {
        WriteNotANumber(reply);
        return 0;
    }
    SetReplyText(reply, (value & kLevelSaturatedBit) != 0 ? "1" : "0", 1, reply.kind);
    return 0;
}

// The base class parses and checks the number first and leaves it in the request, where it is read
// back and replaced by the index. Wire 3 becomes 2, and -1 stays -1 instead of becoming -2.
int CurrentEventIndexIntType::Parse(const void* limit, ParsedParameter& parameter,
                                    GramFunctionRequest& request) const
{
    if (const int result = cQXCommVarIntType::Parse(limit, parameter, request); result != 0) {
        return result;
    }
    const int32_t number = LoadRequestValue<int32_t>(request);
    int32_t index = number - 1;
    if (number == -1) {
        index = -1;
    } else if (number == 0) {
        // The area limits this to the last event.
        index = ReadEventCount();
    }
    StoreRequestValue(request, index, value_code::kInt32);
    return 0;
}

// Reverses Parse using the present event count, so the same index can get another number once the
// list grows. With 5 events, index 2 is answered as 3 and index 4, the last, as 0.
int CurrentEventIndexIntType::Format(const void* limit, const GramFunctionRequest& request,
                                     ParsedParameter& reply) const
{
    int32_t number = 0;
    if ((request.valueType & value_code::kInt32) != 0) {
        // Widened to 64 bits so that index + 1 in the comparison cannot overflow.
        const int64_t index = LoadRequestValue<int32_t>(request);
        const int32_t count = ReadEventCount();
        // An index with no event behind it (an empty or missing list) is
        // numbered 0 as well.
        if (index + 1 == count || (count <= 0 && index >= 0)) {
            number = 0;
        } else {
            number = index == -1 ? -1 : static_cast<int32_t>(index + 1);
        }
    } else if (TypedValueToInt(request, number) != 0) {
        number = 0;
    }
    // The incoming request is const, so the number goes into a fresh one for the base class to
    // format.
    GramFunctionRequest written{};
    StoreRequestValue(written, number, value_code::kInt32);
    return cQXCommVarIntType::Format(limit, written, reply);
}
