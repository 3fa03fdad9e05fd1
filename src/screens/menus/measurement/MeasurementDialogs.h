#pragma once
// The dialogs around a measurement start: the two "Measurement"
// confirmations (the display's screen container shows them), the choice of
// up to four wavelengths, the touch panel of the multi-fibre measurement,
// and the eight lock-code fields through which the operation lock guards a
// measurement start, a mode change, the light sources and its own settings.
// The fields live in a holder dialog that is never opened itself: the lock
// gate opens the one field that guards the operation by its view role.

#include "menus/callbacks/OperationLock.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/BitmapButton.h"
#include "widgets/controls/NumberIcon.h"
#include "widgets/dialogs/ArrowOperateDialogView.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/rotary/PoppedDeltaRotaryRB.h"

extern ScreenObject<TDialogView> RealtimeConfirmDialog;
extern ScreenObject<TDialogView> AverageConfirmDialog;
extern ScreenObject<TDialogView> MultiWavelengthDialog;
extern ScreenObject<CArrowOperateDialogView> MultiFiberOperatePanel;
extern ScreenObject<TDialogView> LockCodeHolderDialog;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField1;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField2;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField3;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField4;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField5;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField6;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField7;
extern ScreenObject<TPoppedDeltaRotaryRB> LockCodeField8;

// The field that guards a kind of operation.
TPoppedDeltaRotaryRB* GetLockCodeField(LockCodeField field);

// Run by BuildMeasurementMenuScreens.
void BuildMeasurementDialogs();
