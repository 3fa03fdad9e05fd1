#pragma once
// The PowerMeter gram of the factory-defaults container: its block holds the
// factory settings (logging interval 1 s, 10 logging points, word 58 at 1,
// everything else 0) from the moment it is built.

#include "params/areas/PowerMeterBaseGram.h"

class CPowerMeterRomGram : public CPowerMeterBaseGram {
public:
    explicit CPowerMeterRomGram(CGram* owner);
};
