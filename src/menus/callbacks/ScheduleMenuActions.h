#pragma once
// The schedule-measurement mode's menu actions: entering the mode, the checks
// before a schedule starts, the start and stop confirmations, the schedule
// screen's "Display" radio, the "Display Item" rotaries and the series
// selector with its texts. Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// "Schedule\nMeasurement": Menu 21 = 14, its cluster opened.
void OpenScheduleFunction();
// "Display" step radio: 0, 1, 2 preset Schedule 42, 43, 44 with 1; any other
// value Schedule 42.
void SetScheduleDisplayStep(uint16_t value);
// " Display\nItem Setup": Schedule 44 = 0.
void OpenScheduleDisplayItems();
// The eight "Display Item" rotaries: Schedule 46 + Rotary = the value.
void SetScheduleDisplayItemOf(int32_t rotary, uint16_t value);
template <int32_t Rotary>
void SetScheduleDisplayItem(uint16_t value)
{
    SetScheduleDisplayItemOf(Rotary, value);
}
// "Schedule Stop" OK: Schedule 18 = 0.
void ConfirmScheduleStop();
// "    Start\n  Schedule\nMeasurement": averaging code 1 (526), an interval
// too short for the wavelengths (525), too little free space (528), a timed
// start already due moved to an immediate one, the start dialog opened, and
// 51 over it when the instrument does not run on the AC supply.
void StartScheduleMeasurement();
// "Schedule Measurement Start" OK: the countdown, the schedule's save kind in
// the schedule mode, then Schedule 18 = 1.
void ConfirmScheduleStart();

inline constexpr int32_t kScheduleSeriesCount = 4;
// The series selector's item list: one item per valid series (code = the
// series number, text = its series text); the count.
uint8_t ListScheduleSeries(const RadioItem* items);
// The series text: the name alone while the selector is the active view,
// else name, wavelength and trace kind on three lines. Null outside 0 to 3.
const char* GetScheduleSeriesText(int32_t series);
