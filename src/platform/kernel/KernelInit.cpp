// Kernel initialisation, the common id check and the time, code-page and
// language words.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelInternal.h"
#include "platform/os/Os.h"

#include <atomic>
#include <mutex>

namespace lumidoc::kernel {
namespace {

std::atomic<bool> kernelReady{false};
std::recursive_mutex initMutex;
std::atomic<int32_t> codePage{1252};
std::atomic<int32_t> languageCode{1};
std::atomic<double> timeMark{0.0};

} // namespace

bool IsKernelReady()
{
    return kernelReady.load();
}

} // namespace lumidoc::kernel

using namespace lumidoc;

int32_t OsCheckId(int32_t id, int32_t tableSize, int32_t lowestId)
{
    return (id >= lowestId && id < tableSize) ? kOsOk : kOsErrIdRange;
}

int32_t OsInitKernel()
{
    std::lock_guard lock(kernel::initMutex);
    if (kernel::kernelReady.load()) {
        return kOsOk;
    }
    // Allocation order of the tables; the first that fails ends initialisation
    // and a later call tries again.
    bool (*const allocators[])() = {
        kernel::InitQueueTable,     kernel::InitEventTable, kernel::InitSemaphoreTables,
        kernel::InitInterruptTable, kernel::InitTimerTable, kernel::InitDeviceTable,
        kernel::InitSyscallTable,   kernel::InitDataAreaTable, kernel::InitTaskTable,
    };
    for (auto allocate : allocators) {
        if (!allocate()) {
            return kOsErrNoFreeId;
        }
    }
    // Ready before the drivers start, so that their registrations find the tables.
    kernel::kernelReady.store(true);
    return OsRunDriverStartup();
}

int32_t OsNoOperation()
{
    return kOsOk;
}

int32_t OsClock()
{
    // Milliseconds of the monotonic clock since start (the processor clock of the
    // original counted wall time on its platform, not CPU time).
    return static_cast<int32_t>(os::MonotonicMs());
}

int32_t OsClocksPerSecond()
{
    return 1000;
}

double OsGetSeconds()
{
    return static_cast<double>(OsClock()) / OsClocksPerSecond();
}

int32_t OsMarkTime()
{
    kernel::timeMark.store(OsGetSeconds());
    return kOsOk;
}

double OsElapsedSeconds()
{
    return OsGetSeconds() - kernel::timeMark.load();
}

int32_t OsGetDateTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                      int32_t* minute, int32_t* second, int32_t* weekday)
{
    os::BrokenDownTime t = os::UtcTime(os::WallClockSeconds());
    *year = t.year;
    *month = t.month;
    *day = t.day;
    *hour = t.hour;
    *minute = t.minute;
    *second = t.second;
    *weekday = t.weekday;
    return kOsOk;
}

int32_t SetSystemCodePage(int32_t codePage)
{
    kernel::codePage.store(codePage);
    return kOsOk;
}

int32_t GetSystemCodePage()
{
    return kernel::codePage.load();
}

int32_t SetSystemLanguageCode(int32_t code)
{
    kernel::languageCode.store(code);
    return kOsOk;
}

int32_t GetSystemLanguageCode()
{
    return kernel::languageCode.load();
}

int32_t OsSetDateTime(int32_t /*year*/, int32_t /*month*/, int32_t /*day*/, int32_t /*hour*/,
                      int32_t /*minute*/, int32_t /*second*/, int32_t /*reserved*/)
{
    return kOsErrClockNotSet;
}
