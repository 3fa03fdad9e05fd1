#pragma once
// The process-wide trace override and the outside service of the trace
// reset. The selectors and refreshers themselves are members of CGram
// (Gram.h) and live in TraceSelectors.cpp.

#include <atomic>
#include <cstdint>

inline constexpr int32_t kNoTraceOverride = -1;

// The number of the trace that the report composer, the summary panel, the
// event-list screens or the event-marker manager is working on, or
// kNoTraceOverride. A writer sets it before it works on one trace and back to
// kNoTraceOverride afterwards; GetCurrentEventItem and the analysis grams
// read it.
extern std::atomic<int32_t> TraceOverride;

// What CGram::ResetTraceData runs after re-linking the application record's
// trace-model objects with the multi-fibre project folder: the display
// side's refresh of Menu function 14's screen (which tests the display
// container's Menu function and the schedule status bit itself). The
// start-up installs it; without it nothing more is run.
using MenuFunction14ScreenRefresher = void (*)();
void SetTraceResetServices(MenuFunction14ScreenRefresher refresh);
