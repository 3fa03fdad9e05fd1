#pragma once
// The objects a test's own system manager acts on: SYSTEM.INI and PRODUCT.INI
// blocks, a power manager of the test's kind, a network control and a USB
// task object, none of them the process's.

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/UsbDriverDelayExecuteTask.h"
#include "app/state/ProductInformationBlock.h"
#include "app/state/SystemInformationBlock.h"
#include "app/state/SystemManager.h"

namespace lumidoc::app::test {

// Build it after the test's user folder is set: SYSTEM.INI takes its path then.
template <typename Power>
struct OwnSystemManagerObjects {
    SystemManagerParts Parts()
    {
        SystemManagerParts parts;
        parts.system = &system;
        parts.product = &product;
        parts.power = &power;
        parts.network = &network;
        parts.usb = &usb;
        return parts;
    }

    CSystemInformationBlock system;
    CProductInformationBlock product;
    Power power;
    NetworkControl network;
    CTaskOfUsbDriverDelayExecuteTask usb;
};

} // namespace lumidoc::app::test
