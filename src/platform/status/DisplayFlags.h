#pragma once
// The byte flags by which other tasks ask the display task for a redraw. Each
// is set on one side and cleared on the other, without a lock.

#include <atomic>
#include <cstdint>

// Redraw the current root and ask the display manager for a refresh.
extern std::atomic<uint8_t> DisplayRefreshPending;
// An analysis ended: refresh the menu once the display has been drawn.
extern std::atomic<uint8_t> AnalysisDone;
// One extra refresh of the OTDR root's launcher panel.
extern std::atomic<uint8_t> OtdrRootRefreshPending;
// Set by the first trace-view refresh; gates the two menu refreshes.
extern std::atomic<uint8_t> DisplayDrawnOnce;
// The power monitor has a new reading to show.
extern std::atomic<uint8_t> PowerMonitorRefreshPending;
// The next trace redraw is a full one.
extern std::atomic<uint8_t> FullTraceRedraw;
// Set by the menu callbacks: redraw the menus.
extern std::atomic<uint8_t> MenuRefreshRequest;
// Set by the menu callbacks: redraw the trace screen.
extern std::atomic<uint8_t> TraceRefreshRequest;
// Set by the analysis handlers after a cursor move: the next trace-view
// step redraws only the cursor of the trace panel.
extern std::atomic<uint8_t> QuickCursorRedraw;
// Set when the busy indicator opens the progress dialog: the display task
// redraws the menu views on its next pass.
extern std::atomic<uint8_t> MenuRedrawPending;
// Set by the FiberScope display gram after the picture file type changed:
// the display task has the file dialog's listing shown again.
extern std::atomic<uint8_t> FileListRefreshFlag;
