#pragma once
// Callbacks of the service adjustment dialogs of the OTDR unit ("Adjustment",
// title 3015) and of the power-meter module (title 2671). The OTDR dialog's
// filter rows edit the values the acquisition reads, where they live: the
// filter adjustment switch, reference index, smoothing and median counts
// (Acquisition 73 to 76), the service range value of the acquisition
// controller and the data filter's two-pass permission and epsilon factor.
// Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// ---- OTDR adjustment: filter rows ----
// "FilterAdjust" and "MuraFilter": set stores 1 exactly for the code 1;
// get is 1 while the value is 1.
void SetFilterAdjust(uint16_t value);
uint16_t GetFilterAdjust();
void SetMuraFilter(uint16_t value);
uint16_t GetMuraFilter();
// "RefStartPosition": the acquisition controller's service range value.
void SetRefStartPosition(int32_t value);
int32_t GetRefStartPosition();
// "RefIndex": Acquisition 74.
void SetRefIndex(int32_t value);
int32_t GetRefIndex();
// "EpsilonCoefficient" in thousandths (the factor x 1000, truncated).
void SetEpsilonCoefficient(int32_t value);
int32_t GetEpsilonCoefficient();
// "AverageCount" and "MedianCount": Acquisition 75 and 76 (-1 = not set).
void SetFilterAverageCount(int32_t value);
int32_t GetFilterAverageCount();
void SetFilterMedianCount(int32_t value);
int32_t GetFilterMedianCount();

// ---- OTDR adjustment: pages and lists ----
uint8_t GetAdjustmentPage(); // the low byte of Menu 40
// The "UNIT Name" list: its descriptor takes the 13 unit models and their
// count; the value is CalibrateOTDR 2. Registering null forgets the list.
void RegisterUnitTypeList(RadioButtonDescriptor* descriptor);
uint16_t ListUnitTypes();
uint16_t GetMeasurementMode(); // the box radio: Acquisition 15
// "QwjMode": whichever item is chosen sends System 0 = 1; the line shows
// System 0.
void SetQwjModeOn(uint16_t value);
uint16_t GetGramKey5Value();

// ---- Power-meter adjustment ----
// The "OPM Name" list: its descriptor takes the five head types ("NONE"
// first); the value is CalibratePowerMeter 0 of the selected head
// (CalibratePowerMeter 5 as the second index).
void RegisterOpmHeadList(RadioButtonDescriptor* descriptor);
uint16_t GetOpmHeadType();
int32_t GetOpmIndex(); // CalibratePowerMeter 5, the selected head
