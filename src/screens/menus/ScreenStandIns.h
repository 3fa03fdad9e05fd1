#pragma once
// Screens that other groups declare, held here until those groups land: the
// file menu's keys and the measurement-condition panels open them. Each is
// an empty cluster or an empty one-page dialog under the screen's name. The
// top menu's multi-fibre project action waits likewise for the mode entry
// of its menu; until then it does nothing.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

extern ScreenObject<TDialogView> ProjectLabelDialog;
extern ScreenObject<TCluster2> ProjectFileKeys;
// Opened by the OTDR menus and shown beside the Setup menu.
extern ScreenObject<TDialogView> PonAnalysisSetupDialog;
extern ScreenObject<TDialogView> PonAnalysisSetupClosedDialog;

// The top menu's multi-fibre project action.
void OpenMultiFiberProject();
