#pragma once
// Function numbers of the Schedule area that callers address by number.

#include <cstdint>

namespace ScheduleFunction {
enum : int32_t {
    StartYear = 0,                // start date of the schedule: year
    StartMonth = 1,               // start date: month
    StartDay = 2,                 // start date: day
    StartHour = 3,                // start time: hour
    StartMinute = 4,              // start time: minute
    StartSecond = 5,              // start time: second
    IntervalMinutes = 12,         // time between two measurements, minutes
    DurationDays = 13,            // length of the schedule, days
    StartTimeSet = 14,            // 0 starts at the next whole minute, 1 at the set start date and time
    StorageDaysText = 15,         // get only, text: days of measurements the chosen drive still holds
    TimeToNextMeasurement = 16,   // get only: time to the next measurement of the schedule
    ScheduleMeasuring = 17,       // get only: 1 while the schedule is on and one of its measurements runs
    ScheduleState = 18,           // schedule measurement on or off
    ShowLogGraph = 42,            // run: shows the schedule-measurement screen
    ShowDisplayItems = 44,        // run: shows the display-item view, then sets the overview trace like function 45
    OverviewTrace = 45,           // trace 0 to 3 whose values the trend overview graph shows
    FirstTraceWavelength = 46,    // wavelength code of trace 1
    FirstTraceItem = 50,          // measured item of trace 1: 0 unused, 1 splice
                                  // loss, 2 return loss, 3 to 10 marker values
    OverviewVerticalZoom = 54,    // run-like set, 32-bit: zooms the level range of the trend graphs
    OverviewHorizontalZoom = 55,  // run-like set, 32-bit: zooms the time axis of the trend graphs
    MoveOverviewCursor = 56,      // run-like set, 32-bit: moves the trend graph's cursor by the value
    RestoreScheduleDefaults = 57, // run: copies the factory Schedule block into this gram
    StoreTraceReference = 58,     // set, 16-bit: stores a value of the trace in use as a trace reference
    ClearTraceReferences = 59,    // run: clears all four trace references
};
}
