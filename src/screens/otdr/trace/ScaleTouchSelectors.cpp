/*
 * Keeps one shared set of selectors: the setter copies the whole struct, and the getter returns a
 * reference to that copy.
 */
#include "screens/otdr/trace/ScaleTouchSelectors.h"

namespace {

ScaleTouchSelectors& StoredScaleTouchSelectors()
{
    static ScaleTouchSelectors selectors;
    return selectors;
}

} // namespace

void SetScaleTouchSelectors(const ScaleTouchSelectors& selectors)
{
    StoredScaleTouchSelectors() = selectors;
}

const ScaleTouchSelectors& GetScaleTouchSelectors()
{
    return StoredScaleTouchSelectors();
}
