/*
 * Holds the run-time stream and the error state that the file classes build on. OpenStream maps
 * the instrument path to a host path and opens it, HasStream guards the later operations, and
 * CloseStream or Abandon ends the access. The path of a file created by the last open is
 * remembered, even past CloseStream, so that Abandon can still remove it. Some failures are
 * recorded in lastError_, while the error-code getters read errno and so depend on being called at
 * once.
 */
#include "fileio/io/RuntimeFileInterface.h"

#include "fileio/io/FileErrorCode.h"
#include "platform/os/Os.h"

#include <cerrno>
#include <cstdio>
#include <string>

CRuntimeFileInterface::CRuntimeFileInterface()
{
    // So that an error-code operation never reports an earlier failure.
    errno = 0;
}

bool CRuntimeFileInterface::Exists(const char* path)
{
    std::string hostPath;
    lumidoc::os::FileInfo info;
    return lumidoc::util::HostPathOf(path, hostPath) && lumidoc::os::StatPath(hostPath, info) == 0;
}

int64_t CRuntimeFileInterface::GetFileSize(const char* path)
{
    std::string hostPath;
    lumidoc::os::FileInfo info;
    if (!lumidoc::util::HostPathOf(path, hostPath) || lumidoc::os::StatPath(hostPath, info) != 0) {
        lastError_ = kFileErrorIrregularFormat;
        return -1;
    }
    return info.size;
}

int64_t CRuntimeFileInterface::GetOpenFileSize()
{
    lumidoc::os::FileInfo info;
    if (!HasStream(kFileErrorIrregularFormat) || lumidoc::os::StatStream(stream_.get(), info) != 0) {
        lastError_ = kFileErrorIrregularFormat;
        return -1;
    }
    return info.size;
}

int32_t CRuntimeFileInterface::Abandon()
{
    stream_.reset();
    if (createdHostPath_.empty()) {
        return 0;
    }
    const int removed = lumidoc::os::RemoveFile(createdHostPath_);
    // Forgetting the path makes a second Abandon return 0 without removing a file that has since
    // taken the name.
    createdHostPath_.clear();
    return removed == 0 ? 0 : 1;
}

int32_t CRuntimeFileInterface::GetFormatErrorCode()
{
    return MapErrnoToFileError(errno, kFileErrorFormat);
}

int32_t CRuntimeFileInterface::GetOpenErrorCode()
{
    return MapErrnoToFileError(errno, kFileErrorOpen);
}

int32_t CRuntimeFileInterface::GetWriteErrorCode()
{
    return MapErrnoToFileError(errno, kFileErrorWrite);
}

int32_t CRuntimeFileInterface::GetReadErrorCode()
{
    return MapErrnoToFileError(errno, kFileErrorRead);
}

int32_t CRuntimeFileInterface::GetUnsupportedErrorCode()
{
    return MapErrnoToFileError(errno, kFileErrorUnsupported);
}

int32_t CRuntimeFileInterface::OpenStream(const char* path, const char* mode)
{
    if (mode == nullptr || mode[0] == '\0') {
        return kFileErrorOpen;
    }
    std::string hostPath;
    if (!lumidoc::util::HostPathOf(path, hostPath)) {
        return kFileErrorInvalidPath;
    }
    const bool create = mode[0] == 'w';
    std::string openMode(mode);
    // The x flag makes fopen fail when the file exists, so checking and creating are one step;
    // "wb" becomes "wbx".
    if (create && openMode.find('x') == std::string::npos) {
        openMode += 'x';
    }
    // Cleared before the attempt, so after a failed open Abandon has nothing to remove, least of
    // all the existing file that caused a 605.
    createdHostPath_.clear();
    errno = 0;
    stream_.reset(std::fopen(hostPath.c_str(), openMode.c_str()));
    if (stream_) {
        if (create) {
            createdHostPath_ = hostPath;
        }
        return 0;
    }
    const int error = errno;
    // Handled here because MapErrnoToFileError has no case for EEXIST and would give the default.
    if (create && error == EEXIST) {
        return kFileErrorExists;
    }
    return MapErrnoToFileError(error, kFileErrorOpen);
}

// Needs an open stream, so callers check HasStream first.
int32_t CRuntimeFileInterface::CloseStream()
{
    // Ownership is given up so that fclose runs once, here, where its result can be checked; the
    // object has no stream afterwards, even on failure.
    std::FILE* file = stream_.release();
    int32_t code = 0;
    // A stream whose earlier write failed may flush without complaint.
    if (std::fflush(file) != 0 || std::ferror(file) != 0) {
        code = MapErrnoToFileError(errno, kFileErrorWrite);
    }
    // The close is attempted even after a failed flush, but the first failure's code is kept.
    if (std::fclose(file) != 0 && code == 0) {
        code = MapErrnoToFileError(errno, kFileErrorClose);
    }
    if (code != 0) {
        lastError_ = code;
    }
    return code;
}

bool CRuntimeFileInterface::HasStream(int32_t codeWithout)
{
    if (stream_) {
        return true;
    }
    lastError_ = codeWithout;
    return false;
}
