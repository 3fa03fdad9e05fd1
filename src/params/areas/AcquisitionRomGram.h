#pragma once
// The Acquisition gram of the factory-defaults container: its block holds
// the factory Acquisition settings from the moment it is built, and it
// answers the factory averaging values, which live outside the block.

#include "params/areas/AcquisitionBaseGram.h"

class CAcquisitionRomGram : public CAcquisitionBaseGram {
public:
    explicit CAcquisitionRomGram(CGram* owner);

    uint16_t GetAverageMode() override;  // 2 "HIREFLECTION"
    uint16_t GetAverageType() override;  // 2 "DURATION"
    uint16_t GetAverageIndex() override; // 10: 2 to the power 14 averages
    uint16_t GetAverageTime() override;  // 1 "AUTO"
    uint16_t GetFunction47() override;   // fibre-in-use alarm on
};
