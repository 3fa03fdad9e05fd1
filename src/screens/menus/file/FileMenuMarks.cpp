/*
 * Decides what the select and clear keys report and do, from the marks held by a file accessor.
 * The functions that take an accessor hold the rules; those without one apply the same rules to
 * the first accessor. No mark state is kept here, so every call reads the marks afresh.
 */
#include "screens/menus/file/FileMenuMarks.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/GramAreaId.h"
#include "params/areas/NotifyFunction.h"
#include "widgets/core/WidgetRequests.h"

namespace {

} // namespace

int32_t AreFilesMarked(const TFileAccessor& accessor)
{
    return accessor.GetMarkedCount() > 0 ? 1 : 0;
}

int32_t AreAllFilesMarked(const TFileAccessor& accessor)
{
    const TFileListing* const listing = accessor.GetListing();
    if (listing == nullptr) {
        return 0;
    }
    TFileListingSnapshot snapshot;
    TakeListingSnapshot(*listing, snapshot);
    // Counting files keeps a listing that is empty or holds only folders from passing as fully
    // marked: it ends at 0 and returns 0.
    int32_t files = 0;
    for (const TFileEntry& entry : snapshot.entries) {
        if (entry.kind != kEntryFile) {
            continue;
        }
        if (entry.mark != 1) {
            return 0;
        }
        ++files;
    }
    return files > 0 ? 1 : 0;
}

void ToggleMarkAllFiles(TFileAccessor& accessor)
{
    // With one of five files marked, this key clears that mark, while ToggleMarkAllReportFiles
    // would mark the other four.
    if (AreFilesMarked(accessor) == 0) {
        accessor.MarkAllFiles(1);
    } else {
        accessor.MarkAllEntries(0);
    }
}

void ToggleMarkAllReportFiles(TFileAccessor& accessor)
{
    if (AreAllFilesMarked(accessor) == 1) {
        accessor.MarkAllEntries(0);
    } else {
        accessor.MarkAllFiles(1);
    }
}

int32_t AreFilesMarked()
{
    return AreFilesMarked(*GetFirstFileAccessor());
}

int32_t IsAnyFileMarked()
{
    return AreFilesMarked(*GetFirstFileAccessor());
}

int32_t AreAllFilesMarked()
{
    return AreAllFilesMarked(*GetFirstFileAccessor());
}

void ToggleMarkAllFiles()
{
    ToggleMarkAllFiles(*GetFirstFileAccessor());
}

void ToggleMarkAllReportFiles()
{
    ToggleMarkAllReportFiles(*GetFirstFileAccessor());
}

void CancelOverwrite()
{
    SetGramShortPreset({kAreaNotify, NotifyFunction::FileSaveAbandoned, 0, 0, 0});
}
