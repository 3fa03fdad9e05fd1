#pragma once
// The OTDR trace screens' switchers, current-trace radios, enable predicates,
// the event-fix-mode texts and checks, the start/stop keys' record pairs and
// the marker, product-information, new-project and schedule zoom keys.
// Menu task only.

#include "menus/engine/OtdrStartStopEventKey.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

// ---- Switchers and cluster selectors ----
uint8_t IsMeasurementRunning();     // a real-time or averaging measurement runs
uint8_t SelectLabelKey();           // 1 ("Section \nAnalysis") when none runs
uint8_t IsAnyViewerEntrySet();      // a trace slot of the current viewer is set
uint8_t HasDistanceReference();     // the current event table has one
uint8_t IsTraceChoiceAvailable();   // the "Current\nTrace" radio is offered
uint8_t IsMarkerModeOn();           // Menu 28 not 0
uint8_t SelectByMenuFunction31();   // Menu 31 is 1
uint8_t SelectEventAnalysisPage();  // Menu 29 is 1
uint8_t SelectSystemMenuKeys();     // System 6 is 1
// The analysis cluster's list by Menu 25 and the setting mode.
uint8_t SelectFaultLocatorSetupDialog();

// ---- "Current\nTrace" radios ----
uint16_t GetCurrentTraceWavelengthIndex(); // of the current waveform
// The four-trace radio: an item per present trace of the synchronisation
// container; always 4 items.
uint8_t MarkLoadedTraces(const RadioItem* items);

// ---- Enable predicates ----
int32_t IsDisplayItemSetupEnabled(); // idle and no schedule measurement
int32_t CanSetReferenceTrace();      // a loaded waveform at a selectable wavelength
int32_t HasCurrentEvents();          // the current event table is not empty
int32_t IsEventFixAppendSelectable(); // not in the multi-fibre mode

// ---- Event fix mode ----
inline constexpr size_t kEventFixTextBytes = 65;
// "Off", "Append Mode" or "Master Mode" for the effective mode.
int32_t FormatEventFixMode(char* buffer);
// The dialog's caption: 0 while it is the active view, else 1 + the mode.
uint16_t SelectEventFixCaption();
// The checks "Off", mode 1 and mode 2: 1 when the effective mode is theirs.
uint16_t IsEventFixModeOf(uint16_t mode);
template <uint16_t Mode>
uint16_t IsEventFixMode()
{
    return IsEventFixModeOf(Mode);
}

// ---- Start/stop keys: the running flag cleared, the pair by mode ----
const ActionRecordPair* SelectAverageStartStop(TOtdrStartStopEventKey& key);
const ActionRecordPair* SelectRealtimeStartStop(TOtdrStartStopEventKey& key);

// ---- Actions ----
void OpenTwoPointMarkerMenu();
void OpenFourPointMarkerMenu();
void OpenSixPointMarkerMenu();
void OpenFivePointMarkerMenu();
void OpenProductInfoMenu();
// "New\nProject": the loss test's project menu closed, its own cluster opened.
void OpenNewProjectMenu();
void InitializeScheduleZoom();
void AutoZoomSchedule();
