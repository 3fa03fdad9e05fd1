#pragma once
// The entries of the multi-trace view: the events of every trace merged
// along the fibre (the event-map walk over each trace's event positions and
// its end). The event markers and the event list both take them, so that
// they number the same events.

#include "screens/display/EventMapWalk.h"

#include <array>
#include <cstdint>

class CGram;

using MergedTraceEntries = std::array<EventMapItemAt, kEventMapMaxItems>;

// The entries over traces 0 .. traceCount - 1 (at most 8); their number.
int32_t CollectMergedTraceEntries(const CGram& gram, int32_t traceCount, MergedTraceEntries& entries);
