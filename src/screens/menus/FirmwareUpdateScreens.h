#pragma once
// The firmware update: FirmwareUpdateKeys, the soft-key menu over the second
// file dialog ("Drive" and "Execute"), and UpgradeConfirmDialog, the
// question that turns into the progress display once the upgrade runs.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

extern ScreenObject<TCluster2> FirmwareUpdateKeys;
extern ScreenObject<TDialogView> UpgradeConfirmDialog;

void BuildFirmwareUpdateScreens();
