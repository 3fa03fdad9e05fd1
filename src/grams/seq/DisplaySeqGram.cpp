/*
 * Passes each value to the plain step of CDisplayBaseGram and then requests a sequence according
 * to the answer. The step is the argument of Analyse or Redraw, so it has finished before any
 * request changes. Calls name the base class explicitly, so they bypass the Valid gram in between.
 */
#include "grams/seq/DisplaySeqGram.h"

int32_t CDisplaySeqGram::RunFunction11(int32_t value) { return Analyse(CDisplayBaseGram::RunFunction11(value)); }
int32_t CDisplaySeqGram::RunFunction12(int32_t value) { return Analyse(CDisplayBaseGram::RunFunction12(value)); }
int32_t CDisplaySeqGram::RunFunction13(int32_t value) { return Analyse(CDisplayBaseGram::RunFunction13(value)); }

int32_t CDisplaySeqGram::SetDistanceLeft(int32_t value)
{
    return Analyse(CDisplayBaseGram::SetDistanceLeft(value));
}

int32_t CDisplaySeqGram::SetDivideDistance(int32_t value)
{
    return Analyse(CDisplayBaseGram::SetDivideDistance(value));
}

int32_t CDisplaySeqGram::SetDecibelUpper(int32_t value)
{
    return Analyse(CDisplayBaseGram::SetDecibelUpper(value));
}

int32_t CDisplaySeqGram::SetDivideDecibel(uint16_t value)
{
    return Analyse(CDisplayBaseGram::SetDivideDecibel(value));
}

int32_t CDisplaySeqGram::RunFunction35() { return Redraw(CDisplayBaseGram::RunFunction35()); }
int32_t CDisplaySeqGram::SetFunction40(uint16_t value) { return Redraw(CDisplayBaseGram::SetFunction40(value)); }
// Calls the base step directly, not this class's RunFunction35, so Redraw runs just once.
int32_t CDisplaySeqGram::RedrawAfterFunction35() { return Redraw(CDisplayBaseGram::RunFunction35()); }
