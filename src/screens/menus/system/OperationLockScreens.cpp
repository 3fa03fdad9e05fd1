/*
 * Builds the administrator PIN check, the lock settings and the administrator PIN change as three
 * one-page dialogs. The builders share the row and button pools; each first points rows.window at
 * its own window, then adds labels and fields to its parts' items, and Finish yields the record
 * the dialog is built from. PIN digits and lock modes go through accessor objects instead of
 * setting keys. The check dialog's last line leads to the PIN change dialog.
 */
#include "screens/menus/system/OperationLockScreens.h"

#include "menus/callbacks/AdminPinCallbacks.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/NetworkSetupRules.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/Switcher.h"

#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5620 the administrator check's note, 5621
// "Administrator PIN", 5622 "Change Administrator PIN", 5623 and 5624 the
// lock lines, 5625 the user PIN heading, 5626 to 5631 the PIN lines.

namespace operation_lock_decl {

// Every PIN entry: four digits 0 to 9999 on its entry slot, shown only while
// it is edited.
SetupNumber PinNumber(PinEntry entry)
{
    // With kSetupNoSetting the value is left to the entry's access object, which is passed by
    // address and so must outlive the number.
    return SetupNumber{ScreenDeltaShape{"%4u", 4, 4, 0, 0, 9999, true, FormatPinEntry}, 0, kSetupNoSetting,
                       &GetPinEntryAccess(entry)};
}

constexpr std::array<RadioItem, 3> kLockItems = {
    {{kMsgNoCheck, 0, 1, 0, "No Check"}, {kMsgCheckOnlyOnce, 1, 1, 0, "Check only once"},
     {kMsgCheckEverytime, 2, 1, 0, "Check everytime"}}};
// Setter first, then getter. Both lists share kLockItems and have no setting key, so the chosen
// item's value, 0 to 2, travels through these functions.
constexpr ItemValueAccess kLightSourceLockAccess{SetStartLockMode, GetLightSourceLock, nullptr};
constexpr ItemValueAccess kMeasureModeLockAccess{SetSettingLockMode, GetMeasureModeLock, nullptr};

constexpr ButtonDescriptor PinSetButton(int16_t left, int16_t top, int16_t right, ButtonActionCallback action)
{
    // The record's corners are overwritten below, making the button 30 high between the caller's
    // left and right.
    ButtonDescriptor record = SetupButton(kMsgSet, top, {-1, -1, 0, 0, 0}, action);
    record.common.topLeft = PackPoint(left, top);
    record.common.bottomRight = PackPoint(right, top + 30);
    return record;
}

// ---- object pools ----

constinit SetupRowObjects<12, 9, 2, 1, 1, 1> rows;
constinit SetupPool<TActionButton, ButtonDescriptor, 3> buttons;
constinit SetupNumberBank<1> checkEntries;
constinit SetupNumberBank<3> userEntries;
constinit SetupNumberBank<3> adminEntries;
constinit OnePageDialogParts<3, 3> checkParts;
// Six controls: the light source list, the measure mode switcher, three PIN entries and the Set
// button.
constinit OnePageDialogParts<6, 11> lockParts;
constinit OnePageDialogParts<4, 7> changeParts;

// The three lines of a code change (old, new, new again): labels from x 40,
// entries from `entryLeft`.
struct CodeChangeLayout {
    int16_t firstTop;
    int16_t pitch;
    int16_t entryLeft;
    int16_t right;
    uint32_t firstLabel;
};

// Entry, bank view and label go together by line number, so the three message ids from firstLabel
// must be consecutive and in the order of entries. rows.window must already be set. With firstTop
// 139 and pitch 33 the lines sit at 139, 172 and 205, which leaves 238 for the Set button.
template <size_t Controls, size_t Statics>
void AddCodeChangeLines(SetupPageItems<Controls, Statics>& items, SetupNumberBank<3>& bank,
                        const std::array<PinEntry, 3>& entries, const CodeChangeLayout& layout)
{
    const SetupNumber numbers[3] = {PinNumber(entries[0]), PinNumber(entries[1]), PinNumber(entries[2])};
    bank.Build(numbers, rows.Window());
    for (size_t line = 0; line < 3; ++line) {
        const auto top = static_cast<int16_t>(layout.firstTop + layout.pitch * static_cast<int16_t>(line));
        items.Static(&rows.Text(40, top, layout.entryLeft, static_cast<uint32_t>(layout.firstLabel + line)));
        rows.Field(items, layout.entryLeft, top, layout.right, bank.ViewsOf(line));
    }
}

// ---- AdminPinCheckDialog ----

constinit TView* const changeViews[1] = {&AdminPinChangeDialog};
constinit PopUpDescriptor changeLineRecord = [] {
    PopUpDescriptor record = SetupField(20, 183, 380, changeViews, nullptr, nullptr, kSetupDialogFieldFlags);
    record.common.labelId = kMsgChangeAdministratorPin;
    record.common.bottomRight = PackPoint(380, 213);
    return record;
}();
constinit PopUpAction changeLineAction{{-1, -1, 0, 0, 0}, OpenAdminPinChange};
constinit ScreenObject<TActionPopUp> changeLine;

void BuildCheckDialog()
{
    // Rows made from here on belong to this window until the next builder changes the pointer.
    // std::addressof gives the object's own address whatever operator& its type may define.
    rows.window = std::addressof(checkParts.window);
    const SetupNumber entry[1] = {PinNumber(PinEntry::AdminCheck)};
    checkEntries.Build(entry, rows.Window());
    checkParts.items.Static(&rows.Plain(ScreenText(20, 40, 380, 80, kMsgAdminAuthorityNote)));
    checkParts.items.Static(&rows.Text(20, 96, 220, kMsgAdministratorPin));
    rows.Field(checkParts.items, 220, 96, 380, checkEntries.ViewsOf(0));
    checkParts.items.Control(
        &buttons.Add(PinSetButton(220, 137, 380, RunScreenKeyAction<ConfirmAdminCheck>), 0, rows.Window()));
    checkParts.items.Control(&changeLine.Build(&changeLineRecord, &changeLineAction, rows.Window()));
}

// ---- OperationLockDialog ----

// "Measure Mode Lock": label and list each behind a switcher that always
// shows them.
constinit ScreenObject<TLineStaticText> measureLabel;
constinit StaticTextDescriptor measureLabelRecord = SetupText(20, 73, 260, kMsgMeasureModeLock);
constinit StaticTextDescriptor emptyLabelRecord = SetupText(20, 73, 260, 0);
constinit ScreenObject<TStaticText> emptyLabel;
constinit TControl* const measureLabelChoices[2] = {&measureLabel, &emptyLabel};
constinit PlaceholderDescriptor measureHiddenRecord{kTypeDialog, 0, PackPoint(260, 73), PackPoint(440, 98), nullptr};
constinit ScreenObject<THiddenControl> measureHidden;
// The first choice stays null until BuildLockDialog takes the field from the pool, which is why
// this array, unlike the label's, is not const.
constinit TControl* measureFieldChoices[2] = {nullptr, &measureHidden};
constinit uint8_t measureSelection = 0;
// Both switchers read the same selection byte, which keeps label and field on the same choice.
constinit SwitchRecord measureSwitchRecords[2] = {
    {measureLabelChoices, &measureSelection, kSetupNoSetting, SelectFirstView},
    {measureFieldChoices, &measureSelection, kSetupNoSetting, SelectFirstView}};
constinit ScreenObject<TSwitcher> measureSwitches[2];

void BuildLockDialog()
{
    rows.window = std::addressof(lockParts.window);
    auto& items = lockParts.items;
    items.Static(&rows.Text(20, 40, 260, kMsgLightSourceLock));
    rows.Field(items, 260, 40, 440,
               rows.List(kLockItems.data(), kLockItems.size(), kSetupNoSetting, nullptr, &kLightSourceLockAccess));

    measureLabel.Build(&measureLabelRecord, 0, rows.Window());
    emptyLabel.Build(&emptyLabelRecord, rows.Window());
    items.Static(&measureSwitches[0].Build(&measureSwitchRecords[0], rows.Window()));
    // This field goes into a switcher instead of straight into items, so its pieces are laid by
    // hand: a text with label 0 over the same area, the field as choice 0, then the switcher as
    // the control. Choice 0 is filled before the switcher is built over the array.
    TView* const* measureViews =
        rows.List(kLockItems.data(), kLockItems.size(), kSetupNoSetting, nullptr, &kMeasureModeLockAccess);
    items.Static(&rows.Plain(SetupText(260, 73, 440, 0)));
    measureFieldChoices[0] = &rows.fields.Add(SetupField(260, 73, 440, measureViews), rows.Window());
    measureHidden.Build(&measureHiddenRecord);
    items.Control(&measureSwitches[1].Build(&measureSwitchRecords[1], rows.Window()));

    items.Static(&rows.Text(20, 106, 440, kMsgChangeUserPin, kLineDoubleRule));
    AddCodeChangeLines(items, userEntries,
                       {PinEntry::CurrentLockCode, PinEntry::NewLockCode, PinEntry::LockConfirmation},
                       CodeChangeLayout{139, 33, 290, 440, kMsgOldUserPin});
    items.Control(
        &buttons.Add(PinSetButton(280, 238, 440, RunScreenKeyAction<ChangeOperationLockCode>), 0, rows.Window()));
}

// ---- AdminPinChangeDialog ----

void BuildChangeDialog()
{
    rows.window = std::addressof(changeParts.window);
    auto& items = changeParts.items;
    items.Static(&rows.Text(20, 40, 420, kMsgChangeAdministratorPin, kLineDoubleRule));
    // Lines at 70, 100 and 130, so the Set button follows one pitch later at 160.
    AddCodeChangeLines(items, adminEntries, {PinEntry::CurrentPin, PinEntry::NewPin, PinEntry::PinConfirmation},
                       CodeChangeLayout{70, 30, 280, 420, kMsgOldAdministratorPin});
    items.Control(&buttons.Add(PinSetButton(260, 160, 420, RunScreenKeyAction<ChangeAdminPin>), 0, rows.Window()));
}

} // namespace operation_lock_decl

constinit ScreenObject<TDialogView> AdminPinCheckDialog;
constinit ScreenObject<TDialogView> OperationLockDialog;
constinit ScreenObject<TDialogView> AdminPinChangeDialog;

// Each builder must run before its Finish, which takes the parts it filled. The lock dialog is
// registered under its role once it is built; the other two are not registered here.
void BuildOperationLockScreens()
{
    using namespace operation_lock_decl;
    BuildCheckDialog();
    AdminPinCheckDialog.Build(checkParts.Finish(kMsgOperationLockSetup, 210, 100, 610, 335), GetScreenOwner());
    BuildLockDialog();
    OperationLockDialog.Build(lockParts.Finish(kMsgOperationLockSetup, 190, 100, 650, 390), GetScreenOwner());
    BuildChangeDialog();
    AdminPinChangeDialog.Build(changeParts.Finish(kMsgChangeAdministratorPin, 185, 160, 625, 370), GetScreenOwner());
    RegisterMenuView(MenuViewRole::OperationLockSettingsDialog, &OperationLockDialog);
}
