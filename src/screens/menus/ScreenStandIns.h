#pragma once
// Screens that other groups declare, held here until those groups land: the
// file menu's keys and the measurement-condition panels open them. Each is
// an empty cluster or an empty one-page dialog under the screen's name.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

// Opened by the fibre probe's "System" key.
extern ScreenObject<TCluster2> SystemSetupKeys;
// Opened by the OTDR menus and shown beside the Setup menu.
extern ScreenObject<TDialogView> PonAnalysisSetupDialog;
extern ScreenObject<TDialogView> PonAnalysisSetupClosedDialog;
extern ScreenObject<TDialogView> SystemSetupDialog;
