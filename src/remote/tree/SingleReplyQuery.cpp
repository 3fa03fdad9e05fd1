#include "remote/tree/SingleReplyQuery.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/Variable.h"

SingleQueryRequest::SingleQueryRequest(int32_t area, uint32_t function, uint32_t index)
{
    cQXExecuteSequence::InitQueryRequest(request, text.data());
    request.valueType = value_code::kInt32;
    request.area = area;
    request.function = function;
    request.index = index;
}

int SingleQueryRequest::Submit(const cQXExecuteSequence& executor)
{
    return executor.SubmitQueryRequest(request, static_cast<int32_t>(text.size()));
}

int FormatSingleReply(const ParameterRecord* record, GramFunctionRequest& request, ParsedUnit& message)
{
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    if (type == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    request.valueType = record->valueTypeMask;
    const int result = type->Format(record->table, request, message.parameters[0]);
    if (result == 0) {
        message.parameterCount = 1;
    }
    return result;
}

int QuerySingleValue(const cQXExecuteSequence& executor, const ParameterRecord* record, SingleQueryRequest& request,
                     ParsedUnit& message)
{
    if (const int result = request.Submit(executor); result != 0) {
        return result;
    }
    return FormatSingleReply(record, request.request, message);
}

int ExecuteSingleValue(const cQXExecuteSequence& executor, uint32_t valueType, int32_t area, uint32_t function,
                       uint32_t index, uint16_t value)
{
    GramFunctionRequest request{};
    cQXExecuteSequence::InitExecuteRequest(request, nullptr);
    request.valueType = valueType;
    request.area = area;
    request.function = function;
    request.index = index;
    request.SetValue16(value);
    return executor.SubmitExecuteRequest(request, 0);
}
