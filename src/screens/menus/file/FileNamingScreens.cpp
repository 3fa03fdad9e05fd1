/*
 * Builds the dialogs, soft-key menus and keyboards that set where files go, how their names are
 * composed, and which comment and label texts go into them. Records and widgets sit in static
 * storage and refer to one another by address, so a line can point to a dialog that is built
 * later. Lists and numbers mostly reach a setting through the gram key in their record, while
 * keyboard texts pass through callbacks compiled for one key. A dialog's builder makes the
 * children first, then the window, then the view, and BuildFileNamingScreens calls the builders in
 * turn.
 */
#include "screens/menus/file/FileNamingScreens.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LabelFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"
#include "menus/callbacks/TraceMenuState.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuCallbacks.h"
#include "screens/menus/file/FileNamingRules.h"
#include "screens/menus/file/FileSetupCallbacks.h"
#include "screens/menus/report/ReportScreenRules.h"
#include "screens/menus/report/ReportSectionRows.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/report/ReportPreviews.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/Switcher.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/input/KeyboardScreens.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/rotary/StepRadioButton.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <cstring>
#include <iterator>
#include <utility>

using namespace lumidoc::message_ids;

namespace file_naming_decl {

// Addresses index 0 of a function. The ten name-item lists also start from such a key and get
// their own index from a label selector, whereas texts with an index have it built into
// NamingGramText::kKey.
constexpr GramFunctionKey NamingKey(int32_t area, int32_t function)
{
    return {area, function, 0, 0};
}
constexpr GramFunctionKey kNamingNoKey{-1, -1, 0, 0};
// The file name's items and the comments.
constexpr int32_t kNameItemCount = 10;
// A named constant because the records hold a pointer to the enable key; a key returned by
// NamingKey inside the call would be gone by the time the line is used. The drive, folder-mode and
// file-name lines of FileSetupDialog depend on it, while the check box there edits a different
// setting, AcquisitionFunction::AutoDataSave.
constexpr GramFunctionKey kNamingMenuEnableKey{kAreaMenu, MenuFunction::AutoSaveOn, 0, 0};
constexpr int32_t kNamingLineHeight = 25;
constexpr uint32_t kNamingOpenLineMask = 0x100;
constexpr uint32_t kNamingNoArrow = 0x40;

// A line that opens another dialog: label in the field, EXEC only.
constexpr PopUpDescriptor NamingDialogLine(uint32_t label, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                           TView* const* views, const GramFunctionKey* enableKey = nullptr)
{
    // The record stores views as a pointer with a count of 1, so the array must hold a view and
    // live as long as the record. Callers pass namespace-scope arrays, which also lets these
    // records be constant-initialised.
    return {{kTypePopUp, label, kNamingOpenLineMask, kSoftKeyPopUpFlags, PackPoint(left, top), PackPoint(right, bottom)},
            1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, nullptr};
}

// ---- the line groups ----

// A text bound to one gram function (and index) of the File, Label or
// FiberScope area; the keyboard commits it through the set, after the check.
// The index goes in the key's index word, the one the areas read.
template <int32_t Area, int32_t Function, int32_t Index>
struct NamingGramText {
    // Comment 3 is Index 2, which gives {kAreaFile, FileFunction::Comment, 0, 2}. The key has to
    // be a template argument because Set, Get and Show receive no argument that could tell them
    // which setting they serve.
    static constexpr GramFunctionKey kKey{Area, Function, 0, Index};
    static void Set(const char* text) { SetGramText(kKey, text); }
    static void Get(char* buffer, size_t size) { GetGramText(kKey, buffer, size); }
    // The line shows the text in UTF-8, as every value it draws; the area
    // keeps it in the local code.
    static void Show(char* text)
    {
        // The local buffer starts zeroed, so a read that writes nothing leaves an empty string for
        // the conversion. The converted text may take up to kTextPopUpBytes, so the caller's
        // buffer must be at least that large.
        std::array<char, kTextPopUpBytes> local{};
        GetGramText(kKey, local.data(), local.size());
        LocalTextToUtf8ByLanguage(local.data(), text, kTextPopUpBytes);
    }
    // Both tables use the same accessors and differ only in the check: kChecked lets
    // CheckNamePartText refuse a text before Set stores it, kPlain has no check. As static members
    // they have fixed addresses, which is what NamingTextBinding holds.
    static constexpr TextBoxValueOps kChecked{Set, Get, CheckNamePartText};
    static constexpr TextBoxValueOps kPlain{Set, Get, nullptr};
};

// The two halves of one text: ops goes to the box that the keyboard edits, shown to the field in
// the dialog. Both must come from the same NamingGramText, otherwise the field would show a
// different setting from the one being edited. NamingBinding ensures this by taking both from one
// type.
struct NamingTextBinding {
    const TextBoxValueOps* ops;
    PopUpTextCallback shown;
};
template <int32_t Area, int32_t Function, int32_t Index, bool Checked>
constexpr NamingTextBinding NamingBinding()
{
    using Text = NamingGramText<Area, Function, Index>;
    return {Checked ? &Text::kChecked : &Text::kPlain, Text::Show};
}

// A line whose field shows a text and pops a keyboard over a floating box.
struct NamingTextLine {
    // Sized for a label, the longer of the two kinds of text: a comment uses 31 of the 37 bytes,
    // terminator included. The byte count given to BuildTextLine must not exceed this array.
    std::array<char, kLabelTextBytes> text{};
    TextBoxDescriptor boxRecord{};
    PopUpDescriptor fieldRecord{};
    // Holds the keyboard that the field pops. After BuildTextLine, fieldRecord points to this
    // array and boxRecord to text, so a built line must stay where it is; a copy would keep
    // pointing into the original.
    TView* views[1]{};
    ScreenObject<TTextBox> box;
    ScreenObject<TTextPopUp> field;
};

// Connects four pieces: the box edits line.text, the keyboard works on the box, views holds the
// keyboard, and the field pops views. The box must exist before the keyboard takes it, and views
// must be filled before the field is built. The keyboard stays outside the line, which lets a
// caller name or register it.
void BuildTextLine(NamingTextLine& line, const NamingTextBinding& binding, size_t bytes, int32_t left, int32_t top,
                   int32_t right, ScreenObject<TKeyboardCluster>& keyboard, TWindow* window)
{
    line.boxRecord = TextBoxDescriptor{kTypeKeyboardTextBox, 0, kRuntimeRectTopLeft, kRuntimeRectBottomRight,
                                       static_cast<uint32_t>(bytes), line.text.data(), kNamingNoKey, nullptr, 0,
                                       nullptr, nullptr, nullptr};
    // The box's parent is the screen owner, not the dialog's window, because it appears with the
    // keyboard above the dialog. It has no key of its own: binding.ops reads the setting and
    // commits the result.
    line.box.Build(&line.boxRecord, GetScreenOwner(), binding.ops, 0, kTextBoxAlignDefault);
    keyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &line.box.Get(), 0);
    line.views[0] = &keyboard;
    line.fieldRecord = ScreenLinePopUp(left, top, right, top + kNamingLineHeight, line.views);
    line.field.Build(&line.fieldRecord, binding.shown, window);
}

// A line whose field pops a list, with the empty text of the list's place.
struct NamingListLine {
    // As in a text line, the records point to other members once built, so the line must not be
    // copied or moved afterwards. The list is reached only through views; field is what the dialog
    // or the switcher shows.
    RadioButtonDescriptor listRecord{};
    StaticTextDescriptor placeRecord = ScreenPoppedPlace();
    PopUpDescriptor fieldRecord{};
    TView* views[1]{};
    ScreenObject<TTouchPoppedRotaryRB> list;
    ScreenObject<TStaticText> place;
    ScreenObject<TPopUp> field;
};

// The descriptors list and field are copied into the line, so callers can pass temporaries. The
// pointers access and rows are handed on as they are, and callers give null or namespace-scope
// objects. A list with a key needs no access; the tape-letter lists have no key and read and write
// through it.
void BuildListLine(NamingListLine& line, const RadioButtonDescriptor& list, const ItemValueAccess* access,
                   ListWindow* rows, const PopUpDescriptor& field, TWindow* window)
{
    line.listRecord = list;
    line.list.Build(&line.listRecord, access, rows, window);
    line.place.Build(&line.placeRecord, window);
    line.views[0] = &line.list;
    line.fieldRecord = field;
    // Replaces whatever views the caller's descriptor holds; NamingField leaves them null because
    // it can't know the line. This has to happen before the field is built from the record.
    line.fieldRecord.views = line.views;
    line.field.Build(&line.fieldRecord, window);
}

constexpr PopUpDescriptor NamingField(int32_t left, int32_t top, int32_t right,
                                      const GramFunctionKey* enableKey = nullptr)
{
    // The drive line asks for left 190, top 73, right 380 and gets a field from (190, 73) to (380,
    // 98), level with its label.
    return ScreenLinePopUp(left, top, right, top + kNamingLineHeight, nullptr, nullptr, 0, kDialogLinePopUpFlags,
                           enableKey);
}

// A line whose field pops a number edited digit by digit.
struct NamingNumberLine {
    // State of the digit editor: range is given pointers to cursor and prefix, so each number line
    // needs bytes of its own, or moving the cursor in one ID would move it in another. For the
    // same reason a built line must stay in place.
    uint8_t cursor = 0;
    uint8_t prefix = 0;
    DeltaRangeRecord range{};
    RadioButtonDescriptor numberRecord{};
    StaticTextDescriptor placeRecord = ScreenPoppedPlace();
    PopUpDescriptor fieldRecord{};
    TView* views[1]{};
    ScreenObject<TTouchPoppedDeltaRotaryRB> number;
    ScreenObject<TStaticText> place;
    ScreenObject<TPopUp> field;
};

// The format pads with spaces to four characters, so 7 is shown as three spaces and a 7, while
// 9999 fills the field exactly. A larger limit would need a wider format and more digits to edit.
constexpr ScreenDeltaShape kNamingIdShape{"%4u", 4, 4, 0, 0, 9999, true};

void BuildIdLine(NamingNumberLine& line, GramFunctionKey key, int32_t left, int32_t top, int32_t right,
                 TWindow* window)
{
    line.range = ScreenDeltaRange(kNamingIdShape, &line.cursor, &line.prefix);
    line.numberRecord = RadioButtonDescriptor{{kTypeDeltaRotary, 0, 0xF00, 0x2008, kRuntimeRectTopLeft,
                                               kRuntimeRectBottomRight},
                                              0, {0, 0, 0}, nullptr, key, 0, 0, 0, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr};
    line.number.Build(&line.numberRecord, nullptr, &line.range, window);
    line.place.Build(&line.placeRecord, window);
    line.views[0] = &line.number;
    line.fieldRecord = NamingField(left, top, right);
    line.fieldRecord.views = line.views;
    line.field.Build(&line.fieldRecord, window);
}

// A row label, underlined (line style 0) or plain.
template <size_t Count>
void BuildLabels(std::array<ScreenObject<TLineStaticText>, Count>& labels,
                 std::array<StaticTextDescriptor, Count>& records, TWindow* window)
{
    for (size_t index = 0; index < Count; ++index) {
        labels[index].Build(&records[index], 0, window);
    }
}

// ---- shared item tables ----

constinit RadioItem namingConfigurationItems[] = {
    {kMsgSerialNo, 0, 1, 0, "No."}, {kMsgComment, 1, 1, 0, "Comment"}, {kMsgCommentNo, 2, 1, 0, "Comment + No."},
    {kMsgNoComment, 3, 1, 0, "No. + Comment"}};
// Not const, because the list records take a pointer to writable items. The count passed with this
// table is written by hand and must stay 4 while the table has four rows.
constinit RadioItem namingDriveItems[] = {
    {kMsgIntMemory, 0, 1, 0, "Int.Memory"}, {kMsgSdCard, 1, 1, 0, "SD Card"}, {kMsgUsbMemory1, 2, 1, 0, "USB Memory 1"},
    {kMsgUsbMemory2, 3, 1, 0, "USB Memory 2"}};
constinit auto namingFiberTypeItems = kScreenFiberTypeItems;
// The stored values are 0, 1, 3 and 6, not the row numbers: choosing the fourth row stores 6.
// LabelSetupDialog writes the same setting from its seven-item list, so the two tables must give a
// fiber type the same value.
constinit RadioItem namingQuickFiberTypeItems[] = {
    {kMsgFiberTypeG652, 0, 1, 0, "652:Conventional SMF"},
    {kMsgFiberTypeG653, 1, 1, 0, "653:Dispersion Shifted SMF"},
    {kMsgFiberTypeG655, 3, 1, 0, "655:Non-Zero Dispersion Shifted SMF"},
    {kMsgFiberTypeG651, 6, 1, 0, "651:Multi-Mode Fiber"}};
constinit auto namingDataFlagItems = kScreenDataFlagItems;

} // namespace file_naming_decl

// ======== the named objects ========
constinit ScreenObject<TDialogView> FileSetupDialog;
constinit ScreenObject<TCluster2> FileNameSaveKeys;
// One dialog object with several entrances: a line of FileSetupDialog, a line of
// TraceReportSetupDialog and the FileNameSaveKeys menu all show it, so they share its one focus
// byte and page byte.
constinit ScreenObject<TDialogView> FileNameSetupDialog;
constinit ScreenObject<TDialogView> FileNameBasicSetupDialog;
constinit ScreenObject<TDialogView> CommentSetupDialog;
constinit ScreenObject<TDialogView> LabelSetupDialog;
constinit ScreenObject<TDialogView> LabelQuickSetupDialog;
constinit ScreenObject<TCluster2> LabelDefaultKeys;
constinit ScreenObject<TCluster2> ProbeFileKeys;
constinit ScreenObject<TDialogView> ProbeFileNameDialog;
constinit ScreenObject<TKeyboardCluster> ProbeCommentKeyboard;
constinit ScreenObject<TDialogView> TraceReportSetupDialog;

// ======== FileSetupDialog ========
namespace file_naming_decl {

constinit std::array<StaticTextDescriptor, 4> fileSetupLabelRecords = {
    ScreenText(20, 40, 190, 65, kMsgAutoSave), ScreenText(20, 73, 190, 98, kMsgDrive),
    ScreenText(20, 114, 380, 139, kMsgDestFolder), ScreenText(40, 147, 190, 172, kMsgMode5104)};
constinit std::array<ScreenObject<TLineStaticText>, 4> fileSetupLabels;
constinit StaticTextDescriptor fileSetupListTextRecord = ScreenText(40, 180, 190, 205, kMsgFileList);
constinit StaticTextDescriptor fileSetupFolderFrameRecord = ScreenText(40, 213, 340, 238, 0);
// Same rectangle as fileSetupNameRecord, just as the frame above has the rectangle of the folder
// text. Each pair must be moved together, or the static part would no longer match the control.
constinit StaticTextDescriptor fileSetupNameBlankRecord = ScreenText(20, 254, 380, 279, 0);
constinit ScreenObject<TStaticText> fileSetupListText;
constinit ScreenObject<TStaticBox> fileSetupFolderFrame;
constinit ScreenObject<TStaticText> fileSetupNameBlank;

constinit CheckButtonDescriptor fileSetupAutoSaveRecord =
    ScreenLineCheck(190, 40, 380, 65, NamingKey(kAreaAcquisition, AcquisitionFunction::AutoDataSave));
constinit ScreenObject<TLineCheckButton> fileSetupAutoSave;

constinit RadioItem fileSetupModeItems[] = {{kMsgDate, 0, 1, 0, "Date"},
                                            {kMsgFileNameUserDefine, 1, 1, 0, "UserDefine"}};
constinit NamingListLine fileSetupDrive;
constinit NamingListLine fileSetupMode;

constexpr size_t kNamingPathBytes = 512;
constinit char fileSetupFolderText[kNamingPathBytes] = {};
constinit TextBoxDescriptor fileSetupFolderRecord{kTypeText, 0x14, PackPoint(40, 213), PackPoint(340, 238),
                                                  kNamingPathBytes, fileSetupFolderText, kNamingNoKey, nullptr, 0,
                                                  nullptr, nullptr, nullptr};
constinit ScreenObject<TTextBox> fileSetupFolder;

// Joins the folder text on its right: the text ends at x 340 and the button runs from 340 to 380.
// It carries -1 for area and function, as kNamingNoKey does, and acts through a captureless
// lambda, which converts to a plain function pointer.
constinit ButtonDescriptor fileSetupFolderButtonRecord{
    {kTypeActionButton, kMsgFolderIcon, 0x100, kScreenButtonFlags, PackPoint(340, 213), PackPoint(380, 238)},
    {-1, -1, 0, 0, 0},
    [](ButtonDescriptor*) { OpenFileScreen(); },
    0,
    0,
    nullptr,
    nullptr,
    nullptr,
    IsFileSetupExtraEnabled};
constinit ScreenObject<TActionButton> fileSetupFolderButton;

constinit TView* const fileSetupNameViews[] = {&FileNameSetupDialog};
constinit PopUpDescriptor fileSetupNameRecord = ScreenLinePopUp(
    20, 254, 380, 279, fileSetupNameViews, nullptr, kMsgFileNameSetup3340, kDialogLinePopUpFlags | kNamingNoArrow,
    &kNamingMenuEnableKey);
constinit ScreenObject<TPopUp> fileSetupName;

// The same rectangle is given again to ScreenOnePageDialog and the two must agree. Children count
// from the window's corner: with a width of 400, fields that end at 380 leave a margin of 20 on
// the right.
constinit WindowDescriptor fileSetupWindowRecord{{40, 40, 440, 340}};
constinit ScreenObject<TWindow> fileSetupWindow;
constinit TView* const fileSetupControls[] = {&fileSetupAutoSave,      &fileSetupDrive.field,   &fileSetupMode.field,
                                              &fileSetupFolder,        &fileSetupFolderButton, &fileSetupName};
constinit TView* const fileSetupStatics[] = {
    &fileSetupLabels[0], &fileSetupLabels[1],   &fileSetupLabels[2],   &fileSetupLabels[3],  &fileSetupListText,
    &fileSetupFolderFrame, &fileSetupNameBlank, &fileSetupDrive.place, &fileSetupMode.place};
// Writable state of this dialog. The page record and the dialog record hold pointers to these
// bytes, so each dialog needs its own pair; two dialogs on one byte would take over each other's
// focus. In contrast, gScreenSharedZeroByte is given to many records and must stay 0.
constinit uint8_t fileSetupFocus = 0;
constinit uint8_t fileSetupPage = 0;
constinit DialogPage fileSetupPageRecord{std::size(fileSetupControls), fileSetupControls, std::size(fileSetupStatics),
                                         fileSetupStatics, nullptr, &fileSetupFocus, &gScreenSharedZeroByte, 0,
                                         nullptr, 0, 0, 0};
// SelectFileSetupCaption picks one of these three captions, so their order is tied to what it
// returns.
constexpr uint32_t kFileSetupTitles[] = {kMsgOff, kMsgOn2074, kMsgFileSetup};
constexpr DialogTitleSelector kFileSetupTitleSelector{SelectFileSetupCaption, kFileSetupTitles};
constinit DialogDescriptor fileSetupRecord = ScreenOnePageDialog(kMsgFileSetup, 40, 40, 440, 340,
                                                                 &fileSetupPageRecord, &fileSetupPage,
                                                                 &kFileSetupTitleSelector);

// The children are built with the window's address before the window itself is built. That works
// because the object has static storage and its address is fixed from the start. The dialog view
// comes last, since its page record refers to all the others. The other dialog builders keep this
// order.
void BuildFileSetupDialog()
{
    TWindow* const window = &fileSetupWindow;
    BuildLabels(fileSetupLabels, fileSetupLabelRecords, window);
    fileSetupListText.Build(&fileSetupListTextRecord, window);
    fileSetupFolderFrame.Build(&fileSetupFolderFrameRecord, window);
    fileSetupNameBlank.Build(&fileSetupNameBlankRecord, window);
    fileSetupAutoSave.Build(&fileSetupAutoSaveRecord, nullptr, 1, window);
    BuildListLine(fileSetupDrive, ScreenLineList(4, namingDriveItems, NamingKey(kAreaFile, FileFunction::Drive)),
                  nullptr, nullptr, NamingField(190, 73, 380, &kNamingMenuEnableKey), window);
    BuildListLine(
            fileSetupMode,
            ScreenLineList(2, fileSetupModeItems, NamingKey(kAreaAcquisition, AcquisitionFunction::SaveFolderMode)),
            nullptr, nullptr, NamingField(190, 147, 380, &kNamingMenuEnableKey), window);
    fileSetupFolder.Build(&fileSetupFolderRecord, window, &kScreenCallbackTextOps<FormatFileListPathLine>, 0,
                          kTextBoxAlignDefault);
    fileSetupFolderButton.Build(&fileSetupFolderButtonRecord, 0, window);
    fileSetupName.Build(&fileSetupNameRecord, window);
    fileSetupWindow.Build(&fileSetupWindowRecord);
    FileSetupDialog.Build(&fileSetupRecord, GetScreenOwner());
}

} // namespace file_naming_decl

// ======== FileNameSetupDialog ========
namespace file_naming_decl {

constexpr uint16_t kNamingItemRows = 8;
// One first-visible row for each list. A list shows at most 8 rows at a time, and a shared byte
// would make scrolling in one item list shift the other nine.
constinit uint8_t itemListTops[kNameItemCount] = {};
constinit ListWindow itemListWindows[kNameItemCount] = {
    {&itemListTops[0], kNamingItemRows}, {&itemListTops[1], kNamingItemRows}, {&itemListTops[2], kNamingItemRows},
    {&itemListTops[3], kNamingItemRows}, {&itemListTops[4], kNamingItemRows}, {&itemListTops[5], kNamingItemRows},
    {&itemListTops[6], kNamingItemRows}, {&itemListTops[7], kNamingItemRows}, {&itemListTops[8], kNamingItemRows},
    {&itemListTops[9], kNamingItemRows}};
// Each item list rebuilds its own table; the first one has no "Blank".
constinit RadioItem itemTables[kNameItemCount][kFileNameElementCount] = {};
// The index of each list's File function 57 request: the item's position,
// in the key's index word (the sub-index callback; the first callback fills
// the further key word, which no dispatcher reads).
constexpr LabelSelector kNameItemIndexes[kNameItemCount] = {
    {nullptr, GetIndex0, 0, nullptr}, {nullptr, GetIndex1, 0, nullptr}, {nullptr, GetIndex2, 0, nullptr},
    {nullptr, GetIndex3, 0, nullptr}, {nullptr, GetIndex4, 0, nullptr}, {nullptr, GetIndex5, 0, nullptr},
    {nullptr, GetIndex6, 0, nullptr}, {nullptr, GetIndex7, 0, nullptr}, {nullptr, GetIndex8, 0, nullptr},
    {nullptr, GetIndex9, 0, nullptr}};

struct NamingItemPlace {
    // Only the icon has its own left edge; the field begins at iconRight and is 200 pixels wide.
    // Item 1 has its icon at 40-100 and its field at 100-300, item 6 at 302-360 and 360-560, so
    // the left column ends 2 pixels before the right one starts.
    int16_t iconLeft;
    int16_t iconRight;
    int16_t top;
    uint32_t icon;
};
// Items 1-5 in the left column, 6-10 in the right one.
constexpr NamingItemPlace kNameItemPlaces[kNameItemCount] = {
    {40, 100, 73, kMsgPointFirst},     {40, 100, 106, kMsgPointSecond},   {40, 100, 139, kMsgPointThird},
    {39, 99, 170, kMsgPointFourth},    {39, 99, 203, kMsgPointFifth},     {302, 360, 73, kMsgPointSixth},
    {302, 360, 106, kMsgPointSeventh}, {302, 360, 139, kMsgPointEighth},  {302, 360, 170, kMsgPointNinth},
    {302, 360, 203, kMsgPointTenth}};

template <size_t... Item>
constexpr std::array<StaticTextDescriptor, kNameItemCount> MakeItemIcons(std::index_sequence<Item...>)
{
    // The pack expands in table order, so record n belongs to place n. Adding the height turns the
    // int16_t top into an int, hence the cast back: item 1 runs from 73 to 98. With a sequence
    // shorter than kNameItemCount the remaining records would be value-initialised and the code
    // would still compile.
    return {ScreenText(kNameItemPlaces[Item].iconLeft, kNameItemPlaces[Item].top, kNameItemPlaces[Item].iconRight,
                       static_cast<int16_t>(kNameItemPlaces[Item].top + kNamingLineHeight),
                       kNameItemPlaces[Item].icon, 1)...};
}
constinit std::array<StaticTextDescriptor, kNameItemCount> itemIconRecords =
    MakeItemIcons(std::make_index_sequence<kNameItemCount>());
constinit std::array<ScreenObject<TStaticText>, kNameItemCount> itemIcons;
constinit NamingListLine itemLines[kNameItemCount];

constinit std::array<StaticTextDescriptor, 3> nameHeadingRecords = {
    ScreenText(20, 40, 560, 65, kMsgNameConfiguration), ScreenText(20, 385, 560, 410, kMsgTapeNoSetup),
    ScreenText(20, 492, 190, 517, kMsgFileName)};
constinit std::array<ScreenObject<TLineStaticText>, 3> nameHeadings;
constinit std::array<StaticTextDescriptor, 4> nameLabelRecords = {
    ScreenText(40, 237, 360, 262, kMsgSeparator), ScreenText(20, 352, 360, 377, kMsgIdNo),
    ScreenText(40, 418, 360, 443, kMsgTapeNoType5103), ScreenText(40, 451, 360, 476, kMsgTapeNo2775)};
constinit std::array<ScreenObject<TStaticText>, 4> nameLabels;

constinit RadioItem separatorItems[] = {{kMsgSeparatorNone, 0, 1, 0, nullptr}, {kMsgSeparatorUnderscore, 1, 1, 0, "_"},
                                        {kMsgSeparatorTilde, 2, 1, 0, "~"}, {kMsgSeparatorCaret, 3, 1, 0, "^"}};
constinit NamingListLine separatorLine;

// Taking the addresses here is enough. CommentSetupDialog and LabelSetupDialog are built after the
// dialog that opens them, which works as long as all of them are built before the user can reach
// the lines.
constinit TView* const commentSetupViews[] = {&CommentSetupDialog};
constinit TView* const labelSetupViews[] = {&LabelSetupDialog};
constinit PopUpDescriptor commentSetupLineRecord =
    NamingDialogLine(kMsgCommentSetup, 20, 278, 560, 303, commentSetupViews);
constinit PopUpDescriptor labelSetupLineRecord =
    NamingDialogLine(kMsgLabelSetup, 20, 311, 560, 336, labelSetupViews);
constinit ScreenObject<TPopUp> commentSetupLine;
constinit ScreenObject<TPopUp> labelSetupLine;

constinit NamingNumberLine nameIdLine;

// From value 1 on, type n means n + 1 letters, as the number in brackets shows: value 3 is a-d
// with 4. The values also index tapeLetterLines, so they must stay 0 to 7 without gaps.
constinit RadioItem tapeTypeItems[] = {{kMsgOff, 0, 1, 0, "Off"}, {kMsgTapeAToB, 1, 1, 0, "a-b (2)"},
                                       {kMsgTapeAToC, 2, 1, 0, "a-c (3)"},       {kMsgTapeAToD, 3, 1, 0, "a-d (4)"},
                                       {kMsgTapeAToE, 4, 1, 0, "a-e (5)"},       {kMsgTapeAToF, 5, 1, 0, "a-f (6)"},
                                       {kMsgTapeAToG, 6, 1, 0, "a-g (7)"},       {kMsgTapeAToH, 7, 1, 0, "a-h (8)"}};
constinit NamingListLine tapeTypeLine;

// The tape-number line: one line per tape type (File function 32). Type 0
// offers one empty item and is disabled; type n offers "a" to the
// (n+1)-th letter.
constexpr int32_t kTapeTypes = 8;
// One table for seven lists: each type shows only the first part of it through its count, so type
// 2 with 3 items offers a, b and c. The letters must therefore stay in order from a.
constinit RadioItem tapeLetterItems[kTapeTypes] = {{kMsgTapeLetterA, 0, 1, 0, "a"}, {kMsgTapeLetterB, 1, 1, 0, "b"},
                                                   {kMsgTapeLetterC, 2, 1, 0, "c"}, {kMsgTapeLetterD, 3, 1, 0, "d"},
                                                   {kMsgTapeLetterE, 4, 1, 0, "e"}, {kMsgTapeLetterF, 5, 1, 0, "f"},
                                                   {kMsgTapeLetterG, 6, 1, 0, "g"}, {kMsgTapeLetterH, 7, 1, 0, "h"}};
constinit RadioItem tapeNoneItems[] = {{0, 0, 1, 0, ""}};
// One setter, and one getter that fills both reading places. The tape-letter lists carry
// kNamingNoKey, so without this access they would have no setting to read or write.
constexpr ItemValueAccess kTapeLetterAccess{SetTapeLetter, GetFileListTapeNumber, GetFileListTapeNumber};
constinit NamingListLine tapeLetterLines[kTapeTypes];
constinit TControl* tapeLetterChoices[kTapeTypes] = {};
constinit uint8_t tapeLetterSelection = 0;
// Follows the setting that tapeTypeLine edits. When the user chooses type 3, the switcher shows
// tapeLetterChoices[3], whose list runs from a to d. BuildFileNameSetupDialog fills the choices,
// and their index must equal the type's value.
constinit SwitchRecord tapeLetterSwitchRecord{tapeLetterChoices, &tapeLetterSelection,
                                              NamingKey(kAreaFile, FileFunction::SubNumberRange), nullptr};
constinit ScreenObject<TSwitcher> tapeLetterSwitch;

constinit char composedNameText[kNamingPathBytes] = {};
constinit TextBoxDescriptor composedNameRecord{kTypeText,
                                               0x14, PackPoint(20, 517), PackPoint(560, 542), kNamingPathBytes,
                                               composedNameText, NamingKey(kAreaFile, FileFunction::FileName), nullptr,
                                               0, nullptr, nullptr, nullptr};
constinit ScreenObject<TLineTextBox> composedName;

constinit WindowDescriptor nameSetupWindowRecord{{40, 30, 620, 590}};
constinit ScreenObject<TWindow> nameSetupWindow;
constinit TView* const nameSetupControls[] = {
    &itemLines[0].field,  &itemLines[1].field, &itemLines[2].field, &itemLines[3].field,
    &itemLines[4].field,  &itemLines[5].field, &itemLines[6].field, &itemLines[7].field,
    &itemLines[8].field,  &itemLines[9].field, &separatorLine.field, &commentSetupLine,
    &labelSetupLine,      &nameIdLine.field,   &tapeTypeLine.field, &tapeLetterSwitch,
    &composedName};
constinit TView* const nameSetupStatics[] = {
    &nameHeadings[0],      &itemIcons[0],         &itemIcons[1],         &itemIcons[2],         &itemIcons[3],
    &itemIcons[4],         &itemIcons[5],         &itemIcons[6],         &itemIcons[7],         &itemIcons[8],
    &itemIcons[9],         &nameLabels[0],        &nameLabels[1],        &nameHeadings[1],      &nameLabels[2],
    &nameLabels[3],        &nameHeadings[2],      &itemLines[0].place,   &itemLines[1].place,   &itemLines[2].place,
    &itemLines[3].place,   &itemLines[4].place,   &itemLines[5].place,   &itemLines[6].place,   &itemLines[7].place,
    &itemLines[8].place,   &itemLines[9].place,   &separatorLine.place,  &nameIdLine.place,     &tapeTypeLine.place};
constinit uint8_t nameSetupFocus = 0;
constinit uint8_t nameSetupPage = 0;
constinit DialogPage nameSetupPageRecord{std::size(nameSetupControls), nameSetupControls, std::size(nameSetupStatics),
                                         nameSetupStatics, nullptr, &nameSetupFocus, &gScreenSharedZeroByte, 0,
                                         nullptr, 0, 0, 0};
constinit DialogDescriptor nameSetupRecord =
    ScreenOnePageDialog(kMsgFileNameSetup3340, 40, 30, 620, 590, &nameSetupPageRecord, &nameSetupPage);

void BuildFileNameSetupDialog()
{
    TWindow* const window = &nameSetupWindow;
    BuildLabels(nameHeadings, nameHeadingRecords, window);
    // These four are plain TStaticText, not the line type that BuildLabels accepts, so they need a
    // loop of their own.
    for (size_t label = 0; label < nameLabels.size(); ++label) {
        nameLabels[label].Build(&nameLabelRecords[label], window);
    }
    for (int32_t item = 0; item < kNameItemCount; ++item) {
        const NamingItemPlace& place = kNameItemPlaces[item];
        itemIcons[static_cast<size_t>(item)].Build(&itemIconRecords[static_cast<size_t>(item)], window);
        // The list starts with a count of 0 because countCallback supplies it when the table is
        // rebuilt. All ten lists carry the same NameItem key; the label selector adds the index,
        // so item 4 works with index 3 from GetIndex3. Without it they would all edit the first
        // item.
        RadioButtonDescriptor list = ScreenLineList(0, itemTables[item], NamingKey(kAreaFile, FileFunction::NameItem));
        list.countCallback = item == 0 ? ListFirstFileNameElements : ListFileNameElements;
        list.labelSelector = &kNameItemIndexes[item];
        BuildListLine(itemLines[item], list, nullptr, &itemListWindows[item],
                      NamingField(place.iconRight, place.top, place.iconRight + 200), window);
    }
    BuildListLine(separatorLine, ScreenLineList(4, separatorItems, NamingKey(kAreaFile, FileFunction::NameSeparator)),
                  nullptr, nullptr, NamingField(360, 237, 560), window);
    commentSetupLine.Build(&commentSetupLineRecord, window);
    labelSetupLine.Build(&labelSetupLineRecord, window);
    BuildIdLine(nameIdLine, NamingKey(kAreaFile, FileFunction::SaveId), 360, 352, 560, window);
    BuildListLine(tapeTypeLine,
                  ScreenLineList(kTapeTypes, tapeTypeItems, NamingKey(kAreaFile, FileFunction::SubNumberRange)),
                  nullptr, nullptr, NamingField(360, 418, 560), window);
    // All eight lines occupy the same rectangle, 360 to 560 at top 451, since the switcher shows
    // one of them at a time. Type 1 gets a count of 2, type 7 a count of 8, which uses the whole
    // letter table.
    for (int32_t type = 0; type < kTapeTypes; ++type) {
        const bool none = type == 0;
        PopUpDescriptor field = NamingField(360, 451, 560);
        if (none) {
            // The descriptor is a fresh local in each pass and BuildListLine copies it, so
            // clearing the mask affects type 0 alone.
            field.common.eventMask = 0;
        }
        BuildListLine(tapeLetterLines[type],
                      ScreenLineList(static_cast<uint8_t>(none ? 1 : type + 1), none ? tapeNoneItems : tapeLetterItems,
                                     kNamingNoKey),
                      &kTapeLetterAccess, nullptr, field, window);
        tapeLetterChoices[type] = &tapeLetterLines[type].field;
    }
    // Comes after the loop, which has put a field in each place of tapeLetterChoices; an empty
    // place would leave the switcher a null control for that type.
    tapeLetterSwitch.Build(&tapeLetterSwitchRecord, window);
    composedName.Build(&composedNameRecord, window, 0, kTextBoxAlignDefault, 0);
    nameSetupWindow.Build(&nameSetupWindowRecord);
    FileNameSetupDialog.Build(&nameSetupRecord, GetScreenOwner());
}

} // namespace file_naming_decl

// ======== FileNameBasicSetupDialog and ProbeFileNameDialog ========
namespace file_naming_decl {

// The short file-name dialog: name configuration, ID No., comment and the
// resulting name, on four functions of one area.
struct ShortNamingDialog {
    // Everything a dialog needs is a member, so two instances share no text, focus or record. The
    // records are filled at run time because area and functions differ, and many of them point to
    // other members, so an instance must keep its address after BuildShortNamingDialog.
    std::array<StaticTextDescriptor, 4> labelRecords{};
    std::array<ScreenObject<TLineStaticText>, 4> labels;
    NamingListLine configuration;
    NamingNumberLine id;
    NamingTextLine comment;
    char nameText[kNamingPathBytes] = {};
    TextBoxDescriptor nameRecord{};
    ScreenObject<TLineTextBox> name;
    WindowDescriptor windowRecord{{120, 90, 540, 310}};
    ScreenObject<TWindow> window;
    TView* controls[4]{};
    TView* statics[6]{};
    uint8_t focus = 0;
    uint8_t page = 0;
    DialogPage pageRecord{};
    DialogDescriptor record{};
};

struct ShortNamingFunctions {
    // Function numbers within one area. The comment is not among them because its key is a
    // template argument and arrives as a NamingTextBinding; the caller has to choose one from the
    // same area, or the dialog would mix settings of two.
    int32_t area;
    int32_t configuration;
    int32_t id;
    int32_t name;
};

// Puts the same rows on whichever settings the arguments name. It first builds the widgets, then
// fills the control and static tables, then makes the page and dialog records that point to those
// tables, and builds the view last. The rows are 33 pixels apart, at 40, 73, 106 and 139, and the
// composed name follows below at 172.
void BuildShortNamingDialog(ShortNamingDialog& dialog, const ShortNamingFunctions& functions,
                            const NamingTextBinding& comment, ScreenObject<TKeyboardCluster>& keyboard,
                            ScreenObject<TDialogView>& view)
{
    TWindow* const window = &dialog.window;
    dialog.labelRecords = {ScreenText(20, 40, 180, 65, kMsgNameConfiguration),
                           ScreenText(20, 73, 180, 98, kMsgIdNo), ScreenText(20, 106, 180, 131, kMsgComment),
                           ScreenText(20, 139, 116, 164, kMsgFileName)};
    BuildLabels(dialog.labels, dialog.labelRecords, window);
    BuildListLine(dialog.configuration,
                  ScreenLineList(4, namingConfigurationItems, NamingKey(functions.area, functions.configuration)),
                  nullptr, nullptr, NamingField(180, 40, 400), window);
    BuildIdLine(dialog.id, NamingKey(functions.area, functions.id), 180, 73, 400, window);
    BuildTextLine(dialog.comment, comment, kCommentTextBytes, 180, 106, 400, keyboard, window);
    dialog.nameRecord = TextBoxDescriptor{kTypeText, 0x14, PackPoint(20, 172), PackPoint(400, 197),
                                          kNamingPathBytes, dialog.nameText, NamingKey(functions.area, functions.name),
                                          nullptr, 0, nullptr, nullptr, nullptr};
    dialog.name.Build(&dialog.nameRecord, window, 0, kTextBoxAlignDefault, 0);
    dialog.window.Build(&dialog.windowRecord);
    dialog.controls[0] = &dialog.configuration.field;
    dialog.controls[1] = &dialog.id.field;
    dialog.controls[2] = &dialog.comment.field;
    dialog.controls[3] = &dialog.name;
    // Four labels and two places make up the six statics. The comment line adds none, because a
    // text line pops a keyboard and has no place text.
    dialog.statics[0] = &dialog.labels[0];
    dialog.statics[1] = &dialog.labels[1];
    dialog.statics[2] = &dialog.labels[2];
    dialog.statics[3] = &dialog.labels[3];
    dialog.statics[4] = &dialog.configuration.place;
    dialog.statics[5] = &dialog.id.place;
    dialog.pageRecord = DialogPage{static_cast<uint32_t>(std::size(dialog.controls)), dialog.controls,
                                   static_cast<uint32_t>(std::size(dialog.statics)),
                                   dialog.statics, nullptr, &dialog.focus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
    dialog.record = ScreenOnePageDialog(kMsgFileNameSetup3340, 120, 90, 540, 310, &dialog.pageRecord, &dialog.page);
    view.Build(&dialog.record, GetScreenOwner());
}

constinit ShortNamingDialog basicNaming;
constinit ScreenObject<TKeyboardCluster> basicCommentKeyboard;
constinit ShortNamingDialog probeNaming;

} // namespace file_naming_decl

// ======== CommentSetupDialog ========
namespace file_naming_decl {

template <size_t... Index>
constexpr std::array<NamingTextBinding, kNameItemCount> MakeCommentBindings(std::index_sequence<Index...>)
{
    // A loop can't do this: the index is a template argument, so each of the ten bindings comes
    // from its own NamingGramText type. The expansion puts the binding of index n at place n,
    // which lets the run-time loop in BuildCommentSetupDialog pick it by number. The last
    // argument, true, selects the checked table.
    return {NamingBinding<kAreaFile, FileFunction::Comment, static_cast<int32_t>(Index), true>()...};
}
constexpr std::array<NamingTextBinding, kNameItemCount> kCommentBindings =
    MakeCommentBindings(std::make_index_sequence<kNameItemCount>());

template <size_t... Index>
constexpr std::array<StaticTextDescriptor, kNameItemCount> MakeCommentLabels(std::index_sequence<Index...>)
{
    // Row n begins at 40 + 33n: the tenth label, index 9, runs from 337 to 362 in a window 390
    // high. BuildCommentSetupDialog repeats this formula for the fields, so both must change
    // together. The caption is kMsgComment1 plus the index, so the ten comment messages need
    // consecutive numbers.
    return {ScreenText(20, static_cast<int16_t>(40 + 33 * Index), 200, static_cast<int16_t>(65 + 33 * Index),
                       kMsgComment1 + static_cast<uint32_t>(Index))...};
}
constinit std::array<StaticTextDescriptor, kNameItemCount> commentLabelRecords =
    MakeCommentLabels(std::make_index_sequence<kNameItemCount>());
constinit std::array<ScreenObject<TLineStaticText>, kNameItemCount> commentLabels;
constinit NamingTextLine commentLines[kNameItemCount];
// Each keyboard is tied to one box when it is built, so every comment line needs its own, though
// all are built from the same descriptor and sub-views.
constinit ScreenObject<TKeyboardCluster> commentKeyboards[kNameItemCount];

constinit WindowDescriptor commentWindowRecord{{80, 30, 620, 420}};
constinit ScreenObject<TWindow> commentWindow;
constinit TView* const commentControls[] = {
    &commentLines[0].field, &commentLines[1].field, &commentLines[2].field, &commentLines[3].field,
    &commentLines[4].field, &commentLines[5].field, &commentLines[6].field, &commentLines[7].field,
    &commentLines[8].field, &commentLines[9].field};
constinit TView* const commentStatics[] = {&commentLabels[0], &commentLabels[1], &commentLabels[2], &commentLabels[3],
                                           &commentLabels[4], &commentLabels[5], &commentLabels[6], &commentLabels[7],
                                           &commentLabels[8], &commentLabels[9]};
constinit uint8_t commentFocus = 0;
constinit uint8_t commentPage = 0;
constinit DialogPage commentPageRecord{std::size(commentControls), commentControls, std::size(commentStatics),
                                       commentStatics, nullptr, &commentFocus, &gScreenSharedZeroByte, 0, nullptr, 0,
                                       0, 0};
constinit DialogDescriptor commentRecord =
    ScreenOnePageDialog(kMsgCommentSetup, 80, 30, 620, 420, &commentPageRecord, &commentPage);

void BuildCommentSetupDialog()
{
    TWindow* const window = &commentWindow;
    BuildLabels(commentLabels, commentLabelRecords, window);
    for (int32_t comment = 0; comment < kNameItemCount; ++comment) {
        BuildTextLine(commentLines[comment], kCommentBindings[static_cast<size_t>(comment)], kCommentTextBytes, 200,
                      40 + 33 * comment, 520, commentKeyboards[comment], window);
    }
    commentWindow.Build(&commentWindowRecord);
    CommentSetupDialog.Build(&commentRecord, GetScreenOwner());
}

} // namespace file_naming_decl

// ======== LabelSetupDialog, LabelQuickSetupDialog, LabelDefaultKeys ========
namespace file_naming_decl {

// The label texts: "Label" (9, not checked: its texts are no file-name
// items) and the items of the file name, which are checked.
constexpr int32_t kLabelTexts = 8;
// The member row is the place on screen, not the index in the table: rows 5 and 9 belong to lists,
// so Cable Code is entry 5 but row 6 and begins at y 238.
struct LabelTextRow {
    int32_t row;
    uint32_t label;
    NamingTextBinding binding;
};
constexpr LabelTextRow kLabelTextRows[kLabelTexts] = {
    {0, kMsgLabel, NamingBinding<kAreaLabel, LabelFunction::Label, 0, false>()},
    {1, kMsgCompanyName, NamingBinding<kAreaLabel, LabelFunction::Company, 0, true>()},
    {2, kMsgName, NamingBinding<kAreaLabel, LabelFunction::Operator, 0, true>()},
    {3, kMsgCableId, NamingBinding<kAreaLabel, LabelFunction::CableId, 0, true>()},
    {4, kMsgFiberId, NamingBinding<kAreaLabel, LabelFunction::FiberId, 0, true>()},
    {6, kMsgCableCode, NamingBinding<kAreaLabel, LabelFunction::CableCode, 0, true>()},
    {7, kMsgOriginatingLocA, NamingBinding<kAreaLabel, LabelFunction::OriginatingLocation, 0, true>()},
    {8, kMsgTerminatingLocB, NamingBinding<kAreaLabel, LabelFunction::TerminatingLocation, 0, true>()}};
// The rows left free by kLabelTextRows. Eight texts and these two lists fill rows 0 to 9, each
// once; a row number used twice would put two lines on top of each other.
constexpr int32_t kLabelFiberTypeRow = 5;
constexpr int32_t kLabelDataFlagRow = 9;
constexpr int32_t kLabelRows = 10;

constexpr int16_t LabelRowTop(int32_t row)
{
    return static_cast<int16_t>(40 + 33 * row);
}
template <size_t... Row>
constexpr std::array<StaticTextDescriptor, kLabelRows> MakeLabelRowLabels(std::index_sequence<Row...>)
{
    // Captions by row, with those of the two lists in their places. A text moved to another row in
    // kLabelTextRows has to move here too.
    constexpr uint32_t kIds[kLabelRows] = {kMsgLabel,           kMsgCompanyName,    kMsgName,      kMsgCableId,
                                           kMsgFiberId,         kMsgFiberType,      kMsgCableCode, kMsgOriginatingLocA,
                                           kMsgTerminatingLocB, kMsgCurrentDataFlag};
    return {ScreenText(20, LabelRowTop(Row), 200, static_cast<int16_t>(LabelRowTop(Row) + kNamingLineHeight),
                       kIds[Row])...};
}
constinit std::array<StaticTextDescriptor, kLabelRows> labelRowRecords =
    MakeLabelRowLabels(std::make_index_sequence<kLabelRows>());
constinit std::array<ScreenObject<TLineStaticText>, kLabelRows> labelRowLabels;
constinit NamingTextLine labelTextLines[kLabelTexts];
constinit ScreenObject<TKeyboardCluster> labelKeyboards[kLabelTexts];
constinit NamingListLine labelFiberTypeLine;
constinit NamingListLine labelDataFlagLine;

constinit WindowDescriptor labelWindowRecord{{80, 30, 620, 410}};
constinit ScreenObject<TWindow> labelWindow;
constinit TView* const labelControls[] = {
    &labelTextLines[0].field, &labelTextLines[1].field, &labelTextLines[2].field, &labelTextLines[3].field,
    &labelTextLines[4].field, &labelFiberTypeLine.field, &labelTextLines[5].field, &labelTextLines[6].field,
    &labelTextLines[7].field, &labelDataFlagLine.field};
constinit TView* const labelStatics[] = {
    &labelRowLabels[0], &labelRowLabels[1], &labelRowLabels[2], &labelRowLabels[3],       &labelRowLabels[4],
    &labelRowLabels[5], &labelRowLabels[6], &labelRowLabels[7], &labelRowLabels[8],       &labelRowLabels[9],
    &labelFiberTypeLine.place, &labelDataFlagLine.place};
constinit uint8_t labelFocus = 0;
constinit uint8_t labelPage = 0;
constinit DialogPage labelPageRecord{std::size(labelControls), labelControls, std::size(labelStatics), labelStatics,
                                     nullptr, &labelFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor labelRecord =
    ScreenOnePageDialog(kMsgLabelSetup, 80, 30, 620, 410, &labelPageRecord, &labelPage);

void BuildLabelSetupDialog()
{
    TWindow* const window = &labelWindow;
    BuildLabels(labelRowLabels, labelRowRecords, window);
    for (int32_t text = 0; text < kLabelTexts; ++text) {
        const LabelTextRow& row = kLabelTextRows[text];
        BuildTextLine(labelTextLines[text], row.binding, kLabelTextBytes, 200, LabelRowTop(row.row), 520,
                      labelKeyboards[text], window);
    }
    // Fiber type and data flag are the same settings that LabelQuickSetupDialog edits, as are six
    // of the texts, so the two dialogs are two views of one set of values.
    BuildListLine(labelFiberTypeLine,
                  ScreenLineList(7, namingFiberTypeItems.data(), NamingKey(kAreaLabel, LabelFunction::FiberType)),
                  nullptr, nullptr, NamingField(200, LabelRowTop(kLabelFiberTypeRow), 520), window);
    BuildListLine(labelDataFlagLine,
                  ScreenLineList(4, namingDataFlagItems.data(), NamingKey(kAreaLabel, LabelFunction::CurrentDataFlag)),
                  nullptr, nullptr, NamingField(200, LabelRowTop(kLabelDataFlagRow), 520), window);
    labelWindow.Build(&labelWindowRecord);
    LabelSetupDialog.Build(&labelRecord, GetScreenOwner());
}

// The quick dialog: its six texts are the file-name items of the labels
// (37-byte boxes, checked like those of LabelSetupDialog).
constexpr int32_t kQuickTexts = 6;
constexpr int32_t kQuickRows = 8;
constexpr NamingTextBinding kQuickBindings[kQuickTexts] = {
        NamingBinding<kAreaLabel, LabelFunction::Operator, 0, true>(),
        NamingBinding<kAreaLabel, LabelFunction::CableId, 0, true>(),
        NamingBinding<kAreaLabel, LabelFunction::FiberId, 0, true>(),
        NamingBinding<kAreaLabel, LabelFunction::CableCode, 0, true>(),
        NamingBinding<kAreaLabel, LabelFunction::OriginatingLocation, 0, true>(),
        NamingBinding<kAreaLabel, LabelFunction::TerminatingLocation, 0, true>()};
// Rows top to bottom: Name, Cable ID, Fiber ID, Fiber Type, Cable Code,
// Originating, Terminating, Current Data Flag.
constexpr uint32_t kQuickRowLabels[kQuickRows] = {kMsgName, kMsgCableId, kMsgFiberId, kMsgFiberType, kMsgCableCode,
                                                  kMsgOriginatingLocA, kMsgTerminatingLocB, kMsgCurrentDataFlag};
// Maps text to row, leaving out 3 and 7, which belong to the fiber type and the data flag: text 3,
// Cable Code, goes to row 4. The order must follow kQuickBindings and kQuickKeyboardRoles, which
// use the same text index.
constexpr int32_t kQuickTextRows[kQuickTexts] = {0, 1, 2, 4, 5, 6};
constexpr int32_t kQuickFiberTypeRow = 3;
constexpr int32_t kQuickDataFlagRow = 7;
constexpr MenuViewRole kQuickKeyboardRoles[kQuickTexts] = {
    MenuViewRole::LabelKeyboard1, MenuViewRole::LabelKeyboard2, MenuViewRole::LabelKeyboard3,
    MenuViewRole::LabelKeyboard4, MenuViewRole::LabelKeyboard5, MenuViewRole::LabelKeyboard6};

template <size_t... Row>
constexpr std::array<StaticTextDescriptor, kQuickRows> MakeQuickLabels(std::index_sequence<Row...>)
{
    // The rectangle is a placeholder for all eight labels; LayOutQuickRow gives each its real one
    // after the build.
    return {ScreenText(0, 0, 10, 10, kQuickRowLabels[Row])...};
}
constinit std::array<StaticTextDescriptor, kQuickRows> quickLabelRecords =
    MakeQuickLabels(std::make_index_sequence<kQuickRows>());
constinit std::array<ScreenObject<TLineStaticText>, kQuickRows> quickLabels;
constinit NamingTextLine quickTextLines[kQuickTexts];
constinit ScreenObject<TKeyboardCluster> quickKeyboards[kQuickTexts];
// Stands in the dialog directly, without a field that pops it, so LayOutQuickRow writes the
// position into this very record. The count of 4 must match namingQuickFiberTypeItems.
constinit RadioButtonDescriptor quickFiberTypeRecord{
        {kTypeStepRadio, 0, 0x100, 2, kRuntimeRectTopLeft, kRuntimeRectBottomRight},
        4, {0, 0, 0}, namingQuickFiberTypeItems, NamingKey(kAreaLabel, LabelFunction::FiberType), 0, 0, 0, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TStepRadioButton> quickFiberType;
constinit NamingListLine quickDataFlagLine;

// The dialog lays its rows out: labels at x 20-200, lines at 200-500, one
// row every 32 pixels from y 36.
constexpr int32_t kQuickFirstTop = 36;
constexpr int32_t kQuickPitch = 32;
constexpr int32_t QuickRowTop(int32_t row)
{
    return kQuickFirstTop + kQuickPitch * row;
}
// Writes the row's place into the label and the line's own record (a
// line's SetRect would also move the keyboard that it pops, which all text
// lines share).
void LayOutQuickRow(TStaticText& label, WidgetDescriptor& line, int32_t row)
{
    // Must run after the label and the line have been built. The label has to exist for SetRect,
    // and BuildTextLine and BuildListLine assign the whole field record, which would wipe out a
    // position written earlier. Row 3 becomes 132 to 157.
    const int32_t top = QuickRowTop(row);
    const int32_t bottom = top + kNamingLineHeight;
    label.SetRect(PackPoint(20, top), PackPoint(200, bottom));
    line.topLeft = PackPoint(200, top);
    line.bottomRight = PackPoint(500, bottom);
}

constinit WindowDescriptor quickWindowRecord{{0, 180, 527, 479}};
constinit ScreenObject<TWindow> quickWindow;
constinit TView* const quickControls[] = {&quickTextLines[0].field, &quickTextLines[1].field, &quickTextLines[2].field,
                                          &quickFiberType,          &quickTextLines[3].field, &quickTextLines[4].field,
                                          &quickTextLines[5].field, &quickDataFlagLine.field};
constinit TView* const quickStatics[] = {&quickLabels[0], &quickLabels[1], &quickLabels[2], &quickLabels[3],
                                         &quickLabels[4], &quickLabels[5], &quickLabels[6], &quickLabels[7],
                                         &quickDataFlagLine.place};
constinit uint8_t quickFocus = 0;
constinit uint8_t quickPage = 0;
constinit DialogPage quickPageRecord{std::size(quickControls), quickControls, std::size(quickStatics), quickStatics,
                                     nullptr, &quickFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor quickRecord =
    ScreenOnePageDialog(kMsgLabelSetup, 0, 180, 527, 479, &quickPageRecord, &quickPage);

void BuildLabelQuickSetupDialog()
{
    TWindow* const window = &quickWindow;
    BuildLabels(quickLabels, quickLabelRecords, window);
    for (int32_t text = 0; text < kQuickTexts; ++text) {
        // The 0, 0 and 10 are only placeholders, replaced by the LayOutQuickRow call that follows.
        BuildTextLine(quickTextLines[text], kQuickBindings[text], kLabelTextBytes, 0, 0, 10, quickKeyboards[text],
                      window);
        LayOutQuickRow(quickLabels[static_cast<size_t>(kQuickTextRows[text])].Get(),
                       quickTextLines[text].fieldRecord.common, kQuickTextRows[text]);
        // The role and the text share an index, so LabelKeyboard4 is the keyboard of text 3, Cable
        // Code.
        RegisterMenuView(kQuickKeyboardRoles[text], &quickKeyboards[text]);
    }
    quickFiberType.Build(&quickFiberTypeRecord, nullptr, window);
    LayOutQuickRow(quickLabels[kQuickFiberTypeRow].Get(), quickFiberTypeRecord.common, kQuickFiberTypeRow);
    BuildListLine(quickDataFlagLine,
                  ScreenLineList(4, namingDataFlagItems.data(), NamingKey(kAreaLabel, LabelFunction::CurrentDataFlag)),
                  nullptr, nullptr, NamingField(0, 0, 10), window);
    LayOutQuickRow(quickLabels[kQuickDataFlagRow].Get(), quickDataFlagLine.fieldRecord.common, kQuickDataFlagRow);
    quickWindow.Build(&quickWindowRecord);
    LabelQuickSetupDialog.Build(&quickRecord, GetScreenOwner());
}

// A one-page menu of four empty keys and one key at position 5, showing a
// sub-view beside the keys.
struct NamingFifthKeyMenu {
    // The records form a chain inside the struct: record points to groups, groups to page, page to
    // keys. A built menu must therefore stay where it is, and both instances are static objects.
    PlaceholderDescriptor emptyRecords[4] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3),
                                             ScreenEmptyKey(4)};
    std::array<ScreenObject<TNothingCntl>, 4> emptyKeys;
    ButtonDescriptor keyRecord{};
    ScreenObject<TActionButton> key;
    TControl* keys[5]{};
    ClusterControlList page{};
    ClusterControlList* groups[1]{};
    uint8_t pageCount = 1;
    ClusterDescriptor record{};
};

// Builds the chain from its end: keys first, then the page that lists them, the group and the
// record, and finally the cluster. The key descriptor is copied into the menu, so a temporary will
// do, but it must already name position 5, since nothing here changes it.
void BuildFifthKeyMenu(NamingFifthKeyMenu& menu, uint32_t caption, const ButtonDescriptor& key,
                       ScreenObject<TCluster2>& cluster, const SubViewSwitch* subViews)
{
    for (size_t empty = 0; empty < menu.emptyKeys.size(); ++empty) {
        menu.emptyKeys[empty].Build(&menu.emptyRecords[empty]);
        menu.keys[empty] = &menu.emptyKeys[empty];
    }
    menu.keyRecord = key;
    menu.key.Build(&menu.keyRecord, 0, GetScreenOwner());
    menu.keys[4] = &menu.key;
    menu.page = ScreenKeyPage(caption, menu.keys, kClusterOptions);
    menu.groups[0] = &menu.page;
    menu.record = ClusterDescriptor{&gScreenSharedZeroByte, &gScreenSharedZeroByte, menu.groups, nullptr, 1,
                                    &menu.pageCount};
    cluster.Build(&menu.record, subViews);
}

// LabelDefaultKeys: "Default" runs Label function 11.
constinit NamingFifthKeyMenu labelDefaultMenu;
constinit TView* labelQuickViews[] = {&LabelQuickSetupDialog};
// The view beside the keys is fixed: with one entry, no selector and an index that stays 0, it is
// always the quick label dialog.
constinit SubViewSwitch labelQuickSwitch{&gScreenSharedZeroByte, labelQuickViews, nullptr, 1};

} // namespace file_naming_decl

// ======== FileNameSaveKeys ========
namespace file_naming_decl {

constinit NamingFifthKeyMenu nameSaveMenu;
// A writable byte of its own, where the fixed menus use gScreenSharedZeroByte, because the
// selector makes the index change: 0 shows the full dialog, 1 the short one. The order of
// nameSaveDialogs is tied to the selector's result.
constinit uint8_t nameSaveDialogIndex = 0;
constinit TView* nameSaveDialogs[] = {&FileNameSetupDialog, &FileNameBasicSetupDialog};
// The short dialog in instrument functions 0 and 5.
constinit SubViewSwitch nameSaveSwitch{&nameSaveDialogIndex, nameSaveDialogs, SelectMeasurementMenuList, 2};

} // namespace file_naming_decl

// ======== ProbeFileKeys ========
namespace file_naming_decl {

// The stored values are 6 for BMP and 8 for JPG, so the row number can't be used in place of the
// value.
constinit RadioItem probeTypeItems[] = {{kMsgBmp, 6, 1, 0, "BMP"}, {kMsgJpg, 8, 1, 0, "JPG"}};
constinit RadioItem probeDriveItems[] = {
    {kMsgIntMemory, 0, 1, 0, "Int.Memory"}, {kMsgSdCard, 1, 1, 0, "SD Card"}, {kMsgUsbMemory1, 2, 1, 0, "USB Memory 1"},
    {kMsgUsbMemory2, 3, 1, 0, "USB Memory 2"}};
// A list the key opens at its place.
constexpr RadioButtonDescriptor ProbeKeyList(RadioItem* items, uint8_t count, int32_t function, int32_t key)
{
    // The soft key's own bit is added to the list's event mask, so the list also reacts to the key
    // that opened it. The position must therefore be the one given to ScreenPopUpKey for the same
    // list: 2 for the file type, 3 for the drive.
    return RadioButtonDescriptor{{kTypeTouchPoppedRotary, 0, 0xF00 | SoftKeyBit(key), 0x2205, kRuntimeRectTopLeft,
                                  kRuntimeRectBottomRight},
                                 count, {0, 0, 0}, items, NamingKey(kAreaFiberScope, function), 0, 0, 0, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr};
}
constinit RadioButtonDescriptor probeTypeListRecord =
        ProbeKeyList(probeTypeItems, 2, FiberScopeFunction::ImageFileType, 2);
constinit RadioButtonDescriptor probeDriveListRecord =
        ProbeKeyList(probeDriveItems, 4, FiberScopeFunction::SaveDrive, 3);
constinit ScreenObject<TTouchPoppedRotaryRB> probeTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> probeDriveList;
constinit TView* const probeTypeViews[] = {&probeTypeList};
constinit TView* const probeDriveViews[] = {&probeDriveList};
constinit TView* const probeNameViews[] = {&ProbeFileNameDialog};
constinit PopUpDescriptor probeTypeKeyRecord = ScreenPopUpKey(kMsgFileType, 2, probeTypeViews);
constinit PopUpDescriptor probeDriveKeyRecord = ScreenPopUpKey(kMsgDrive, 3, probeDriveViews);
constinit PopUpDescriptor probeNameKeyRecord = ScreenPopUpKey(kMsgFileNameSetup, 4, probeNameViews);
constinit ScreenObject<TPopUp> probeTypeKey;
constinit ScreenObject<TPopUp> probeDriveKey;
constinit ScreenObject<TPopUp> probeNameKey;
constinit PlaceholderDescriptor probeEmptyKeyRecord = ScreenEmptyKey(1);
constinit ScreenObject<TNothingCntl> probeEmptyKey;
// A key's place here, counted from 1, must agree with the position in its record. ProbeSaveKey
// fills position 5; BuildProbeFileKeys doesn't build it and needs only its address.
constinit TControl* const probeKeyArray[] = {&probeEmptyKey, &probeTypeKey, &probeDriveKey, &probeNameKey,
                                             &ProbeSaveKey};
constinit ClusterControlList probeFilePage{0,       kMsgFile, kClusterArrowKeyMask, kClusterOptions,
                                           kSoftKeyColumnTopLeft,   kSoftKeyColumnBottomRight, 5, probeKeyArray,
                                           {0, 0},  0,              0,                       &gScreenSharedZeroByte,
                                           nullptr, nullptr,        nullptr,                 0};
constinit ClusterControlList* probeFileGroups[] = {&probeFilePage};
constinit uint8_t probeFilePageCount = 1;
constinit ClusterDescriptor probeFileRecord{&gScreenSharedZeroByte, &gScreenSharedZeroByte, probeFileGroups, nullptr,
                                           1, &probeFilePageCount};
// Empty at first because the file screen's dialog is obtained by a call at run time.
// BuildProbeFileKeys fills it in before it builds the cluster, so the menu doesn't start with a
// null sub-view.
constinit TView* probeFileDialogViews[1] = {};
constinit SubViewSwitch probeFileDialogSwitch{&gScreenSharedZeroByte, probeFileDialogViews, nullptr, 1};

// Lists and keys get the screen owner as parent, since this menu has no dialog window of its own.
// The keys' view arrays already hold the addresses of the lists and of ProbeFileNameDialog, so
// only the sub-view is left to be set here.
void BuildProbeFileKeys()
{
    TWindow* const owner = GetScreenOwner();
    probeTypeList.Build(&probeTypeListRecord, nullptr, nullptr, owner);
    probeDriveList.Build(&probeDriveListRecord, nullptr, nullptr, owner);
    probeEmptyKey.Build(&probeEmptyKeyRecord);
    probeTypeKey.Build(&probeTypeKeyRecord, owner);
    probeDriveKey.Build(&probeDriveKeyRecord, owner);
    probeNameKey.Build(&probeNameKeyRecord, owner);
    probeFileDialogViews[0] = GetFileScreenDialog(1);
    ProbeFileKeys.Build(&probeFileRecord, &probeFileDialogSwitch);
}

} // namespace file_naming_decl

// ======== TraceReportSetupDialog ========
namespace file_naming_decl {

// Passed as a template argument to the labels and checks and as a normal one to the surface field,
// so the whole block moves together when it changes.
constexpr int32_t kTraceReportFirstRow = 50;
constinit std::array<StaticTextDescriptor, kReportSectionLines> traceReportLabelRecords =
    MakeReportSectionLabels<kTraceReportFirstRow>();
constinit std::array<CheckButtonDescriptor, kReportSectionChecks> traceReportCheckRecords =
    MakeReportSectionChecks<kTraceReportFirstRow>();
constinit std::array<ScreenObject<TLineStaticText>, kReportSectionLines> traceReportLabels;
constinit std::array<ScreenObject<TLineCheckButton>, kReportSectionChecks> traceReportChecks;
constinit RadioItem traceReportSurfaceItems[] = {
    {kMsgOff, 0, 1, 0, "Off"}, {kMsgManual, 1, 1, 0, "Manual"}, {kMsgAuto, 2, 1, 0, "Auto"}};
constinit NamingListLine traceReportSurface;
constinit TView* const traceReportNameViews[] = {&FileNameSetupDialog};
constinit PopUpDescriptor traceReportNameRecord =
    NamingDialogLine(kMsgFileNameSetup3340, 20, 417, 380, 442, traceReportNameViews);
constinit ScreenObject<TPopUp> traceReportName;
// Begins at 402, right of the file-name line, which ends at 380, and leaves 20 pixels to the edge
// of a window 660 wide.
constinit StaticTextDescriptor traceReportPreviewRecord = ScreenText(402, 50, 640, 437, 0);
constinit ScreenObject<TPdfReportPreview> traceReportPreview;

constinit WindowDescriptor traceReportWindowRecord{{30, 30, 690, 490}};
constinit ScreenObject<TWindow> traceReportWindow;
// The surface line comes third, between checks 1 and 2. Ten checks and this list match the eleven
// labels below.
constinit TView* const traceReportControls[] = {
    &traceReportChecks[0], &traceReportChecks[1], &traceReportSurface.field, &traceReportChecks[2],
    &traceReportChecks[3], &traceReportChecks[4], &traceReportChecks[5],     &traceReportChecks[6],
    &traceReportChecks[7], &traceReportChecks[8], &traceReportChecks[9],     &traceReportName};
constinit TView* const traceReportStatics[] = {
    &traceReportLabels[0], &traceReportLabels[1], &traceReportLabels[2],  &traceReportLabels[3],
    &traceReportLabels[4], &traceReportLabels[5], &traceReportLabels[6],  &traceReportLabels[7],
    &traceReportLabels[8], &traceReportLabels[9], &traceReportLabels[10], &traceReportSurface.place,
    &traceReportPreview};
constinit uint8_t traceReportFocus = 0;
constinit uint8_t traceReportPage = 0;
constinit DialogPage traceReportPageRecord{std::size(traceReportControls), traceReportControls,
                                           std::size(traceReportStatics),  traceReportStatics,
                                           nullptr, &traceReportFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor traceReportRecord =
    ScreenOnePageDialog(kMsgReportSetup, 30, 30, 690, 490, &traceReportPageRecord, &traceReportPage);

void BuildTraceReportSetupDialog()
{
    TWindow* const window = &traceReportWindow;
    BuildLabels(traceReportLabels, traceReportLabelRecords, window);
    for (size_t check = 0; check < traceReportChecks.size(); ++check) {
        traceReportChecks[check].Build(&traceReportCheckRecords[check], nullptr, 1, window);
    }
    BuildListLine(traceReportSurface,
                  ScreenLineList(3, traceReportSurfaceItems, NamingKey(kAreaFile, FileFunction::ReportFiberImage)),
                  nullptr, nullptr, ReportSectionSurfaceField(kTraceReportFirstRow, nullptr), window);
    traceReportName.Build(&traceReportNameRecord, window);
    traceReportPreview.Build(&traceReportPreviewRecord, window);
    traceReportWindow.Build(&traceReportWindowRecord);
    TraceReportSetupDialog.Build(&traceReportRecord, GetScreenOwner());
}

} // namespace file_naming_decl

void BuildFileNamingScreens()
{
    using namespace file_naming_decl;
    // Dialogs that only hold each other's addresses can be built in either order. What must hold
    // is that a view is built before it is registered or the user can reach it.
    BuildFileSetupDialog();
    BuildFileNameSetupDialog();
    // The numbers 30 and 35 fill id and name of ShortNamingFunctions. The comment is index 0, the
    // same setting as the first line of CommentSetupDialog, so a comment typed in the short dialog
    // appears in the long one too.
    BuildShortNamingDialog(basicNaming, {kAreaFile, FileFunction::NamingType, 30, 35},
                           NamingBinding<kAreaFile, FileFunction::Comment, 0, true>(), basicCommentKeyboard,
                           FileNameBasicSetupDialog);
    // Same layout on the FiberScope area: configuration, ID, name and comment all come from there,
    // so this dialog leaves the File area's naming settings alone.
    BuildShortNamingDialog(probeNaming, {kAreaFiberScope, FiberScopeFunction::FileNamingMode, 8, 10},
                           NamingBinding<kAreaFiberScope, FiberScopeFunction::FileComment, 0, true>(),
                           ProbeCommentKeyboard, ProbeFileNameDialog);
    BuildCommentSetupDialog();
    BuildLabelSetupDialog();
    BuildLabelQuickSetupDialog();
    // The key's position 5 matches the place that the menu keeps for it. Its request resets
    // settings in the Label area, the same area that the dialog shown beside the key edits.
    BuildFifthKeyMenu(labelDefaultMenu, kMsgLabel,
                      ScreenRequestKey(kMsgDefault, 5, kAreaLabel, LabelFunction::ResetLabel, 0), LabelDefaultKeys,
                      &labelQuickSwitch);
    BuildFifthKeyMenu(nameSaveMenu, kMsgSave,
                      ScreenActionKey(kMsgSave, 5, RunScreenKeyAction<SaveCurrentFile>), FileNameSaveKeys,
                      &nameSaveSwitch);
    BuildProbeFileKeys();
    BuildTraceReportSetupDialog();
    // Registered last, when the views are complete. The quick dialog's six keyboards were already
    // registered by their own builder.
    RegisterMenuView(MenuViewRole::CommentDialog, &CommentSetupDialog);
    RegisterMenuView(MenuViewRole::LabelDialog, &LabelSetupDialog);
    RegisterMenuView(MenuViewRole::LabelMenu, &LabelDefaultKeys);
}
