#include "grams/sync/ValidGrams.h"

#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/AnalysisValidGram.h"
#include "grams/sync/DisplayValidGram.h"

void RegisterValidGrams()
{
    RegisterAcquisitionValidGram();
    RegisterAnalysisValidGram();
    RegisterDisplayValidGram();
}
