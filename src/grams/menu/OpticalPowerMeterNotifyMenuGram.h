#pragma once
// The OpticalPowerMeterNotify area in the menu task's container: the menus'
// reactions to the power meter's logging notifications. Each reaction runs
// the area's own handler first and returns its refusal without touching the
// menus.

#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

#include <cstdint>

class COpticalPowerMeterNotifyMenuGram : public COpticalPowerMeterNotifyBaseGram {
public:
    using COpticalPowerMeterNotifyBaseGram::COpticalPowerMeterNotifyBaseGram;

    // A logging run ended with the code: an active error dialog is cancelled,
    // views above the bottom one close down to a root view, the code is shown
    // (0 too) and the start request is cleared.
    int32_t SetFunction2(int32_t code) override;
    // The log is to be saved: the file dialog's cursor to entry 0 and the
    // "Log Result\nFile Save" soft keys opened.
    int32_t SetFunction3(int32_t value) override;
    // The error with the code is over: the error dialog is erased and closed
    // when it shows that code.
    int32_t SetFunction4(int32_t code) override;

protected:
    // The area's own handler of function 2, 3 or 4 (the base slot: the area
    // has no Valid gram).
    virtual int32_t RunValidPart(uint16_t function, int32_t value);
};
