// The local accessor's copies, directory trees and listings.

#include "fileio/accessor/FileAccessorLocal.h"

#include "fileio/accessor/AccessorErrno.h"
#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/MediaTable.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/Wildcard.h"
#include "platform/values/MeasurementMath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

using lumidoc::fileaccess::CanonicalHostPath;
using lumidoc::fileaccess::CopySourceErrorCode;
using lumidoc::fileaccess::FindMediumNamed;
using lumidoc::fileaccess::IsInsideHostFolder;
using lumidoc::fileaccess::IsPathSeparator;
using lumidoc::fileaccess::IsSingleComponentName;
using lumidoc::fileaccess::JoinPathName;
using lumidoc::fileaccess::LastPathComponent;
using lumidoc::fileaccess::ParentPathOf;
using lumidoc::fileaccess::RemoveDirectoryErrorCode;
using lumidoc::fileaccess::SamePathText;
using lumidoc::values::CopyStringBounded;
namespace os = lumidoc::os;

namespace {

constexpr size_t kLocalTransferSize = 1048576;
constexpr int32_t kLocalTreeDepthLimit = 10;
// The most characters of the name filter compared with the end of a name.
constexpr size_t kLocalFilterCompared = 9;
constexpr uint32_t kLocalTreeOwnerWrite = 0200;

// Copies move their data through one buffer; the lock keeps two accessor
// sets copying at once from sharing it.
std::mutex localTransferMutex;
unsigned char localTransferBuffer[kLocalTransferSize];

std::string LocalTreeChildPath(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string LocalTreeParentPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool LocalTreeCanonical(const std::string& host, std::string& resolved)
{
    return os::CanonicalPath(host, resolved) == 0;
}

// The canonical host path of an accessor's current directory.
bool LocalTreeCanonicalCurrent(const TFileAccessor& accessor, std::string& resolved)
{
    char current[kAccessorPathSize];
    accessor.CopyCurrentPath(current, sizeof current);
    return CanonicalHostPath(current, resolved);
}

char LocalTreeUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}


} // namespace

// ---- Copies -------------------------------------------------------------------------------

uint16_t TFileAccessorLocal::CopyFileTo(const char* path, TFileAccessor* destination)
{
    std::string host;
    if (destination == nullptr) {
        return kAccessorFailed;
    }
    if (path == nullptr || !lumidoc::util::HostPathOf(path, host)) {
        return kAccessorNoSource;
    }
    return CopyHostFile(host, LastPathComponent(path), destination);
}

uint16_t TFileAccessorLocal::CopyHostFile(const std::string& hostPath, const char* name, TFileAccessor* destination)
{
    os::FileInfo info;
    const int status = os::StatPath(hostPath, info);
    if (status != 0) {
        return CopySourceErrorCode(-status);
    }
    if (!info.isRegular) {
        return kAccessorCannotOpen;
    }
    errno = 0;
    lumidoc::util::FilePtr source(std::fopen(hostPath.c_str(), "rb"));
    if (!source) {
        return CopySourceErrorCode(errno);
    }
    std::string sourceFolder;
    std::string destinationFolder;
    if (LocalTreeCanonical(LocalTreeParentPath(hostPath), sourceFolder) &&
        LocalTreeCanonicalCurrent(*destination, destinationFolder) && sourceFolder == destinationFolder) {
        return kAccessorSameFolder;
    }
    char current[kAccessorPathSize];
    char target[kAccessorPathSize];
    destination->CopyCurrentPath(current, sizeof current);
    if (!IsSingleComponentName(name)) {
        return kAccessorFailed;
    }
    if (!JoinPathName(current, name, target, sizeof target)) {
        return kAccessorNameTooLong;
    }
    const uint16_t opened = destination->OpenFile(target, 1, 0);
    if (opened != kAccessorOk) {
        return opened == kAccessorDenied ? kAccessorDestinationRefused
                                         : (opened == kAccessorNotFound ? kAccessorSameFolder : opened);
    }

    uint16_t result = kAccessorOk;
    {
        std::lock_guard lock(localTransferMutex);
        for (;;) {
            const size_t got = std::fread(localTransferBuffer, 1, kLocalTransferSize, source.get());
            if (got == 0) {
                break;
            }
            uint32_t written = 0;
            result = destination->WriteExact(localTransferBuffer, static_cast<uint32_t>(got), written);
            if (result != kAccessorOk) {
                break;
            }
        }
        if (result == kAccessorOk && std::ferror(source.get()) != 0) {
            result = kAccessorShortTransfer;
        }
    }
    source.reset();
    const uint16_t closed = destination->CloseFile();
    if (result == kAccessorOk) {
        result = closed;
    }
    StepProgress();
    return result;
}

uint16_t TFileAccessorLocal::CopyDirectoryTo(const char* path, TFileAccessor* destination)
{
    std::string host;
    os::FileInfo info;
    if (destination == nullptr) {
        return kAccessorFailed;
    }
    if (path == nullptr || !lumidoc::util::HostPathOf(path, host) || os::StatPath(host, info, false) != 0) {
        return kAccessorNoSource;
    }
    if (info.isSymlink) {
        return kAccessorOk; // a link is copied as nothing
    }
    if (!info.isDirectory) {
        return kAccessorNoSource;
    }
    std::string source;
    std::string target;
    if (LocalTreeCanonical(host, source) && LocalTreeCanonicalCurrent(*destination, target) &&
        (IsInsideHostFolder(target, source) || LocalTreeParentPath(source) == target)) {
        // Into itself, or onto itself in its own folder.
        return kAccessorSameFolder;
    }
    return CopyDirectoryTree(host, LastPathComponent(path), destination, kLocalTreeDepthLimit);
}

uint16_t TFileAccessorLocal::CopyDirectoryTree(const std::string& hostPath, const char* name,
                                               TFileAccessor* destination, int32_t depth)
{
    if (depth == 0) {
        return kAccessorTooDeep;
    }
    if (!IsSingleComponentName(name)) {
        return kAccessorFailed;
    }
    std::vector<os::DirEntry> entries;
    const int listed = os::ListDirectory(hostPath, entries);
    if (listed != 0) {
        return RemoveDirectoryErrorCode(-listed);
    }
    char current[kAccessorPathSize];
    char folder[kAccessorPathSize];
    destination->CopyCurrentPath(current, sizeof current);
    if (!JoinPathName(current, name, folder, sizeof folder)) {
        return kAccessorNameTooLong;
    }
    // An existing directory of that name is reused.
    const uint16_t made = destination->MakeDirectoryEntry(folder, 1);
    if (!destination->IsDirectory(folder)) {
        return made != kAccessorOk ? made : kAccessorFailed;
    }
    const uint16_t entered = destination->EnterDirectory(name);
    if (entered != kAccessorOk) {
        return entered;
    }
    uint16_t result = kAccessorOk;
    for (const os::DirEntry& entry : entries) {
        if (entry.isSymlink) {
            continue; // never followed: links are left out of copies
        }
        const std::string child = LocalTreeChildPath(hostPath, entry.name);
        if (entry.isDirectory) {
            result = CopyDirectoryTree(child, entry.name.c_str(), destination, depth - 1);
        } else {
            os::FileInfo info;
            if (os::StatPath(child, info, false) != 0 || !info.isRegular) {
                continue; // devices, pipes and sockets are no files to copy
            }
            result = CopyHostFile(child, entry.name.c_str(), destination);
        }
        if (result != kAccessorOk) {
            break;
        }
    }
    destination->EnterDirectory("..");
    return result;
}

// ---- Deleting and counting trees -------------------------------------------------------------

uint16_t TFileAccessorLocal::DeleteDirectory(const char* path)
{
    std::string host;
    os::FileInfo info;
    if (path == nullptr || !lumidoc::util::HostPathOf(path, host) || os::StatPath(host, info, false) != 0) {
        return kAccessorNotFound;
    }
    if (info.isSymlink) {
        return RemoveHostFile(host); // the link itself, never what it points to
    }
    return DeleteDirectoryTree(host, kLocalTreeDepthLimit);
}

uint16_t TFileAccessorLocal::DeleteDirectoryTree(const std::string& hostPath, int32_t depth)
{
    if (depth == 0) {
        return kAccessorTooDeep;
    }
    std::vector<os::DirEntry> entries;
    const int listed = os::ListDirectory(hostPath, entries);
    if (listed != 0) {
        return RemoveDirectoryErrorCode(-listed);
    }
    for (const os::DirEntry& entry : entries) {
        const std::string child = LocalTreeChildPath(hostPath, entry.name);
        uint16_t result = kAccessorOk;
        if (entry.isDirectory && !entry.isSymlink) {
            result = RemoveEmptyDirectory(child);
            if (result == kAccessorNotEmpty) {
                result = DeleteDirectoryTree(child, depth - 1);
            }
        } else {
            result = RemoveHostFile(child);
        }
        if (result != kAccessorOk) {
            return result;
        }
    }
    return RemoveEmptyDirectory(hostPath);
}

uint16_t TFileAccessorLocal::RemoveEmptyDirectory(const std::string& hostPath)
{
    const char* name = LastPathComponent(hostPath.c_str());
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        return kAccessorOk;
    }
    const int removed = os::RemoveDirectory(hostPath);
    return removed == 0 ? kAccessorOk : RemoveDirectoryErrorCode(-removed);
}

uint16_t TFileAccessorLocal::CountFiles(const char* path, int32_t depth, int32_t& count)
{
    std::string host;
    if (path == nullptr || !lumidoc::util::HostPathOf(path, host)) {
        return kAccessorNotFound;
    }
    return CountHostFiles(host, depth, count);
}

uint16_t TFileAccessorLocal::CountHostFiles(const std::string& hostPath, int32_t depth, int32_t& count)
{
    if (depth == 0) {
        count = 0;
        return kAccessorTooDeep;
    }
    os::FileInfo info;
    const int status = os::StatPath(hostPath, info, false);
    if (status != 0) {
        return RemoveDirectoryErrorCode(-status);
    }
    if (!info.isDirectory) {
        ++count; // a file or a link: one entry to remove
        return kAccessorOk;
    }
    std::vector<os::DirEntry> entries;
    const int listed = os::ListDirectory(hostPath, entries);
    if (listed != 0) {
        return RemoveDirectoryErrorCode(-listed);
    }
    // The platform's listing holds no "." or "..": every entry counts.
    for (const os::DirEntry& entry : entries) {
        if (entry.isDirectory && !entry.isSymlink) {
            const uint16_t counted = CountHostFiles(LocalTreeChildPath(hostPath, entry.name), depth - 1, count);
            if (counted != kAccessorOk) {
                return counted;
            }
        } else {
            ++count;
        }
    }
    return kAccessorOk;
}

// ---- Listings ----------------------------------------------------------------------------------

int32_t TFileAccessorLocal::CheckDirectory(const char* path, const char* mediumPath, TFileListing& draft)
{
    if (Exists(path)) {
        return 1;
    }
    size_t length = 0;
    while (mediumPath != nullptr && mediumPath[length] != '\0' && !IsPathSeparator(mediumPath[length])) {
        ++length;
    }
    const MediaEntry* media = GetMediaTable();
    const int32_t medium = mediumPath != nullptr ? FindMediumNamed(mediumPath, length) : -1;
    char rooted[kAccessorPathSize + 1];
    if (medium >= 0) {
        MapMountNameToPath(media[medium].name, draft.currentPath, sizeof draft.currentPath);
        if (JoinPathName(draft.currentPath, "/", rooted, sizeof rooted) && Exists(rooted)) {
            return 0;
        }
    }
    MapMountNameToPath(GetMediaCount() > 0 ? media[0].name : "", draft.currentPath, sizeof draft.currentPath);
    return 0;
}

uint16_t TFileAccessorLocal::ReadDirectory(const char* pattern, TFileListing& draft)
{
    if (settings_ == nullptr || draft.entries == nullptr || pattern == nullptr) {
        return kAccessorNoListing;
    }
    char folder[kAccessorPathSize];
    ParentPathOf(pattern, folder, sizeof folder);
    const char* mask = LastPathComponent(pattern);
    std::string host;
    std::vector<os::DirEntry> entries;
    if (!lumidoc::util::HostPathOf(folder, host)) {
        return kAccessorOk;
    }
    std::vector<std::string> names;
    if (CopyListedNames(names)) {
        // A report job's names, each looked up by itself: the folder is not read.
        for (std::string& name : names) {
            if (IsSingleComponentName(name.c_str())) {
                entries.push_back({std::move(name), false, false});
            }
        }
    } else if (os::ListDirectory(host, entries) != 0) {
        return kAccessorOk;
    }

    char upperFilter[kLocalFilterCompared + 1];
    CopyNameFilter(upperFilter, sizeof upperFilter);
    for (char* c = upperFilter; *c != '\0'; ++c) {
        *c = LocalTreeUpper(*c);
    }

    // The parent entry, as the listing of any folder but a root holds it;
    // left out at a medium's root.
    bool atMediumRoot = false;
    for (int32_t i = 0; i < GetMediaCount(); ++i) {
        atMediumRoot = atMediumRoot || SamePathText(draft.currentPath, GetMediaTable()[i].rootPath);
    }
    std::string canonical;
    if (!atMediumRoot && !(LocalTreeCanonical(host, canonical) && canonical == "/")) {
        MakeEntry(host, "..", upperFilter, draft);
    }

    char full[kAccessorPathSize];
    for (const os::DirEntry& entry : entries) {
        // Entries are looked at until one finds no room, so a full listing
        // knows whether anything was left out.
        if (draft.cut) {
            break;
        }
        if (std::strcmp(mask, "*") != 0 && lumidoc::util::MatchWildcard(mask, entry.name.c_str()) == 0) {
            continue;
        }
        bool excluded = false;
        if (settings_->excludedCount > 0 &&
            JoinPathName(draft.currentPath, entry.name.c_str(), full, sizeof full)) {
            for (int32_t i = 0; i < settings_->excludedCount && i < kMaxExcludedPaths; ++i) {
                excluded = excluded || SamePathText(full, settings_->excludedPaths[i]);
            }
        }
        if (!excluded) {
            MakeEntry(host, entry.name, upperFilter, draft);
        }
    }
    return kAccessorOk;
}

bool TFileAccessorLocal::MakeEntry(const std::string& hostFolder, const std::string& name, const char* upperFilter,
                                   TFileListing& draft) const
{
    if (name == "." || (name == ".." && settings_->showPathParts == 1)) {
        return false;
    }
    if (name == "..") {
        TFileEntry* entry = AppendEntry(draft);
        if (entry == nullptr) {
            return false;
        }
        CopyStringBounded(entry->name, "..", sizeof entry->name);
        entry->attribute = kEntryWritable;
        entry->kind = kEntryPathPart;
        return true;
    }
    if (name.empty() || name[0] == '.') {
        return false; // hidden
    }
    const std::string child = LocalTreeChildPath(hostFolder, name);
    os::FileInfo info;
    if (os::StatPath(child, info) != 0 && os::StatPath(child, info, false) != 0) {
        return false;
    }
    const bool directory = info.isDirectory;
    if (settings_->directoriesOnly == 1 && !directory) {
        return false;
    }
    const size_t filterLength = std::strlen(upperFilter);
    if (!directory && filterLength > 0) {
        if (name.size() <= filterLength) {
            return false;
        }
        const char* tail = name.c_str() + name.size() - filterLength;
        for (size_t i = 0; i < filterLength; ++i) {
            if (LocalTreeUpper(tail[i]) != upperFilter[i]) {
                return false;
            }
        }
    }
    TFileEntry* entry = AppendEntry(draft);
    if (entry == nullptr) {
        return false;
    }
    CopyStringBounded(entry->name, name.c_str(), sizeof entry->name);
    entry->size = info.size > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(info.size);
    const os::BrokenDownTime local = os::LocalTime(info.modifiedSeconds);
    if (settings_->timeFormatter != nullptr) {
        settings_->timeFormatter(entry->timeText, sizeof entry->timeText, local);
    } else {
        FormatFileTime(entry->timeText, sizeof entry->timeText, local);
    }
    entry->timeText[sizeof entry->timeText - 1] = '\0';
    entry->timeLow = static_cast<uint32_t>(static_cast<uint64_t>(info.modifiedSeconds) & 0xFFFFFFFFu);
    entry->timeHigh = static_cast<int32_t>(info.modifiedSeconds >> 32);
    entry->attribute = (info.permissions & kLocalTreeOwnerWrite) != 0 ? kEntryWritable : kEntryReadOnly;
    entry->kind = directory ? kEntryDirectory : kEntryFile;
    return true;
}

void FormatFileTime(char* text, size_t size, const os::BrokenDownTime& time)
{
    char formatted[80];
    std::snprintf(formatted, sizeof formatted, "%d/%02d/%02d %02d:%02d:%02d", time.year + 1900, time.month + 1,
                  time.day, time.hour, time.minute, time.second);
    CopyStringBounded(text, formatted, size);
}
