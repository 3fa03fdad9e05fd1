/*
 * Runs an analysis command's own step first and then hands its result on to decide which sequence
 * follows. Setting changes go through SearchWhenRequested, which consults the menu gram; the
 * search commands and the reference, cursor and marker commands call SwitchTo with a fixed
 * request. Each step is called by its qualified class name, since a plain virtual call would come
 * straight back to the override here.
 */
#include "grams/seq/AnalysisSeqGram.h"

#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"

int32_t CAnalysisSeqGram::SearchWhenRequested(int32_t stepResult)
{
    // A refused setting starts no search, and the caller sees the refusal code unchanged.
    if (stepResult != 0) {
        return stepResult;
    }
    // Looked up on each call, after the step has run, so the current value of function 121 counts.
    // Without an owner or menu gram the setting is still accepted, just without a search.
    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    if (menu != nullptr && menu->GetFunction121() == 1) {
        // The step is known to have succeeded, so 0 is passed; what SwitchTo answers is dropped
        // and the setter reports 0.
        SwitchTo(0, kRequestEventSearch, kSequenceTableOtdr);
    }
    return 0;
}

int32_t CAnalysisSeqGram::RestoreFromRomGram()
{
    return SearchWhenRequested(CAnalysisValidGram::RestoreFromRomGram());
}

int32_t CAnalysisSeqGram::SetEventMarkerTechnique(uint16_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetEventMarkerTechnique(value));
}

int32_t CAnalysisSeqGram::SetSpliceLossThreshold(int32_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetSpliceLossThreshold(value));
}

int32_t CAnalysisSeqGram::SetReturnLossThreshold(int32_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetReturnLossThreshold(value));
}

int32_t CAnalysisSeqGram::SetEndOfFiberThreshold(int32_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetEndOfFiberThreshold(value));
}

int32_t CAnalysisSeqGram::SetMacrobendingDisplay(uint16_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetMacrobendingDisplay(value));
}

int32_t CAnalysisSeqGram::SetMacrobendingThreshold(int32_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetMacrobendingThreshold(value));
}

int32_t CAnalysisSeqGram::SetFunction158(uint16_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetFunction158(value));
}

int32_t CAnalysisSeqGram::SetDummyFiberStart(uint16_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetDummyFiberStart(value));
}

int32_t CAnalysisSeqGram::SetDummyFiberEnd(uint16_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetDummyFiberEnd(value));
}

int32_t CAnalysisSeqGram::SetFunction161(int32_t value)
{
    return SearchWhenRequested(CAnalysisValidGram::SetFunction161(value));
}

int32_t CAnalysisSeqGram::ExecuteAutoSearch()
{
    // Does not consult Menu function 121, unlike the setters above: the command itself is the
    // demand for a search.
    return SwitchTo(CAnalysisValidGram::ExecuteAutoSearch(), kRequestEventSearch, kSequenceTableOtdr);
}

int32_t CAnalysisSeqGram::RunFunction19()
{
    // Same pattern as ExecuteAutoSearch but with a different request, so the two must not be
    // merged.
    return SwitchTo(CAnalysisValidGram::RunFunction19(), kRequestAutoEventSearch, kSequenceTableOtdr);
}

int32_t CAnalysisSeqGram::RunFunction1(int32_t value) { return Analyse(CAnalysisValidGram::RunFunction1(value)); }
int32_t CAnalysisSeqGram::RunFunction2(int32_t value) { return Analyse(CAnalysisValidGram::RunFunction2(value)); }

int32_t CAnalysisSeqGram::SetReferenceDistance(int32_t forced)
{
    return Analyse(CAnalysisValidGram::SetReferenceDistance(forced));
}

int32_t CAnalysisSeqGram::RunFunction13() { return Analyse(CAnalysisValidGram::RunFunction13()); }
// This and the next four except RunFunction13 call CAnalysisBaseGram directly, passing over any
// handling the Valid gram adds; switching them to the Valid step could change which calls are
// refused.
int32_t CAnalysisSeqGram::SetCursorDistance(int32_t value) { return Analyse(CAnalysisBaseGram::SetCursorDistance(value)); }
int32_t CAnalysisSeqGram::DeleteCursor() { return Analyse(CAnalysisBaseGram::DeleteCursor()); }
int32_t CAnalysisSeqGram::RunFunction12(uint16_t value) { return Analyse(CAnalysisBaseGram::RunFunction12(value)); }
int32_t CAnalysisSeqGram::RunFunction14() { return Analyse(CAnalysisBaseGram::RunFunction14()); }
int32_t CAnalysisSeqGram::DeleteFreeMarker() { return Analyse(CAnalysisBaseGram::DeleteFreeMarker()); }
