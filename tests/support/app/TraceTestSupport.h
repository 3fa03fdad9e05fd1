#pragma once
// The kernel's trace lines, caught while a TraceLines object lives.

#include "platform/kernel/Kernel.h"

#include <mutex>
#include <string>
#include <vector>

namespace lumidoc::test {

// Catches the trace lines written while it lives; starts empty.
class TraceLines {
public:
    TraceLines()
    {
        Clear();
        OsSetTraceOutput(&Collect);
    }
    ~TraceLines() { OsSetTraceOutput(nullptr); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    static std::vector<std::string> Lines()
    {
        std::lock_guard lock(Mutex());
        return Store();
    }
    // True when a caught line holds the part.
    static bool Contains(const std::string& part)
    {
        for (const std::string& line : Lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static void Clear()
    {
        std::lock_guard lock(Mutex());
        Store().clear();
    }

private:
    static void Collect(const char* text)
    {
        std::lock_guard lock(Mutex());
        Store().emplace_back(text);
    }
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
};

} // namespace lumidoc::test
