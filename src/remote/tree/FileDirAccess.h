#pragma once
// The remote file browser of FILE:DIRectory: its own current folder and
// listing (the remote browser's accessor set), independent of the folder the
// instrument's file screens use. A remote path is "/", a drive name
// (INTERNAL or USB) and components: every component is checked before it is
// joined to the drive's root from the instrument's folder table, and the
// resolved path must stay inside that root, links included. The USB drive
// has no folder without a memory stick. The browser state is process-wide,
// used by the command task alone and reset for each client.

#include "platform/util/FileUtil.h"
#include "remote/core/ExecuteSequence.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TFileAccessor;

namespace lumidoc::util {
class ReplacingFile;
}

// A remote drive: its key (the instrument drive it stands for), its name and
// a description.
struct RemoteDrive {
    int32_t key;
    const char* name;
    const char* description;
};
inline constexpr std::array<RemoteDrive, 2> RemoteDriveTable{{
    {0, "INTERNAL", "Internal Memory"},
    {2, "USB", "USB"},
}};

// How a remote path resolved.
enum class RemotePathState {
    NoDrive, // names no drive, or the drive has no folder
    Refused, // a component is refused, the path is too long, its folder is
             // missing, or it leads out of the drive
    Missing, // inside the drive, its folder exists, the entry does not
    Exists,  // inside the drive and present
};

// One line of the remote listing.
struct RemoteListLine {
    char name[512];
    uint32_t size;
    char date[11];
    char time[9];
    char attributes[4];
};

class cCommFileDirAccess : public cQXExecuteSequence {
public:
    static constexpr size_t kFolderSize = 128;
    static constexpr int32_t kListIndexSize = 1000;
    // A resolved local path holds 259 characters.
    static constexpr size_t kRealPathSize = 260;
    static constexpr int kAccessorErrorBase = 800;

    // Resolves the remote path into realPath. followLast also resolves a link
    // the last component is (the path must then lead inside the drive);
    // without it the entry itself is looked at (a delete or rename of a link).
    static RemotePathState ResolveRemotePath(const char* remotePath, char* realPath, size_t size, bool followLast);
    // True when the path exists inside its drive.
    static bool ResolvePath(const char* remotePath, char* realPath, size_t size);
    // 0 or 151; the folder becomes the current one.
    static int ChangeFolder(const char* remotePath);
    // Lists the current folder as it stands now (nothing without one) and
    // indexes its entries.
    static void RefreshList();
    static int32_t GetListCount() { return listCount; }
    // Whether the folder held more entries than the last listing carries.
    static bool IsListCut() { return listCut; }
    static bool GetListEntry(uint32_t n, RemoteListLine& line);
    static int32_t GetCurrentDriveKey();
    static const char* GetCurrentDriveName();
    static int32_t GetMediaCount();
    static bool GetMediaName(int32_t n, char* text, size_t capacity);
    // An existing file inside its drive opened for reading; null otherwise.
    static lumidoc::util::FilePtr OpenFile(const char* remotePath);
    // Starts a new file beside the target (a temporary file renamed into
    // place by CommitNewFile): 0, or the transfer error that names why not
    // (the name taken, the folder or drive not there or refused, the medium
    // full or protected).
    static int BeginNewFile(const char* remotePath, lumidoc::util::ReplacingFile& file);
    // Closes the temporary file and renames it to its target, never over an
    // existing name: 0, or the transfer error (the temporary file gone).
    static int CommitNewFile(lumidoc::util::ReplacingFile& file);
    // The transfer error that names the cause of a failed file operation,
    // from the system's error number (any other: a mass-storage error).
    static int TransferError(int systemError);
    // 0, 109 or 800 + the accessor's code.
    static int GetFileSize(const char* remotePath, uint64_t& size);
    static int MakeDirectory(const char* remotePath);
    static int RemoveDirectory(const char* remotePath);
    static int DeleteFile(const char* remotePath);
    static int RenameEntry(const char* remotePath, const char* newName);
    static bool IsFile(const char* remotePath);
    static bool IsDirectory(const char* remotePath);
    static int MapAccessorError(int code) { return code == 0 ? 0 : code + kAccessorErrorBase; }
    // The free bytes of the current folder's drive; false when the drive
    // has no folder. The current folder stays.
    static bool GetCurrentDriveFreeSpace(uint64_t& bytes);
    static const char* GetCurrentFolder() { return currentFolder.data(); }
    // The state of the start and of each new client: no folder, empty list.
    static void ResetBrowser();

protected:
    static TFileAccessor& Accessor();

private:
    // Whether the entry of the current folder (listed from its real path) is
    // a link that resolves outside its drive.
    static bool LeavesCurrentDrive(const char* folderRealPath, const char* name);
    static inline std::array<char, kFolderSize> currentFolder{};
    static inline std::array<int32_t, kListIndexSize> listIndex{};
    // Per listed entry: a link out of the drive, listed by its name only.
    static inline std::array<bool, kListIndexSize> listLeaves{};
    static inline int32_t listCount = 0;
    static inline bool listCut = false;
};

// A remote path component: not empty, not "." or "..", no separator, NUL
// or control character.
bool IsRemotePathComponent(const char* text, size_t length);

// True when the folder of a host path, every link resolved, lies inside the
// instrument drive of a remote drive.
bool IsInsideRemoteDrive(const char* hostPath);
