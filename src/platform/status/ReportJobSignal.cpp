#include "platform/status/ReportJobSignal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace lumidoc::status {
namespace {

std::mutex reportJobSignalMutex;
std::condition_variable reportJobSignalChanged;
std::atomic<uint32_t> reportJobRunsServed{0};
uint64_t reportJobSignalGeneration = 0;

} // namespace

void SignalReportJobChange()
{
    {
        std::lock_guard lock(reportJobSignalMutex);
        ++reportJobSignalGeneration;
    }
    reportJobSignalChanged.notify_all();
}

bool WaitForReportJob(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds slice)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(reportJobSignalMutex);
    for (;;) {
        const uint64_t seen = reportJobSignalGeneration;
        lock.unlock();
        if (done()) {
            return true;
        }
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto until = std::min(deadline, now + slice);
        reportJobSignalChanged.wait_until(lock, until, [&seen] { return reportJobSignalGeneration != seen; });
    }
}

uint32_t GetReportRunsServed()
{
    return reportJobRunsServed.load();
}

void NoteReportRunServed()
{
    reportJobRunsServed.fetch_add(1);
    SignalReportJobChange();
}

} // namespace lumidoc::status
