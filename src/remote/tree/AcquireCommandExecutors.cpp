#include "remote/tree/AcquireCommandExecutors.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/RemoteDirectReads.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"
#include "remote/tree/SingleReplyQuery.h"

#include <array>
#include <cstring>
#include <span>

ActiveAcquire g_activeAcquire;
ActiveAcquirePonState g_activeAcquirePonState;
cCommAcqAutoParamQueryOnly g_acqAutoParam;
cCommAcqAverageCountQueryOnly g_acqAverageCount;
cCommAcqSmpValDataQueryOnly g_acqSamplingValue;
cCommAcqSelDrangQueryOnly g_acqSelectRanges;
cCommAcqSelWaveQueryOnly g_acqSelectWavelengths;
cCommAcqSelPwidQueryOnly g_acqSelectPulseWidths;
cCommAcqSelAttQueryOnly g_acqSelectAttenuations;
cCommAcqSelSmpQueryOnly g_acqSelectSampling;
cCommAcqAverageStartExecOnly g_acqAverageStart;
cCommAcqRealStartExecOnly g_acqRealtimeStart;
cCommAcqAverStopExecOnly g_acqAverageStop;
cCommAcqRealStopExecOnly g_acqRealtimeStop;
cCommAcqVarDrealTypeIntTypeOffset g_acqOffsetType;

namespace {

using namespace remote_error;
namespace values = lumidoc::values;

constexpr uint16_t kAcquireOtdrFunction = 1;
constexpr uint16_t kAcquireAutomatic = 1;
constexpr int kAcquireNotAutomatic = 420;
constexpr int kAcquireSettingConflict = 221;
constexpr int kAcquireNotifyRegister = 2;
constexpr uint16_t kAcquireNotifyEnable = 0x8000;

// A request executor for the guards, whose node may have none.
const cQXExecuteSequence g_acquireGuardExecutor{};

// ---- Automatic parameters ----

struct AutoParameter {
    uint32_t function;
    uint32_t manualFunction;
    int32_t (*toCode)(int32_t value);
};

constexpr std::array<AutoParameter, 3> kAutoParameters{{
    {52, AcquisitionFunction::DistanceRange, &values::DistanceToDistanceRangeCode},
    {53, AcquisitionFunction::PulseWidth, &values::CheckPulseWidth},
    {54, 22, &values::EncodeAttenuationStep},
}};

// ---- Measurement stop ----

struct MeasurementStop {
    uint32_t bit;
    uint32_t stopFunction;
    const char* what;
};

constexpr MeasurementStop kWarmUpStop{14, 61, "the warm-up acquisition to stop"};
constexpr MeasurementStop kAveragingStop{1, 2, "the averaging to stop"};
constexpr MeasurementStop kRealtimeStop{0, 5, "the real-time measurement to stop"};

// Stops each running measurement in turn and waits for its status bit: the
// result of the last stop request, the first refusal (without waiting), or
// 200 when a wait ran out.
int StopMeasurements(const cQXExecuteSequence& executor, ParsedUnit& message,
                     std::span<const MeasurementStop> stops)
{
    if (message.parameterCount > 0) {
        return kParameterNotAllowed;
    }
    int result = 0;
    for (const MeasurementStop& stop : stops) {
        if (!GetInstrumentStatus().TestBit(stop.bit)) {
            continue;
        }
        result = RemoteExecuteGramFunction(executor, kAreaAcquisition, stop.stopFunction);
        if (result != 0) {
            return result;
        }
        if (!WaitStatusBitClear(stop.bit, stop.what)) {
            return kExecutionError;
        }
    }
    return result;
}

int StartMeasurement(const cQXExecuteSequence& executor, const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return kParameterNotAllowed;
    }
    const int result = RemoteExecuteGramFunction(executor, kAreaAcquisition, static_cast<uint32_t>(record->function));
    if (cQXCommStatusReport* status = GetRemoteCoreObjects().statusReport; status != nullptr) {
        status->SetEventEnable(kAcquireNotifyRegister, kAcquireNotifyEnable);
    }
    return result;
}

// ---- Selection lists ----

struct SelectionText {
    uint16_t code;
    const char* text;
};

// Distance ranges by distance unit: metres, miles, feet.
struct RangeSelectionText {
    uint16_t code;
    const char* metres;
    const char* miles;
    const char* feet;
};

constexpr RangeSelectionText kRangeSelectionTexts[] = {
    {1, "AUTO", "AUTO", "AUTO"},
    {2, "200", "0.12", "700"},
    {5, "500", "0.31", "1600"},
    {10, "1000", "0.62", "3300"},
    {20, "2000", "1.24", "6600"},
    {50, "5000", "3.11", "16400"},
    {100, "10000", "6.21", "32800"},
    {200, "20000", "12.43", "65600"},
    {300, "30000", "18.64", "98400"},
    {500, "50000", "31.07", "164000"},
    {1000, "100000", "62.14", "328100"},
    {2000, "200000", "124.27", "656200"},
    {3000, "300000", "186.41", "984300"},
    {4000, "400000", "248.55", "1312300"},
    {5120, "512000", "318.14", "1679800"},
};

constexpr SelectionText kWavelengthSelectionTexts[] = {
    {0, "UNKNOWN"},  {1, "850E-9"},   {9, "1.240E-6"}, {2, "1.300E-6"}, {3, "1.310E-6"},
    {8, "1.383E-6"}, {4, "1.490E-6"}, {5, "1.550E-6"}, {6, "1.625E-6"}, {7, "1.650E-6"},
};

constexpr SelectionText kPulseWidthSelectionTexts[] = {
    {1, "AUTO"},     {3, "3E-9"},     {10, "10E-9"},   {20, "20E-9"},   {30, "30E-9"},
    {50, "50E-9"},   {100, "100E-9"}, {200, "200E-9"}, {300, "300E-9"}, {500, "500E-9"},
    {1000, "1E-6"},  {2000, "2E-6"},  {5000, "5E-6"},  {10000, "10E-6"}, {20000, "20E-6"},
};

constexpr SelectionText kAttenuationSelectionTexts[] = {
    {1, "AUTO"},      {10, "0.00"},     {2500, "2.50"},   {5000, "5.00"},   {7500, "7.50"},   {10000, "10.00"},
    {12500, "12.50"}, {15000, "15.00"}, {17500, "17.50"}, {20000, "20.00"}, {22500, "22.50"}, {25000, "25.00"},
    {27500, "27.50"}, {30000, "30.00"}, {32500, "32.50"}, {35000, "35.00"},
};

constexpr SelectionText kSamplingSelectionTexts[] = {{16384, "NORMAL"}, {32768, "HIGHRESOLUTION"}};
constexpr std::array<uint16_t, 2> kSamplingSelection = {16384, 32768};

// Writes the texts of the listed codes, comma-separated, straight to the
// output queue; codes without a text are left out. The unit then carries
// neither reply units nor a header. The last write's result.
template <typename TextOf>
int WriteSelection(std::span<const uint16_t> codes, TextOf textOf, ParsedUnit& message)
{
    int result = 0;
    bool first = true;
    cQXCommQueryFormat* format = GetRemoteCoreObjects().queryFormat;
    for (const uint16_t code : codes) {
        const char* text = textOf(code);
        if (text == nullptr || format == nullptr) {
            continue;
        }
        std::array<char, 32> entry{};
        const int length = FormatBounded(entry.data(), entry.size(), first ? "%s" : ",%s", text);
        result = format->WriteText(entry.data(), static_cast<uint32_t>(length));
        first = false;
    }
    message.parameterCount = 0;
    message.headerLength = 0;
    return result;
}

template <size_t N>
const char* FindSelectionText(const SelectionText (&table)[N], uint16_t code)
{
    for (const SelectionText& entry : table) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return nullptr;
}

template <size_t N>
int WriteSelectionFrom(const SelectionText (&table)[N], std::span<const uint16_t> codes, ParsedUnit& message)
{
    return WriteSelection(codes, [&](uint16_t code) { return FindSelectionText(table, code); }, message);
}

uint16_t ReadAcquisitionShort(uint32_t function)
{
    return static_cast<uint16_t>(ReadAcqInt32(kAreaAcquisition, function, 0));
}

// The condition the unit's lists depend on: wavelength and distance range,
// with the pulse width and PON state for the attenuations.
AcquisitionCondition ReadSelectionCondition(bool withPulseWidth)
{
    AcquisitionCondition condition;
    condition.wavelength = ReadAcquisitionShort(AcquisitionFunction::Wavelength);
    condition.range = ReadAcquisitionShort(AcquisitionFunction::DistanceRange);
    if (withPulseWidth) {
        condition.pulseWidth = ReadAcquisitionShort(AcquisitionFunction::PulseWidth);
        condition.entrySelector = ReadAcquisitionShort(AcquisitionFunction::PonState);
    }
    return condition;
}

using UnitListRead = bool (IRemoteInstrumentServices::*)(const AcquisitionCondition&, SelectableList&);

// The unit's list for the condition; empty when the unit cannot say.
SelectableList ReadUnitList(UnitListRead read, bool withPulseWidth)
{
    SelectableList list;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr || !(services->*read)(ReadSelectionCondition(withPulseWidth), list)) {
        list.count = 0;
    }
    return list;
}

std::span<const uint16_t> ListCodes(const SelectableList& list)
{
    const size_t count = list.count > 0 ? static_cast<size_t>(list.count) : 0;
    return std::span<const uint16_t>(list.values.data(), std::min(count, list.values.size()));
}

// ---- Offset ----

// The measurement's group index in hundred-thousandths.
long double OffsetGroupIndex()
{
    return ReadAcqInt32(kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0);
}

} // namespace

int ActiveAcquire::IsActive(int argument)
{
    // *LRN? reads the conditions where they are: a query that switched the
    // instrument to the OTDR function would change the state it reports.
    if (argument == kGuardWalkBelow) {
        return 0;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    const bool busy = status.TestBit(2) || status.TestBit(54) || status.TestBit(12);
    return CheckStatus(kAcquireOtdrFunction, busy);
}

int ActiveAcquirePonState::IsActive(int)
{
    uint16_t selectable = 0;
    if (const int result = RemoteGetGramShort(g_acquireGuardExecutor, kAreaAcquisition,
                                              AcquisitionFunction::PonSelectable, &selectable);
        result != 0) {
        return result;
    }
    return selectable == 0 ? kAcquireSettingConflict : 0;
}

int cCommAcqAutoParamQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    const AutoParameter* parameter = nullptr;
    for (const AutoParameter& candidate : kAutoParameters) {
        if (candidate.function == static_cast<uint32_t>(record->function)) {
            parameter = &candidate;
        }
    }
    if (parameter == nullptr) {
        return kUndefinedHeader;
    }
    SingleQueryRequest manual(record->area, parameter->manualFunction, 0);
    manual.Submit(*this);
    if (manual.request.GetValue16() != kAcquireAutomatic) {
        return kAcquireNotAutomatic;
    }
    SingleQueryRequest chosen(record->area, parameter->function, 0);
    if (const int result = chosen.Submit(*this); result != 0) {
        return result;
    }
    const int32_t code = parameter->toCode(static_cast<int32_t>(chosen.request.GetValue32()));
    StoreRequestValue(chosen.request, static_cast<uint16_t>(code), value_code::kUint16);
    return FormatSingleReply(record, chosen.request, message);
}

int cCommAcqAverageCountQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t count = 0;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr || !services->GetAcquiredAverageCount(count)) {
        count = 0;
    }
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), 0);
    StoreRequestValue(query.request, count, value_code::kInt32);
    return FormatSingleReply(record, query.request, message);
}

int cCommAcqSmpValDataQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return kParameterNotAllowed;
    }
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), 0);
    query.request.valueType = value_code::kNoValue;
    if (const int result = query.Submit(*this); result != 0) {
        return result;
    }
    const int32_t code = values::SpacingToResolution(static_cast<int32_t>(query.request.GetValue32()));
    StoreRequestValue(query.request, static_cast<uint16_t>(code), value_code::kUint16);
    return FormatSingleReply(record, query.request, message);
}

int cCommAcqSelDrangQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    const SelectableList list = ReadUnitList(&IRemoteInstrumentServices::GetSelectableDistanceRanges, false);
    const int32_t unit = ReadAcqInt32(kAreaAnalysis, AnalysisFunction::DistanceUnit, 0) & 0xFFFF;
    const auto textOf = [unit](uint16_t code) -> const char* {
        for (const RangeSelectionText& entry : kRangeSelectionTexts) {
            if (entry.code == code) {
                return unit == 1 ? entry.miles : unit == 2 ? entry.feet : entry.metres;
            }
        }
        return nullptr;
    };
    return WriteSelection(ListCodes(list), textOf, message);
}

int cCommAcqSelWaveQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    WavelengthCodeList list;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr || !services->GetSelectableWavelengths(list)) {
        list.count = 0;
    }
    const size_t count = list.count > 0 ? static_cast<size_t>(list.count) : 0;
    return WriteSelectionFrom(kWavelengthSelectionTexts,
                              std::span<const uint16_t>(list.codes.data(), std::min(count, list.codes.size())),
                              message);
}

int cCommAcqSelPwidQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    const SelectableList list = ReadUnitList(&IRemoteInstrumentServices::GetSelectablePulseWidths, false);
    return WriteSelectionFrom(kPulseWidthSelectionTexts, ListCodes(list), message);
}

int cCommAcqSelAttQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    const SelectableList list = ReadUnitList(&IRemoteInstrumentServices::GetSelectableAttenuations, true);
    return WriteSelectionFrom(kAttenuationSelectionTexts, ListCodes(list), message);
}

int cCommAcqSelSmpQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return WriteSelectionFrom(kSamplingSelectionTexts, kSamplingSelection, message);
}

int cCommAcqAverageStartExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return StartMeasurement(*this, record, message);
}

int cCommAcqRealStartExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return StartMeasurement(*this, record, message);
}

int cCommAcqAverStopExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    constexpr std::array<MeasurementStop, 3> kOrder = {kWarmUpStop, kAveragingStop, kRealtimeStop};
    return StopMeasurements(*this, message, kOrder);
}

int cCommAcqRealStopExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    constexpr std::array<MeasurementStop, 3> kOrder = {kWarmUpStop, kRealtimeStop, kAveragingStop};
    return StopMeasurements(*this, message, kOrder);
}

int cCommAcqVarDrealTypeIntTypeOffset::Parse(const void* limit, ParsedParameter& parameter,
                                             GramFunctionRequest& request) const
{
    long double metres = 0.0L;
    if (const int result = ParseBoundedReal(limit, parameter, metres); result != 0) {
        return result;
    }
    const long double distance = metres / 1000.0L * 100000.0L;
    const long double time = distance / values::GetSpeedOfLight() * OffsetGroupIndex() * 10000.0L + 0.5L;
    StoreRequestValue(request, TruncateToInt32(time), value_code::kInt32);
    return 0;
}

int cCommAcqVarDrealTypeIntTypeOffset::Format(const void* limit, const GramFunctionRequest& request,
                                              ParsedParameter& reply) const
{
    int32_t value = 0;
    if (const int result = TypedValueToInt(request, value); result != 0) {
        return result;
    }
    const double metres = static_cast<double>(values::GetSpeedOfLight()) * value /
                          static_cast<double>(OffsetGroupIndex()) / 10000.0 / 100000.0 * 1000.0;
    const DrealLimitRecord& limits = LimitsOr(limit, kDefaultDrealLimits);
    return WriteRealReply(metres, limits.mode, limits.digits, reply);
}
