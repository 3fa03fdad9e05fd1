#include "remote/tree/LevelValueTypes.h"

#include "measure/PowerMeterData.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/values/ValueTexts.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/RemoteDirectReads.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint16_t kLevelUnitDbm = 1;
constexpr uint16_t kLevelUnitWatt = 2;
constexpr int kLevelWattScalings = 3;
constexpr const char* kLevelWattSuffixes[] = {"", "E-3", "E-6", "E-9"};

constexpr LevelLiveSource kPowerMeterLive{kAreaPowerMeter, PowerMeterFunction::MeasurementData, 4, 8, true};
constexpr LevelLiveSource kPowerMonitorLive{kAreaPowerMonitor, PowerMonitorFunction::MeasurementData, 4, 6, false};

// The common acceptance rule and the clamp of the record's range, as the
// double-real type parses.
int ParseClampedLevel(const void* limit, ParsedParameter& parameter, double& value)
{
    GramFunctionRequest clamped{};
    if (const int result = g_commVarDrealType.Parse(limit, parameter, clamped); result != 0) {
        return result;
    }
    value = LoadRequestValue<double>(clamped);
    return 0;
}

int32_t TruncatedInt(double value)
{
    if (!(value > INT32_MIN)) {
        return INT32_MIN;
    }
    return value < INT32_MAX ? static_cast<int32_t>(value) : INT32_MAX;
}

} // namespace

cQXCommVarDrealTypeIntTypeDecibelPmet::cQXCommVarDrealTypeIntTypeDecibelPmet()
    : cQXCommVarDrealTypeIntTypeLevel(&kPowerMeterLive)
{
}

cQXCommVarDrealTypeIntTypeDecibelPmon::cQXCommVarDrealTypeIntTypeDecibelPmon()
    : cQXCommVarDrealTypeIntTypeLevel(&kPowerMonitorLive)
{
}

cQXCommVarDrealTypeIntTypeDecibelPmet g_commVarDecibelPmetType;
cQXCommVarDrealTypeIntTypeDecibelPmon g_commVarDecibelPmonType;
cQXCommVarDrealTypeIntTypeDecibelPon g_commVarDecibelPonType;
cQXCommVarDrealTypeIntType g_commVarNanometreType{1e-9};

void WriteWattReply(double watts, ParsedParameter& reply)
{
    int scalings = 0;
    while (watts < 1.0 && scalings < kLevelWattScalings) {
        watts *= 1000.0;
        ++scalings;
    }
    char text[ParsedParameter::kTextCapacity]{};
    const int length = FormatRealFixed(watts, text, sizeof text, 1, false);
    const char* suffix = kLevelWattSuffixes[scalings];
    const size_t suffixLength = std::strlen(suffix);
    if (length > 0 && static_cast<size_t>(length) + suffixLength < sizeof text) {
        std::memcpy(text + length, suffix, suffixLength + 1);
    }
    SetReplyText(reply, text, static_cast<uint32_t>(std::strlen(text)), kParameterDecimal);
}

int cQXCommVarDrealTypeIntTypeLevel::Parse(const void* limit, ParsedParameter& parameter,
                                             GramFunctionRequest& request) const
{
    double level = 0.0;
    if (const int result = ParseClampedLevel(limit, parameter, level); result != 0) {
        return result;
    }
    StoreRequestValue(request, TruncatedInt(level * 1000.0), value_code::kInt32);
    return 0;
}

int cQXCommVarDrealTypeIntTypeLevel::Format(const void* limit, const GramFunctionRequest& request,
                                              ParsedParameter& reply) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    double power = 0.0;
    bool watts = false;
    if (live_ != nullptr && request.area == live_->area && request.function == live_->levelFunction) {
        // Read without a request: the reading, the unit in use and the
        // reference may be a moment apart.
        const uint32_t channel = live_->referenceByIndex ? request.index : 0;
        const int32_t level = ReadSyncInt32(live_->area, live_->levelFunction, channel, lumidoc::values::kNoPowerValue);
        auto unit = static_cast<uint16_t>(ReadSyncInt32(live_->area, live_->unitFunction, 0, kLevelUnitDbm));
        const int32_t reference = ReadSyncInt32(live_->area, live_->referenceFunction, channel, 0);
        watts = unit == kLevelUnitWatt;
        power = watts ? std::pow(10.0, level / 10.0 / 1000.0) / 1000.0
                      : CPowerMeterData::GetPowerInUnit(level, unit, reference) / 1000.0;
    } else if ((request.valueType & value_code::kDouble) != 0) {
        power = LoadRequestValue<double>(request) / 1000.0;
    } else {
        if (const int result = TypedValueToDouble(request, power); result != 0) {
            return result;
        }
        power /= 1000.0;
    }
    if (watts && IsFiniteValue(power)) {
        WriteWattReply(power, reply);
        return 0;
    }
    return WriteRealReply(power, limits.mode, limits.digits, reply);
}

int cQXCommVarDrealTypeIntType::Parse(const void* limit, ParsedParameter& parameter,
                                      GramFunctionRequest& request) const
{
    double value = 0.0;
    if (const int result = ParseClampedLevel(limit, parameter, value); result != 0) {
        return result;
    }
    StoreRequestValue(request, TruncatedInt(value / scale_ + 0.5), value_code::kInt32);
    return 0;
}

int cQXCommVarDrealTypeIntType::Format(const void* limit, const GramFunctionRequest& request,
                                       ParsedParameter& reply) const
{
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    int32_t value = 0;
    if (const int result = TypedValueToInt(request, value); result != 0) {
        return result;
    }
    return WriteRealReply(value * scale_, limits.mode, limits.digits, reply);
}
