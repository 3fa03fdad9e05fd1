#pragma once
// The Schedule area in the menu task's container: functions 42 to 44 choose
// the schedule screen's view (0, 1, 2), kept in the gram's own view word, and
// the menus follow: the display-item setup opens with view 2 and its dialog
// closes when view 0 follows it.

#include "grams/valid/ScheduleValidGram.h"

#include <cstdint>

class CScheduleMenuGram : public CScheduleValidGram {
public:
    using CScheduleValidGram::CScheduleValidGram;

    // Closes the top view when the view word read 2 before the request.
    uint16_t RunFunction42() override;
    // Opens the " Display\nItem Setup" soft keys and the "Display Item
    // Setup" dialog.
    uint16_t RunFunction44() override;

protected:
    // The area's own handler of function 42 or 44 (the Valid gram's).
    virtual uint16_t RunValidPart(uint16_t function);
};
