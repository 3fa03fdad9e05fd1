#pragma once
// The OpticalPowerMeterNotify area (8) in the sequence container: what the
// optical-power-meter task reports (measurement stopped or started, a module
// error, a changed reading) chooses the sequence that follows. The area has
// no Valid gram; its base operations do nothing.

#include "grams/seq/SeqKindGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

#include <cstdint>

class COpticalPowerMeterNotifySeqGram : public CSeqKindGram<COpticalPowerMeterNotifyBaseGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 0: clears status bit 10 and the optical-power-meter start; the screens
    // are drawn again.
    int32_t SetFunction0(int32_t value) override;
    // 1: the meter runs (bit 8), zero set ended (bit 9); the zero-set request
    // is withdrawn and the screens are drawn again.
    int32_t SetFunction1(int32_t value) override;
    // 2, a module error: sets status bit 10, clears every request of table 1
    // but the gram sequence's and starts the error sequence of the meter.
    // No area step; returns the value.
    int32_t SetFunction2(int32_t value) override;
    // 3: the screens are drawn again.
    int32_t SetFunction3(int32_t value) override;
};
