#pragma once
// The storage folders of the instrument application, each an instrument path
// of at most 259 characters. The start-up code sets them before any task
// runs; afterwards they are read without a lock.

#include <cstddef>

namespace lumidoc::util {

inline constexpr size_t kDirectoryPathSize = 260;

enum class DirectoryEntry {
    DataFolder,      // the internal DATA folder
    ImageFolder,     // the internal IMAGE folder
    ProjectFolder,   // the multi-fibre project folder
    ReroutingFolder, // the rerouting data folder
    InternalFolder,  // the further internal folder
    SdCardRoot,
    UsbMemory1Root,
    UsbMemory2Root,
};
inline constexpr int kDirectoryEntryCount = 8;

// Stores the path (cut to 259 characters); a null path stores the empty text.
void SetDirectoryPath(DirectoryEntry entry, const char* path);
// The stored path; the empty text until one is set.
const char* GetDirectoryPath(DirectoryEntry entry);

inline const char* GetDataFolder() { return GetDirectoryPath(DirectoryEntry::DataFolder); }
inline const char* GetImageFolder() { return GetDirectoryPath(DirectoryEntry::ImageFolder); }
inline const char* GetProjectFolder() { return GetDirectoryPath(DirectoryEntry::ProjectFolder); }
inline const char* GetReroutingFolder() { return GetDirectoryPath(DirectoryEntry::ReroutingFolder); }
inline const char* GetSdCardRoot() { return GetDirectoryPath(DirectoryEntry::SdCardRoot); }
inline const char* GetUsbMemory1Root() { return GetDirectoryPath(DirectoryEntry::UsbMemory1Root); }
inline const char* GetUsbMemory2Root() { return GetDirectoryPath(DirectoryEntry::UsbMemory2Root); }

} // namespace lumidoc::util
