/*
 * Exercises the callbacks that fill the file menu's text lines and answer its yes/no questions.
 * Tests put values in the fixture's parameter store or call a setter, then read the result through
 * CallbackText or the query function. The route dialog and the fibre scope state outlive a single
 * call, so tests register and clear them explicitly. The path line tests instead list a real
 * folder and compare the line with that folder's mount name.
 */
#include "screens/menus/file/FileMenuCallbacks.h"

#include "support/menus/callbacks/CallbackTestSupport.h"

#include "support/fileio/accessor/AccessorTestSupport.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/callbacks/ToolMenuActions.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "widgets/dialogs/RouteSelectDialogView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace {

class FileMenuCallbacksTest : public callback_test::CallbackTest {
protected:
    void TearDown() override
    {
        // The scope state is set through a free function, not through the store, so it is cleared
        // here to keep the last table row of one test from reaching the next.
        ClearFiberScopeMenuState();
        CallbackTest::TearDown();
    }
};

TEST_F(FileMenuCallbacksTest, RouteChoiceDrivesTheRouteLine)
{
    // The fixture puts back a route dialog that built screens registered.
    RegisterMenuView(MenuViewRole::RouteSelectDialog, nullptr);
    EXPECT_EQ(callback_test::CallbackText(FormatRouteLine), "") << "no route dialog";
    DialogDescriptor descriptor{};
    TRouteSelectDialogView dialog(&descriptor, nullptr, nullptr);
    RegisterMenuView(MenuViewRole::RouteSelectDialog, &dialog);
    SetRouteChoice(4);
    EXPECT_EQ(GetRouteChoice(), 4);
    EXPECT_EQ(callback_test::CallbackText(FormatRouteLine),
              "Search for fault location from ONU to OLT via Splitter\n ");
    // The dialog is a local object, so the registry must drop its pointer before the test returns.
    RegisterMenuView(MenuViewRole::RouteSelectDialog, nullptr);
}

TEST_F(FileMenuCallbacksTest, FileListSetupFollowsTheListStyle)
{
    EXPECT_EQ(IsFileListDetailEnabled(), 0);
    store.Set(kAreaMenu, 48, 2);
    EXPECT_EQ(IsFileListDetailEnabled(), 1);
    // Only the low 16 bits count as the tape number: 0x12345 loses its leading 1 and reads 0x2345.
    store.Set(kAreaFile, 31, 0x12345);
    EXPECT_EQ(GetFileListTapeNumber(), 0x2345);
}

TEST_F(FileMenuCallbacksTest, FibreScopeSaveNeedsACapturedPicture)
{
    // State 3 is the odd row: saving is offered although the captured query still answers 0.
    const struct {
        uint8_t state;
        int32_t save;
        uint16_t captured;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 0}};
    for (const auto& item : cases) {
        SetFiberScopeMenuState(item.state);
        EXPECT_EQ(IsFiberScopeSaveEnabled(), item.save) << int{item.state};
        EXPECT_EQ(GetFiberScopeCaptured(), item.captured) << int{item.state};
    }
    ClearFiberScopeMenuState();
    EXPECT_EQ(IsFiberScopeSaveEnabled(), 0);
    EXPECT_EQ(IsFiberScopeJudgeEnabled(), 1);
}

TEST_F(FileMenuCallbacksTest, ProjectNameBoxAndUnsafeProjectFiles)
{
    store.SetText(kAreaMultiFiber, 28, "ROUTE_1_8");
    EXPECT_EQ(callback_test::CallbackText(FormatProjectNameBox), "ROUTE_1_8");
    EXPECT_EQ(ProjectFileExists("../x"), 0);
    EXPECT_EQ(ProjectFileExists(""), 0);
}

class FileListPathLineTest : public lumidoc::fileaccess::test::AccessorTest {
protected:
    // The line for the folder, and the folder's full mount name.
    static std::pair<std::string, std::string> Line(const std::string& folder)
    {
        TFileAccessor& accessor = *GetFirstFileAccessor();
        accessor.SetNameFilter("*.*");
        // EXPECT is needed here because the ASSERT macros return without a value, which a function
        // returning a pair cannot do.
        EXPECT_EQ(accessor.ListDirectory(folder.c_str()), kAccessorOk);
        std::array<char, kAccessorPathSize> current{};
        std::array<char, kAccessorPathSize> mounted{};
        accessor.CopyCurrentPath(current.data(), current.size());
        TFileAccessor::MapPathToMountName(current.data(), mounted.data(), mounted.size());
        return {callback_test::CallbackText(FormatFileListPathLine), mounted.data()};
    }
};

TEST_F(FileListPathLineTest, LongPathsShowTheirLast34Bytes)
{
    const std::string name(30, 'A');
    MakeHostFolder(HostInternal(name));
    const auto [line, full] = Line(Internal(name));
    // The check stops the test before the subtraction below can wrap around on a short name. A
    // full name of 40 bytes would be shown from byte 6 onward.
    ASSERT_GE(full.size(), 36u);
    EXPECT_EQ(line, full.substr(full.size() - 34));
    const auto [rootLine, root] = Line(Internal());
    // The length of the root's mount name is not fixed by the test, so the uncut form is compared
    // only when it is under 36 bytes.
    if (root.size() < 36) {
        EXPECT_EQ(rootLine, root);
    }
}

} // namespace
