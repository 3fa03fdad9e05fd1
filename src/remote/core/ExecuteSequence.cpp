#include "remote/core/ExecuteSequence.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/values/Variable.h"

int cQXExecuteSequence::Execute(const ParameterRecord*, ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}

int cQXExecuteSequence::Query(const ParameterRecord*, ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}

void cQXExecuteSequence::InitRequest(GramFunctionRequest& request, char* text)
{
    request.origin = kOriginRemote;
    request.valueType = value_code::kNoValue;
    request.reserved1 = 0;
    request.keyWord = 0;
    request.index = 0;
    if (text != nullptr) {
        request.SetValuePointer(text);
    }
}

void cQXExecuteSequence::InitExecuteRequest(GramFunctionRequest& request, char* text)
{
    InitRequest(request, text);
    request.operation = kOperationSet;
}

void cQXExecuteSequence::InitQueryRequest(GramFunctionRequest& request, char* text)
{
    InitRequest(request, text);
    request.operation = kOperationGet;
}

int cQXExecuteSequence::SubmitExecuteRequest(GramFunctionRequest& request, int32_t size) const
{
    request.operation = kOperationSet;
    cQXCommExecuteControl* control = GetRemoteCoreObjects().executeControl;
    return control != nullptr ? control->Submit(request, size) : 0;
}

int cQXExecuteSequence::SubmitQueryRequest(GramFunctionRequest& request, int32_t size) const
{
    request.operation = kOperationGet;
    cQXCommQueryFormat* format = GetRemoteCoreObjects().queryFormat;
    return format != nullptr ? format->Submit(request, size) : 0;
}
