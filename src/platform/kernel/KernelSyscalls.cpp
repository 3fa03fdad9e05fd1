// The table of named system-call entries that drivers register.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <new>

namespace lumidoc::kernel {
namespace {

// Records named function pointers in numbered slots, either in a free slot found by search or in
// one the caller chooses. Both ways meet in RegisterSyscallAt, and one mutex covers the table
// pointer and its records.
struct SyscallRecord {
    std::atomic<int32_t> id{0};
    char name[kOsNameSize]{};
    OsSyscallFunction function = nullptr;
};

std::unique_ptr<SyscallRecord[]> syscalls;
std::mutex syscallsMutex;

// The lock is held and the table exists.
int32_t RegisterSyscallAt(int32_t slot, const char* name, OsSyscallFunction function)
{
    if (OsCheckId(slot, kOsSyscallTableSize, 1) != kOsOk) {
        return kOsErrIdRange;
    }
    SyscallRecord& entry = syscalls[slot];
    // Marks the slot as taken. Registering a chosen slot again replaces its name and function.
    entry.id.store(slot);
    CopyObjectName(entry.name, name);
    entry.function = function;
    return kOsOk;
}

} // namespace

bool InitSyscallTable()
{
    std::lock_guard lock(syscallsMutex);
    // An existing table is kept, so a repeated initialisation does not lose registrations.
    if (syscalls == nullptr) {
        syscalls.reset(new (std::nothrow) SyscallRecord[kOsSyscallTableSize]);
    }
    return syscalls != nullptr;
}

} // namespace lumidoc::kernel

using namespace lumidoc;

int32_t OsFindFreeSyscallId()
{
    std::lock_guard lock(kernel::syscallsMutex);
    return kernel::FindFreeId(kernel::syscalls.get(), kOsSyscallTableSize);
}

int32_t OsRegisterSyscall(const char* name, OsSyscallFunction function)
{
    std::lock_guard lock(kernel::syscallsMutex);
    // Searches directly because OsFindFreeSyscallId would lock the same non-recursive mutex again.
    // A missing table also yields a number below 1.
    const int32_t slot = kernel::FindFreeId(kernel::syscalls.get(), kOsSyscallTableSize);
    if (slot < 1) {
        return kOsErrSyscallRegister;
    }
    return kernel::RegisterSyscallAt(slot, name, function);
}

int32_t OsRegisterSyscallAt(int32_t slot, const char* name, OsSyscallFunction function)
{
    std::lock_guard lock(kernel::syscallsMutex);
    // RegisterSyscallAt indexes the table without a null test of its own.
    if (kernel::syscalls == nullptr) {
        return kOsErrSyscallRegister;
    }
    return kernel::RegisterSyscallAt(slot, name, function);
}
