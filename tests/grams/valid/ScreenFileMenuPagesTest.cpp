/*
 * Checks how the file area learns which menu pages are open, using the real menu manager and the
 * declared screens. Views are opened and closed on the manager's stack, and the IFileMenuPages
 * object answers for them, both directly and through function 23 of the file area. A second test
 * asks from one thread while another keeps changing the stack. The stack is shared, so the fixture
 * empties it before and after each test.
 */
#include "support/grams/sync/SyncGramTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "platform/kernel/Kernel.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/report/ReportScreens.h"
#include "widgets/filedialog/FileScreens.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using lumidoc::test::SyncGramTest;

void EmptyScreenPagesStack()
{
    MenuManager& manager = GetMenuManager();
    // The guard ends the loop after 30 closes even if a view stays on top, so a test cannot hang
    // here.
    for (int32_t guard = 0; guard < 30 && manager.GetTopView() != nullptr; ++guard) {
        manager.CloseTop();
    }
}

// The File area over the declared screens: the report page is FileReportKeys.
class ScreenFileMenuPagesTest : public SyncGramTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        SyncGramTest::SetUp();
        BuildScreenDeclarations();
        // Emptied before the pages are installed, so that they start from a stack without views.
        EmptyScreenPagesStack();
        InstallScreenFileMenuPages();
    }
    void TearDown() override
    {
        EmptyScreenPagesStack();
        SyncGramTest::TearDown();
    }
};

TEST_F(ScreenFileMenuPagesTest, OpeningTheReportKeysLetsOperation14Read)
{
    ASSERT_EQ(Set(kAreaMenu, 21, 0), 0);
    // The set of 14 is accepted while the report page is closed, but the function reads 0 until
    // that page opens. The same stored 14 then shows without another set.
    ASSERT_EQ(Set(kAreaFile, 23, 14), 0);
    IFileMenuPages& pages = GetFileMenuPages();
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::Report));
    EXPECT_EQ(Get(kAreaFile, 23), 0);

    GetMenuManager().OpenView(GetFileScreenDialog(1));
    pages.CloseToStopMarkAndOpen(FileMenuPage::Report);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileReportKeys), 1);
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::Report));
    EXPECT_EQ(Get(kAreaFile, 23), 14);
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::SecondOperation));
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::FileDialog)) << "the report keys stand beside the trace list";
}

// The synchronisation task asks while the menu task changes the menus (and
// may hold the menu lock while it waits for that very task): the answer
// comes from the published snapshot, never from the stack itself.
TEST_F(ScreenFileMenuPagesTest, PagesAreAskedWhileAnotherTaskChangesTheMenus)
{
    IFileMenuPages& pages = GetFileMenuPages();
    MenuManager& manager = GetMenuManager();
    std::atomic<bool> asking{true};
    std::thread menuTask([&] {
        while (asking.load()) {
            // The lock covers a whole round of two opens and two closes, so each round leaves the
            // stack as it found it.
            std::lock_guard lock(manager.GetLock());
            manager.OpenView(&FileReportKeys);
            manager.OpenView(GetFileScreenDialog(0));
            manager.CloseTop();
            manager.CloseTop();
        }
    });
    for (int32_t ask = 0; ask < 100000; ++ask) {
        // The answers are ignored because they depend on timing. What counts is that 100000 asks
        // finish while the other thread holds the lock again and again.
        pages.IsPageOpen(FileMenuPage::Report);
        pages.IsPageOpen(FileMenuPage::FileDialog);
    }
    // Must come before the join, since the thread loops until it sees false. The last round then
    // completes, so both pages must read closed.
    asking.store(false);
    menuTask.join();
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::Report));
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::FileDialog));
    {
        std::lock_guard lock(manager.GetLock());
        manager.OpenView(&FileReportKeys);
    }
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::Report));
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::FileDialog)) << "with the trace list beside the report keys";
}

} // namespace
