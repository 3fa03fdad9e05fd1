/*
 * Keeps one program-wide set of selector pointers, which the setter replaces as a whole and the
 * getter returns by reference.
 */
#include "screens/panels/MeasureTouchSelectors.h"

namespace {

MeasureTouchSelectors& StoredMeasureTouchSelectors()
{
    static MeasureTouchSelectors selectors;
    return selectors;
}

} // namespace

void SetMeasureTouchSelectors(const MeasureTouchSelectors& selectors)
{
    StoredMeasureTouchSelectors() = selectors;
}

const MeasureTouchSelectors& GetMeasureTouchSelectors()
{
    return StoredMeasureTouchSelectors();
}
