#pragma once
// The OTDR unit's factory adjustment dialog, OtdrAdjustmentDialog ("Adjustment"):
// six pages of raw calibration values chosen by the page switch on Menu 40,
// the unit type and hardware version, and the buttons that reset the
// calibration information and write it to the unit. Registered under its
// role, which the service-key handler opens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

#include <cstdint>

extern ScreenObject<TDialogView> OtdrAdjustmentDialog;
