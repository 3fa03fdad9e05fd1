// Stand-in for the inbound link's registration: "INBOUND_DRV" is not
// registered until the inbound link replaces this file with its driver.
#include "platform/drivers/InstrumentDrivers.h"

int32_t RegisterInboundDriver()
{
    return 0;
}
