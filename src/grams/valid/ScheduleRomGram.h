#pragma once
// The Schedule gram of the factory-defaults container: the Valid gram holding
// the factory block from the moment it is built.

#include "grams/valid/ScheduleValidGram.h"

class CScheduleRomGram : public CScheduleValidGram {
public:
    explicit CScheduleRomGram(CGram* owner) : CScheduleValidGram(owner) { LoadFactoryDefaults(); }
};
