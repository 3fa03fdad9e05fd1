#include "widgets/controls/PopUp.h"

#include "widgets/controls/PlaceholderControls.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetPaint.h"

#include <array>

namespace {

constexpr uint8_t kPopUpFixedViewType = 14;

} // namespace

TPopUp::TPopUp(PopUpDescriptor* descriptor, TWindow* owner)
    : descriptor_(descriptor), style_(GetWidgetStyle(descriptor->common.typeCode))
{
    SetOwner(owner);
}

uint32_t TPopUp::HandleEvent(const UiEvent& event)
{
    const uint32_t handled = GetEventMask() & event.code;
    if (handled != 0 && event.phase == 1) {
        Open(0);
    }
    return handled;
}

int32_t TPopUp::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect = RectFromCorners(descriptor_->common.topLeft, descriptor_->common.bottomRight);
    FitRectToPart(&rect, descriptor_->textStyle, 0);
    ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TPopUp::Open(uint32_t)
{
    TView* const popped = GetPoppedView();
    if (popped == nullptr) {
        return;
    }
    popped->Open(0);
    popped->SetParent(this);
}

void TPopUp::Execute()
{
    if (IsControlType14To33(descriptor_->common.typeCode & 0xFFFFu) != 0) {
        Open(0);
    }
}

void TPopUp::Close()
{
    TView::Close();
}

void TPopUp::Draw()
{
    DrawInState(IsEnabled() != 0 ? 0 : 4);
}

void TPopUp::DrawFocused()
{
    DrawInState(IsEnabled() != 0 ? 3 : 4);
}

void TPopUp::DrawSelected()
{
    DrawInState(2);
}

void TPopUp::ShowSelected()
{
    DrawInState(1);
}

// The notify value reaches nothing a user sees.
void TPopUp::NotifyKeyEvent(const UiEvent&) {}

uint16_t TPopUp::GetEventMask()
{
    return IsEnabled() != 0 ? static_cast<uint16_t>(descriptor_->common.eventMask) : 0;
}

int32_t TPopUp::IsEnabled()
{
    return IsControlEnabled(descriptor_->enableKey, descriptor_->enableCallback, descriptor_->common.eventMask);
}

uint8_t TPopUp::GetControlType()
{
    return static_cast<uint8_t>(descriptor_->common.typeCode & 0xFFu);
}

uint32_t TPopUp::GetFlags()
{
    return descriptor_->common.flags;
}

void TPopUp::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    TView* const popped = GetPoppedView();
    WidgetRect list{};
    if (IsControlType14To33(descriptor_->common.typeCode & 0xFFFFu) != 0 && popped != nullptr &&
        popped->GetScreenRect(&list, nullptr) != 0) {
        const int32_t width = list.right - list.left + 1;
        const int32_t height = list.bottom - list.top + 1;
        const int32_t x = PointX(topLeft);
        const int32_t y = PointY(topLeft);
        const int32_t right = width - 1 > 0 ? x + width - 1 : PointX(bottomRight);
        if (popped->GetControlType() != kPopUpFixedViewType) {
            popped->SetRect(PackPoint(x, y),
                            PackPoint(right, y + height - 1));
        }
    }
    descriptor_->common.topLeft = topLeft;
    descriptor_->common.bottomRight = bottomRight;
}

const char* TPopUp::GetValueText()
{
    TView* const popped = GetPoppedView();
    return popped != nullptr ? popped->GetValueText() : nullptr;
}

intptr_t TPopUp::GetSelectedItemText()
{
    TView* const popped = GetPoppedView();
    return popped != nullptr ? popped->GetSelectedItemText() : 0;
}

GramFunctionKey* TPopUp::GetGramRequest()
{
    TView* const popped = GetPoppedView();
    return popped != nullptr ? popped->GetGramRequest() : nullptr;
}

void TPopUp::SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex)
{
    if (TView* const popped = GetPoppedView()) {
        popped->SetGramRequest(area, function, firstIndex, secondIndex);
    }
}

int32_t TPopUp::GetGuideTextId()
{
    TView* const popped = GetPoppedView();
    return popped != nullptr ? popped->GetGuideTextId() : 0;
}

int32_t TPopUp::GetAltGuideTextId()
{
    TView* const popped = GetPoppedView();
    return popped != nullptr ? popped->GetAltGuideTextId() : 0;
}

void TPopUp::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(descriptor_->common);
    paint.parts = descriptor_->textStyle;
    if (TView* const popped = GetPoppedView()) {
        paint.listControlType = popped->GetControlType();
    }
    const LabelSelector* const selector = descriptor_->labelSelector;
    const uint32_t labelId = selector != nullptr && selector->index != nullptr && selector->textTable != nullptr
                                 ? selector->textTable[selector->index()]
                                 : descriptor_->common.labelId;
    const intptr_t itemText = GetSelectedItemText();
    if (itemText != 0) {
        DrawPopupWithMessage(paint, rect, static_cast<int32_t>(labelId), static_cast<int32_t>(itemText), state);
        return;
    }
    DrawPopup(paint, rect, static_cast<int32_t>(labelId), GetValueText(), state);
}

int32_t TPopUp::GetViewIndex()
{
    return descriptor_->viewIndex != nullptr ? *descriptor_->viewIndex : 0;
}

TView* TPopUp::GetPoppedView()
{
    const int32_t index = GetViewIndex();
    if (descriptor_->views == nullptr || index < 0 || static_cast<uint32_t>(index) >= descriptor_->viewCount) {
        return nullptr;
    }
    return descriptor_->views[index];
}

TView* TPopUp::GetTarget()
{
    return GetPoppedView();
}

TActionPopUp::TActionPopUp(PopUpDescriptor* descriptor, PopUpAction* action, TWindow* owner)
    : TPopUp(descriptor, owner), action_(action)
{
}

uint32_t TActionPopUp::HandleEvent(const UiEvent& event)
{
    const uint32_t handled = GetEventMask() & event.code;
    if (handled != 0 && event.phase == 1 && RunAction() == 0) {
        Open(0);
    }
    return handled;
}

void TActionPopUp::Execute()
{
    RunAction();
    TPopUp::Execute();
}

int32_t TActionPopUp::RunAction()
{
    if (action_ == nullptr) {
        return 0;
    }
    if (action_->action != nullptr) {
        action_->action();
        return 0;
    }
    const LabelSelector* const selector = GetDescriptor()->labelSelector;
    action_->preset.firstIndex = selector != nullptr && selector->index != nullptr ? selector->index() : 0;
    action_->preset.secondIndex = selector != nullptr && selector->subIndex != nullptr ? selector->subIndex() : 0;
    return SetGramShortPreset(action_->preset);
}

TTextPopUp::TTextPopUp(PopUpDescriptor* descriptor, PopUpTextCallback textCallback, TWindow* owner)
    : TPopUp(descriptor, owner), textCallback_(textCallback)
{
}

const char* TTextPopUp::GetValueText()
{
    static std::array<char, kTextPopUpBytes> text{};
    text.fill('\0');
    if (textCallback_ != nullptr) {
        textCallback_(text.data());
    }
    text.back() = '\0';
    return text.data();
}

intptr_t TTextPopUp::GetSelectedItemText()
{
    return 0;
}
