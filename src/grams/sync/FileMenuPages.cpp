#include "grams/sync/FileMenuPages.h"

#include "menus/engine/MenuManager.h"
#include "screens/menus/ReportScreens.h"
#include "widgets/FileScreens.h"

#include <atomic>
#include <mutex>

namespace {

// The default: no page is open until one is opened above the stop mark,
// which closes whatever was open there before.
class CFileMenuPagesDefault final : public IFileMenuPages {
public:
    bool IsPageOpen(FileMenuPage page) const override
    {
        return openPage_.load() == static_cast<int32_t>(page);
    }
    void CloseToStopMarkAndOpen(FileMenuPage page) override
    {
        openPage_.store(static_cast<int32_t>(page));
    }

private:
    std::atomic<int32_t> openPage_{-1};
};

CFileMenuPagesDefault& DefaultFileMenuPages()
{
    static CFileMenuPagesDefault pages;
    return pages;
}

// The pages over the real views. The synchronisation task asks while the
// menu task may hold the menu lock waiting for it (the stack does not change
// then): the lock is taken only when it is free.
class CScreenFileMenuPages final : public IFileMenuPages {
public:
    bool IsPageOpen(FileMenuPage page) const override
    {
        MenuManager& manager = GetMenuManager();
        const std::unique_lock lock(manager.GetLock(), std::try_to_lock);
        const TView* const view = PageView(page);
        return view != nullptr && manager.IsViewOpen(view) != 0;
    }
    void CloseToStopMarkAndOpen(FileMenuPage page) override
    {
        if (TView* const view = PageView(page); view != nullptr) {
            GetMenuManager().CloseToStopMarkAndOpen(view);
        }
    }

private:
    // The second-operation page is none of the declared screens.
    static TView* PageView(FileMenuPage page)
    {
        switch (page) {
        case FileMenuPage::Report:
            return &FileReportKeys;
        case FileMenuPage::FileDialog:
            return GetFileScreenDialog(0);
        case FileMenuPage::SecondOperation:
            break;
        }
        return nullptr;
    }
};

std::atomic<IFileMenuPages*> installedFileMenuPages{nullptr};

} // namespace

void SetFileMenuPages(IFileMenuPages* pages)
{
    installedFileMenuPages.store(pages);
}

IFileMenuPages& GetFileMenuPages()
{
    IFileMenuPages* pages = installedFileMenuPages.load();
    return pages != nullptr ? *pages : DefaultFileMenuPages();
}

void InstallScreenFileMenuPages()
{
    static CScreenFileMenuPages pages;
    SetFileMenuPages(&pages);
}
