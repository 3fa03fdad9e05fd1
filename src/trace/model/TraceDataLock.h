#pragma once
// The lock of the live trace objects (the managers' viewers: master flags,
// waveforms, event lists, acquisition parameters, markers). A task that
// stores a loaded trace into them holds it only around the stores, with no
// other lock taken and no wait under it; widget drawing holds it for the
// whole drawing, whose callbacks read those objects. Recursive: drawing
// brackets nest.

#include <mutex>

std::recursive_mutex& GetTraceDataLock();
