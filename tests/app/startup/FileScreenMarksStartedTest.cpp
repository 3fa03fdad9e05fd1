// The first file screen of the started application, driven by key codes
// posted to the menu task as the remote KEYCode command posts them: Delete,
// Copy and Move act on marked files, so they are enabled only while a file
// is marked, the sort the screen shows is the one remembered, the knob and
// EXEC move through the list, and a folder gets the name typed for it.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "fileio/accessor/FileAccessor.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/os/HostPath.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/keys/FuncKey.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace file_screen_marks_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::LaunchOtdr;
using menu_keys::WaitUntil;

constexpr int32_t kDeleteAction = 2;
constexpr uint16_t kSelectAllKey = 13;
constexpr const char* kMarkedName = "MARKME.SOR";
// The first screen's row: Delete, Copy and Move.
constexpr int32_t kDeleteRow = 4;
constexpr int32_t kCopyRow = 7;
constexpr int32_t kMoveRow = 8;


TFileDialog& FirstDialog()
{
    return *GetFileScreenDialog(0);
}

bool IsOpen(TView* view)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.IsViewOpen(view) != 0;
}

// The OTDR function launched on the menu task and its menu shown.
bool OtdrMenuShown()
{
    return RunOnMenuTask(&LaunchOtdr) && WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); });
}

int32_t MarkedCount()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    return FirstDialog().GetAccessor()->GetMarkedCount();
}

// The enabling of Delete, Copy and Move, as the menus ask it on the menu task.
std::atomic<int32_t> gRowsEnabled{-1};
void AskRowsEnabled()
{
    const FileDialogRow& row = GetFileScreenRow(0);
    int32_t enabled = 0;
    for (const int32_t index : {kDeleteRow, kCopyRow, kMoveRow}) {
        enabled = enabled * 10 + (row.controls[index]->IsEnabled() != 0 ? 1 : 0);
    }
    gRowsEnabled.store(enabled);
}
int32_t RowsEnabled()
{
    gRowsEnabled.store(-1);
    EXPECT_TRUE(RunOnMenuTask(&AskRowsEnabled));
    return gRowsEnabled.load();
}

// The Delete action of the File menu: its page has "Select All" at soft key 4.
void ChooseDeleteAction()
{
    PresetSetting(kAreaFile, FileFunction::FileOperation, kDeleteAction);
}

void RunOperationsFollowTheMarks()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(OtdrMenuShown());
    char path[kAccessorPathSize] = {};
    FirstDialog().GetAccessor()->CopyCurrentPath(path, sizeof path);
    std::string host;
    ASSERT_TRUE(lumidoc::os::ToHostPath(path, host));
    std::ofstream(std::filesystem::path(host) / kMarkedName) << "trace";

    ASSERT_TRUE(RunOnMenuTask(&ChooseDeleteAction));
    ASSERT_TRUE(WaitUntil(
        [] { return GetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}) == kDeleteAction; }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return IsOpen(&FirstDialog()); }));
    EXPECT_EQ(RowsEnabled(), 0) << "nothing marked: Delete, Copy and Move are disabled";
    PressMenuKey(kSelectAllKey);
    ASSERT_TRUE(WaitUntil([] { return MarkedCount() == 1; }));
    EXPECT_EQ(RowsEnabled(), 111) << "a file marked: Delete, Copy and Move are enabled";

    PressMenuKey(kSelectAllKey);
    ASSERT_TRUE(WaitUntil([] { return MarkedCount() == 0; }));
    EXPECT_EQ(RowsEnabled(), 0) << "the mark taken off again";
}

TEST(FileScreenMarksStartedTest, DeleteCopyAndMoveAreEnabledOnlyWithMarkedFiles)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunOperationsFollowTheMarks());
}

// The start-up sort (date, descending) is the remembered one, and a sort
// chosen on the screen is remembered in its place.
void RunChosenSortIsRemembered()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    EXPECT_EQ(GetRememberedSortKey(), 1);
    EXPECT_EQ(GetRememberedSortOrder(), 1);
    ASSERT_TRUE(OtdrMenuShown());
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return IsOpen(&FirstDialog()); }));
    // The sort list's first choice, by name ascending, as the list sets it.
    ASSERT_TRUE(RunOnMenuTask([] {
        SetFileSortChoice(GetFileScreenChoices(0), *FirstDialog().GetAccessor(), GetFileSortChoices()[0]);
    }));
    EXPECT_EQ(GetRememberedSortKey(), 0);
    EXPECT_EQ(GetRememberedSortOrder(), 0);
}

TEST(FileScreenMarksStartedTest, ChosenSortIsRemembered)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunChosenSortIsRemembered());
}

// The knob moves the list's cursor and EXEC opens the folder under it, as
// on the instrument's front panel (the File keys beside the list pass them on).
constexpr uint16_t kKnobKeyCode = 2;
constexpr const char* kFolderName = "KNOBDIR";

std::string CursorName()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    char name[kAccessorPathSize] = {};
    return FirstDialog().GetCursorEntryName(name, sizeof name) ? std::string(name) : std::string();
}

std::string CurrentPath()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    char path[kAccessorPathSize] = {};
    FirstDialog().GetAccessor()->CopyCurrentPath(path, sizeof path);
    return path;
}

void RunKnobAndExecWalkTheList()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(OtdrMenuShown());
    std::string host;
    ASSERT_TRUE(lumidoc::os::ToHostPath(CurrentPath().c_str(), host));
    std::filesystem::create_directory(std::filesystem::path(host) / kFolderName);
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return IsOpen(&FirstDialog()); }));
    const std::string opened = CurrentPath();

    // Turned until the folder is under the cursor (the list holds a few entries).
    for (int32_t turn = 0; turn < 8 && CursorName() != kFolderName; ++turn) {
        const int32_t before = FirstDialog().GetCursor();
        PressMenuKey(kKnobKeyCode, 1);
        ASSERT_TRUE(WaitUntil([before] { return FirstDialog().GetCursor() != before; }))
            << "the knob moves the cursor (turn " << turn << ")";
    }
    ASSERT_EQ(CursorName(), kFolderName);
    PressMenuKey(kKeyCodeExec);
    ASSERT_TRUE(WaitUntil([&opened] { return CurrentPath() != opened; }));
    EXPECT_EQ(CurrentPath(), opened + "/" + kFolderName);
}

TEST(FileScreenMarksStartedTest, KnobAndExecWalkTheList)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunKnobAndExecWalkTheList());
}

// A folder's name as the keyboard commits it: the set is answered before the
// file task makes the folder, and the keyboard's buffer is gone by then.
constexpr const char* kTypedFolder = "TYPEDDIR";
void CommitTypedFolderName()
{
    std::array<char, 32> typed{};
    std::snprintf(typed.data(), typed.size(), "%s", kTypedFolder);
    SetGramText({kAreaFile, FileFunction::MakeFolder, 0, 0}, typed.data());
    typed.fill('X');
}

void RunTypedFolderNameIsTheFolderMade()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(OtdrMenuShown());
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return IsOpen(&FirstDialog()); }));
    std::string host;
    ASSERT_TRUE(lumidoc::os::ToHostPath(CurrentPath().c_str(), host));
    const std::filesystem::path made = std::filesystem::path(host) / kTypedFolder;
    ASSERT_TRUE(RunOnMenuTask(&CommitTypedFolderName));
    EXPECT_TRUE(WaitUntil([&made] { return std::filesystem::is_directory(made); })) << made;
    size_t folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
        folders += entry.is_directory() ? 1 : 0;
    }
    EXPECT_EQ(folders, 3U) << "DATA, IMAGE and the folder made, nothing else";
}

TEST(FileScreenMarksStartedTest, TypedFolderNameIsTheFolderMade)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTypedFolderNameIsTheFolderMade());
}

} // namespace
} // namespace file_screen_marks_started_test
