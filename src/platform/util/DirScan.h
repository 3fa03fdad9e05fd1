#pragma once
// Directory scans over a fixed pool of 30 records: at most 30 scans are open at
// once. A scan lists an existing folder (empty or not); "." and ".." never appear.

#include "platform/util/UtilAlloc.h"

#include <cstddef>
#include <memory>

namespace lumidoc::util {

inline constexpr int kDirScanPoolSize = 30;

struct DirScan;
// Ends the scan and gives its record back to the pool; null is ignored.
void DirClose(DirScan* scan);

struct DirScanCloser {
    void operator()(DirScan* scan) const noexcept { DirClose(scan); }
};
using DirScanPtr = std::unique_ptr<DirScan, DirScanCloser>;

// Starts a scan of the folder; null for a null or empty path, a path that is no
// listable folder, or when all 30 records are in use.
DirScanPtr DirOpen(const char* path);
// The next entry name, or null at the end (also for a null scan).
UtilText DirNextEntry(DirScan* scan);
// The next entry name into the buffer, which is cleared first (at most size - 1
// characters, always terminated); 0, or -1 at the end and for a null scan.
int DirReadEntry(DirScan* scan, char* buffer, size_t size);

} // namespace lumidoc::util
