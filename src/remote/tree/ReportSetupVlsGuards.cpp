#include "remote/tree/ReportSetupVlsGuards.h"

#include "params/GramAreaId.h"
#include "remote/core/RemoteRequests.h"

namespace {

constexpr uint32_t kVlsGuardFitted = 10;
constexpr uint32_t kVlsGuardMenuFunction = 21;
constexpr int kVlsGuardRefused = 221;

} // namespace

int ActiveSetup::IsActive(int)
{
    return 0;
}

int ActiveVls::IsActive(int)
{
    uint16_t fitted = 0;
    RemoteGetGramShort(RequestExecutor(), kAreaCalibratePowerMeter, kVlsGuardFitted, &fitted);
    if (fitted == 0) {
        return kVlsGuardRefused;
    }
    uint16_t function = 0;
    const int read = RemoteGetGramShort(RequestExecutor(), kAreaMenu, kVlsGuardMenuFunction, &function);
    switch (function) {
    case 0:
    case 9:
        return kVlsGuardRefused;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
        return 0;
    default:
        return read;
    }
}
