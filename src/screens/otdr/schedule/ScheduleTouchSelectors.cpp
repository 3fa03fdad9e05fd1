/*
 * Keeps one process-wide set of touch selectors: the setter overwrites it whole, and the getter
 * returns a reference to that same object.
 */
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"

namespace {

ScheduleTouchSelectors& StoredScheduleTouchSelectors()
{
    static ScheduleTouchSelectors selectors;
    return selectors;
}

} // namespace

void SetScheduleTouchSelectors(const ScheduleTouchSelectors& selectors)
{
    StoredScheduleTouchSelectors() = selectors;
}

const ScheduleTouchSelectors& GetScheduleTouchSelectors()
{
    return StoredScheduleTouchSelectors();
}
