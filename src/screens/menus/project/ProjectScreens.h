#pragma once
// The multi-fibre project screens (instrument function 7): the project menu
// and its information, average, file, power-meter, delete-data and probe
// menus, the "Confirm to execute" question of a replaced trace, the Setup
// menu with the project setup, new-project and label dialogs, and the
// confirmations of the label dialog and of a project over 100 fibres.
// Built by BuildProjectScreens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/rotary/BoxRadioButton.h"

#include <cstdint>

extern ScreenObject<TCluster2> MultiCoreProjectKeys;
extern ScreenObject<TCluster2> ProjectInfoKeys;
extern ScreenObject<TDialogView> ProjectInformationDialog;
extern ScreenObject<TCluster2> ProjectAverageKeys;
extern ScreenObject<TCluster2> ProjectFileKeys;
extern ScreenObject<TDialogView> ProjectSaveConfirmDialog;
extern ScreenObject<TCluster2> ProjectPowerMeterKeys;
extern ScreenObject<TCluster2> ProjectDeleteDataKeys;
extern ScreenObject<TCluster2> ProjectProbeKeys;
// The project label's keyboard (Label 9), popped by the average and file
// menus.
extern ScreenObject<TKeyboardCluster> ProjectLabelKeyboard;

extern ScreenObject<TEscEventCluster> SetupScreenKeys;
extern ScreenObject<TBoxRadioButton> SetupScreenSelector;
extern ScreenObject<TScrollDialogView> ProjectSetupDialog;
extern ScreenObject<TDialogView> NewProjectDialog;
extern ScreenObject<TDialogView> ProjectLabelDialog;
// The measurement and analysis conditions of the project (six pages as the
// Detail setup dialog), shown by the Setup menu for "Meas Setup" and
// "Analysis Setup".
extern ScreenObject<TScrollDialogView> ProjectAnalysisSetupDialog;

extern ScreenObject<TDialogView> LabelApplyConfirmDialog;
extern ScreenObject<TDialogView> LabelAbortConfirmDialog;
extern ScreenObject<TDialogView> ProjectDiscardConfirmDialog;
extern ScreenObject<TDialogView> ProjectCreateConfirmDialog;

// The multi-core loss test's project screens: the "New Project" menu with
// its setup dialog, the project-side menu the top menu opens and the
// measurement-side menu a loaded or completed project moves to.
extern ScreenObject<TDialogView> LossTestProjectSetupDialog;
extern ScreenObject<TCluster2> LossTestNewProjectKeys;
extern ScreenObject<TCluster2> LossTestProjectKeys;
extern ScreenObject<TCluster2> LossTestMeasurementKeys;

// The top menu's "Multi Fiber Project" action: enters instrument function 7
// and opens the project menu.
void OpenMultiFiberProject();

// The setup screen the Setup menu shows: 100 the project setup, 0 and 1 the
// measurement and analysis conditions, 2 the OTDR and 3 the system setup.
// Any value but 100 is also written to Menu 25.
void SetSetupScreen(uint16_t screen);
uint16_t GetSetupScreen();
// The Setup menu's sub-view: 0 project setup, 1 the conditions dialog,
// 2 OTDR setup, 3 system setup.
uint8_t SelectProjectSetupDialog();
