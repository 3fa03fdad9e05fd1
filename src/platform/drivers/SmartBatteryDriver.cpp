/*
 * Gates the battery at open time and then serves register reads with constants. A caller opens
 * with no mode text, stores 1 with ioctl 5, and can from then on open with a mode such as "r"; the
 * ioctls themselves do not check the access word.
 */
#include "platform/drivers/SmartBatteryDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kRelativeStateOfCharge = 13;
constexpr int32_t kRunTimeToEmpty = 17;

// 1 lets opens with a mode text through (register reads allowed).
std::atomic<int32_t> accessWord{0};

int32_t SmartBatteryOpen(const char* mode)
{
    const bool emptyMode = mode == nullptr || mode[0] == '\0';
    return emptyMode || accessWord.load() == 1 ? 0 : -1;
}

// Stores the value through the address in words index and index + 1.
int32_t StoreThrough(void* block, int index, int32_t value)
{
    auto* target = static_cast<int32_t*>(drv::BlockAddress(block, index));
    if (target == nullptr) {
        return -1;
    }
    *target = value;
    return 0;
}

} // namespace

int32_t SmartBatteryDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    // Word 0 names the register, and words 1 and 2 hold the address that receives the result.
    case 1:
        switch (drv::BlockWord(block, 0)) {
        case kRelativeStateOfCharge:
            return StoreThrough(block, 1, 100);
        case kRunTimeToEmpty:
            return StoreThrough(block, 1, 900);
        default:
            return -1;
        }
    // Ioctl 4 writes through an address in words 0 and 1, whereas ioctl 5 takes the value itself
    // from word 0.
    case 4:
        return StoreThrough(block, 0, accessWord.load());
    case 5:
        accessWord.store(drv::BlockWord(block, 0));
        return 0;
    default: // 2 and 3: block reads are not supported
        return -1;
    }
}

int32_t RegisterSbsDriver()
{
    return OsRegisterDevice("SBS_DRV", SmartBatteryOpen, drv::ReadNothing, drv::WriteNothing,
                            SmartBatteryDriverIoctl, drv::CloseNothing);
}
