#pragma once
// Shared helpers of the peripheral tests: the kernel's trace lines caught
// while a capture lives, and a bounded wait for a condition that no kernel
// object announces.

#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumidoc::peripheral::test {

class TraceCapture {
public:
    TraceCapture()
    {
        Clear();
        OsSetTraceOutput(&TraceCapture::Catch);
    }
    ~TraceCapture() { OsSetTraceOutput(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(Mutex());
        return Store();
    }
    bool Contains(const std::string& part) const
    {
        for (const std::string& line : Lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        std::lock_guard lock(Mutex());
        Store().clear();
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Store()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Catch(const char* text)
    {
        std::lock_guard lock(Mutex());
        Store().emplace_back(text);
    }
};

// Polls the condition every millisecond for at most the time given; for
// results that no kernel object signals (a counter another task bumps).
template <typename Condition>
bool WaitFor(Condition condition, int32_t timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace lumidoc::peripheral::test
