#pragma once
// The per-thread trace override and the outside service of the trace
// reset. The selectors and refreshers themselves are members of CGram
// (Gram.h) and live in TraceSelectors.cpp.

#include <cstdint>

inline constexpr int32_t kNoTraceOverride = -1;

// The number of the trace that the report composer, the summary panel, the
// event-list screens or the event-marker manager is working on, or
// kNoTraceOverride. Each thread has its own: the writer reads the trace's
// values on its own thread (GetCurrentEventItem and the analysis grams read
// it), while the other tasks keep reading the current trace. Set it through
// ScopedTraceOverride, so that no return path leaves it set.
extern thread_local int32_t TraceOverride;

// Sets this thread's trace override for the life of the object, then restores
// the value it found.
class ScopedTraceOverride {
public:
    explicit ScopedTraceOverride(int32_t trace) : previous_(TraceOverride) { TraceOverride = trace; }
    ~ScopedTraceOverride() { TraceOverride = previous_; }
    ScopedTraceOverride(const ScopedTraceOverride&) = delete;
    ScopedTraceOverride& operator=(const ScopedTraceOverride&) = delete;

private:
    int32_t previous_;
};

// What CGram::ResetTraceData runs after re-linking the application record's
// trace-model objects with the multi-fibre project folder: the display
// side's refresh of Menu function 14's screen (which tests the display
// container's Menu function and the schedule status bit itself). The
// start-up installs it; without it nothing more is run.
using MenuFunction14ScreenRefresher = void (*)();
void SetTraceResetServices(MenuFunction14ScreenRefresher refresh);
