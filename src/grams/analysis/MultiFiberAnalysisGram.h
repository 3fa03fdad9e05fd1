#pragma once
// The MultiFiber area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist; the area's base gram stands in for the Valid gram until then.

#include "params/areas/MultiFiberBaseGram.h"

class CMultiFiberAnalysisGram : public CMultiFiberBaseGram {
public:
    explicit CMultiFiberAnalysisGram(CGram* owner) : CMultiFiberBaseGram(owner) {}
};
