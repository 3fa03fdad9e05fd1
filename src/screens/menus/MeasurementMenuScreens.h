#pragma once
// The dialogs around a measurement: WorkNoticeDialog, the work-completion
// notice settings (notification, message, alarm and the confirmation rule),
// opened from the "Advanced Measurement" keys.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/DialogView.h"

extern ScreenObject<TDialogView> WorkNoticeDialog;
