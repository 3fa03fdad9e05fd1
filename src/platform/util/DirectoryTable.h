#pragma once
// The instrument application's folder table: where the user folder, the
// program's resources, the internal drive, the SD card and the two USB
// memories are, the folders that start-up composes from them (DATA, IMAGE,
// BACKUP, MPJ, system volume, rerouting), and the named directory keys of the
// program settings table. Every path is an instrument path ("C:\...").
//
// BuildDirectoryTable fills the table on the start-up thread before any task
// runs; afterwards start-up and the file functions set entries and every task
// reads them, without a lock.

#include <cstddef>
#include <cstdint>

namespace lumidoc::util {

// A root or folder entry of the table: at most 263 characters.
inline constexpr size_t kDirectoryEntrySize = 264;
// A composed folder (DATA, IMAGE, ...) and the callers' folder buffers: at most
// 259 characters.
inline constexpr size_t kDirectoryPathSize = 260;

// The folder below the user folder that plays the instrument's internal drive.
inline constexpr const char* kInternalDriveFolderName = "INTERNAL_KM5510";

enum class DirectoryEntry {
    // The roots and folders that BuildDirectoryTable fills.
    UserFolder,
    InternalDriveRoot,
    ProgramFolder,
    SdCardRoot,
    BaseProgramFolder,
    InternalStorageRoot,
    UsbMemory2Root,
    UsbMemory1Root,
    // The folders that start-up composes.
    DataFolder,
    ImageFolder,
    BackupFolder,
    ProjectFolder,      // MPJ, the multi-fibre project folder
    SystemVolumeFolder, // the internal storage's system-volume folder
    ReroutingFolder,    // never filled: stays empty
};
inline constexpr int kDirectoryEntryCount = 14;

// Stores the path, cut to what the entry holds; null stores the empty text.
void SetDirectoryPath(DirectoryEntry entry, const char* path);
// The stored path; the empty text until one is set (the user folder excepted).
const char* GetDirectoryPath(DirectoryEntry entry);

// The user folder: the host's user folder (os::UserFolder) as an instrument
// path. Read before the table is built, it is taken from the host at once.
const char* GetUserFolder();
void SetUserFolder(const char* path);

inline const char* GetInternalDriveRoot() { return GetDirectoryPath(DirectoryEntry::InternalDriveRoot); }
inline const char* GetProgramFolder() { return GetDirectoryPath(DirectoryEntry::ProgramFolder); }
inline const char* GetSdCardRoot() { return GetDirectoryPath(DirectoryEntry::SdCardRoot); }
inline const char* GetBaseProgramFolder() { return GetDirectoryPath(DirectoryEntry::BaseProgramFolder); }
inline const char* GetInternalStorageRoot() { return GetDirectoryPath(DirectoryEntry::InternalStorageRoot); }
inline const char* GetUsbMemory2Root() { return GetDirectoryPath(DirectoryEntry::UsbMemory2Root); }
inline const char* GetUsbMemory1Root() { return GetDirectoryPath(DirectoryEntry::UsbMemory1Root); }
inline void SetInternalDriveRoot(const char* path) { SetDirectoryPath(DirectoryEntry::InternalDriveRoot, path); }
inline void SetProgramFolder(const char* path) { SetDirectoryPath(DirectoryEntry::ProgramFolder, path); }
inline void SetSdCardRoot(const char* path) { SetDirectoryPath(DirectoryEntry::SdCardRoot, path); }
inline void SetBaseProgramFolder(const char* path) { SetDirectoryPath(DirectoryEntry::BaseProgramFolder, path); }
inline void SetInternalStorageRoot(const char* path) { SetDirectoryPath(DirectoryEntry::InternalStorageRoot, path); }
inline void SetUsbMemory2Root(const char* path) { SetDirectoryPath(DirectoryEntry::UsbMemory2Root, path); }
inline void SetUsbMemory1Root(const char* path) { SetDirectoryPath(DirectoryEntry::UsbMemory1Root, path); }

inline const char* GetDataFolder() { return GetDirectoryPath(DirectoryEntry::DataFolder); }
inline const char* GetImageFolder() { return GetDirectoryPath(DirectoryEntry::ImageFolder); }
inline const char* GetBackupFolder() { return GetDirectoryPath(DirectoryEntry::BackupFolder); }
inline const char* GetProjectFolder() { return GetDirectoryPath(DirectoryEntry::ProjectFolder); }
inline const char* GetSystemVolumeFolder() { return GetDirectoryPath(DirectoryEntry::SystemVolumeFolder); }
inline const char* GetReroutingFolder() { return GetDirectoryPath(DirectoryEntry::ReroutingFolder); }
// Copies the backup folder that start-up composed or, before it has, the user
// folder's "BACKUP" into the buffer.
void ComposeBackupFolder(char* folder, size_t size);

// Fills the table and the directory keys of the program settings table:
// "application_name" and "prgname" ("DZN"), "system_fonts_dir",
// "system_res_dir", "system_config_dir", "backup_data_dir", "tmp_spool_dir",
// "user_data_dir", "user_config_dir", "usb_drive" and "current_dir". Every
// root on the instrument's own storage (internal storage, internal drive, SD
// card, and the USB roots when no drive E: to H: is present) is the internal
// drive folder below the user folder. Returns the last key store's result (1).
int BuildDirectoryTable();
// False when the last BuildDirectoryTable found no "res" anywhere (the
// program folder is then the working directory's "..\res").
bool ProgramResourcesFound();

// The program folder of a program file (a host path): the folder that holds
// the program's resources, "res" (the screen fonts). The first that holds it
// of the program's own folder, the folder above it, "share/lumidoc" beside
// that (an installed tree), the build tree's top folder (for a program
// inside the build tree), the working directory and the folder above it.
// False when none does: the folder is then the working directory's
// "..\res".
bool FindProgramFolder(const char* programFile, char* folder, size_t size);

// Makes the DATA and IMAGE folders of the internal drive (with missing
// parents) where they are missing: the instrument's internal memory always
// holds them, so a fresh drive and a formatted one are laid out alike.
void MakeInternalDriveFolders();

// Copies the path stored under the key into the buffer, cut to length - 1
// characters and terminated; an unregistered key gives the empty text.
void GetDirectoryByKey(const char* name, char* buffer, size_t length);

// Joins the null-terminated list of parts with "\" (none after a part that
// already ends with one) into the buffer; 1, or 0 with an empty buffer when the
// result does not fit.
int JoinPath(const char* const* parts, char* buffer, size_t length);

} // namespace lumidoc::util
