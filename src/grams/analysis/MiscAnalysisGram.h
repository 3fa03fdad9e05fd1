#pragma once
// The Misc area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/MiscValidGram.h"

class CMiscAnalysisGram : public CMiscValidGram {
public:
    explicit CMiscAnalysisGram(CGram* owner) : CMiscValidGram(owner) {}
};
