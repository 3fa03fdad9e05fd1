/*
 * Drives the report and print dialogs, the picture question and the file key clusters through
 * their view objects, and checks what can be reached, what is sent and which view ends on top.
 * Some tests set values with SetScreenGram and then ask a control whether it is enabled. Others
 * execute a control or call an action and compare ScreenGrams().sets, whose entries hold area,
 * function and value in the order sent. The views share one stack in the menu manager, so the
 * fixture empties it before and after each test; otherwise a view left open would change the next
 * test's top view.
 */
#include "screens/menus/report/ReportScreens.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/kernel/Kernel.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "screens/menus/report/ReportScreenRules.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/PopUp.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/RadioButton.h"

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using ReportScreenSet = std::tuple<int32_t, int32_t, int32_t>;

// Report format dialog: 0 format, 1 sort by, 2 ID position, 3 sort order, 4-12 the columns.
constexpr int32_t kReportScreensSortBy = 1;
constexpr int32_t kReportScreensIdPosition = 2;
constexpr int32_t kReportScreensSortOrder = 3;
constexpr int32_t kReportScreensFirstColumn = 4;
// Report setup dialog: the marker information and overview lines.
constexpr int32_t kReportScreensMarkerLine = 5;
constexpr int32_t kReportScreensOverviewLine = 7;
// Print setup dialog.
constexpr int32_t kReportScreensMaker = 0;
constexpr int32_t kReportScreensColour = 1;
constexpr int32_t kReportScreensEventList = 2;
constexpr int32_t kReportScreensMeasuredDate = 3;

// Closes views from the top until none is left. The limit of 30 ends the loop even if a close does
// not shorten the stack, so a fault shows as a failed expectation and not as a hang. The modal
// view is cleared separately afterwards.
void EmptyReportScreensStack()
{
    MenuManager& manager = GetMenuManager();
    for (int32_t guard = 0; guard < 30 && manager.GetTopView() != nullptr; ++guard) {
        manager.CloseTop();
    }
    manager.ClearModalView();
}

class ReportScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        BuildScreenDeclarations();
        EmptyReportScreensStack();
    }
    void TearDown() override { EmptyReportScreensStack(); }

    // The controls the dialog's focus can reach, walking it once round.
    static std::set<int32_t> FocusStops(TDialogView& dialog)
    {
        std::set<int32_t> stops;
        // The low byte of controlCount is taken as the number of controls, which bounds the walk.
        const int32_t count = static_cast<int32_t>(dialog.GetCurrentPage()->controlCount & 0xFFu);
        dialog.SetFocusIndex(0);
        // Takes one step more than there are controls, so the walk covers a full round. Stops met
        // twice do no harm, because the set keeps each index once.
        for (int32_t step = 0; step <= count; ++step) {
            // The index is read back from the dialog and not counted here, so the set shows where
            // the focus really went. The enabled check leaves out a disabled control that the
            // starting position may have landed on.
            if (TView* const control = dialog.GetCurrentControl(); control != nullptr && control->IsEnabled() == 1) {
                stops.insert(dialog.GetCurrentIndex());
            }
            dialog.MoveFocusBy(1);
        }
        return stops;
    }
    static bool Enabled(TDialogView& dialog, int32_t index)
    {
        TView* const control = dialog.GetControlAt(index);
        return control != nullptr && control->IsEnabled() == 1;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so views closed during
    // the clean-up still run with the test settings in place.
    ScreenGramScope grams_;
};

TEST_F(ReportScreensTest, OneTraceDisablesTheColumnsAndTheSortLines)
{
    TDialogView& format = ReportFormatDialog.Get();
    ASSERT_EQ(format.GetCurrentPage()->controlCount, 13u);
    ASSERT_EQ(format.GetCurrentPage()->staticCount, 30u);
    SetScreenGram(kAreaFile, 78, 0);
    // Sorting by ID is chosen on purpose: with value 2 set, the ID position line can be off only
    // because of the single trace. Setting function 78 to 1 is then enough to enable all 13 lines,
    // as no column is checked.
    SetScreenGram(kAreaFile, 79, 2);
    EXPECT_EQ(FocusStops(format), (std::set<int32_t>{0}));
    for (int32_t index = 1; index < 13; ++index) {
        EXPECT_FALSE(Enabled(format, index)) << index;
    }
    SetScreenGram(kAreaFile, 78, 1);
    std::set<int32_t> all;
    for (int32_t index = 0; index < 13; ++index) {
        all.insert(index);
    }
    EXPECT_EQ(FocusStops(format), all) << "2Trace with sort by ID enables every line";
}

// The widget planes are made once per process; other screen tests change the display.
void CheckReportColumnsDrawnByState()
{
    using namespace lumidoc::widgets::test;
    PrepareWidgetScreen();
    BuildScreenDeclarations();
    // The unchecked mark of the normal (11) and of the disabled state (9) in colours of their own.
    constexpr uint8_t kNormalMark = 71;
    constexpr uint8_t kDisabledMark = 72;
    for (const auto& [part, colour] : {std::pair{11, kNormalMark}, {9, kDisabledMark}}) {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(GetPartRect(part, &x, &y, &width, &height));
        PutSheetBlock(x, y, width, height, colour);
    }
    PutSheetBlock(0, 0, 1, 1, 0);
    TDialogView& format = ReportFormatDialog.Get();
    // Column 0's line: (240, 215)-(340, 240) in the window at (40, 40).
    const auto columnMark = [](uint8_t colour) { return FindColour(colour, 280, 255, 380, 280).left >= 0; };
    // The search area is the line's rectangle moved by the window position: 240 + 40 = 280 and 215
    // + 40 = 255 for the top left corner, 380 and 280 for the bottom right. A negative left edge
    // means the colour was not found.
    for (int32_t traces : {0, 1}) {
        // Wipes the plane so that a mark drawn in the pass for one trace cannot be found in the
        // pass for two.
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        SetScreenGram(kAreaFile, 78, traces);
        format.DrawControls();
        EXPECT_EQ(columnMark(kDisabledMark), traces == 0) << traces;
        EXPECT_EQ(columnMark(kNormalMark), traces == 1) << traces;
    }
}

TEST_F(ReportScreensTest, TheDialogDrawsDisabledColumnsInTheDisabledState)
{
    EXPECT_IN_FRESH_PROCESS(CheckReportColumnsDrawnByState());
}

TEST_F(ReportScreensTest, FiveColumnsOnDisableTheOtherFour)
{
    TDialogView& format = ReportFormatDialog.Get();
    SetScreenGram(kAreaFile, 78, 1);
    // Five checked columns reach the limit. Their lines, 4, 6, 8, 10 and 12 in the dialog, stay
    // enabled so that they can be unchecked, while the four between them are disabled.
    for (int32_t column : {0, 2, 4, 6, 8}) {
        SetScreenGram(kAreaFile, 81, 1, column);
    }
    for (int32_t column = 0; column < 9; ++column) {
        EXPECT_EQ(Enabled(format, kReportScreensFirstColumn + column), column % 2 == 0) << column;
    }
    // Unchecking column 4 brings the count down to four, which frees the disabled lines at once
    // without reopening the dialog.
    SetScreenGram(kAreaFile, 81, 0, 4);
    for (int32_t column = 0; column < 9; ++column) {
        EXPECT_TRUE(Enabled(format, kReportScreensFirstColumn + column)) << column;
    }
}

TEST_F(ReportScreensTest, ColumnChecksWriteFunction81WithTheirIndex)
{
    TDialogView& format = ReportFormatDialog.Get();
    SetScreenGram(kAreaFile, 78, 1);
    for (int32_t column = 0; column < 9; ++column) {
        // Emptied for each column, so the comparison below also proves that one check sends
        // exactly one write.
        ScreenGrams().sets.clear();
        auto* check = dynamic_cast<TCheckButton*>(format.GetControlAt(kReportScreensFirstColumn + column));
        ASSERT_NE(check, nullptr);
        check->SetValue(1);
        ASSERT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 81, 1}})) << column;
        // The log entry has no place for an index, so all nine columns log the same entry. The
        // control's own request is what tells them apart.
        EXPECT_EQ(check->GetGramRequest()->firstIndex, column);
    }
}

TEST_F(ReportScreensTest, IdPositionOnlyWithTwoTracesSortedById)
{
    TDialogView& format = ReportFormatDialog.Get();
    struct Case {
        int32_t traces;
        int32_t sortBy;
        bool idPosition;
        bool sortLines;
    };
    // The two sort lines follow the trace setting alone, while the ID position also needs sort
    // value 2. The pair 1/1 therefore enables the sort lines but not the ID position, and 0/2
    // enables none of them.
    for (const Case& c : {Case{0, 2, false, false}, Case{1, 0, false, true}, Case{1, 1, false, true},
                          Case{1, 2, true, true}}) {
        SetScreenGram(kAreaFile, 78, c.traces);
        SetScreenGram(kAreaFile, 79, c.sortBy);
        EXPECT_EQ(Enabled(format, kReportScreensIdPosition), c.idPosition) << c.traces << "/" << c.sortBy;
        EXPECT_EQ(Enabled(format, kReportScreensSortBy), c.sortLines) << c.traces << "/" << c.sortBy;
        EXPECT_EQ(Enabled(format, kReportScreensSortOrder), c.sortLines) << c.traces << "/" << c.sortBy;
    }
}

TEST_F(ReportScreensTest, PrinterMakerDecidesColourAndPrintItems)
{
    TDialogView& print = PrintSetupDialog.Get();
    ASSERT_EQ(print.GetCurrentPage()->controlCount, 4u);
    struct Case {
        int32_t action;
        int32_t maker;
        int32_t function;
        bool makerLine;
        bool colour;
        bool items;
    };
    // Each line depends on different settings: the maker line is off for action 10, colour is off
    // for maker 4, and the print items need maker 4 with function 0, 1 or 9. In 10/1/1 the
    // function would allow the items, but maker 1 does not.
    for (const Case& c : {Case{10, 4, 0, false, false, true}, Case{14, 4, 1, true, false, true},
                          Case{0, 4, 9, true, false, true}, Case{0, 4, 5, true, false, false},
                          Case{10, 1, 1, false, true, false}, Case{0, 2, 0, true, true, false}}) {
        SetScreenGram(kAreaFile, 23, c.action);
        SetScreenGram(kAreaPrint, 7, c.maker);
        SetScreenGram(kAreaMenu, 21, c.function);
        const std::string label = std::to_string(c.action) + "/" + std::to_string(c.maker) + "/" +
                                  std::to_string(c.function);
        EXPECT_EQ(Enabled(print, kReportScreensMaker), c.makerLine) << label;
        EXPECT_EQ(Enabled(print, kReportScreensColour), c.colour) << label;
        EXPECT_EQ(Enabled(print, kReportScreensEventList), c.items) << label;
        EXPECT_EQ(Enabled(print, kReportScreensMeasuredDate), c.items) << label;
    }
}

TEST_F(ReportScreensTest, TraceOffDisablesMarkerAndOverviewKeepingTheirValues)
{
    TDialogView& setup = ReportSetupDialog.Get();
    ASSERT_EQ(setup.GetCurrentPage()->controlCount, 12u);
    ASSERT_EQ(setup.GetCurrentPage()->staticCount, 13u);
    SetScreenGram(kAreaFile, 73, 1);
    SetScreenGram(kAreaFile, 75, 1);
    SetScreenGram(kAreaFile, 72, 1);
    EXPECT_TRUE(Enabled(setup, kReportScreensMarkerLine));
    EXPECT_TRUE(Enabled(setup, kReportScreensOverviewLine));
    // Only the trace setting changes here. Functions 73 and 75 stay at 1, so the two lines go off
    // because of the trace and not because of their own values.
    SetScreenGram(kAreaFile, 72, 0);
    EXPECT_FALSE(Enabled(setup, kReportScreensMarkerLine));
    EXPECT_FALSE(Enabled(setup, kReportScreensOverviewLine));
    EXPECT_EQ(FocusStops(setup).count(kReportScreensMarkerLine), 0u);
    for (int32_t line : {kReportScreensMarkerLine, kReportScreensOverviewLine}) {
        auto* check = dynamic_cast<TCheckButton*>(setup.GetControlAt(line));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->GetValue(), 1) << line;
    }
    // Disabling a line must not write its setting. The values set by the test itself are not
    // logged, so an empty log shows that the dialog sent nothing.
    EXPECT_TRUE(ScreenGrams().sets.empty());
}

TEST_F(ReportScreensTest, NoSendsNothingAndCloses)
{
    // Opened first so that a view lies below the question. The test can then tell closing the
    // question alone from closing the whole stack.
    ReportFolderKeys->Open(0);
    ReportImageConfirmDialog->Open(0);
    ASSERT_EQ(GetMenuManager().GetTopView(), &ReportImageConfirmDialog);
    ReportImageConfirmDialog->GetControlAt(1)->Execute();
    EXPECT_TRUE(ScreenGrams().sets.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), &ReportFolderKeys);
}

TEST_F(ReportScreensTest, YesSends69AndReturnsToTheClusterOnTop)
{
    ReportFolderKeys->Open(0);
    ReportImageConfirmDialog->Open(0);
    ReportImageConfirmDialog->GetControlAt(0)->Execute();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 69, 1}}));
    EXPECT_EQ(GetMenuManager().GetTopView(), &ReportFolderKeys);
    // The top view alone would not show whether the question still lies further down the stack, so
    // this is asked as well.
    EXPECT_EQ(GetMenuManager().IsViewOpen(&ReportImageConfirmDialog), 0);
}

TEST_F(ReportScreensTest, SelectFileOpensThePictureKeysAndSaveClosesBoth)
{
    // Starts from a value other than 6, so that the 6 read back below must have been set by
    // choosing the file selection.
    SetReportImageFileType(8);
    ReportImageConfirmDialog->Open(0);
    ReportImageConfirmDialog->GetControlAt(2)->Execute();
    EXPECT_EQ(GetMenuManager().GetTopView(), &ReportImageFileKeys);
    EXPECT_EQ(GetReportImageFileType(), 6);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&ReportImageConfirmDialog), 1) << "the question stays";
    // Drops whatever opening the keys has sent, leaving only the writes of the save key for the
    // comparison.
    ScreenGrams().sets.clear();
    ClusterControlList* const keys = ReportImageFileKeys->GetControlList();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->controlCount, 5);
    keys->controls[4]->Execute();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 68, 1}}));
    // Nothing was opened below the question, so an empty stack means that both the picture keys
    // and the question have closed.
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(ReportScreensTest, FolderSaveRunsFunction66AndActionKeysWriteTheAction)
{
    ClusterControlList* const folder = ReportFolderKeys->GetControlList();
    ASSERT_NE(folder, nullptr);
    folder->controls[4]->Execute();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 66, 0}}));

    struct Case {
        TCluster2* keys;
        int32_t action;
    };
    for (const Case& c : {Case{&FileReportKeys, 14}, Case{&FilePrintKeys, 10}}) {
        ScreenGrams().sets.clear();
        // The action key is a pop-up whose popped view is a radio list. The casts stop the test at
        // the first link that has another type, before anything is called through it.
        auto* action = dynamic_cast<TPopUp*>(c.keys->GetControlList()->controls[0]);
        ASSERT_NE(action, nullptr);
        auto* list = dynamic_cast<TRadioButton*>(action->GetPoppedView());
        ASSERT_NE(list, nullptr);
        // The first entry sends the action's own number and not its position: index 0 gives 14 for
        // the report keys and 10 for the print keys.
        list->SelectIndex(0);
        EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 23, c.action}})) << c.action;
    }
}

TEST_F(ReportScreensTest, ReportMenusOpenTheirClustersInTheTopFunction)
{
    SetScreenGram(kAreaMenu, 21, 1);
    OpenFileReportMenu();
    EXPECT_EQ(GetMenuManager().GetTopView(), &FileMenuKeys) << "another function: the file-operation menu";
    // The file-operation menu has to go before the second half, and the log with it, so that the
    // list compared below begins with the report menu opened in function 0.
    EmptyReportScreensStack();
    ScreenGrams().sets.clear();
    SetScreenGram(kAreaMenu, 21, 0);
    OpenFileReportMenu();
    EXPECT_EQ(GetMenuManager().GetTopView(), &FileReportKeys);
    // Opened on top of the report keys, without closing them. Both clusters can therefore be asked
    // for their sub-view afterwards, and both give the same file list.
    OpenFilePrintMenu();
    EXPECT_EQ(GetMenuManager().GetTopView(), &FilePrintKeys);
    // Each key prepares the file screen: the source drive is selected again.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{
                                      {kAreaFile, 23, 14}, {kAreaFile, 37, 0}, {kAreaFile, 23, 10}, {kAreaFile, 37, 0}}));
    EXPECT_EQ(FileReportKeys->GetShownSubView(), GetFileScreenDialog(0)) << "the list the report run takes";
    EXPECT_EQ(FilePrintKeys->GetShownSubView(), GetFileScreenDialog(0)) << "the list the print run takes";
}

TEST_F(ReportScreensTest, PrintSetupYesAppliesAndReopensTheActiveView)
{
    FilePrintKeys->Open(0);
    PrintSetupDialog->Open(0);
    ASSERT_EQ(GetMenuManager().GetActiveView(), &PrintSetupDialog);
    ConfirmPrintSetup();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportScreenSet>{{kAreaFile, 69, 1}}));
    EXPECT_EQ(GetMenuManager().GetTopView(), &PrintSetupDialog);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FilePrintKeys), 1);
    // One close is enough to remove the dialog. If confirming had opened it again without closing
    // the first one, a second entry would still be on the stack.
    GetMenuManager().CloseTop();
    EXPECT_EQ(GetMenuManager().IsViewOpen(&PrintSetupDialog), 0) << "opened again once, not twice";
}

TEST_F(ReportScreensTest, BridgeOpensFileReportKeysOnceAndTheMenuKindFindsTheQuestion)
{
    EXPECT_EQ(EnsureFileReportKeysOpen(), 1);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&FileReportKeys), 1);
    // The second call finds the keys open and returns 0, so the result tells whether the call
    // opened them, not whether they are open.
    EXPECT_EQ(EnsureFileReportKeysOpen(), 0);
    EXPECT_EQ(GetMenuView(MenuViewRole::MissingImageDialog), &ReportImageConfirmDialog);
}

TEST_F(ReportScreensTest, KeyHookOpensReportSetupOverTheTraceListOnly)
{
    // The hook takes code 26 only with the trace list open and function 23 at 14. The calls below
    // add these conditions one after the other, and the result stays 0 until both hold.
    uint16_t code = 26;
    EXPECT_EQ(HandleReportSetupKey(&code), 0) << "trace list not open";
    GetMenuManager().OpenView(GetFileScreenDialog(0));
    SetScreenGram(kAreaFile, 23, 13);
    EXPECT_EQ(HandleReportSetupKey(&code), 0);
    SetScreenGram(kAreaFile, 23, 14);
    EXPECT_EQ(HandleReportSetupKey(&code), 1);
    EXPECT_EQ(code, 13);
    EXPECT_EQ(GetMenuManager().GetTopView(), &ReportSetupDialog);
    // The accepted call has changed the code to 13, so it is set anew. The action is still 14, yet
    // 25 is not taken.
    code = 25;
    EXPECT_EQ(HandleReportSetupKey(&code), 0);
}

} // namespace
