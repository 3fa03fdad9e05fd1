/*
 * Builds the folder, file and measurement-folder paths of a project from its settings, after
 * checking the project name and the folder text. The data path starts from the folder path, which
 * in turn joins the medium's root and the folder text. A formatter that fails returns false and
 * leaves an empty text in the buffer it was given, so a cut path does not reach the file accessor.
 */
#include "menus/callbacks/ProjectMenuPaths.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/GramAreaId.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/values/StorageMedia.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The text of a MultiFiber function, terminated.
std::array<char, kProjectPathBytes> ProjectPathText(int32_t function)
{
    std::array<char, kProjectPathBytes> text{};
    GetGramText({kAreaMultiFiber, function, 0, 0}, text.data(), text.size());
    return text;
}

// Takes the return value of snprintf: negative for an error, otherwise the length needed without
// the terminator. For a size of 8, 7 fits and 8 has already lost a character.
bool ProjectPathFormatted(int written, char* out, size_t size)
{
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

// The number of entries of the folder's listing under the filter.
int32_t ProjectPathCount(TFileAccessor& accessor, const char* folder, const char* filter)
{
    // The filter applies to the listing that follows, so the order matters. A folder that cannot
    // be listed counts as holding nothing.
    accessor.SetNameFilter(filter);
    if (accessor.ListDirectory(folder) != kAccessorOk) {
        return 0;
    }
    return accessor.GetEntryCount();
}

} // namespace

bool IsSafeProjectName(const char* name)
{
    // The colon is refused because it could bring a drive prefix such as "C:" into the path.
    return lumidoc::fileaccess::IsSingleComponentName(name) && name[0] != '.' && std::strchr(name, ':') == nullptr;
}

bool IsSafeProjectFolderText(const char* folder)
{
    if (folder == nullptr) {
        return false;
    }
    std::array<char, kProjectPathBytes> part{};
    while (*folder != '\0') {
        // For "/MPJ/abc" the first length is 0 and only the slash is stepped over; then "MPJ" and
        // "abc" are checked in turn. A run of separators counts as one.
        const size_t length = std::strcspn(folder, "/\\");
        if (length >= part.size()) {
            return false;
        }
        // An empty stretch arises from a leading separator. It is passed over here because the
        // name check would refuse an empty name.
        if (length > 0) {
            std::memcpy(part.data(), folder, length);
            part[length] = '\0';
            if (!IsSafeProjectName(part.data())) {
                return false;
            }
        }
        folder += length;
        folder += std::strspn(folder, "/\\");
    }
    return true;
}

bool FormatProjectFolderPath(char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return false;
    }
    // Emptied first, so that the early return below leaves no old text behind.
    out[0] = '\0';
    const char* const root = lumidoc::values::GetProjectMediumRoot(
            GetGramShortValue({kAreaMultiFiber, MultiFiberFunction::ProjectMedium, 0, 0}));
    const auto folder = ProjectPathText(MultiFiberFunction::ProjectFolder);
    if (root == nullptr || !IsSafeProjectFolderText(folder.data())) {
        return false;
    }
    // The format puts no separator between the two, so the folder text has to bring its own, as
    // "/MPJ" does.
    return ProjectPathFormatted(std::snprintf(out, size, "%s%s", root, folder.data()), out, size);
}

bool FormatProjectFilePath(const char* folder, const char* name, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return false;
    }
    out[0] = '\0';
    if (folder == nullptr || !IsSafeProjectName(name)) {
        return false;
    }
    return ProjectPathFormatted(std::snprintf(out, size, "%s/%s.MPJ", folder, name), out, size);
}

bool FormatProjectDataPath(char* out, size_t size)
{
    std::array<char, kProjectPathBytes> folder{};
    if (!FormatProjectFolderPath(folder.data(), folder.size())) {
        out[0] = '\0';
        return false;
    }
    const auto name = ProjectPathText(MultiFiberFunction::ProjectName);
    // Joined in a buffer of its own, because the result is still to be rewritten character by
    // character into the caller's.
    std::array<char, kProjectPathBytes> joined{};
    if (!IsSafeProjectName(name.data()) ||
        !ProjectPathFormatted(std::snprintf(joined.data(), joined.size(), "%s/%s", folder.data(), name.data()),
                              joined.data(), joined.size())) {
        out[0] = '\0';
        return false;
    }
    return NormaliseFolderPath(joined.data(), out, size);
}

bool ProjectFolderHoldsMeasurements()
{
    std::array<char, kProjectPathBytes> folder{};
    if (!FormatProjectDataPath(folder.data(), folder.size())) {
        return false;
    }
    TFileAccessor& accessor = *GetFirstFileAccessor();
    if (!accessor.Exists(folder.data())) {
        return false;
    }
    // Both counts come from the same accessor, one after the other. One entry under "*.MPJ" and
    // four under "*.*" means other files are present; two and two means project files only. The
    // accessor is left with the "*.*" filter.
    const int32_t projects = ProjectPathCount(accessor, folder.data(), "*.MPJ");
    return projects != ProjectPathCount(accessor, folder.data(), "*.*");
}

bool NormaliseFolderPath(const char* path, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return false;
    }
    size_t used = 0;
    char previous = '\0';
    // A null path is read as an empty one and succeeds with an empty text.
    for (const char* p = path != nullptr ? path : ""; *p != '\0'; ++p) {
        // The previous character is remembered as it stood in the source, before conversion, so
        // "a//b/c" becomes "a\b\c" and longer runs of slashes shrink to one as well. Backslashes
        // already in the source are copied without being merged.
        if (*p == '/' && previous == '/') {
            continue;
        }
        // One byte is kept for the terminator: a size of 4 holds three characters.
        if (used + 1 >= size) {
            out[0] = '\0';
            return false;
        }
        previous = *p;
        out[used++] = *p == '/' ? '\\' : *p;
    }
    out[used] = '\0';
    return true;
}
