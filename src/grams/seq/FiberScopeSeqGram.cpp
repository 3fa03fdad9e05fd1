/*
 * Turns fibre-scope commands into one of two sequence requests, mostly without looking at the
 * value passed. StartFiberScope and StartCapture hand SwitchTo a step result of 0, as no area step
 * has run that could refuse.
 */
#include "grams/seq/FiberScopeSeqGram.h"

#include "platform/status/InstrumentStatus.h"

namespace {

// The criteria whose settings stay the Valid gram's.
bool FiberScopeSeqKeepsCriterion(int k)
{
    // For example, k = 3 reaches the Valid gram and is handled there, while k = 4 only starts the
    // capture sequence and its value is dropped here.
    return k == 3 || k == 6;
}

} // namespace

int32_t CFiberScopeSeqGram::SetFunction0(uint16_t) { return StartFiberScope(); }

int32_t CFiberScopeSeqGram::SetFunction1(uint16_t value)
{
    // Any value other than 1 clears the mark, yet the sequence starts either way.
    GetInstrumentStatus().SetFiberScopeActive(value == 1);
    return StartFiberScope();
}

int32_t CFiberScopeSeqGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 2:
    case 3:
    case 13: return StartFiberScope();
    case 4:
    case 12: return StartCapture();
    default: return CFiberScopeValidGram::RunFunction(function);
    }
}

int32_t CFiberScopeSeqGram::RunFunction11(uint16_t) { return StartFiberScope(); }
int32_t CFiberScopeSeqGram::RunFunction14() { return StartFiberScope(); }
int32_t CFiberScopeSeqGram::SetFunction15(uint16_t) { return StartCapture(); }
int32_t CFiberScopeSeqGram::SetCriteriaPreset(uint16_t) { return StartCapture(); }

int32_t CFiberScopeSeqGram::SetCriterionEnable(int k, uint16_t value)
{
    return FiberScopeSeqKeepsCriterion(k) ? CFiberScopeValidGram::SetCriterionEnable(k, value) : StartCapture();
}

int32_t CFiberScopeSeqGram::SetCriterionLimit(int k, int32_t value)
{
    return FiberScopeSeqKeepsCriterion(k) ? CFiberScopeValidGram::SetCriterionLimit(k, value) : StartCapture();
}
