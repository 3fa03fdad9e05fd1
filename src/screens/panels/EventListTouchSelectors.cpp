/*
 * Keeps one shared set of editor pointers: the setter overwrites the whole struct, and the getter
 * refers to that same object.
 */
#include "screens/panels/EventListTouchSelectors.h"

namespace {

EventListTouchSelectors& StoredEventListTouchSelectors()
{
    static EventListTouchSelectors selectors;
    return selectors;
}

} // namespace

void SetEventListTouchSelectors(const EventListTouchSelectors& selectors)
{
    StoredEventListTouchSelectors() = selectors;
}

const EventListTouchSelectors& GetEventListTouchSelectors() { return StoredEventListTouchSelectors(); }
