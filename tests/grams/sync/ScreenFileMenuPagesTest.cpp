/*
 * Checks that the File area answers a report reading only while the report page is open. The
 * fixture starts the kernel, builds the screen declarations, empties the view stack and then
 * installs the file menu pages; the test opens views through the global menu manager and compares
 * the gram's reading before and after. The stack is shared by the whole process, so it is drained
 * both before and after the test.
 */
#include "SyncGramTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "platform/kernel/Kernel.h"
#include "screens/menus/ReportScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "widgets/FileScreens.h"

namespace {

using lumidoc::test::SyncGramTest;

void EmptyScreenPagesStack()
{
    MenuManager& manager = GetMenuManager();
    // The guard stops after 30 closes, so a view that stays on top cannot hang the run.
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
    ASSERT_EQ(Set(kAreaFile, 23, 14), 0);
    IFileMenuPages& pages = GetFileMenuPages();
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::Report));
    // The 14 set above is accepted but reads as 0 until the report page opens.
    EXPECT_EQ(Get(kAreaFile, 23), 0);

    GetMenuManager().OpenView(GetFileScreenDialog(1));
    pages.CloseToStopMarkAndOpen(FileMenuPage::Report);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileReportKeys), 1);
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::Report));
    EXPECT_EQ(Get(kAreaFile, 23), 14);
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::SecondOperation));
    EXPECT_FALSE(pages.IsPageOpen(FileMenuPage::FileDialog));
    GetMenuManager().OpenView(GetFileScreenDialog(0));
    EXPECT_TRUE(pages.IsPageOpen(FileMenuPage::FileDialog));
}

} // namespace
