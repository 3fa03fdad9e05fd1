#pragma once
// The PowerMonitor gram of the factory-defaults container: its block holds
// the factory settings from the moment it is built.

#include "params/areas/PowerMonitorBaseGram.h"

class CPowerMonitorRomGram : public CPowerMonitorBaseGram {
public:
    explicit CPowerMonitorRomGram(CGram* owner);
};
