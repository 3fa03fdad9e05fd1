#pragma once
// The lock of the live trace objects (the managers' viewers and their
// pointers: master flags, waveforms, event lists, acquisition parameters,
// markers and the results they cache). Every reader and writer holds it: a
// container bound to them, or one with a guard, holds it around each dispatch
// and block copy (CGram::LockGuard), widget drawing for the whole drawing, whose callbacks
// read those objects, the acquisition task around storing a measured trace
// and binding the next step, and the SOR image sent to a client while it is
// composed. It is taken before a container's guard, the file task's data
// locks and the widget-drawing lock; no task waits on another under it.
// Recursive: dispatches and drawing brackets nest.

#include <mutex>

std::recursive_mutex& GetTraceDataLock();
