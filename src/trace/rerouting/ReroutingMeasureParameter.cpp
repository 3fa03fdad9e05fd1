/*
 * Puts the settings of one rerouting measurement back to their defaults.
 */
#include "trace/rerouting/ReroutingMeasureParameter.h"

void CReroutingMeasureParameter::Initialise()
{
    // Both bases offer SetDefaults, so an unqualified call would be ambiguous.
    CAcquisitionValues::SetDefaults();
    CAnalysisPointValues::SetDefaults();
    flagD_ = 1;
    flagG_ = 0;
}
