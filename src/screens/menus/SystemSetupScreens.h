#pragma once
// The system setup screens: SystemSetupKeys, the "System Setup" soft-key
// menu shown beside the system setup dialog (or the OTDR setup dialog), and
// the dialogs of the general settings - SystemSetupDialog (a scrolling
// dialog of language, date and time, power save, start menu, screen colour,
// touch, beep, UTIL key, file list, operation lock, USB, network and the
// factory setting) and its sub-dialogs FileListSetupDialog, DateTimeDialog
// and PowerSaveDialog.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"
#include "widgets/RadioButton.h"
#include "widgets/ScrollDialogView.h"

#include <array>

extern ScreenObject<TCluster2> SystemSetupKeys;
extern ScreenObject<TScrollDialogView> SystemSetupDialog;
extern ScreenObject<TDialogView> FileListSetupDialog;
extern ScreenObject<TDialogView> DateTimeDialog;
extern ScreenObject<TDialogView> PowerSaveDialog;

// The language list before the region's list is first built: every language.
inline constexpr size_t kStaticLanguageCount = 17;
extern const std::array<RadioItem, kStaticLanguageCount> kStaticLanguageItems;

void BuildSystemSetupScreens();
