#pragma once
// The module values of the trace-screen soft-key menus (partition target,
// delete-point mode, route pick, page flags and counters, the last "Mode"
// list) and the callbacks that read or step them: page keys, cluster and
// escape-cluster selectors, the trace screen's function and step radios, the
// buttons that act as hard keys and the refresh requests to the display task.
// All values start at 0; menu task only, except the refresh requests, which
// the display task reads and clears.

#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// ---- Module values written by the neighbouring menu actions ----
void SetDeletePointMode(uint16_t mode);
void SetRoutePick(uint16_t pick);
void MarkRoutePickChanged();
void SetPageB(uint8_t page);
void SetPageC(uint8_t page);
void SetPageD(uint8_t page); // also the product-information menu's setter
uint32_t GetModeList();
void SetModeList(uint32_t list);

// ---- Hard-key buttons ----
void TapRealtimeKey();   // key 23, a press then a release
void TapAverageKey();    // key 22, a press then a release
void PressAverageKey();  // "AVERAGE": key 22, a release
void PressRealtimeKey(); // "REALTIME": key 23, a release

// ---- Refresh requests ----
void RequestMenuRefresh();  // "Refresh Screen" of the network screen
void RequestTraceRefresh(); // "Refresh\nScreen" of the trace menu: trace and menus

// ---- Page keys and cluster selectors ----
void ShowOtdrMenuSecondPage(); // "Next\n 1/2"
void ShowOtdrMenuFirstPage();  // "Next\n 2/2"
uint8_t IsOtdrMenuSecondPage();
void NextTopMenuPage();        // "Next\n 1/4" to "Next\n 4/4": 0 to 3, wrapping
uint8_t GetTopMenuPage();
void ToggleHalfPage();         // the further pair of "Next" keys
uint8_t GetHalfPage();
uint8_t GetPageB();
uint8_t GetPageC();
uint8_t GetPageD();
uint8_t SelectFirstView();     // always 0
uint8_t SelectMeasurementMenuList(); // 1 when Menu 21 is 0 or 5

// ---- Function and step radios ----
uint16_t GetPartitionTarget();
void SetPartitionTarget(uint16_t target);
uint8_t ListPartitionLines(const RadioItem* items);   // slots on, minus 1
uint8_t ListTraceWavelengths(const RadioItem* items); // the measurement's wavelengths
uint16_t GetCurrentTraceSlot();                       // Analysis 55
uint8_t ListMeasuredWavelengths(const RadioItem* items); // Acquisition 93 entries of (9, 85, 0, j)
uint16_t GetNonCurrentWaveDisplay();                  // Analysis 143
uint16_t GetDeletePointMode();
uint16_t GetRoutePick();
uint16_t GetMarkerMode();                             // Menu 28
uint16_t GetScheduleDisplay();                        // the Schedule gram's display value
uint8_t GetScheduleDisplayPage();                     // 1 when it is not 0

// ---- Escape-cluster selectors ----
uint8_t SelectDeletePointList(); // A: 0 or 1 -> 1, 2 -> 2, 101 -> 0, else 3
uint8_t SelectRoutePickList();   // B: change hook on a pick change; 0 or 1 -> 1, 2 -> 2, 100 -> 0, else 3

// ---- Change hook ----
// Called when a displayed mode changes; it has nothing to do of its own.
void NotifyDisplayedModeChanged();
// Calls the change hook under the widget-drawing lock.
void RedrawDisplayedMode();
