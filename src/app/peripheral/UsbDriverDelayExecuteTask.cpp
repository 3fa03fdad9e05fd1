/*
 * Keeps the two storage root paths in fixed buffers of one shared object, checking the index on
 * both write and read.
 */
#include "app/peripheral/UsbDriverDelayExecuteTask.h"

#include <cstring>

void CTaskOfUsbDriverDelayExecuteTask::SetUsbRootPath(int32_t index, const char* path)
{
    if (index < 0 || index >= kRootCount || path == nullptr) {
        return;
    }
    char* root = roots_[index];
    // Clearing the whole entry removes the tail of a longer old path and supplies the terminator.
    std::memset(root, 0, kRootPathSize);
    std::memcpy(root, path, strnlen(path, kRootPathSize - 1));
}

const char* CTaskOfUsbDriverDelayExecuteTask::GetUsbRootPath(int32_t index) const
{
    return index >= 0 && index < kRootCount ? roots_[index] : "";
}

CTaskOfUsbDriverDelayExecuteTask& GetUsbDriverDelayExecuteTask()
{
    static CTaskOfUsbDriverDelayExecuteTask task;
    return task;
}
