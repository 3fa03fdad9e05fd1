/*
 * Converts calibration values between their wire form and the 32-bit integers held in a request. A
 * real is parsed with its limit record, multiplied by the object's scale and cut to an integer,
 * and the reply divides by the same scale. Times arrive as seconds and leave as local date text. A
 * nonzero result from a parsing or reading helper goes straight back, before anything is stored or
 * replied.
 */
#include "remote/tree/CalibrateValueTypes.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/AnalysisValueTypes.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

cQXCommVarDrealTypeIntTypeDiagBase g_commVarDrealTypeIntTypeDiagBase;
cQXCommVarDrealTypeIntTypeMilli g_commVarDrealTypeIntTypeMilli;
cCommVarStringTypeTime g_commVarStringTypeTime;

int cQXCommVarDrealTypeIntTypeScaled::Parse(const void* limit, ParsedParameter& parameter,
                                            GramFunctionRequest& request) const
{
    long double value = 0.0L;
    if (const int r = ParseBoundedReal(limit, parameter, value); r != 0) {
        return r;
    }
    // With rounding, a half is added before the cut: at scale 1000, 1.2346 gives 1234.6, then
    // 1235.1, and 1235 is stored. Without it, 1.23456 at scale 10000 gives 12345.6 and 12345 is
    // stored.
    StoreRequestValue(request, TruncateToInt32(value * scale_ + (round_ ? 0.5L : 0.0L)), value_code::kInt32);
    return 0;
}

int cQXCommVarDrealTypeIntTypeScaled::Format(const void* limit, const GramFunctionRequest& request,
                                             ParsedParameter& reply) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    double value = 0.0;
    if (const int r = TypedValueToDouble(request, value); r != 0) {
        return r;
    }
    // The division is done in double, so 12345 at scale 10000 yields 1.2345.
    return WriteRealReply(value / scale_, limits.mode, limits.digits, reply);
}

int cCommVarStringTypeTime::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    return g_commVarIntType.Parse(limit, parameter, request);
}

int cCommVarStringTypeTime::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    int32_t seconds = 0;
    if (const int r = TypedValueToInt(request, seconds); r != 0) {
        return r;
    }
    const time_t stamp = seconds;
    std::tm local{};
    // This text stays when the seconds are negative or the conversion fails; 0 is a valid time and
    // is converted.
    char text[64] = "0000/00/00 00:00:00";
    if (seconds >= 0 && localtime_r(&stamp, &local) != nullptr) {
        std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }
    SetReplyText(reply, text, static_cast<uint32_t>(std::char_traits<char>::length(text)), kParameterDecimal);
    return 0;
}
