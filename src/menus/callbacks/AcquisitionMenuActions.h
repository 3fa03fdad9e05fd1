#pragma once
// The actions of the "Analysis Setup", "Wavelength", "Pass Fail Judgement",
// "Master Mode" and "Advanced Analysis" screens. Every acquisition setting
// first closes the analysis menus stacked over the trace screen
// (CloseAnalysisMenus). Menu task only.

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "widgets/core/WidgetRequests.h"

#include <cstdint>

// Closes the analysis views stacked over the trace screen's cluster (Menu 87
// set, Analysis 56 not 4): from the active view down to the analysis box
// radio, never the event-map or OTDR cluster nor a view with a stop mark,
// closed deepest first; then leaves the event-map sub-mode 1.
void CloseAnalysisMenus();

// An acquisition setting of the table: the analysis menus closed, then the
// value preset.
template <int32_t Area, int32_t Function>
void SetAcquisitionCondition(uint16_t value)
{
    CloseAnalysisMenus();
    PresetSetting(Area, Function, value);
}
// A setting written as it is, 16-bit or 32-bit.
template <int32_t Area, int32_t Function>
void SetAnalysisShort(uint16_t value)
{
    SetGramShort({Area, Function, 0, 0}, value);
}
template <int32_t Area, int32_t Function>
void SetAnalysisInt(int32_t value)
{
    SetGramInt({Area, Function, 0, 0}, value);
}
template <int32_t Area, int32_t Function>
void PresetAnalysisValue(uint16_t value)
{
    PresetSetting(Area, Function, value);
}

// The named acquisition settings.
void SetDefaultConditions(uint16_t value);    // "Default": Acquisition 0 = 0
void SetAttenuationSetting(uint16_t value);   // Acquisition 22
void SetPulseWidthSetting(uint16_t value);    // Acquisition 21
void SetSamplingInterval(uint16_t value);     // Acquisition 28
void SetAverageCount(uint16_t value);         // Acquisition 26
void SetAverageTime(uint16_t value);          // Acquisition 27
void SetWavelengthEntryOf(int32_t entry, uint16_t value); // Acquisition 85, second index 0 to 3
template <int32_t Entry>
void SetWavelengthEntry(uint16_t value)
{
    SetWavelengthEntryOf(Entry, value);
}
// Acquisition 20, a 100 ms pause, and in the PON mode (5) Acquisition 82
// re-sent with its own value.
void SetPonDistanceRange(uint16_t value);
// Acquisition 16; in the PON mode Acquisition 82 re-sent.
void SetSimpleWavelength(uint16_t value);
// The acquisition setting (Acquisition 15) through the setting-change lock.
void SetMeasurementMode(uint16_t mode);
// Applies a mode: closes the analysis menus unless entering mode 1; mode 5
// limits the range to 1000 and sets average method 2; posts Acquisition 15
// and re-lays out the analysis cluster and scroll view.
void ApplyMeasurementMode(uint16_t mode);
// Analysis thresholds: return loss (38) and end of fibre (39), splitter loss
// (128) as 32-bit values; the splitter search (129).
void SetReturnLossValue(int32_t value);
void SetEndOfFiberThreshold(int32_t value);
void SetSplitterLossValue(int32_t value);
void SetSplitterSearchValue(uint16_t value);
// The analysis line check (Acquisition 96): not while the auto event search
// reads -2.
int32_t IsAdaptTraceEditable();

// "Master Mode": the three checks set event fix off, mode 1 or mode 2 and
// close the top view.
void ApplyEventFixMode(uint16_t mode);
void SelectEventFixOff(uint16_t value);
void SelectEventFixAppend(uint16_t value);
void SelectEventFixMaster(uint16_t value);
