/*
 * Reads one file at a time through C stdio and looks up file records by name or wildcard. Open,
 * Read and Seek share the file handle and keep the last error number, which later successes do not
 * clear. GetFileInfo works from its pattern alone and needs no open file.
 */
#include "widgets/StreamReader.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace Resource {

namespace {

std::string StreamHostPath(const char* path)
{
    std::string host;
    // A path that cannot be converted is used as it was given.
    if (!lumidoc::os::ToHostPath(path, host)) {
        host = path;
    }
    return host;
}

void FillStreamFileInfo(const lumidoc::os::FileInfo& found, StreamFileInfo* info)
{
    uint32_t attributes = found.isDirectory ? kStreamDirectory : 0;
    // Read-only means that no write bit is set for owner, group or others: 0444 is read-only, 0644
    // is not.
    if ((found.permissions & 0222u) == 0) {
        attributes |= kStreamReadOnly;
    }
    // The normal flag stands alone, in place of an empty set of attributes.
    info->attributes = attributes != 0 ? attributes : kStreamNormal;
    info->lastWriteTime = found.modifiedSeconds;
    info->size = found.size;
}

} // namespace

FileStreamReader::~FileStreamReader()
{
    Close();
}

int32_t FileStreamReader::Open(const char* path)
{
    // Closing first lets a reader be reused without leaking the earlier file, and a failed open
    // leaves it closed.
    Close();
    if (path == nullptr) {
        errorNumber_ = EINVAL;
        return 1;
    }
    file_ = std::fopen(StreamHostPath(path).c_str(), "rb");
    if (file_ == nullptr) {
        errorNumber_ = errno;
        return 1;
    }
    return 0;
}

void FileStreamReader::Close()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

int32_t FileStreamReader::Read(void* buffer, int32_t length)
{
    if (file_ == nullptr || buffer == nullptr || length <= 0) {
        return 0;
    }
    const size_t read = std::fread(buffer, 1, static_cast<size_t>(length), file_);
    // A short count at the end of the file is no error, so the stream's error flag decides.
    if (read < static_cast<size_t>(length) && std::ferror(file_) != 0) {
        errorNumber_ = errno;
    }
    return static_cast<int32_t>(read);
}

int32_t FileStreamReader::Seek(int64_t offset, int32_t origin)
{
    if (file_ == nullptr) {
        errorNumber_ = EBADF;
        return -1;
    }
    // An origin other than current or end counts from the start.
    const int whence = origin == kStreamFromCurrent ? SEEK_CUR : origin == kStreamFromEnd ? SEEK_END : SEEK_SET;
    if (fseeko(file_, static_cast<off_t>(offset), whence) != 0) {
        errorNumber_ = errno;
        return -1;
    }
    return 0;
}

int32_t FileStreamReader::Skip(int64_t offset)
{
    return Seek(offset, kStreamFromCurrent);
}

int32_t FileStreamReader::GetErrorNumber()
{
    return errorNumber_;
}

int32_t FileStreamReader::GetFileInfo(const char* pattern, StreamFileInfo* info)
{
    if (pattern == nullptr || info == nullptr) {
        return -1;
    }
    const std::string host = StreamHostPath(pattern);
    lumidoc::os::FileInfo found;
    const size_t slash = host.rfind('/');
    const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    // Wildcards are looked for in the last component alone; a plain name is looked up directly,
    // ignoring case.
    if (name.find_first_of("*?") == std::string::npos) {
        if (lumidoc::os::StatPath(lumidoc::os::ResolveCaseInsensitive(host), found) != 0) {
            return -1;
        }
        FillStreamFileInfo(found, info);
        return 0;
    }
    // The pattern "a*" searches ".", "/a*" searches "/" and "/x/a*" searches "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
    std::vector<lumidoc::os::DirEntry> entries;
    if (lumidoc::os::ListDirectory(folder, entries) != 0) {
        return -1;
    }
    std::vector<std::string> names;
    for (const lumidoc::os::DirEntry& entry : entries) {
        if (lumidoc::util::MatchWildcard(name.c_str(), entry.name.c_str()) != 0) {
            names.push_back(entry.name);
        }
    }
    // Sorting makes the first match independent of the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    for (const std::string& match : names) {
        // A match whose record cannot be read is passed over for the next name.
        if (lumidoc::os::StatPath(folder + "/" + match, found) == 0) {
            FillStreamFileInfo(found, info);
            return 0;
        }
    }
    return -1;
}

} // namespace Resource
