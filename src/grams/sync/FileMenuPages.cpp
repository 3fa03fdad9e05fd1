#include "grams/sync/FileMenuPages.h"

#include <atomic>

namespace {

// The stand-in: no page is open until one is opened above the stop mark,
// which closes whatever was open there before.
class CFileMenuPagesStandIn final : public IFileMenuPages {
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

CFileMenuPagesStandIn& FileMenuPagesStandIn()
{
    static CFileMenuPagesStandIn standIn;
    return standIn;
}

std::atomic<IFileMenuPages*> installedFileMenuPages{nullptr};

} // namespace

void SetFileMenuPages(IFileMenuPages* pages)
{
    installedFileMenuPages.store(pages);
}

IFileMenuPages& GetFileMenuPages()
{
    IFileMenuPages* pages = installedFileMenuPages.load();
    return pages != nullptr ? *pages : FileMenuPagesStandIn();
}
