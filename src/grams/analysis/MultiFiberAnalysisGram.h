#pragma once
// The MultiFiber area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/MultiFiberValidGram.h"

#include <cstdint>

class CMultiFiberAnalysisGram : public CMultiFiberValidGram {
public:
    explicit CMultiFiberAnalysisGram(CGram* owner) : CMultiFiberValidGram(owner) {}

    // Presents trace n of the current project entry in trace slot n of the
    // first normal manager (the trace selection of the multi-fibre menu).
    // Nothing yet: the multi-fibre handlers of this task give it its body.
    virtual void PresentProjectTrace(int32_t) {}
};
