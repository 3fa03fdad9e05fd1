/*
 * Turns one parsed remote command or query into up to ten function requests, submits them, and for
 * a query writes the values back into the same unit. The Run methods build the requests on the
 * stack and hand them to the virtual SetRequests or GetRequests, which choose the order of the
 * shared steps. Those steps parse, address, convert and submit, and stop at the first nonzero
 * result. The suffix executors read the record's indexSuffix as different types without a check,
 * so a record must be paired with the executor that expects its kind.
 */
#include "remote/core/CommMessage.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/DataConvertDispatcher.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/Variable.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kGetRequestSize = static_cast<int32_t>(kRequestTextCapacity);

// The requests of one command with a zeroed text buffer each, alive for
// the command's run.
struct CommMessageRequests {
    std::array<GramFunctionRequest, cQXCommMessage::kMaxRequests> requests{};
    // texts[i] is the buffer of requests[i], whose init call is given its address. The set has to
    // stay in place until the run is over, since a copy would have buffers at other addresses.
    std::array<std::array<char, kRequestTextCapacity>, cQXCommMessage::kMaxRequests> texts{};
};

const cQXVariable* ValueTypeOf(const ParameterRecord* record)
{
    // The cast is unchecked: the record's variable has to be a cQXVariable or null. Callers test
    // for null and answer kUndefinedHeader.
    return static_cast<const cQXVariable*>(record->variable);
}

// 109 for fewer parameters than expected, 108 for more, else 0.
int CheckParameterCount(uint32_t given, uint32_t expected)
{
    if (given < expected) {
        return remote_error::kMissingParameter;
    }
    return given > expected ? remote_error::kParameterNotAllowed : 0;
}

// An exact comparison, not a bit test: 0x20000 alone means no value, while 0x20001 would count as
// a leaf that takes one.
bool TakesNoValue(const ParameterRecord* record)
{
    return record->valueTypeMask == cQXCommMessage::kNoValueMask;
}

} // namespace

int cQXCommMessage::RunExecute(uint32_t count, const ParameterRecord* record, ParsedUnit& message)
{
    // The arrays of the set hold ten entries. A count of 12 would become 10, and because the
    // clamped count is passed on, the parameter check would then expect 10 too.
    count = std::min(count, kMaxRequests);
    CommMessageRequests set;
    for (uint32_t i = 0; i < count; ++i) {
        InitExecuteRequest(set.requests[i], set.texts[i].data());
    }
    return SetRequests(count, message, record, set.requests.data());
}

int cQXCommMessage::RunQuery(uint32_t count, const ParameterRecord* record, ParsedUnit& message)
{
    count = std::min(count, kMaxRequests);
    CommMessageRequests set;
    for (uint32_t i = 0; i < count; ++i) {
        InitQueryRequest(set.requests[i], set.texts[i].data());
    }
    return GetRequests(count, message, record, set.requests.data());
}

// parameterCount is how many parameters the client has to send, count how many requests and reply
// values there are. Only count is bound by the size of the arrays.
int cQXCommMessage::RunQueryWithParameters(uint32_t parameterCount, uint32_t count, const ParameterRecord* record,
                                           ParsedUnit& message)
{
    count = std::min(count, kMaxRequests);
    CommMessageRequests set;
    for (uint32_t i = 0; i < count; ++i) {
        InitQueryRequest(set.requests[i], set.texts[i].data());
    }
    return GetRequestsWithParameters(parameterCount, count, message, record, set.requests.data());
}

int cQXCommMessage::SetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                GramFunctionRequest* requests)
{
    return SetRequestsInOrder(count, message, record, requests, false);
}

// All parameters are parsed and converted before the first submit, so a bad second parameter keeps
// the first from being submitted too. Submits are not undone: if the second one fails, the first
// has already gone out.
int cQXCommMessage::SetRequestsInOrder(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                       GramFunctionRequest* requests, bool fillFirst)
{
    const bool noValue = TakesNoValue(record);
    if (noValue) {
        if (message.parameterCount > 0) {
            return remote_error::kParameterNotAllowed;
        }
    } else {
        // Past this check parameterCount equals count, so the loop below reads only parameters
        // that were given.
        if (const int result = CheckParameterCount(message.parameterCount, count); result != 0) {
            return result;
        }
        const cQXVariable* type = ValueTypeOf(record);
        if (type == nullptr) {
            return remote_error::kUndefinedHeader;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (const int result = type->Parse(record->table, message.parameters[i], requests[i]); result != 0) {
                return result;
            }
        }
    }
    // The sort comes before FillRequests in both orders, so with plain addressing the index
    // follows the position after sorting, not the order in which the client wrote the values.
    // Requests of differing first and last type keep their order.
    if (count > 1 && requests[0].valueType == requests[count - 1].valueType) {
        SortRequestValues(requests, count);
    }
    // With fillFirst the address object gets a request that still holds the value as parsed;
    // otherwise FillRequests gets it already converted.
    if (fillFirst) {
        FillRequests(count, record, requests);
    }
    if (!noValue) {
        for (uint32_t i = 0; i < count; ++i) {
            if (const int result = g_dataConvertDispatcher.Convert(record->valueTypeMask, requests[i]); result != 0) {
                return result;
            }
        }
    }
    if (!fillFirst) {
        FillRequests(count, record, requests);
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (const int result = SubmitExecuteRequest(requests[i], 0); result != 0) {
            return result;
        }
    }
    return 0;
}

int cQXCommMessage::GetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                GramFunctionRequest* requests)
{
    return GetRequestsInOrder(count, message, record, requests, true);
}

// The unit's parameter slots double as reply slots. parameterCount goes from 0 to count only after
// all values are formatted, so a failure halfway leaves it at 0.
int cQXCommMessage::GetRequestsInOrder(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                       GramFunctionRequest* requests, bool format)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    FillRequests(count, record, requests);
    for (uint32_t i = 0; i < count; ++i) {
        requests[i].valueType = record->valueTypeMask;
        if (const int result = SubmitQueryRequest(requests[i], kGetRequestSize); result != 0) {
            return result;
        }
    }
    // With format off the gets have still been submitted, but parameterCount stays 0 and the
    // record needs no value type.
    if (!format) {
        return 0;
    }
    const cQXVariable* type = ValueTypeOf(record);
    if (type == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Set again after the submit, so that Format starts from the record's mask whatever type
        // the submit left in the request.
        requests[i].valueType = record->valueTypeMask;
        if (const int result = type->Format(record->table, requests[i], message.parameters[i]); result != 0) {
            return result;
        }
    }
    message.parameterCount = count;
    return 0;
}

int cQXCommMessage::GetRequestsWithParameters(uint32_t parameterCount, uint32_t count, ParsedUnit& message,
                                              const ParameterRecord* record, GramFunctionRequest* requests)
{
    if (const int result = CheckParameterCount(message.parameterCount, parameterCount); result != 0) {
        return result;
    }
    const cQXVariable* type = ValueTypeOf(record);
    if (type == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    for (uint32_t i = 0; i < count; ++i) {
        requests[i].valueType = record->valueTypeMask;
        // Each request is parsed from the first parameter. With a count of 3, three requests would
        // carry the same value and get their own addresses from FillRequests afterwards.
        if (const int result = type->Parse(record->table, message.parameters[0], requests[i]); result != 0) {
            return result;
        }
    }
    FillRequests(count, record, requests);
    for (uint32_t i = 0; i < count; ++i) {
        if (const int result = SubmitQueryRequest(requests[i], kGetRequestSize); result != 0) {
            return result;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The first reply goes into the slot the parameter was read from. That works because all
        // parsing is finished before the first Format.
        if (const int result = type->Format(record->table, requests[i], message.parameters[i]); result != 0) {
            return result;
        }
    }
    message.parameterCount = count;
    return 0;
}

void cQXCommMessage::FillRequests(uint32_t count, const ParameterRecord* record, GramFunctionRequest* requests) const
{
    for (uint32_t i = 0; i < count; ++i) {
        requests[i].area = record->area;
        requests[i].function = static_cast<uint32_t>(record->function);
        requests[i].keyWord = 0;
        requests[i].index = i;
    }
}

void cQXCommMessageNMSuffix::FillRequests(uint32_t count, const ParameterRecord* record,
                                          GramFunctionRequest* requests) const
{
    // All requests share one index: with a stored index of 2 and two parameters both get 2, where
    // the plain version gives 0 and 1. A null suffix record or a null index pointer counts as 0.
    const auto* indexRecord = static_cast<const SuffixKeywordRecord*>(record->indexSuffix);
    const int32_t index = indexRecord != nullptr && indexRecord->index != nullptr ? *indexRecord->index : 0;
    for (uint32_t i = 0; i < count; ++i) {
        requests[i].area = record->area;
        requests[i].function = static_cast<uint32_t>(record->function);
        requests[i].keyWord = 0;
        requests[i].index = static_cast<uint32_t>(index);
    }
}

int cQXCommMessageFNSuffix::SetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                        GramFunctionRequest* requests)
{
    return SetRequestsInOrder(count, message, record, requests, true);
}

int cQXCommMessageFNSuffix::GetRequests(uint32_t count, ParsedUnit& message, const ParameterRecord* record,
                                        GramFunctionRequest* requests)
{
    return GetRequestsInOrder(count, message, record, requests, !TakesNoValue(record));
}

void cQXCommMessageFNSuffix::FillRequests(uint32_t count, const ParameterRecord* record,
                                          GramFunctionRequest* requests) const
{
    const auto* address = static_cast<const cQXCommRequestAddress*>(record->indexSuffix);
    for (uint32_t i = 0; i < count; ++i) {
        requests[i].area = record->area;
        requests[i].function = static_cast<uint32_t>(record->function);
        if (address != nullptr) {
            // Called after area and function are set, so the object can build on them or replace
            // them. For function 40 and two requests it is called with 40 and 41.
            address->Address(record->function + static_cast<int32_t>(i), requests[i]);
        } else {
            // Adds to the index the request already has: two requests starting at 0 end up with 0
            // and 1. Filling the same requests twice would therefore add twice, unlike in the
            // other versions.
            requests[i].index += i;
        }
    }
}

// constinit requires constant initialization, so these objects are ready before any dynamic
// initializer runs and no start-up order has to be kept. The requests of a run live on the stack
// of the Run methods, not in these shared objects.
constinit cQXCommMessage g_commMessage;
constinit cQXCommMessageOneParam g_commMessageOneParam;
constinit cQXCommMessageTwoParams g_commMessageTwoParams;
constinit cQXCommMessageExecOnly g_commMessageExecOnly;
constinit cQXCommMessageExecOnlyTwoParams g_commMessageExecOnlyTwoParams;
constinit cQXCommMessageQueryOnly g_commMessageQueryOnly;
constinit cQXCommMessageQueryOnlyNoParamTwoReply g_commMessageQueryOnlyNoParamTwoReply;
constinit cQXCommMessageQueryOnlyNoParamThreeReply g_commMessageQueryOnlyNoParamThreeReply;
constinit cQXCommMessageQueryOnlyOneParamOneReply g_commMessageQueryOnlyOneParamOneReply;
constinit cQXCommMessageNMSuffix g_commMessageNMSuffix;
constinit cQXCommMessageNMSuffixOneParam g_commMessageNMSuffixOneParam;
constinit cQXCommMessageNMSuffixTwoParams g_commMessageNMSuffixTwoParams;
constinit cQXCommMessageNMSuffixExecOnly g_commMessageNMSuffixExecOnly;
constinit cQXCommMessageNMSuffixQueryOnly g_commMessageNMSuffixQueryOnly;
constinit cQXCommMessageFNSuffixOneParam g_commMessageFNSuffixOneParam;
constinit cQXCommMessageFNSuffixTwoParams g_commMessageFNSuffixTwoParams;
constinit cQXCommMessageFNSuffixExecOnly g_commMessageFNSuffixExecOnly;
constinit cQXCommMessageFNSuffixQueryOnly g_commMessageFNSuffixQueryOnly;
