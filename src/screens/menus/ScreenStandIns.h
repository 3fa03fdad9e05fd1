#pragma once
// Screens that other groups declare, held here until those groups land: the
// file menu's keys and the measurement-condition panels open them. Each is
// an empty cluster or an empty one-page dialog under the screen's name.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

extern ScreenObject<TCluster2> FileNameSaveKeys;
extern ScreenObject<TDialogView> TraceReportSetupDialog;
extern ScreenObject<TDialogView> ProjectLabelDialog;
extern ScreenObject<TCluster2> ProjectFileKeys;
extern ScreenObject<TCluster2> ProbeFileKeys;
extern ScreenObject<TCluster2> TopMenuKeys;
extern ScreenObject<TCluster2> OpmTopMenuKeys;
// Opened by the measurement-condition panels' wavelength row.
extern ScreenObject<TDialogView> MultiWavelengthDialog;
