#pragma once
// The soft keys that switch the instrument's mode (Menu 21) and open the
// mode's soft-key cluster; the top menu's mode launchers register these
// routines. Menu task only.

#include <cstdint>

// "OTDR": refused with notice 1032 while a light source emits; closes the
// fault locator, from the event map opens its dialog, else mode 1 and the
// OTDR cluster.
void OpenOtdrFunction();
// Event map (Fibrograph): Menu 29 = 3, mode 13, Acquisition 33 = 1, its cluster.
void OpenFibrographFunction();
// The event-map dialog's "OK": back to the OTDR mode with the dialog shown again.
void LeaveFibrographForOtdr();
void BackToFibrograph();        // Menu 29 = 3, "Open\nTrace " closed when active
void OpenTraceFromFibrograph(); // Menu 29 = 2, "Open\nTrace " opened
// " Fault\nLocator": mode 9 and the route selection; its exec callback
// posts the route and opens the fault-locator cluster.
void OpenFaultLocatorFunction();
void ApplySelectedRoute(int32_t route);
void OpenVisibleLightFunction(); // mode 6
void OpenPowerCheckerFunction(); // mode 2
void OpenOpmFunction();          // "Power\nMeter", "OPM\nLS"
void OpenLightSourceFunction();  // mode 3
// "IP Test": mode 12 with valid network settings (Network 1 = 1), else 68.
void OpenIpTestFunction();
void OpenAutoLossTest();
void OpenPonPowerMeter();
void OpenMultiCoreLossTest();
// The arrow dialog's pictures: the power meter and the probe open the
// project's own power-meter and probe menus (their Save keys store into the
// project, their last key returns to the project menu); the others.
void OpenPowerMeterFromMultiFiber();
void OpenProbeFromMultiFiber();
void ResetArrowDialogChoice();

// Whether a mode's hardware is fitted (1) or not (0); the top screen greys
// the tiles of the modes that are not. The schedule and the event map need
// the OTDR unit; the light source and the power checker the unit's SLS and
// PC options; the power meter the option module; the visible light source
// its option.
int32_t IsOtdrUnitFitted();
int32_t IsLightSourceFitted();
int32_t IsPowerMeterFitted();
int32_t IsPowerCheckerFitted();
int32_t IsVisibleLightFitted();
