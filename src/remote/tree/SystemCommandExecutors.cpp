#include "remote/tree/SystemCommandExecutors.h"

#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"

std::atomic<int32_t>& VersionUpState()
{
    static std::atomic<int32_t> state{0};
    return state;
}

int cCommSystNoEffectExecOnly::Execute(const ParameterRecord*, ParsedUnit&)
{
    return 0;
}

// The power-off road answers at once; the power-off task ends the connection
// with the process.
int cCommSystRebExecOnly::Execute(const ParameterRecord*, ParsedUnit&)
{
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->RequestReboot();
    }
    return 0;
}

int cCommSystShutExecOnly::Execute(const ParameterRecord*, ParsedUnit&)
{
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->RequestShutdown();
    }
    return 0;
}

// Success whatever the save reports.
int cCommSystSaveExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->SaveStateForPowerOff();
    }
    return 0;
}

int cCommSystVersOpenExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    state_.store(1);
    return 0;
}

int cCommSystVersOkQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyNumber(record, message, 1);
}
