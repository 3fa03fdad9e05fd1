#pragma once
// The FiberScope area (14) as every kind shares it: function 0 takes 0 to 2
// only, function 1 tells whether the fibre-scope function is active, and the
// defaults pick the picture format.

#include "params/areas/FiberScopeBaseGram.h"

#include <cstdint>

class CFiberScopeValidGram : public CFiberScopeBaseGram {
public:
    static constexpr int32_t kFiberScopeOutOfRange = 1;

    // Runs SetDefaults.
    explicit CFiberScopeValidGram(CGram* owner);

    // The base defaults, then picture format 6, naming mode 2, number 0 and
    // empty texts.
    void SetDefaults() override;
    // Values above 2 answer 1 and keep the stored value.
    int32_t SetFunction0(uint16_t value) override;
    uint16_t GetFunction1() override;
};

// Registers the Valid gram of the FiberScope area.
void RegisterFiberScopeValidGram();
