#include "platform/util/DirectoryTable.h"

#include "platform/kernel/Kernel.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirScan.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"
#include "platform/util/ProgramSettings.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lumidoc::util {
namespace {

std::array<std::array<char, kDirectoryEntrySize>, kDirectoryEntryCount> directoryEntries{};

size_t DirectoryEntryCapacity(DirectoryEntry entry)
{
    return entry < DirectoryEntry::DataFolder ? kDirectoryEntrySize : kDirectoryPathSize;
}

// The directory keys: a root of the table with an optional tail.
struct DirectoryKeyRow {
    const char* name;
    DirectoryEntry root;
    const char* tail;
};

constexpr DirectoryKeyRow kDirectoryKeys[] = {
    {"system_fonts_dir", DirectoryEntry::ProgramFolder, "res"},
    {"system_res_dir", DirectoryEntry::ProgramFolder, "res"},
    // The input method's history and user dictionary: written by the
    // program, so the user's, never the program folder's.
    {"user_input_dir", DirectoryEntry::UserFolder, nullptr},
    {"system_config_dir", DirectoryEntry::InternalStorageRoot, "config"},
    {"backup_data_dir", DirectoryEntry::UserFolder, "backup"},
    {"tmp_spool_dir", DirectoryEntry::UserFolder, "ramHd/00/tmp"},
    {"user_data_dir", DirectoryEntry::InternalStorageRoot, "home/data"},
    {"user_config_dir", DirectoryEntry::InternalStorageRoot, "home/config"},
    {"usb_drive", DirectoryEntry::UsbMemory1Root, nullptr},
    {"current_dir", DirectoryEntry::UsbMemory1Root, nullptr},
};
constexpr size_t kDirectoryKeyPathSize = 256;

// The program settings table keeps pointers, so each key's text lives here
// until the key is stored again.
std::array<std::unique_ptr<char[]>, std::size(kDirectoryKeys)> directoryKeyTexts;

// The drive letters whose presence makes them a USB memory root; the last
// present one wins.
constexpr char kUsbDriveLetters[] = {'E', 'F', 'G', 'H'};

void StoreDirectoryTableUserFolder()
{
    const std::string host = os::UserFolder();
    std::string folder;
    SetUserFolder(os::ToInstrumentPath(host, folder) ? folder.c_str() : host.c_str());
}

// Whether the last BuildDirectoryTable found a folder holding "res".
std::atomic<bool> programResourcesFound{false};

// True when "res" below the folder can be listed.
bool DirectoryTableHasResources(const char* folder)
{
    const char* parts[] = {folder, "res", nullptr};
    char path[kMaxPathSize];
    return JoinPathParts(parts, path, sizeof path) == 1 && DirOpen(path) != nullptr;
}

// The folder above a host folder ("/" stays "/").
std::string DirectoryTableHostParent(const std::string& folder)
{
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

// The folders beside the running program that may hold "res", in the order
// they are tried: its own folder and the one above it (a copy with its
// resources beside it), the share folder of an installed tree
// ("PREFIX/bin/lumidoc" with "PREFIX/share/lumidoc/res"), and the build
// tree's top folder for a program that lies inside the build tree.
std::vector<std::string> ProgramResourceCandidates(const std::string& programFile)
{
    if (programFile.empty()) {
        return {};
    }
    const std::string programFolder = DirectoryTableHostParent(programFile);
    const std::string above = DirectoryTableHostParent(programFolder);
    std::vector<std::string> candidates{programFolder, above, above + "/share/lumidoc"};
#ifdef LUMIDOC_BUILD_ROOT
    const std::string buildRoot = LUMIDOC_BUILD_ROOT;
    if (programFile.rfind(buildRoot + "/", 0) == 0) {
        candidates.push_back(buildRoot);
    }
#endif
    return candidates;
}

int StoreDirectoryKey(size_t index)
{
    const DirectoryKeyRow& key = kDirectoryKeys[index];
    const char* parts[] = {GetDirectoryPath(key.root), key.tail, nullptr};
    auto text = std::make_unique<char[]>(kDirectoryKeyPathSize);
    JoinPath(parts, text.get(), kDirectoryKeyPathSize);
    const int result = SetProgramSetting(key.name, text.get(), 1);
    directoryKeyTexts[index] = std::move(text);
    return result;
}

} // namespace

void SetDirectoryPath(DirectoryEntry entry, const char* path)
{
    auto& stored = directoryEntries[static_cast<size_t>(entry)];
    const size_t length = path != nullptr ? strnlen(path, DirectoryEntryCapacity(entry) - 1) : 0;
    std::memmove(stored.data(), path != nullptr ? path : "", length);
    stored[length] = '\0';
}

const char* GetDirectoryPath(DirectoryEntry entry)
{
    if (entry == DirectoryEntry::UserFolder) {
        return GetUserFolder();
    }
    return directoryEntries[static_cast<size_t>(entry)].data();
}

const char* GetUserFolder()
{
    auto& stored = directoryEntries[static_cast<size_t>(DirectoryEntry::UserFolder)];
    if (stored[0] == '\0') {
        StoreDirectoryTableUserFolder();
    }
    return stored.data();
}

void SetUserFolder(const char* path)
{
    SetDirectoryPath(DirectoryEntry::UserFolder, path);
}

int BuildDirectoryTable()
{
    SetApplicationNameSetting("DZN");
    SetProgramNameSetting("DZN");

    char programFolder[kDirectoryEntrySize] = {};
    programResourcesFound.store(FindProgramFolder(os::ProgramFile().c_str(), programFolder, sizeof programFolder));
    SetBaseProgramFolder(programFolder);
    SetProgramFolder(programFolder);

    StoreDirectoryTableUserFolder();

    char internalDrive[kDirectoryEntrySize] = {};
    const char* internalParts[] = {GetUserFolder(), kInternalDriveFolderName, nullptr};
    JoinPath(internalParts, internalDrive, sizeof internalDrive);
    SetInternalStorageRoot(internalDrive);
    SetInternalDriveRoot(internalDrive);
    SetSdCardRoot(internalDrive);

    char usbRoot[kDirectoryEntrySize] = {};
    std::memcpy(usbRoot, internalDrive, sizeof usbRoot);
    for (const char letter : kUsbDriveLetters) {
        if (!os::GetDriveRoot(letter).empty()) {
            const char drive[] = {letter, ':', '\0'};
            std::memcpy(usbRoot, drive, sizeof drive);
        }
    }
    SetUsbMemory1Root(usbRoot);
    SetUsbMemory2Root(usbRoot);

    int result = 1;
    for (size_t i = 0; i < std::size(kDirectoryKeys); ++i) {
        result = StoreDirectoryKey(i);
    }
    return result;
}

void MakeInternalDriveFolders()
{
    MakeDirectoryTree(GetDataFolder());
    MakeDirectoryTree(GetImageFolder());
}

bool FindProgramFolder(const char* programFile, char* folder, size_t size)
{
    for (const std::string& host : ProgramResourceCandidates(programFile != nullptr ? programFile : "")) {
        std::string candidate;
        if (!host.empty() && os::ToInstrumentPath(host, candidate) && candidate.size() < size &&
            DirectoryTableHasResources(candidate.c_str())) {
            std::memcpy(folder, candidate.c_str(), candidate.size() + 1);
            return true;
        }
    }
    const UtilText current = GetCurrentDirectoryCopy();
    const char* working = current ? current.get() : ".";
    const char* same[] = {working, nullptr};
    const char* above[] = {working, "..", nullptr};
    if (DirectoryTableHasResources(working)) {
        JoinPathParts(same, folder, size);
        return true;
    }
    JoinPathParts(above, folder, size);
    if (DirectoryTableHasResources(folder)) {
        return true;
    }
    OsTracePrintf("program resources not found beside the program or in %s\n", working);
    const char* fallback[] = {working, "..", "res", nullptr};
    JoinPathParts(fallback, folder, size);
    return false;
}

bool ProgramResourcesFound()
{
    return programResourcesFound.load();
}

void GetDirectoryByKey(const char* name, char* buffer, size_t length)
{
    if (buffer == nullptr || length == 0) {
        return;
    }
    const char* path = name != nullptr ? GetProgramSetting(name) : nullptr;
    const size_t copied = path != nullptr ? strnlen(path, length - 1) : 0;
    std::memcpy(buffer, path != nullptr ? path : "", copied);
    buffer[copied] = '\0';
}

int JoinPath(const char* const* parts, char* buffer, size_t length)
{
    return JoinPathParts(parts, buffer, length);
}

void ComposeBackupFolder(char* folder, size_t size)
{
    if (GetBackupFolder()[0] != '\0') {
        std::snprintf(folder, size, "%s", GetBackupFolder());
        return;
    }
    const char* parts[] = {GetUserFolder(), "BACKUP", nullptr};
    JoinPath(parts, folder, size);
}

} // namespace lumidoc::util
