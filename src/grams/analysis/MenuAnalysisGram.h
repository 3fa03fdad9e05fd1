#pragma once
// The Menu area's gram in the analysis task's container: a change of the
// instrument menu function carries the trace in use between the first
// normal manager and the multi-trace view's second one, the marker mode goes
// to every trace slot, and menu function 30 puts the cursor on the current
// event. Every other area function behaves as the Valid gram's.

#include "grams/valid/MenuValidGram.h"

#include <cstdint>

class CMenuAnalysisGram : public CMenuValidGram {
public:
    explicit CMenuAnalysisGram(CGram* owner) : CMenuValidGram(owner) {}

    int32_t SetMenuFunction(uint16_t value) override; // [21]
    int32_t SetMarkerMode(uint16_t value) override;   // [28]
    int32_t SetFunction30(uint16_t value) override;   // [30]

private:
    // Leaving the multi-trace view: the first manager's slot of the same
    // wavelength takes the second manager's trace in use.
    void CarryTraceOutOfMultiTrace();
    // Entering it: every viewer of the second manager takes the trace in use.
    void CarryTraceIntoMultiTrace();
    // The cursor of the viewer in use on the current event (menu function 30).
    void MoveCursorToCurrentEvent();
};
