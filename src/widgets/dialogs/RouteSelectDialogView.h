#pragma once
// The fault locator's route selection: one of five routes picked with the
// knob or the arrow keys while a large picture shows it, confirmed with EXEC
// (or a soft key the page's sub-view leaves alone), which closes the dialog
// and hands it to the route handler. The route is read from Acquisition
// function 77 each time the dialog opens; it reaches the rest of the system
// only through the handler.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class TRouteSelectDialogView : public TDialogView {
public:
    static constexpr int32_t kRouteChoices = 5;

    using RouteHandler = void (*)(TRouteSelectDialogView* dialog);
    TRouteSelectDialogView(DialogDescriptor* descriptor, RouteHandler handler, TWindow* window);

    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;

    // One route forward, or back for a negative delta; wraps within 0 to 4.
    void StepRoute(int16_t delta);
    // Route 0 to 4 selected; another value changes nothing.
    void SelectRoute(uint16_t route);
    uint16_t GetSelectedRoute() const { return selectedRoute_; }

private:
    void Confirm();

    uint16_t selectedRoute_ = 0;
    RouteHandler routeHandler_;
};
