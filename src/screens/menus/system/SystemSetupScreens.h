#pragma once
// The system setup screens: SetupKey, the SETUP hard key (code 25), opening
// the setup cluster of the instrument function through SetupKeySwitcher;
// SetupMenuKeys, the schedule function's "Setup" menu choosing the setup
// dialog beside it; SystemSetupKeys, the "System Setup" soft-key
// menu shown beside the system setup dialog (or the OTDR setup dialog), and
// the dialogs of the general settings - SystemSetupDialog (a scrolling
// dialog of language, date and time, power save, start menu, screen colour,
// touch, beep, UTIL key, file list, operation lock, USB, network and the
// factory setting) and its sub-dialogs FileListSetupDialog, DateTimeDialog
// and PowerSaveDialog; its "Operation Lock Setup" line empties the PIN
// entries and opens the administrator check, "Network Setup" the network
// dialog.

#include "menus/engine/OtdrMenuEventKey.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/controls/Switcher.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/rotary/RadioButton.h"

#include <array>

extern ScreenObject<TOtdrMenuEventKey> SetupKey;
extern ScreenObject<TSwitcher> SetupKeySwitcher;
extern ScreenObject<TEscEventCluster> SetupMenuKeys;
extern ScreenObject<TCluster2> SystemSetupKeys;
extern ScreenObject<TScrollDialogView> SystemSetupDialog;
extern ScreenObject<TDialogView> FileListSetupDialog;
extern ScreenObject<TDialogView> DateTimeDialog;
extern ScreenObject<TDialogView> PowerSaveDialog;

// The language list before the region's list is first built: every language.
inline constexpr size_t kStaticLanguageCount = 17;
extern const std::array<RadioItem, kStaticLanguageCount> kStaticLanguageItems;

void BuildSystemSetupScreens();

// The status bar's pull-down (StatusPullDownHooks): the Setup cluster of a
// pull-down cluster number (StatusPullDownCluster), its screen rectangle
// (inclusive; false when it has none), and its opening with the page that
// the SETUP key prepares. Menu task only.
bool GetPullDownClusterRect(int32_t cluster, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
void OpenPullDownCluster(int32_t cluster);
