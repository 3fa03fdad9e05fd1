#pragma once
// The "OTDR Setup" preferences dialog, OtdrSetupDialog: one scrolling dialog
// of display and OTDR preferences on two pages (the Japanese language shows
// "Reflection term" in place of "Distance Unit"), and EventFixModeDialog,
// the three event-fix modes that its "Event Fix Mode" line opens, titled
// after the current mode.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"

extern ScreenObject<TScrollDialogView> OtdrSetupDialog;
extern ScreenObject<TDialogView> EventFixModeDialog;

void BuildOtdrPreferenceScreens();
