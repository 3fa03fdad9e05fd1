/*
 * Drives the actions behind the file screens and checks what they post, open and close. Tests put
 * a state into the grams with SetScreenGram, run an action and compare ScreenGrams().sets, where
 * order counts as much as value: preparing a screen may rewrite the stored type and action around
 * the sets an entry key adds. Formatting, deleting and copying go through a pending number and an
 * alert, and the answer decides whether the operation runs. Name check, overwrite name source and
 * role views are installed from outside, so tests that replace one put it back or remove it.
 */
#include "screens/menus/file/FileMenuActions.h"

#include "fileio/accessor/FileAccessorSets.h"
#include "support/menus/engine/MenuEngineTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/UiFrameObjects.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "support/screens/menus/FileScreenTestSupport.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/input/FullKeyboard.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/input/KeyboardScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using FileActionsSet = std::tuple<int32_t, int32_t, int32_t>;
using FileActionsSets = std::vector<FileActionsSet>;

// A role's view that counts its openings.
struct FileActionsRoleView : menu_engine_test::FakeView {
    // This counts without opening anything, so the view does not join the menu stack and needs no
    // closing.
    void Open(uint32_t) override { ++opened; }
    int opened = 0;
};

// Gives a role the view it had back at its end.
class RoleViewKept {
public:
    // The current view is read at construction, so the guard has to exist before a test registers
    // its replacement; otherwise it would save and restore the replacement itself.
    explicit RoleViewKept(MenuViewRole role) : role_(role), view_(GetMenuView(role)) {}
    ~RoleViewKept() { RegisterMenuView(role_, view_); }
    // A copy would register the saved view a second time when it is destroyed, possibly over a
    // later registration.
    RoleViewKept(const RoleViewKept&) = delete;
    RoleViewKept& operator=(const RoleViewKept&) = delete;

private:
    MenuViewRole role_;
    TView* view_;
};

class FileMenuActionsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(FileMenuActionsTest, ConfirmOverwriteContinuesThePendingSave)
{
    struct Case {
        int32_t action, function, project, type;
        FileActionsSet sent;
    };
    // Action 14 leads to function 67. With action 0, type 6 goes to the fibre scope both in
    // function 8 and in function 7 with project 3, while the two rows with type 1 post function
    // 42.
    const Case cases[] = {
        {14, 1, 0, 1, {kAreaFile, 67, 1}},        // file report
        {0, 8, 0, 6, {kAreaFiberScope, 12, 0}},    // probe picture
        {0, 7, 3, 6, {kAreaFiberScope, 12, 0}},    // project picture
        {0, 7, 1, 1, {kAreaFile, 42, 1}},          // project, not a picture
        {0, 1, 0, 1, {kAreaFile, 42, 1}},          // trace save
    };
    for (const Case& item : cases) {
        SetScreenGram(kAreaFile, 23, item.action);
        SetScreenGram(kAreaMenu, 21, item.function);
        SetScreenGram(kAreaMultiFiber, 13, item.project);
        SetScreenGram(kAreaFile, 25, item.type);
        // The idle keys lie under the question so that the checks can tell closing the dialog from
        // closing the whole stack.
        FileIdleKeys->Open(0);
        FileOverwriteConfirmDialog->Open(0);
        // Cleared after both views are open, so that anything their opening posts stays out of the
        // comparison.
        ScreenGrams().sets.clear();
        ConfirmOverwrite();
        EXPECT_EQ(ScreenGrams().sets, FileActionsSets{item.sent}) << item.action << "/" << item.function;
        EXPECT_EQ(GetMenuManager().IsViewOpen(&FileOverwriteConfirmDialog), 0);
        EXPECT_EQ(GetMenuManager().IsViewOpen(&FileIdleKeys), 1);
        // Takes away the idle keys this round opened, so the next row starts without them.
        GetMenuManager().CloseTop();
    }
}

TEST_F(FileMenuActionsTest, CancelOfTheQuestionDropsTheSaveAndCloses)
{
    FileOverwriteConfirmDialog->Open(0);
    DialogDescriptor& record = *FileOverwriteConfirmDialog->GetDescriptor();
    TView* const cancel = record.pages[0].controls[1];
    // The button gets two Exec events that differ in their first field, 0 and then 1. The checks
    // look only at the result of both, which must be a single notify set and a closed question.
    cancel->HandleEvent(UiEvent{0, kUiEventExec, 0});
    cancel->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaNotify, 21, 0}}));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileOverwriteConfirmDialog), 0);
}

TEST_F(FileMenuActionsTest, RenameRefusalsKeepTheKeyboardOpen)
{
    // The check answers 1 for a name it accepts. The dot is among the refused characters, which is
    // why "a.b" is turned down as well as "A:B".
    SetFileNameCheck([](const char* name) { return std::strpbrk(name, "\\/:;*?\"<>|%.,") == nullptr ? 1 : 0; });
    FileRenameKeyboard->Open(0);
    // The empty name would pass the installed check, because strpbrk finds nothing in it. Its own
    // message 608 therefore shows that CommitRename tests for an empty name separately from the
    // check, which leads to 725.
    const std::vector<std::pair<std::string, int32_t>> refusals = {{"", 608}, {"A:B", 725}, {"a.b", 725}};
    for (const auto& [name, message] : refusals) {
        ScreenGrams().sets.clear();
        EXPECT_EQ(CommitRename(name.c_str()), 0) << name;
        EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 2, message}})) << name;
        EXPECT_EQ(GetMenuManager().IsViewOpen(&FileRenameKeyboard), 1) << name;
    }
    ScreenGrams().sets.clear();
    EXPECT_EQ(CommitRename("TRACE_02"), 1);
    EXPECT_STREQ(GetRenameText(), "TRACE_02");
    ASSERT_EQ(ScreenGrams().sets.size(), 1u);
    EXPECT_EQ(std::get<1>(ScreenGrams().sets[0]), 17);
    // The rename buffer keeps 511 characters of a longer text.
    ScreenGrams().sets.clear();
    // A name that is too long is cut, not refused: 600 characters go in, the result is still 1 and
    // 511 remain.
    EXPECT_EQ(CommitRename(std::string(600, 'N').c_str()), 1);
    EXPECT_EQ(std::string(GetRenameText()), std::string(511, 'N'));
    // The check is not part of the fixture, so it is removed here and does not judge names in
    // later tests.
    SetFileNameCheck(nullptr);
}

TEST_F(FileMenuActionsTest, TheRenameKeyboardFinishesOnlyWithAnAcceptedName)
{
    BuildKeyboardScreens();
    FileRenameKeyboard->Open(0);
    TFullKeyboard* const keyboard = FileRenameKeyboard->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ScreenGrams().sets.clear();
    keyboard->ClearText();
    keyboard->SetText("A:B");
    // The check is installed after the text was set, so the refusal below can only come from
    // Finish.
    SetFileNameCheck([](const char* name) { return std::strchr(name, ':') == nullptr ? 1 : 0; });
    EXPECT_EQ(keyboard->Finish(), 0);
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 2, 725}}));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileRenameKeyboard), 1);
    ScreenGrams().sets.clear();
    keyboard->ClearText();
    keyboard->SetText("TRACE_03");
    // Finish returns 0 for the accepted name just as for the refused one. What tells them apart is
    // the set it posts, 17 or the message 725, and whether the keyboard is still open.
    EXPECT_EQ(keyboard->Finish(), 0);
    EXPECT_STREQ(GetRenameText(), "TRACE_03");
    ASSERT_FALSE(ScreenGrams().sets.empty());
    EXPECT_EQ(std::get<1>(ScreenGrams().sets.back()), 17);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileRenameKeyboard), 0);
    SetFileNameCheck(nullptr);
}

TEST_F(FileMenuActionsTest, OpenFileScreenPreparesTheListingAndOpensTheDialog)
{
    SetScreenGram(kAreaFile, 25, 14);
    SetScreenGram(kAreaFile, 23, 11);
    SetScreenGram(kAreaMenu, 21, 1);
    EXPECT_EQ(OpenFileScreen(), 0);
    ASSERT_GE(ScreenGrams().sets.size(), 2u);
    // The type is turned from 14 to 4 before the action goes from 11 to 0, and both sets come
    // ahead of whatever else the opening posts.
    EXPECT_EQ(ScreenGrams().sets[0], (FileActionsSet{kAreaFile, 25, 4}));
    EXPECT_EQ(ScreenGrams().sets[1], (FileActionsSet{kAreaFile, 23, 0}));
    EXPECT_EQ(GetPendingEntryIndex(), 0xFFFF);
    EXPECT_EQ(GetMenuManager().IsViewOpen(GetFileScreenDialog(0)), 1);
    // The project function keeps its project action.
    GetMenuManager().CloseTop();
    ScreenGrams().sets.clear();
    SetScreenGram(kAreaFile, 25, 17);
    SetScreenGram(kAreaMenu, 21, 7);
    OpenFileScreen();
    // The remaining sets of the opening are allowed; the loop only rules out that function 7 has
    // its action or its type rewritten.
    for (const FileActionsSet& sent : ScreenGrams().sets) {
        EXPECT_NE(std::get<1>(sent), 23);
        EXPECT_NE(std::get<1>(sent), 25);
    }
}

TEST_F(FileMenuActionsTest, ConfirmationAlertRunsTheOperationOnlyOnOk)
{
    // Answer 0 is OK and 1 is Cancel. Both must clear the pending number, but only 0 posts
    // function 20.
    for (const uint16_t answer : {uint16_t{1}, uint16_t{0}}) {
        ScreenGrams().sets.clear();
        ConfirmFormatMedia();
        EXPECT_EQ(GetPendingFileConfirmation(), 20);
        EXPECT_EQ(GetMenuManager().IsViewOpen(&FileConfirmAlert), 1);
        // The alert is closed before the answer is given, so the pending 20 has to survive the
        // closing and be taken by AnswerFileConfirmation.
        GetMenuManager().CloseTop();
        AnswerFileConfirmation(answer);
        EXPECT_EQ(GetPendingFileConfirmation(), -1);
        const FileActionsSets expected = answer == 0 ? FileActionsSets{{kAreaFile, 20, 0}} : FileActionsSets{};
        EXPECT_EQ(ScreenGrams().sets, expected) << answer;
    }
}

TEST_F(FileMenuActionsTest, ExecOnThePreselectedCancelKeepsThePendingOperation)
{
    ScreenGrams().sets.clear();
    ConfirmFormatMedia();
    ASSERT_EQ(GetMenuManager().GetActiveView(), &FileConfirmAlert);
    // The event goes to the alert without moving the selection first, so it acts on the
    // preselected button. That counts as an answer: the pending number returns to -1 and nothing
    // is posted.
    FileConfirmAlert->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileConfirmAlert), 0);
    EXPECT_EQ(GetPendingFileConfirmation(), -1) << "the answer was taken";
    EXPECT_TRUE(ScreenGrams().sets.empty()) << "Cancel runs nothing";
}

TEST_F(FileMenuActionsTest, LoadTypeOfTheMapModeFollowsTheMultiTraceView)
{
    SetScreenGram(kAreaMenu, 21, 13);
    // In function 13 with action 1, each type is followed by acquisition function 96, which is 1
    // for type 21 and 0 for type 1. With action 0, further down, the type is posted alone.
    SetScreenGram(kAreaFile, 23, 1);
    SetLoadFileType(21);
    SetLoadFileType(1);
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaFile, 25, 21},
                                                   {kAreaAcquisition, 96, 1},
                                                   {kAreaFile, 25, 1},
                                                   {kAreaAcquisition, 96, 0}}));
    ScreenGrams().sets.clear();
    SetScreenGram(kAreaFile, 23, 0);
    SetLoadFileType(21);
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaFile, 25, 21}}));
    EXPECT_EQ(IsLoadTypeSelectable(), 1);
    SetScreenGram(kAreaMenu, 21, 8);
    EXPECT_EQ(IsLoadTypeSelectable(), 0);
}

TEST_F(FileMenuActionsTest, TopMenuKeyLeavesTheOtdrFunctionFirst)
{
    SetScreenGram(kAreaMenu, 21, 1);
    ReturnToTopMenu(1);
    // In function 1 two more sets go out ahead of the one that both functions share; function 5
    // posts just that last one.
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 5, 0}, {kAreaMenu, 120, 0}, {kAreaMenu, 9, 1}}));
    ScreenGrams().sets.clear();
    SetScreenGram(kAreaMenu, 21, 5);
    ReturnToTopMenu(1);
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 9, 1}}));
}

TEST_F(FileMenuActionsTest, OverwriteNameComesFromTheInstalledSource)
{
    // The source is handed over by address, so it is static and stays valid for as long as it is
    // installed.
    static const OverwriteNameSource source{
        [] { return 0; }, [](char* text, size_t size) { std::snprintf(text, size, "%s", "TRACE01.SOR"); },
        [](char* text, size_t size) { std::snprintf(text, size, "%s", "PROBE.BMP"); }, [] { return 12; },
        [] { return 0; }};
    SetOverwriteNameSource(&source);
    char text[kRenameTextSize * 8];
    SetScreenGram(kAreaMenu, 21, 1);
    SetScreenGram(kAreaFile, 25, 19);
    GetOverwriteFileName(text, sizeof text);
    // Type 19 adds the second extension to the trace name. In function 8 the same type gives the
    // probe name alone, so the menu function is what selects the name there.
    EXPECT_STREQ(text, "TRACE01.SOR | .BMP");
    SetScreenGram(kAreaMenu, 21, 8);
    GetOverwriteFileName(text, sizeof text);
    EXPECT_STREQ(text, "PROBE.BMP");
    SetOverwriteNameSource(nullptr);
    SetScreenGram(kAreaMenu, 21, 1);
    SetScreenGram(kAreaFile, 25, 1);
    GetOverwriteFileName(text, sizeof text);
    // The buffer still held "PROBE.BMP", so the empty text shows that it is overwritten even when
    // no source is installed.
    EXPECT_STREQ(text, "");
}

// The sets of the listed File functions, in order (the drive follow-up of
// the preparation is left out).
FileActionsSets FileActionsSent(std::initializer_list<int32_t> functions)
{
    FileActionsSets sent;
    for (const FileActionsSet& set : ScreenGrams().sets) {
        // The area is compared too, because function numbers repeat between areas: 21, for
        // example, is used with both kAreaMenu and kAreaNotify.
        if (std::get<0>(set) == kAreaFile &&
            std::find(functions.begin(), functions.end(), std::get<1>(set)) != functions.end()) {
            sent.push_back(set);
        }
    }
    return sent;
}

TEST_F(FileMenuActionsTest, PreparationTurnsLoggingAndProjectKindsBack)
{
    struct Case {
        int32_t function, kind, type;
        FileActionsSets sent;
    };
    // In function 1, kind 11 goes back to 0 and kind 12 to 1, while 13 stays. Function 7 keeps its
    // kind 12, yet type 14 still becomes 4, so the two rewrites do not depend on each other.
    const Case cases[] = {
        {1, 11, 14, {{kAreaFile, 25, 4}, {kAreaFile, 23, 0}}},
        {1, 12, 3, {{kAreaFile, 23, 1}}},
        {7, 12, 14, {{kAreaFile, 25, 4}}},
        {1, 13, 1, {}},
    };
    for (const Case& item : cases) {
        ScreenGrams().sets.clear();
        SetScreenGram(kAreaMenu, 21, item.function);
        SetScreenGram(kAreaFile, 23, item.kind);
        SetScreenGram(kAreaFile, 25, item.type);
        PrepareFileScreen();
        EXPECT_EQ(FileActionsSent({23, 25}), item.sent) << item.function << " " << item.kind;
        EXPECT_EQ(GetRememberedDisplayValue(), -1);
        EXPECT_EQ(IsFileScreenListed(), 1);
    }
}

TEST_F(FileMenuActionsTest, EntryKeysPostTheirKindAndTypeAroundThePreparation)
{
    SetScreenGram(kAreaMenu, 21, 1);
    SetScreenGram(kAreaFile, 25, 14);
    SaveTraceFromScreen(5);
    // Type 14 is first turned to 4, then the key posts its own type 1, and function 0 comes last.
    // Posting type 1 any earlier would let a later type win.
    EXPECT_EQ(FileActionsSent({0, 23, 25}),
              (FileActionsSets{{kAreaFile, 25, 4}, {kAreaFile, 23, 0}, {kAreaFile, 25, 1}, {kAreaFile, 0, 0}}));
    EXPECT_EQ(GetRememberedDisplayValue(), 5);

    ScreenGrams().sets.clear();
    SetScreenGram(kAreaFile, 25, 3);
    SaveMultiTraceFromScreen(2);
    // Kind 13 is one the preparation leaves alone, so it is posted once and not turned back before
    // function 0.
    EXPECT_EQ(FileActionsSent({0, 23, 25}), (FileActionsSets{{kAreaFile, 23, 13}, {kAreaFile, 0, 0}}));
    EXPECT_EQ(GetRememberedDisplayValue(), 2);

    ScreenGrams().sets.clear();
    ListProjectFiles();
    EXPECT_EQ(FileActionsSent({23, 25}), (FileActionsSets{{kAreaFile, 23, 1}, {kAreaFile, 25, 4}}));
    EXPECT_EQ(GetRememberedDisplayValue(), -1);

    ScreenGrams().sets.clear();
    ListSaveScreen();
    EXPECT_EQ(FileActionsSent({23, 25}), (FileActionsSets{{kAreaFile, 25, 16}}));

    ScreenGrams().sets.clear();
    // 40000 does not fit a signed 16-bit number and would turn into -25536 there, so the set has
    // to carry it as unsigned.
    SetFileNameItem(40000);
    SaveScreenImage(3);
    ExecuteSave();
    EXPECT_EQ(ScreenGrams().sets,
              (FileActionsSets{{kAreaFile, 31, static_cast<uint16_t>(40000)}, {kAreaFile, 1, 3}, {kAreaFile, 0, 0}}));
}

TEST_F(FileMenuActionsTest, LogResultAndFibreScopeKeysPrepareAndOpenTheirClusters)
{
    // The menus a screen build registered come back after the test.
    const RoleViewKept keptLogResult{MenuViewRole::LogResultSaveMenu};
    const RoleViewKept keptScopeMenu{MenuViewRole::FiberInspectionMenu};
    FileActionsRoleView logResult;
    FileActionsRoleView scopeMenu;
    RegisterMenuView(MenuViewRole::LogResultSaveMenu, &logResult);
    RegisterMenuView(MenuViewRole::FiberInspectionMenu, &scopeMenu);
    SetScreenGram(kAreaMenu, 21, 11);
    OpenLogResultSave();
    EXPECT_EQ(FileActionsSent({25}), (FileActionsSets{{kAreaFile, 25, 14}}));
    EXPECT_EQ(logResult.opened, 1);

    ScreenGrams().sets.clear();
    ReopenLogResultSave();
    ASSERT_FALSE(ScreenGrams().sets.empty());
    // Reopening posts power meter function 36 with 0 ahead of everything else, while starting
    // posts it with 1 at the very end. The tests look at the front and the back because the
    // preparation adds sets in between.
    EXPECT_EQ(ScreenGrams().sets.front(), (FileActionsSet{kAreaPowerMeter, 36, 0}));
    EXPECT_EQ(FileActionsSent({25}), (FileActionsSets{{kAreaFile, 25, 14}}));

    ScreenGrams().sets.clear();
    StartLogResultSave();
    ASSERT_FALSE(ScreenGrams().sets.empty());
    EXPECT_EQ(ScreenGrams().sets.back(), (FileActionsSet{kAreaPowerMeter, 36, 1}));
    EXPECT_EQ(FileActionsSent({25}), (FileActionsSets{{kAreaFile, 25, 14}}));

    ScreenGrams().sets.clear();
    OpenFiberScopeFiles();
    const FileActionsSets& sets = ScreenGrams().sets;
    EXPECT_NE(std::find(sets.begin(), sets.end(), FileActionsSet{kAreaFiberScope, 1, 1}), sets.end());
    // The switch to function 8 comes last, so the sets before it are still posted under the
    // previous menu function.
    EXPECT_EQ(sets.back(), (FileActionsSet{kAreaMenu, 21, 8}));
    EXPECT_EQ(scopeMenu.opened, 1);
    // The count was 1 after the first call, so the calls since then have opened this view just
    // once more between them.
    EXPECT_EQ(logResult.opened, 2);
}

TEST_F(FileMenuActionsTest, LeavingAMarkerScreenPreparesAWaitingFileScreenOnce)
{
    SetScreenGram(kAreaFile, 25, 6);
    LeaveMarkerScreenForFiles();
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 37, 0}}));
    ScreenGrams().sets.clear();
    // The mark lasts for one leaving. The next call also posts the stored type 6 again, and the
    // call after that is back to the single menu set.
    SetPendingFileScreen(1);
    LeaveMarkerScreenForFiles();
    ASSERT_GE(ScreenGrams().sets.size(), 2u);
    EXPECT_EQ(ScreenGrams().sets[0], (FileActionsSet{kAreaMenu, 37, 0}));
    EXPECT_EQ(ScreenGrams().sets[1], (FileActionsSet{kAreaFile, 25, 6}));
    ScreenGrams().sets.clear();
    LeaveMarkerScreenForFiles();
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaMenu, 37, 0}}));
}

TEST_F(FileMenuActionsTest, DestinationPopUpsMoveTheDestinationOffTheSourceDrive)
{
    struct Case {
        int32_t source, destination, sent;
    };
    // One drive: the destination moves to 0, or to 2 when both were 0; a
    // drive without folder falls back to 0.
    for (const Case& item : {Case{1, 1, 0}, Case{0, 0, 2}, Case{0, 99, 0}}) {
        ScreenGrams().sets.clear();
        SetScreenGram(kAreaFile, 37, item.source);
        SetScreenGram(kAreaFile, 38, item.destination);
        PrepareFileCopyDestination();
        EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaFile, 38, item.sent}})) << item.destination;
        EXPECT_EQ(IsDestinationSelected(), 1);
    }
    // The save screens keep a destination on the source drive.
    ScreenGrams().sets.clear();
    SetScreenGram(kAreaFile, 37, 99);
    SelectSaveDestination();
    EXPECT_EQ(ScreenGrams().sets, (FileActionsSets{{kAreaFile, 38, 0}}));
    // Choosing a save destination clears the mark that the copy preparation above had set, and
    // preparing a folder copy sets it again.
    EXPECT_EQ(IsDestinationSelected(), 0);
    PrepareFolderCopyDestination();
    EXPECT_EQ(IsDestinationSelected(), 1);
    EXPECT_EQ(GetCopyDestinationMode(), 1);
}

class FileMenuFolderActionsTest : public FileScreenListingTest {
protected:
    // The cursor is moved in the first file dialog, to the row at which the listing holds the
    // name, so a test does not depend on the sort order.
    static void CursorOn(const char* name) { GetFileScreenDialog(0)->MoveCursorTo(IndexOf(name)); }
};

TEST_F(FileMenuFolderActionsTest, DeleteAndCopyRefuseTheWrongKindOfEntry)
{
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
    BuildUiFrameObjects();
    TErrorDialogView& error = GetUiFrameObjects().commErrorDialog;
    // The detail text is compared as words further down, so the language has to be fixed first.
    SetScreenGram(kAreaMisc, 19, 1); // English
    struct Case {
        void (*action)();
        const char* cursor;
        int32_t function; // -1: refused with 608
    };
    // File actions accept A.SOR and refuse the folder SUB, and folder actions do the reverse. Each
    // accepted pair leaves its own pending number: 14 and 10 for files, 15 and 12 for folders.
    const Case cases[] = {
        {DeleteSelectedFiles, "SUB", -1},  {DeleteSelectedFiles, "A.SOR", 14}, {CopySelectedFiles, "SUB", -1},
        {CopySelectedFiles, "A.SOR", 10},  {DeleteSelectedFolder, "A.SOR", -1}, {DeleteSelectedFolder, "SUB", 15},
        {CopySelectedFolder, "A.SOR", -1}, {CopySelectedFolder, "SUB", 12},
    };
    for (const Case& item : cases) {
        ScreenGrams().sets.clear();
        CursorOn(item.cursor);
        item.action();
        if (item.function < 0) {
            EXPECT_TRUE(ScreenGrams().sets.empty()) << item.cursor;
            EXPECT_EQ(GetMenuManager().IsViewOpen(&FileConfirmAlert), 0);
            EXPECT_EQ(GetMenuManager().GetModalView(), &error);
            EXPECT_EQ(error.GetErrorCode(), 608u);
            EXPECT_STREQ(error.GetDetailText(), "Invalid file name or folder name");
            // Closed in each refused row, so that the modal view found by the next one is not left
            // over from this one.
            error.Close();
        } else {
            EXPECT_EQ(GetPendingFileConfirmation(), item.function) << item.cursor;
            EXPECT_EQ(GetMenuManager().IsViewOpen(&FileConfirmAlert), 1);
            GetMenuManager().CloseTop();
        }
    }
    // Marked files are deleted even with the cursor on a folder.
    GetFirstFileAccessor()->ToggleEntryMark(IndexOf("A.SOR"));
    CursorOn("SUB");
    DeleteSelectedFiles();
    EXPECT_EQ(GetPendingFileConfirmation(), 14);
    GetMenuManager().CloseTop();
    // Answer 1 cancels, so the pending deletion is cleared without running.
    AnswerFileConfirmation(1);
}

} // namespace
