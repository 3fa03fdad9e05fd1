#include "remote/tree/DisplayCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/DisplayFunction.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/RemoteRequestGate.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr long double kDisplayDivisionsBelow = 8.0L;
constexpr long double kDisplayThousandths = 1000.0L;
constexpr long double kDisplayHundredths = 100.0L;

// Truncated toward zero and limited to the 32-bit range.
int32_t DisplayWholeNumber(long double value)
{
    constexpr auto kLow = static_cast<long double>(std::numeric_limits<int32_t>::min());
    constexpr auto kHigh = static_cast<long double>(std::numeric_limits<int32_t>::max());
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(std::fmax(kLow, std::fmin(kHigh, value))));
}

} // namespace

int cQXCommVarDrealTypeIntTypeDecibelBase::Parse(const void* limit, ParsedParameter& parameter,
                                                 GramFunctionRequest& request) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    if (const int result = AcceptNumber(limits.flags, parameter); result != 0) {
        return result;
    }
    long double decibels = ParsedNumberToReal(parameter);
    if (decibels > limits.maximum) {
        decibels = limits.maximum;
    } else {
        const long double division = GetSyncValue(kAreaDisplay, DisplayFunction::LevelDivision) / kDisplayThousandths;
        decibels = std::fmax(decibels, kDisplayDivisionsBelow * division);
    }
    StoreRequestValue(request, DisplayWholeNumber(decibels * kDisplayThousandths), value_code::kInt32);
    return 0;
}

int cQXCommVarDrealTypeIntTypeDecibelBase::Format(const void* limit, const GramFunctionRequest& request,
                                                  ParsedParameter& reply) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    int32_t thousandths = 0;
    if (const int result = TypedValueToInt(request, thousandths); result != 0) {
        return result;
    }
    // DIGIT1 keeps tenths, DIGIT2 hundredths, cut toward zero.
    switch (GetSyncValue(kAreaDisplay, DisplayFunction::LevelDigits)) {
    case 0:
        thousandths -= thousandths % 100;
        break;
    case 1:
        thousandths -= thousandths % 10;
        break;
    default:
        break;
    }
    return WriteRealReply(static_cast<double>(thousandths / kDisplayThousandths), limits.mode, limits.digits, reply);
}

int cQXCommVarDrealTypeIntTypeDistBase::Parse(const void* limit, ParsedParameter& parameter,
                                              GramFunctionRequest& request) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    if (const int result = AcceptNumber(limits.flags, parameter); result != 0) {
        return result;
    }
    const long double distance =
        std::fmax(static_cast<long double>(limits.minimum),
                  std::fmin(static_cast<long double>(limits.maximum), ParsedNumberToReal(parameter)));
    StoreRequestValue(request, DisplayWholeNumber(distance * kDisplayHundredths), value_code::kInt32);
    return 0;
}

int cQXCommVarDrealTypeIntTypeDistBase::Format(const void* limit, const GramFunctionRequest& request,
                                               ParsedParameter& reply) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    int32_t hundredths = 0;
    if (const int result = TypedValueToInt(request, hundredths); result != 0) {
        return result;
    }
    return WriteRealReply(static_cast<double>(hundredths / kDisplayHundredths), limits.mode, limits.digits, reply);
}
