/*
 * Picks the installed callback that writes the first file screen's path line, the probe's or the
 * File side's, and calls SetPathLine(1) on the dialog before running it.
 */
#include "screens/menus/file/FileScreenPathLine.h"

#include "menus/engine/MenuManager.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "widgets/filedialog/FileScreens.h"

#include <atomic>

namespace {

constexpr int32_t kPathLineFileReady = 13;

// Only the pointer is kept, so the installed record must outlive every later fill.
std::atomic<const FileScreenPathSource*> fileScreenPathSource{nullptr};

int32_t FillPathLineFrom(int32_t (*fill)(char*, size_t), char* text, size_t size)
{
    if (TFileDialog* const dialog = GetFileScreenDialog(0)) {
        dialog->SetPathLine(1);
    }
    return fill != nullptr ? fill(text, size) : 0;
}

} // namespace

void SetFileScreenPathSource(const FileScreenPathSource* source)
{
    fileScreenPathSource.store(source);
}

int32_t FillFileScreenPathLine(char* text, size_t size, uint16_t* colour)
{
    const FileScreenPathSource* const source = fileScreenPathSource.load();
    if (source == nullptr || text == nullptr || size == 0) {
        return 0;
    }
    if (colour != nullptr) {
        *colour = 0;
    }
    // Tested before the file status, so no status value can suppress the probe's text.
    if (GetMenuManager().IsViewOpen(&ProbeFileKeys) != 0) {
        return FillPathLineFrom(source->fiberScopeText, text, size);
    }
    const int32_t status = source->fileStatus != nullptr ? source->fileStatus() : 0;
    if (status != 0 && status != kPathLineFileReady) {
        return 0;
    }
    return FillPathLineFrom(source->fileText, text, size);
}
