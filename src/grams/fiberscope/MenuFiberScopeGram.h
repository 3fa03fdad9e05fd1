#pragma once
// The Menu area's gram in the fibre-scope task's container: entering the
// fibre-scope menu (8) starts the live picture, leaving it stops it, and
// leaving it for the top menu (0) also resets the probe's display.

#include "grams/valid/MenuValidGram.h"

class CMenuFiberScopeGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    // [21] The Valid handler's refusal, else the FiberScope step's result.
    int32_t SetMenuFunction(uint16_t value) override;
};

// Registers the FiberScope and Menu grams of the fibre-scope kind.
void RegisterFiberScopeKindGrams();
