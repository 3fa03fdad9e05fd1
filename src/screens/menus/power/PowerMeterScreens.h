#pragma once
// The optical power meter, power checker and light-source screens: the
// five-page "OPM Setup" dialog (OpmSetupDialog) and the transparent quick
// setup beside the loss test (PowerMeterQuickSetupDialog), the power
// checker's setup dialogs, and the soft-key menus "Power Meter", "Logging",
// its "Display" keys, "Save Data", the delete-data keys, the power meter's
// "Setup", " Power\nChecker", its "Setup" and "Light Source".
// BuildPowerMeterScreens also builds the power adjustment dialogs
// (PowerAdjustmentScreens.h).

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/dialogs/TransparentDialogView.h"

extern ScreenObject<TScrollDialogView> OpmSetupDialog;
extern ScreenObject<CTransparentDialogView> PowerMeterQuickSetupDialog;
extern ScreenObject<TCluster2> PowerMeterKeys;
extern ScreenObject<TEscEventCluster> LoggingKeys;
extern ScreenObject<TCluster2> LoggingDisplayKeys;
extern ScreenObject<TCluster2> PowerMeterSaveDataKeys;
extern ScreenObject<TCluster2> PowerMeterDeleteDataKeys;
extern ScreenObject<TCluster2> PowerMeterSetupKeys;

extern ScreenObject<TScrollDialogView> PowerCheckerSetupDialog;
extern ScreenObject<CTransparentDialogView> PowerCheckerQuickSetupDialog;
extern ScreenObject<TCluster2> PowerCheckerKeys;
extern ScreenObject<TCluster2> PowerCheckerSetupKeys;
extern ScreenObject<TCluster2> LightSourceKeys;

// The service keys' switchers: 1 ("Adjustment") in service mode, else 0
// (empty).
uint8_t SelectServiceAdjustmentKey();

// The Logging menu's ESC: PowerMeter 98 back to 0 (the power-meter view).
void EndLoggingMenu(TEscEventCluster* cluster);

// Run by BuildPowerMeterScreens.
void BuildPowerCheckerScreens();
