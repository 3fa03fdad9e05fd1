/*
 * Runs four system commands and passes their results to KeepGramSequence, which turns them into a
 * raised request or nothing. The steps are called on CSystemBaseGram, so whatever the Valid gram
 * adds to them does not run here.
 */
#include "grams/seq/SystemSeqGram.h"

int32_t CSystemSeqGram::KeepGramSequence(int32_t stepResult)
{
    if (stepResult == 0) {
        RaiseRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return 0;
}

int32_t CSystemSeqGram::WriteSystemSettings() { return KeepGramSequence(CSystemBaseGram::WriteSystemSettings()); }
int32_t CSystemSeqGram::RunFunction29() { return KeepGramSequence(CSystemBaseGram::RunFunction29()); }

int32_t CSystemSeqGram::SetMacAddress(const char* text)
{
    return KeepGramSequence(CSystemBaseGram::SetMacAddress(text));
}

int32_t CSystemSeqGram::SetFlowControl(uint32_t value)
{
    return KeepGramSequence(CSystemBaseGram::SetFlowControl(value));
}
