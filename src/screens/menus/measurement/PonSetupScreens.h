#pragma once
// The setup dialogs of the two OTDR functions that test passive optical
// networks: the PON measurement setting's (PonAnalysisSetupDialog) and the
// fault locator's (FaultLocatorAnalysisSetupDialog). Each puts the PON
// structure (splitter stages, direction, split ratios, a drawing of the
// network, the wavelength and the button that opens or closes the detail
// rows) over a measurement and an analysis page, in an open form with the
// detail rows and a closed form (the ...ClosedDialog views) without them;
// Acquisition 84 says which form the Setup menus show.
//
// Beside them the three per-wavelength dialogs the fault locator's summary
// rows open: WavelengthSelectDialog, IorDialog and BackscatterLevelDialog,
// one row per wavelength slot. The IOR and backscatter rows pop up the very
// editors of the Detail setup dialog.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"

extern ScreenObject<TScrollDialogView> PonAnalysisSetupDialog;
extern ScreenObject<TScrollDialogView> PonAnalysisSetupClosedDialog;
extern ScreenObject<TScrollDialogView> FaultLocatorAnalysisSetupDialog;
extern ScreenObject<TScrollDialogView> FaultLocatorAnalysisSetupClosedDialog;

extern ScreenObject<TDialogView> WavelengthSelectDialog;
extern ScreenObject<TDialogView> IorDialog;
extern ScreenObject<TDialogView> BackscatterLevelDialog;

// Run by BuildPonSetupScreens.
void BuildPerWavelengthDialogs();
