#pragma once
// The Detail measurement mode's setup dialog, DetailAnalysisSetupDialog: one
// scrolling dialog of six pages (measurement and analysis conditions for
// units of two, three and four wavelengths; SelectDetailSetupPage picks one),
// titled "Meas Setup" or "Analysis Setup". The Sample Interval and Average
// Times lists serve the three measurement pages and the IOR and backscatter
// editors all analysis pages that show their wavelength; the setup dialogs
// of the PON, fault-locator, per-wavelength and project screens reuse them.
// Beside it, the three dialogs its analysis rows open: the pass/fail
// judgement, macro bending and launch fibre settings.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <cstdint>

extern ScreenObject<TScrollDialogView> DetailAnalysisSetupDialog;
extern ScreenObject<TTouchPoppedRotaryRB> DetailSampleIntervalList;
extern ScreenObject<TTouchPoppedRotaryRB> DetailAverageCountList;
// The IOR (Acquisition 41 + slot) and backscatter level (Acquisition 36 +
// slot) editors of wavelength slots 0 to 3.
TTouchPoppedDeltaRotaryRB& GetDetailIorEditor(int32_t slot);
TTouchPoppedDeltaRotaryRB& GetDetailBackscatterEditor(int32_t slot);

extern ScreenObject<TDialogView> PassFailJudgementDialog;
extern ScreenObject<TDialogView> MacroBendingDialog;
extern ScreenObject<TDialogView> LaunchFiberSettingDialog;

// Run by BuildDetailSetupScreens.
void BuildAdvancedAnalysisDialogs();
