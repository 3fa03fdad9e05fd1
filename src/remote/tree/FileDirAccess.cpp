/*
 * Maps remote paths such as "/USB/data/a.sor" to host paths and runs the browser's folder, listing
 * and file operations on them. Operations that take a remote path go through ResolveRemotePath
 * first, and its state decides whether the accessor or the file system is touched. ChangeFolder
 * stores the folder as remote text, RefreshList resolves that text again and indexes the
 * accessor's listing, and GetListEntry reads lines through that index, so a refresh has to come
 * between a folder change and reading entries. A new file is written between BeginNewFile and
 * CommitNewFile, which gives it its final name. The folder, index and count are static and shared
 * by all callers.
 */
#include "remote/tree/FileDirAccess.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "platform/values/MeasurementMath.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/LimitRecords.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace os = lumidoc::os;
using lumidoc::values::CopyStringBounded;
using lumidoc::fileaccess::CanonicalHostPath;
using lumidoc::fileaccess::IsInsideHostFolder;
using lumidoc::fileaccess::JoinPathName;
using lumidoc::fileaccess::ParentPathOf;

namespace {

// The media the browser offers, the value equal to the drive key.
constexpr ItemEntry RemoteMediaTable[] = {{0, "INTERNAL"}, {2, "USB"}, {0, nullptr}};
// An upper bound that includes the terminating null entry; the count itself comes out as 2.
constexpr int32_t kRemoteMediaCountLimit = 3;
constexpr int kRemoteChangeFolderFailed = remote_error::kInvalidStringData;

// The root of the instrument drive a remote drive stands for, from the
// instrument's folder table (never from the media table, which the PC shell
// fills with host drives). Without a memory stick the table's USB root is
// the internal drive's: the USB drive then has no folder, as on the
// instrument, so nothing written to it lands in the internal memory.
const char* RemoteDriveRoot(int32_t key)
{
    const char* internal = lumidoc::util::GetInternalDriveRoot();
    if (key == 0) {
        return internal;
    }
    const char* usb = lumidoc::util::GetUsbMemory1Root();
    return std::strcmp(usb, internal) == 0 ? "" : usb;
}

// The canonical host path of a drive's root; false when the drive has no
// folder.
bool CanonicalDriveRoot(int32_t key, std::string& rootCanonical)
{
    const char* root = RemoteDriveRoot(key);
    return root[0] != '\0' && CanonicalHostPath(root, rootCanonical);
}

// The name is not terminated at its end when more path follows, so the length is compared first.
// For "/USB/data" the length is 3 and USB matches; "US" and "USBX" differ in length and match
// nothing. Upper and lower case are distinct.
const RemoteDrive* FindRemoteDrive(const char* name, size_t length)
{
    for (const RemoteDrive& drive : RemoteDriveTable) {
        if (std::strlen(drive.name) == length && std::strncmp(drive.name, name, length) == 0) {
            return &drive;
        }
    }
    return nullptr;
}

// The folder part of a real path and its canonical form inside the root.
bool RemoteFolderStaysInside(const char* realPath, const std::string& rootCanonical)
{
    // Only the folder is resolved, not the last name, so the test also works for an entry that
    // does not exist yet. Callers check the path length against kRealPathSize beforehand, which is
    // the size of this buffer.
    char folder[cCommFileDirAccess::kRealPathSize];
    ParentPathOf(realPath, folder, sizeof folder);
    std::string canonical;
    return CanonicalHostPath(folder, canonical) && IsInsideHostFolder(canonical, rootCanonical);
}

} // namespace

// Only the exact names "." and ".." are refused; ".profile" and "..." pass. The backslash is
// refused along with "/", so a component cannot bring in a separator of either kind.
bool IsRemotePathComponent(const char* text, size_t length)
{
    if (length == 0 || (length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.')) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 0x80 up (UTF-8 text, for example) do not turn negative and
        // fall below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

bool IsInsideRemoteDrive(const char* hostPath)
{
    if (std::strlen(hostPath) >= cCommFileDirAccess::kRealPathSize) {
        return false;
    }
    for (const RemoteDrive& drive : RemoteDriveTable) {
        std::string rootCanonical;
        // A drive without a folder is skipped, and the path may still lie inside the other one.
        if (CanonicalDriveRoot(drive.key, rootCanonical) && RemoteFolderStaysInside(hostPath, rootCanonical)) {
            return true;
        }
    }
    return false;
}

TFileAccessor& cCommFileDirAccess::Accessor()
{
    return *GetRemoteBrowserFileAccessor();
}

// Works in stages: find the drive, append the checked components to its root, confine the folder,
// then look at the entry. realPath is also filled when the result is Missing, which BeginNewFile
// and MakeDirectory rely on to create the entry. A caller must go by the state and not by the
// text, since a path refused in a late stage has been copied too.
RemotePathState cCommFileDirAccess::ResolveRemotePath(const char* remotePath, char* realPath, size_t size,
                                                      bool followLast)
{
    realPath[0] = '\0';
    if (remotePath == nullptr || remotePath[0] != '/') {
        return RemotePathState::NoDrive;
    }
    const char* driveName = remotePath + 1;
    const char* slash = std::strchr(driveName, '/');
    const RemoteDrive* drive =
        FindRemoteDrive(driveName, slash != nullptr ? size_t(slash - driveName) : std::strlen(driveName));
    if (drive == nullptr) {
        return RemotePathState::NoDrive;
    }
    std::string rootCanonical;
    if (!CanonicalDriveRoot(drive->key, rootCanonical)) {
        return RemotePathState::NoDrive;
    }
    std::string joined = RemoteDriveRoot(drive->key);
    // For "/USB/data/a.sor" the passes append "/data" and "/a.sor" to the root. "/USB/" yields one
    // empty component and is refused, as is a double slash.
    for (const char* part = slash; part != nullptr;) {
        ++part;
        const char* end = std::strchr(part, '/');
        const size_t length = end != nullptr ? size_t(end - part) : std::strlen(part);
        if (!IsRemotePathComponent(part, length)) {
            return RemotePathState::Refused;
        }
        joined.append("/").append(part, length);
        part = end;
    }
    // Both limits leave room for the terminating NUL. The second holds even for a larger caller
    // buffer, because the folder check copies the path into kRealPathSize bytes.
    if (joined.size() >= size || joined.size() >= kRealPathSize) {
        return RemotePathState::Refused;
    }
    std::memcpy(realPath, joined.c_str(), joined.size() + 1);
    // A bare drive name is done here: its root was already resolved above, and the folder check
    // below would look at the root's parent, which lies outside the drive.
    if (slash == nullptr) {
        return RemotePathState::Exists;
    }
    // Comes before the look at the entry, so Missing is reported only for a name whose folder is
    // inside the drive.
    if (!RemoteFolderStaysInside(realPath, rootCanonical)) {
        return RemotePathState::Refused;
    }
    std::string host;
    os::FileInfo info;
    // The entry itself is looked at, without following it, so a link counts as present whatever
    // its target is.
    if (!lumidoc::util::HostPathOf(realPath, host) || os::StatPath(host, info, false) != 0) {
        return RemotePathState::Missing;
    }
    if (!followLast) {
        return RemotePathState::Exists;
    }
    // Here the whole path is resolved, last link included, and has to end inside the root again.
    std::string canonical;
    return CanonicalHostPath(realPath, canonical) && IsInsideHostFolder(canonical, rootCanonical)
               ? RemotePathState::Exists
               : RemotePathState::Refused;
}

bool cCommFileDirAccess::ResolvePath(const char* remotePath, char* realPath, size_t size)
{
    return ResolveRemotePath(remotePath, realPath, size, true) == RemotePathState::Exists;
}

int cCommFileDirAccess::ChangeFolder(const char* remotePath)
{
    TFileAccessor& accessor = Accessor();
    accessor.SetNameFilter("*.*");
    TFileAccessorSettings& settings = *accessor.GetSettings();
    settings.showFreeSpace = 1;
    settings.showMedia = 0;
    settings.showPathParts = 0;
    char realPath[kRealPathSize];
    // The order matters: the path is resolved before the accessor sees it, and the filter and
    // settings above are in place before the folder is listed.
    if (!ResolvePath(remotePath, realPath, sizeof realPath) || !accessor.IsDirectory(realPath) ||
        accessor.ListDirectory(realPath) != kAccessorOk) {
        return kRemoteChangeFolderFailed;
    }
    // Reached only on success, so a refused change keeps the previous folder. The remote text is
    // kept instead of the real path, so that later uses resolve and check it afresh.
    CopyStringBounded(currentFolder.data(), remotePath, currentFolder.size());
    return 0;
}

void cCommFileDirAccess::RefreshList()
{
    TFileAccessor& accessor = Accessor();
    // Cleared before the folder is resolved, so a failure below leaves an empty list and not the
    // previous one.
    listCount = 0;
    listCut = false;
    // Before the first folder change the browser lists nothing, nor once the
    // folder is gone. Every list query lists the folder as it stands: files
    // the instrument saved into it since show at once.
    char realPath[kRealPathSize];
    if (currentFolder[0] == '\0' || !ResolvePath(currentFolder.data(), realPath, sizeof realPath) ||
        !accessor.IsDirectory(realPath) || accessor.ListDirectory(realPath) != kAccessorOk) {
        return;
    }
    listCut = accessor.IsListingCut();
    // True for "/INTERNAL" but not for "/INTERNAL/data". At the root the ".." entry is hidden,
    // because it would lead above the drive.
    const bool atDriveRoot = currentFolder[0] == '/' && std::strcmp(&currentFolder[1], GetCurrentDriveName()) == 0;
    TFileEntry entry;
    // Accessor positions and list positions differ once an entry is skipped: with "..", "a", "b"
    // at a drive root, listIndex becomes 1, 2. The loop ends at the first position the accessor
    // has no entry for, or when the index is full.
    for (int32_t i = 0; listCount < kListIndexSize && accessor.CopyListEntry(i, entry); ++i) {
        if (atDriveRoot && std::strcmp(entry.name, "..") == 0) {
            continue;
        }
        // Stored before the next line raises listCount, so that both arrays describe the same
        // entry.
        listLeaves[size_t(listCount)] = LeavesCurrentDrive(realPath, entry.name);
        listIndex[size_t(listCount++)] = i;
    }
}

bool cCommFileDirAccess::GetListEntry(uint32_t n, RemoteListLine& line)
{
    TFileEntry entry;
    // The stored index is a position in the accessor's present listing, so it is meaningful only
    // until another folder is listed there.
    if (n >= static_cast<uint32_t>(listCount) || !Accessor().CopyListEntry(listIndex[n], entry)) {
        return false;
    }
    const bool folder = entry.kind == kEntryDirectory;
    const bool plainEntry = folder || entry.kind == kEntryFile;
    CopyStringBounded(line.name, entry.name, sizeof line.name);
    // An entry that leads out of the drive (a link) is listed by its name
    // only: its target's size and date are not the instrument's to tell.
    const bool leaves = plainEntry && listLeaves[n];
    // Folders, the parent entry and path entries list no size of their own.
    line.size = folder || !plainEntry || leaves ? 0 : entry.size;
    // The time text reads "year/mm/dd hh:mm:ss".
    const size_t timeLength = leaves ? 0 : strnlen(entry.timeText, sizeof entry.timeText);
    // The date buffer holds 10 characters and a NUL, so the copy cuts "2024/05/17 08:30:00" to
    // "2024/05/17". The time starts at offset 11 and gives "08:30:00"; a text of 11 characters or
    // fewer gives an empty time.
    CopyStringBounded(line.date, leaves ? "" : entry.timeText, sizeof line.date);
    CopyStringBounded(line.time, timeLength > 11 ? entry.timeText + 11 : "", sizeof line.time);
    // A writable folder reads "drw" and a file that is not writable "-r-". The read flag is fixed,
    // and the write flag is left out for entries that are neither file nor folder.
    line.attributes[0] = folder ? 'd' : '-';
    line.attributes[1] = 'r';
    line.attributes[2] = plainEntry && entry.attribute == kEntryWritable ? 'w' : '-';
    line.attributes[3] = '\0';
    return true;
}

bool cCommFileDirAccess::LeavesCurrentDrive(const char* folderRealPath, const char* name)
{
    // Only a link can lead out: a plain entry, "..", and one gone since the
    // listing keep what the listing read.
    char entryPath[kRealPathSize];
    std::string host;
    os::FileInfo info;
    // Returns early only when the path could be built and the entry is gone or no link. If the
    // path cannot be built, the full resolution below decides, and a result other than Exists
    // counts as leaving the drive.
    if (JoinPathName(folderRealPath, name, entryPath, sizeof entryPath) &&
        lumidoc::util::HostPathOf(entryPath, host) && (os::StatPath(host, info, false) != 0 || !info.isSymlink)) {
        return false;
    }
    const std::string remotePath = std::string(currentFolder.data()) + "/" + name;
    char realPath[kRealPathSize];
    return ResolveRemotePath(remotePath.c_str(), realPath, sizeof realPath, true) != RemotePathState::Exists;
}

int32_t cCommFileDirAccess::GetCurrentDriveKey()
{
    if (currentFolder[0] == '\0') {
        return 0;
    }
    for (const RemoteDrive& drive : RemoteDriveTable) {
        // A prefix test is enough, since currentFolder holds only paths that resolved and neither
        // drive name begins with the other. "/USB/data" compares three characters and gives key 2.
        if (std::strncmp(&currentFolder[1], drive.name, std::strlen(drive.name)) == 0) {
            return drive.key;
        }
    }
    return 0;
}

// Without a current folder the key is 0, so the name is INTERNAL.
const char* cCommFileDirAccess::GetCurrentDriveName()
{
    const int32_t key = GetCurrentDriveKey();
    for (const RemoteDrive& drive : RemoteDriveTable) {
        if (drive.key == key) {
            return drive.name;
        }
    }
    return RemoteDriveTable[0].name;
}

int32_t cCommFileDirAccess::GetMediaCount()
{
    int32_t count = 0;
    // Stops at the null keyword; the limit keeps the index inside the table.
    while (count < kRemoteMediaCountLimit && RemoteMediaTable[count].keyword != nullptr) {
        ++count;
    }
    return count;
}

bool cCommFileDirAccess::GetMediaName(int32_t n, char* text, size_t capacity)
{
    if (n < 0 || n >= GetMediaCount() || capacity == 0) {
        return false;
    }
    CopyStringBounded(text, RemoteMediaTable[n].keyword, capacity);
    return true;
}

lumidoc::util::FilePtr cCommFileDirAccess::OpenFile(const char* remotePath)
{
    char realPath[kRealPathSize];
    if (!ResolvePath(remotePath, realPath, sizeof realPath)) {
        return nullptr;
    }
    return lumidoc::util::OpenRegularFile(realPath);
}

// Expects a positive errno value. Zero and values not listed here end up as the mass-storage
// error.
int cCommFileDirAccess::TransferError(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return remote_error::kMediaFull;
    case EEXIST:
        return remote_error::kFileExists;
    case ENOENT:
    case ENOTDIR:
        return remote_error::kFileNameNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return remote_error::kMediaProtected;
    default:
        return remote_error::kMassStorage;
    }
}

int cCommFileDirAccess::BeginNewFile(const char* remotePath, lumidoc::util::ReplacingFile& file)
{
    char realPath[kRealPathSize];
    // The last link is not followed, so a link that bears the name counts as taken, and the new
    // file is not written through it.
    switch (ResolveRemotePath(remotePath, realPath, sizeof realPath, false)) {
    case RemotePathState::Missing:
        break;
    case RemotePathState::Exists:
        return remote_error::kFileExists;
    default:
        // No drive, no folder, or a name that leads nowhere inside the drive.
        return remote_error::kFileNameNotFound;
    }
    if (!file.Open(realPath, lumidoc::util::kReplacedFileMode, lumidoc::util::ReplacedLink::ReplaceLink)) {
        return TransferError(file.Error());
    }
    return 0;
}

int cCommFileDirAccess::CommitNewFile(lumidoc::util::ReplacingFile& file)
{
    // Closed before the rename, so that an error that shows only when buffered data is flushed
    // keeps the incomplete file from getting its final name.
    int result = file.CloseStream() ? 0 : TransferError(file.Error());
    if (result == 0) {
        // The name may have been taken since BeginNewFile looked, so the rename itself must refuse
        // to replace; EEXIST then becomes the file-exists error. It returns a negative errno
        // value, hence the changed sign.
        if (const int renamed = os::RenamePathNoReplace(file.TemporaryPath(), file.TargetPath()); renamed != 0) {
            result = TransferError(-renamed);
        }
    }
    // Removes the temporary file when it was not renamed.
    file.Abandon();
    return result;
}

int cCommFileDirAccess::GetFileSize(const char* remotePath, uint64_t& size)
{
    size = 0;
    char realPath[kRealPathSize];
    if (!ResolvePath(remotePath, realPath, sizeof realPath)) {
        return remote_error::kMissingParameter;
    }
    // The accessor's codes are moved up by 800, so code 5 would be reported as 805, while 0 stays
    // 0.
    return MapAccessorError(Accessor().GetFileSize(realPath, size));
}

int cCommFileDirAccess::MakeDirectory(const char* remotePath)
{
    char realPath[kRealPathSize];
    // Missing is the case that succeeds here: the parent folder is there and the name is free. A
    // link with that name gives Exists, even if it leads nowhere.
    switch (ResolveRemotePath(remotePath, realPath, sizeof realPath, false)) {
    case RemotePathState::Missing: return MapAccessorError(Accessor().MakeDirectoryEntry(realPath, 1));
    case RemotePathState::Exists: return MapAccessorError(kAccessorExists);
    default: return remote_error::kMissingParameter;
    }
}

int cCommFileDirAccess::RemoveDirectory(const char* remotePath)
{
    char realPath[kRealPathSize];
    // A link is never a folder to remove: its target stays out of reach.
    if (ResolveRemotePath(remotePath, realPath, sizeof realPath, false) != RemotePathState::Exists ||
        std::strchr(remotePath + 1, '/') == nullptr) {
        return remote_error::kMissingParameter;
    }
    std::string host;
    os::FileInfo info;
    // Stat without following reports a link as a link and not as a folder, so a link to a folder
    // ends here as not found.
    if (!lumidoc::util::HostPathOf(realPath, host) || os::StatPath(host, info, false) != 0 || !info.isDirectory) {
        return MapAccessorError(kAccessorNotFound);
    }
    return MapAccessorError(Accessor().DeleteDirectoryEntry(realPath, 1));
}

int cCommFileDirAccess::DeleteFile(const char* remotePath)
{
    char realPath[kRealPathSize];
    // The entry itself: a link is removed, never what it leads to; a drive
    // root is never deleted.
    if (ResolveRemotePath(remotePath, realPath, sizeof realPath, false) != RemotePathState::Exists ||
        std::strchr(remotePath + 1, '/') == nullptr) {
        return remote_error::kMissingParameter;
    }
    return MapAccessorError(Accessor().DeleteEntry(realPath, 1));
}

int cCommFileDirAccess::RenameEntry(const char* remotePath, const char* newName)
{
    char realPath[kRealPathSize];
    // A path without a second slash, such as "/USB", is the drive itself and cannot be renamed.
    // The new name has to be a single component, so "../x" and "a/b" are refused and the entry
    // stays in its folder. The path is resolved first, which also rules out a null pointer before
    // strchr reads it.
    if (ResolveRemotePath(remotePath, realPath, sizeof realPath, false) != RemotePathState::Exists ||
        std::strchr(remotePath + 1, '/') == nullptr || !IsRemotePathComponent(newName, std::strlen(newName))) {
        return remote_error::kMissingParameter;
    }
    return MapAccessorError(Accessor().RenameEntry(realPath, newName, 1));
}

bool cCommFileDirAccess::IsFile(const char* remotePath)
{
    char realPath[kRealPathSize];
    // Links are followed, so a link to a file inside the drive counts as a file, and one that
    // leads out of the drive does not.
    return ResolvePath(remotePath, realPath, sizeof realPath) && Accessor().IsFile(realPath);
}

bool cCommFileDirAccess::IsDirectory(const char* remotePath)
{
    char realPath[kRealPathSize];
    return ResolvePath(remotePath, realPath, sizeof realPath) && Accessor().IsDirectory(realPath);
}

bool cCommFileDirAccess::GetCurrentDriveFreeSpace(uint64_t& bytes)
{
    bytes = 0;
    // Built from the drive name alone, so the answer does not depend on the current folder still
    // existing. Before the first folder change this is the internal drive.
    const std::string root = std::string("/") + GetCurrentDriveName();
    char realPath[kRealPathSize];
    if (!ResolvePath(root.c_str(), realPath, sizeof realPath) || !Accessor().IsDirectory(realPath)) {
        return false;
    }
    bytes = Accessor().GetFreeSpace(realPath);
    return true;
}

void cCommFileDirAccess::ResetBrowser()
{
    currentFolder[0] = '\0';
    // The index arrays keep their old contents; a count of 0 is what makes GetListEntry refuse
    // them.
    listCount = 0;
    listCut = false;
}
