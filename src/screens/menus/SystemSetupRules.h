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

// The system setup menu's sub-view byte: 0 the system setup dialog, 1 the
// OTDR setup dialog.
uint8_t* SystemSetupSubViewByte();
uint8_t GetSystemSetupSubView();

// "  Product\nInformation": the product information menu.
void OpenProductInformationKeys();

// Display 32, then the colour scheme of the same number (B&W, 3, is scheme 2).
void SetScreenColor(uint16_t value);
// The customising lines of "File List Setup": while Menu 48 is 2.
int32_t IsFileListCustomized();
