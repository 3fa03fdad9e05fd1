#pragma once
// The OTDR's own screens: the Simple mode's setup dialog
// (SimpleAnalysisSetupDialog, a measurement and an analysis page) and the
// soft-key menus of the OTDR trace screen: the "OTDR" menu (three pages by
// the wavelengths measured), the reference-trace and trace-shift menus, the
// Setup menu (measurement mode, setup page, and beside it the setup dialog
// of the mode), the "MultiTrace" menu, the trace menu of one trace slot
// (" Macro\nBending") and its load menu.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/DividableCluster.h"
#include "widgets/controls/HideIconCluster.h"
#include "widgets/controls/PopUp.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/rotary/BoxRadioButton.h"

extern ScreenObject<TScrollDialogView> SimpleAnalysisSetupDialog;
extern ScreenObject<THideIconCluster> OtdrKeys;
// The "OTDR" menu's "Marker" and "Event Analysis" keys (keys 1 and 2), shown
// by the multi-fibre project's average menu as well.
extern ScreenObject<TActionPopUp> OtdrMarkerKey;
extern ScreenObject<TActionPopUp> OtdrEventAnalysisKey;
extern ScreenObject<TCluster2> ReferenceTraceKeys;
extern ScreenObject<TCluster2> TraceShiftKeys;
extern ScreenObject<TDividableCluster> OtdrSetupKeys;
// The Setup menu's mode choice (keys 1-3) and setup-page choice (keys 2-5,
// Menu 25); the second Setup menu holds the same page choice.
extern ScreenObject<TBoxRadioButton> MeasurementModeSelector;
extern ScreenObject<TBoxRadioButton> SetupPageSelector;
extern ScreenObject<TCluster2> MultiTraceKeys;
extern ScreenObject<TCluster2> TraceSlotKeys;
extern ScreenObject<TCluster2> TraceFileLoadKeys;
