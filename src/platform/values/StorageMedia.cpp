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
    {DirectoryEntry::DataFolder, kMediumInternal},      {DirectoryEntry::ImageFolder, kMediumInternal},
    {DirectoryEntry::ProjectFolder, kMediumInternal},   {DirectoryEntry::ReroutingFolder, kMediumInternal},
    {DirectoryEntry::InternalFolder, kMediumInternal},  {DirectoryEntry::SdCardRoot, kMediumSdCard},
    {DirectoryEntry::UsbMemory1Root, kMediumUsbMemory1}, {DirectoryEntry::UsbMemory2Root, kMediumUsbMemory2},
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

// The table entries hold at most kDirectoryPathSize - 1 characters.
void CopyEntry(DirectoryEntry entry, char* output)
{
    std::memcpy(output, util::GetDirectoryPath(entry), util::kDirectoryPathSize);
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

bool GetCopyFolderPair(int32_t direction, char* source, char* destination)
{
    if (direction >= 0 && direction < static_cast<int32_t>(std::size(kCopyPairs))) {
        CopyEntry(kCopyPairs[direction].source, source);
        CopyEntry(kCopyPairs[direction].destination, destination);
    }
    return true;
}

} // namespace lumidoc::values
