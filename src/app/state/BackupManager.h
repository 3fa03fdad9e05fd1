#pragma once
// The settings backup "backup.bin": the registered blocks written as one file
// (the 68-byte header, then one record per block in registration order) and
// read back at start-up. A backup is accepted only whole: the size, the
// header's identity texts and every record must match before any block is
// overwritten. A save goes through a temporary file that replaces the old
// backup only when it is complete; the file is readable by its owner only
// (it holds the network settings). When the backup is refused the fallback
// file "backupBackup.bin" is tried; a refused file is deleted.
//
// Blocks are registered once at start-up, before the first restore or save.
// Restore, save and delete may be called from any task; they take the
// manager's lock, but nothing stops a task from changing a block while a
// save copies it.

#include "app/state/BackupData.h"
#include "app/state/BackupHeader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class IBackupRecordObject;

// Results (0 is success).
inline constexpr int32_t kBackupFileMissing = 1001;
inline constexpr int32_t kBackupOpenFailed = 1002;  // cannot be opened or created
inline constexpr int32_t kBackupShortRead = 1003;
inline constexpr int32_t kBackupShortWrite = 1004;  // also: the new file could not replace the old
inline constexpr int32_t kBackupRefused = 1007;     // size, header or a record refused
inline constexpr int32_t kBackupNoBlock = 1008;     // null or empty block, or nothing registered
inline constexpr int32_t kBackupBuildFailed = 1009; // the image could not be built
inline constexpr int32_t kBackupTextTooLong = -1;   // a folder or file name beyond 255 characters

class CBackupManager {
public:
    static constexpr size_t kNameSize = 256;

    // Folder: the user folder; sub-folder "backup"; files "backup.bin" and
    // "backupBackup.bin".
    CBackupManager();
    virtual ~CBackupManager();
    CBackupManager(const CBackupManager&) = delete;
    CBackupManager& operator=(const CBackupManager&) = delete;

    // A block without pointers, saved byte for byte: 0, or 1008 for a null
    // address, a size of 0 or a full list.
    virtual int32_t RegisterBlock(void* address, uint32_t size);
    // Texts of at most 255 characters: 0, else -1 and the old text stays.
    virtual int32_t SetFolder(const char* text);
    virtual int32_t SetSubfolder(const char* text);
    virtual int32_t SetFileNames(const char* name, const char* fallback);
    // The identity texts that a save writes and a restore expects (28 bytes
    // at most are kept); 0.
    virtual int32_t SetHeaderText1(const char* text);
    virtual int32_t SetHeaderText2(const char* text);
    // Restores from the backup file, or when that is refused (after deleting
    // it) from the fallback file, which is deleted when refused too. 0 or the
    // fallback's result.
    virtual int32_t Restore();
    // Makes the folder when missing and writes the backup file: 0 or WriteTo's
    // result; on failure the old file stays as it was.
    virtual int32_t Save();
    // Deletes the backup file when there is one; 0.
    virtual int32_t Delete();
    // An object saved as its own record (IBackupRecordObject): 0, or 1008 for
    // null, a record size of 0 or a full list. The object must live as long
    // as the manager.
    virtual int32_t RegisterObject(IBackupRecordObject* object);

    // 0, 1001 (missing), 1002, 1003, or 1007 (size, header or record
    // refused; no block changed).
    int32_t RestoreFrom(const char* path);
    // 1008 when nothing is registered (nothing written), 1009, 1002 or 1004;
    // else 0.
    int32_t WriteTo(const char* path);

private:
    // folder + sub-folder + name; false when it does not fit.
    bool JoinBackupPath(const char* name, char* path, size_t size) const;
    int32_t RestoreFromLocked(const char* path);
    int32_t WriteToLocked(const char* path);
    void DeleteLocked(const char* path);

    std::mutex mutex_;
    char fileName_[kNameSize] = "backup.bin";
    char fallbackFileName_[kNameSize] = "backupBackup.bin";
    char folder_[kNameSize] = {};
    char subfolder_[kNameSize] = "backup";
    CBackupHeader header_;
    CBackupData blocks_;
    // The save image, kept from the first save on (made anew when more
    // blocks were registered since).
    std::unique_ptr<uint8_t[]> saveImage_;
    size_t saveImageSize_ = 0;
};

// The one manager, built on first use.
CBackupManager& GetBackupManager();
