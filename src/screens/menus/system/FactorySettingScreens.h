#pragma once
// The maintenance dialogs of the system setup: FactorySettingDialog, the
// choice between the measurement setup's defaults ("Setup") and the whole
// factory state ("All"), each confirmed in its own dialog, and
// SelfTestDialog, the self test and the three touch-panel tests.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> FactorySettingDialog;
extern ScreenObject<TDialogView> MeasurementDefaultDialog;
extern ScreenObject<TDialogView> FactoryRestoreDialog;
extern ScreenObject<TDialogView> SelfTestDialog;

void BuildFactorySettingScreens();
