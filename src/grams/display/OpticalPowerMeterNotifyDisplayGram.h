#pragma once
// The display kind's OpticalPowerMeterNotify gram: a new reading, the end of
// logging and of zero setting and the loss test's stored readings reach the
// screen that shows them.

#include "grams/display/DisplayKindGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

#include <cstdint>

class COpticalPowerMeterNotifyDisplayGram : public CDisplayKindGram<COpticalPowerMeterNotifyBaseGram> {
public:
    explicit COpticalPowerMeterNotifyDisplayGram(CGram* owner)
        : CDisplayKindGram<COpticalPowerMeterNotifyBaseGram>(owner)
    {
    }

    int32_t SetFunction0(int32_t value) override; // a new reading
    int32_t SetFunction1(int32_t value) override;
    int32_t SetFunction2(int32_t value) override;
    int32_t SetFunction3(int32_t value) override;
    int32_t RunFunction20() override;              // the memory screen's readings
};
