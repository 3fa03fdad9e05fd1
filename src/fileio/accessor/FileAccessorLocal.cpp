// The local accessor's operations on single paths and on its open file.

#include "fileio/accessor/FileAccessorLocal.h"

#include "fileio/accessor/AccessorErrno.h"
#include "fileio/accessor/AccessorPath.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"

#include <cerrno>
#include <cstring>

using lumidoc::fileaccess::AttributeErrorCode;
using lumidoc::fileaccess::JoinPathName;
using lumidoc::fileaccess::MakeDirectoryErrorCode;
using lumidoc::fileaccess::OpenFileErrorCode;
using lumidoc::fileaccess::RemoveFileErrorCode;
using lumidoc::fileaccess::RenameErrorCode;
using lumidoc::fileaccess::WriteErrorCode;
namespace os = lumidoc::os;

namespace {

constexpr uint32_t kLocalAccessorWriteBits = 0222;
constexpr uint32_t kLocalAccessorOwnerWrite = 0200;

bool LocalAccessorHostPath(const char* path, std::string& hostPath)
{
    return path != nullptr && lumidoc::util::HostPathOf(path, hostPath);
}

// The status of an instrument path; -errno when it cannot be read.
int LocalAccessorStat(const char* path, os::FileInfo& info, bool followLinks)
{
    std::string host;
    if (!LocalAccessorHostPath(path, host)) {
        return -ENOENT;
    }
    return os::StatPath(host, info, followLinks);
}

} // namespace

TFileAccessorLocal::TFileAccessorLocal(TFileListing* listing, TFileAccessorSettings* settings)
    : TFileAccessor(listing, settings)
{
}

TFileAccessorLocal::~TFileAccessorLocal()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// ---- Files and directories by path ---------------------------------------------------

uint16_t TFileAccessorLocal::MoveFileTo(const char* path, TFileAccessor* destination)
{
    const uint16_t copied = CopyFileTo(path, destination);
    if (copied != kAccessorOk) {
        return copied;
    }
    // The deletion steps the progress again: a move counts once.
    TakeBackProgressStep();
    return DeleteFile(path);
}

uint16_t TFileAccessorLocal::RenamePath(const char* from, const char* to)
{
    std::string hostFrom;
    std::string hostTo;
    if (!LocalAccessorHostPath(from, hostFrom) || !LocalAccessorHostPath(to, hostTo)) {
        return kAccessorNotFound;
    }
    const int renamed = os::RenamePathNoReplace(hostFrom, hostTo);
    return renamed == 0 ? kAccessorOk : RenameErrorCode(-renamed);
}

uint16_t TFileAccessorLocal::DeleteFile(const char* path)
{
    std::string host;
    os::FileInfo info;
    if (!LocalAccessorHostPath(path, host)) {
        return kAccessorNotFound;
    }
    const int status = os::StatPath(host, info, false);
    if (status != 0) {
        return RemoveFileErrorCode(-status);
    }
    return info.isDirectory ? DeleteDirectory(path) : RemoveHostFile(host);
}

uint16_t TFileAccessorLocal::RemoveHostFile(const std::string& hostPath)
{
    // Removal depends on the folder's permissions, not the file's: the mode
    // is left alone, so a failed removal changes nothing.
    const int removed = os::RemoveFile(hostPath);
    if (removed != 0) {
        return RemoveFileErrorCode(-removed);
    }
    StepProgress();
    return kAccessorOk;
}

uint16_t TFileAccessorLocal::SetFileAttribute(const char* path, int32_t mode)
{
    std::string host;
    os::FileInfo info;
    if (!LocalAccessorHostPath(path, host) || os::StatPath(host, info, false) != 0 || !info.isRegular) {
        return kAccessorNotFound;
    }
    const uint32_t permissions = mode == 0 ? info.permissions & ~kLocalAccessorWriteBits
                                           : info.permissions | kLocalAccessorOwnerWrite;
    const int changed = os::SetFileMode(host, permissions);
    return changed == 0 ? kAccessorOk : AttributeErrorCode(-changed);
}

uint16_t TFileAccessorLocal::MakeDirectory(const char* path)
{
    std::string host;
    if (!LocalAccessorHostPath(path, host)) {
        return kAccessorNotFound;
    }
    const int made = os::MakeDirectory(host);
    return made == 0 ? kAccessorOk : MakeDirectoryErrorCode(-made);
}

uint64_t TFileAccessorLocal::GetFreeSpace(const char* root)
{
    std::string host;
    uint64_t bytes = 0;
    if (!LocalAccessorHostPath(root, host) || os::DiskFreeBytes(host, bytes) != 0) {
        return 0;
    }
    return bytes;
}

bool TFileAccessorLocal::Exists(const char* path)
{
    if (path == nullptr) {
        return false;
    }
    os::FileInfo info;
    if (std::strpbrk(path, "\\/") == nullptr) {
        // A bare drive ("C:") is tested as its root.
        char rooted[kAccessorPathSize];
        if (!JoinPathName(path, "/", rooted, sizeof rooted)) {
            return false;
        }
        return LocalAccessorStat(rooted, info, true) == 0;
    }
    return LocalAccessorStat(path, info, true) == 0;
}

bool TFileAccessorLocal::IsFile(const char* path)
{
    os::FileInfo info;
    return LocalAccessorStat(path, info, true) == 0 && info.isRegular;
}

bool TFileAccessorLocal::IsDirectory(const char* path)
{
    os::FileInfo info;
    return LocalAccessorStat(path, info, true) == 0 && info.isDirectory;
}

uint16_t TFileAccessorLocal::GetFileSize(const char* path, uint64_t& size)
{
    size = 0;
    os::FileInfo info;
    const int status = LocalAccessorStat(path, info, true);
    if (status == -ENOENT || status == -ENOTDIR) {
        return kAccessorNotFound;
    }
    if (status != 0 || info.size < 0) {
        return kAccessorFailed;
    }
    size = static_cast<uint64_t>(info.size);
    return kAccessorOk;
}

// ---- The open file ----------------------------------------------------------------------

std::FILE* TFileAccessorLocal::OpenStream() const
{
    return file_ != nullptr ? file_ : replacement_.Stream();
}

uint16_t TFileAccessorLocal::OpenFile(const char* path, int32_t forWrite, int32_t append)
{
    CloseFile();
    std::string host;
    if (!LocalAccessorHostPath(path, host)) {
        return kAccessorNotFound;
    }
    os::FileInfo info;
    const bool exists = os::StatPath(host, info) == 0;
    if (exists && info.isDirectory) {
        return kAccessorCannotOpen;
    }
    errno = 0;
    if (forWrite == 0 || (append == 1 && exists)) {
        file_ = std::fopen(host.c_str(), forWrite == 0 ? "rb" : "ab");
        if (file_ == nullptr) {
            return OpenFileErrorCode(errno);
        }
        writing_ = forWrite != 0;
        return kAccessorOk;
    }
    // A file marked read-only is never replaced.
    if (exists && (info.permissions & kLocalAccessorOwnerWrite) == 0) {
        return kAccessorDenied;
    }
    if (!replacement_.OpenHost(host)) {
        return errno != 0 ? OpenFileErrorCode(errno) : kAccessorCannotOpen;
    }
    writing_ = true;
    return kAccessorOk;
}

uint16_t TFileAccessorLocal::CloseFile()
{
    uint16_t result = kAccessorOk;
    if (file_ != nullptr) {
        const bool flushed = !writing_ || (std::fflush(file_) == 0 && std::ferror(file_) == 0);
        const int flushError = errno;
        const bool closed = std::fclose(file_) == 0;
        if (writing_ && (writeFailed_ || !flushed || !closed)) {
            result = WriteErrorCode(writeFailed_ ? writeErrno_ : flushError);
        }
        file_ = nullptr;
    } else if (replacement_.Stream() != nullptr) {
        if (writeFailed_) {
            replacement_.Abandon();
            result = WriteErrorCode(writeErrno_);
        } else {
            errno = 0;
            if (!replacement_.Commit()) {
                result = WriteErrorCode(errno);
            }
        }
    }
    writing_ = false;
    writeFailed_ = false;
    writeErrno_ = 0;
    return result;
}

bool TFileAccessorLocal::IsEndOfFile()
{
    std::FILE* stream = OpenStream();
    return stream == nullptr || std::feof(stream) != 0;
}

int32_t TFileAccessorLocal::Read(void* buffer, uint32_t length)
{
    std::FILE* stream = OpenStream();
    if (stream == nullptr || buffer == nullptr) {
        return 0;
    }
    return static_cast<int32_t>(std::fread(buffer, 1, length, stream));
}

uint16_t TFileAccessorLocal::ReadExact(void* buffer, uint32_t length, uint32_t& count)
{
    count = 0;
    std::FILE* stream = OpenStream();
    if (stream == nullptr) {
        return kAccessorNoOpenFile;
    }
    if (buffer != nullptr) {
        count = static_cast<uint32_t>(std::fread(buffer, 1, length, stream));
    }
    return count == length ? kAccessorOk : kAccessorShortTransfer;
}

int32_t TFileAccessorLocal::Write(const void* data, uint32_t length)
{
    uint32_t count = 0;
    if (OpenStream() == nullptr) {
        return 0;
    }
    WriteExact(data, length, count);
    return static_cast<int32_t>(count);
}

uint16_t TFileAccessorLocal::WriteExact(const void* data, uint32_t length, uint32_t& count)
{
    count = 0;
    std::FILE* stream = OpenStream();
    if (stream == nullptr) {
        return kAccessorNoOpenFile;
    }
    errno = 0;
    if (data != nullptr) {
        count = static_cast<uint32_t>(std::fwrite(data, 1, length, stream));
    }
    if (count == length) {
        return kAccessorOk;
    }
    // The file is not whole: closing it drops a replacement and reports again.
    if (!writeFailed_) {
        writeFailed_ = true;
        writeErrno_ = errno;
    }
    return WriteErrorCode(errno);
}

uint16_t TFileAccessorLocal::Seek(int64_t offset, int32_t origin)
{
    std::FILE* stream = OpenStream();
    if (stream == nullptr) {
        return kAccessorNoOpenFile;
    }
    return std::fseek(stream, static_cast<long>(offset), origin) == 0 ? kAccessorOk : kAccessorFailed;
}
