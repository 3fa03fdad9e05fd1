/*
 * Builds the firmware update key, the soft-key menu behind it and the confirmation dialog. The
 * key's action prepares the file listing, and its menu shows a file dialog with a Drive key and an
 * "Execute" key that asks for confirmation. The confirmation has two pages, the question and the
 * running upgrade's progress, which share one window and one warning text. Records are
 * constant-initialised with the addresses of arrays that the build functions fill, so those
 * functions have to run before the views are built.
 */
#include "screens/menus/system/FirmwareUpdateScreens.h"

#include "menus/callbacks/FirmwareUpgradeCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/InformationRules.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/filedialog/FileScreens.h"

#include <array>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5535 "Firmware\nUpdate", 5606 "Execute",
// 5607 "Cancel", 5613 "Confirm the upgrade", 5614 the upgrade warning.

namespace firmware_update_decl {

// Both the size of each text buffer and the size stated in its box record, so the two cannot
// disagree.
constexpr size_t kUpgradeBoxBytes = 48;

constinit ScreenObject<TWindow> window;
// The same corners appear in the dialog record below; a change has to be made in both. The child
// widgets are placed relative to this window, 350 wide and 250 high.
constinit WindowDescriptor windowRecord{{100, 130, 450, 380}};
constinit StaticTextDescriptor warningRecord = ScreenText(20, 60, 330, 160, kMsgFirmwareUpgradeWarning, 0);
constinit ScreenObject<TStaticText> warning;
// The buttons sit 30 from either edge: 30 to 130 and 220 to 320 of 350. Whether a press closes the
// dialog is not in the record but in the flag given to Build.
constinit ButtonDescriptor buttonRecords[2] = {
    {{kTypeActionButton, kMsgExecute5606, kSetupExecMask, kScreenButtonFlags, PackPoint(30, 195), PackPoint(130, 225)},
     {-1, -1, 0, 0, 0}, RunScreenKeyAction<ExecuteUpgrade>, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {{kTypeActionButton, kMsgCancel5607, kSetupExecMask, kScreenButtonFlags, PackPoint(220, 195), PackPoint(320, 225)},
     {-1, -1, 0, 0, 0}, RunScreenKeyAction<NoAction>, 0, 0, nullptr, nullptr, nullptr, nullptr}};
constinit ScreenObject<TActionButton> executeButton;
constinit ScreenObject<TActionButton> cancelButton;
constinit std::array<std::array<char, kUpgradeBoxBytes>, 2> boxTexts{};
// Two stacked rows, 180 to 200 and 200 to 220. They cover part of the button area, which works
// because boxes and buttons are on different pages.
constinit TextBoxDescriptor boxRecords[2] = {
    {kTypeText, 0x14, PackPoint(40, 180), PackPoint(284, 200), kUpgradeBoxBytes, boxTexts[0].data(),
     kSetupNoSetting, nullptr, 0, nullptr, nullptr, nullptr},
    {kTypeText, 0x14, PackPoint(40, 200), PackPoint(284, 220), kUpgradeBoxBytes, boxTexts[1].data(),
     kSetupNoSetting, nullptr, 0, nullptr, nullptr, nullptr}};
constinit ScreenObject<TLineTextBox> progressBox;
constinit ScreenObject<TLineTextBox> versionBox;

constinit TView* questionControls[2] = {};
constinit TView* questionStatics[1] = {};
constinit TView* progressStatics[3] = {};
// Each page has its own focus byte, so the two do not disturb each other.
constinit uint8_t questionFocus = 0;
constinit uint8_t progressFocus = 0;
constinit std::array<DialogPage, 2> pages{};
constinit uint8_t currentPage = 0;
// Takes the address of pages while both are still empty; BuildUpgradeDialog fills them later.
// IsUpgradeRunning tells the question from the progress page.
constinit DialogDescriptor record{
    {kTypeDialog, kMsgConfirmUpgrade, kDialogEventMask, 0, PackPoint(100, 130), PackPoint(450, 380)},
    0, 0, pages.data(), &currentPage, IsUpgradeRunning, 2, nullptr, 0, nullptr, nullptr, 0, nullptr};

// Page 0: the warning, "Execute" (the dialog stays) and "Cancel"; page 1: the
// warning over the progress and version boxes, nothing to focus.
void BuildUpgradeDialog()
{
    TWindow* const owner = &window.Get();
    questionStatics[0] = &warning.Build(&warningRecord, owner);
    // Flag 0 keeps the dialog open after "Execute", so that the progress page can appear in it;
    // "Cancel" has no action and closes through its flag of 1.
    questionControls[0] = &executeButton.Build(&buttonRecords[0], 0, owner);
    questionControls[1] = &cancelButton.Build(&buttonRecords[1], 1, owner);
    // The warning is built once and its pointer stands on both pages.
    progressStatics[0] = questionStatics[0];
    progressStatics[1] = &progressBox.Build(&boxRecords[0], owner, &kScreenCallbackTextOps<FormatUpgradeProgress>, 0,
                                            kTextBoxAlignDefault, 0);
    progressStatics[2] = &versionBox.Build(&boxRecords[1], owner, &kScreenCallbackTextOps<FormatUpgradeVersion>, 0,
                                           kTextBoxAlignDefault, 0);
    pages[0] = SetupPage(2, questionControls, 1, questionStatics, &questionFocus);
    // Without controls, the progress page offers neither "Execute" nor "Cancel".
    pages[1] = SetupPage(0, nullptr, 3, progressStatics, &progressFocus);
    window.Build(&windowRecord);
}

// Positions 1, 2 and 4 of the key row; Drive takes 3 and "Execute" 5, as in the list given to
// keys.Page.
constinit PlaceholderDescriptor emptyKeyRecords[3] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(4)};
constinit std::array<ScreenObject<TNothingCntl>, 3> emptyKeys;
constinit ButtonDescriptor executeKeyRecord =
    ScreenActionKey(kMsgExecute5606, 5, RunScreenKeyAction<OpenUpgradeConfirm>);
constinit ScreenObject<TActionButton> executeKey;
constinit ScreenKeyCluster<1> keys;
constinit uint8_t fileDialogIndex = 0;
// Filled at run time in BuildKeys, since the dialog comes from a function call. The switch holds
// the array's address and has a single view, so its index stays 0.
constinit TView* fileDialogs[1] = {};
constinit SubViewSwitch fileDialogSwitch{&fileDialogIndex, fileDialogs, nullptr, 1};

// Key 2 of the system setup and product-information menus.
constinit TView* const updateKeysViews[1] = {&FirmwareUpdateKeys};
constinit PopUpDescriptor updateKeyRecord = ScreenPopUpKey(kMsgFirmwareUpdate, 2, updateKeysViews);
// Attaches the preparation to the key that opens the menu.
constinit PopUpAction updateKeyAction{{-1, -1, 0, 0, 0}, PrepareFirmwareUpdate};

void BuildKeys()
{
    for (size_t key = 0; key < emptyKeys.size(); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    executeKey.Build(&executeKeyRecord, 0, GetScreenOwner());
    keys.Page(0, kMsgFirmwareUpdate, {&emptyKeys[0], &emptyKeys[1], &FileDriveKey, &emptyKeys[2], &executeKey},
              kClusterOptions);
    // "Execute" runs the entry under the first dialog's cursor in the first
    // accessor's folder, which the Drive key (File 37) moves.
    fileDialogs[0] = GetFileScreenDialog(0);
}

} // namespace firmware_update_decl

constinit ScreenObject<TActionPopUp> FirmwareUpdateKey;
constinit ScreenObject<TCluster2> FirmwareUpdateKeys;
constinit ScreenObject<TDialogView> UpgradeConfirmDialog;

// The order matters: the dialog's pages are filled before its view is built, and BuildKeys sets up
// the key page and file dialog before keys.Record() and the switch go into the menu.
void BuildFirmwareUpdateScreens()
{
    using namespace firmware_update_decl;
    BuildUpgradeDialog();
    UpgradeConfirmDialog.Build(&record, GetScreenOwner());
    RegisterMenuView(MenuViewRole::UpgradeDialog, &UpgradeConfirmDialog);
    BuildKeys();
    FirmwareUpdateKeys.Build(keys.Record(), &fileDialogSwitch);
    FirmwareUpdateKey.Build(&updateKeyRecord, &updateKeyAction, GetScreenOwner());
}
