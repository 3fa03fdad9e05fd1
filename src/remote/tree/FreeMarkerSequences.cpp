#include "remote/tree/FreeMarkerSequences.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AnalysisFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/tree/SingleReplyQuery.h"

#include <array>

StandardFreeMarkerMSequence g_standardFreeMarkerM;
StandardFreeMarkerYSequence g_standardFreeMarkerY;

namespace {

// Point codes by suffix index.
constexpr std::array<uint16_t, 3> kFreeMarkerMCodes = {0, 3, 5};
constexpr std::array<uint16_t, 3> kFreeMarkerYCodes = {1, 4, 2};

// The point code the header's suffix selected; false for an index outside
// the table.
bool FreeMarkerCode(const ParameterRecord* record, const std::array<uint16_t, 3>& codes, uint16_t& code)
{
    const auto* suffix = static_cast<const SuffixKeywordRecord*>(record->indexSuffix);
    const int32_t index = suffix != nullptr && suffix->index != nullptr ? *suffix->index : 0;
    if (index < 0 || static_cast<size_t>(index) >= codes.size()) {
        return false;
    }
    code = codes[static_cast<size_t>(index)];
    return true;
}

int PlaceFreeMarkerPoint(const cQXExecuteSequence& executor, const ParameterRecord* record,
                         const std::array<uint16_t, 3>& codes)
{
    uint16_t code = 0;
    if (!FreeMarkerCode(record, codes, code)) {
        return remote_error::kUndefinedHeader;
    }
    return ExecuteSingleValue(executor, value_code::kInt32, kAreaAnalysis, AnalysisFunction::PlaceMarkerPoint, 0, code);
}

int QueryFreeMarkerPoint(const cQXExecuteSequence& executor, const ParameterRecord* record,
                         const std::array<uint16_t, 3>& codes, ParsedUnit& message)
{
    uint16_t code = 0;
    if (!FreeMarkerCode(record, codes, code)) {
        return remote_error::kUndefinedHeader;
    }
    SingleQueryRequest query(record->area, static_cast<uint32_t>(record->function), code);
    return QuerySingleValue(executor, record, query, message);
}

} // namespace

int StandardFreeMarkerMSequence::Execute(const ParameterRecord* record, ParsedUnit&)
{
    return PlaceFreeMarkerPoint(*this, record, kFreeMarkerMCodes);
}

int StandardFreeMarkerMSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return QueryFreeMarkerPoint(*this, record, kFreeMarkerMCodes, message);
}

int StandardFreeMarkerYSequence::Execute(const ParameterRecord* record, ParsedUnit&)
{
    return PlaceFreeMarkerPoint(*this, record, kFreeMarkerYCodes);
}

int StandardFreeMarkerYSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return QueryFreeMarkerPoint(*this, record, kFreeMarkerYCodes, message);
}
