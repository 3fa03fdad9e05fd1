#include "remote/tree/RemoteDirectReads.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/RemoteInstrumentServices.h"

namespace {

GramFunctionRequest RemoteDirectGetRequest(int32_t area, uint32_t function, uint32_t index)
{
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = value_code::kInt32;
    request.operation = kOperationGet;
    request.area = area;
    request.function = function;
    request.index = index;
    return request;
}

} // namespace

int32_t ReadSyncInt32(int32_t area, uint32_t function, uint32_t index, int32_t fallback)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return fallback;
    }
    GramFunctionRequest request = RemoteDirectGetRequest(area, function, index);
    services->DispatchOnSyncSettings(request);
    return static_cast<int32_t>(request.GetValue32());
}

int32_t ReadAcqInt32(int32_t area, uint32_t function, int32_t fallback)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return fallback;
    }
    GramFunctionRequest request = RemoteDirectGetRequest(area, function, 0);
    services->DispatchOnAcqSettings(request);
    return static_cast<int32_t>(request.GetValue32());
}
