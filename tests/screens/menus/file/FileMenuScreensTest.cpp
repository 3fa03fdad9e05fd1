/*
 * Drives the built file menu screens as a user would: tests set grams, open views, send key events
 * and then look at the open views, the visible controls and the recorded gram writes. The
 * declarations must be built before a view is touched, which the main fixture does in SetUp and
 * the row tests do themselves. OpenOnAction and PressKey carry most of the traffic, the first
 * choosing a page and the second operating a key on it. The last tests cover focus movement and
 * operation codes in the two file dialogs.
 */
#include "screens/menus/file/FileMenuScreens.h"

#include "fileio/accessor/FileAccessorSets.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "support/screens/menus/FileScreenTestSupport.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using FileScreensSet = std::tuple<int32_t, int32_t, int32_t>;

class FileMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    // Opens the file menu on the page of an action.
    void OpenOnAction(int32_t action)
    {
        SetScreenGram(kAreaFile, 23, action);
        FileMenuKeys->Open(0);
        // The page follows gram 23 only when the selector runs, so the gram is set first and the
        // selector is run explicitly after opening.
        FileMenuKeys->RunListSelector();
    }
    // A key press takes two events with the same key bit, kind 0 and then kind 1. The result of
    // the second is returned.
    static uint32_t PressKey(TView& view, int32_t key)
    {
        const uint16_t bit = static_cast<uint16_t>(SoftKeyBit(key));
        view.HandleEvent(UiEvent{0, bit, 0});
        return view.HandleEvent(UiEvent{1, bit, 0});
    }
    // Keys count from 1 and the control array from 0, so key 5 reads controls[4].
    TControl* KeyAt(int32_t key) { return FileMenuKeys->GetControlList()->controls[key - 1]; }

    ScreenGramScope grams;
    // Declared after grams and therefore destroyed before it, so the test grams still exist while
    // this object is torn down.
    ScreenStackEmptier emptier;
};

TEST_F(FileMenuScreensTest, SoftKeyOpensAClusterDeclaredLater)
{
    // "File Name Setup" (page 0, key 4) holds a cluster built by a later group.
    OpenOnAction(0);
    // Checked before the press as well, so that a cluster left open by something else cannot make
    // the test pass.
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileNameSaveKeys), 0);
    PressKey(FileMenuKeys.Get(), 4);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileNameSaveKeys), 1);
}

TEST_F(FileMenuScreensTest, PageByteAtOrAboveTheCountShowsPageZero)
{
    // currentPage points to a byte held outside the descriptor, so the test can write page numbers
    // that normal use would not produce. Both 1 and 200 must fall back to the first page instead
    // of indexing past the array.
    DialogDescriptor& record = *FileOverwriteConfirmDialog->GetDescriptor();
    for (const uint8_t page : {uint8_t{0}, uint8_t{1}, uint8_t{200}}) {
        *record.currentPage = page;
        EXPECT_EQ(FileOverwriteConfirmDialog->GetCurrentPage(), &record.pages[0]) << int{page};
    }
    *record.currentPage = 0;
}

TEST_F(FileMenuScreensTest, PoppedListWithoutMatchingValueShowsNoTextAndOpensAtZero)
{
    // No drive item has the value 9, so there is no caption to return, and the opened list starts
    // at its first entry.
    SetScreenGram(kAreaFile, 37, 9);
    EXPECT_EQ(FileDriveList->GetValueText(), nullptr);
    FileDriveList->Open(0);
    EXPECT_EQ(FileDriveList->GetPendingIndex(), 0);
    SetScreenGram(kAreaFile, 37, 2);
    EXPECT_STREQ(FileDriveList->GetValueText(), "USB Memory 1");
}

TEST_F(FileMenuScreensTest, EveryActionShowsItsPage)
{
    OpenOnAction(0);
    EXPECT_EQ(KeyAt(1), &FileActionKey);
    OpenOnAction(14);
    EXPECT_EQ(KeyAt(4), &FileReportSetupSwitch);
    EXPECT_EQ(KeyAt(5), &FileReportSaveKey);
    OpenOnAction(10);
    EXPECT_EQ(KeyAt(2), &FilePrintSetupKey);
    EXPECT_EQ(KeyAt(5), &FilePrintFilesSwitch);
}

TEST_F(FileMenuScreensTest, SwitchingToFilePrintSetsSorAndInternalDriveFirst)
{
    // Two ordinary page changes come first: they move the menu away from whatever page was
    // remembered and show that only the change to action 10 writes grams.
    OpenOnAction(3);
    OpenOnAction(5);
    EXPECT_TRUE(ScreenGrams().sets.empty());
    OpenOnAction(10);
    EXPECT_EQ(ScreenGrams().sets, (std::vector<FileScreensSet>{{kAreaFile, 25, 1}, {kAreaFile, 38, 0}}));
    EXPECT_EQ(KeyAt(5), &FilePrintFilesSwitch);
}

TEST_F(FileMenuScreensTest, BusyTwinsAreDisabledWhileAFileOperationIsPending)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // These are the actions whose page has a key 5 that must be blocked during a file operation.
    for (const int32_t action : {0, 1, 2, 6, 7, 8, 10}) {
        OpenOnAction(action);
        // Fetched once and kept, because the position must answer through the same control while
        // the status bit changes; no page is reselected in between.
        TControl* const key = KeyAt(5);
        for (const uint32_t bit : {2u, 54u}) {
            status.SetBit(bit);
            EXPECT_EQ(key->IsEnabled(), 0) << action << " bit " << bit;
            // Being disabled is not enough: the event mask must drop to 0 too, so that the key
            // claims no soft key event. It returns to the bit of key 5 when the status clears.
            EXPECT_EQ(key->GetEventMask(), 0) << action;
            status.ClearBit(bit);
        }
        EXPECT_EQ(key->IsEnabled(), 1) << action;
        EXPECT_EQ(key->GetEventMask(), SoftKeyBit(5)) << action;
    }
    // A press while busy does nothing; afterwards it saves.
    OpenOnAction(0);
    SetScreenGram(kAreaFile, 25, 1);
    // Drops whatever opening the page recorded, so the checks below see only what the key presses
    // write.
    ScreenGrams().sets.clear();
    status.SetBit(2);
    PressKey(FileMenuKeys.Get(), 5);
    status.ClearBit(2);
    EXPECT_TRUE(ScreenGrams().sets.empty());
    PressKey(FileMenuKeys.Get(), 5);
    // Exactly one write is expected, so the press made while busy was discarded and not queued for
    // later.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<FileScreensSet>{{kAreaFile, 0, 0}}));
}

TEST_F(FileMenuScreensTest, ProjectFunctionOffersProjectSaveAndLoad)
{
    SetScreenGram(kAreaMenu, 21, 7);
    FileActionList->RefreshItemCount();
    // Held by reference, so the second refresh below is visible through the same record.
    const RadioButtonDescriptor& record = *FileActionList->GetDescriptor();
    ASSERT_EQ(record.GetItemCount(), 9);
    EXPECT_EQ(record.items[0].value, 11);
    EXPECT_EQ(record.items[1].value, 12);
    // An instrument function without a list keeps the static one.
    SetScreenGram(kAreaMenu, 21, 3);
    // The builder returns no items for function 3, and the refresh then shows the static list: 13
    // entries, with the value 13 in second place where the project list had 12.
    FileActionList->RefreshItemCount();
    EXPECT_EQ(record.GetItemCount(), 13);
    EXPECT_EQ(record.items[1].value, 13);
}

TEST_F(FileMenuScreensTest, MenuKindReachesTheViewsByRole)
{
    EXPECT_TRUE(IsMenuView(&FileOverwriteConfirmDialog, MenuViewRole::OverwriteDialog));
    EXPECT_TRUE(IsMenuView(&FileWaitKeys, MenuViewRole::FileMenu));
    EXPECT_TRUE(IsMenuView(&FileIdleKeys, MenuViewRole::SecondFileMenu));
    EXPECT_TRUE(IsMenuView(GetFileScreenDialog(0), MenuViewRole::FileDialog));
    EXPECT_TRUE(IsMenuView(GetFileScreenDialog(1), MenuViewRole::SecondFileDialog));
    EXPECT_TRUE(IsMenuView(&TopMenuKeys, MenuViewRole::TopMenu));
    EXPECT_NE(GetMenuFileListings(), nullptr);
    // Each cluster embeds one of the two file dialogs: the wait keys hold dialog 0 and the copy
    // destination keys hold dialog 1.
    EXPECT_EQ(FileWaitKeys->GetSelectedSubView(), GetFileScreenDialog(0));
    EXPECT_EQ(CopyDestinationKeys->GetSelectedSubView(), GetFileScreenDialog(1));
}

TEST_F(FileMenuScreensTest, FileMenuSwitchPicksTheMenuOfTheFunction)
{
    // Function 7 appears twice because gram 13 decides between the project menu and the ordinary
    // one. The rows run in sequence on the same grams, so each sets both values.
    const std::vector<std::tuple<int32_t, int32_t, TControl*>> cases = {
        {1, 0, &FileMenuKeys}, {7, 1, &ProjectFileKeys}, {7, 0, &FileMenuKeys}, {8, 0, &ProbeFileKeys}};
    for (const auto& [function, project, menu] : cases) {
        SetScreenGram(kAreaMenu, 21, function);
        SetScreenGram(kAreaMultiFiber, 13, project);
        EXPECT_EQ(FileMenuSwitch->GetActiveChild(), menu) << function;
    }
    SetScreenGram(kAreaSystem, 6, 1);
    EXPECT_EQ(TopMenuSwitch->GetActiveChild(), &OpmTopMenuKeys);
}

TEST_F(FileMenuScreensTest, OverwriteQuestionOkContinuesAndKeepsTheCluster)
{
    SetScreenGram(kAreaFile, 25, 1);
    // The cluster is opened before the question so that the question lies on top; answering must
    // then close the question alone.
    FileWaitKeys->Open(0);
    FileOverwriteConfirmDialog->Open(0);
    ASSERT_EQ(GetMenuManager().IsViewOpen(&FileOverwriteConfirmDialog), 1);
    FileOverwriteConfirmDialog->HandleEvent(UiEvent{0, kUiEventExec, 0});
    // The answer takes effect as a pair of exec events, kind 0 and then kind 1, just like a soft
    // key press.
    FileOverwriteConfirmDialog->HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileOverwriteConfirmDialog), 0);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileWaitKeys), 1);
    // Confirming writes 1 to file gram 42 and nothing else.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<FileScreensSet>{{kAreaFile, 42, 1}}));
}

using FileMenuMarkedScreensTest = FileScreenListingTest;

TEST_F(FileMenuMarkedScreensTest, SelectClearCaptionFlipsWithTheFirstMark)
{
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
    SetScreenGram(kAreaFile, 23, 2);
    FileMenuKeys->Open(0);
    // Index 3 is key 4. The cast is unchecked, so it relies on the page of action 2 having an
    // action button in that place.
    auto* const clear = static_cast<TActionButton*>(FileMenuKeys->GetControlList()->controls[3]);
    EXPECT_EQ(clear->GetLabelId(), 3043u);
    TFileAccessor& accessor = *GetFirstFileAccessor();
    accessor.ToggleEntryMark(IndexOf("A.SOR"));
    EXPECT_EQ(clear->GetLabelId(), 3044u);
    // With one file marked the key clears instead of selecting, which is why the count drops to 0
    // and the caption returns to 3043.
    clear->HandleEvent(UiEvent{0, static_cast<uint16_t>(SoftKeyBit(4)), 0});
    clear->HandleEvent(UiEvent{1, static_cast<uint16_t>(SoftKeyBit(4)), 0});
    EXPECT_EQ(accessor.GetMarkedCount(), 0);
    EXPECT_EQ(clear->GetLabelId(), 3043u);
}

} // namespace

namespace {

TEST(FileScreenRowsTest, FileDialogOperationsAskWithTheConfirmationAlert)
{
    BuildScreenDeclarations();
    ScreenStackEmptier emptier;
    // The request only opens the confirmation alert at this point.
    ConfirmDeleteInDialogA();
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileConfirmAlert), 1);
}

// With nothing marked the focus passes over Delete, Copy and Move (disabled
// then): the last control it reaches is Make Folder on both screens.
TEST(FileScreenRowsTest, BothFileScreensGetTheirOperationRows)
{
    BuildScreenDeclarations();
    // Pairs of screen number and the row index at which the focus must end up.
    const std::pair<int32_t, int32_t> lastControls[] = {{0, 6}, {1, 6}};
    for (const auto& [screen, last] : lastControls) {
        TFileDialog& dialog = *GetFileScreenDialog(screen);
        // Twelve steps are more than the way to row 6 needs, so the loop also shows that the focus
        // stops at the last enabled control. The loop back likewise has to stop at 0.
        for (int32_t step = 0; step < 12; ++step) {
            dialog.MoveRowFocus(1);
        }
        EXPECT_EQ(dialog.GetRowFocus(), last) << screen;
        for (int32_t step = 0; step < 12; ++step) {
            dialog.MoveRowFocus(-1);
        }
        EXPECT_EQ(dialog.GetRowFocus(), 0) << screen;
    }
}

TEST(FileScreenRowsTest, SecondScreensExecutionFollowsTheCopyOrMoveChoice)
{
    BuildScreenDeclarations();
    // The row is fetched once, before any choice is made, so the operation code must be worked out
    // at call time and not stored in the row.
    const FileDialogRow& row = GetFileScreenRow(1);
    ChooseFileMove();
    EXPECT_EQ(FileDialogOperationCode(row, 7), kFileOperationMove);
    ChooseFileCopy();
    EXPECT_EQ(FileDialogOperationCode(row, 7), kFileOperationCopy);
    // The last choice was copy, yet code 8 on the first screen still means move: the choice does
    // not affect it.
    EXPECT_EQ(FileDialogOperationCode(GetFileScreenRow(0), 8), kFileOperationMove);
}

} // namespace
