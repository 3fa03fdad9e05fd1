// The registry of device drivers by name. A device handle is its slot number.
// One lock guards the table scans and the open/write flags; driver functions are
// always called without it, so a driver may itself call into the kernel.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

// One slot of the table. The id is 0 until a registration stores the slot number in it, and the
// name stays empty for a slot filled only by number, which OsFindDevice then skips.
struct DeviceRecord {
    std::atomic<int32_t> id{0};
    char name[kOsNameSize]{};
    OsDeviceOpen open = nullptr;
    OsDeviceRead read = nullptr;
    OsDeviceWrite write = nullptr;
    OsDeviceControl control = nullptr;
    OsDeviceClose close = nullptr;
    bool isOpen = false;
    bool openForWrite = false;
    // True while a first open is inside the driver's open function, so that a
    // second opener is refused as if the device were open already.
    bool opening = false;
    // Shared by reads and writes. Registration resets it, a seek sets it and transfers advance it;
    // opening and closing leave it as it was.
    int32_t position = 0;
};

// Allocated once and never freed or moved, so a record pointer obtained under the lock can still
// be used after the lock was dropped for a driver call.
std::unique_ptr<DeviceRecord[]> devices;
std::mutex devicesMutex;

// The record of a slot inside the table, or null; the lock is held.
DeviceRecord* RecordAt(int32_t slot)
{
    // A table not yet allocated is treated like a bad slot, so callers answer their own error code
    // instead of reading through null.
    if (devices == nullptr || slot < 0 || slot >= kOsDeviceTableSize) {
        return nullptr;
    }
    return &devices[slot];
}

// The lock is held and the slot is valid.
void RegisterDeviceAt(DeviceRecord& device, int32_t slot, OsDeviceOpen open, OsDeviceRead read, OsDeviceWrite write,
                      OsDeviceControl control, OsDeviceClose close)
{
    // The name is not touched here: OsRegisterDevice fills it in beforehand, while
    // OsRegisterDeviceAt leaves the slot's present name in place.
    device.id.store(slot);
    device.open = open;
    device.read = read;
    device.write = write;
    device.control = control;
    device.close = close;
    device.isOpen = false;
    device.openForWrite = false;
    device.position = 0;
}

// Calls the device's read or write function at the current position without the
// lock, then advances the position by a positive count. `refusal` (called with
// the lock held and the record or null) gives the code of a device that may not
// transfer, or 0.
template <typename Function, typename Data, typename Refusal>
int32_t TransferThroughDevice(int32_t handle, Function DeviceRecord::*function, Data data, int32_t length,
                              Refusal refusal)
{
    DeviceRecord* device = nullptr;
    Function call = nullptr;
    int32_t position = 0;
    {
        std::lock_guard lock(devicesMutex);
        device = RecordAt(handle);
        const int32_t refused = refusal(device);
        if (refused != kOsOk) {
            return refused;
        }
        // Function and position are copied while the lock is held, so an OsUnregisterDevice that
        // clears the field meanwhile cannot turn the call below into a call through null.
        call = device->*function;
        position = device->position;
    }
    const int32_t count = call(position, data, length);
    // With the position at 100, a count of 20 moves it to 120; zero or a negative code goes back
    // to the caller and leaves the position alone.
    if (count > 0) {
        std::lock_guard lock(devicesMutex);
        // Added to the present value, not to the copy taken earlier, so a seek made during the
        // driver call is kept and then advanced.
        device->position += count;
    }
    return count;
}

} // namespace

bool InitDeviceTable()
{
    std::lock_guard lock(devicesMutex);
    // A repeated call keeps the existing table and its registrations. The non-throwing allocation
    // turns lack of memory into a false answer.
    if (devices == nullptr) {
        devices.reset(new (std::nothrow) DeviceRecord[kOsDeviceTableSize]);
    }
    return devices != nullptr;
}

} // namespace lumidoc::kernel

using namespace lumidoc;
using kernel::DeviceRecord;

int32_t OsFindFreeDeviceId()
{
    // The answer is only a snapshot: the lock is dropped on return, so another thread may register
    // in that slot first. OsRegisterDevice does its own search for this reason.
    std::lock_guard lock(kernel::devicesMutex);
    return kernel::FindFreeId(kernel::devices.get(), kOsDeviceTableSize);
}

int32_t OsRegisterDevice(const char* name, OsDeviceOpen open, OsDeviceRead read,
                         OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close)
{
    std::lock_guard lock(kernel::devicesMutex);
    // Search and filling happen under one lock, so two threads registering at once cannot get the
    // same slot.
    const int32_t slot = kernel::FindFreeId(kernel::devices.get(), kOsDeviceTableSize);
    if (slot < 1) {
        return kOsErrDeviceRegister;
    }
    DeviceRecord& device = kernel::devices[slot];
    kernel::CopyObjectName(device.name, name);
    kernel::RegisterDeviceAt(device, slot, open, read, write, control, close);
    return kOsOk;
}

int32_t OsRegisterDeviceAt(int32_t slot, OsDeviceOpen open, OsDeviceRead read,
                           OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close)
{
    std::lock_guard lock(kernel::devicesMutex);
    DeviceRecord* device = kernel::RecordAt(slot);
    if (device == nullptr) {
        return kOsErrDeviceRegister;
    }
    // Whatever the slot held is replaced without a check for use, and its open flags and position
    // start afresh.
    kernel::RegisterDeviceAt(*device, slot, open, read, write, control, close);
    return kOsOk;
}

int32_t OsUnregisterDevice(int32_t slot)
{
    std::lock_guard lock(kernel::devicesMutex);
    DeviceRecord* device = kernel::RecordAt(slot);
    if (device == nullptr) {
        return kOsErrDeviceUnregister;
    }
    // Id and name stay: the slot remains taken and the name findable.
    device->open = nullptr;
    // With the functions and flags cleared, a later open answers kOsErrDeviceOpen and transfers
    // are refused. A driver call already under way runs on, since it works from its own copy of
    // the pointer.
    device->read = nullptr;
    device->write = nullptr;
    device->control = nullptr;
    device->close = nullptr;
    device->isOpen = false;
    device->openForWrite = false;
    return kOsOk;
}

int32_t OsFindDevice(const char* name)
{
    // Checked first because the scan below indexes the table without a null test.
    if (!kernel::IsKernelReady()) {
        return kOsErrNoFreeId;
    }
    if (name == nullptr) {
        return kOsErrDeviceNotFound;
    }
    std::lock_guard lock(kernel::devicesMutex);
    for (int32_t slot = 1; slot < kOsDeviceTableSize; ++slot) {
        const char* stored = kernel::devices[slot].name;
        // Registration accepts a name twice; the lowest slot is then the one found. Empty names
        // are passed over, so searching for an empty string finds nothing.
        if (stored[0] != '\0' && std::strcmp(stored, name) == 0) {
            return slot;
        }
    }
    return kOsErrDeviceNotFound;
}

int32_t OsOpenDevice(const char* name, const char* mode)
{
    const int32_t slot = OsFindDevice(name);
    // Any failure of the search, including a kernel that is not ready, is told as
    // kOsErrDeviceNotFound.
    return slot > 0 ? OsOpenDeviceAt(slot, mode) : kOsErrDeviceNotFound;
}

// Opens in three steps: claim the device under the lock, call the driver without it, then record
// the outcome under the lock again. The handle answered is the slot number, so callers that share
// a device share its position too.
int32_t OsOpenDeviceAt(int32_t slot, const char* mode)
{
    // A null mode becomes an empty text, so the first character can be read and the driver gets a
    // valid string.
    const char* const modeText = mode != nullptr ? mode : "";
    // Only the first character counts: "wb" opens for writing, while "r" or an empty text does
    // not. Append mode may join a device that is already open, but does not set the write flag
    // itself.
    const bool append = modeText[0] == 'a';
    const bool forWrite = modeText[0] == 'w';
    DeviceRecord* device = nullptr;
    OsDeviceOpen open = nullptr;
    bool claimed = false;
    {
        std::lock_guard lock(kernel::devicesMutex);
        device = kernel::RecordAt(slot);
        if (device == nullptr) {
            return kOsErrDeviceHandle;
        }
        const bool busy = device->isOpen || device->opening;
        if (busy && !append) {
            return kOsErrDeviceHandle;
        }
        // Write mode comes this far only on a device that is not busy, so the second test concerns
        // a write flag left over from an earlier opening.
        if (device->open == nullptr || (device->openForWrite && forWrite)) {
            return kOsErrDeviceOpen;
        }
        open = device->open;
        // Only the caller that found the device idle owns the opening mark. An append opener
        // joining it must not clear the mark while the first is still in the driver.
        claimed = !busy;
        if (claimed) {
            device->opening = true;
        }
    }
    const int32_t result = open(modeText);
    std::lock_guard lock(kernel::devicesMutex);
    if (claimed) {
        device->opening = false;
    }
    // Tested after the mark is cleared, so a failed first open leaves the device free for another
    // try.
    if (result < 0) {
        return result;
    }
    device->isOpen = true;
    // An append opener joining a device open for writing must not take the write permission away,
    // hence the OR.
    device->openForWrite = device->openForWrite || forWrite;
    return slot;
}

int32_t OsReadDevice(int32_t handle, void* buffer, int32_t length)
{
    return kernel::TransferThroughDevice(handle, &DeviceRecord::read, buffer, length,
                                         [](const DeviceRecord* device) -> int32_t {
                                             // A bad or closed handle answers kOsErrDeviceHandle,
                                             // a driver without a read function kOsErrDeviceRead.
                                             // The open mode is not looked at, so a device opened
                                             // for writing can be read as well.
                                             if (device == nullptr || !device->isOpen) {
                                                 return kOsErrDeviceHandle;
                                             }
                                             return device->read == nullptr ? kOsErrDeviceRead : kOsOk;
                                         });
}

int32_t OsWriteDevice(int32_t handle, const void* data, int32_t length)
{
    return kernel::TransferThroughDevice(handle, &DeviceRecord::write, data, length,
                                         [](const DeviceRecord* device) -> int32_t {
                                             // Unlike reading, every refusal gives the same code:
                                             // bad slot, closed device, not opened for writing, or
                                             // no write function.
                                             const bool writable = device != nullptr && device->isOpen &&
                                                                   device->openForWrite && device->write != nullptr;
                                             return writable ? kOsOk : kOsErrDeviceWrite;
                                         });
}

int32_t OsIoctlDevice(int32_t handle, int32_t command, void* arguments)
{
    OsDeviceControl control = nullptr;
    {
        std::lock_guard lock(kernel::devicesMutex);
        DeviceRecord* device = kernel::RecordAt(handle);
        if (device == nullptr) {
            // A slot outside the table gives the same code as a driver without a control function;
            // only a closed device answers kOsErrDeviceHandle.
            return kOsErrDeviceControl;
        }
        if (!device->isOpen) {
            return kOsErrDeviceHandle;
        }
        if (device->control == nullptr) {
            return kOsErrDeviceControl;
        }
        // Copied under the lock and called after it is released, as for transfers; the driver's
        // answer is passed on unchanged.
        control = device->control;
    }
    return control(command, arguments);
}

int32_t OsSeekDevice(int32_t handle, int32_t position)
{
    std::lock_guard lock(kernel::devicesMutex);
    DeviceRecord* device = kernel::RecordAt(handle);
    if (device == nullptr || !device->isOpen) {
        return kOsErrDeviceHandle;
    }
    // Stored without a range check; the driver receives it with the next read or write.
    device->position = position;
    return kOsOk;
}

int32_t OsCloseDevice(int32_t handle)
{
    DeviceRecord* device = nullptr;
    OsDeviceClose close = nullptr;
    {
        std::lock_guard lock(kernel::devicesMutex);
        device = kernel::RecordAt(handle);
        // Closing twice is refused here, so the driver's close function does not run again for a
        // device already marked closed.
        if (device == nullptr || !device->isOpen) {
            return kOsErrDeviceClose;
        }
        if (device->close == nullptr) {
            // The write flag stays set: a later open for writing is refused.
            device->isOpen = false;
            return kOsErrDeviceClose;
        }
        close = device->close;
    }
    // The device still counts as open during this call, so a new opener other than append is
    // refused until the driver has finished.
    const int32_t result = close();
    std::lock_guard lock(kernel::devicesMutex);
    // Openings are not counted: one close ends the open state for all who share the handle, even
    // when the driver answers an error.
    device->isOpen = false;
    device->openForWrite = false;
    return result;
}
