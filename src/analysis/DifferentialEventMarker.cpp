#include "analysis/DifferentialEventMarker.h"

bool CDifferentialEventMarker::Reset()
{
    class_ = -1;
    firstIndex_ = -1;
    lastIndex_ = -1;
    auxiliaryIndex_ = -1;
    return true;
}

bool CDifferentialEventMarker::SetClass(int32_t slopeClass)
{
    class_ = slopeClass;
    return true;
}

bool CDifferentialEventMarker::SetFirstIndex(int32_t index)
{
    firstIndex_ = index;
    return true;
}

bool CDifferentialEventMarker::SetLastIndex(int32_t index)
{
    lastIndex_ = index;
    return true;
}

bool CDifferentialEventMarker::SetAuxiliaryIndex(int32_t index)
{
    auxiliaryIndex_ = index;
    return true;
}
