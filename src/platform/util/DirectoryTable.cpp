#include "platform/util/DirectoryTable.h"

#include <array>
#include <cstring>

namespace lumidoc::util {
namespace {

std::array<std::array<char, kDirectoryPathSize>, kDirectoryEntryCount> directoryPaths{};

} // namespace

void SetDirectoryPath(DirectoryEntry entry, const char* path)
{
    auto& stored = directoryPaths[static_cast<size_t>(entry)];
    const size_t length = path != nullptr ? strnlen(path, kDirectoryPathSize - 1) : 0;
    std::memcpy(stored.data(), path != nullptr ? path : "", length);
    stored[length] = '\0';
}

const char* GetDirectoryPath(DirectoryEntry entry)
{
    return directoryPaths[static_cast<size_t>(entry)].data();
}

} // namespace lumidoc::util
