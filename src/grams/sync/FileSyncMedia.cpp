// The File Sync gram's work on the two file accessors of the file dialog:
// the folder on view (File 24), the name filter of the file type (25) and
// the medium of each accessor (37, 38), kept on a medium whose root exists.

#include "grams/sync/FileSyncGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/StorageMedia.h"
#include "platform/values/ValueTextBuilder.h"

#include <cstring>

using namespace lumidoc::message_ids;

using lumidoc::values::CopyStringBounded;

namespace {

constexpr int32_t kFileSyncFirstDialog = 0;
constexpr int32_t kFileSyncSecondDialog = 1;
constexpr uint16_t kFileSyncLastRemovableMedium = 3;
constexpr const char* kFileSyncAllFiles = "*.*";
// The media whose folder on view File 24 names.
constexpr const char* kFileSyncNamedMedia[] = {"Internal Memory", "USB Memory"};

// The name filter of a file type: "*." and the type's extension text, a
// pattern text as it is, all files for a type without an entry.
void FileSyncFilterPattern(uint16_t type, char* pattern, size_t size)
{
    char text[kAccessorFilterSize];
    lumidoc::messages::CopyFileTypeText(type, text, sizeof text);
    if (text[0] == '\0') {
        CopyStringBounded(pattern, kFileSyncAllFiles, size);
    } else if (std::strchr(text, '*') != nullptr) {
        CopyStringBounded(pattern, text, size);
    } else {
        lumidoc::values::ValueTextBuilder(pattern, size).Append("*.").Append(text);
    }
}

bool FileSyncRootExists(TFileAccessor* accessor, const char* root)
{
    return accessor != nullptr && root != nullptr && root[0] != '\0' && accessor->IsDirectory(root);
}

} // namespace

// ---- Medium of each accessor (37, 38) ----

int32_t CFileSyncGram::SelectMedium(bool second, uint16_t medium)
{
    const int32_t stored = second ? CFileValidGram::SetFunction38(medium) : CFileValidGram::SetDrive(medium);
    if (stored != kGramDone) {
        return kGramDone;
    }
    TFileAccessor* accessor = second ? GetSecondFileAccessor() : GetFirstFileAccessor();
    const char* root = lumidoc::values::GetMediumRootPath(medium);
    if (FileSyncRootExists(accessor, root)) {
        accessor->OpenDirectory(root);
        RefreshFileDialog(second ? kFileSyncSecondDialog : kFileSyncFirstDialog);
        return kGramDone;
    }
    if (medium >= 1 && medium <= kFileSyncLastRemovableMedium) {
        SelectMedium(second, 0);
    }
    return kMsgMediumNotRecognized;
}

int32_t CFileSyncGram::SetDrive(uint16_t value)
{
    return SelectMedium(false, value);
}

int32_t CFileSyncGram::SetFunction38(uint16_t value)
{
    return SelectMedium(true, value);
}

// ---- Folder on view (24) ----

int32_t CFileSyncGram::SetFolderPath(const char* text)
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr) {
        return kGramDone;
    }
    const uint16_t error = accessor->EnterDirectory(text);
    return error != 0 ? MapAccessorError(error, 0) : kGramDone;
}

int32_t CFileSyncGram::GetFolderPath(char* buffer, size_t size)
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr || buffer == nullptr || size == 0) {
        return kGramDone;
    }
    char path[kAccessorPathSize];
    accessor->CopyCurrentPath(path, sizeof path);
    char mounted[kAccessorPathSize] = {};
    TFileAccessor::MapPathToMountName(path, mounted, sizeof mounted);
    for (const char* medium : kFileSyncNamedMedia) {
        if (std::strncmp(mounted, medium, std::strlen(medium)) == 0) {
            const char* separator = lumidoc::values::FindLastPathSeparator(mounted);
            CopyStringBounded(buffer, separator != nullptr ? separator + 1 : "", size);
            break;
        }
    }
    return kGramDone;
}

// ---- File type and filter (25) ----

bool CFileSyncGram::ApplyFileTypeFilter(bool query)
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr) {
        return false;
    }
    char pattern[kAccessorFilterSize];
    FileSyncFilterPattern(GetFileType(), pattern, sizeof pattern);
    if (query) {
        char current[kAccessorFilterSize];
        accessor->GetFilterPattern(current, sizeof current);
        if (std::strcmp(current, pattern) == 0) {
            return false;
        }
    }
    accessor->SetNameFilter(pattern);
    char path[kAccessorPathSize];
    accessor->CopyCurrentPath(path, sizeof path);
    bool fellBack = false;
    const uint16_t medium = GetDrive();
    if (!accessor->IsDirectory(path) && medium >= 1 && medium <= kFileSyncLastRemovableMedium &&
        !FileSyncRootExists(accessor, lumidoc::values::GetMediumRootPath(medium))) {
        SelectMedium(false, 0);
        fellBack = true;
    } else {
        accessor->ListDirectory(path);
    }
    RefreshFileDialog(kFileSyncFirstDialog);
    return fellBack;
}

int32_t CFileSyncGram::SetFileTypeAndFilter(uint16_t value)
{
    const int32_t valid = SetFileType(value);
    if (valid != kGramDone) {
        return valid;
    }
    return ApplyFileTypeFilter(false) ? kMsgMediumNotRecognized : valid;
}

uint16_t CFileSyncGram::QueryFileTypeAndFilter()
{
    // After a fall-back to the internal memory the get still answers the
    // type: its value is read as a type, never as a message.
    ApplyFileTypeFilter(true);
    return GetFileType();
}
