// The operation rows of the two file screens: sort, view mode, filter, drive,
// delete, rename and make folder on both; copy and move on the first; the
// copy or move execution (by the chosen operation) on the second. The
// controls stand in a column at the right of the listing.

#include "fileio/accessor/FileAccessor.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileDialogTables.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/StepRadioButton.h"

#include <algorithm>

using namespace lumidoc::message_ids;

namespace file_rows_decl {

// Indexed by screen: the second column stands 15 pixels further right and 10 lower than the first.
constexpr int32_t kRowLeft[kFileScreenCount] = {548, 563};
constexpr int32_t kRowTop[kFileScreenCount] = {70, 80};
constexpr int32_t kRowPitch = 34;
constexpr int32_t kRowWidth = 104;
constexpr int32_t kRowHeight = 28;
constexpr uint16_t kRowListRows = 6;
constexpr uint32_t kRowMask = 0x100;
// Images of the view-mode items: list, thumbnails.
constexpr uint32_t kRowListImage = 20010;
constexpr uint32_t kRowThumbnailImage = 20011;
constexpr uint32_t kRowSortLabel = 0;   // "Sort To"
constexpr uint32_t kRowFilterLabel = 0; // "Filter"
constexpr uint32_t kRowDriveLabel = 0;  // "Change Drive"
constexpr uint32_t kRowMoveLabel = 0; // "Move"

constexpr uint32_t RowTopLeft(int32_t screen, int32_t line)
{
    return PackPoint(kRowLeft[screen], kRowTop[screen] + kRowPitch * line);
}
constexpr uint32_t RowBottomRight(int32_t screen, int32_t line)
{
    return PackPoint(kRowLeft[screen] + kRowWidth, kRowTop[screen] + kRowPitch * line + kRowHeight);
}

// Holds exactly one view, so the shared zero byte can serve as its index: a row pop-up has no
// second view to select. The views array is referenced, not copied, and must therefore be static.
constexpr PopUpDescriptor RowPopUp(uint32_t label, int32_t screen, int32_t line, TView* const* views)
{
    return PopUpDescriptor{{kTypePopUp, label, kRowMask, kDialogLinePopUpFlags, RowTopLeft(screen, line),
                            RowBottomRight(screen, line)},
                           1, views, &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, nullptr};
}

// An operation button, enabled while its dialog has marked entries.
constexpr ButtonDescriptor RowButton(uint32_t label, int32_t screen, int32_t line, ButtonActionCallback action,
                                     ControlEnableCallback hasMarks)
{
    return ButtonDescriptor{{kTypeActionButton, label, kRowMask, kScreenButtonFlags, RowTopLeft(screen, line),
                             RowBottomRight(screen, line)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, hasMarks};
}

// Carries no items of its own, only count 0 and a null item pointer, because texts and count come
// from the TextListRecord passed at build. The rectangle uses the run-time markers instead of row
// coordinates, as the list belongs to a pop-up.
constexpr RadioButtonDescriptor RowTextList()
{
    return RadioButtonDescriptor{{kTypeTouchPoppedRotary, 0, 0x1F00, 0x2108, kRuntimeRectTopLeft,
                                  kRuntimeRectBottomRight},
                                 0, {0, 0, 0}, nullptr, {-1, -1, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr};
}

// The selectors' texts and counts (the filter and drive tables are filled at
// start-up after the screens are built: their counts are taken when a list opens).
constinit uint8_t rowSortCount = kFileSortChoiceCount;
// Zero until RefreshRowCounts runs. The text records point at these bytes, so a new count reaches
// the lists of both screens at once.
constinit uint8_t rowFilterCount = 0;
constinit uint8_t rowDriveCount = 0;

// Runs as the action of the filter and drive pop-ups and takes both counts anew, whichever of them
// was used. Clamping precedes the narrowing to a byte: 300 entries become 127, where a bare cast
// would give 44, and a negative count becomes 0.
void RefreshRowCounts()
{
    const FileDialogTables& tables = GetFileDialogTables();
    rowFilterCount = static_cast<uint8_t>(std::clamp(tables.filterCount, 0, 127));
    rowDriveCount = static_cast<uint8_t>(std::clamp(tables.mediaCount, 0, 127));
}

// The text records take plain function pointers with no context argument, so the screen number is
// compiled in and each instantiation supplies its own setters and getters. A setter passes the
// screen's choices together with the same screen's accessor, which keeps a choice and the listing
// it applies to paired.
template <int32_t Screen>
struct RowScreen {
    // Needs the screen's file dialog to exist already: the pointer is used without a null test.
    static TFileAccessor& Accessor() { return *GetFileScreenDialog(Screen)->GetAccessor(); }
    static FileScreenChoices& Choices() { return GetFileScreenChoices(Screen); }
    static void SetSort(const char* text) { SetFileSortChoice(Choices(), Accessor(), text); }
    static const char* GetSort() { return Choices().sort; }
    static void SetFilter(const char* text) { ChangeFileDialogFilter(Choices(), Accessor(), text); }
    static const char* GetFilter() { return Choices().filter; }
    static void SetDrive(const char* text) { SetFileDriveChoice(Choices(), Accessor(), text); }
    static const char* GetDrive() { return Choices().drive; }
};

// The text pointer stays null here and is filled in by BuildFileScreenRows; the setter and getter
// are fixed per screen.
constinit TextListRecord rowSortTexts[kFileScreenCount] = {
    {RowScreen<0>::SetSort, RowScreen<0>::GetSort, nullptr, &rowSortCount},
    {RowScreen<1>::SetSort, RowScreen<1>::GetSort, nullptr, &rowSortCount}};
constinit TextListRecord rowFilterTexts[kFileScreenCount] = {
    {RowScreen<0>::SetFilter, RowScreen<0>::GetFilter, nullptr, &rowFilterCount},
    {RowScreen<1>::SetFilter, RowScreen<1>::GetFilter, nullptr, &rowFilterCount}};
constinit TextListRecord rowDriveTexts[kFileScreenCount] = {
    {RowScreen<0>::SetDrive, RowScreen<0>::GetDrive, nullptr, &rowDriveCount},
    {RowScreen<1>::SetDrive, RowScreen<1>::GetDrive, nullptr, &rowDriveCount}};
constexpr ItemValueAccess kRowViewModeAccess[kFileScreenCount] = {
    {SetFileDialogAViewSwitch, GetFileDialogAViewSwitch, nullptr},
    {SetFileDialogBViewSwitch, GetFileDialogBViewSwitch, nullptr}};

// Each of the six lists scrolls by itself and so has its own top byte. The index is 3 * screen
// plus 0 for sort, 1 for filter and 2 for drive; the windows, records and lists below follow the
// same layout.
constinit uint8_t rowTopBytes[3 * kFileScreenCount] = {};
constinit ListWindow rowListWindows[3 * kFileScreenCount] = {
    {&rowTopBytes[0], kRowListRows}, {&rowTopBytes[1], kRowListRows}, {&rowTopBytes[2], kRowListRows},
    {&rowTopBytes[3], kRowListRows}, {&rowTopBytes[4], kRowListRows}, {&rowTopBytes[5], kRowListRows}};
constinit RadioButtonDescriptor rowListRecords[3 * kFileScreenCount] = {RowTextList(), RowTextList(), RowTextList(),
                                                                        RowTextList(), RowTextList(), RowTextList()};
constinit ScreenObject<TPoppedTextRotaryRB> rowLists[3 * kFileScreenCount];

// The caption field holds an image number here, and the code is the value of the view switch: 0
// for the list, 1 for thumbnails.
constinit RadioItem rowViewModeItems[kFileScreenCount][2] = {
    {{kRowListImage, 0, 1, 0, nullptr}, {kRowThumbnailImage, 1, 1, 0, nullptr}},
    {{kRowListImage, 0, 1, 0, nullptr}, {kRowThumbnailImage, 1, 1, 0, nullptr}}};
constexpr RadioButtonDescriptor RowViewMode(int32_t screen, RadioItem* items)
{
    return RadioButtonDescriptor{{kTypeStepRadio, 0, kRowMask, 2, RowTopLeft(screen, 1), RowBottomRight(screen, 1)},
                                 2, {0, 0, 0}, items, {-1, -1, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr};
}
constinit RadioButtonDescriptor rowViewModeRecords[kFileScreenCount] = {RowViewMode(0, rowViewModeItems[0]),
                                                                        RowViewMode(1, rowViewModeItems[1])};
constinit ScreenObject<TStepRadioButton> rowViewModes[kFileScreenCount];

// These indices must agree with 3 * screen in BuildFileScreenRows: screen 1 sorts with list 3,
// filters with list 4 and picks drives with list 5.
constinit TView* rowSortViews[kFileScreenCount][1] = {{&rowLists[0]}, {&rowLists[3]}};
constinit TView* rowFilterViews[kFileScreenCount][1] = {{&rowLists[1]}, {&rowLists[4]}};
constinit TView* rowDriveViews[kFileScreenCount][1] = {{&rowLists[2]}, {&rowLists[5]}};
// One keyboard serves both screens, which is why the rename pop-ups need an action per screen that
// loads the right name.
constinit TView* rowRenameViews[1] = {&FileRenameKeyboard};
constinit TView* rowMakeDirViews[1] = {&FolderNameKeyboard};

constinit PopUpDescriptor rowSortRecords[kFileScreenCount] = {RowPopUp(kRowSortLabel, 0, 0, rowSortViews[0]),
                                                              RowPopUp(kRowSortLabel, 1, 0, rowSortViews[1])};
constinit PopUpDescriptor rowFilterRecords[kFileScreenCount] = {RowPopUp(kRowFilterLabel, 0, 2, rowFilterViews[0]),
                                                                RowPopUp(kRowFilterLabel, 1, 2, rowFilterViews[1])};
constinit PopUpDescriptor rowDriveRecords[kFileScreenCount] = {RowPopUp(kRowDriveLabel, 0, 3, rowDriveViews[0]),
                                                               RowPopUp(kRowDriveLabel, 1, 3, rowDriveViews[1])};
constinit PopUpDescriptor rowRenameRecords[kFileScreenCount] = {RowPopUp(kMsgRename, 0, 5, rowRenameViews),
                                                                RowPopUp(kMsgRename, 1, 5, rowRenameViews)};
constinit PopUpDescriptor rowMakeDirRecords[kFileScreenCount] = {RowPopUp(kMsgMakeFolder, 0, 6, rowMakeDirViews),
                                                                 RowPopUp(kMsgMakeFolder, 1, 6, rowMakeDirViews)};

// Hands the name under this screen's cursor to the shared rename keyboard. The buffer starts
// zeroed, so when no name is written into it an empty text is loaded instead of stale stack bytes.
template <int32_t Screen>
void LoadRowRenameText()
{
    char name[kFileDialogNameSize] = {};
    GetFileScreenDialog(Screen)->GetCursorEntryName(name, sizeof name);
    LoadRenameText(name);
}

// One action is enough for all four filter and drive pop-ups, since the tables are common to both
// screens.
constinit PopUpAction rowCountAction{{-1, -1, 0, 0, 0}, RefreshRowCounts};
constinit PopUpAction rowRenameActions[kFileScreenCount] = {{{-1, -1, 0, 0, 0}, LoadRowRenameText<0>},
                                                            {{-1, -1, 0, 0, 0}, LoadRowRenameText<1>}};
constinit ScreenObject<TPopUp> rowSorts[kFileScreenCount];
constinit ScreenObject<TActionPopUp> rowFilters[kFileScreenCount];
constinit ScreenObject<TActionPopUp> rowDrives[kFileScreenCount];
constinit ScreenObject<TActionPopUp> rowRenames[kFileScreenCount];
constinit ScreenObject<TPopUp> rowMakeDirs[kFileScreenCount];

// Delete acts on its own screen's marks; copy and move, chosen on the first
// screen and run from the second, on the marks of the first.
constinit ButtonDescriptor rowDeleteRecords[kFileScreenCount] = {
    RowButton(kMsgDelete, 0, 4, [](ButtonDescriptor*) { ConfirmDeleteInDialogA(); }, FileDialogAHasMarks),
    RowButton(kMsgDelete, 1, 4, [](ButtonDescriptor*) { ConfirmDeleteInDialogB(); }, FileDialogBHasMarks)};
constinit ButtonDescriptor rowCopyRecord =
    RowButton(kMsgCopy, 0, 7, [](ButtonDescriptor*) { ChooseFileCopy(); }, FileDialogAHasMarks);
constinit ButtonDescriptor rowMoveRecord =
    RowButton(kRowMoveLabel, 0, 8, [](ButtonDescriptor*) { ChooseFileMove(); }, FileDialogAHasMarks);
constinit ButtonDescriptor rowCopyExecRecord =
    RowButton(kMsgCopy, 1, 7, [](ButtonDescriptor*) { ConfirmCopyExec(); }, FileDialogAHasMarks);
constinit ButtonDescriptor rowMoveExecRecord =
    RowButton(kRowMoveLabel, 1, 7, [](ButtonDescriptor*) { ConfirmMoveExec(); }, FileDialogAHasMarks);
constinit ScreenObject<TActionButton> rowDeletes[kFileScreenCount];
constinit ScreenObject<TActionButton> rowCopy;
constinit ScreenObject<TActionButton> rowMove;
constinit ScreenObject<TActionButton> rowCopyExec;
constinit ScreenObject<TActionButton> rowMoveExec;

// The second screen executes the operation chosen on the first.
constinit TControl* rowExecChildren[] = {&rowCopyExec, &rowMoveExec};
constinit uint8_t rowExecSelection = 0;
// GetFileCopyMoveFlag supplies the selection, so the order of the children, copy then move, has to
// match the values of that flag.
constinit SwitchRecord rowExecRecord{rowExecChildren, &rowExecSelection, {-1, -1, 0, 0}, GetFileCopyMoveFlag};
constinit ScreenObject<TSwitcher> rowExec;

constexpr uint32_t kRowFlags[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
// Parallel to rowControls: entry n names the operation of control n, so both tables must be
// reordered together. On the second screen position 7 is the combined copy or move, and the ninth
// entry only fills the array.
constexpr int32_t kRowOperations[kFileScreenCount][9] = {
    {kFileOperationSort, kFileOperationViewMode, kFileOperationFilter, kFileOperationDrive, kFileOperationDelete,
     kFileOperationRename, kFileOperationMakeDir, kFileOperationCopy, kFileOperationMove},
    {kFileOperationSort, kFileOperationViewMode, kFileOperationFilter, kFileOperationDrive, kFileOperationDelete,
     kFileOperationRename, kFileOperationMakeDir, kFileOperationCopyOrMove, kFileOperationOther}};
// The null ninth entry of the second screen lies beyond the count of 8 given to SetFileScreenRow;
// raising that count needs a real control here.
constinit TView* const rowControls[kFileScreenCount][9] = {
    {&rowSorts[0], &rowViewModes[0], &rowFilters[0], &rowDrives[0], &rowDeletes[0], &rowRenames[0], &rowMakeDirs[0],
     &rowCopy, &rowMove},
    {&rowSorts[1], &rowViewModes[1], &rowFilters[1], &rowDrives[1], &rowDeletes[1], &rowRenames[1], &rowMakeDirs[1],
     &rowExec, nullptr}};

} // namespace file_rows_decl

// Construction goes from the inside out: lists before the pop-ups that hold them, the two
// execution buttons before their switcher. The rows are registered last, when each control they
// list exists. The rename and folder keyboards are referred to by address alone, so this function
// does not build them.
void BuildFileScreenRows()
{
    using namespace file_rows_decl;
    TWindow* const owner = GetScreenOwner();
    for (int32_t screen = 0; screen < kFileScreenCount; ++screen) {
        rowSortTexts[screen].texts = GetFileSortChoices();
        // Only the addresses of the label tables are taken here; entries filled in later show up,
        // provided the arrays stay where they are.
        rowFilterTexts[screen].texts = GetFileDialogTables().filterLabels;
        rowDriveTexts[screen].texts = GetFileDialogTables().mediaNames;
        // Screen 0 uses lists 0 to 2, screen 1 lists 3 to 5.
        const int32_t lists = 3 * screen;
        rowLists[lists].Build(&rowListRecords[lists], nullptr, &rowListWindows[lists], &rowSortTexts[screen], owner);
        rowLists[lists + 1].Build(&rowListRecords[lists + 1], nullptr, &rowListWindows[lists + 1],
                                  &rowFilterTexts[screen], owner);
        rowLists[lists + 2].Build(&rowListRecords[lists + 2], nullptr, &rowListWindows[lists + 2],
                                  &rowDriveTexts[screen], owner);
        rowSorts[screen].Build(&rowSortRecords[screen], owner);
        rowViewModes[screen].Build(&rowViewModeRecords[screen], &kRowViewModeAccess[screen], owner);
        rowFilters[screen].Build(&rowFilterRecords[screen], &rowCountAction, owner);
        rowDrives[screen].Build(&rowDriveRecords[screen], &rowCountAction, owner);
        rowDeletes[screen].Build(&rowDeleteRecords[screen], 0, owner);
        rowRenames[screen].Build(&rowRenameRecords[screen], &rowRenameActions[screen], owner);
        rowMakeDirs[screen].Build(&rowMakeDirRecords[screen], owner);
    }
    rowCopy.Build(&rowCopyRecord, 0, owner);
    rowMove.Build(&rowMoveRecord, 0, owner);
    rowCopyExec.Build(&rowCopyExecRecord, 0, owner);
    rowMoveExec.Build(&rowMoveExecRecord, 0, owner);
    rowExec.Build(&rowExecRecord, owner);
    SetFileScreenRow(0, FileDialogRow{9, kRowFlags, rowControls[0], kRowOperations[0]});
    SetFileScreenRow(1, FileDialogRow{8, kRowFlags, rowControls[1], kRowOperations[1]});
}
