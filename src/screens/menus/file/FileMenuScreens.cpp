/*
 * Builds the soft-key menu of the file screen, the pages beside the first and second file dialogs,
 * the rename and folder-name keyboards, and the overwrite and confirm questions. Nearly everything
 * is a static record that points at other records, and BuildFileMenuScreens turns the records into
 * live objects in one pass. At run time the chosen action decides the page of FileMenuKeys, and
 * small selector functions pick which child of a switcher or which page of a cluster is shown.
 * Lists put their choice into gram values, while keys call the file actions. The menu engine
 * reaches the screens through registered roles and the FileMenuListings object.
 */
#include "screens/menus/file/FileMenuScreens.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuMarks.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/file/FileScreenPathLine.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/StaticText.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/input/KeyboardScreens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

using namespace lumidoc::message_ids;

namespace file_menu_decl {

constexpr uint32_t kRuntimeTopLeft = kRuntimeRectTopLeft;
constexpr uint32_t kRuntimeBottomRight = kRuntimeRectBottomRight;
constexpr uint32_t kPoppedListMask = 0x1F00;
constexpr uint32_t kPoppedListFlags = 0x2108;
constexpr uint16_t kListRows = 8;
// Room for 36 characters and the terminator. The folder box record takes its limit from this
// constant, so the buffer and the limit change together.
constexpr size_t kFolderNameBytes = 37;
constexpr size_t kOverwriteNameBytes = 512;

// ---- record builders ----

constexpr PopUpDescriptor KeyPopUp(uint32_t label, int32_t key, TView* const* views, uint32_t mask,
                                   ControlEnableCallback enable = nullptr)
{
    // The record holds one view and the views pointer, so the array passed in must have at least
    // one entry and must outlive the record. The key number sets only the rectangle; the mask is
    // passed separately, so a caller can place a key at position 2 and still give it mask 0. A
    // null enable callback leaves the key without a condition of its own.
    return PopUpDescriptor{{kTypeSoftKeyPopUp, label, mask, kSoftKeyPopUpFlags, SoftKeyTopLeft(key),
                            SoftKeyBottomRight(key)},
                           1, views, &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, enable};
}

constexpr ButtonDescriptor KeyButton(uint32_t label, int32_t key, uint32_t mask, ButtonActionCallback action,
                                     const ControlCallbackRecord* callbacks = nullptr, uint32_t flags = kScreenButtonFlags)
{
    // The block of -1 and 0 values means that no gram function is tied to the button: a press does
    // its work through the action callback alone. The callbacks record is optional and is used
    // here for buttons whose caption changes.
    return ButtonDescriptor{{kTypeSoftKeyActionButton, label, mask, flags, SoftKeyTopLeft(key), SoftKeyBottomRight(key)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, callbacks, nullptr};
}

constexpr ButtonDescriptor DialogButton(uint32_t label, uint32_t topLeft, uint32_t bottomRight,
                                        ButtonActionCallback action)
{
    // Unlike KeyButton this takes its corners directly, because dialog buttons lie inside a window
    // and not in the soft-key column.
    return ButtonDescriptor{{kTypeActionButton, label, 0x100, kScreenButtonFlags, topLeft, bottomRight},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

constexpr RadioButtonDescriptor PoppedList(RadioItem* items, uint8_t count, GramFunctionKey key,
                                           RadioItemCountCallback countCallback = nullptr)
{
    // The count given here is the starting size. A list with a count callback can have fewer rows
    // at run time, but not more than its array holds, because the callback rewrites that same
    // array. The rectangle is the runtime marker pair and not a fixed place on the screen.
    return RadioButtonDescriptor{{kTypeTouchPoppedRotary, 0, kPoppedListMask, kPoppedListFlags, kRuntimeTopLeft,
                                  kRuntimeBottomRight},
                                 count, {0, 0, 0}, items, key, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 countCallback, nullptr};
}

// Every cluster here shows a file dialog beside its keys: the knob, the arrow
// keys and EXEC reach the dialog's list through the cluster.
constexpr ClusterControlList KeyPage(uint32_t caption, TControl* const* keys, uint32_t guide = 0)
{
    // The record states five keys, so the array passed in must have exactly five entries;
    // positions without a function are filled with an empty key and not with null.
    return ClusterControlList{0, caption, kClusterArrowKeyMask, kClusterOptions, kSoftKeyColumnTopLeft,
                              kSoftKeyColumnBottomRight, 5, keys, {0, 0}, 0, guide, &gScreenSharedZeroByte,
                              nullptr, nullptr, nullptr, 0};
}

// Fills a rebuilt list, or puts the static one back when there is none.
uint8_t RefillList(RadioItem* items, const RadioItem* fixed, int32_t capacity,
                   int32_t (*build)(RadioItem*, int32_t))
{
    // The capacity serves both as the limit for the builder and as the length of the fixed list,
    // so both arrays must have exactly that many entries, and at most 255 because the result is
    // one byte. With the four load types, a builder that returns 2 leaves rows 0 and 1 in use and
    // the function returns 2; whatever stands in rows 2 and 3 is outside the count.
    const int32_t count = build(items, capacity);
    if (count > 0) {
        return static_cast<uint8_t>(count);
    }
    // An earlier call may have overwritten the array in place, so the static rows have to be
    // copied back in full. Returning the capacity without the copy would show leftovers of the
    // last instrument function. A negative count takes this path too.
    std::copy(fixed, fixed + capacity, items);
    return static_cast<uint8_t>(capacity);
}

// ---- empty keys ----

constinit PlaceholderDescriptor fileEmptyKeyRecords[5] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3),
                                                      ScreenEmptyKey(4), ScreenEmptyKey(5)};

// ---- popped lists ----

constinit uint8_t listTopBytes[12] = {};
// Each window has its own top byte, so scrolling one list does not move another. Eight rows are
// fewer than the 13 actions and the 10 save types, so those two lists can be longer than their
// window. BuildFileMenuScreens hands the windows out by index, one to a list.
constinit ListWindow listWindows[12] = {
    {&listTopBytes[0], kListRows}, {&listTopBytes[1], kListRows},  {&listTopBytes[2], kListRows},
    {&listTopBytes[3], kListRows}, {&listTopBytes[4], kListRows},  {&listTopBytes[5], kListRows},
    {&listTopBytes[6], kListRows}, {&listTopBytes[7], kListRows},  {&listTopBytes[8], kListRows},
    {&listTopBytes[9], kListRows}, {&listTopBytes[10], kListRows}, {&listTopBytes[11], kListRows}};

// The second field is the action value, and it does not follow the row: "Report" is row 1 with
// value 13, "Load" is row 2 with value 1. Code that needs the action must use the value, because a
// rebuilt list can leave rows out and shift the rest. This table stays constant so that RefillList
// can restore it.
constexpr RadioItem kActionItems[] = {{kMsgSave, 0, 1, 0, "Save"}, {kMsgReportItem, 13, 1, 0, "Report"},
                                      {kMsgLoad, 1, 1, 0, "Load"}, {kMsgDelete, 2, 1, 0, "Delete"},
                                      {kMsgCopy, 3, 1, 0, "Copy"}, {kMsgRename, 4, 1, 0, "Rename"},
                                      {kMsgMakeFolder, 5, 1, 0, "Make Folder"},
                                      {kMsgDeleteFolder, 8, 1, 0, "Delete Folder"},
                                      {kMsgCopyFolder, 9, 1, 0, "Copy Folder"}, {kMsgPrint, 7, 1, 0, "Print"},
                                      {kMsgFilePrintItem, 10, 1, 0, "File Print"},
                                      {kMsgFileReport3800, 14, 1, 0, "File Report"}, {kMsgFormat, 6, 1, 0, "Format"}};
// Values 19 and 20 stand for a trace together with a picture. They are the same values for which
// the overwrite question's file name gets the picture's extension, so changing them here means
// changing that rule as well.
constexpr RadioItem kSaveTypeItems[] = {{kMsgSorFiles, 1, 1, 0, "*.SOR"}, {kMsgSorBmpFiles, 19, 1, 0, "*.SOR | *.BMP"},
                                        {kMsgSorJpgFiles, 20, 1, 0, "*.SOR | *.JPG"}, {kMsgSetFiles, 0, 1, 0, "*.SET"},
                                        {kMsgCsvTraceFiles, 4, 1, 0, "*.CSV(Trace)"},
                                        {kMsgCsvEventFiles, 5, 1, 0, "*.CSV(Event)"}, {kMsgBmpFiles, 6, 1, 0, "*.BMP"},
                                        {kMsgJpgFiles, 8, 1, 0, "*.JPG"}, {kMsgCfgFiles, 10, 1, 0, "*.CFG"},
                                        {kMsgFgmFiles, 21, 1, 0, "*.FGM"}};
constexpr RadioItem kLoadTypeItems[] = {{kMsgSorFiles, 1, 1, 0, "*.SOR"}, {kMsgSetFiles, 0, 1, 0, "*.SET"},
                                        {kMsgCfgFiles, 10, 1, 0, "*.CFG"}, {kMsgFgmFiles, 21, 1, 0, "*.FGM"}};

// This is the copy the list works on and BuildFileActionItems may rewrite. Its size follows the
// constant table, but its elements are written out one by one: a row added to kActionItems also
// needs an entry here, or the last item starts out zeroed until the first refill.
constinit RadioItem actionItems[std::size(kActionItems)] = {
    kActionItems[0], kActionItems[1], kActionItems[2], kActionItems[3], kActionItems[4],  kActionItems[5],
    kActionItems[6], kActionItems[7], kActionItems[8], kActionItems[9], kActionItems[10], kActionItems[11],
    kActionItems[12]};
// The working copy of the save types, rewritten in place by SaveTypeItemCount; entries must be
// kept in step with kSaveTypeItems by hand.
constinit RadioItem saveTypeItems[std::size(kSaveTypeItems)] = {
    kSaveTypeItems[0], kSaveTypeItems[1], kSaveTypeItems[2], kSaveTypeItems[3], kSaveTypeItems[4],
    kSaveTypeItems[5], kSaveTypeItems[6], kSaveTypeItems[7], kSaveTypeItems[8], kSaveTypeItems[9]};
constinit RadioItem loadTypeItems[std::size(kLoadTypeItems)] = {kLoadTypeItems[0], kLoadTypeItems[1],
                                                                 kLoadTypeItems[2], kLoadTypeItems[3]};
constinit RadioItem anyTypeItems[] = {{kMsgAllFiles, 23, 1, 0, "*.*"}};
// The 0 in place of a message id leaves the literal "*.PDF" as the only caption the item carries.
// The "*.TXT" item of the project save list is made the same way.
constinit RadioItem pdfTypeItems[] = {{0, 18, 1, 0, "*.PDF"}};
constinit RadioItem reportTypeItems[] = {{kMsgSorFiles, 1, 1, 0, "*.SOR"}, {kMsgFgmFiles, 21, 1, 0, "*.FGM"}};
constinit RadioItem projectSaveTypeItems[] = {{kMsgMpzFiles, 17, 1, 0, "*.MPZ"}, {0, 22, 1, 0, "*.TXT"}};
constinit RadioItem projectLoadTypeItems[] = {{kMsgMpjFiles, 12, 1, 0, "*.MPJ"}, {kMsgMpzFiles, 17, 1, 0, "*.MPZ"}};
constinit RadioItem driveItems[] = {
    {kMsgIntMemory, 0, 1, 0, "Int.Memory"}, {kMsgSdCard, 1, 1, 0, "SD Card"}, {kMsgUsbMemory1, 2, 1, 0, "USB Memory 1"},
    {kMsgUsbMemory2, 3, 1, 0, "USB Memory 2"}};
// The same drives and values as driveItems, but this array belongs to the destination list, which
// writes another gram value.
constinit RadioItem destinationDriveItems[] = {
    {kMsgIntMemory, 0, 1, 0, "Int.Memory"}, {kMsgSdCard, 1, 1, 0, "SD Card"}, {kMsgUsbMemory1, 2, 1, 0, "USB Memory 1"},
    {kMsgUsbMemory2, 3, 1, 0, "USB Memory 2"}};

// The list asks for its row count through this callback, and the answer comes with a side effect:
// the rows are rebuilt for the current instrument function before the count is returned. The
// argument can be ignored because the callback serves only the list built on actionItems.
uint8_t ActionItemCount(const RadioItem*)
{
    return RefillList(actionItems, kActionItems, std::size(kActionItems), BuildFileActionItems);
}

uint8_t SaveTypeItemCount(const RadioItem*)
{
    return RefillList(saveTypeItems, kSaveTypeItems, std::size(kSaveTypeItems), BuildSaveFileTypeItems);
}

// Works like the two callbacks above, on loadTypeItems. The value of this list is held elsewhere,
// so only the rows are refreshed here.
uint8_t LoadTypeItemCount(const RadioItem*)
{
    return RefillList(loadTypeItems, kLoadTypeItems, std::size(kLoadTypeItems), BuildLoadFileTypeItems);
}

// Stands for "no gram value". A list with this key needs an ItemValueAccess at its Build, or it
// would have nowhere to read or store its choice.
constexpr GramFunctionKey kNoKey{-1, -1, 0, 0};
// Shared by the lists for all files, save, PDF, report, project save and project load. A type
// chosen on one of those pages is therefore the value the others find: picking "*.CSV(Trace)" on
// the Save page leaves 4 in FileType when the action changes.
constexpr GramFunctionKey kTypeKey{kAreaFile, FileFunction::FileType, 0, 0};

constinit RadioButtonDescriptor actionListRecord =
    PoppedList(actionItems, std::size(actionItems), {kAreaFile, FileFunction::FileOperation, 0, 0}, ActionItemCount);
constinit RadioButtonDescriptor driveListRecord =
        PoppedList(driveItems, std::size(driveItems), {kAreaFile, FileFunction::Drive, 0, 0});
// The destination goes to SecondDrive and the source to Drive, so choosing where to copy does not
// move the source listing to another drive.
constinit RadioButtonDescriptor destinationListRecord =
    PoppedList(destinationDriveItems, std::size(destinationDriveItems), {kAreaFile, FileFunction::SecondDrive, 0, 0});
constinit RadioButtonDescriptor anyTypeListRecord = PoppedList(anyTypeItems, 1, kTypeKey);
constinit RadioButtonDescriptor saveTypeListRecord =
    PoppedList(saveTypeItems, std::size(saveTypeItems), kTypeKey, SaveTypeItemCount);
constinit RadioButtonDescriptor pdfTypeListRecord = PoppedList(pdfTypeItems, 1, kTypeKey);
// The load list is the one type list without kTypeKey. Its choice goes through kLoadTypeAccess, so
// picking a type to load does not go straight into the shared FileType value from here.
constinit RadioButtonDescriptor loadTypeListRecord =
    PoppedList(loadTypeItems, std::size(loadTypeItems), kNoKey, LoadTypeItemCount);
constinit RadioButtonDescriptor reportTypeListRecord = PoppedList(reportTypeItems, 2, kTypeKey);
constinit RadioButtonDescriptor projectSaveTypeListRecord = PoppedList(projectSaveTypeItems, 2, kTypeKey);
constinit RadioButtonDescriptor projectLoadTypeListRecord = PoppedList(projectLoadTypeItems, 2, kTypeKey);

// Handed to the load type list at its Build, where the setter and getter take the place of a gram
// key.
constexpr ItemValueAccess kLoadTypeAccess{SetLoadFileType, GetLoadFileType, nullptr};

constinit ScreenObject<TTouchPoppedRotaryRB> anyTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> saveTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> pdfTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> loadTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> reportTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> projectSaveTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> projectLoadTypeList;
constinit ScreenObject<TTouchPoppedRotaryRB> destinationDriveList;

} // namespace file_menu_decl

using namespace file_menu_decl;

constinit ScreenObject<TTouchPoppedRotaryRB> FileActionList;
constinit ScreenObject<TTouchPoppedRotaryRB> FileDriveList;

namespace file_menu_decl {

// ---- keys ----

int32_t SaveTypeSelectable()
{
    return IsSaveTypeSelectable();
}

constinit TView* actionViews[] = {&FileActionList};
constinit TView* driveViews[] = {&FileDriveList};
constinit TView* destinationDriveViews[] = {&destinationDriveList};
constinit TView* anyTypeViews[] = {&anyTypeList};
constinit TView* saveTypeViews[] = {&saveTypeList};
constinit TView* pdfTypeViews[] = {&pdfTypeList};
constinit TView* loadTypeViews[] = {&loadTypeList};
constinit TView* reportTypeViews[] = {&reportTypeList};
constinit TView* projectSaveTypeViews[] = {&projectSaveTypeList};
constinit TView* projectLoadTypeViews[] = {&projectLoadTypeList};

// For a key that can be pressed, the position and the mask bit must name the same key. Here both
// are 1; if they differed, the key would be drawn in one place and answer to the button of
// another.
constinit PopUpDescriptor actionKeyRecord = KeyPopUp(kMsgAction, 1, actionViews, SoftKeyBit(1));
constinit PopUpDescriptor driveKeyRecord = KeyPopUp(kMsgDrive, 3, driveViews, SoftKeyBit(3));
constinit PopUpDescriptor destinationDriveKeyRecord = KeyPopUp(kMsgDrive, 4, destinationDriveViews, SoftKeyBit(4));
// Position 2 with mask 0: the key shows the type but has no soft-key bit, since a list with a
// single row offers nothing to choose. The PDF key is made alike.
constinit PopUpDescriptor anyTypeKeyRecord = KeyPopUp(kMsgFileType, 2, anyTypeViews, 0);
constinit PopUpDescriptor saveTypeKeyRecord =
    KeyPopUp(kMsgFileType, 2, saveTypeViews, SoftKeyBit(2), SaveTypeSelectable);
constinit PopUpDescriptor pdfTypeKeyRecord = KeyPopUp(kMsgFileType, 2, pdfTypeViews, 0);
// The enable callback is asked at run time, so this key keeps its soft-key bit and is still usable
// only where IsLoadTypeSelectable allows it. The save type key does the same with its own rule.
constinit PopUpDescriptor loadTypeKeyRecord =
    KeyPopUp(kMsgFileType, 2, loadTypeViews, SoftKeyBit(2), IsLoadTypeSelectable);
constinit PopUpDescriptor reportTypeKeyRecord = KeyPopUp(kMsgFileType, 2, reportTypeViews, SoftKeyBit(2));
constinit PopUpDescriptor projectSaveTypeKeyRecord = KeyPopUp(kMsgFileType, 2, projectSaveTypeViews, SoftKeyBit(2));
constinit PopUpDescriptor projectLoadTypeKeyRecord = KeyPopUp(kMsgFileType, 2, projectLoadTypeViews, 0);

constinit ScreenObject<TPopUp> anyTypeKey;
constinit ScreenObject<TPopUp> saveTypeKey;
constinit ScreenObject<TPopUp> pdfTypeKey;
constinit ScreenObject<TPopUp> loadTypeKey;
constinit ScreenObject<TPopUp> projectSaveTypeKey;
constinit ScreenObject<TPopUp> projectLoadTypeKey;
constinit ScreenObject<TPopUp> destinationDriveKey;
constinit ScreenObject<TNothingCntl> fileEmptyKeys[5];

// Select/Clear All: shared (any mark) and of the report files (all marked).
uint16_t AnyMarkCaption()
{
    return static_cast<uint16_t>(AreFilesMarked() != 0 ? 1 : 0);
}
uint16_t AllMarkedCaption()
{
    return static_cast<uint16_t>(AreAllFilesMarked() != 0 ? 1 : 0);
}
// The order is fixed by the two caption callbacks: index 0 must be the select text and index 1 the
// clear text.
constexpr uint32_t kSelectClearIds[] = {kMsgSelectAll, kMsgClearAll};
constexpr ControlCallbackRecord kAnyMarkCaption{nullptr, nullptr, AnyMarkCaption, kSelectClearIds};
constexpr ControlCallbackRecord kAllMarkedCaption{nullptr, nullptr, AllMarkedCaption, kSelectClearIds};

// The label in the record is only the initial one; the caption callback decides between the two
// texts. The press is a toggle, so the caption and ToggleMarkAllFiles have to agree on when the
// next press clears.
constinit ButtonDescriptor clearAllRecord = KeyButton(
    kMsgSelectAll, 4, SoftKeyBit(4), [](ButtonDescriptor*) { ToggleMarkAllFiles(); }, &kAnyMarkCaption);
constinit ButtonDescriptor selectReportRecord = KeyButton(
    kMsgSelectAll, 4, SoftKeyBit(4), [](ButtonDescriptor*) { ToggleMarkAllReportFiles(); }, &kAllMarkedCaption);
constinit ScreenObject<TActionButton> clearAllKey;

// Busy twins: the button with its mask and the same with mask 0, chosen by
// IsFileBusy; a third child is never chosen by it.
uint8_t BusySelector()
{
    return static_cast<uint8_t>(IsFileBusy());
}

// Holds all the parts of one switched key together. BuildTwin stores pointers to its own members
// in it, so a twin must stay where it is once built; copying one would leave the copy pointing
// into the original. The instances below have static storage for that reason.
struct BusyTwin {
    // A constructor rather than a constexpr factory: a ScreenObject member is
    // not a literal type, so no constexpr function may return a BusyTwin.
    constexpr BusyTwin(uint32_t label, int32_t key, ButtonActionCallback action, uint32_t flags = kScreenButtonFlags)
        : records{KeyButton(label, key, SoftKeyBit(key), action, nullptr, flags),
                  KeyButton(label, key, 0, action, nullptr, flags)},
          buttons{},
          children{nullptr, nullptr, nullptr},
          selection(0),
          record{nullptr, nullptr, {-1, -1, 0, 0}, nullptr}
    {
    }

    // Both records have the same label, place and action and differ only in the mask, so the key
    // does not jump or change its text when a file operation starts or ends.
    ButtonDescriptor records[2];
    ScreenObject<TActionButton> buttons[2];
    TControl* children[3];
    uint8_t selection;
    SwitchRecord record;

    void Build(TSwitcher& unused, TControl* third);
};

// The actions are lambdas without captures, which convert to plain function pointers; that lets
// the twins be initialised at compile time. A lambda with a capture would not fit the callback
// type.
constinit BusyTwin saveTwin{kMsgSave, 5, [](ButtonDescriptor*) { SaveCurrentFile(); }};
constinit BusyTwin loadTwin{kMsgLoad, 5, [](ButtonDescriptor*) { LoadSelectedFile(); }};
constinit BusyTwin deleteFilesTwin{kMsgDelete, 5, [](ButtonDescriptor*) { DeleteSelectedFiles(); }};
constinit BusyTwin deleteFolderTwin{kMsgDelete, 5, [](ButtonDescriptor*) { DeleteSelectedFolder(); }};
constinit BusyTwin printTwin{kMsgPrint, 5, [](ButtonDescriptor*) { PrintFromFileMenu(); }};
constinit BusyTwin printFilesTwin{kMsgPrint, 5, [](ButtonDescriptor*) { PrintSelectedFiles(); }};
constinit BusyTwin formatTwin{kMsgFormat, 5, [](ButtonDescriptor*) { ConfirmFormatMedia(); }};
// The two copy twins pass their own flags instead of the default. They sit on key 5 of the
// CopyDestinationKeys pages, not on FileMenuKeys, where key 5 of the copy pages opens the choice
// of the destination.
constinit BusyTwin copyFilesTwin{kMsgCopy, 5, [](ButtonDescriptor*) { CopySelectedFiles(); }, 4};
constinit BusyTwin copyFolderTwin{kMsgCopy, 5, [](ButtonDescriptor*) { CopySelectedFolder(); }, 4};

constinit ScreenObject<TSwitcher> saveSwitch;
constinit ScreenObject<TSwitcher> loadSwitch;
constinit ScreenObject<TSwitcher> deleteFilesSwitch;
constinit ScreenObject<TSwitcher> deleteFolderSwitch;
constinit ScreenObject<TSwitcher> printSwitch;
constinit ScreenObject<TSwitcher> formatSwitch;
constinit ScreenObject<TSwitcher> copyFilesSwitch;
constinit ScreenObject<TSwitcher> copyFolderSwitch;

// Makes the two buttons first, then fills the children and the switch record, and only then hands
// the record to the switcher, so that the switcher gets a complete record. The record lives in the
// twin and not on the stack, because the switcher is given its address. Without a third argument
// the last child stays null, which is in order as long as the selector returns only 0 or 1.
void BuildTwin(BusyTwin& twin, ScreenObject<TSwitcher>& switcher, TControl* third = nullptr)
{
    for (int32_t index = 0; index < 2; ++index) {
        twin.buttons[index].Build(&twin.records[index], 0, GetScreenOwner());
    }
    twin.children[0] = &twin.buttons[0];
    twin.children[1] = &twin.buttons[1];
    twin.children[2] = third;
    twin.record = SwitchRecord{twin.children, &twin.selection, {-1, -1, 0, 0}, BusySelector};
    switcher.Build(&twin.record, GetScreenOwner());
}

// Single buttons: the project Save and Load, the report page's Save.
constinit ButtonDescriptor projectSaveRecord =
    KeyButton(kMsgSave, 5, SoftKeyBit(5), [](ButtonDescriptor*) { SaveCurrentFile(); });
constinit ButtonDescriptor projectLoadRecord =
    KeyButton(kMsgLoad, 5, SoftKeyBit(5), [](ButtonDescriptor*) { LoadSelectedFile(); });
// This Save writes the report directly from page 1. The Save key of page 11 is a different one: it
// opens ReportFolderKeys so that a folder is chosen first.
constinit ButtonDescriptor reportSaveRecord =
    KeyButton(kMsgSave, 5, SoftKeyBit(5), [](ButtonDescriptor*) { SaveReportFile(); });
constinit ScreenObject<TActionButton> projectSaveKey;
constinit ScreenObject<TActionButton> projectLoadKey;
constinit ScreenObject<TActionButton> reportSaveKey;

// Pop-ups that open other screens.
constinit TView* fileNameViews[] = {&FileNameSaveKeys};
constinit TView* traceReportViews[] = {&TraceReportSetupDialog};
// Both copy keys open this same cluster. Which of its two pages appears depends on the mode read
// by GetCopyDestinationMode, not on the view.
constinit TView* copyDestinationViews[] = {&CopyDestinationKeys};
constinit TView* renameViews[] = {&FileRenameKeyboard};
constinit TView* folderNameViews[] = {&FolderNameKeyboard};
constinit TView* printSetupViews[] = {&PrintSetupDialog};
constinit TView* reportSetupViews[] = {&ReportSetupDialog};
constinit TView* reportFolderViews[] = {&ReportFolderKeys};
constinit TView* projectLabelViews[] = {&ProjectLabelDialog};

constinit PopUpDescriptor fileNameKeyRecord = KeyPopUp(kMsgFileNameSetup, 4, fileNameViews, SoftKeyBit(4));
constinit PopUpDescriptor traceReportKeyRecord = KeyPopUp(kMsgSetup, 4, traceReportViews, SoftKeyBit(4));
constinit PopUpDescriptor copyFilesDestinationRecord = KeyPopUp(kMsgDestFolder, 5, copyDestinationViews, SoftKeyBit(5));
// RefreshDestinationFolder stands in the enable slot, so it runs whenever the key's state is asked
// for, and its result decides whether the key can be used. The key for copying files has no such
// condition.
constinit PopUpDescriptor copyFolderDestinationRecord =
    KeyPopUp(kMsgDestFolder, 5, copyDestinationViews, SoftKeyBit(5), RefreshDestinationFolder);
constinit PopUpDescriptor renameKeyRecord = KeyPopUp(kMsgRename, 5, renameViews, SoftKeyBit(5));
constinit PopUpDescriptor folderNameKeyRecord = KeyPopUp(kMsgMakeFolder, 5, folderNameViews, SoftKeyBit(5));
constinit PopUpDescriptor printSetupKeyRecord = KeyPopUp(kMsgPrintSetup, 2, printSetupViews, SoftKeyBit(2));
constinit PopUpDescriptor reportSetupKeyRecord = KeyPopUp(kMsgSetup, 4, reportSetupViews, SoftKeyBit(4));
constinit PopUpDescriptor reportSaveKeyRecord = KeyPopUp(kMsgSave, 5, reportFolderViews, SoftKeyBit(5));
constinit PopUpDescriptor projectLabelKeyRecord = KeyPopUp(kMsgLabel, 4, projectLabelViews, SoftKeyBit(4));

// First step of a rename: the name under the cursor of the first file dialog goes into the rename
// buffer, from which the keyboard's text box then fetches it. The local buffer is zeroed, so
// without a dialog an empty name is loaded and the name of an earlier rename does not come back.
void LoadCursorNameForRename()
{
    char name[kFileDialogNameSize] = {};
    if (const TFileDialog* dialog = GetFileScreenDialog(0)) {
        dialog->GetCursorEntryName(name, sizeof name);
    }
    LoadRenameText(name);
}

// These actions tie a preparing function to a pop-up key; the -1 values mean that no gram value is
// sent. The preparation has to come before the opened screen reads its data: the rename box, for
// example, takes its text from the buffer that LoadCursorNameForRename fills.
constinit PopUpAction copyFilesDestinationAction{{-1, -1, 0, 0, 0}, PrepareFileCopyDestination};
constinit PopUpAction copyFolderDestinationAction{{-1, -1, 0, 0, 0}, PrepareFolderCopyDestination};
constinit PopUpAction renameAction{{-1, -1, 0, 0, 0}, LoadCursorNameForRename};
constinit PopUpAction reportSaveAction{{-1, -1, 0, 0, 0}, PrepareReportFolderSelection};

constinit ScreenObject<TPopUp> fileNameKey;
constinit ScreenObject<TPopUp> traceReportKey;
constinit ScreenObject<TActionPopUp> copyFilesDestinationKey;
constinit ScreenObject<TActionPopUp> copyFolderDestinationKey;
constinit ScreenObject<TActionPopUp> renameKey;
constinit ScreenObject<TPopUp> folderNameKey;
constinit ScreenObject<TPopUp> reportSetupKey;
constinit ScreenObject<TPopUp> projectLabelKey;

// Page 11's key 4: "Setup" while no file is marked, else Select/Clear All.
uint8_t ReportSetupSelector()
{
    return static_cast<uint8_t>(IsAnyFileMarked() != 0 ? 1 : 0);
}
// Indices 0 and 1 are the ones the selector returns; ReportFolderKeys at index 2 is not chosen by
// it. Inserting a child before the first two would change what the key shows.
constinit TControl* reportSetupChildren[] = {&reportSetupKey, &FileSelectReportKey, &ReportFolderKeys};
constinit uint8_t reportSetupSelection = 0;
constinit SwitchRecord reportSetupSwitchRecord{reportSetupChildren, &reportSetupSelection, {-1, -1, 0, 0},
                                               ReportSetupSelector};

// ---- FileMenuKeys ----

constinit TControl* const pageKeys[kFileMenuPages][5] = {
    {&FileActionKey, &saveTypeKey, &FileDriveKey, &fileNameKey, &saveSwitch},
    {&FileActionKey, &pdfTypeKey, &FileDriveKey, &traceReportKey, &reportSaveKey},
    {&FileActionKey, &loadTypeKey, &FileDriveKey, &fileEmptyKeys[3], &loadSwitch},
    {&FileActionKey, &anyTypeKey, &FileDriveKey, &clearAllKey, &deleteFilesSwitch},
    {&FileActionKey, &anyTypeKey, &FileDriveKey, &clearAllKey, &copyFilesDestinationKey},
    {&FileActionKey, &anyTypeKey, &FileDriveKey, &fileEmptyKeys[3], &renameKey},
    {&FileActionKey, &fileEmptyKeys[1], &FileDriveKey, &fileEmptyKeys[3], &folderNameKey},
    {&FileActionKey, &fileEmptyKeys[1], &FileDriveKey, &fileEmptyKeys[3], &deleteFolderSwitch},
    {&FileActionKey, &fileEmptyKeys[1], &FileDriveKey, &fileEmptyKeys[3], &copyFolderDestinationKey},
    {&FileActionKey, &FilePrintSetupKey, &fileEmptyKeys[2], &fileEmptyKeys[3], &printSwitch},
    {&FileActionKey, &FilePrintSetupKey, &FileDriveKey, &fileEmptyKeys[3], &FilePrintFilesSwitch},
    {&FileActionKey, &FileReportTypeKey, &FileDriveKey, &FileReportSetupSwitch, &FileReportSaveKey},
    {&FileActionKey, &fileEmptyKeys[1], &fileEmptyKeys[2], &fileEmptyKeys[3], &formatSwitch},
    {&FileActionKey, &projectSaveTypeKey, &FileDriveKey, &projectLabelKey, &projectSaveKey},
    {&FileActionKey, &projectLoadTypeKey, &FileDriveKey, &fileEmptyKeys[3], &projectLoadKey},
};

// Page n takes row n of pageKeys. Pages 0 to 12 follow the rows of the static action list and not
// the action values: "Rename" has value 4 but stands in row 5, and renameKey is on page 5.
// FileMenuPageOfAction translates the value, so a reordered row of pageKeys must be matched there.
// Pages 13 and 14 are the project's Save and Load.
constinit ClusterControlList fileMenuPages[kFileMenuPages] = {
    KeyPage(kMsgFile, pageKeys[0]),  KeyPage(kMsgFile, pageKeys[1]),  KeyPage(kMsgFile, pageKeys[2]),
    KeyPage(kMsgFile, pageKeys[3]),  KeyPage(kMsgFile, pageKeys[4]),  KeyPage(kMsgFile, pageKeys[5]),
    KeyPage(kMsgFile, pageKeys[6]),  KeyPage(kMsgFile, pageKeys[7]),  KeyPage(kMsgFile, pageKeys[8]),
    KeyPage(kMsgFile, pageKeys[9]),  KeyPage(kMsgFile, pageKeys[10]), KeyPage(kMsgFile, pageKeys[11]),
    KeyPage(kMsgFile, pageKeys[12]), KeyPage(kMsgFile, pageKeys[13]), KeyPage(kMsgFile, pageKeys[14])};
constinit ClusterControlList* fileMenuGroups[] = {fileMenuPages};
constinit uint8_t fileMenuPage = 0;
constinit uint8_t fileMenuPageCount = kFileMenuPages;

// The result indexes fileMenuPages and so must stay below kFileMenuPages. Asking is not free of
// effects: on a change to File Print, SelectFileMenuPage also sends two File values, so extra
// calls to it are not harmless queries.
uint8_t FileMenuPageSelector()
{
    return static_cast<uint8_t>(SelectFileMenuPage());
}

constinit ClusterDescriptor fileMenuRecord{&fileMenuPage, &gScreenSharedZeroByte, fileMenuGroups,
                                          FileMenuPageSelector, 1, &fileMenuPageCount};

// ---- CopyDestinationKeys ----

constinit TControl* const copyDestinationKeys[2][5] = {
    {&fileEmptyKeys[0], &fileEmptyKeys[1], &fileEmptyKeys[2], &destinationDriveKey, &copyFilesSwitch},
    {&fileEmptyKeys[0], &fileEmptyKeys[1], &fileEmptyKeys[2], &destinationDriveKey, &copyFolderSwitch}};
// The pages differ only in key 5, which copies files on page 0 and a folder on page 1.
// GetCopyDestinationMode is used as the page index, so its values must keep that order. Caption 0
// leaves the pages without a message id for a title.
constinit ClusterControlList copyDestinationPages[2] = {KeyPage(0, copyDestinationKeys[0]),
                                                        KeyPage(0, copyDestinationKeys[1])};
constinit ClusterControlList* copyDestinationGroups[] = {copyDestinationPages};
constinit uint8_t copyDestinationPage = 0;
constinit uint8_t copyDestinationPageCount = 2;
constinit ClusterDescriptor copyDestinationRecord{&copyDestinationPage, &gScreenSharedZeroByte, copyDestinationGroups,
                                                 GetCopyDestinationMode, 1, &copyDestinationPageCount};
// Null until BuildFileMenuScreens fills it, because the dialog pointer comes from a function call
// and cannot be part of a compile-time record. The array for the first dialog is handled the same
// way.
constinit TView* secondDialogViews[1] = {};
constinit SubViewSwitch secondDialogSwitch{&gScreenSharedZeroByte, secondDialogViews, nullptr, 1};

// ---- empty File menus ----

constinit TControl* const emptyFileKeys[5] = {&fileEmptyKeys[0], &fileEmptyKeys[1], &fileEmptyKeys[2],
                                              &fileEmptyKeys[3], &fileEmptyKeys[4]};
constinit ClusterControlList emptyFilePage = KeyPage(kMsgFile, emptyFileKeys);
constinit ClusterControlList* emptyFileGroups[] = {&emptyFilePage};
constinit uint8_t emptyFilePageCount = 1;
// With a null selector and a page count of 1 the cluster stays on its single page. Its page byte
// is the shared zero byte, which other records here point at too, so nothing may write a page
// number through it.
constinit ClusterDescriptor emptyFileRecord{&gScreenSharedZeroByte, &gScreenSharedZeroByte, emptyFileGroups, nullptr,
                                            1, &emptyFilePageCount};
constinit TView* firstDialogViews[1] = {};
constinit SubViewSwitch firstDialogSwitch{&gScreenSharedZeroByte, firstDialogViews, nullptr, 1};

// ---- keyboards ----

constinit char renameBoxText[kRenameTextSize] = {};
constinit char folderBoxText[kFolderNameBytes] = {};
// The box is not tied to a gram value; kRenameBoxOps supplies, checks and stores its text instead.
constinit TextBoxDescriptor renameBoxRecord{kTypeKeyboardTextBox, 0, kRuntimeTopLeft, kRuntimeBottomRight,
                                            kRenameTextSize, renameBoxText, {-1, -1, 0, 0}, nullptr, 0, nullptr,
                                            nullptr, nullptr};
constinit TextBoxDescriptor folderBoxRecord{kTypeKeyboardTextBox, 0, kRuntimeTopLeft, kRuntimeBottomRight,
                                            kFolderNameBytes, folderBoxText, {-1, -1, 0, 0}, nullptr, 0, nullptr,
                                            nullptr, nullptr};
// The three functions store the text, fetch it and check it. ValidateNewFileName returns 0 for a
// good name and a message number for a bad one, while the box wants 1 for good, so the result is
// turned round: an empty name gives 608 and thus 0, refused.
constexpr TextBoxValueOps kRenameBoxOps{[](const char* text) { CommitRename(text); },
                                        [](char* buffer, size_t size) {
                                            // The name is passed as an argument and not as the
                                            // format, so a percent sign in a file name is copied
                                            // as it stands. The copy is cut to the buffer and
                                            // terminated.
                                            std::snprintf(buffer, size, "%s", GetRenameText());
                                        },
                                        [](const char* text) { return ValidateNewFileName(text) == 0 ? 1 : 0; }};
// A new folder starts with an empty box, where a rename starts with the old name. ValidateNamePart
// accepts an empty text, so unlike CommitRename, CommitFolderName has to be ready to receive one.
constexpr TextBoxValueOps kFolderBoxOps{[](const char* text) { CommitFolderName(text); },
                                        [](char* buffer, size_t size) {
                                            // With a size of 0 there is no byte for the
                                            // terminator, so nothing is written.
                                            if (size > 0) {
                                                buffer[0] = '\0';
                                            }
                                        },
                                        [](const char* text) { return ValidateNamePart(text) == 0 ? 1 : 0; }};
constinit ScreenObject<TTextBox> renameBox;
constinit ScreenObject<TTextBox> folderBox;

// ---- FileOverwriteConfirmDialog ----

constinit WindowDescriptor overwriteWindowRecord{{50, 100, 450, 300}};
constinit ScreenObject<TWindow> overwriteWindow;
// Positions of the children count from the corner of the overwrite window, which is 400 wide and
// 200 high. OK runs from 90 to 190 and Cancel from 210 to 310, which leaves 90 free on both sides;
// a child placed beyond 400 or 200 would fall outside the window.
constinit StaticTextDescriptor overwriteMessageRecord{kTypeText, 20, 50, 380, 120, 0, kMsgOverwriteQuestion, 2};
constinit char overwriteNameText[kOverwriteNameBytes] = {};
constinit TextBoxDescriptor overwriteNameRecord{kTypeText, 0x14, PackPoint(130, 120), PackPoint(380, 144),
                                                kOverwriteNameBytes, overwriteNameText, {-1, -1, 0, 0}, nullptr, 0,
                                                nullptr, nullptr, nullptr};
// Only the fetch function is set, so the box displays the name and has no way to check or store an
// edited one.
constexpr TextBoxValueOps kOverwriteNameOps{nullptr, GetOverwriteFileName, nullptr};
// "OK" closes the question itself (ConfirmOverwrite), so its button does not.
constinit ButtonDescriptor overwriteOkRecord =
    DialogButton(kMsgOk, PackPoint(90, 155), PackPoint(190, 181), [](ButtonDescriptor*) { ConfirmOverwrite(); });
constinit ButtonDescriptor overwriteCancelRecord =
    DialogButton(kMsgCancel, PackPoint(210, 155), PackPoint(310, 181), [](ButtonDescriptor*) { CancelOverwrite(); });
constinit ScreenObject<TStaticText> overwriteMessage;
constinit ScreenObject<TTextBox> overwriteName;
constinit ScreenObject<TActionButton> overwriteOk;
constinit ScreenObject<TActionButton> overwriteCancel;
// The first two are the answers, the third is the name box. overwriteFocus starts at 0, the index
// of OK, so reordering this array changes the preselected button.
constinit TView* const overwriteControls[] = {&overwriteOk, &overwriteCancel, &overwriteName};
constinit TView* const overwriteStatics[] = {&overwriteMessage};
constinit uint8_t overwriteFocus = 0;
constinit uint8_t overwritePage = 0;
// The 3 and the 1 are the lengths of the two arrays and must be changed together with them.
constinit DialogPage overwritePageRecord{3, overwriteControls, 1, overwriteStatics, nullptr, &overwriteFocus,
                                         &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
// The corners repeat the rectangle of the overwrite window, 50,100 to 450,300; moving the question
// means changing both.
constinit DialogDescriptor overwriteRecord{
    {kTypeDialog, kMsgConfirmToExecute, kDialogEventMask, 0, PackPoint(50, 100), PackPoint(450, 300)},
    0, 0, &overwritePageRecord, &overwritePage, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0, nullptr};

// ---- confirmation alert of delete, copy and format ----

// "Confirm to execute": the panel, its text and the two buttons; Cancel preselected.
constinit AlertDescriptor confirmAlertRecord{kTypeDialog,          kMsgConfirmToExecute,          kMsgSureToExecute,
                                             kMsgOk,               kMsgCancel,           PackPoint(50, 100),
                                             PackPoint(450, 300),  PackPoint(70, 150),   PackPoint(430, 220),
                                             PackPoint(140, 240),  PackPoint(240, 266),  PackPoint(260, 240),
                                             PackPoint(360, 266),  kAlertSecondPreselected, 0,
                                             nullptr};
// Routes the answer of the shared alert to AnswerFileConfirmation. Delete, copy and format ask
// with the same alert, so that function has to know which operation is waiting.
constexpr AlertReceiverRecord kConfirmReceiverRecord{AnswerFileConfirmation};

// ---- the menu keys and their switchers ----

uint8_t FileMenuSelector()
{
    return static_cast<uint8_t>(SelectFileMenu());
}
uint8_t TopMenuSelector()
{
    return static_cast<uint8_t>(SelectTopMenu());
}
// The order is the contract with SelectFileMenu: 0 the normal file menu, 1 the project's, 2 the
// probe's.
constinit TControl* fileMenuChildren[] = {&FileMenuKeys, &ProjectFileKeys, &ProbeFileKeys};
constinit uint8_t fileMenuSelection = 0;
constinit SwitchRecord fileMenuSwitchRecord{fileMenuChildren, &fileMenuSelection, {-1, -1, 0, 0}, FileMenuSelector};
// Index 1 is the top menu for an instrument without an OTDR unit, matching SelectTopMenu.
constinit TControl* topMenuChildren[] = {&TopMenuKeys, &OpmTopMenuKeys};
constinit uint8_t topMenuSelection = 0;
constinit SwitchRecord topMenuSwitchRecord{topMenuChildren, &topMenuSelection, {-1, -1, 0, 0}, TopMenuSelector};
// The entry names the switcher and not one of the clusters, so one key opens whichever file menu
// fits the current function.
constinit MenuKeyEntry fileMenuEntry{&FileMenuSwitch};
constinit MenuKeyEntry topMenuEntry{&TopMenuSwitch};
constexpr uint16_t kTopMenuKeyCode = 20;
constinit KeyTableEntry topMenuKeyEntry{0, &TopMenuKey};
constinit KeyTableEntry fileMenuKeyEntry{0, &FileMenuKey};

// ---- the listings the menu kind re-reads ----

class FileMenuListings final : public IMenuFileListings {
public:
    constexpr FileMenuListings() = default;

    // Reads the directory shown by a dialog again. The path is copied out first, so ListDirectory
    // gets a string of its own and not one inside the accessor it is about to change. The view is
    // reset last, when the new entries are in place. A dialog number without a dialog is ignored.
    void ReloadFileDialog(int32_t dialog) override
    {
        if (TFileDialog* const view = GetFileScreenDialog(dialog)) {
            char path[kAccessorPathSize];
            view->GetAccessor()->CopyCurrentPath(path, sizeof path);
            view->GetAccessor()->ListDirectory(path);
            view->ResetListing();
        }
    }
    void GetFirstAccessorFolder(char* folder, size_t size) override
    {
        GetFirstFileAccessor()->CopyCurrentPath(folder, size);
    }
    int32_t CountFirstAccessorEntries() override { return GetFirstFileAccessor()->GetEntryCount(); }
    // Re-reads the entries through the accessor alone. Unlike ReloadFileDialog it does not reset a
    // view, so a caller that also wants the dialog's listing state renewed needs the other method.
    void RereadFirstAccessorFolder() override
    {
        char path[kAccessorPathSize];
        GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
        GetFirstFileAccessor()->ListDirectory(path);
    }
    void RereadSecondAccessorSavedFolder() override
    {
        // With no print folder stored, the second accessor keeps the listing it has.
        if (GetPrintFolder()[0] != '\0') {
            GetSecondFileAccessor()->ListDirectory(GetPrintFolder());
        }
    }
    // The leading :: is essential: without it the name would find this method itself, and the call
    // would recurse without end.
    void ResetPendingEntryIndex() override { ::ResetPendingEntryIndex(); }
    void ShowListingColumn(int32_t dialog, int32_t column, bool shown) override
    {
        if (TFileDialog* const view = GetFileScreenDialog(dialog)) {
            view->SetColumn(column, shown ? 1 : 0);
        }
    }
    // Sorts the entries held by the accessor; the view is not told, so its state is left as it
    // was.
    void SortListing(int32_t dialog, int32_t key, int32_t order) override
    {
        if (TFileDialog* const view = GetFileScreenDialog(dialog)) {
            view->GetAccessor()->SortEntries(key, order);
        }
    }
    void SetListingOption1(int32_t dialog, bool on) override
    {
        if (TFileDialog* const view = GetFileScreenDialog(dialog)) {
            view->SetListOption1(on ? 1 : 0);
        }
    }
    // Option 3 goes to SetListOption, the setter without a number, while option 1 has its own
    // SetListOption1. Swapping the two compiles without complaint.
    void SetListingOption3(int32_t dialog, bool on) override
    {
        if (TFileDialog* const view = GetFileScreenDialog(dialog)) {
            view->SetListOption(on ? 1 : 0);
        }
    }
};
constinit ScreenObject<FileMenuListings> fileMenuListings;

} // namespace file_menu_decl

// ---- the named objects ----

constinit ScreenObject<TCluster2> FileMenuKeys;
constinit ScreenObject<TCluster2> CopyDestinationKeys;
constinit ScreenObject<TKeyboardCluster> FileRenameKeyboard;
constinit ScreenObject<TKeyboardCluster> FolderNameKeyboard;
constinit ScreenObject<TDialogView> FileOverwriteConfirmDialog;
// FileWaitKeys and FileIdleKeys are built from the same record of five empty keys, so they look
// alike; they are two objects because the menu engine registers them under two roles.
constinit ScreenObject<TCluster2> FileWaitKeys;
constinit ScreenObject<TCluster2> FileIdleKeys;
constinit ScreenObject<TAlertView> FileConfirmAlert;
constinit ScreenObject<TReceiveAlert> FileConfirmReceiver;
constinit ScreenObject<TSwitcher> FileMenuSwitch;
constinit ScreenObject<TSwitcher> TopMenuSwitch;
constinit ScreenObject<TOtdrMenuEventKey> FileMenuKey;
constinit ScreenObject<TMenuUserActionKey> TopMenuKey;
constinit ScreenObject<TPopUp> FileActionKey;
constinit ScreenObject<TPopUp> FileDriveKey;
constinit ScreenObject<TPopUp> FileReportTypeKey;
constinit ScreenObject<TSwitcher> FileReportSetupSwitch;
constinit ScreenObject<TActionButton> FileSelectReportKey;
constinit ScreenObject<TActionPopUp> FileReportSaveKey;
constinit ScreenObject<TPopUp> FilePrintSetupKey;
constinit ScreenObject<TSwitcher> FilePrintFilesSwitch;

// Gives the menu engine the address of a static object. The object must have been built first, so
// a caller other than BuildFileMenuScreens has to come after it.
void InstallFileMenuListings()
{
    SetMenuFileListings(&fileMenuListings);
}

// Makes the whole file menu. The two file dialogs must exist beforehand, since their pointers are
// stored and the first is used without a check. The steps run from the inside out: lists, keys,
// clusters, questions, and finally the registrations that let the menu engine reach the result.
// Screens defined elsewhere, such as the project and report dialogs, enter only by address.
void BuildFileMenuScreens()
{
    TWindow* const owner = GetScreenOwner();
    // The popped lists.
    FileActionList.Build(&actionListRecord, nullptr, &listWindows[0], owner);
    FileDriveList.Build(&driveListRecord, nullptr, &listWindows[1], owner);
    destinationDriveList.Build(&destinationListRecord, nullptr, &listWindows[2], owner);
    anyTypeList.Build(&anyTypeListRecord, nullptr, &listWindows[3], owner);
    saveTypeList.Build(&saveTypeListRecord, nullptr, &listWindows[4], owner);
    pdfTypeList.Build(&pdfTypeListRecord, nullptr, &listWindows[5], owner);
    // The only list here with an access record; leaving it null would cut the list off from its
    // value, because its gram key is kNoKey.
    loadTypeList.Build(&loadTypeListRecord, &kLoadTypeAccess, &listWindows[6], owner);
    reportTypeList.Build(&reportTypeListRecord, nullptr, &listWindows[7], owner);
    projectSaveTypeList.Build(&projectSaveTypeListRecord, nullptr, &listWindows[8], owner);
    projectLoadTypeList.Build(&projectLoadTypeListRecord, nullptr, &listWindows[9], owner);
    // The keys.
    for (int32_t key = 0; key < 5; ++key) {
        fileEmptyKeys[key].Build(&fileEmptyKeyRecords[key]);
    }
    FileActionKey.Build(&actionKeyRecord, owner);
    FileDriveKey.Build(&driveKeyRecord, owner);
    destinationDriveKey.Build(&destinationDriveKeyRecord, owner);
    anyTypeKey.Build(&anyTypeKeyRecord, owner);
    saveTypeKey.Build(&saveTypeKeyRecord, owner);
    pdfTypeKey.Build(&pdfTypeKeyRecord, owner);
    loadTypeKey.Build(&loadTypeKeyRecord, owner);
    FileReportTypeKey.Build(&reportTypeKeyRecord, owner);
    projectSaveTypeKey.Build(&projectSaveTypeKeyRecord, owner);
    projectLoadTypeKey.Build(&projectLoadTypeKeyRecord, owner);
    clearAllKey.Build(&clearAllRecord, 0, owner);
    FileSelectReportKey.Build(&selectReportRecord, 0, owner);
    BuildTwin(saveTwin, saveSwitch);
    BuildTwin(loadTwin, loadSwitch);
    // Only this twin gets a third child. BusySelector does not select it, so it does not affect
    // what key 5 of the Delete page shows.
    BuildTwin(deleteFilesTwin, deleteFilesSwitch, &CopyDestinationKeys);
    BuildTwin(deleteFolderTwin, deleteFolderSwitch);
    BuildTwin(printTwin, printSwitch);
    BuildTwin(printFilesTwin, FilePrintFilesSwitch);
    BuildTwin(formatTwin, formatSwitch);
    BuildTwin(copyFilesTwin, copyFilesSwitch);
    BuildTwin(copyFolderTwin, copyFolderSwitch);
    projectSaveKey.Build(&projectSaveRecord, 0, owner);
    projectLoadKey.Build(&projectLoadRecord, 0, owner);
    reportSaveKey.Build(&reportSaveRecord, 0, owner);
    fileNameKey.Build(&fileNameKeyRecord, owner);
    traceReportKey.Build(&traceReportKeyRecord, owner);
    copyFilesDestinationKey.Build(&copyFilesDestinationRecord, &copyFilesDestinationAction, owner);
    copyFolderDestinationKey.Build(&copyFolderDestinationRecord, &copyFolderDestinationAction, owner);
    renameKey.Build(&renameKeyRecord, &renameAction, owner);
    folderNameKey.Build(&folderNameKeyRecord, owner);
    FilePrintSetupKey.Build(&printSetupKeyRecord, owner);
    reportSetupKey.Build(&reportSetupKeyRecord, owner);
    FileReportSetupSwitch.Build(&reportSetupSwitchRecord, owner);
    FileReportSaveKey.Build(&reportSaveKeyRecord, &reportSaveAction, owner);
    projectLabelKey.Build(&projectLabelKeyRecord, owner);
    // The clusters.
    firstDialogViews[0] = GetFileScreenDialog(0);
    FileMenuKeys.Build(&fileMenuRecord, &firstDialogSwitch);
    // The slot is filled just before the cluster that receives the switch is built, so the cluster
    // does not start with a null dialog view.
    secondDialogViews[0] = GetFileScreenDialog(1);
    CopyDestinationKeys.Build(&copyDestinationRecord, &secondDialogSwitch);
    FileWaitKeys.Build(&emptyFileRecord, &firstDialogSwitch);
    FileIdleKeys.Build(&emptyFileRecord, &firstDialogSwitch);
    renameBox.Build(&renameBoxRecord, owner, &kRenameBoxOps, 0, kTextBoxAlignDefault);
    folderBox.Build(&folderBoxRecord, owner, &kFolderBoxOps, 0, kTextBoxAlignDefault);
    // Both keyboards use the same descriptor and sub-views and differ only in the text box, so a
    // change to the shared descriptor affects renaming and folder names alike.
    FileRenameKeyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &renameBox.Get(), 0);
    FolderNameKeyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &folderBox.Get(), 0);
    // The overwrite question: children, window, view.
    overwriteMessage.Build(&overwriteMessageRecord, &overwriteWindow);
    // The children receive the window as their owner before the window itself is built, so they
    // may keep its address here but cannot rely on a finished window.
    overwriteName.Build(&overwriteNameRecord, &overwriteWindow, &kOverwriteNameOps, 0, kTextBoxAlignDefault);
    overwriteOk.Build(&overwriteOkRecord, 0, &overwriteWindow);
    overwriteCancel.Build(&overwriteCancelRecord, 1, &overwriteWindow);
    overwriteWindow.Build(&overwriteWindowRecord);
    FileOverwriteConfirmDialog.Build(&overwriteRecord, owner);
    // The alert's corners are screen positions, unlike those in the overwrite window: its OK
    // button starts at 140, which is the panel's left edge of 50 plus the same 90 used there.
    FileConfirmAlert.Build(&confirmAlertRecord, owner);
    FileConfirmReceiver.Build(&kConfirmReceiverRecord);
    // The file dialogs' own operations ask with the same alert.
    SetFileConfirmationAlert(&FileConfirmAlert);
    // The menu keys.
    FileMenuSwitch.Build(&fileMenuSwitchRecord, owner);
    TopMenuSwitch.Build(&topMenuSwitchRecord, owner);
    // Pressing the key runs OpenFileScreen, and the entry leads through the switcher to the menu.
    // The entry must therefore refer to FileMenuSwitch, which was built just above.
    FileMenuKey.Build(&fileMenuEntry, nullptr, OpenFileScreen, nullptr);
    TopMenuKey.Build(&topMenuEntry, nullptr, ReturnToTopMenu);
    // Binds the key code to the key object through a static entry, since the table is given the
    // entry's address.
    SetScreenKeyEntry(kTopMenuKeyCode, &topMenuKeyEntry);
    SetScreenKeyEntry(kKeyCodeFile, &fileMenuKeyEntry);
    // What the menu kind reaches.
    RegisterMenuView(MenuViewRole::FileMenu, &FileWaitKeys);
    // The two file menu roles lead to the empty key clusters. FileMenuKeys is not registered under
    // a role here; it is reached through the File key and its switcher.
    RegisterMenuView(MenuViewRole::SecondFileMenu, &FileIdleKeys);
    RegisterMenuView(MenuViewRole::OverwriteDialog, &FileOverwriteConfirmDialog);
    RegisterMenuView(MenuViewRole::FileDialog, GetFileScreenDialog(0));
    RegisterMenuView(MenuViewRole::SecondFileDialog, GetFileScreenDialog(1));
    // Only the first dialog gets the path line. The pointer is used unchecked, so the first dialog
    // has to exist by now.
    GetFileScreenDialog(0)->SetPathLineCallback(FillFileScreenPathLine);
    // Comes before the installation, because the menu engine may call the object once it has the
    // pointer.
    fileMenuListings.Build();
    InstallFileMenuListings();
}
