#pragma once
// The event-map mode's and the fault locator's screens. Event map: its keys
// (FibrographKeys), the confirmation to leave it for the OTDR
// (FibrographDialog), the keys of a trace opened from it (OpenTraceKeys) and
// the partition-line keys used from those (WaveformEditKeys). Beside them the
// second "Setup" menu (SecondSetupKeys), whose setup page choice shows the
// fault-locator, Detail, OTDR or system setup dialog. Fault locator: its keys
// (FaultLocatorKeys), the route selection (RouteSelectDialog with its keys
// SelectRouteKeys) and its "Setup" menu and dialog (FaultLocatorSetupKeys,
// FaultLocatorSetupDialog).

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/DividableCluster.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/RouteSelectDialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"

extern ScreenObject<TCluster2> FibrographKeys;
extern ScreenObject<TDialogView> FibrographDialog;
extern ScreenObject<TCluster2> OpenTraceKeys;
extern ScreenObject<TCluster2> WaveformEditKeys;
extern ScreenObject<TDividableCluster> SecondSetupKeys;
extern ScreenObject<TCluster2> FaultLocatorKeys;
extern ScreenObject<TCluster2> SelectRouteKeys;
extern ScreenObject<TRouteSelectDialogView> RouteSelectDialog;
extern ScreenObject<TCluster2> FaultLocatorSetupKeys;
extern ScreenObject<TScrollDialogView> FaultLocatorSetupDialog;
