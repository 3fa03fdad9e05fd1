#include "screens/display/AreaFunctionRead.h"

#include "params/AbstractFunctionGram.h"
#include "params/Gram.h"
#include "params/GramFunctionRequest.h"

int32_t ReadGramAreaFunction(const CGram& gram, int32_t area, uint16_t function, uint16_t index, bool wide)
{
    CAbstractFunctionGram* const areaGram = gram.GetAreaGram(area);
    if (areaGram == nullptr) {
        return 0;
    }
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = wide ? kValueType32 : kValueType16;
    request.operation = kOperationGet;
    request.area = area;
    request.function = function;
    request.index = index;
    if (areaGram->Dispatch(&request) != 0) {
        return 0;
    }
    return wide ? static_cast<int32_t>(request.GetValue32()) : static_cast<int32_t>(request.GetValue16());
}
