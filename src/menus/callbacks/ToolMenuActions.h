#pragma once
// The callbacks of the tool screens: light sources, power meter, loss tests,
// fibre scope, system setup and adjustment. The drivers behind them answer
// through their areas; the light source's readiness and the power meter's
// reset come through the callback host. Menu task only.

#include <cstdint>

// ---- Light sources ----
void SetModulation(uint16_t value);     // CalibratePowerMeter 9; restarts a running visible source
void AbortLightSourcePowerAdjust();     // once: the busy status, LightSource 10 = 0
// "LS Power\nAdjust": the adjust cluster for the light-source wavelength;
// the loss-test variant asks the light source whether it is ready.
void StartSourceAdjustment();
void StartSlaveSourceAdjustment();
void CancelLightSourcePowerAdjust();

// ---- Power meter ----
void SetOpmSetupCheck(uint16_t value);  // PowerMeter 29 stepped by 1, then 28
void SetPowerMeterUnit(uint16_t value); // PowerMeter 4, the Setup view refreshed
void SetPowerMeterReference(int32_t value);   // PowerMeter 8, toward zero to tens
void SetPowerCheckerReference(int32_t value); // PowerMonitor 6, toward zero to tens
void SetPowerCheckerUnit(uint16_t value);     // PowerMonitor 4
void SetLoggingCursor(uint16_t value);        // PowerMeter 101
void InitializePowerMeterZoom();              // " Zoom\nInitialize", zoom escape
void AutoZoomPowerMeter();
void SaveLossTestData();
void ExecuteDrefAndSelectDb();
void AnswerPowerMeterAlert(uint16_t answer);

// ---- Multi-core loss test ----
void AbortLossTest();
// "Previous\nProject": runs MultiFiberLossTest 2, closes the cluster and
// opens the loss-test cluster; installed as the loss-test menu switch.
void ExecuteFunction22_2AndSwitchMenu();
void ReceiveProjectFromMaster();
void StopLossTest();        // run MultiFiberLossTest 11
void StopProjectLossTest(); // run MultiFiberLossTest 14
// "Cancel" of the new project: runs MultiFiberLossTest 4, closes the cluster
// and opens the project-side loss-test cluster.
void CancelLossTest();
void CompleteLossTest();

// ---- Fibre scope ----
// The fibre-scope menu state (FiberScopeMenuState): the capture value the
// menus sent last, 1 or 2 while a picture is held, 0 while the probe is live.
// The probe menus' Save keys and their Video/Still radio read it.
void SetFiberScopeMenuState(uint8_t state);
// Cleared by the return to the live picture and by the display side.
void ClearFiberScopeMenuState();
uint8_t GetFiberScopeMenuState();
// The capture action of the probe menus and the probe panel: FiberScope 11
// with 1 (the live picture frozen) while the probe delivers one, else with 2
// (a picture captured), and the value kept as the menu state.
void CaptureFiberScopePicture();
// "Judge": the live picture frozen first, the engine's analysis request set,
// FiberScope 13 = 0.
void RequestFiberScopeAnalysis();
// The Video/Still radio: 0 returns to the live picture, 1 holds one (nothing
// when one is held already).
void SetFiberScopeLive(uint16_t still);
// The return to the live picture: without force nothing while the probe's
// display state is other than 0, 4 and 5; else FiberScope 11 = 0, the menu
// state and the analysis request cleared.
void SendFunction14_11ForFiberScope(uint8_t force);

// ---- System setup and adjustment ----
void SetColorSchemeSetting(uint16_t value);
void SetCalibrationValue(uint16_t value); // CalibratePowerMeter 0 at the index of CalibratePowerMeter 5
void SetUnitType(uint16_t value);         // CalibrateOTDR 2 and 174, System 0 = 1
void SetAdjustmentWavelength(uint16_t value);
void ExecuteFactorySetting();
void ExecuteDefaultSetting();
void StartSelfTest();
void SetDateTime();
void ReturnToLocal();
void AnswerRemoteAlert(uint16_t answer);
void AcknowledgeEventNotification();
