#pragma once
// The Display gram of the factory-defaults container: its block holds the
// factory Display settings from the moment it is built.

#include "params/areas/DisplayBaseGram.h"

class CDisplayRomGram : public CDisplayBaseGram {
public:
    explicit CDisplayRomGram(CGram* owner) : CDisplayBaseGram(owner) { LoadFactoryDefaults(); }
};
