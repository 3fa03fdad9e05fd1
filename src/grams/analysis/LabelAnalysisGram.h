#pragma once
// The Label area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist; the area's base gram stands in for the Valid gram until then.

#include "params/areas/LabelBaseGram.h"

class CLabelAnalysisGram : public CLabelBaseGram {
public:
    explicit CLabelAnalysisGram(CGram* owner) : CLabelBaseGram(owner) {}
};
