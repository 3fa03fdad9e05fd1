// Named shared data areas. Each area has eleven handles, each with its own byte
// cursor; a handle word is (area number << 16) | handle index. The area keeps
// its length so that reads and writes through a handle stay inside it. One lock
// guards the table, the handles and the copies made through them; memory handed
// out by OsGetDataAreaPointer is used by the caller without it.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

struct DataAreaHandle {
    int32_t word = 0;
    bool inUse = false;
    int32_t cursor = 0;
};

struct DataAreaRecord {
    char name[kOsNameSize]{};
    DataAreaHandle handles[kOsDataAreaHandles]{};
    std::unique_ptr<uint8_t[]> memory; // null while the area does not exist
    int32_t length = 0;
};

std::unique_ptr<DataAreaRecord[]> areas;
std::mutex areasMutex;

struct HandleRef {
    DataAreaRecord* area = nullptr;
    DataAreaHandle* handle = nullptr;
};

// The area and handle record of a handle word when the word names a handle in
// use of an existing area; both null otherwise. The lock is held.
HandleRef Resolve(int32_t word)
{
    const int32_t number = word >> 16;
    const int32_t index = word & 0xFFFF;
    if (areas == nullptr || number < 1 || number >= kOsDataAreaTableSize ||
        index >= kOsDataAreaHandles) {
        return {};
    }
    DataAreaRecord& area = areas[number];
    DataAreaHandle& handle = area.handles[index];
    if (area.memory == nullptr || !handle.inUse) {
        return {};
    }
    return {&area, &handle};
}

// Runs `copy` on the area bytes at the handle's cursor when `length` bytes fit
// there, then advances the cursor; `failure` when they do not or the handle is bad.
template <typename Copy>
int32_t TransferDataArea(int32_t word, int32_t length, int32_t failure, Copy copy)
{
    std::lock_guard lock(areasMutex);
    const HandleRef ref = Resolve(word);
    if (ref.area == nullptr || length < 0 ||
        int64_t{ref.handle->cursor} + length > int64_t{ref.area->length}) {
        return failure;
    }
    if (length > 0) {
        copy(ref.area->memory.get() + ref.handle->cursor);
    }
    ref.handle->cursor += length;
    return kOsOk;
}

bool NameMatches(const DataAreaRecord& area, const char* name)
{
    return area.name[0] != '\0' && std::strcmp(area.name, name) == 0;
}

} // namespace

bool InitDataAreaTable()
{
    std::lock_guard lock(areasMutex);
    if (areas == nullptr) {
        areas.reset(new (std::nothrow) DataAreaRecord[kOsDataAreaTableSize]);
    }
    return areas != nullptr;
}

} // namespace lumidoc::kernel

using namespace lumidoc;
using kernel::DataAreaRecord;

int32_t OsCreateDataArea(const char* name, int32_t length)
{
    if (!kernel::IsKernelReady()) {
        return kOsErrNoFreeId;
    }
    // An unnamed area could never be opened, and its record would look free.
    if (length <= 0 || name == nullptr || name[0] == '\0') {
        return kOsErrDataAreaCreate;
    }
    std::lock_guard lock(kernel::areasMutex);
    DataAreaRecord* free = nullptr;
    for (int32_t number = 1; number < kOsDataAreaTableSize; ++number) {
        DataAreaRecord& area = kernel::areas[number];
        if (area.memory != nullptr && kernel::NameMatches(area, name)) {
            return kOsErrDataAreaCreate;
        }
        if (free == nullptr && area.name[0] == '\0') {
            free = &area;
        }
    }
    if (free == nullptr) {
        return kOsErrDataAreaCreate;
    }
    free->memory.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]());
    if (free->memory == nullptr) {
        return kOsErrDataAreaCreate;
    }
    free->length = length;
    kernel::CopyObjectName(free->name, name);
    return kOsOk;
}

int32_t OsOpenDataArea(const char* name, const char* /*mode*/)
{
    if (name == nullptr) {
        return kOsErrDataAreaOpen;
    }
    std::lock_guard lock(kernel::areasMutex);
    if (kernel::areas == nullptr) {
        return kOsErrDataAreaOpen;
    }
    for (int32_t number = kOsDataAreaTableSize - 1; number >= 1; --number) {
        DataAreaRecord& area = kernel::areas[number];
        if (!kernel::NameMatches(area, name)) {
            continue;
        }
        for (int32_t index = 0; index < kOsDataAreaHandles; ++index) {
            kernel::DataAreaHandle& handle = area.handles[index];
            if (!handle.inUse) {
                handle.inUse = true;
                handle.cursor = 0;
                handle.word = (number << 16) | index;
                return handle.word;
            }
        }
    }
    // No handle of an area of this name is free: refuse rather than hand out a
    // handle of some other area.
    return kOsErrDataAreaOpen;
}

int32_t OsReadDataArea(int32_t handle, void* buffer, int32_t length)
{
    return kernel::TransferDataArea(handle, length, kOsErrDataAreaRead, [&](const uint8_t* bytes) {
        std::memcpy(buffer, bytes, static_cast<size_t>(length));
    });
}

int32_t OsWriteDataArea(int32_t handle, const void* data, int32_t length)
{
    return kernel::TransferDataArea(handle, length, kOsErrDataAreaWrite, [&](uint8_t* bytes) {
        std::memcpy(bytes, data, static_cast<size_t>(length));
    });
}

void* OsGetDataAreaPointer(int32_t handle)
{
    std::lock_guard lock(kernel::areasMutex);
    const kernel::HandleRef ref = kernel::Resolve(handle);
    return ref.area != nullptr ? ref.area->memory.get() : nullptr;
}

int32_t OsCloseDataArea(int32_t handle)
{
    std::lock_guard lock(kernel::areasMutex);
    const kernel::HandleRef ref = kernel::Resolve(handle);
    if (ref.area == nullptr) {
        return kOsErrDataAreaClose;
    }
    ref.handle->inUse = false;
    return kOsOk;
}
