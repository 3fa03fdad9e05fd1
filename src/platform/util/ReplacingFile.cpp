/*
 * Writes new contents beside the target and renames them over it. The order is Open or OpenHost,
 * then writing, then Commit; a non-empty temporaryPath_ marks a replacement in progress. A failure
 * recorded in failed_ sticks until Abandon or the next opening, so one bad write makes Commit
 * fail. The destructor calls Abandon, which has nothing left to remove after a successful Commit.
 */
#include "platform/util/ReplacingFile.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"

#include <cerrno>

namespace lumidoc::util {
namespace {

constexpr uint32_t kNewReplacedFileMode = 0644;

} // namespace

ReplacingFile::~ReplacingFile()
{
    Abandon();
}

bool ReplacingFile::Open(const char* instrumentPath, uint32_t mode, ReplacedLink link)
{
    std::string hostPath;
    return HostPathOf(instrumentPath, hostPath) && OpenHost(hostPath, mode, link);
}

void ReplacingFile::NoteFailure(int error)
{
    failed_ = true;
    // The first error is kept, because later ones, such as a failing close after a failed write,
    // are often only its consequences.
    if (error_ == 0) {
        error_ = error;
    }
}

bool ReplacingFile::OpenHost(const std::string& hostPath, uint32_t mode, ReplacedLink link)
{
    // Reopening drops a replacement still in progress. Abandon leaves error_ alone so that it can
    // be read after a failed Commit, which is why it is cleared separately here.
    Abandon();
    error_ = 0;
    std::string target = hostPath;
    os::FileInfo existing;
    // The false argument asks about the entry itself; following the link would describe its target
    // and hide that it is a link.
    const bool isLink = os::StatPath(hostPath, existing, false) == 0 && existing.isSymlink;
    bool exists = false;
    if (isLink && link == ReplacedLink::ReplaceLink) {
        // The link itself goes; the new file gets the bits of a new file.
        if (mode == kReplacedFileMode) {
            mode = kNewReplacedFileMode;
        }
    } else {
        // A link is replaced where it points, so the link itself survives.
        if (isLink && os::CanonicalPath(hostPath, target) != 0) {
            return false;
        }
        // Only a regular file (or nothing) is replaced: never a device or a folder.
        exists = os::StatPath(target, existing) == 0;
        if (exists && !existing.isRegular) {
            return false;
        }
    }
    // For "/data/a.ini" the name is "a.ini" and the temporary pattern becomes
    // "/data/.a.ini.XXXXXX". A path ending in "/" has no name and is refused.
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        return false;
    }
    if (mode == kReplacedFileMode) {
        mode = exists ? existing.permissions : kNewReplacedFileMode;
    }
    // A hidden name in the same folder, so the rename never crosses file systems.
    std::string pattern = target.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." + name + ".XXXXXX";
    stream_ = os::CreateUniqueFile(pattern, mode);
    if (stream_ == nullptr) {
        error_ = errno;
        return false;
    }
    // The paths are set only once the stream is open, so any earlier refusal leaves the object
    // idle and Commit returns false.
    temporaryPath_ = pattern;
    targetPath_ = target;
    failed_ = false;
    return true;
}

bool ReplacingFile::CloseStream()
{
    // A repeated call reports the result so far, so Commit can call this after the caller has
    // already closed the stream.
    if (stream_ == nullptr) {
        return !failed_;
    }
    if (const int synced = os::SyncStream(stream_); synced != 0) {
        // SyncStream reports a failure as a negative error number. The ferror check below catches
        // failures of writers that used Stream() directly and not Write.
        NoteFailure(-synced);
    } else if (std::ferror(stream_) != 0) {
        NoteFailure(EIO);
    }
    // The stream is closed even after a failed flush so that it is not leaked, and a failing close
    // also counts.
    if (std::fclose(stream_) != 0) {
        NoteFailure(errno);
    }
    stream_ = nullptr;
    return !failed_;
}

bool ReplacingFile::Write(const void* data, size_t length)
{
    // Writing without an open stream marks the replacement as failed, so a misplaced write cannot
    // be followed by a successful Commit.
    if (stream_ == nullptr || failed_) {
        failed_ = true;
        return false;
    }
    if (length > 0 && std::fwrite(data, 1, length, stream_) != length) {
        NoteFailure(errno);
    }
    return !failed_;
}

bool ReplacingFile::Commit()
{
    if (temporaryPath_.empty()) {
        return false;
    }
    const bool hadStream = stream_ != nullptr;
    bool ok = CloseStream();
    // A file written by name was flushed by its writer's close; force it to the device.
    ok = ok && (hadStream || os::SyncPath(temporaryPath_) == 0);
    // The rename is reached only when all earlier steps succeeded.
    ok = ok && os::RenamePath(temporaryPath_, targetPath_) == 0;
    if (!ok) {
        Abandon();
        return false;
    }
    temporaryPath_.clear();
    targetPath_.clear();
    return true;
}

void ReplacingFile::Abandon()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporaryPath_.empty()) {
        os::RemoveFile(temporaryPath_);
        temporaryPath_.clear();
    }
    targetPath_.clear();
    failed_ = false;
}

bool ReplaceFileContents(const char* instrumentPath, const void* data, size_t length, uint32_t mode)
{
    ReplacingFile file;
    // The first failing step ends the chain, and the local object's destructor then removes the
    // temporary file.
    return file.Open(instrumentPath, mode) && file.Write(data, length) && file.Commit();
}

bool ReplaceHostFileContents(const std::string& hostPath, const void* data, size_t length, uint32_t mode)
{
    ReplacingFile file;
    return file.OpenHost(hostPath, mode) && file.Write(data, length) && file.Commit();
}

} // namespace lumidoc::util
