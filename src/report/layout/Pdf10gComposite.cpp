#include "report/layout/Pdf10gComposite.h"

int32_t CPdf10gComposite::AddChild(CPdf10gComponent* component)
{
    if (component == nullptr) {
        return -1;
    }
    children_.push_back(component);
    return static_cast<int32_t>(children_.size()) - 1;
}

void CPdf10gComposite::FitChild(CPdf10gComponent* child)
{
    if (child == nullptr) {
        return;
    }
    Pdf10gRect frame;
    child->GetFrame(frame);
    if (ReserveSpace(frame.left, frame.bottom, frame.right, frame.top) != 0) {
        fitFlag_ = false;
        child->SetVisible(false);
    }
}

int32_t CPdf10gComposite::ReserveSpace(float /*left*/, float bottom, float /*right*/, float top)
{
    if (top - bottom > cursor_.top - cursor_.bottom) {
        return -1;
    }
    if (bottom > cursor_.bottom) {
        // The component took the upper part of the free space.
        cursor_.top = bottom;
    } else if (bottom == cursor_.bottom && top < cursor_.top) {
        // It took the lower part (a footer on the bottom edge).
        cursor_.bottom = top;
    }
    return 0;
}

int32_t CPdf10gComposite::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    if (!IsVisible()) {
        return 0;
    }
    for (CPdf10gComponent* child : children_) {
        if (child->IsVisible()) {
            child->Draw(file);
        }
    }
    return CPdf10gComponent::Draw(file);
}

void CPdf10gComposite::Reset()
{
    for (CPdf10gComponent* child : children_) {
        child->Reset();
        child->SetVisible(true);
    }
    SetVisible(true);
    fitFlag_ = true;
    CPdf10gComponent::Reset();
}

void CPdf10gComposite::SetFrame(float left, float bottom, float right, float top)
{
    CPdf10gComponent::SetFrame(left, bottom, right, top);
    cursor_ = frame_;
}

void CPdf10gComposite::ShiftByHalf(float delta)
{
    for (CPdf10gComponent* child : children_) {
        child->ShiftByHalf(delta);
    }
    CPdf10gComponent::ShiftByHalf(delta);
}

int32_t CPdf10gComposite::SetChildText(int32_t key, const char* text, int32_t length)
{
    CPdf10gComponent* child = GetChildByKey(key);
    if (child == nullptr) {
        return -1;
    }
    child->SetText(text, length);
    return 0;
}

CPdf10gComponent* CPdf10gComposite::GetChildByKey(int32_t key) const
{
    for (const KeyPair& pair : keyTable_) {
        if (pair.key == key) {
            return GetChild(pair.index);
        }
    }
    return nullptr;
}

CPdf10gComponent* CPdf10gComposite::GetChild(int32_t index) const
{
    if (index < 0 || index >= GetChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

void CPdf10gComposite::GetLayoutCursor(Pdf10gRect& rect, int32_t step)
{
    if (step == 1) {
        cursor_.top -= kLayoutStep;
    }
    rect = cursor_;
}

int32_t CPdf10gComposite::AddKey(int32_t key, int32_t index)
{
    if (IsKeyTableFull()) {
        return -1;
    }
    keyTable_.push_back({key, index});
    return 0;
}

int32_t CPdf10gComposite::AddOwnedChild(std::unique_ptr<CPdf10gComponent> child, int32_t key)
{
    if (child == nullptr || IsKeyTableFull()) {
        return -1;
    }
    const int32_t index = AddChild(child.get());
    AddKey(key, index);
    ownedChildren_.push_back(std::move(child));
    return index;
}
