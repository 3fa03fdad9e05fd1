#pragma once
// NetworkSetupDialog, "Network Setup" of the system setup: the remote
// control's state, account (user name and password typed on keyboards; the
// password only ever shown as asterisks) and time-out, DHCP, the address,
// subnet mask and gateway octets, UPnP port forwarding with its state, and
// "Refresh Screen".

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> NetworkSetupDialog;

void BuildNetworkSetupScreens();
