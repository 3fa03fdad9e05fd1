/*
 * Fills two plain records with start or caller-given values; the unused bytes of
 * StartupStateRecord keep their old contents.
 */
#include "params/KindGramSupport.h"

void InitStateRecord(StartupStateRecord& record)
{
    record.state = 0;
    record.word4 = -1;
    record.word8 = 0;
    record.byte12 = 0;
}

void SetFourWords(FourWordRecord& record, int32_t a, int32_t b, int32_t c, int32_t d)
{
    record.words[0] = a;
    record.words[1] = b;
    record.words[2] = c;
    record.words[3] = d;
}
