#pragma once
// The firmware update: FirmwareUpdateKey, the "Firmware\nUpdate" key of the
// system setup and product-information menus that prepares the file listing
// and opens FirmwareUpdateKeys, the soft-key menu over the second file dialog
// ("Drive" and "Execute"), and UpgradeConfirmDialog, the question that turns
// into the progress display once the upgrade runs.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/PopUp.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TActionPopUp> FirmwareUpdateKey;
extern ScreenObject<TCluster2> FirmwareUpdateKeys;
extern ScreenObject<TDialogView> UpgradeConfirmDialog;

void BuildFirmwareUpdateScreens();
