#pragma once
// The display task's trace step after each handled request: the overview
// and the trace panel of the screen on show (the OTDR screen, or the
// fault-locator screen) finish the update a display gram started, or only
// the cursor moves when the cursor alone changed. Display task only, with
// the root plane's window held.

#include <cstdint>

class CDisplayManager;

// Whether the OTDR screen's trace is on show for the Menu function: 1; 7
// with the multi-fibre tool 1; 14 with the schedule state 1 or 2; 13 with
// the event-map view 2; 0 while a file prints.
bool IsOtdrTraceViewDue(const CDisplayManager& manager, int32_t function);
// `quickCursor`: only the cursor is redrawn; `fullRedraw`: the trace panel
// recomputes every row.
void DrawTraceViewStep(CDisplayManager& manager, bool quickCursor, bool fullRedraw);
