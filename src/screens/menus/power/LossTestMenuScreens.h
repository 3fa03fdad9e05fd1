#pragma once
// The loss-test and IP-test group: the log-result save keys, the automatic
// loss test ("Auto\nLoss Test" with its function selector, save-data keys
// and the light source's power adjustment), the two EXEC-key bindings that
// switch the light source (key codes 41 and 40), the macro-bending trace
// keys, the event search conditions dialog with its keys, the power meter
// setup keys of the "Setup" key, and the IP test's ping keys and setup
// dialog.

#include "menus/engine/OtdrExecKey.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/EraseDeselectDialogView.h"
#include "widgets/keys/ExecKey.h"
#include "widgets/rotary/BoxRadioButton.h"

extern ScreenObject<TCluster2> LogResultSaveKeys;
extern ScreenObject<TCluster2> AutoLossTestKeys;
extern ScreenObject<TBoxRadioButton> LossTestFunctionSelector;
extern ScreenObject<TCluster2> LossTestSaveDataKeys;
extern ScreenObject<TCluster2> LightSourcePowerAdjustKeys;
// LightSource 4 and 8 toggled by the EXEC keys behind the light-source lock.
extern ScreenObject<TToggleExecKey> LightSourceOutputToggleKey;
extern ScreenObject<TToggleExecKey> LightSourceFunction8ToggleKey;
extern ScreenObject<TOtdrExecKey> LightSourceOutputExecKey;    // key code 41
extern ScreenObject<TOtdrExecKey> LightSourceFunction8ExecKey; // key code 40
extern ScreenObject<TEscEventCluster> MacroBendingTraceKeys;
extern ScreenObject<TCluster2> EventSearchSetupKeys;
extern ScreenObject<CEraseDeselectDialogView> EventSearchSetupDialog;
extern ScreenObject<TCluster2> OpmSetupKeys;
extern ScreenObject<TCluster2> IpTestKeys;
extern ScreenObject<TDialogView> IpTestSetupDialog;

// The event search's value callbacks: Analysis 38, 39 and 128 (32-bit) and
// 129.
int32_t GetReturnLossValue();
int32_t GetEndOfFiberValue();
int32_t GetSplitterLossValue();
uint16_t GetSplitterSearchValue();
