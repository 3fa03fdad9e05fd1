#include "remote/tree/KeyLabelCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/MenuFunction.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/DataConvertDispatcher.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/Variable.h"

#include <array>

namespace {

constexpr int32_t kKeyRequestArea = 99;
constexpr int kLabelNotInOtdr = 221;

} // namespace

int ReadInstrumentFunction(const cQXExecuteSequence& executor, uint16_t* function)
{
    *function = 0;
    return RemoteGetGramShort(executor, kAreaMenu, MenuFunction::InstrumentFunction, function);
}

int ParseLeafValue(const ParameterRecord* record, ParsedParameter& parameter, GramFunctionRequest& request)
{
    if (record->valueTypeMask == cQXCommMessage::kNoValueMask) {
        return 0;
    }
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    if (type == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    if (const int result = type->Parse(record->table, parameter, request); result != 0) {
        return result;
    }
    return g_dataConvertDispatcher.Convert(record->valueTypeMask, request);
}

void InitKeyRequest(GramFunctionRequest& request, char* text)
{
    request = GramFunctionRequest{};
    request.origin = kOriginLocal;
    request.valueType = value_code::kNoValue;
    request.operation = kOperationSet;
    request.area = kKeyRequestArea;
    request.function = 0;
    request.SetValuePointer(text);
}

int SubmitKeyRequest(const cQXExecuteSequence& executor, GramFunctionRequest& request, ParsedUnit& message)
{
    if (const int result = executor.SubmitExecuteRequest(request, 0); result != 0) {
        return result;
    }
    message.headerLength = 0;
    message.parameterCount = 0;
    return 0;
}

int cCommMessageXkeyExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request;
    InitKeyRequest(request, text.data());
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    if (const int result = ParseLeafValue(record, message.parameters[0], request); result != 0) {
        return result;
    }
    return SubmitKeyRequest(*this, request, message);
}

int ActiveLabel::IsActive(int)
{
    uint16_t function = 0;
    ReadInstrumentFunction(RequestExecutor(), &function);
    return function == kRemoteFunctionOtdr ? 0 : kLabelNotInOtdr;
}
