#pragma once
// The Network gram of the factory-defaults container: its block holds the
// factory Network settings from the moment it is built.

#include "params/areas/NetworkBaseGram.h"

class CNetworkRomGram : public CNetworkBaseGram {
public:
    explicit CNetworkRomGram(CGram* owner) : CNetworkBaseGram(owner) { LoadFactoryDefaults(); }
};
