#pragma once
// The callbacks of the Setup menu and the system setup screens: the Setup
// menu's selection and the dialog it shows, the system setup menu's sub-view
// byte, the screen colour and the file-list enable rule. Menu task only.

#include <cstdint>

// The Setup menu's selection: 101 "Schedule Measurement", 0 "Meas Setup",
// 1 "Analysis Setup", 2 "OTDR Setup", 3 "System Setup". Storing 0 or 1 also
// sends Menu 25 with it.
uint16_t GetSetupMenuSelection();
void SetSetupMenuSelection(uint16_t value);
// The Setup menu's sub-view: 1 (analysis setup) for 0 and 1, 2 (OTDR setup)
// for 2, 0 (schedule setup) for 101, else 3 (system setup).
uint8_t SelectSetupSubView();

// The SETUP key's cluster by the instrument function (Menu 21): 0 the OTDR
// setup menu (10 the event search setup while Analysis 56 is 6), 1 the power
// meter's (PowerMeter 64 becomes 2 over its logging menus, else 2 turns 1),
// 2 the fault locator's, 4, 5, 11 or 12 by the multi-fibre step (MultiFiber
// 13: 0, other, 2 with PowerMeter 64 = 0, 3), 7 the Setup menu, 8 the power
// checker's, 9 the second setup menu, 12 the probe's, else 3 system setup.
uint8_t SelectSetupKeys();
// Before the SETUP key opens its cluster: in the schedule function the Setup
// menu keeps 0 or 1 (else 0); else the setup page, 0 or 1 (else 0), is sent
// again to Menu 25.
int32_t PrepareSetupKey();
// The SETUP key's second callback: nothing.
int32_t IgnoreEvent();

// The system setup menu's sub-view byte: 0 the system setup dialog, 1 the
// OTDR setup dialog.
uint8_t* SystemSetupSubViewByte();
uint8_t GetSystemSetupSubView();

// "  Product\nInformation": the product information menu.
void OpenProductInformationKeys();

// Display 32, then the colour scheme of the same number (B&W, 3, is scheme 2).
void SetScreenColor(uint16_t value);
// "Execute" of the two factory confirmations: Misc 0 (the measurement setup
// to its defaults) or Misc 1 (every setting to the factory's) run, then the
// top view closed.
void InitializeMeasurementSetup();
void RestoreFactoryState();

// The customising lines of "File List Setup": while Menu 48 is 2.
int32_t IsFileListCustomized();
