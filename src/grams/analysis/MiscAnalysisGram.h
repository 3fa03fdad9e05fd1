#pragma once
// The Misc area's gram in the analysis task's container: a reset of the
// settings also re-initialises the trace managers of the analysis task.
// Every other area function behaves as the Valid gram's.

#include "grams/valid/MiscValidGram.h"

class CMiscAnalysisGram : public CMiscValidGram {
public:
    explicit CMiscAnalysisGram(CGram* owner) : CMiscValidGram(owner) {}

    // [0, 5] CGram::ResetTraceData, then the Valid handler.
    int32_t InitializeSetup() override;
    int32_t ResetSettings() override;
};
