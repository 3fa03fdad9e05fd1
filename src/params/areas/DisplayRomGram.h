#pragma once
// The Display gram of the factory-defaults container: its block holds the
// factory Display settings from the moment it is built, and it answers the
// factory waveform expansion (function 44), which lives outside the block,
// from the instrument's language code.

#include "params/areas/DisplayBaseGram.h"

class CDisplayRomGram : public CDisplayBaseGram {
public:
    explicit CDisplayRomGram(CGram* owner) : CDisplayBaseGram(owner) { LoadFactoryDefaults(); }

    uint16_t GetWaveExpand() override;
};
