#include "grams/valid/FileMenuPages.h"

#include "menus/engine/MenuManager.h"
#include "screens/menus/report/ReportScreens.h"
#include "widgets/filedialog/FileScreens.h"

#include <atomic>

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
// menu task may hold the menu lock waiting for it, so the answer comes from
// the menu manager's snapshot of the watched pages, never from the stack.
class CScreenFileMenuPages final : public IFileMenuPages {
public:
    // Watches the pages (the file dialogs exist once the screens are made);
    // watching again changes nothing.
    void WatchPages()
    {
        for (const FileMenuPage page : {FileMenuPage::Report, FileMenuPage::FileDialog}) {
            GetMenuManager().WatchOpenView(PageView(page));
        }
    }
    bool IsPageOpen(FileMenuPage page) const override
    {
        const TView* const view = PageView(page);
        return view != nullptr && GetMenuManager().IsWatchedViewOpen(view);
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
    pages.WatchPages();
    SetFileMenuPages(&pages);
}
