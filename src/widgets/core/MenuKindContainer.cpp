/*
 * Stores and returns one container pointer atomically; it is null until set and not freed here.
 */
#include "widgets/core/MenuKindContainer.h"

#include <atomic>

namespace {

std::atomic<CGramOfMenu*> gMenuKindContainer{nullptr};

} // namespace

void SetMenuKindContainer(CGramOfMenu* container)
{
    gMenuKindContainer.store(container);
}

CGramOfMenu* GetMenuKindContainer()
{
    return gMenuKindContainer.load();
}
