#include "remote/tree/LightMenuCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/KeyLabelCommandExecutors.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <array>

namespace {

constexpr int kLightMenuConflict = 221;
constexpr uint16_t kKeyEscape = 1;

// Runs the stop request and waits for the status bit; the request's result,
// or 200 when the bit stayed set past the wait limit.
int StopAndWait(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint32_t bit, const char* what)
{
    const int result = RemoteExecuteGramFunction(executor, area, function);
    if (result != 0) {
        return result;
    }
    return WaitStatusBitClear(bit, what) ? 0 : remote_error::kExecutionError;
}

} // namespace

int ActiveLightSource::IsActive(int)
{
    uint16_t portFitted = 0;
    RemoteGetGramShort(RequestExecutor(), kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionSls, &portFitted);
    if (portFitted != 1) {
        return kLightMenuConflict;
    }
    uint16_t function = 0;
    ReadInstrumentFunction(RequestExecutor(), &function);
    return function == kRemoteFunctionLightSource || function == kRemoteFunctionPowerMeter ? 0 : kLightMenuConflict;
}

int cCommLightAbortExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    int result = 0;
    if (status.IsWarmUpRunning()) {
        result = StopAndWait(*this, kAreaAcquisition, AcquisitionFunction::StopWarmUp, 14, "the warm-up to stop");
        if (result != 0) {
            return result;
        }
    }
    if (status.IsOpticalLightSourceOn()) {
        result = StopAndWait(*this, kAreaLightSource, LightSourceFunction::StopLightSource, 39,
                             "the light source to stop");
    }
    return result;
}

int ActiveMenu::IsActive(int)
{
    return 0;
}

int ActiveMenuFunc::IsActive(int argument)
{
    // A query header or a reply walk never changes the function.
    if (argument != 0) {
        return 0;
    }
    const cQXExecuteSequence executor;
    uint16_t function = 0;
    const int result = ReadInstrumentFunction(executor, &function);
    bool busy = false;
    switch (function) {
    case kRemoteFunctionOtdr:
        busy = IsRealtimeRunning() || IsAveragingRunning();
        break;
    case kRemoteFunctionOpc:
        busy = IsPowerMeterZeroSet();
        break;
    case kRemoteFunctionLightSource:
        busy = IsLightSourceRunning();
        break;
    case kRemoteFunctionPowerMeter:
        busy = IsLightSourceRunning() || IsPowerMeterZeroSet();
        break;
    case kRemoteFunctionVisibleLight:
        busy = IsVisibleLightSourceRunning();
        break;
    default:
        break;
    }
    return busy ? kLightMenuConflict : result;
}

int ActiveInOtdrFunction::IsActive(int)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return CheckStatus(kRemoteFunctionOtdr, status.IsFileAccessOrOperationPending() || status.IsPrinting());
}

int cCommMenuErrorClearExecuteOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request;
    InitKeyRequest(request, text.data());
    request.SetValue16(kKeyEscape);
    return SubmitKeyRequest(*this, request, message);
}
