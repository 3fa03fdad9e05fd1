#include "gfx/toolkit/GTContainer.h"

#include <cstddef>

cGTContainer::cGTContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
}

cGTContainer::~cGTContainer()
{
    for (cGTComponent* const child : children_) {
        if (child == nullptr) {
            break;
        }
        child->SetParent(nullptr);
    }
}

uint32_t cGTContainer::GetRootFillColour()
{
    const uint32_t own = GetFillColour();
    if (own != kGtColourNone || GetParent() == nullptr) {
        return own;
    }
    return GetParent()->GetRootFillColour();
}

int32_t cGTContainer::GetPlaneId()
{
    return GetParent() != nullptr ? GetParent()->GetPlaneId() : planeId_;
}

int32_t cGTContainer::AddChild(cGTComponent* child)
{
    if (child == nullptr) {
        return -1;
    }
    for (cGTComponent*& slot : children_) {
        if (slot == nullptr) {
            slot = child;
            child->SetParent(this);
            return 0;
        }
        if (slot->GetId() == child->GetId()) {
            return -1;
        }
    }
    // All slots taken: the child keeps this container as its parent only.
    child->SetParent(this);
    return 0;
}

int32_t cGTContainer::RemoveChild(int32_t id)
{
    cGTComponent* const child = FindChildById(id);
    if (child == nullptr) {
        return -1;
    }
    ReleaseChild(child);
    child->SetParent(nullptr);
    return 0;
}

void cGTContainer::ReleaseChild(const cGTComponent* child)
{
    for (size_t i = 0; i < children_.size() && children_[i] != nullptr; ++i) {
        if (children_[i] != child) {
            continue;
        }
        for (size_t j = i; j + 1 < children_.size(); ++j) {
            children_[j] = children_[j + 1];
        }
        children_.back() = nullptr;
        return;
    }
}

cGTComponent* cGTContainer::FindChildById(int32_t id) const
{
    for (cGTComponent* const child : children_) {
        if (child == nullptr) {
            return nullptr;
        }
        if (child->GetId() == id) {
            return child;
        }
    }
    return nullptr;
}

cGTComponent* cGTContainer::GetChild(int32_t slot) const
{
    return slot >= 0 && slot < kGtChildSlots ? children_[static_cast<size_t>(slot)] : nullptr;
}

int32_t cGTContainer::SetPlaneId(int32_t plane)
{
    if (GetParent() != nullptr) {
        return -1;
    }
    planeId_ = plane;
    return 0;
}

void cGTContainer::RedrawChildren()
{
    DrawBackground();
    DrawFrame();
    for (cGTComponent* const child : children_) {
        if (child == nullptr) {
            break;
        }
        if (child->IsVisible() == 1) {
            child->Redraw();
        }
    }
}

void cGTContainer::Redraw()
{
    RedrawChildren();
}

int32_t cGTContainer::DispatchPointer(GtPointerEvent& event)
{
    if (!ContainsScreenPoint(event.x, event.y)) {
        return 0;
    }
    for (cGTComponent* const child : children_) {
        if (child == nullptr) {
            break;
        }
        if (child->IsVisible() == 1 && child->DispatchPointer(event) == 1) {
            return 1;
        }
    }
    int32_t x = event.x;
    int32_t y = event.y;
    ToLocalPoint(x, y);
    const int32_t result = NotifyMouseListener(x, y, event.kind);
    if (result == 1 && event.result != nullptr && *event.result == nullptr) {
        *event.result = this;
    }
    return result;
}

int32_t cGTContainer::HitTest(GtGestureEvent& event)
{
    if (!GestureInside(event)) {
        return 0;
    }
    for (cGTComponent* const child : children_) {
        if (child == nullptr) {
            break;
        }
        if (child->IsVisible() == 1 && child->HitTest(event) == 1) {
            return 1;
        }
    }
    GtGestureEvent local = event;
    ToLocalEvent(local);
    const int32_t result =
        NotifyTouchListener(local.kind, local.x, local.y, local.word, local.x2, local.y2, local.x3, local.y3);
    if (result == 1 && event.result != nullptr && *event.result == nullptr) {
        *event.result = this;
    }
    return result;
}

cGTPanel::cGTPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent)
{
    SetFillColour(kGtColourNone);
}

void cGTPanel::Redraw()
{
    RedrawChildren();
    DrawOverlay();
    DrawLast();
}

void cGTPanel::DrawOverlay() {}

void cGTPanel::DrawLast() {}
