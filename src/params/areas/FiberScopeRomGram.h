#pragma once
// The FiberScope gram of the factory-defaults container: its block holds
// the factory settings from the moment it is built.

#include "params/areas/FiberScopeBaseGram.h"

class CFiberScopeRomGram : public CFiberScopeBaseGram {
public:
    explicit CFiberScopeRomGram(CGram* owner);
};
