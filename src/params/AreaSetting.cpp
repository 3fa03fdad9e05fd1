#include "params/AreaSetting.h"

#include "params/AbstractFunctionGram.h"
#include "params/Gram.h"
#include "params/GramFunctionRequest.h"

uint16_t ReadAreaWord(const CGram& gram, int32_t area, uint16_t function)
{
    // Another task may dispatch on the container meanwhile.
    const auto lock = gram.LockGuard();
    CAbstractFunctionGram* areaGram = gram.GetAreaGram(area);
    if (areaGram == nullptr) {
        return 0;
    }
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = kValueType16;
    request.operation = kOperationGet;
    request.area = area;
    request.function = function;
    areaGram->Dispatch(&request);
    return request.GetValue16();
}
