#include "grams/seq/MultiFiberLossTestSeqGram.h"

int32_t CMultiFiberLossTestSeqGram::RunFunction(uint16_t function)
{
    const int32_t result = CMultiFiberLossTestValidGram::RunFunction(function);
    switch (function) {
    case 10: // core word
    case 13: // power-measurement word
    case 15: // pause word
    case 19: // end word
    case 20: // skip word
        return StartLightSourceSequence(GetSequenceRequestBlock(), result);
    case 11: // stop word
    case 14:
    case 16:
        return SwitchTo(result, kRequestToolStop, kSequenceTableOls);
    default:
        return result;
    }
}
