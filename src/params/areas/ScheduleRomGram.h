#pragma once
// The Schedule gram of the factory-defaults container: its block holds the
// factory Schedule settings from the moment it is built.

#include "params/areas/ScheduleBaseGram.h"

class CScheduleRomGram : public CScheduleBaseGram {
public:
    explicit CScheduleRomGram(CGram* owner) : CScheduleBaseGram(owner) { LoadFactoryDefaults(); }
};
