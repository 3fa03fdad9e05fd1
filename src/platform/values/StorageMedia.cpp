/*
 * Maps folders to storage media and back, with the paths read from the directory table on each
 * call. There are two kinds of lookup: one compares a path exactly with known folders and falls
 * back to the internal medium, the other finds the longest project root that starts the path and
 * reports failure when there is none. The two also differ in their root for code 0: the internal
 * drive in one, the DATA folder in the other.
 */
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

// The first match wins, so if a card or USB root has the same path as an internal folder, the
// medium is internal.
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

// The root folder of each project medium, in code order.
constexpr DirectoryEntry kProjectMediumRoots[] = {
    DirectoryEntry::DataFolder,
    DirectoryEntry::SdCardRoot,
    DirectoryEntry::UsbMemory1Root,
    DirectoryEntry::UsbMemory2Root,
};

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The root's length when it starts the path and ends there or at a
// separator; 0 when it does not (or is empty).
size_t RootPrefixLength(const char* root, const char* path)
{
    size_t length = 0;
    for (; root[length] != '\0'; ++length) {
        const char r = root[length];
        const char p = path[length];
        // A path shorter than the root fails here, because its terminator differs from the root's
        // character, so nothing beyond the path's end is read.
        if (r != p && !(IsPathSeparator(r) && IsPathSeparator(p))) {
            return 0;
        }
    }
    if (length == 0) {
        return 0;
    }
    // Stops a root from matching part of a folder name: "/mnt/sd" matches "/mnt/sd/x" with length
    // 7, but not "/mnt/sdcard". A root that ends in a separator has its boundary already.
    const bool bounded = IsPathSeparator(root[length - 1]) || path[length] == '\0' || IsPathSeparator(path[length]);
    return bounded ? length : 0;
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

const char* GetProjectMediumRoot(int32_t medium)
{
    // The code is used directly as an index, so the order of kProjectMediumRoots must follow the
    // StorageMedium values.
    if (medium < 0 || medium >= static_cast<int32_t>(std::size(kProjectMediumRoots))) {
        return nullptr;
    }
    return util::GetDirectoryPath(kProjectMediumRoots[medium]);
}

int32_t FindProjectMediumOfPath(const char* path, size_t* rootLength)
{
    if (path == nullptr) {
        return -1;
    }
    int32_t found = -1;
    size_t longest = 0;
    for (int32_t medium = 0; medium < static_cast<int32_t>(std::size(kProjectMediumRoots)); ++medium) {
        const size_t length = RootPrefixLength(GetProjectMediumRoot(medium), path);
        // Strictly longer, so that on equal lengths the lower code stays, and a length of 0 never
        // counts as a match.
        if (length > longest) {
            found = medium;
            longest = length;
        }
    }
    if (found >= 0 && rootLength != nullptr) {
        *rootLength = longest;
    }
    return found;
}

} // namespace lumidoc::values
