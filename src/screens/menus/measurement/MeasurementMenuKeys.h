#pragma once
// The soft-key menus beside the measurement screens: the real-time menu
// (two pages) with its START/STOP key object and EXEC key (code 23), the
// measurement-range menu, the "Scale" menu with the SCALE key (code 21),
// the remote "Control I/O" menu, the power-monitor, visible-light-source
// and warm-up keys; and the callbacks that keep their variables.

#include "menus/engine/OtdrExecKey.h"
#include "menus/engine/OtdrMenuEventKey.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/DividableCluster.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

extern ScreenObject<TCluster2> RealtimeKeys;
extern ScreenObject<TOtdrStartStopEventKey> RealtimeStartStopKey;
extern ScreenObject<TOtdrExecKey> RealtimeExecKey;
extern ScreenObject<TCluster2> MeasRangeKeys;
extern ScreenObject<TDividableCluster> ScaleKeys;
extern ScreenObject<TOtdrMenuEventKey> ScaleKey;
extern ScreenObject<TCluster2> ControlIoKeys;
extern ScreenObject<TCluster2> PowerMonitorKeys;
extern ScreenObject<TCluster2> VlsKeys;
extern ScreenObject<TCluster2> WarmUpKeys;

// The real-time menu's page byte (0 or 1); it survives closing the menu.
uint8_t GetRealtimePage();
void ToggleRealtimePage();
// The measurement wavelength (Acquisition 16).
uint16_t GetSelectedWavelength();
// Resets the OTDR START/STOP key object to its start request and picks the
// real-time key's requests by the instrument function (Menu 21): 7 Analysis
// 11, 10 Menu 13, else Acquisition 4; the stop is always Acquisition 5.
const ActionRecordPair* SelectStartStopRecord(TOtdrStartStopEventKey& key);
// EXEC of the real-time measurement: a stop goes out at once, a start behind
// the operation lock; either sets the menu's page back to 0 first.
int32_t OnRealtimeExec();
// "VLS\nON": the visible light source switched on behind the operation lock.
void TurnVisibleLightOn();

// Run by BuildMeasurementMenuScreens.
void BuildMeasurementMenuKeys();
