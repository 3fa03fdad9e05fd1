/*
 * Declares the report and print screens as constant-initialized tables and turns them into widgets
 * in one run of BuildReportScreens. Each screen is a chain: items and rectangles go into
 * descriptors, descriptors and widget addresses into page arrays, and the page into a dialog or
 * key cluster. The tables hold addresses, so they are complete before a widget is built, except
 * for two file dialog pointers that the build fills in first. At run time the dialog lines work on
 * settings through their keys, the enable rules open or close lines by other settings, and the
 * picture screens act through callbacks.
 */
#include "screens/menus/report/ReportScreens.h"

#include "menus/engine/MenuKeyFilter.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/menus/report/ReportScreenRules.h"
#include "screens/menus/report/ReportSectionRows.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/report/ReportPreviews.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <iterator>

using namespace lumidoc::message_ids;

namespace {

// ---- Settings ----
constexpr GramFunctionKey ReportFileKey(int32_t function)
{
    return {kAreaFile, function, 0, 0};
}
constexpr GramFunctionKey ReportPrintKey(int32_t function)
{
    return {kAreaPrint, function, 0, 0};
}
// Area and function -1 mean that no setting stands behind the control. The picture type list uses
// it because its value lives in ReportScreenRules and goes through kReportImageTypeAccess.
constexpr GramFunctionKey kReportNoKey{-1, -1, 0, 0};

// ---- Record makers ----
constexpr ButtonDescriptor ReportButton(uint32_t type, uint32_t label, uint32_t mask, uint32_t topLeft,
                                        uint32_t bottomRight, ActionRecord preset, ButtonActionCallback action)
{
    // The empty braces initialize every member, so none is left undefined when the copy is
    // returned, including those not set below.
    ButtonDescriptor descriptor{};
    descriptor.common = {type, label, mask, kScreenButtonFlags, topLeft, bottomRight};
    descriptor.preset = preset;
    descriptor.action = action;
    return descriptor;
}
constexpr ActionRecord kReportNoPreset{-1, -1, 0, 0, 0};

// Makes the page of a five-key cluster. The count 5 is fixed, so keys must point to at least five
// entries; a position without a function needs an empty key, not a shorter array. Only the
// caption, the keys and the guide text differ between the clusters here.
constexpr ClusterControlList ReportKeyPage(uint32_t caption, TControl* const* keys, uint32_t guide)
{
    return {0,       caption, kClusterFiveKeyMask, kClusterOptions, kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight,
            5,       keys,    {0, 0},              0,               guide,                 &gScreenSharedZeroByte,
            nullptr, nullptr, nullptr,             0};
}


// ---- Button actions ----
void ReportYesAction(ButtonDescriptor*)
{
    OutputReportWithoutImage();
}
void ReportNoAction(ButtonDescriptor*) {}
void ReportSelectFileAction(ButtonDescriptor*)
{
    OpenReportImageSelection();
}
void ReportImageSaveAction(ButtonDescriptor*)
{
    OutputReportWithImage();
}

// ---- Value callbacks of the picture type ----
void ReportImageTypeSet(uint16_t type)
{
    // The list hands over the item's value, not its position: 6 for BMP, 8 for JPG. The call goes
    // through ChangeReportImageFileType and not straight to the stored type, so that the file list
    // follows the choice.
    ChangeReportImageFileType(type);
}
uint16_t ReportImageTypeGet()
{
    return static_cast<uint16_t>(GetReportImageFileType());
}
constexpr ItemValueAccess kReportImageTypeAccess{ReportImageTypeSet, ReportImageTypeGet, ReportImageTypeGet};

// ---- Shared items ----
constinit RadioItem reportDriveItems[] = {{kMsgIntMemory, 0, 1, 0, nullptr}, {kMsgSdCard, 1, 1, 0, nullptr},
                                          {kMsgUsbMemory1, 2, 1, 0, nullptr}, {kMsgUsbMemory2, 3, 1, 0, nullptr}};

} // namespace

// ======== FileReportKeys / FilePrintKeys ========
namespace {
// Both action lists have a single item and write the same File function, so the value tells the
// runs apart: 14 for the report, 10 for the print. IsPrinterMakerEnabled tests for this 10, so the
// two places must change together.
constinit RadioItem reportActionItems[] = {{kMsgFileReport3800, 14, 1, 0, nullptr}};
constinit RadioItem printActionItems[] = {{kMsgFilePrint, 10, 1, 0, nullptr}};
// The first argument is the number of items and has to match the array, here 1; too large a count
// would reach past its end.
constinit RadioButtonDescriptor reportActionListDescriptor =
        ScreenLineList(1, reportActionItems, ReportFileKey(FileFunction::FileOperation));
constinit RadioButtonDescriptor printActionListDescriptor =
        ScreenLineList(1, printActionItems, ReportFileKey(FileFunction::FileOperation));
} // namespace
// The widget objects stand outside the unnamed namespace so that other files can reach them, while
// the tables stay private to this one. Here they are defined before the tables that take their
// address; Build gives them their content later.
constinit ScreenObject<TTouchPoppedRotaryRB> ReportActionList;
constinit ScreenObject<TTouchPoppedRotaryRB> PrintActionList;
namespace {
// The & of a ScreenObject yields the pointer to its widget, and that address is known at compile
// time. The arrays can thus name widgets that BuildReportScreens has not built yet.
constinit TView* const reportActionViews[] = {&ReportActionList};
constinit TView* const printActionViews[] = {&PrintActionList};
// The second argument is the key's position in the cluster and must agree with its slot in the key
// array: position 1 is the first entry, position 4 the fourth.
constinit PopUpDescriptor reportActionKeyDescriptor = ScreenPopUpKey(kMsgAction, 1, reportActionViews);
constinit PopUpDescriptor printActionKeyDescriptor = ScreenPopUpKey(kMsgAction, 1, printActionViews);
// Entry i serves position i + 1, for instance entry 3 for key 4. There is no entry for position 5,
// since the last key has a function in each of the four clusters.
constinit PlaceholderDescriptor reportEmptyKeyDescriptors[] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3),
                                                               ScreenEmptyKey(4)};
} // namespace
constinit ScreenObject<TPopUp> ReportActionKey;
constinit ScreenObject<TPopUp> PrintActionKey;
constinit ScreenObject<TNothingCntl> ReportEmptyKey1;
constinit ScreenObject<TNothingCntl> ReportEmptyKey2;
constinit ScreenObject<TNothingCntl> ReportEmptyKey3;
constinit ScreenObject<TNothingCntl> ReportEmptyKey4;
namespace {
// Keys 2 to 5 are the file-operation keys these clusters share with the file menu.
constinit TControl* const fileReportKeyArray[] = {&ReportActionKey, &FileReportTypeKey, &FileDriveKey,
                                                  &FileReportSetupSwitch, &FileReportSaveKey};
constinit TControl* const filePrintKeyArray[] = {&PrintActionKey, &FilePrintSetupKey, &FileDriveKey,
                                                 &ReportEmptyKey4, &FilePrintFilesSwitch};
constinit ClusterControlList fileReportPage = ReportKeyPage(kMsgFile, fileReportKeyArray, kMsgReportSelectGuide);
constinit ClusterControlList filePrintPage = ReportKeyPage(kMsgFile, filePrintKeyArray, kMsgPrintSelectGuide);
constinit ClusterControlList* const fileReportGroup[] = {&fileReportPage};
constinit ClusterControlList* const filePrintGroup[] = {&filePrintPage};
// Each cluster gets its own pair of index bytes. The descriptors keep their addresses, so the
// bytes must live as long as the clusters, and a shared pair would tie one cluster's position to
// the other's.
constinit uint8_t fileReportListIndex = 0;
constinit uint8_t fileReportGroupIndex = 0;
constinit uint8_t filePrintListIndex = 0;
constinit uint8_t filePrintGroupIndex = 0;
constexpr uint8_t kReportOneList[] = {1};
constinit ClusterDescriptor fileReportDescriptor{&fileReportListIndex, &fileReportGroupIndex, fileReportGroup,
                                                nullptr, 1, kReportOneList};
constinit ClusterDescriptor filePrintDescriptor{&filePrintListIndex, &filePrintGroupIndex, filePrintGroup, nullptr, 1,
                                               kReportOneList};
// The sub-views, set by the build: the report and print keys stand beside
// the first file dialog, which holds the traces their runs take (marks,
// cursor and folder) and follows their Drive key, and the PDF folder is
// chosen in the second; the picture keys as declared.
constinit TView* reportSecondDialogViews[1] = {};
constinit TView* reportFirstDialogViews[1] = {};
// The switches keep the address of the array, not the dialog pointer in it. The entry is still
// null here and is set at the start of BuildReportScreens, before a cluster is built with the
// switch.
constinit SubViewSwitch reportSecondDialogSwitch{&gScreenSharedZeroByte, reportSecondDialogViews, nullptr, 1};
constinit SubViewSwitch reportFirstDialogSwitch{&gScreenSharedZeroByte, reportFirstDialogViews, nullptr, 1};
} // namespace
constinit ScreenObject<TCluster2> FileReportKeys;
constinit ScreenObject<TCluster2> FilePrintKeys;

// ======== ReportSetupDialog ========
namespace {
// The label, check and surface field makers all take this row, so the sections move together when
// it changes. The format field does not: its top 50 and bottom 75 are fixed numbers above the
// block.
constexpr int32_t kReportSetupFirstRow = 83;
constexpr int16_t kReportRowPitch = kReportSectionPitch;
constexpr int16_t kReportRowHeight = kReportSectionHeight;
constinit std::array<StaticTextDescriptor, kReportSectionLines> reportSetupLabelDescriptors =
    MakeReportSectionLabels<kReportSetupFirstRow>();
constinit std::array<CheckButtonDescriptor, kReportSectionChecks> reportSetupCheckDescriptors =
    MakeReportSectionChecks<kReportSetupFirstRow>();
// Item values are not positions: Auto is the second item but stores 2. A stored 1 matches neither
// item.
constinit RadioItem reportSurfaceItems[] = {{kMsgOff, 0, 1, 0, nullptr}, {kMsgAuto, 2, 1, 0, nullptr}};
constinit RadioButtonDescriptor reportSurfaceListDescriptor =
        ScreenLineList(2, reportSurfaceItems, ReportFileKey(FileFunction::ReportFiberImage));
constinit StaticTextDescriptor reportSetupPlaceDescriptor = ScreenPoppedPlace();
// The preview takes its rectangle from a text descriptor with message 0. Its left edge 402 lies to
// the right of the format field, which ends at 380.
constinit StaticTextDescriptor reportSetupPreviewDescriptor = ScreenText(402, 50, 640, 437, 0);
// The same rectangle is repeated in reportSetupDescriptor, and both must change together. The
// children count from the window's corner, not from the screen's: the window is 690 - 30 = 660
// wide, so the preview's right edge 640 leaves a margin of 20.
constinit WindowDescriptor reportSetupWindowDescriptor{{30, 30, 690, 490}};
} // namespace
constinit ScreenObject<TWindow> ReportSetupWindow;
// The sizes 11 and 10 must not exceed kReportSectionLines and kReportSectionChecks: the build
// loops run over these widget arrays and use the same index in the descriptor arrays.
constinit ScreenObject<TLineStaticText> ReportSetupLabels[11];
constinit ScreenObject<TLineCheckButton> ReportSetupChecks[10];
constinit ScreenObject<TTouchPoppedRotaryRB> ReportSurfaceList;
constinit ScreenObject<TStaticText> ReportSetupPlace;
constinit ScreenObject<TPdfReportPreview> ReportSetupPreview;
constinit ScreenObject<TPopUp> ReportSurfaceField;
constinit ScreenObject<TPopUp> ReportFormatField;
namespace {
constinit TView* const reportSurfaceViews[] = {&ReportSurfaceList};
// ReportFormatDialog is defined further down. Only its address is needed here, so the field can
// refer to it before its own tables appear.
constinit TView* const reportFormatDialogViews[] = {&ReportFormatDialog};
constinit PopUpDescriptor reportSurfaceFieldDescriptor =
    ReportSectionSurfaceField(kReportSetupFirstRow, reportSurfaceViews);
// Line 12 opens the format dialog; a field that opens a dialog draws no arrow.
constinit PopUpDescriptor reportFormatFieldDescriptor = ScreenLinePopUp(
    20, 50, 380, 75, reportFormatDialogViews, nullptr, kMsgReportFormat, kDialogLinePopUpFlags | 0x40);
// Ten checks and two fields make the 12 entries counted in reportSetupPage. The order is not that
// of the screen: the format field is last although it is drawn at the top, and the surface field
// stands third, between the second and third checks.
constinit TView* const reportSetupControls[] = {
    ReportSetupChecks[0].operator&(), ReportSetupChecks[1].operator&(), &ReportSurfaceField,
    ReportSetupChecks[2].operator&(), ReportSetupChecks[3].operator&(), ReportSetupChecks[4].operator&(),
    ReportSetupChecks[5].operator&(), ReportSetupChecks[6].operator&(), ReportSetupChecks[7].operator&(),
    ReportSetupChecks[8].operator&(), ReportSetupChecks[9].operator&(), &ReportFormatField};
constinit TView* const reportSetupStatics[] = {
    ReportSetupLabels[0].operator&(), ReportSetupLabels[1].operator&(), ReportSetupLabels[2].operator&(),
    ReportSetupLabels[3].operator&(), ReportSetupLabels[4].operator&(), ReportSetupLabels[5].operator&(),
    ReportSetupLabels[6].operator&(), ReportSetupLabels[7].operator&(), ReportSetupLabels[8].operator&(),
    ReportSetupLabels[9].operator&(), ReportSetupLabels[10].operator&(), &ReportSetupPlace, &ReportSetupPreview};
constinit uint8_t reportSetupFocus = 0;
constinit uint8_t reportSetupCurrentPage = 0;
constinit DialogPage reportSetupPage{12,      reportSetupControls,    13, reportSetupStatics, nullptr, &reportSetupFocus,
                                     &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor reportSetupDescriptor =
    ScreenOnePageDialog(kMsgReportSetup, 30, 30, 690, 490, &reportSetupPage, &reportSetupCurrentPage);
} // namespace
constinit ScreenObject<TDialogView> ReportSetupDialog;

// ======== ReportFormatDialog ========
namespace {
constexpr int16_t ReportFormatRowTop(int32_t line)
{
    return static_cast<int16_t>(50 + kReportRowPitch * (line - 1));
}
// Unlike the lines above, columns count from 0. The 215 belongs with the heading's fixed 182: with
// a pitch of 33 the heading is the fifth line, 50 + 4 * 33 = 182, and column 0 the sixth, 215.
// Another pitch would move the rows but not the heading.
constexpr int16_t ReportColumnRowTop(int32_t index)
{
    return static_cast<int16_t>(215 + kReportRowPitch * index);
}
constexpr StaticTextDescriptor ReportFormatLabel(int32_t line, uint32_t id)
{
    return ScreenText(20, ReportFormatRowTop(line), 210,
                      static_cast<int16_t>(ReportFormatRowTop(line) + kReportRowHeight), id);
}
// All nine checks carry the same File function key with index 0; the callback record supplies the
// real index. Check 3 gets GetIndex3 and so works on column 3, and its enable rule must be the one
// for the same number, or the check would follow another column's state.
constexpr CheckButtonDescriptor ReportColumnCheck(int32_t index, ControlEnableCallback enable,
                                                  const ControlCallbackRecord* callbacks)
{
    return ScreenLineCheck(240, ReportColumnRowTop(index), 340, ReportColumnRowTop(index) + kReportRowHeight,
                       ReportFileKey(FileFunction::ReportEventColumn), nullptr, enable, callbacks);
}
// A column row has three parts that meet edge to edge: icon 30 to 50, name 50 to 240, check 240 to
// 340. Widening one means moving its neighbour.
constexpr StaticTextDescriptor ReportColumnIcon(int32_t index, uint32_t id)
{
    return ScreenText(30, ReportColumnRowTop(index), 50,
                      static_cast<int16_t>(ReportColumnRowTop(index) + kReportRowHeight), id, 1);
}
constexpr StaticTextDescriptor ReportColumnName(int32_t index, uint32_t id)
{
    return ScreenText(50, ReportColumnRowTop(index), 240,
                      static_cast<int16_t>(ReportColumnRowTop(index) + kReportRowHeight), id);
}
constinit StaticTextDescriptor reportFormatLabelDescriptors[] = {
    ReportFormatLabel(1, kMsgReportFormat), ReportFormatLabel(2, kMsgSortBy), ReportFormatLabel(3, kMsgIdPosition),
    ReportFormatLabel(4, kMsgSortOrder)};
// The stored values are what the rules test: IsTwoTraceFormat looks for 1 here, and
// IsIdPositionEnabled also looks for 2, the ID item, in the next list.
constinit RadioItem reportTracesItems[] = {{kMsgOneTrace, 0, 1, 0, nullptr}, {kMsgTwoTrace, 1, 1, 0, nullptr}};
constinit RadioItem reportSortByItems[] = {{kMsgFileName, 0, 1, 0, nullptr}, {kMsgDate, 1, 1, 0, nullptr},
                                           {kMsgId, 2, 1, 0, nullptr}};
constinit RadioItem reportIdPositionItems[] = {{kMsgTop, 0, 1, 0, nullptr}, {kMsgBottom, 1, 1, 0, nullptr}};
constinit RadioItem reportSortOrderItems[] = {{kMsgAToZ, 0, 1, 0, nullptr}, {kMsgZToA, 1, 1, 0, nullptr}};
// Labels, lists, places and fields are parallel arrays: entry i of each belongs to line i + 1,
// because the build loop uses one index for all four.
constinit RadioButtonDescriptor reportFormatListDescriptors[] = {
        ScreenLineList(2, reportTracesItems, ReportFileKey(FileFunction::ReportFormat)),
        ScreenLineList(3, reportSortByItems, ReportFileKey(FileFunction::ReportOrder)),
        ScreenLineList(2, reportIdPositionItems, ReportFileKey(FileFunction::ReportIdPosition)),
        ScreenLineList(2, reportSortOrderItems, ReportFileKey(FileFunction::ReportSortOrder))};
constinit StaticTextDescriptor reportFormatPlaceDescriptors[] = {ScreenPoppedPlace(), ScreenPoppedPlace(),
                                                                 ScreenPoppedPlace(), ScreenPoppedPlace()};
constinit StaticTextDescriptor reportColumnHeadingDescriptor = ScreenText(20, 182, 340, 207, kMsgEventListSetup);
// Icon texts and names of the nine event-table columns (File function 81 with the index).
constinit StaticTextDescriptor reportColumnIconDescriptors[] = {
    ReportColumnIcon(0, kMsgEventNoIcon),    ReportColumnIcon(1, kMsgDistanceIcon),
    ReportColumnIcon(2, kMsgSectionIcon),    ReportColumnIcon(3, kMsgSpliceLossIcon),
    ReportColumnIcon(4, kMsgReturnLossIcon), ReportColumnIcon(5, kMsgCumulLossIcon),
    ReportColumnIcon(6, kMsgDbPerKmIcon),    ReportColumnIcon(7, kMsgEventTypeIcon),
    ReportColumnIcon(8, kMsgSectionIorIcon)};
constinit StaticTextDescriptor reportColumnNameDescriptors[] = {
    ReportColumnName(0, kMsgEventNo), ReportColumnName(1, kMsgDistance), ReportColumnName(2, kMsgSection),
    ReportColumnName(3, kMsgSpliceLoss), ReportColumnName(4, kMsgReturnLoss), ReportColumnName(5, kMsgCumulLoss),
    ReportColumnName(6, kMsgDbPerKm), ReportColumnName(7, kMsgEventType), ReportColumnName(8, kMsgSectionIor)};
// The selectors take no argument, so a shared function could not know its column; hence one
// function per column, here and in the enable rules. The checks keep pointers to these records,
// which therefore need static storage.
constexpr ControlCallbackRecord kReportColumnIndexes[] = {
    {GetIndex0, nullptr, nullptr, nullptr}, {GetIndex1, nullptr, nullptr, nullptr},
    {GetIndex2, nullptr, nullptr, nullptr}, {GetIndex3, nullptr, nullptr, nullptr},
    {GetIndex4, nullptr, nullptr, nullptr}, {GetIndex5, nullptr, nullptr, nullptr},
    {GetIndex6, nullptr, nullptr, nullptr}, {GetIndex7, nullptr, nullptr, nullptr},
    {GetIndex8, nullptr, nullptr, nullptr}};
// The three numbers in a row must agree: position, enable rule and index record. A tenth column
// would need an entry here and in the icon, name and record arrays, its own enable function, a
// larger kReportEventColumns, larger widget arrays and higher page counts.
constinit CheckButtonDescriptor reportColumnCheckDescriptors[] = {
    ReportColumnCheck(0, IsEventColumnEnabled0, &kReportColumnIndexes[0]),
    ReportColumnCheck(1, IsEventColumnEnabled1, &kReportColumnIndexes[1]),
    ReportColumnCheck(2, IsEventColumnEnabled2, &kReportColumnIndexes[2]),
    ReportColumnCheck(3, IsEventColumnEnabled3, &kReportColumnIndexes[3]),
    ReportColumnCheck(4, IsEventColumnEnabled4, &kReportColumnIndexes[4]),
    ReportColumnCheck(5, IsEventColumnEnabled5, &kReportColumnIndexes[5]),
    ReportColumnCheck(6, IsEventColumnEnabled6, &kReportColumnIndexes[6]),
    ReportColumnCheck(7, IsEventColumnEnabled7, &kReportColumnIndexes[7]),
    ReportColumnCheck(8, IsEventColumnEnabled8, &kReportColumnIndexes[8])};
constinit StaticTextDescriptor reportFileListPreviewDescriptor = ScreenText(370, 50, 640, 140, 0);
constinit StaticTextDescriptor reportFormatPreviewDescriptor = ScreenText(370, 151, 640, 308, 0);
constinit StaticTextDescriptor reportEventListPreviewDescriptor = ScreenText(370, 371, 640, 437, 0);
constinit WindowDescriptor reportFormatWindowDescriptor{{40, 40, 700, 568}};
} // namespace
constinit ScreenObject<TWindow> ReportFormatWindow;
constinit ScreenObject<TLineStaticText> ReportFormatLabels[4];
constinit ScreenObject<TTouchPoppedRotaryRB> ReportFormatLists[4];
constinit ScreenObject<TStaticText> ReportFormatPlaces[4];
constinit ScreenObject<TPopUp> ReportFormatFields[4];
constinit ScreenObject<TLineStaticText> ReportColumnHeading;
constinit ScreenObject<TStaticText> ReportColumnIcons[9];
constinit ScreenObject<TLineStaticText> ReportColumnNames[9];
constinit ScreenObject<TLineCheckButton> ReportColumnChecks[9];
constinit ScreenObject<TPdfFileListPreview> ReportFileListPreview;
constinit ScreenObject<TPdfFormatPreview> ReportFormatPreview;
constinit ScreenObject<TPdfEventListPreview> ReportEventListPreview;
namespace {
constinit TView* const reportFormatListViews[4][1] = {{ReportFormatLists[0].operator&()},
                                                      {ReportFormatLists[1].operator&()},
                                                      {ReportFormatLists[2].operator&()},
                                                      {ReportFormatLists[3].operator&()}};
constexpr PopUpDescriptor ReportFormatLineField(int32_t line, TView* const* views, ControlEnableCallback enable)
{
    return ScreenLinePopUp(210, ReportFormatRowTop(line), 340, ReportFormatRowTop(line) + kReportRowHeight, views,
                           enable);
}
constinit PopUpDescriptor reportFormatFieldDescriptors[] = {
    ReportFormatLineField(1, reportFormatListViews[0], nullptr),
    ReportFormatLineField(2, reportFormatListViews[1], IsTwoTraceFormat),
    ReportFormatLineField(3, reportFormatListViews[2], IsIdPositionEnabled),
    ReportFormatLineField(4, reportFormatListViews[3], IsTwoTraceFormat)};
constinit TView* const reportFormatControls[] = {
    ReportFormatFields[0].operator&(), ReportFormatFields[1].operator&(), ReportFormatFields[2].operator&(),
    ReportFormatFields[3].operator&(), ReportColumnChecks[0].operator&(), ReportColumnChecks[1].operator&(),
    ReportColumnChecks[2].operator&(), ReportColumnChecks[3].operator&(), ReportColumnChecks[4].operator&(),
    ReportColumnChecks[5].operator&(), ReportColumnChecks[6].operator&(), ReportColumnChecks[7].operator&(),
    ReportColumnChecks[8].operator&()};
// Four labels with their places (8), the heading (1), nine icons with their names (18) and three
// previews make the 30 entries counted in reportFormatPage. Too low a count there would leave out
// the last previews, too high a one would reach past the array.
constinit TView* const reportFormatStatics[] = {
    ReportFormatLabels[0].operator&(), ReportFormatPlaces[0].operator&(), ReportFormatLabels[1].operator&(),
    ReportFormatPlaces[1].operator&(), ReportFormatLabels[2].operator&(), ReportFormatPlaces[2].operator&(),
    ReportFormatLabels[3].operator&(), ReportFormatPlaces[3].operator&(), &ReportColumnHeading,
    ReportColumnIcons[0].operator&(), ReportColumnNames[0].operator&(), ReportColumnIcons[1].operator&(),
    ReportColumnNames[1].operator&(), ReportColumnIcons[2].operator&(), ReportColumnNames[2].operator&(),
    ReportColumnIcons[3].operator&(), ReportColumnNames[3].operator&(), ReportColumnIcons[4].operator&(),
    ReportColumnNames[4].operator&(), ReportColumnIcons[5].operator&(), ReportColumnNames[5].operator&(),
    ReportColumnIcons[6].operator&(), ReportColumnNames[6].operator&(), ReportColumnIcons[7].operator&(),
    ReportColumnNames[7].operator&(), ReportColumnIcons[8].operator&(), ReportColumnNames[8].operator&(),
    &ReportFileListPreview, &ReportFormatPreview, &ReportEventListPreview};
constinit uint8_t reportFormatFocus = 0;
constinit uint8_t reportFormatCurrentPage = 0;
constinit DialogPage reportFormatPage{13, reportFormatControls, 30, reportFormatStatics, nullptr, &reportFormatFocus,
                                      &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor reportFormatDescriptor =
    ScreenOnePageDialog(kMsgReportFormat, 40, 40, 700, 568, &reportFormatPage, &reportFormatCurrentPage);
} // namespace
constinit ScreenObject<TDialogView> ReportFormatDialog;

// ======== ReportFolderKeys ========
namespace {
// The list works on the second drive, the destination, and not on the trace drive, so choosing
// where the PDF goes does not change the setting the traces are read from.
constinit RadioButtonDescriptor reportDestinationDriveListDescriptor =
        ScreenLineList(4, reportDriveItems, ReportFileKey(FileFunction::SecondDrive));
} // namespace
constinit ScreenObject<TTouchPoppedRotaryRB> ReportDestinationDriveList;
namespace {
constinit TView* const reportDestinationDriveViews[] = {&ReportDestinationDriveList};
// One key serves two clusters, the folder keys and the picture keys, at position 4 of both. A
// change to it shows in both.
constinit PopUpDescriptor reportDestinationDriveKeyDescriptor =
    ScreenPopUpKey(kMsgDrive3038, 4, reportDestinationDriveViews);
// This Save works by its preset alone: MakeReports gets 0 and no callback is given. The picture
// Save further down is the reverse, with a callback and no preset, because it also has to close
// views.
constinit ButtonDescriptor reportFolderSaveDescriptor =
    ReportButton(kTypeSoftKeyActionButton, kMsgSave, SoftKeyBit(5), SoftKeyTopLeft(5), SoftKeyBottomRight(5),
                 {kAreaFile, FileFunction::MakeReports, 0, 0, 0}, nullptr);
} // namespace
constinit ScreenObject<TPopUp> ReportDestinationDriveKey;
constinit ScreenObject<TActionButton> ReportFolderSaveKey;
namespace {
constinit TControl* const reportFolderKeyArray[] = {&ReportEmptyKey1, &ReportEmptyKey2, &ReportEmptyKey3,
                                                    &ReportDestinationDriveKey, &ReportFolderSaveKey};
constinit ClusterControlList reportFolderPage = ReportKeyPage(0, reportFolderKeyArray, kMsgPdfFolderGuide);
constinit ClusterControlList* const reportFolderGroup[] = {&reportFolderPage};
constinit uint8_t reportFolderListIndex = 0;
constinit uint8_t reportFolderGroupIndex = 0;
constinit ClusterDescriptor reportFolderDescriptor{&reportFolderListIndex, &reportFolderGroupIndex, reportFolderGroup,
                                                  nullptr, 1, kReportOneList};
} // namespace
constinit ScreenObject<TCluster2> ReportFolderKeys;

// ======== PrintSetupDialog ========
namespace {
constexpr int16_t PrintSetupRowTop(int32_t line)
{
    return static_cast<int16_t>(40 + kReportRowPitch * (line - 1));
}
constexpr StaticTextDescriptor PrintSetupLabel(int32_t line, uint32_t id)
{
    return ScreenText(20, PrintSetupRowTop(line), 180, static_cast<int16_t>(PrintSetupRowTop(line) + kReportRowHeight),
                      id);
}
constinit StaticTextDescriptor printSetupLabelDescriptors[] = {
    PrintSetupLabel(1, kMsgMaker), PrintSetupLabel(2, kMsgPrintColor), PrintSetupLabel(3, kMsgEventList),
    PrintSetupLabel(4, kMsgMeasuredDate)};
// The stored values are 1, 2 and 4, not the item positions. The rules compare with 4, the third
// item: it closes the colour line, and it is the only maker with which the two checks can be used,
// provided the instrument function is 0, 1 or 9.
constinit RadioItem printMakerItems[] = {{3584, 1, 1, 0, nullptr}, {3585, 2, 1, 0, nullptr}, {3586, 4, 1, 0, nullptr}};
constinit RadioItem printColourItems[] = {{kMsgPrintInColor, 0, 1, 0, nullptr},
                                          {kMsgPrintInBlackWhite, 1, 1, 0, nullptr}};
constinit RadioButtonDescriptor printSetupListDescriptors[] = {
        ScreenLineList(3, printMakerItems, ReportPrintKey(PrintFunction::PrinterMaker)),
        ScreenLineList(2, printColourItems, ReportPrintKey(PrintFunction::PrintColor))};
constinit StaticTextDescriptor printSetupPlaceDescriptors[] = {ScreenPoppedPlace(), ScreenPoppedPlace()};
constinit CheckButtonDescriptor printSetupCheckDescriptors[] = {
        ScreenLineCheck(180, PrintSetupRowTop(3), 360, PrintSetupRowTop(3) + kReportRowHeight,
                        ReportPrintKey(PrintFunction::PrintEventList), nullptr, IsPrintItemEnabled),
        ScreenLineCheck(180, PrintSetupRowTop(4), 360, PrintSetupRowTop(4) + kReportRowHeight,
                        ReportPrintKey(PrintFunction::PrintMeasuredDate), nullptr, IsPrintItemEnabled)};
constinit WindowDescriptor printSetupWindowDescriptor{{180, 100, 560, 290}};
} // namespace
constinit ScreenObject<TWindow> PrintSetupWindow;
constinit ScreenObject<TLineStaticText> PrintSetupLabels[4];
constinit ScreenObject<TTouchPoppedRotaryRB> PrintSetupLists[2];
constinit ScreenObject<TStaticText> PrintSetupPlaces[2];
constinit ScreenObject<TPopUp> PrintSetupFields[2];
constinit ScreenObject<TLineCheckButton> PrintSetupChecks[2];
namespace {
constinit TView* const printSetupListViews[2][1] = {{PrintSetupLists[0].operator&()},
                                                    {PrintSetupLists[1].operator&()}};
// The maker rule looks at the file action, the colour rule at the maker. During action 10 the
// maker is therefore fixed, yet the colour can still be changed as long as the maker is not 4.
constinit PopUpDescriptor printSetupFieldDescriptors[] = {
    ScreenLinePopUp(180, PrintSetupRowTop(1), 360, PrintSetupRowTop(1) + kReportRowHeight, printSetupListViews[0],
                    IsPrinterMakerEnabled),
    ScreenLinePopUp(180, PrintSetupRowTop(2), 360, PrintSetupRowTop(2) + kReportRowHeight, printSetupListViews[1],
                    IsPrintColorEnabled)};
constinit TView* const printSetupControls[] = {PrintSetupFields[0].operator&(), PrintSetupFields[1].operator&(),
                                               PrintSetupChecks[0].operator&(), PrintSetupChecks[1].operator&()};
constinit TView* const printSetupStatics[] = {
    PrintSetupLabels[0].operator&(), PrintSetupPlaces[0].operator&(), PrintSetupLabels[1].operator&(),
    PrintSetupPlaces[1].operator&(), PrintSetupLabels[2].operator&(), PrintSetupLabels[3].operator&()};
constinit uint8_t printSetupFocus = 0;
constinit uint8_t printSetupCurrentPage = 0;
constinit DialogPage printSetupPage{4, printSetupControls, 6, printSetupStatics, nullptr, &printSetupFocus,
                                    &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor printSetupDescriptor =
    ScreenOnePageDialog(kMsgPrintSetup3849, 180, 100, 560, 290, &printSetupPage, &printSetupCurrentPage);
} // namespace
constinit ScreenObject<TDialogView> PrintSetupDialog;

// ======== ReportImageConfirmDialog ========
namespace {
constinit StaticTextDescriptor reportImageConfirmTextDescriptor = ScreenText(20, 33, 420, 53, kMsgPleaseConfirm, 1);
constinit StaticTextDescriptor reportImageQuestionDescriptor = ScreenText(20, 62, 420, 196, kMsgNoSurfaceImageQuestion);
constinit ButtonDescriptor reportImageYesDescriptor = ReportButton(
    kTypeActionButton, kMsgYes, 0x100, PackPoint(21, 204), PackPoint(146, 235), kReportNoPreset, ReportYesAction);
constinit ButtonDescriptor reportImageNoDescriptor = ReportButton(
    kTypeActionButton, kMsgNo, 0x100, PackPoint(158, 204), PackPoint(283, 235), kReportNoPreset, ReportNoAction);
// Gives the run no answer yet. That comes from Save in the picture keys, which also closes this
// question when the active view still holds it.
constinit ButtonDescriptor reportImageSelectDescriptor =
    ReportButton(kTypeActionButton, kMsgSelectFile, 0x100, PackPoint(295, 204), PackPoint(420, 235),
                 kReportNoPreset, ReportSelectFileAction);
constinit WindowDescriptor reportImageConfirmWindowDescriptor{{100, 130, 540, 379}};
} // namespace
constinit ScreenObject<TWindow> ReportImageConfirmWindow;
constinit ScreenObject<TStaticText> ReportImageConfirmText;
constinit ScreenObject<TStaticText> ReportImageQuestion;
constinit ScreenObject<TActionButton> ReportImageYesButton;
constinit ScreenObject<TActionButton> ReportImageNoButton;
constinit ScreenObject<TActionButton> ReportImageSelectButton;
namespace {
constinit TView* const reportImageConfirmControls[] = {&ReportImageYesButton, &ReportImageNoButton,
                                                       &ReportImageSelectButton};
constinit TView* const reportImageConfirmStatics[] = {&ReportImageConfirmText, &ReportImageQuestion};
constinit uint8_t reportImageConfirmFocus = 0;
constinit uint8_t reportImageConfirmCurrentPage = 0;
constinit DialogPage reportImageConfirmPage{3, reportImageConfirmControls, 2, reportImageConfirmStatics, nullptr,
                                            &reportImageConfirmFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor reportImageConfirmDescriptor = ScreenOnePageDialog(
    kMsgConfirmToExecute, 100, 130, 540, 379, &reportImageConfirmPage, &reportImageConfirmCurrentPage);
} // namespace
constinit ScreenObject<TDialogView> ReportImageConfirmDialog;

// ======== ReportImageFileKeys ========
namespace {
constinit RadioItem reportImageTypeItems[] = {{kMsgBmpFiles, 6, 1, 0, nullptr}, {kMsgJpgFiles, 8, 1, 0, nullptr}};
// With no key, the list depends on the value callbacks handed to it in BuildReportScreens; without
// them it would have no value to show or store.
constinit RadioButtonDescriptor reportImageTypeListDescriptor = ScreenLineList(2, reportImageTypeItems, kReportNoKey);
} // namespace
constinit ScreenObject<TTouchPoppedRotaryRB> ReportImageTypeList;
namespace {
constinit TView* const reportImageTypeViews[] = {&ReportImageTypeList};
constinit PopUpDescriptor reportImageTypeKeyDescriptor =
    ScreenPopUpKey(kMsgFileType, 2, reportImageTypeViews);
constinit ButtonDescriptor reportImageSaveDescriptor =
    ReportButton(kTypeSoftKeyActionButton, kMsgSave, SoftKeyBit(5), SoftKeyTopLeft(5), SoftKeyBottomRight(5),
                 kReportNoPreset, ReportImageSaveAction);
} // namespace
constinit ScreenObject<TPopUp> ReportImageTypeKey;
constinit ScreenObject<TActionButton> ReportImageSaveKey;
namespace {
// The destination drive key stands here too, although these keys go with the first file dialog:
// for the picture selection that dialog is put on the destination drive when the drive exists and
// holds it.
constinit TControl* const reportImageKeyArray[] = {&ReportEmptyKey1, &ReportImageTypeKey, &ReportEmptyKey3,
                                                   &ReportDestinationDriveKey, &ReportImageSaveKey};
constinit ClusterControlList reportImagePage = ReportKeyPage(0, reportImageKeyArray, kMsgProbeImageGuide);
constinit ClusterControlList* const reportImageGroup[] = {&reportImagePage};
constinit uint8_t reportImageListIndex = 0;
constinit uint8_t reportImageGroupIndex = 0;
constinit ClusterDescriptor reportImageDescriptor{&reportImageListIndex, &reportImageGroupIndex, reportImageGroup,
                                                 nullptr, 1, kReportOneList};
} // namespace
constinit ScreenObject<TCluster2> ReportImageFileKeys;

// Builds what is declared above, starting with the file dialog pointers and the keys that several
// clusters share, then each cluster or dialog with its own parts first and itself last. It has to
// run before one of these screens is opened, since until then the objects have an address but no
// content. The dialog pointers are copied once, so GetFileScreenDialog must already return the
// final ones.
void BuildReportScreens()
{
    TWindow* const base = GetScreenOwner();
    reportSecondDialogViews[0] = GetFileScreenDialog(1);
    reportFirstDialogViews[0] = GetFileScreenDialog(0);

    // Keys shared by the clusters.
    ReportEmptyKey1.Build(&reportEmptyKeyDescriptors[0]);
    ReportEmptyKey2.Build(&reportEmptyKeyDescriptors[1]);
    ReportEmptyKey3.Build(&reportEmptyKeyDescriptors[2]);
    ReportEmptyKey4.Build(&reportEmptyKeyDescriptors[3]);
    ReportDestinationDriveList.Build(&reportDestinationDriveListDescriptor, nullptr, nullptr, base);
    ReportDestinationDriveKey.Build(&reportDestinationDriveKeyDescriptor, base);

    // FileReportKeys, FilePrintKeys.
    ReportActionList.Build(&reportActionListDescriptor, nullptr, nullptr, base);
    PrintActionList.Build(&printActionListDescriptor, nullptr, nullptr, base);
    ReportActionKey.Build(&reportActionKeyDescriptor, base);
    PrintActionKey.Build(&printActionKeyDescriptor, base);
    // Of the keys in these two clusters, only the action keys and the empty key are built here.
    // The others, such as FileDriveKey, are shared with the file menu and just referenced.
    FileReportKeys.Build(&fileReportDescriptor, &reportFirstDialogSwitch);
    FilePrintKeys.Build(&filePrintDescriptor, &reportFirstDialogSwitch);

    // ReportSetupDialog: children, window, view.
    TWindow* const setup = ReportSetupWindow.operator&();
    // At this point setup is only the window's address. The children take it first, the window
    // itself is built after them, and the dialog view last.
    for (size_t line = 0; line < std::size(ReportSetupLabels); ++line) {
        ReportSetupLabels[line].Build(&reportSetupLabelDescriptors[line], 0, setup);
    }
    for (size_t check = 0; check < std::size(ReportSetupChecks); ++check) {
        ReportSetupChecks[check].Build(&reportSetupCheckDescriptors[check], nullptr, 1, setup);
    }
    ReportSurfaceList.Build(&reportSurfaceListDescriptor, nullptr, nullptr, setup);
    ReportSetupPlace.Build(&reportSetupPlaceDescriptor, setup);
    ReportSurfaceField.Build(&reportSurfaceFieldDescriptor, setup);
    ReportFormatField.Build(&reportFormatFieldDescriptor, setup);
    ReportSetupPreview.Build(&reportSetupPreviewDescriptor, setup);
    ReportSetupWindow.Build(&reportSetupWindowDescriptor);
    ReportSetupDialog.Build(&reportSetupDescriptor, base);

    // ReportFormatDialog.
    TWindow* const format = ReportFormatWindow.operator&();
    // One index drives four arrays, so each pass builds the label, list, place and field of one
    // line. The list comes before the field that pops it up.
    for (size_t line = 0; line < std::size(ReportFormatLabels); ++line) {
        ReportFormatLabels[line].Build(&reportFormatLabelDescriptors[line], 0, format);
        ReportFormatLists[line].Build(&reportFormatListDescriptors[line], nullptr, nullptr, format);
        ReportFormatPlaces[line].Build(&reportFormatPlaceDescriptors[line], format);
        ReportFormatFields[line].Build(&reportFormatFieldDescriptors[line], format);
    }
    ReportColumnHeading.Build(&reportColumnHeadingDescriptor, kLineDoubleRule, format);
    for (size_t column = 0; column < std::size(ReportColumnChecks); ++column) {
        ReportColumnIcons[column].Build(&reportColumnIconDescriptors[column], format);
        ReportColumnNames[column].Build(&reportColumnNameDescriptors[column], 0, format);
        ReportColumnChecks[column].Build(&reportColumnCheckDescriptors[column], nullptr, 1, format);
    }
    ReportFileListPreview.Build(&reportFileListPreviewDescriptor, format);
    ReportFormatPreview.Build(&reportFormatPreviewDescriptor, format);
    ReportEventListPreview.Build(&reportEventListPreviewDescriptor, format);
    ReportFormatWindow.Build(&reportFormatWindowDescriptor);
    ReportFormatDialog.Build(&reportFormatDescriptor, base);

    // ReportFolderKeys.
    ReportFolderSaveKey.Build(&reportFolderSaveDescriptor, 0, base);
    // The only one of the four clusters that goes with the second dialog: the folder is picked
    // there, which leaves the trace marks in the first one alone.
    ReportFolderKeys.Build(&reportFolderDescriptor, &reportSecondDialogSwitch);

    // PrintSetupDialog.
    TWindow* const print = PrintSetupWindow.operator&();
    for (size_t line = 0; line < std::size(PrintSetupLabels); ++line) {
        PrintSetupLabels[line].Build(&printSetupLabelDescriptors[line], 0, print);
    }
    // There are two each of lists, places, fields and checks, so one loop builds them although
    // they sit on different rows: index 0 is the maker field on row 1 and the event list check on
    // row 3.
    for (size_t field = 0; field < std::size(PrintSetupFields); ++field) {
        PrintSetupLists[field].Build(&printSetupListDescriptors[field], nullptr, nullptr, print);
        PrintSetupPlaces[field].Build(&printSetupPlaceDescriptors[field], print);
        PrintSetupFields[field].Build(&printSetupFieldDescriptors[field], print);
        PrintSetupChecks[field].Build(&printSetupCheckDescriptors[field], nullptr, 1, print);
    }
    PrintSetupWindow.Build(&printSetupWindowDescriptor);
    PrintSetupDialog.Build(&printSetupDescriptor, base);

    // ReportImageConfirmDialog.
    TWindow* const confirm = ReportImageConfirmWindow.operator&();
    ReportImageConfirmText.Build(&reportImageConfirmTextDescriptor, confirm);
    ReportImageQuestion.Build(&reportImageQuestionDescriptor, confirm);
    ReportImageYesButton.Build(&reportImageYesDescriptor, 0, confirm);
    ReportImageNoButton.Build(&reportImageNoDescriptor, 1, confirm);
    ReportImageSelectButton.Build(&reportImageSelectDescriptor, 0, confirm);
    ReportImageConfirmWindow.Build(&reportImageConfirmWindowDescriptor);
    ReportImageConfirmDialog.Build(&reportImageConfirmDescriptor, base);

    // ReportImageFileKeys.
    ReportImageTypeList.Build(&reportImageTypeListDescriptor, &kReportImageTypeAccess, nullptr, base);
    ReportImageTypeKey.Build(&reportImageTypeKeyDescriptor, base);
    ReportImageSaveKey.Build(&reportImageSaveDescriptor, 0, base);
    ReportImageFileKeys.Build(&reportImageDescriptor, &reportFirstDialogSwitch);

    // Registered after the build, so a caller asking for this role gets a dialog that has its
    // content. The key hook comes last for the same reason, as it opens ReportSetupDialog.
    RegisterMenuView(MenuViewRole::MissingImageDialog, &ReportImageConfirmDialog);
    // Key 26 opens the report setup while the report's file dialog is shown.
    SetReportSetupKeyHook(&HandleReportSetupKey);
}
