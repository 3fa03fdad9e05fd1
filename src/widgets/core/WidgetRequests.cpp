#include "widgets/core/WidgetRequests.h"

#include "widgets/paint/WidgetDrawingSupport.h"

#include <array>
#include <atomic>
#include <cstring>

namespace {

std::atomic<uint32_t> widgetRequesterId{0};
std::atomic<GramHandler> widgetRequestHandler{nullptr};
std::atomic<GramPostHook> widgetRequestPostHook{nullptr};
std::atomic<GramNotifyHook> widgetRequestNotifyHook{nullptr};
std::atomic<uint8_t> widgetRequestSetPending{0};

bool IsNoWidgetRequestKey(const GramFunctionRequest& request)
{
    return request.area == -1 || static_cast<int32_t>(request.function) == -1;
}

bool IsRefusedWidgetRead(int32_t result)
{
    return (result & 0xFFFF) != 0;
}

using WidgetReadCall = int32_t (*)(GramFunctionRequest&);

// Reads the key into the request's value; true when answered.
bool ReadWidgetRequest(const GramFunctionKey& key, uint32_t valueType, WidgetReadCall call,
                       GramFunctionRequest& request)
{
    request = MakeGramRequest(key, valueType, false);
    return !IsRefusedWidgetRead(call(request));
}

template <typename T>
int32_t ReadWidgetValue(const GramFunctionKey& key, uint32_t valueType, WidgetReadCall call, T* value)
{
    GramFunctionRequest request{};
    if (!ReadWidgetRequest(key, valueType, call, request)) {
        return 0;
    }
    if (value != nullptr) {
        std::memcpy(value, request.value, sizeof(T));
    }
    return 1;
}

int32_t ReadWidgetPair(const GramFunctionKey& key, WidgetReadCall call, int32_t* first, int32_t* second)
{
    GramFunctionRequest request{};
    if (!ReadWidgetRequest(key, kValueTypePair, call, request)) {
        return 0;
    }
    if (first != nullptr) {
        std::memcpy(first, request.value, sizeof(int32_t));
    }
    if (second != nullptr) {
        std::memcpy(second, request.value + sizeof(int32_t), sizeof(int32_t));
    }
    return 1;
}

int32_t ReadWidgetText(const GramFunctionKey& key, WidgetReadCall call, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // The handler fills the text field it serves; the copy to the caller is bounded.
    std::array<char, kWidgetTextBytes> text{};
    GramFunctionRequest request = MakeGramRequest(key, kValueTypeText, false);
    request.SetValuePointer(text.data());
    if (call(request) != 0) {
        buffer[0] = '\0';
        return 0;
    }
    text.back() = '\0';
    CopyWidgetText(buffer, size, text.data());
    return 1;
}

// A set: send, notify a copy, fall back when the copy's value is empty.
int32_t SendWidgetSet(GramFunctionRequest& request, int32_t keyArea)
{
    const int32_t result = SendSetRequest(request);
    request.area = keyArea;
    GramFunctionRequest copy = request;
    NotifyAfterSet(copy);
    if (copy.GetValue16() == 0) {
        SendGramRequestFallback(request);
    }
    return result;
}

template <typename T>
int32_t SetWidgetValue(const GramFunctionKey& key, uint32_t valueType, T value)
{
    GramFunctionRequest request = MakeGramRequest(key, valueType, true);
    std::memcpy(request.value, &value, sizeof(T));
    return SendWidgetSet(request, key.area);
}

} // namespace

void SetRequesterId(uint32_t id)
{
    widgetRequesterId.store(id);
}

void SetGramHandler(GramHandler handler)
{
    widgetRequestHandler.store(handler);
}

void SetPostHook(GramPostHook hook)
{
    widgetRequestPostHook.store(hook);
}

void SetNotifyHook(GramNotifyHook hook)
{
    widgetRequestNotifyHook.store(hook);
}

int32_t CallGramHandler(GramFunctionRequest& request)
{
    const GramHandler handler = widgetRequestHandler.load();
    if (IsNoWidgetRequestKey(request) || handler == nullptr) {
        return 0;
    }
    return handler(request);
}

int32_t CallGramHandlerDirect(GramFunctionRequest& request)
{
    return CallGramHandler(request);
}

GramFunctionRequest MakeGramRequest(const GramFunctionKey& key, uint32_t valueType, bool isSet)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = valueType;
    request.operation = isSet ? kOperationSet : kOperationGet;
    request.area = key.area;
    request.keyWord = static_cast<uint32_t>(key.firstIndex);
    request.function = static_cast<uint32_t>(key.function);
    request.index = static_cast<uint32_t>(key.secondIndex);
    return request;
}

uint16_t GetGramShortValue(const GramFunctionKey& key)
{
    uint16_t value = 0;
    return GetGramShort(key, &value) != 0 ? value : 0;
}

int32_t GetGramShort(const GramFunctionKey& key, uint16_t* value)
{
    return ReadWidgetValue(key, kValueType16, CallGramHandler, value);
}

int32_t GetGramInt(const GramFunctionKey& key, int32_t* value)
{
    return ReadWidgetValue(key, kValueType32, CallGramHandler, value);
}

int32_t GetGramFloat(const GramFunctionKey& key, float* value)
{
    return ReadWidgetValue(key, kValueTypeFloat, CallGramHandler, value);
}

int32_t GetGramDouble(const GramFunctionKey& key, double* value)
{
    return ReadWidgetValue(key, kValueTypeDouble, CallGramHandler, value);
}

int32_t GetGramIntPair(const GramFunctionKey& key, int32_t* first, int32_t* second)
{
    return ReadWidgetPair(key, CallGramHandler, first, second);
}

int32_t GetGramText(const GramFunctionKey& key, char* buffer, size_t size)
{
    return ReadWidgetText(key, CallGramHandler, buffer, size);
}

int32_t QueryGramShort(const GramFunctionKey& key, uint16_t* value)
{
    return ReadWidgetValue(key, kValueType16, CallGramHandlerDirect, value);
}

int32_t QueryGramInt(const GramFunctionKey& key, int32_t* value)
{
    return ReadWidgetValue(key, kValueType32, CallGramHandlerDirect, value);
}

int32_t QueryGramFloat(const GramFunctionKey& key, float* value)
{
    return ReadWidgetValue(key, kValueTypeFloat, CallGramHandlerDirect, value);
}

int32_t QueryGramDouble(const GramFunctionKey& key, double* value)
{
    return ReadWidgetValue(key, kValueTypeDouble, CallGramHandlerDirect, value);
}

int32_t QueryGramIntPair(const GramFunctionKey& key, int32_t* first, int32_t* second)
{
    return ReadWidgetPair(key, CallGramHandlerDirect, first, second);
}

int32_t QueryGramText(const GramFunctionKey& key, char* buffer, size_t size)
{
    return ReadWidgetText(key, CallGramHandlerDirect, buffer, size);
}

int32_t SetGramShort(const GramFunctionKey& key, uint16_t value)
{
    return SetWidgetValue(key, kValueType16, value);
}

int32_t SetGramShortValue(const GramFunctionKey& key, uint16_t value)
{
    return SetGramShort(key, value);
}

int32_t SetGramShortPreset(const ActionRecord& action)
{
    const GramFunctionKey key{action.area, action.function, action.firstIndex, action.secondIndex};
    return SetGramShort(key, static_cast<uint16_t>(action.value));
}

int32_t ExecuteGramFunction(const GramFunctionKey& key)
{
    return SetGramShort(key, 0);
}

int32_t SetGramInt(const GramFunctionKey& key, int32_t value)
{
    return SetWidgetValue(key, kValueType32, value);
}

int32_t StepGramInt(const GramFunctionKey& key, int32_t step)
{
    const GramFunctionKey relative{key.area | kAreaRelativeFlag, key.function, key.firstIndex, key.secondIndex};
    GramFunctionRequest request = MakeGramRequest(relative, kValueType32, true);
    request.SetValue32(static_cast<uint32_t>(step));
    return SendWidgetSet(request, key.area & ~kAreaRelativeFlag);
}

int32_t SetGramFloat(const GramFunctionKey& key, float value)
{
    return SetWidgetValue(key, kValueTypeFloat, value);
}

int32_t SetGramFloatValue(const GramFunctionKey& key, float value)
{
    return SetGramFloat(key, value);
}

int32_t SetGramDouble(const GramFunctionKey& key, double value)
{
    return SetWidgetValue(key, kValueTypeDouble, value);
}

int32_t SetGramDoubleValue(const GramFunctionKey& key, double value)
{
    return SetGramDouble(key, value);
}

int32_t SetGramIntPair(const GramFunctionKey& key, int32_t first, int32_t second)
{
    GramFunctionRequest request = MakeGramRequest(key, kValueTypePair, true);
    std::memcpy(request.value, &first, sizeof first);
    std::memcpy(request.value + sizeof first, &second, sizeof second);
    return SendWidgetSet(request, key.area);
}

int32_t SetGramIntPairValue(const GramFunctionKey& key, int32_t first, int32_t second)
{
    return SetGramIntPair(key, first, second);
}

int32_t SetGramText(const GramFunctionKey& key, const char* text)
{
    GramFunctionRequest request = MakeGramRequest(key, kValueTypeText, true);
    request.SetValuePointer(text);
    return SendWidgetSet(request, key.area);
}

int32_t PostSetRequest(GramFunctionRequest& request)
{
    request.requester = widgetRequesterId.load();
    if (IsNoWidgetRequestKey(request)) {
        return 0;
    }
    if ((request.area & kAreaRelativeFlag) != 0) {
        const GramFunctionKey current{request.area & ~kAreaRelativeFlag, static_cast<int32_t>(request.function),
                                      static_cast<int32_t>(request.keyWord), static_cast<int32_t>(request.index)};
        int32_t value = 0;
        GetGramInt(current, &value);
        request.SetValue32(static_cast<uint32_t>(value) + request.GetValue32());
        request.area &= ~kAreaRelativeFlag;
    }
    const GramPostHook hook = widgetRequestPostHook.load();
    const int32_t result = hook != nullptr ? hook(request) : 0;
    widgetRequestSetPending.store(1);
    return result;
}

int32_t SendSetRequest(GramFunctionRequest& request)
{
    if (IsNoWidgetRequestKey(request)) {
        return 0;
    }
    return PostSetRequest(request);
}

int32_t NotifyAfterSet(GramFunctionRequest& copy)
{
    if (IsNoWidgetRequestKey(copy)) {
        return 1;
    }
    if (widgetRequestSetPending.load() == 0) {
        copy.SetValue16(0);
        return 1;
    }
    copy.requester = widgetRequesterId.load();
    const GramNotifyHook hook = widgetRequestNotifyHook.load();
    return hook != nullptr ? hook(copy) : 0;
}

uint8_t IsSetPending()
{
    return widgetRequestSetPending.load();
}

void ClearSetPending()
{
    widgetRequestSetPending.store(0);
}

int32_t SendGramRequestFallback(GramFunctionRequest request)
{
    static_cast<void>(request);
    return 0;
}

void OnUnhandledKey(UiEvent event)
{
    static_cast<void>(event);
}
