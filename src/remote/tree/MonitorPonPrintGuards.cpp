#include "remote/tree/MonitorPonPrintGuards.h"

#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/RemoteRequests.h"
#include "remote/tree/PowerMeterCommandExecutors.h"

namespace {

constexpr uint16_t kMonitorGuardOpcFunction = 2;
constexpr uint16_t kPonGuardUpstream = 0;
constexpr uint16_t kPonGuardDownstream = 1;
constexpr int kMonitorPonPrintRefused = 221;

} // namespace

int ActivePowerMonitor::IsActive(int)
{
    uint16_t function = 0;
    const int read = ReadPowerGuardWord(kAreaMenu, MenuFunction::InstrumentFunction, function);
    if (function == kMonitorGuardOpcFunction) {
        return read;
    }
    return RemoteSetGramShort(g_powerGuardExecutor, kAreaMenu, MenuFunction::InstrumentFunction,
                              kMonitorGuardOpcFunction);
}

int ActivePonM1310::IsActive(int)
{
    uint16_t direction = 0;
    const int read = ReadPowerGuardWord(kAreaPowerMeter, PowerMeterFunction::PonDirection, direction);
    return direction == kPonGuardUpstream ? read : kMonitorPonPrintRefused;
}

int ActivePonM1490::IsActive(int)
{
    uint16_t direction = 0;
    const int read = ReadPowerGuardWord(kAreaPowerMeter, PowerMeterFunction::PonDirection, direction);
    return direction == kPonGuardDownstream ? read : kMonitorPonPrintRefused;
}

int ActivePrint::IsActive(int)
{
    uint16_t function = 0;
    const int read = RemoteGetGramShort(RequestExecutor(), kAreaMenu, MenuFunction::InstrumentFunction, &function);
    const CInstrumentStatus& status = GetInstrumentStatus();
    switch (function) {
    case 1:
    case 9:
        return CheckStatus(1, status.IsRealtimeRunning() || status.IsAveragingRunning()
                                  || status.IsFileAccessOrOperationPending() || status.IsPrinting());
    case 12:
        return CheckStatus(12, status.IsNetworkBusy());
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        return 0;
    default:
        return read;
    }
}
