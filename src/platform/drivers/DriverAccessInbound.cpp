#include "platform/drivers/DriverAccessInbound.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/InboundLink.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/kernel/Kernel.h"

#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kInboundName = "INBOUND_DRV";

std::mutex inboundOpenMutex;

} // namespace

int32_t InboundDrvSetReceiveHandler(InboundReceiveRoutine routine, int32_t timeout)
{
    uint8_t block[12]{};
    drv::SetBlockRoutine(block, 0, routine);
    drv::SetBlockWord(block, 2, timeout);
    return drv::DriverChecked(kInboundName, "w", kInboundIoctlSetReceiver, block);
}

int32_t InboundDrvSend(const void* data, int32_t length, int32_t third)
{
    uint8_t block[16]{};
    drv::SetBlockAddress(block, 0, data);
    drv::SetBlockWord(block, 2, length);
    drv::SetBlockWord(block, 3, third);
    return drv::DriverChecked(kInboundName, "r", kInboundIoctlSend, block);
}

int32_t InboundDrvOpenLink(int32_t type)
{
    std::lock_guard lock(inboundOpenMutex);
    // The driver keeps the link's state, so that its close (ioctl 38) makes
    // the link ready for the next open.
    if (InboundLinkIsOpen()) {
        return -1;
    }
    // Registered once: a link that keeps failing to start must not fill the
    // device table with entries of the same name.
    if (OsFindDevice(kInboundName) < 1 && RegisterInboundDriver() != 0) {
        return -1;
    }
    drv::DriverSession session(kInboundName, "w");
    if (!session.IsOpen()) {
        return -1;
    }
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, type);
    const int32_t answer = session.Control(kInboundIoctlStart, block);
    session.Close();
    return answer < 0 ? -1 : 0;
}
