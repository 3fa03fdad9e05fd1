#pragma once
// Screens that other groups declare, held here until those groups land: the
// file menu's keys and the measurement-condition panels open them. Each is
// an empty cluster or an empty one-page dialog under the screen's name. The
// top menu's multi-fibre project and fibre-probe actions wait likewise for
// the mode entries of their menus; until then they do nothing.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"

extern ScreenObject<TCluster2> FileNameSaveKeys;
extern ScreenObject<TDialogView> TraceReportSetupDialog;
extern ScreenObject<TDialogView> ProjectLabelDialog;
extern ScreenObject<TCluster2> ProjectFileKeys;
extern ScreenObject<TCluster2> ProbeFileKeys;
// Opened by the "Average" menu's keys.
extern ScreenObject<TCluster2> MarkerKeys;
extern ScreenObject<TDialogView> CommentSetupDialog;
extern ScreenObject<TDialogView> LabelSetupDialog;
// Opened by the power-meter, power-checker and light-source keys, the
// macro-bending trace keys and the event search setup.
extern ScreenObject<TCluster2> SystemSetupKeys;
extern ScreenObject<TDialogView> OtdrAdjustmentDialog;
extern ScreenObject<TCluster2> TraceSlotKeys;
extern ScreenObject<TCluster2> EventAnalysisKeys;
extern ScreenObject<TDialogView> PassFailJudgementDialog;
extern ScreenObject<TDialogView> MacroBendingDialog;

// The top menu's multi-fibre project and fibre-probe actions.
void OpenMultiFiberProject();
void OpenFiberProbeFunction();
