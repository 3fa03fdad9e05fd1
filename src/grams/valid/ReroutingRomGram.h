#pragma once
// The Rerouting gram of the factory-defaults container: the Valid gram whose
// block holds the factory Rerouting settings from the moment it is built.

#include "grams/valid/ReroutingValidGram.h"

class CReroutingRomGram : public CReroutingValidGram {
public:
    explicit CReroutingRomGram(CGram* owner) : CReroutingValidGram(owner) { LoadFactoryDefaults(); }
};
