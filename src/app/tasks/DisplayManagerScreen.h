#pragma once
// The display task's screen over the display manager: the screen operations
// the task runs go to the manager bound as the display-kind container's
// context. Start-up installs it (InstallDisplayManagerScreen) before the
// display task starts.

#include "app/tasks/DisplayTaskScreen.h"

class CDisplayManager;

class CDisplayManagerScreen : public IDisplayTaskScreen {
public:
    // The colour scheme of the screens (the roots were built by the
    // container's ResetAllAreas).
    void InitScreens() override;
    uint16_t GetFunctionCode() override;
    void RepaintForRemote(uint16_t code) override;
    void RedrawLauncher() override;
    // The menu task's timed message holder, ticked once per pass; enabled
    // while it was armed before the tick, so an idle holder costs nothing.
    OneLineHelpState TickOneLineHelp() override;
    // The one-line help bar: its text and, with a message, the colours of the
    // screens' scheme; redrawn on the menu plane.
    void SetOneLineHelp(int32_t messageId, uint16_t functionCode) override;
    void RedrawOneLineHelp() override;
    void RedrawCurrentRoot() override;
    // Under the menu lock, inside the widget drawing.
    void RedrawMenuViews() override;
    void ShowNotice(int32_t notice) override;
    int32_t GetRefreshRequest() override;
    void SetRefreshRequest(int32_t value) override;
    // The trace step of the screen on show (DrawTraceViewStep); the cursor
    // alone when the analysis handlers asked for the quick redraw.
    void DrawTraceView(const GramFunctionRequest& request, bool fullRedraw) override;
    // While the first acquisition flag is set: the momentary-disconnection
    // screen redrawn and the warm-up plane cleared.
    void UpdatePowerMonitorView() override;
    // The menu views redrawn between the widget-drawing brackets, under the
    // menu lock, then composed; true when the OTDR root's launcher panel is
    // active with a usable item.
    bool RefreshMenu() override;
    // The fibre-scope container's FiberScope gram holds a picture.
    bool IsPictureHeld() override;
    // The active view is a control of type 14 to 33 or a cluster with a
    // selected sub-view, or a file dialog is open.
    bool IsPictureCovered() override;
    // The probe manager's display state.
    int32_t GetFiberScopeDisplayState() override;
    // FiberScope function 3 on the fibre-scope container: the manager's
    // picture onto its plane.
    void ShowFiberScopePicture() override;

private:
    static CDisplayManager& Manager();
};

// Installs the one screen on the display task.
void InstallDisplayManagerScreen();
