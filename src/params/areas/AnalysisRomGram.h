#pragma once
// The Analysis gram of the factory-defaults container: its block holds the
// factory Analysis settings from the moment it is built.

#include "params/areas/AnalysisBaseGram.h"

class CAnalysisRomGram : public CAnalysisBaseGram {
public:
    explicit CAnalysisRomGram(CGram* owner) : CAnalysisBaseGram(owner) { LoadFactoryDefaults(); }
};
