#pragma once
// The Menu area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/MenuValidGram.h"

class CMenuAnalysisGram : public CMenuValidGram {
public:
    explicit CMenuAnalysisGram(CGram* owner) : CMenuValidGram(owner) {}
};
