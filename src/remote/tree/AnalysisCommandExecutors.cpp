#include "remote/tree/AnalysisCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/RemoteDirectReads.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/SingleReplyQuery.h"

#include <array>

EventMarkerMSequence g_eventMarkerM;
PartialStartDistanceSequence g_partialStartDistance;
cCommDistanceReferenceSequence g_distanceReference;

namespace {

constexpr int32_t kAnalysisSectionStart = 85;
constexpr int32_t kReferenceDistanceUnit = 0;
constexpr int32_t kReferenceDistanceDigits = 4;

struct EventMarkerPoint {
    int32_t function;
    uint16_t code;
};

// The point code of each EMARker:SET leaf, by its function.
constexpr std::array<EventMarkerPoint, 4> kEventMarkerPoints{{{116, 0}, {102, 3}, {117, 5}, {118, 4}}};

uint32_t CurrentEventIndex()
{
    return static_cast<uint32_t>(ReadSyncInt32(kAreaAnalysis, AnalysisFunction::CurrentEventIndex, 0, -1));
}

} // namespace

int EventMarkerMSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    // The point goes to the viewer's current point: a value sent with it
    // would not be where the marker lands.
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    for (const EventMarkerPoint& point : kEventMarkerPoints) {
        if (point.function == record->function) {
            return ExecuteSingleValue(*this, value_code::kUint16, kAreaAnalysis,
                                      AnalysisFunction::PlaceEventMarkerPoint, CurrentEventIndex(), point.code);
        }
    }
    return remote_error::kUndefinedHeader;
}

int EventMarkerMSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), CurrentEventIndex());
    return QuerySingleValue(*this, record, query, message);
}

int PartialStartDistanceSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    const uint16_t end = record->function == kAnalysisSectionStart ? 0 : 1;
    return ExecuteSingleValue(*this, value_code::kUint16, kAreaAnalysis, AnalysisFunction::SetSectionPoint, 0, end);
}

int PartialStartDistanceSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), 0);
    return QuerySingleValue(*this, record, query, message);
}

int cCommDistanceReferenceSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    return ExecuteSingleValue(*this, value_code::kNoValue, record->area, static_cast<uint32_t>(record->function), 0,
                              0);
}

int cCommDistanceReferenceSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t distance = 0;
    int32_t sampleIndex = 0;
    int32_t firstPointOffset = 0;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services != nullptr && services->GetDistanceReferencePoint(sampleIndex, firstPointOffset)) {
        const int32_t interval = ReadSyncInt32(kAreaAcquisition, AcquisitionFunction::SamplingIntervalInUse, 0, 0);
        const int32_t groupIndex = ReadSyncInt32(kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0, 0);
        const int32_t position = lumidoc::values::SampleIndexToPosition(firstPointOffset, interval, sampleIndex);
        distance = lumidoc::values::PositionToDistanceRounded(position, groupIndex, kReferenceDistanceUnit,
                                                              kReferenceDistanceDigits);
    }
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), 0);
    StoreRequestValue(query.request, distance, value_code::kInt32);
    return FormatSingleReply(record, query.request, message);
}
