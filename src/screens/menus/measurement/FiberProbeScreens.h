#pragma once
// The fibre probe's screens: its soft keys (FiberProbeKeys, whose
// page-0 keys the multi-fibre project's probe keys reuse), the Setup keys
// beside the end-face pass/fail criteria, the end-face result dialog and the
// threshold adjustment. Built by BuildFiberProbeScreens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/Button.h"
#include "widgets/BoxRadioButton.h"
#include "widgets/ControlCluster.h"
#include "widgets/DialogView.h"
#include "widgets/EraseDeselectDialogView.h"
#include "widgets/FiberScopeCluster.h"
#include "widgets/Switcher.h"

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
