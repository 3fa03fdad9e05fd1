/*
 * Steps a run through the marked files: the start handler and the print-ended handler share one
 * selection helper that clears one mark per successful call, so the marks still set are the files
 * left to print.
 */
#include "grams/print/FilePrintGrams.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "menus/engine/MenuManager.h"

#include <mutex>

bool SelectNextMarkedFile()
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr) {
        return false;
    }
    // Held until return, so that no other holder of this lock can change the listing between
    // finding the entry and clearing its mark.
    std::lock_guard lock(GetMenuManager().GetLock());
    if (accessor->GetMarkedCount() == 0) {
        return false;
    }
    IFileDialogCursor& cursor = GetFileDialogCursor();
    const int32_t entry = cursor.GetFirstMarkedIndex();
    if (entry < 0) {
        return false;
    }
    cursor.SetCursor(entry);
    accessor->SetEntryMark(entry, 0);
    return true;
}

int32_t CPrintFilePrintGram::RunFunction3()
{
    if (const int32_t valid = CPrintValidGram::RunFunction3(); valid != 0) {
        return valid;
    }
    SelectNextMarkedFile();
    return 0;
}

int32_t CNotifyFilePrintGram::OnNotification40(int32_t value)
{
    if (const int32_t valid = CNotifyValidGram::OnNotification40(value); valid != 0) {
        return valid;
    }
    return SelectNextMarkedFile() ? 0 : kFilePrintRunEnded;
}
