#pragma once
// The MultiFiber area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/MultiFiberValidGram.h"

class CMultiFiberAnalysisGram : public CMultiFiberValidGram {
public:
    explicit CMultiFiberAnalysisGram(CGram* owner) : CMultiFiberValidGram(owner) {}
};
