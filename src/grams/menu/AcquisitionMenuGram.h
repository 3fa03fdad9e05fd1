#pragma once
// The Acquisition area in the menu task's container. The menus' get requests
// of the measurement conditions, and the fibre constants and wavelength group
// that the Valid gram computes from them, are answered by the master copy's
// gram (the synchronisation container, under its guard): the menu's own copy
// is refreshed only before each request. Sets run on the menu's copy.

#include "grams/valid/AcquisitionValidGram.h"

#include <cstdint>

class CAcquisitionMenuGram : public CAcquisitionValidGram {
public:
    using CAcquisitionValidGram::CAcquisitionValidGram;

    // Gets of functions 11, 14 to 16, 20 to 28, 31 to 38, 40 to 43, 45 to 47,
    // 49, 51 to 55, 57 to 59, 62, 63 and 104 go to the master copy (the
    // master's result unchanged); a set of 104 is ignored (0).
    int32_t Dispatch(GramFunctionRequest* request) override;

    uint16_t GetCurrentWavelengthGroup() override;
    int32_t GetBackscatterCoefficientFor(uint16_t wavelength) override;
    int32_t GetIndexOfRefractionFor(uint16_t wavelength) override;
    // Warm-up: both start/stop keys stopped and "Warming Up" opened; its end
    // cancels "Warming Up" while it is the active view.
    int32_t RunFunction60() override;
    int32_t RunFunction61() override;

protected:
    // The Valid gram's handler of function 60 or 61.
    virtual int32_t RunValidPart(uint16_t function);
};
