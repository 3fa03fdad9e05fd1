/*
 * Withdraws a pending automatic save once the plain step has accepted 0; the answer is 0 even if
 * that step refuses.
 */
#include "grams/seq/FileSeqGram.h"

int32_t CFileSeqGram::SetFunction42(uint16_t value)
{
    if (CFileBaseGram::SetFunction42(value) == 0 && value == 0 &&
        IsRequestRaised(kRequestFileAutoSave, kSequenceTableOtdr)) {
        ClearRequest(kGramSequenceRequest, kAllSequenceTables);
        ClearRequest(kRequestFileAutoSave, kSequenceTableOtdr);
        ClearRequest(kRequestFileAutoSaveEnd, kSequenceTableOtdr);
    }
    return 0;
}
