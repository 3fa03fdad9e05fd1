/*
 * Checks how the shared frame objects are wired together: which key object sits at which code in
 * the two key tables, which codes a screen may set, which view answers for a role and who hosts
 * the widgets. Most checks compare addresses, so they pass only if tables and registries point at
 * the shared instances themselves. This state belongs to the process, so a test that changes a
 * table entry or fills the view registries undoes that at its end.
 */
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "menus/engine/UiFrameKeys.h"
#include "menus/engine/UiFrameObjects.h"
#include "widgets/core/MenuHost.h"
#include "widgets/keys/ToolkitKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UiFrameObjectsTest, TheTablesHoldTheFramesAndTheToolkitsKeys)
{
    const KeyTable& normal = GetNormalKeyTable();
    const KeyTable& alternate = GetAlternateKeyTable();
    UiFrameKeys& frame = GetUiFrameKeys();
    ToolkitKeys& toolkit = GetToolkitKeys();
    struct Case {
        uint16_t code;
        TEventKey* normal;
        TEventKey* alternate;
    };
    // toolkit.null is a key object and not a null pointer, so a code such as 61, which has it in
    // both tables, can still be followed to a key. Codes 19, 27, 42 and 60 have another key in the
    // normal table only.
    const Case cases[] = {
        {0, &frame.escape, &toolkit.escape},          {1, &frame.escape, &toolkit.escape},
        {2, &frame.rotary, &toolkit.rotary},          {3, &frame.rightLeft[0], &toolkit.rightLeft[0]},
        {4, &frame.rightLeft[1], &toolkit.rightLeft[1]}, {5, &frame.upDown[0], &frame.alternateUpDown[0]},
        {6, &frame.upDown[1], &frame.alternateUpDown[1]}, {7, &toolkit.shift, &toolkit.shift},
        {8, &toolkit.select, &toolkit.select},        {9, &toolkit.reset, &toolkit.reset},
        {13, &toolkit.function, &toolkit.function},   {18, &toolkit.null, &toolkit.null},
        {19, &toolkit.select, &toolkit.null},         {27, &frame.exec, &toolkit.null},
        {42, &frame.userAction, &toolkit.null},       {60, &toolkit.extKeyboard, &toolkit.null},
        {61, &toolkit.null, &toolkit.null},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normal[c.code]->key, c.normal) << c.code;
        EXPECT_EQ(alternate[c.code]->key, c.alternate) << c.code;
    }
    EXPECT_EQ(frame.upDown[0].GetStep(), 3);
    EXPECT_EQ(frame.upDown[1].GetStep(), -3);
    EXPECT_EQ(frame.alternateUpDown[1].GetStep(), -3);
    EXPECT_EQ(frame.upDown[0].GetGramKey().area, 13);
    EXPECT_EQ(frame.upDown[0].GetGramKey().function, 4);
}

TEST(UiFrameObjectsTest, ScreensEnterOnlyTheirOwnCodes)
{
    // Static because the table keeps the pointer it is given, as the address comparison below
    // shows.
    static const KeyTableEntry screenKey{0, &GetToolkitKeys().null};
    for (const uint16_t code : {19, 27, 42, 60}) {
        EXPECT_FALSE(SetScreenKeyEntry(code, &screenKey)) << code;
    }
    // Kept so that the last call can put it back; other tests use the same table.
    const KeyTableEntry* const before = GetNormalKeyTable()[41];
    EXPECT_TRUE(SetScreenKeyEntry(41, &screenKey));
    EXPECT_EQ(GetNormalKeyTable()[41], &screenKey);
    EXPECT_TRUE(SetScreenKeyEntry(41, before));
}

TEST(UiFrameObjectsTest, TheSharedViewsAreRegisteredByRole)
{
    BuildUiFrameObjects();
    UiFrameObjects& frame = GetUiFrameObjects();
    // Roles count from one and arrays from zero, so ConfirmAlert3 is element 2 and NoticePanel8 is
    // element 7.
    EXPECT_EQ(GetMenuView(MenuViewRole::ConfirmAlert3), &frame.confirmAlerts[2]);
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::ConfirmViews, &frame.confirmAlerts[0]));
    EXPECT_EQ(GetMenuView(MenuViewRole::NoticePanel8), &frame.noticeReceivers[7]);
    EXPECT_EQ(GetMenuView(MenuViewRole::TouchScreenPanel), &frame.touchPanel);
    EXPECT_EQ(GetMenuView(MenuViewRole::ErrorDialog), &frame.commErrorDialog);
    EXPECT_EQ(GetMenuView(MenuViewRole::SecondErrorDialog), &frame.secondCommErrorDialog);
    EXPECT_EQ(GetMenuView(MenuViewRole::PlainErrorDialog), &GetMainErrorDialog());
    EXPECT_EQ(frame.confirmDescriptors[0].titleId, 2076u);
    EXPECT_EQ(frame.deleteAllDescriptor.messageId, 3701u);
    // Route label picture 2 is 344 wide and 239 high.
    EXPECT_EQ(frame.routeImageSizes[5 + 2], 344);
    EXPECT_EQ(frame.routeImageSizes[2], 239);
    EXPECT_EQ(frame.noValueMark, 1e31);
    ClearMenuViews();
    ClearMenuViewSets();
}

TEST(UiFrameObjectsTest, BuildingTheFrameInstallsTheMenuManagerAsTheWidgetsHost)
{
    // A fresh process builds the frame for the first time, with no host yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetMenuHost(nullptr);
            BuildUiFrameObjects();
            std::exit(&GetMenuHost() == &GetMenuManager() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
