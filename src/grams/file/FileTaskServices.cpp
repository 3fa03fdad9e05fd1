#include "grams/file/FileTaskServices.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"

#include <atomic>

namespace {

class CListingFileDialogCursor : public IFileDialogCursor {
public:
    int32_t GetCursor() override { return cursor_.load(); }
    void SetCursor(int32_t index) override { cursor_.store(index); }
    int32_t GetFirstMarkedIndex() override
    {
        TFileAccessor* accessor = GetFirstFileAccessor();
        const TFileListing* listing = accessor != nullptr ? accessor->GetListing() : nullptr;
        return listing != nullptr ? FindFirstMarkedEntry(*listing) : -1;
    }

private:
    std::atomic<int32_t> cursor_{0};
};

IFileTaskServices fileTaskDefaultServices;
CListingFileDialogCursor fileTaskDefaultCursor;
std::atomic<IFileTaskServices*> fileTaskInstalledServices{nullptr};
std::atomic<IFileDialogCursor*> fileTaskInstalledCursor{nullptr};
std::atomic<FileDialogRefresh> fileTaskInstalledRefresh{nullptr};

} // namespace

void SetFileTaskServices(IFileTaskServices* services)
{
    fileTaskInstalledServices.store(services);
}

IFileTaskServices& GetFileTaskServices()
{
    IFileTaskServices* services = fileTaskInstalledServices.load();
    return services != nullptr ? *services : fileTaskDefaultServices;
}

void SetFileDialogCursor(IFileDialogCursor* cursor)
{
    fileTaskInstalledCursor.store(cursor);
}

IFileDialogCursor& GetFileDialogCursor()
{
    IFileDialogCursor* cursor = fileTaskInstalledCursor.load();
    return cursor != nullptr ? *cursor : fileTaskDefaultCursor;
}

void SetFileDialogRefresh(FileDialogRefresh refresh)
{
    fileTaskInstalledRefresh.store(refresh);
}

void RefreshFileDialog(int32_t dialog)
{
    if (FileDialogRefresh refresh = fileTaskInstalledRefresh.load()) {
        refresh(dialog);
    }
}
