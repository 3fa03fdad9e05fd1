#pragma once
// The Notify area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/NotifyValidGram.h"

class CNotifyAnalysisGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;
};
