#pragma once
// The Label area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/LabelValidGram.h"

class CLabelAnalysisGram : public CLabelValidGram {
public:
    explicit CLabelAnalysisGram(CGram* owner) : CLabelValidGram(owner) {}
};
