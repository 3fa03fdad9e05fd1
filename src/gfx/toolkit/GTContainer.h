#pragma once
// Containers of the graph toolkit: up to 50 child slots filled from the
// first (the first empty slot ends the list); a container without a parent
// is a root bound to a display plane. Children are drawn and offered events
// in slot order. A panel adds two redraw hooks after its children.

#include "gfx/toolkit/GTComponent.h"

#include <array>
#include <cstdint>

inline constexpr int32_t kGtChildSlots = 50;

class cGTContainer : public cGTComponent {
public:
    cGTContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    // Its children are left without a parent.
    ~cGTContainer() override;

    uint32_t GetRootFillColour() override;
    int32_t GetPlaneId() override;
    int32_t HitTest(GtGestureEvent& event) override;
    int32_t DispatchPointer(GtPointerEvent& event) override;
    void Redraw() override;

    // 0 when stored (or all slots taken), -1 for null or a duplicate id.
    int32_t AddChild(cGTComponent* child);
    // 0, or -1 when no child has the id.
    int32_t RemoveChild(int32_t id);
    cGTComponent* FindChildById(int32_t id) const;
    // -1 below a root.
    int32_t SetPlaneId(int32_t plane);
    cGTComponent* GetChild(int32_t slot) const;
    // Empties the slot holding this very child (a destroyed child leaves).
    void ReleaseChild(const cGTComponent* child);

protected:
    void RedrawChildren();

private:
    std::array<cGTComponent*, kGtChildSlots> children_{};
    int32_t planeId_ = 0;
};

class cGTPanel : public cGTContainer {
public:
    cGTPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    virtual void DrawOverlay();
    virtual void DrawLast();
};
