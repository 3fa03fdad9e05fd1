#include "screens/menus/ReportScreenActions.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenRulesTestSupport.h"
#include "widgets/FileScreens.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using ReportActionSet = std::tuple<int32_t, int32_t, int32_t>;

class ReportActionTestView : public TView {
public:
    void Open(uint32_t) override
    {
        ++opened;
        // Joining the stack here is what lets IsViewOpen find the view after an action has called
        // Open.
        GetMenuManager().OpenView(this);
    }
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint16_t GetEventMask() override { return 0x11f; }
    int32_t opened = 0;
};

struct ReportActionStackEmptier {
    ~ReportActionStackEmptier()
    {
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
    }
};

TEST(ReportScreenActionsTest, ReportAndPrintMenusWriteTheActionFirst)
{
    const ScreenGramScope grams;
    const ReportActionStackEmptier emptier;
    ReportActionTestView own;
    ReportActionTestView fileMenu;
    OpenFileReportMenu(&own, &fileMenu);
    EXPECT_EQ(fileMenu.opened, 1); // instrument function 0: the file-operation menu
    SetScreenGram(kAreaMenu, 21, 1);
    OpenFilePrintMenu(&own, &fileMenu);
    EXPECT_EQ(own.opened, 1);
    // Report posts action 14 and print posts 10; the menu function read in between decides which
    // of the two views opens, not which action is written.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportActionSet>{{kAreaFile, 23, 14}, {kAreaFile, 23, 10}}));
}

TEST(ReportScreenActionsTest, BridgeOpensTheReportKeysOnce)
{
    const ReportActionStackEmptier emptier;
    ReportActionTestView keys;
    EXPECT_EQ(EnsureFileReportKeysOpen(&keys), 1);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&keys), 1);
    EXPECT_EQ(EnsureFileReportKeysOpen(&keys), 0);
}

TEST(ReportScreenActionsTest, FolderSaveRunsFunction66WithZero)
{
    const ScreenGramScope grams;
    SaveReportFolder();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportActionSet>{{kAreaFile, 66, 0}}));
}

TEST(ReportScreenActionsTest, KeyHookOpensTheSetupOverTheSecondDialogOnly)
{
    const ScreenGramScope grams;
    const ReportActionStackEmptier emptier;
    BuildFileScreens();
    ReportActionTestView setup;
    // The code is passed by address because the hook rewrites it: a handled 26 comes back as 13.
    uint16_t code = 26;
    EXPECT_EQ(HandleReportSetupKey(&code, &setup), 0); // second dialog not open
    GetMenuManager().OpenView(GetFileScreenDialog(1));
    SetScreenGram(kAreaFile, 23, 13);
    EXPECT_EQ(HandleReportSetupKey(&code, &setup), 0);
    SetScreenGram(kAreaFile, 23, 14);
    EXPECT_EQ(HandleReportSetupKey(&code, &setup), 1);
    EXPECT_EQ(code, 13);
    EXPECT_EQ(setup.opened, 1);
    // The dialog is still open and the action is still 14, so the refusal of 25 comes from the key
    // code alone.
    code = 25;
    EXPECT_EQ(HandleReportSetupKey(&code, &setup), 0);
}

} // namespace
