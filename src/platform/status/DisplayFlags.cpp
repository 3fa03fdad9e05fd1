/*
 * Defines the flags shared between tasks; each starts at 0 by constant initialisation, so they are
 * valid before any dynamic initialiser runs.
 */
#include "platform/status/DisplayFlags.h"

std::atomic<uint8_t> DisplayRefreshPending{0};
std::atomic<uint8_t> AnalysisDone{0};
std::atomic<uint8_t> OtdrRootRefreshPending{0};
std::atomic<uint8_t> DisplayDrawnOnce{0};
std::atomic<uint8_t> PowerMonitorRefreshPending{0};
std::atomic<uint8_t> FullTraceRedraw{0};
std::atomic<uint8_t> MenuRefreshRequest{0};
std::atomic<uint8_t> TraceRefreshRequest{0};
std::atomic<uint8_t> QuickCursorRedraw{0};
std::atomic<uint8_t> MenuRedrawPending{0};
std::atomic<uint8_t> FileListRefreshFlag{0};
