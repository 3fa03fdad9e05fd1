/*
 * Runs the base start and, when accepted, raises one more request without clearing any.
 */
#include "grams/seq/SelfTestSeqGram.h"

int32_t CSelfTestSeqGram::StartSelfTest()
{
    if (CSelfTestBaseGram::StartSelfTest() == 0) {
        RaiseRequest(kRequestSelfTest, kAllSequenceTables);
    }
    return 0;
}
