#pragma once
// The screen operations the display task runs: those of the display manager,
// its root screens, the menu manager, the one-line help and the fibre-scope
// picture. Until the display framework installs its screen (SetScreen), the
// task runs on this base: it composes, attaches the display plane and clears
// the fibre-scope plane, and draws nothing else.

#include "params/GramFunctionRequest.h"

#include <cstdint>

// What the one-line help holder says on one pass: whether there is a holder,
// its state byte (1 while a message is shown) and the message id it holds.
struct OneLineHelpState {
    bool enabled = false;
    uint8_t active = 0;
    int32_t messageId = -1;
};

class IDisplayTaskScreen {
public:
    virtual ~IDisplayTaskScreen() = default;

    // Set-up: binds the display context, builds the root screens and applies
    // the colour scheme.
    virtual void InitScreens() {}
    // The instrument function code (MENU:FUNCtion).
    virtual uint16_t GetFunctionCode() { return 0; }
    // A remote request: reset the OTDR screen for code 1, repaint for the code.
    virtual void RepaintForRemote(uint16_t /*code*/) {}
    // Refreshes the menu (between the widget-drawing brackets) and composes;
    // true when the OTDR launcher panel has a usable current item.
    virtual bool RefreshMenu() { return false; }
    // Redraws the open menu views (the busy indicator opened a dialog).
    virtual void RedrawMenuViews() {}
    virtual void RedrawLauncher() {}
    // The one-line help holder (the menu task's timed message holder), ticked
    // once per pass: disabled while there is none.
    virtual OneLineHelpState TickOneLineHelp() { return {}; }
    // Gives the one-line help bar its message (0: none, the bar hides) and,
    // with a message, the function code whose colours it takes.
    virtual void SetOneLineHelp(int32_t /*messageId*/, uint16_t /*functionCode*/) {}
    // Redraws the bar on its plane, the plane's window held meanwhile.
    virtual void RedrawOneLineHelp() {}
    virtual void RedrawCurrentRoot() {}
    virtual void ShowNotice(int32_t /*notice*/) {}
    virtual int32_t GetRefreshRequest() { return 0; }
    virtual void SetRefreshRequest(int32_t /*value*/) {}
    // Steps of the trace-view refresh that draw: the trace view (or fault
    // locator, or the realtime panel) as the function code and settings make
    // it due; `fullRedraw` chooses the full trace redraw.
    virtual void DrawTraceView(const GramFunctionRequest& /*request*/, bool /*fullRedraw*/) {}
    // The power-monitor view updates and the display plane is cleared.
    virtual void UpdatePowerMonitorView() {}
    // True while a view covers the fibre-scope picture (a control or cluster
    // of the menu, or the file dialog).
    virtual bool IsPictureCovered() { return false; }
    virtual bool IsPictureHeld() { return false; }
    virtual int32_t GetFiberScopeDisplayState() { return 0; }
    virtual void ShowFiberScopePicture() {}
    virtual void ClearFiberScopePicture();
    // Asks the window task to compose the planes.
    virtual void Compose();
    virtual void AttachDisplayPlane();
    virtual void DetachDisplayPlane();
};

// The screen plane the display task draws the roots on.
inline constexpr int32_t kDisplayTaskPlane = 1;
