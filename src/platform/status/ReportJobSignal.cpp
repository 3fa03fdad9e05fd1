#include "platform/status/ReportJobSignal.h"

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

bool WaitForReportJob(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(reportJobSignalMutex);
    for (;;) {
        // A signal after this read and before the wait below changes the
        // generation, so the wait returns at once: no change is missed.
        const uint64_t seen = reportJobSignalGeneration;
        lock.unlock();
        if (done()) {
            return true;
        }
        lock.lock();
        if (!reportJobSignalChanged.wait_until(lock, deadline,
                                               [&seen] { return reportJobSignalGeneration != seen; })) {
            lock.unlock();
            return done();
        }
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
