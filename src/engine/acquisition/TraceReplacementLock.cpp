/*
 * Keeps two process-wide callbacks and calls them from a scope guard's constructor and destructor.
 * Install the pair before the first guard exists, since each is looked up only at its call.
 */
#include "engine/acquisition/TraceReplacementLock.h"

#include <atomic>

namespace {

std::atomic<TraceLockOperation> traceLockTake{nullptr};
std::atomic<TraceLockOperation> traceLockGive{nullptr};

} // namespace

void SetTraceReplacementLock(TraceLockOperation take, TraceLockOperation give)
{
    traceLockTake.store(take);
    traceLockGive.store(give);
}

ScopedTraceReplacementLock::ScopedTraceReplacementLock()
{
    if (const TraceLockOperation take = traceLockTake.load()) {
        take();
    }
}

ScopedTraceReplacementLock::~ScopedTraceReplacementLock()
{
    if (const TraceLockOperation give = traceLockGive.load()) {
        give();
    }
}
