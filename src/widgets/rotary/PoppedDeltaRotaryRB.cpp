/*
 * Edits a number in a pop-up as a base plus a pending change. Open takes the stored value as the
 * base and sets editing_, after which GetValue answers base plus change. Events reach StepValue,
 * which works out the change anew; WritePending sends it and Close drops it, so a write has to
 * come before Close. inPopupDraw_ tells GetValueText whether to give the edited value or the base.
 */
#include "widgets/rotary/PoppedDeltaRotaryRB.h"

#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/RotaryFaces.h"

namespace {

constexpr int16_t kPoppedDeltaNextColumn = -3;

// Adds unsigned, since signed overflow is undefined and the change between two 32-bit values may
// not fit in 32 bits. The wrap cancels out: value -2147483648 over base 1 gives change 2147483647,
// and adding that to 1 wraps back to -2147483648.
int32_t PoppedDeltaSum(int32_t base, int32_t delta)
{
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(delta));
}

int32_t PoppedDeltaDifference(int32_t value, int32_t base)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(base));
}

} // namespace

TPoppedDeltaRotaryRB::TPoppedDeltaRotaryRB(RadioButtonDescriptor* descriptor, const NumericValueAccess* deltaOps,
                                           DeltaRangeRecord* range, TWindow* owner)
    : TDeltaRotaryRB(descriptor, deltaOps, range, owner)
{
}

void TPoppedDeltaRotaryRB::ResetPending()
{
    // Read before editing_ is cleared: during an edit this takes base plus change, otherwise the
    // stored value.
    baseValue_ = GetValue();
    pendingDelta_ = 0;
    editing_ = 0;
    inPopupDraw_ = 0;
}

int32_t TPoppedDeltaRotaryRB::GetValue()
{
    if (editing_ == 1) {
        return PoppedDeltaSum(baseValue_, pendingDelta_);
    }
    return TDeltaRotaryRB::GetValue();
}

void TPoppedDeltaRotaryRB::WritePending()
{
    // With base 100 and change 5 the setter receives 105, the key a step of 5. An access record
    // without a setter sends nothing; the key is not tried instead.
    if (const NumericValueAccess* const ops = GetDeltaOps()) {
        if (ops->set != nullptr) {
            ops->set(GetValue());
        }
        return;
    }
    StepGramInt(*GetGramRequest(), pendingDelta_);
}

void TPoppedDeltaRotaryRB::Rebase()
{
    // Cleared so that GetValue reads the stored value; with editing_ at 1 it would return the old
    // base plus the change just written.
    editing_ = 0;
    baseValue_ = GetValue();
    pendingDelta_ = 0;
    editing_ = 1;
}

int32_t TPoppedDeltaRotaryRB::StepValue(int32_t count)
{
    const DeltaRangeRecord& range = *GetRange();
    const int32_t value = SaturateDeltaValue(range, GetValue(), DeltaStepAmount(range, count), true);
    // Taken from the limited value, not summed up per step, so turning past a limit leaves no
    // excess: base 95, limit 100 and a step of 10 give change 5, and a step of -1 then gives 99
    // and change 4.
    pendingDelta_ = PoppedDeltaDifference(value, baseValue_);
    if (range.commitImmediately == 1) {
        WritePending();
        Rebase();
    }
    return 0;
}

uint32_t TPoppedDeltaRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t handled = event.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    if (event.phase == 0) {
        if ((event.code & kUiEventRotary) != 0) {
            StepValue(event.value);
            return handled;
        }
        return TDeltaRotaryRB::HandleEvent(event);
    }
    // The knob steps in phase 0 alone; in other phases its events are consumed without a second
    // step.
    if ((event.code & kUiEventRotary) != 0) {
        return handled;
    }
    if ((event.code & kUiEventExec) != 0 ||
        ((event.code & kUiEventTouch) != 0 && event.value == kPoppedDeltaCommitTouch)) {
        if ((GetOptionFlags() & kRadioCommitOnExec) != 0) {
            WritePending();
        }
        Close();
        return handled;
    }
    if ((event.code & kUiEventLeftRight) != 0) {
        StepValue(event.value == kPoppedDeltaNextColumn ? -1 : 1);
        return handled;
    }
    return TDeltaRotaryRB::HandleEvent(event);
}

int32_t TPoppedDeltaRotaryRB::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    const WidgetDescriptor& common = GetDescriptor()->common;
    WidgetRect rect = RectFromCorners(common.topLeft, common.bottomRight);
    if (IsControlType14To33(GetControlType()) == 0) {
        ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TPoppedDeltaRotaryRB::Open(uint32_t argument)
{
    // Comes before editing_ is set, so that the base is the stored value.
    ResetPending();
    TDeltaRotaryRB::Open(argument);
    editing_ = 1;
    inPopupDraw_ = 1;
}

void TPoppedDeltaRotaryRB::Close()
{
    ResetPending();
    if (GetMenuHost().IsViewOpen(this) != 0) {
        TDeltaRotaryRB::Close();
    }
    editing_ = 0;
}

void TPoppedDeltaRotaryRB::Draw()
{
    DrawInState((GetDescriptor()->common.eventMask & 0xFFFFu) == 0 ? 4 : 3);
}

void TPoppedDeltaRotaryRB::DrawFocused()
{
    if (editing_ == 1) {
        DrawInState(3);
    }
}

void TPoppedDeltaRotaryRB::DrawSelected()
{
    DrawInState(2);
}

void TPoppedDeltaRotaryRB::PrepareEditor()
{
    if (!IsPrepared()) {
        const DeltaRangeRecord& range = *GetRange();
        SetRange(GetDigitCount(), range.displayPrefix, GetInitialDecimals(), GetSpecialStep());
        // Three digits per prefix step, less the decimal shift: prefixes 2 and 1 with shift 2 give
        // 3 - 2 = 1. Equal prefixes with shift 1 give -1, which is held at 0 because the cursor is
        // unsigned.
        const int32_t ones = (range.displayPrefix - range.basePrefix) * 3 - GetDecimalShift();
        SetCursor(static_cast<uint8_t>(ones < 0 ? 0 : ones));
        SetPrepared();
    }
}

const char* TPoppedDeltaRotaryRB::GetValueText()
{
    if (editing_ == 1) {
        return FormatValueText(inPopupDraw_ == 1 ? GetValue() : baseValue_);
    }
    PrepareEditor();
    Reconfigure();
    return FormatValueText(GetValue());
}

void TPoppedDeltaRotaryRB::RefreshValue()
{
    int32_t value = 0;
    if (const NumericValueAccess* const ops = GetDeltaOps()) {
        value = ops->refresh != nullptr ? ops->refresh() : 0;
    } else if (QueryGramInt(*GetGramRequest(), &value) == 0) {
        return; // a refused query changes nothing
    }
    pendingDelta_ = PoppedDeltaDifference(value, baseValue_);
    MoveCursor(0);
    if (GetRange()->commitImmediately == 1) {
        if (GetDeltaOps() != nullptr) {
            WritePending();
        } else {
            // The key gets the absolute value here, not the change as in WritePending.
            SetGramInt(*GetGramRequest(), value);
        }
        Rebase();
    }
}

void TPoppedDeltaRotaryRB::ApplyValueRecord(uint32_t value, uint32_t code, uint32_t prefix, uint32_t exponent)
{
    TDeltaRotaryRB::ApplyValueRecord(value, code, prefix, exponent);
    Close();
}

TView* TPoppedDeltaRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    HitResult hit{};
    TView* const view = TDeltaRotaryRB::HitTest(x, y, &hit);
    if (view == nullptr) {
        return nullptr;
    }
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    if (y <= rect.top + GetFontHeight(0)) {
        hit.action = kHitItemSelected;
    }
    if (result != nullptr) {
        *result = hit;
    }
    return view;
}

void TPoppedDeltaRotaryRB::DrawInState(int32_t state)
{
    PrepareEditor();
    Reconfigure();
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
    paint.labelId = static_cast<int32_t>(GetRadioButtonLabel(*GetDescriptor()));
    DrawRotaryListFrame(paint, rect, state);
    // Raised around the value painting: with base 100 and change 5 the pop-up shows 105, while
    // after the reset below GetValueText gives other callers 100.
    inPopupDraw_ = 1;
    DrawValue(state);
    inPopupDraw_ = 0;
}

void TPoppedDeltaRotaryRB::DrawValue(int32_t state)
{
    if ((GetOptionFlags() & kRadioNoValueDrawn) != 0 || GetRange()->format == nullptr) {
        return;
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const int32_t column = GetCursorColumn(GetValue());
    std::array<char, kWidgetTextBytes> text{};
    CopyWidgetText(text.data(), text.size(), GetValueText());
    PaintPoppedValue(*GetDescriptor(), &rect, text.data(), column, state);
}
