#pragma once
// The trace-view keys of the OTDR screens: trace shift, line move, cursor and
// marker deletion, the zoom screen's exec key, the current-trace choices, the
// distance per division (list, knob steps and the knob's direct update), the
// sub-view selectors, the "Measurement" dialog's answers and the marker-mode
// rotary. Menu task only.

#include <atomic>
#include <cstdint>

// The step the line-move keys send, kept by the line screen.
extern std::atomic<uint16_t> LineMoveStep;

void ShiftTraceUp();              // Analysis 58 = 1
void ShiftTraceDown();            // Analysis 58 = 0
void MovePartitionLineLeft();     // Analysis 141 = LineMoveStep
void MovePartitionLineRight();    // Analysis 140 = LineMoveStep
void ResetPartitionLines();       // Analysis 145 = 0
void DeleteCursorAndMarkers();    // Analysis 35 = 4, 16 = 0, 6 = 0
void LeaveMacroBending();         // Analysis 56 = 0
void LeaveTwoPointMarkers();      // Analysis 99 = 0
// A rotary-capable active view gets an EXEC release; otherwise Display 6
// toggles.
void ExecuteZoomKey();

// "Current\nTrace": the next slot after Analysis 55 whose viewer holds a
// valid trace, five tries, else the slot stays.
void SelectNextLoadedTrace(uint16_t value);
// The trace slot of the wavelength code posted to Analysis 55.
void SelectCurrentTraceByWavelength(uint16_t code);
// The "Wavelength" radio: the same and the screen's redraw request.
void SelectWavelengthTrace(uint16_t code);
// The section screen: -3 sets Analysis 144, else clears it and selects.
void SetFibrographTrace(uint16_t code);
// The event-search screen: selects, waits 100 ms, and searches when the
// trace has no events (Analysis 77 is 0).
void SetCurrentTraceWavelength(uint16_t code);

// The division list's code posted to Display 17 as its width (code 0: none).
void SetDistancePerDivision(uint16_t code);
// A knob step of the division from the viewer's width; beyond the viewer's
// largest division Display 13 is stepped instead.
void StepDivideDistance(int32_t step);
// The trace screens' knob with direct update of the Analysis function.
void UpdateTraceKnobValue(int32_t function, int32_t value);
template <int32_t Function>
void SetTraceKnobValue(int32_t value)
{
    UpdateTraceKnobValue(Function, value);
}

// Sub-view selectors of the trace screens.
uint8_t SelectTraceKeyVariant();
uint8_t SelectDisplayClusterView();
uint8_t SelectTraceIconCluster();

// "Measurement" dialog answers.
void ConfirmMeasurementDialog();
void CancelMeasurementDialog();

// "OTDR Setup" marker mode: Menu 28, then the marker and event clusters
// unlinked from the open-view chain.
void SetMarkerModeSetting(uint16_t value);
