/*
 * Runs the four registrations one after another in array order, going on to the next whatever the
 * previous one answered.
 */
#include "platform/drivers/InstrumentDrivers.h"

#include "platform/kernel/Kernel.h"

int32_t InitInstrumentDrivers()
{
    static constexpr OsInitFunction kRegistrations[] = {
        RegisterFuncDriver,
        RegisterOpmDriver,
        RegisterEepromDriver,
        RegisterInboundDriver,
    };
    int32_t result = 0;
    for (const OsInitFunction registration : kRegistrations) {
        result = registration();
    }
    return result;
}
