#pragma once
// Screens that other groups declare, held here until those groups land: the
// fibre probe's and the tool menus' keys and the Setup menus open them. Each
// is an empty cluster or an empty one-page dialog under the screen's name.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

// Opened by the fibre probe's "System" key.
extern ScreenObject<TCluster2> SystemSetupKeys;
// Shown beside the Setup menus.
extern ScreenObject<TDialogView> SystemSetupDialog;
