/*
 * Keeps one process-wide set of service values, built on first use, and reads the epsilon factor
 * back in rounded thousandths.
 */
#include "analysis/filters/FilterServiceSettings.h"

#include <cmath>

int32_t CFilterServiceValues::GetEpsilonFactorThousandths() const
{
    return static_cast<int32_t>(std::lround(epsilonFactor_.load() * 1000.0));
}

CFilterServiceValues& GetFilterServiceValues()
{
    static CFilterServiceValues values;
    return values;
}
