/*
 * Turns a gram function key into a read request and passes it to the one installed handler. Both
 * getters build the request the same way, send it through CallGramHandler and differ in where the
 * answer lands: in the request itself for a 16-bit value, in a local text buffer for a text.
 */
#include "menus/WidgetRequests.h"

#include "widgets/WidgetDrawingSupport.h"

#include <array>
#include <atomic>

namespace {

std::atomic<GramHandler> widgetRequestHandler{nullptr};

GramFunctionRequest MakeWidgetReadRequest(const GramFunctionKey& key, uint32_t valueType)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = valueType;
    request.operation = kOperationGet;
    request.area = key.area;
    // The first index travels as the key word and the second as the index.
    request.keyWord = static_cast<uint32_t>(key.firstIndex);
    request.function = static_cast<uint32_t>(key.function);
    request.index = static_cast<uint32_t>(key.secondIndex);
    return request;
}

} // namespace

void SetGramHandler(GramHandler handler)
{
    widgetRequestHandler.store(handler);
}

int32_t CallGramHandler(GramFunctionRequest& request)
{
    const GramHandler handler = widgetRequestHandler.load();
    // The function is unsigned in the request, so it is cast back before the test for -1.
    if (request.area == -1 || static_cast<int32_t>(request.function) == -1 || handler == nullptr) {
        return 0;
    }
    return handler(request);
}

uint16_t GetGramShortValue(const GramFunctionKey& key)
{
    GramFunctionRequest request = MakeWidgetReadRequest(key, kValueType16);
    if ((CallGramHandler(request) & 0xFFFF) != 0) {
        return 0;
    }
    return request.GetValue16();
}

int32_t GetGramText(const GramFunctionKey& key, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // The handler fills the text field it serves; the copy to the caller is bounded.
    std::array<char, kWidgetTextBytes> text{};
    GramFunctionRequest request = MakeWidgetReadRequest(key, kValueTypeText);
    request.SetValuePointer(text.data());
    // CallGramHandler also returns 0 when it calls nothing; the text is then still all zero, and
    // the caller gets an empty text with result 1.
    if (CallGramHandler(request) != 0) {
        buffer[0] = '\0';
        return 0;
    }
    text.back() = '\0';
    CopyWidgetText(buffer, size, text.data());
    return 1;
}
