#include "remote/core/RemoteRequests.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/Variable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int32_t kRemoteGetSize = static_cast<int32_t>(kRequestTextCapacity);

GramFunctionRequest RemoteRequestFor(int32_t area, uint32_t function, uint32_t valueType)
{
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = valueType;
    request.area = static_cast<int16_t>(area);
    request.function = static_cast<uint16_t>(function);
    return request;
}

// A get whose value points at a zeroed text buffer; the value field as the
// gate left it, or 0 when no gate was there to answer (the field would
// still hold the buffer's address).
int RemoteGetInto(const cQXExecuteSequence& executor, int32_t area, uint32_t function,
                  std::array<char, kRequestTextCapacity>& text, GramFunctionRequest& request)
{
    request = RemoteRequestFor(area, function, value_code::kNoValue);
    request.SetValuePointer(text.data());
    const bool answered = IsRemoteHookRegistered() && GetRemoteCoreObjects().queryFormat != nullptr;
    const int result = executor.SubmitQueryRequest(request, kRemoteGetSize);
    if (!answered) {
        request.SetValuePointer(nullptr);
    }
    return result;
}

} // namespace

int RemoteExecuteGramFunction(const cQXExecuteSequence& executor, int32_t area, uint32_t function)
{
    GramFunctionRequest request = RemoteRequestFor(area, function, value_code::kNoValue);
    return executor.SubmitExecuteRequest(request, 0);
}

int RemoteSetGramShort(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint16_t value)
{
    GramFunctionRequest request = RemoteRequestFor(area, function, value_code::kUint16);
    request.SetValue16(value);
    return executor.SubmitExecuteRequest(request, 0);
}

int RemoteGetGramShort(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint16_t* value)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request;
    const int result = RemoteGetInto(executor, area, function, text, request);
    *value = request.GetValue16();
    return result;
}

int RemoteGetGramInt(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint32_t* value)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request;
    const int result = RemoteGetInto(executor, area, function, text, request);
    *value = request.GetValue32();
    return result;
}

int RemoteGetGramText(const cQXExecuteSequence& executor, int32_t area, uint32_t function, char* text,
                      size_t capacity)
{
    std::array<char, kRequestTextCapacity> buffer{};
    GramFunctionRequest request;
    const int result = RemoteGetInto(executor, area, function, buffer, request);
    if (capacity == 0) {
        return result;
    }
    // The gate writes into the buffer the value points at; it need not
    // terminate it.
    const size_t length = strnlen(buffer.data(), std::min(buffer.size() - 1, capacity - 1));
    std::memcpy(text, buffer.data(), length);
    text[length] = '\0';
    return result;
}
