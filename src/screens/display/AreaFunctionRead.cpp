/*
 * Builds a get or set request for one function of an area and sends it. A read goes straight to
 * the area's gram under the container's lock, while a run goes through the container's own
 * Dispatch, which returns the answer.
 */
#include "screens/display/AreaFunctionRead.h"

#include "params/AbstractFunctionGram.h"
#include "params/Gram.h"
#include "params/GramFunctionRequest.h"

namespace {

GramFunctionRequest MakeAreaFunctionRequest(int32_t area, uint16_t function, uint16_t index, bool wide,
                                            uint32_t operation)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = wide ? kValueType32 : kValueType16;
    request.operation = operation;
    request.area = area;
    request.function = function;
    request.index = index;
    return request;
}

} // namespace

int32_t ReadGramAreaFunction(const CGram& gram, int32_t area, uint16_t function, uint16_t index, bool wide)
{
    // Under the container's locks: the task that owns it dispatches on it
    // meanwhile.
    const auto lock = gram.LockGuard();
    // The pointer is used while the lock is held and is not kept afterwards.
    CAbstractFunctionGram* const areaGram = gram.GetAreaGram(area);
    if (areaGram == nullptr) {
        return 0;
    }
    GramFunctionRequest request = MakeAreaFunctionRequest(area, function, index, wide, kOperationGet);
    if (areaGram->Dispatch(&request) != 0) {
        return 0;
    }
    // A value of 0 looks the same to the caller as a missing area or a refused request.
    return wide ? static_cast<int32_t>(request.GetValue32()) : static_cast<int32_t>(request.GetValue16());
}

int32_t RunGramAreaFunction(CGram& gram, int32_t area, uint16_t function, int32_t value, bool wide)
{
    GramFunctionRequest request = MakeAreaFunctionRequest(area, function, 0, wide, kOperationSet);
    if (wide) {
        request.SetValue32(static_cast<uint32_t>(value));
    } else {
        // Keeps the low 16 bits: 70000 is sent as 4464 and -1 as 65535.
        request.SetValue16(static_cast<uint16_t>(value));
    }
    return gram.Dispatch(&request);
}
