#pragma once
// The MultiFiber gram of the factory-defaults container: its block holds
// the factory settings from the moment it is built.

#include "params/areas/MultiFiberBaseGram.h"

class CMultiFiberRomGram : public CMultiFiberBaseGram {
public:
    explicit CMultiFiberRomGram(CGram* owner);
};
