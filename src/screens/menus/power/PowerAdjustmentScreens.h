#pragma once
// The service dialogs that adjust the optical power meter heads and the
// OTDR unit's power monitor: PowerMeterAdjustmentDialog (two columns),
// PowerMeterPanelAdjustmentDialog (one column, opened from the launcher's
// power-meter panel), PowerMonitorAdjustmentDialog (with the live reading)
// and PowerMonitorPanelAdjustmentDialog (one column). The power-meter rows
// but "Type" and the visible-light rows send the head chosen by "Type" as
// their index. Each dialog is registered under its role.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> PowerMeterAdjustmentDialog;
extern ScreenObject<TDialogView> PowerMeterPanelAdjustmentDialog;
extern ScreenObject<TDialogView> PowerMonitorAdjustmentDialog;
extern ScreenObject<TDialogView> PowerMonitorPanelAdjustmentDialog;

// Run by BuildPowerMeterScreens.
void BuildPowerAdjustmentScreens();
