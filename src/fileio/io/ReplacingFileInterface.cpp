/*
 * Sends a write open to a replacement file and any other open to the base class's stream. Open
 * drops whatever was active on both sides first, so at most one is in use, and IsReplacing then
 * decides for each later call where it goes. Data written to a replacement reaches the target only
 * through the commit in Close.
 */
#include "fileio/io/ReplacingFileInterface.h"

#include "fileio/io/FileErrorCode.h"
#include "platform/os/Os.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kReplacingOwnerWrite = 0200;

} // namespace

int32_t CReplacingFileInterface::Open(const char* path, const char* mode)
{
    if (mode == nullptr || mode[0] != 'w') {
        // Without this, IsReplacing would stay true and later writes and seeks would go to the old
        // replacement instead of the newly opened stream.
        replacement_.Abandon();
        return CFileInterface::Open(path, mode);
    }
    CFileInterface::Abandon();
    replacement_.Abandon();
    std::string hostPath;
    if (path == nullptr || !lumidoc::util::HostPathOf(path, hostPath)) {
        return kFileErrorInvalidPath;
    }
    // A link under the name is replaced itself (never written through); a
    // folder or device is never replaced, nor a file marked read-only.
    lumidoc::os::FileInfo existing;
    if (lumidoc::os::StatPath(hostPath, existing, false) == 0 && !existing.isSymlink) {
        if (!existing.isRegular) {
            return kFileErrorExists;
        }
        if ((existing.permissions & kReplacingOwnerWrite) == 0) {
            // EACCES maps to 612, so the default code is not used here.
            return MapErrnoToFileError(EACCES, kFileErrorOpen);
        }
    }
    // Cleared so that a failure which sets no error number gives the default code, not one left by
    // an earlier call.
    errno = 0;
    if (!replacement_.OpenHost(hostPath, lumidoc::util::kReplacedFileMode,
                               lumidoc::util::ReplacedLink::ReplaceLink)) {
        return MapErrnoToFileError(errno, kFileErrorOpen);
    }
    return 0;
}

int32_t CReplacingFileInterface::Close()
{
    if (!IsReplacing()) {
        return CFileInterface::Close();
    }
    errno = 0;
    if (replacement_.Commit()) {
        return 0;
    }
    lastError_ = MapErrnoToFileError(errno, kFileErrorWrite);
    return lastError_;
}

int32_t CReplacingFileInterface::Write(const void* data, uint32_t length)
{
    if (!IsReplacing()) {
        return CFileInterface::Write(data, length);
    }
    return replacement_.Write(data, length) ? static_cast<int32_t>(length) : -1;
}

int32_t CReplacingFileInterface::Seek(int64_t offset, int32_t origin)
{
    if (!IsReplacing()) {
        return CFileInterface::Seek(offset, origin);
    }
    return std::fseek(replacement_.Stream(), static_cast<long>(offset), origin);
}

int64_t CReplacingFileInterface::GetOpenFileSize()
{
    if (!IsReplacing()) {
        return CFileInterface::GetOpenFileSize();
    }
    lumidoc::os::FileInfo info;
    // Bytes still in the stream's buffer are not yet part of the size the system reports, so they
    // are flushed first.
    if (std::fflush(replacement_.Stream()) != 0 || lumidoc::os::StatStream(replacement_.Stream(), info) != 0) {
        lastError_ = kFileErrorIrregularFormat;
        return -1;
    }
    return info.size;
}

int32_t CReplacingFileInterface::Abandon()
{
    // Both sides are dropped without asking which is active; the result is the base class's.
    replacement_.Abandon();
    return CFileInterface::Abandon();
}
