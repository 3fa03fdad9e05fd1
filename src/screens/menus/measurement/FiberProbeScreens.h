#pragma once
// The fibre probe's screens: its soft keys (FiberProbeKeys, whose
// page-0 keys the multi-fibre project's probe keys reuse), the Setup keys
// beside the end-face pass/fail criteria, the end-face result dialog and the
// threshold adjustment. Built by BuildFiberProbeScreens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/FiberScopeCluster.h"
#include "widgets/controls/Switcher.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/EraseDeselectDialogView.h"
#include "widgets/rotary/BoxRadioButton.h"

extern ScreenObject<TFiberScopeCluster> FiberProbeKeys;
extern ScreenObject<TCluster2> ProbeSetupKeys;
extern ScreenObject<CEraseDeselectDialogView> FiberSurfacePassFailDialog;
extern ScreenObject<TDialogView> EndFaceResultDialog;
extern ScreenObject<TDialogView> EndFaceThresholdDialog;

// The page-0 keys of FiberProbeKeys: "Video"/"Still" over keys 1-2,
// "Judge"/"Clear" (key 3), "Result" (key 4) and "Save" (key 5).
extern ScreenObject<TBoxRadioButton> ProbeImageModeKey;
extern ScreenObject<TSwitcher> ProbeJudgeKey;
extern ScreenObject<TSwitcher> ProbeResultKey;
extern ScreenObject<TActionButton> ProbeSaveKey;
