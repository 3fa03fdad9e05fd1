#include "platform/values/StorageMedia.h"

#include "platform/util/DirectoryTable.h"

#include <cstring>
#include <iterator>

namespace lumidoc::values {
namespace {

using util::DirectoryEntry;

struct MediumFolder {
    DirectoryEntry entry;
    StorageMedium medium;
};

constexpr MediumFolder kMediumFolders[] = {
    {DirectoryEntry::DataFolder, kMediumInternal},
    {DirectoryEntry::ImageFolder, kMediumInternal},
    {DirectoryEntry::ProjectFolder, kMediumInternal},
    {DirectoryEntry::ReroutingFolder, kMediumInternal},
    {DirectoryEntry::SystemVolumeFolder, kMediumInternal},
    {DirectoryEntry::SdCardRoot, kMediumSdCard},
    {DirectoryEntry::UsbMemory1Root, kMediumUsbMemory1},
    {DirectoryEntry::UsbMemory2Root, kMediumUsbMemory2},
};

struct CopyPair {
    DirectoryEntry source;
    DirectoryEntry destination;
};

constexpr CopyPair kCopyPairs[] = {
    {DirectoryEntry::DataFolder, DirectoryEntry::UsbMemory1Root},
    {DirectoryEntry::SdCardRoot, DirectoryEntry::DataFolder},
    {DirectoryEntry::UsbMemory1Root, DirectoryEntry::DataFolder},
    {DirectoryEntry::UsbMemory2Root, DirectoryEntry::DataFolder},
};

// Cut to the kDirectoryPathSize bytes of the caller's buffer.
void CopyEntry(DirectoryEntry entry, char* output)
{
    const char* path = util::GetDirectoryPath(entry);
    const size_t length = strnlen(path, util::kDirectoryPathSize - 1);
    std::memcpy(output, path, length);
    output[length] = '\0';
}

} // namespace

int32_t GetMediumOfPath(const char* path)
{
    if (path == nullptr) {
        return kMediumInternal;
    }
    for (const MediumFolder& folder : kMediumFolders) {
        if (std::strcmp(path, util::GetDirectoryPath(folder.entry)) == 0) {
            return folder.medium;
        }
    }
    return kMediumInternal;
}

const char* GetMediumRootPath(int32_t medium)
{
    switch (medium) {
    case kMediumSdCard: return util::GetSdCardRoot();
    case kMediumUsbMemory1: return util::GetUsbMemory1Root();
    case kMediumUsbMemory2: return util::GetUsbMemory2Root();
    default: return util::GetInternalDriveRoot();
    }
}

bool GetCopyFolderPair(int32_t direction, char* source, char* destination)
{
    if (direction >= 0 && direction < static_cast<int32_t>(std::size(kCopyPairs))) {
        CopyEntry(kCopyPairs[direction].source, source);
        CopyEntry(kCopyPairs[direction].destination, destination);
    }
    return true;
}

} // namespace lumidoc::values
