#pragma once
// The USB function task object: the system manager leaves the USB function
// mode and the two storage roots here when it switches the USB function.
// The delayed switch itself does nothing on the PC, so no kernel task is ever
// created for this object; it only keeps the values.

#include "platform/kernel/Task.h"

#include <cstddef>
#include <cstdint>

class CTaskOfUsbDriverDelayExecuteTask : public cTask {
public:
    static constexpr int32_t kDelayMs = 3000;
    static constexpr size_t kRootPathSize = 256;
    static constexpr int32_t kRootCount = 2;

    CTaskOfUsbDriverDelayExecuteTask() = default;

    void SetUsbFunctionMode(int32_t mode) { mode_ = mode; }
    int32_t GetUsbFunctionMode() const { return mode_; }
    int32_t GetDelayMs() const { return delayMs_; }
    // Index 0 or 1: copies at most 255 characters of the path and terminates
    // the entry; other indexes and a null path change nothing.
    void SetUsbRootPath(int32_t index, const char* path);
    // The entry's text; the empty text for another index.
    const char* GetUsbRootPath(int32_t index) const;

private:
    int32_t mode_ = 0;
    int32_t delayMs_ = kDelayMs;
    char roots_[kRootCount][kRootPathSize] = {};
};

// The one object, built on first use.
CTaskOfUsbDriverDelayExecuteTask& GetUsbDriverDelayExecuteTask();
