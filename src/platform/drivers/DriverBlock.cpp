/*
 * Converts between host values and the big-endian argument blocks, and supplies the small pieces
 * that drivers share. Addresses are built from two words, and the routine templates in the header
 * rest on those address functions. The handler functions store and call routines through the
 * kernel's interrupt table, and the do-nothing entries let RegisterControlDriver register a driver
 * that supplies only a control entry.
 */
#include "platform/drivers/DriverBlock.h"

namespace lumidoc::drivers {
namespace {

constexpr int kWordBytes = 4;

const uint8_t* WordAt(const void* block, int index)
{
    // Word 3 starts at byte 12. The index is not checked against the block's size, so the caller
    // must supply a block long enough.
    return static_cast<const uint8_t*>(block) + index * kWordBytes;
}

uint8_t* WordAt(void* block, int index)
{
    return static_cast<uint8_t*>(block) + index * kWordBytes;
}

} // namespace

int32_t BlockWord(const void* block, int index)
{
    if (block == nullptr) {
        return 0;
    }
    uint32_t value = 0;
    OsReadBE32(WordAt(block, index), &value);
    return static_cast<int32_t>(value);
}

void SetBlockWord(void* block, int index, int32_t value)
{
    if (block != nullptr) {
        OsWriteBE32(value, WordAt(block, index));
    }
}

void* BlockAddress(const void* block, int index)
{
    // Both halves pass through uint32_t before widening. A low word of 0x80000000 would otherwise
    // be sign-extended to 0xFFFFFFFF80000000 and overwrite the high half in the OR.
    const uint64_t high = static_cast<uint32_t>(BlockWord(block, index));
    const uint64_t low = static_cast<uint32_t>(BlockWord(block, index + 1));
    return reinterpret_cast<void*>(static_cast<uintptr_t>(high << 32 | low));
}

void SetBlockAddress(void* block, int index, const void* address)
{
    const uint64_t value = reinterpret_cast<uintptr_t>(address);
    if (block != nullptr) {
        OsWriteBEU32(static_cast<uint32_t>(value >> 32), WordAt(block, index));
        OsWriteBEU32(static_cast<uint32_t>(value), WordAt(block, index + 1));
    }
}

int32_t AttachInterruptHandler(int32_t entry, int32_t level, InterruptHandler handler)
{
    return OsAttachInterrupt(entry, level, reinterpret_cast<void*>(handler));
}

bool CallInterruptHandler(int32_t entry, int32_t argument)
{
    const auto handler = reinterpret_cast<InterruptHandler>(OsGetInterruptData(entry));
    if (handler == nullptr) {
        return false;
    }
    handler(argument);
    return true;
}

void CallStoredRoutine(const std::atomic<DriverRoutine>& routine, int32_t value)
{
    // The pointer is loaded once, so the null test and the call use the same routine even if
    // another thread replaces it in between.
    if (const DriverRoutine stored = routine.load(); stored != nullptr) {
        stored(value);
    }
}

int32_t OpenNothing(const char* /*mode*/)
{
    return 0;
}

int32_t ReadNothing(int32_t /*position*/, void* /*buffer*/, int32_t /*length*/)
{
    return 0;
}

int32_t WriteNothing(int32_t /*position*/, const void* /*data*/, int32_t /*length*/)
{
    return 0;
}

int32_t CloseNothing()
{
    return 0;
}

int32_t RegisterControlDriver(const char* name, OsDeviceControl control)
{
    return OsRegisterDevice(name, OpenNothing, ReadNothing, WriteNothing, control, CloseNothing);
}

int32_t ForwardToDriver(const char* name, const char* mode, int32_t command, void* block)
{
    const int32_t handle = OsOpenDevice(name, mode);
    OsIoctlDevice(handle, command, block);
    OsCloseDevice(handle);
    // The handle is already closed here, so it tells the caller only whether the open succeeded
    // and cannot be used for further calls.
    return handle;
}

} // namespace lumidoc::drivers
