/*
 * Holds the installed factory in one atomic pointer, so threads can install and fetch it without a
 * lock.
 */
#include "params/SequenceRequestFlags.h"

#include <atomic>

namespace {

std::atomic<SequenceRequestBlockFactory> sequenceRequestBlockFactory{nullptr};

} // namespace

void SetSequenceRequestBlockFactory(SequenceRequestBlockFactory factory)
{
    sequenceRequestBlockFactory.store(factory);
}

SequenceRequestBlockFactory GetSequenceRequestBlockFactory()
{
    return sequenceRequestBlockFactory.load();
}
