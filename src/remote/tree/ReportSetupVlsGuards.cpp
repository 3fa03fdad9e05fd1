#include "remote/tree/ReportSetupVlsGuards.h"

#include "params/GramAreaId.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/MenuFunction.h"
#include "remote/core/RemoteRequests.h"

namespace {

constexpr int kVlsGuardRefused = 221;

} // namespace

int ActiveSetup::IsActive(int)
{
    return 0;
}

int ActiveVls::IsActive(int)
{
    uint16_t fitted = 0;
    RemoteGetGramShort(RequestExecutor(), kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightFitted,
                       &fitted);
    if (fitted == 0) {
        return kVlsGuardRefused;
    }
    uint16_t function = 0;
    const int read = RemoteGetGramShort(RequestExecutor(), kAreaMenu, MenuFunction::InstrumentFunction, &function);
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
