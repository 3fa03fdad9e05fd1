#pragma once
// What the display grams reach outside the screens: the pause of the trace
// flash and of the rerouting view step (a kernel delay unless replaced), the
// menu step that ends the fibre-scope capture (installed from above), and
// the menu views the busy indicator looks at and opens.

#include <cstdint>

using DisplayGramDelay = void (*)(int32_t milliseconds);
// Null restores the kernel delay.
void SetDisplayGramDelay(DisplayGramDelay delay);
void DisplayGramPause(int32_t milliseconds);

// SendFunction14_11ForFiberScope of the menu callbacks, which the start-up
// hands to the menu task (the display task never waits for the
// synchronisation task); without one installed nothing is sent.
using FiberScopeCaptureSender = void (*)(uint8_t force);
void SetFiberScopeCaptureSender(FiberScopeCaptureSender sender);
void SendFiberScopeCaptureEnd(uint8_t force);

// Ends the fibre-scope probe's live display on the fibre-scope task's
// container (FiberScope function 1 to 0, then the gram's stop), under that
// container's guard; installed from above, nothing without one.
using FiberScopeProbeStopper = void (*)();
void SetFiberScopeProbeStopper(FiberScopeProbeStopper stopper);
void StopFiberScopeProbe();

// The menu views of the busy indicator (Display function 43).
class IBusyIndicatorMenus {
public:
    virtual ~IBusyIndicatorMenus() = default;
    // The event-search progress dialog is open in the menu manager.
    virtual bool IsProgressDialogOpen() = 0;
    // The active view is the error dialog, or the remote-control cluster
    // ("Control I/O") is open: the busy indicator stays as it is.
    virtual bool IsBusyIndicatorBlocked() = 0;
    // Closes the progress dialog first when asked, then opens it with the
    // title and the progress it has.
    virtual void ReopenProgressDialog(bool closeFirst, int32_t titleId) = 0;
};
// Null restores the menu manager's views.
void SetBusyIndicatorMenus(IBusyIndicatorMenus* menus);
IBusyIndicatorMenus& GetBusyIndicatorMenus();
