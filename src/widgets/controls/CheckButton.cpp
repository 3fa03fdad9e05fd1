/*
 * Toggles and paints an on/off value that is reached in one of two ways: through the functions of
 * valueOps_ when that is set, otherwise through a gram request built from the descriptor's key. A
 * release runs from HandleEvent through Execute and Toggle to GetValue and SetValue. Nothing here
 * repaints after a change; the next draw reads the value again.
 */
#include "widgets/controls/CheckButton.h"

#include "widgets/core/MenuHost.h"
#include "widgets/paint/WidgetPaint.h"

// A null valueOps selects the gram route for the life of the control. Both pointers are kept, not
// their contents, so the records must outlive the button and its copies.
TCheckButton::TCheckButton(CheckButtonDescriptor* descriptor, const ItemValueAccess* valueOps, TWindow* owner)
    : descriptor_(descriptor), valueOps_(valueOps)
{
    SetOwner(owner);
}

uint32_t TCheckButton::HandleEvent(const UiEvent& event)
{
    const uint32_t met = descriptor_->common.eventMask & event.code;
    if (met != 0 && event.phase == 1 && IsEnabled() != 0) {
        Execute();
    }
    return met;
}

int32_t TCheckButton::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    if (first != nullptr) {
        *first = RectFromCorners(descriptor_->common.topLeft, descriptor_->common.bottomRight);
    }
    return 1;
}

void TCheckButton::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
}

void TCheckButton::Execute()
{
    // Tested here as well as in HandleEvent, because Execute can also be called directly, without
    // an event.
    if (IsEnabled() != 0) {
        Toggle();
    }
}

void TCheckButton::ResetState() {}

int32_t TCheckButton::IsPressed()
{
    return 0;
}

void TCheckButton::Close() {}

void TCheckButton::Draw()
{
    DrawInState(IsEnabled() != 0 ? 0 : 4);
}

void TCheckButton::DrawFocused()
{
    // Disabled outranks focused, so a disabled button looks the same with and without the focus.
    DrawInState(IsEnabled() != 0 ? 3 : 4);
}

void TCheckButton::DrawSelected()
{
    DrawInState(2);
}

// The pressed-widget record the key event would fill is read by nothing.
void TCheckButton::NotifyKeyEvent(const UiEvent&) {}

uint16_t TCheckButton::GetEventMask()
{
    return static_cast<uint16_t>(descriptor_->common.eventMask);
}

uint8_t TCheckButton::GetControlType()
{
    return static_cast<uint8_t>(descriptor_->common.typeCode & 0xFFu);
}

uint32_t TCheckButton::GetFlags()
{
    return descriptor_->common.flags;
}

void TCheckButton::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    descriptor_->common.topLeft = topLeft;
    descriptor_->common.bottomRight = bottomRight;
}

void TCheckButton::RefreshValue()
{
    uint16_t value = 0;
    if (valueOps_ != nullptr) {
        // The refresh uses the initial getter, not the get function that GetValue calls, so the
        // two may report different values.
        value = valueOps_->initial != nullptr ? valueOps_->initial() : 0;
    } else if (QueryGramShort(*GetGramRequest(), &value) == 0) {
        value = 0;
    }
    SetValue(value);
}

GramFunctionKey* TCheckButton::GetGramRequest()
{
    // Both indexes are refreshed inside the descriptor at every call, so each query or set uses
    // the current ones. The caller gets a pointer to this shared key, not a copy.
    descriptor_->key.firstIndex = GetCallbackFirstIndex(descriptor_->callbacks);
    descriptor_->key.secondIndex = GetCallbackSecondIndex(descriptor_->callbacks);
    return &descriptor_->key;
}

void TCheckButton::SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex)
{
    // The two indexes stored here last only until the next GetGramRequest, which replaces them
    // with the callback results; area and function stay.
    descriptor_->key = {area, function, firstIndex, secondIndex};
}

int32_t TCheckButton::GetGuideTextId()
{
    return static_cast<int32_t>(descriptor_->guideTextId);
}

int32_t TCheckButton::GetAltGuideTextId()
{
    return static_cast<int32_t>(descriptor_->altGuideTextId);
}

int32_t TCheckButton::IsEnabled()
{
    return IsControlEnabled(descriptor_->enableKey, descriptor_->enableCallback, descriptor_->common.eventMask);
}

void TCheckButton::SetAction(const CheckButtonActionRecord* record)
{
    if (record == nullptr) {
        return;
    }
    // Every field of the record is taken over without a test, so a default record installs a key
    // with area and function -1. The second pair of parts, the guide texts and the enable rules
    // are not in the record and keep their values.
    descriptor_->common.labelId = record->labelId;
    descriptor_->uncheckedPart = record->uncheckedPart;
    descriptor_->checkedPart = record->checkedPart;
    descriptor_->key = record->key;
    descriptor_->callbacks = record->callbacks;
}

void TCheckButton::GetAction(CheckButtonActionRecord* record)
{
    if (record == nullptr) {
        return;
    }
    *record = CheckButtonActionRecord{};
    record->labelId = descriptor_->common.labelId;
    record->uncheckedPart = descriptor_->uncheckedPart;
    record->checkedPart = descriptor_->checkedPart;
    record->key = descriptor_->key;
    record->callbacks = descriptor_->callbacks;
}

int32_t TCheckButton::GetValue()
{
    // A set valueOps_ without a getter reads as 0, that is unchecked; the gram key is not tried as
    // a fallback.
    if (valueOps_ != nullptr) {
        return valueOps_->get != nullptr ? valueOps_->get() : 0;
    }
    return GetGramShortValue(*GetGramRequest());
}

int32_t TCheckButton::SetValue(int32_t value)
{
    if (valueOps_ != nullptr) {
        if (valueOps_->set != nullptr) {
            // The value is cut to 16 bits, so 0x10001 arrives as 1. Without a setter it is
            // dropped, and the result is 0 in both cases.
            valueOps_->set(static_cast<uint16_t>(value));
        }
        return 0;
    }
    return SetGramShort(*GetGramRequest(), static_cast<uint16_t>(value));
}

int32_t TCheckButton::Toggle()
{
    // Any value other than 0 counts as checked: 3 becomes 0, and the next toggle makes it 1.
    return SetValue(GetValue() == 0 ? 1 : 0);
}

void TCheckButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(descriptor_->common);
    // The second index is the check state, 0 unchecked and 1 checked; the first picks the pair of
    // parts by drawing state. Part numbers are cut to 16 bits here.
    paint.markCodes[0][0] = static_cast<uint16_t>(descriptor_->uncheckedPart);
    paint.markCodes[0][1] = static_cast<uint16_t>(descriptor_->checkedPart);
    paint.markCodes[1][0] = static_cast<uint16_t>(descriptor_->uncheckedPartSecond);
    paint.markCodes[1][1] = static_cast<uint16_t>(descriptor_->checkedPartSecond);
    // The value is fetched at paint time, so the mark follows changes made elsewhere as soon as
    // the button is drawn again.
    DrawCheckButton(paint, rect, static_cast<int32_t>(GetLabelId()), GetValue(), state);
}

uint32_t TCheckButton::GetLabelId() const
{
    return GetCallbackLabelId(descriptor_->callbacks, descriptor_->common.labelId);
}
