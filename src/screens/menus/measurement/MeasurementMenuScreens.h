#pragma once
// The measurement group: WorkNoticeDialog, the work-completion notice
// settings (notification, message, alarm and the confirmation rule), opened
// from the "Advanced Measurement" keys; BuildMeasurementMenuScreens also
// builds the measurement soft-key menus (MeasurementMenuKeys.h), the
// measurement dialogs and lock-code fields (MeasurementDialogs.h) and the
// touch setting sheet (TouchSettingSheet.h).

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> WorkNoticeDialog;
