/*
 * Draws a button together with its item list and moves the selection forward by one when an event
 * of its mask is released. HandleEvent filters the event and calls Execute, while the faces of all
 * states meet in DrawInState. ReadRadioRefreshValue works on any TRadioButton and supplies the
 * value that RefreshValue sets again.
 */
#include "widgets/rotary/StepRadioButton.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <array>

uint16_t ReadRadioRefreshValue(TRadioButton& button)
{
    uint16_t value = 0;
    if (const ItemValueAccess* const access = button.GetValueAccess()) {
        // Callbacks without an initial getter answer 0 at once; the gram key is not tried as a
        // fallback.
        return access->initial != nullptr ? access->initial() : 0;
    }
    if (QueryGramShort(*button.GetGramRequest(), &value) == 0) {
        return 0;
    }
    return value;
}

TStepRadioButton::TStepRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                   TWindow* owner)
    : TRadioButton(descriptor, valueAccess, owner), style_(GetWidgetStyle(descriptor->common.typeCode))
{
}

uint32_t TStepRadioButton::HandleEvent(const UiEvent& event)
{
    const uint32_t met = GetEventMask() & event.code;
    // Phase 0 is reported as met but steps nothing, so a press and its release make one step
    // together.
    if (event.phase == 0 || met == 0) {
        return met;
    }
    if (IsEnabled() != 0) {
        Execute();
    }
    return met;
}

void TStepRadioButton::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
}

void TStepRadioButton::Execute()
{
    StepSelection(1);
}

void TStepRadioButton::Draw()
{
    // Must precede DrawInState, which builds the item list from the stored count; the focused and
    // selected faces use that count as it stands.
    RefreshRadioItemCount(*GetDescriptor());
    DrawInState(IsEnabled() != 0 ? 0 : 4);
}

void TStepRadioButton::DrawFocused()
{
    DrawInState(IsEnabled() != 0 ? 3 : 4);
}

void TStepRadioButton::DrawSelected()
{
    DrawInState(2);
}

void TStepRadioButton::RefreshValue()
{
    SetValue(static_cast<int16_t>(ReadRadioRefreshValue(*this)));
}

void TStepRadioButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    // The paint descriptor only points at this local array, so it must not be kept beyond this
    // call.
    std::array<PaintListItem, kRadioCountMask> items{};
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        items[static_cast<size_t>(index)] = {static_cast<int32_t>(descriptor.GetItemText(index)), nullptr, 1};
    }
    PaintDescriptor paint = MakePaintDescriptor(descriptor.common);
    paint.parts = descriptor.partCodes;
    paint.items = items.data();
    paint.itemCount = count;
    DrawStepRadioButton(paint, rect, static_cast<int32_t>(GetLabelText()), GetSelectedIndex(), state);
}
