/*
 * Answers kGramDone, without touching the request, for areas that do not override Dispatch.
 */
#include "params/AbstractFunctionGram.h"

int32_t CAbstractFunctionGram::Dispatch(GramFunctionRequest*)
{
    return kGramDone;
}
