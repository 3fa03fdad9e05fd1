/*
 * Both reset handlers first reset the owner's trace data, then return the Valid handler's result.
 */
#include "grams/analysis/MiscAnalysisGram.h"

#include "params/Gram.h"

int32_t CMiscAnalysisGram::InitializeSetup()
{
    GetOwner()->ResetTraceData();
    return CMiscValidGram::InitializeSetup();
}

int32_t CMiscAnalysisGram::ResetSettings()
{
    GetOwner()->ResetTraceData();
    return CMiscValidGram::ResetSettings();
}
