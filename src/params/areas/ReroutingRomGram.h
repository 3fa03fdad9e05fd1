#pragma once
// The Rerouting gram of the factory-defaults container: its block holds the
// factory Rerouting settings from the moment it is built.

#include "params/areas/ReroutingBaseGram.h"

class CReroutingRomGram : public CReroutingBaseGram {
public:
    explicit CReroutingRomGram(CGram* owner) : CReroutingBaseGram(owner) { LoadFactoryDefaults(); }
};
