/*
 * Draws a rotary selector's label and current value, and turns knob, key and touch input into
 * steps of its selection. The faces for each state meet in DrawInState, which paints the label and
 * then calls DrawValue, so a subclass changes the look by overriding either one. HandleEvent
 * reduces each kind of input to a signed step and passes it to the virtual StepByEvent.
 * TFuncRadioButon adds a refresh of the item count before it draws or reads the item text, and
 * steps on soft keys alone.
 */
#include "widgets/rotary/RotaryRadioButton.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/rotary/RotaryFaces.h"

#include <array>

namespace {

// Event bits below EXEC that step +1 on press with flag 0x1000.
constexpr uint16_t kRotaryLowEventBits = 0x00FF;
// The soft-key bits a function-key radio button steps on.
constexpr uint16_t kFuncRadioSoftKeyBits = 0x1F;
constexpr uint16_t kFuncRadioFirstKeyCode = 10;
// The left/right value of the key that steps forward.
constexpr int16_t kRotaryNextColumnValue = -3;

} // namespace

void RefreshRadioItemCount(RadioButtonDescriptor& descriptor)
{
    if (descriptor.countCallback == nullptr) {
        return;
    }
    // The answer is cut to the count mask so that it cannot spill into the flag kept in the same
    // byte; a larger answer loses its high bits.
    const uint8_t count = descriptor.countCallback(descriptor.items);
    descriptor.count = static_cast<uint8_t>((count & kRadioCountMask) | kRadioCountInstalled);
}

TRotaryRadioButton::TRotaryRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                       TWindow* owner)
    : TRadioButton(descriptor, valueAccess, owner), style_(GetWidgetStyle(descriptor->common.typeCode))
{
}

void TRotaryRadioButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintRotaryLabel(*GetDescriptor(), rect, GetRadioButtonLabel(*GetDescriptor()), state, 0);
    // DrawValue fetches the rectangle again for itself, so it can also be called alone to repaint
    // just the value.
    DrawValue(state);
}

void TRotaryRadioButton::DrawValue(int32_t state)
{
    if ((GetOptionFlags() & kRadioNoValueDrawn) != 0 || GetItemCount() == 0) {
        return;
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    // An item with a message id is painted from that id; id 0 falls through to the value's text,
    // copied into a local buffer first.
    const intptr_t textId = GetSelectedItemText();
    if (textId != 0) {
        PaintDeltaRotaryMessage(*GetDescriptor(), rect, static_cast<uint32_t>(textId), state);
        return;
    }
    std::array<char, kWidgetTextBytes> text{};
    CopyWidgetText(text.data(), text.size(), GetValueText());
    PaintDeltaRotaryValue(*GetDescriptor(), &rect, text.data(), state);
}

uint32_t TRotaryRadioButton::GetItemTextId(int32_t index)
{
    return GetDescriptor()->GetItemText(index);
}

const char* TRotaryRadioButton::GetItemText(int32_t)
{
    return nullptr;
}

int32_t TRotaryRadioButton::StepByEvent(const UiEvent& event)
{
    StepSelection(event.value);
    return 1;
}

void TRotaryRadioButton::MoveCursor(int16_t) {}

uint8_t TRotaryRadioButton::GetCursor()
{
    return 0;
}

void TRotaryRadioButton::SetCursor(uint8_t) {}

void TRotaryRadioButton::SetAction(const RotaryRBAttr* attr)
{
    if (attr != nullptr) {
        // The qualified call matters: a plain SetAction on the content would dispatch to the
        // RadioContent override below, which calls back here without end.
        TRadioButton::SetAction(&attr->content);
    }
}

void TRotaryRadioButton::GetAction(RotaryRBAttr* attr)
{
    if (attr == nullptr) {
        return;
    }
    *attr = RotaryRBAttr{};
    TRadioButton::GetAction(&attr->content);
}

// Wraps the content in a full record and goes through the virtual record form, so a subclass that
// overrides that form sees both kinds of call. The fields after the content arrive at their
// defaults, for example digitCount 0.
void TRotaryRadioButton::SetAction(const RadioContent* content)
{
    if (content == nullptr) {
        return;
    }
    RotaryRBAttr attr{};
    attr.content = *content;
    SetAction(&attr);
}

void TRotaryRadioButton::GetAction(RadioContent* content)
{
    if (content == nullptr) {
        return;
    }
    RotaryRBAttr attr{};
    GetAction(&attr);
    *content = attr.content;
}

// Phase 0 steps the knob, and EXEC with kRadioExecSteps, by the event's own value; the other
// phases serve the keys. The mask bits met are returned even when nothing stepped.
uint32_t TRotaryRadioButton::HandleEvent(const UiEvent& event)
{
    const uint16_t handled = event.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    const bool execSteps = (GetOptionFlags() & kRadioExecSteps) != 0;
    if (event.phase == 0) {
        if ((event.code & kUiEventRotary) != 0 || (execSteps && (event.code & kUiEventExec) != 0)) {
            StepByEvent(event);
        }
        return handled;
    }
    // These bits have stepped in phase 0 already, so the later phase swallows them; otherwise one
    // press would step twice. EXEC with the option flag therefore does not reach the closing
    // branch below.
    if ((event.code & kUiEventRotary) != 0 || (execSteps && (event.code & kUiEventExec) != 0)) {
        return handled;
    }
    if ((event.code & kRotaryLowEventBits) != 0 && execSteps) {
        UiEvent step = event;
        step.value = 1;
        StepByEvent(step);
    } else if ((event.code & kUiEventUpDown) != 0) {
        MoveCursor(event.value);
    } else if ((event.code & kUiEventLeftRight) != 0) {
        UiEvent step = event;
        // Only the sign of the step is chosen here: -3 becomes +1 and any other value becomes -1.
        step.value = event.value == kRotaryNextColumnValue ? 1 : -1;
        StepByEvent(step);
    } else if ((event.code & kUiEventExec) != 0) {
        if (IsControlType14To33(GetControlType()) != 0) {
            Close();
        }
    }
    return handled;
}

void TRotaryRadioButton::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
}

void TRotaryRadioButton::Draw()
{
    DrawInState(IsEnabled() != 0 ? 0 : 4);
}

void TRotaryRadioButton::Redraw()
{
    DrawFocused();
}

void TRotaryRadioButton::DrawFocused()
{
    // Looks at the descriptor's event bits, not at IsEnabled as Draw does: a button without any
    // event bit gets the disabled face.
    DrawInState((GetDescriptor()->common.eventMask & 0xFFFFu) == 0 ? 4 : 3);
}

void TRotaryRadioButton::DrawSelected()
{
    DrawInState(2);
}

intptr_t TRotaryRadioButton::GetSelectedItemText()
{
    const int32_t index = GetSelectedIndex();
    if (index == kRadioNoItem) {
        return 0;
    }
    return static_cast<intptr_t>(GetItemTextId(index));
}

void TRotaryRadioButton::RefreshValue()
{
    uint16_t value = 0;
    // Value callbacks take precedence over the gram key: when they lack an initial getter the
    // value is 0 and the key is not queried.
    if (const ItemValueAccess* const access = GetValueAccess()) {
        value = access->initial != nullptr ? access->initial() : 0;
    } else if (QueryGramShort(*GetGramRequest(), &value) == 0) {
        value = 0;
    }
    SetValue(static_cast<int16_t>(value));
}

TView* TRotaryRadioButton::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    HitResult hit{0, kRotaryHitNoStep, 0};
    if ((GetDescriptor()->common.eventMask & kUiEventRotary) != 0) {
        // The middle line belongs to the upper half: with top 100 and bottom 141 the middle is
        // 120, so y 120 steps up and y 121 steps down.
        const bool below = (rect.top + rect.bottom) / 2 < y;
        hit.value = below ? static_cast<int16_t>(-kRotaryHitStep) : kRotaryHitStep;
        hit.action = below ? kRotaryHitStepDown : kRotaryHitStepUp;
        // A disabled button is still hit and keeps the value; only the action changes.
        if (IsEnabled() == 0) {
            hit.action = kRotaryHitNoStep;
        }
    }
    if (result != nullptr) {
        *result = hit;
    }
    return this;
}

int32_t TRotaryRadioButton::AcceptsRotary()
{
    return (GetDescriptor()->common.eventMask & kUiEventRotary) != 0 && IsEnabled() != 0 ? 1 : 0;
}

void TFuncRadioButon::RefreshItemCount()
{
    RefreshRadioItemCount(*GetDescriptor());
}

uint32_t TFuncRadioButon::HandleEvent(const UiEvent& event)
{
    // A disabled button still reports the events of its mask.
    const auto accepted = static_cast<uint16_t>(event.code & GetDescriptor()->common.eventMask);
    if (accepted == 0 || IsEnabled() == 0 || (event.code & kFuncRadioSoftKeyBits) == 0) {
        return accepted;
    }
    // Only phase 1 steps here, by exactly one item whatever value the event carried.
    if (event.phase == 1) {
        UiEvent step = event;
        step.value = 1;
        StepByEvent(step);
    }
    return accepted;
}

intptr_t TFuncRadioButon::GetSelectedItemText()
{
    RefreshItemCount();
    return TRotaryRadioButton::GetSelectedItemText();
}

TView* TFuncRadioButon::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    if (result != nullptr) {
        // The position comes from the rectangle's corner, not from the touched point. Position 1
        // gives code 10, position 3 gives 12.
        const int32_t position = SoftKeyPositionAt(PackPoint(rect.left, rect.top));
        *result = {0, static_cast<uint16_t>(kFuncRadioFirstKeyCode + position - 1), 0};
    }
    return this;
}

void TFuncRadioButon::DrawInState(int32_t state)
{
    // The refresh has to come before the base draws: DrawValue gives up on a count of 0 before it
    // reaches GetSelectedItemText and the refresh there.
    RefreshItemCount();
    TRotaryRadioButton::DrawInState(state);
}
