#include "platform/util/DirScan.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/TextUtil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace lumidoc::util {

struct DirScan {
    bool inUse = false;
    std::vector<os::DirEntry> entries; // the folder's entries when the scan started
    size_t next = 0;
};

namespace {

std::mutex poolMutex;
std::array<DirScan, kDirScanPoolSize> pool;

DirScan* DirScanAcquire()
{
    std::lock_guard lock(poolMutex);
    for (DirScan& record : pool) {
        if (!record.inUse) {
            record.inUse = true;
            return &record;
        }
    }
    return nullptr;
}

void DirScanRelease(DirScan* scan)
{
    std::lock_guard lock(poolMutex);
    scan->entries.clear();
    scan->next = 0;
    scan->inUse = false;
}

const std::string* NextName(DirScan* scan)
{
    if (scan == nullptr || scan->next >= scan->entries.size()) {
        return nullptr;
    }
    return &scan->entries[scan->next++].name;
}

} // namespace

DirScanPtr DirOpen(const char* path)
{
    std::string hostPath;
    if (!HostPathOf(path, hostPath)) {
        return nullptr;
    }
    DirScan* scan = DirScanAcquire();
    if (scan == nullptr) {
        return nullptr;
    }
    if (os::ListDirectory(hostPath, scan->entries) != 0) {
        DirScanRelease(scan);
        return nullptr;
    }
    return DirScanPtr(scan);
}

UtilText DirNextEntry(DirScan* scan)
{
    const std::string* name = NextName(scan);
    return name != nullptr ? DuplicateTextN(name->c_str(), name->size()) : nullptr;
}

int DirReadEntry(DirScan* scan, char* buffer, size_t size)
{
    if (buffer != nullptr && size != 0) {
        std::memset(buffer, 0, size);
    }
    const std::string* name = NextName(scan);
    if (name == nullptr) {
        return -1;
    }
    if (buffer != nullptr && size != 0) {
        std::memcpy(buffer, name->data(), std::min(name->size(), size - 1));
    }
    return 0;
}

void DirClose(DirScan* scan)
{
    if (scan != nullptr) {
        DirScanRelease(scan);
    }
}

} // namespace lumidoc::util
