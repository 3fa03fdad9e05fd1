/*
 * Runs a radio button whose boxes are chosen by soft key, or by knob and EXEC. HandleEvent turns
 * key presses and knob turns into a highlight and releases into a selection through SelectIndex.
 * The shared state is highlighted_: while it is set, GetSelectedIndex, and with it the painting,
 * follows it instead of the stored value, so a finished selection has to put it back to
 * kRadioNoItem. After a soft-key selection the status and the control type decide whether the
 * menus close. The painting itself is left to PaintBoxRadioButton, which gets the screen rectangle
 * and the selected index.
 */
#include "widgets/rotary/BoxRadioButton.h"

#include "widgets/controls/PlaceholderControls.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/rotary/BoxRadioFaces.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr uint16_t kBoxSoftKeyBits = 0xFF;
constexpr uint16_t kBoxNotifyKeepBit = 0x8000;
constexpr uint8_t kBoxStayOpenType = 3;
constexpr uint8_t kBoxStayOpenTypeSecond = 10;
constexpr uint8_t kBoxNoChainType = 9;

std::atomic<BoxCommandViewLookup>& BoxCommandLookupCell()
{
    // A function-local static is built at the first call, so a lookup can be installed even during
    // another file's static initialisation. The atomic lets it be replaced while another thread
    // loads it.
    static std::atomic<BoxCommandViewLookup> lookup{nullptr};
    return lookup;
}

bool BoxChainStopsAt(uint8_t type)
{
    return type == 0 || type == 14 || type == 15;
}

} // namespace

void SetBoxCommandViewLookup(BoxCommandViewLookup lookup)
{
    BoxCommandLookupCell().store(lookup);
}

TBoxRadioButton::TBoxRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                 TWindow* owner)
    : TRadioButton(descriptor, valueAccess, owner), style_(GetWidgetStyle(descriptor->common.typeCode))
{
}

uint32_t TBoxRadioButton::HandleEvent(const UiEvent& event)
{
    const uint32_t met = GetEventMask() & event.code;
    if (met == 0) {
        return 0;
    }
    const bool softKey = (event.code & kBoxSoftKeyBits) != 0;
    if (event.phase == 0) {
        if (softKey) {
            const int32_t box = BoxOfKey(event.code);
            // Checked before the cast to uint16_t, so neither a negative box number nor one past
            // the last item is stored as the highlight.
            if (!IsBoxEnabled(box)) {
                highlighted_ = kRadioNoItem;
                return 0;
            }
            highlighted_ = static_cast<uint16_t>(box);
            return met;
        }
        if ((event.code & kUiEventRotary) != 0 && (event.code & kUiEventExec) == 0) {
            const int32_t last = GetItemCount() - 1;
            if (last >= 0) {
                // One event moves the highlight by one box, whatever the size of event.value, and
                // it stops at both ends. Without a highlight the first turn lands on box 0; with
                // three boxes, a step up from box 2 stays on 2.
                const int32_t step = event.value < 0 ? -1 : 1;
                const int32_t box = highlighted_ == kRadioNoItem ? 0 : std::clamp(highlighted_ + step, 0, last);
                highlighted_ = static_cast<uint16_t>(box);
            }
            return 0;
        }
        return met;
    }
    if (event.phase != 1) {
        return met;
    }
    if (softKey) {
        // The release finds its box from its own key bits and does not rely on the highlight left
        // by the press.
        const int32_t box = BoxOfKey(event.code);
        if (!IsBoxEnabled(box)) {
            highlighted_ = kRadioNoItem;
            return met;
        }
        highlighted_ = static_cast<uint16_t>(box);
        const int16_t value = GetItemValue(box);
        if (value == kBoxCommandNextView || value == kBoxCommandNextViewAlt) {
            // On other types a command item selects nothing; the release only drops the highlight
            // and counts as handled.
            if (GetControlType() == kTypeBoxRadioSecond) {
                RunBoxCommand();
            }
        } else {
            SelectHighlighted();
        }
        // This write comes after the calls that may close the menus, so closing must leave the
        // object alive.
        highlighted_ = kRadioNoItem;
        return met;
    }
    if ((event.code & kUiEventExec) != 0) {
        // The highlight is the index to select, so it is dropped only afterwards. Unlike the
        // soft-key path, this one closes just the top view and does so whatever the control type
        // or the status.
        SelectIndex(highlighted_);
        highlighted_ = kRadioNoItem;
        GetMenuHost().CloseTop();
    }
    return met;
}

int32_t TBoxRadioButton::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    WidgetRect rect = RectFromCorners(descriptor.common.topLeft, descriptor.common.bottomRight);
    FitRectToPart(&rect, descriptor.partCodes, descriptor.common.flags);
    // The shift depends on the view's present place in the menu stack, so the rectangle is worked
    // out anew on each call and should not be cached.
    ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TBoxRadioButton::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
    highlighted_ = kRadioNoItem;
}

void TBoxRadioButton::Close()
{
    TRadioButton::Close();
    highlighted_ = kRadioNoItem;
}

// Does nothing; selections are made in HandleEvent.
void TBoxRadioButton::Execute() {}

void TBoxRadioButton::OnAlertAnswer(uint16_t answer, uint16_t value)
{
    if (answer == 0) {
        SetValue(static_cast<int16_t>(value));
    } else {
        SetValue(static_cast<int16_t>(QueryValue()));
    }
    if (IsClosingType()) {
        Close();
    }
    TRadioButton::OnAlertAnswer(answer, value);
}

void TBoxRadioButton::ResetState()
{
    highlighted_ = kRadioNoItem;
}

int32_t TBoxRadioButton::IsPressed()
{
    return highlighted_ != kRadioNoItem ? 1 : 0;
}

void TBoxRadioButton::Draw()
{
    // The painting loops run up to the descriptor's item count, so it is refreshed first.
    // DrawSelected paints with the count it finds.
    RefreshRadioItemCount(*GetDescriptor());
    DrawInState(0);
}

void TBoxRadioButton::DrawFocused()
{
    Draw();
}

void TBoxRadioButton::DrawSelected()
{
    DrawInState(2);
}

void TBoxRadioButton::NotifyKeyEvent(const UiEvent& event)
{
    if (event.phase != 1) {
        return;
    }
    if ((event.code & GetEventMask()) != 0) {
        return; // the pressed-widget record is read by nothing
    }
    if ((event.code & kBoxNotifyKeepBit) == 0 && IsClosingType()) {
        Close();
    }
}

uint16_t TBoxRadioButton::GetEventMask()
{
    return TRadioButton::GetEventMask();
}

intptr_t TBoxRadioButton::GetSelectedItemText()
{
    const int32_t index = GetSelectedIndex();
    // The result is a text id widened to intptr_t, not a pointer; 0 stands for no selected item.
    return index == kRadioNoItem ? 0 : static_cast<intptr_t>(GetDescriptor()->GetItemText(index));
}

int32_t TBoxRadioButton::GetScreenRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect{};
    GetLocalRect(&rect, nullptr);
    if (GetOwner() != nullptr) {
        GetOwner()->ToScreenRect(rect, &rect);
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TBoxRadioButton::RefreshValue()
{
    SetValue(static_cast<int16_t>(ReadRadioRefreshValue(*this)));
}

TView* TBoxRadioButton::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    const int32_t count = GetItemCount();
    const bool column = (GetOptionFlags() & kBoxColumnLayout) != 0;
    int32_t box = 0;
    for (; box < count; ++box) {
        const int32_t start = column ? rect.top + kBoxHitRowHeight * box : rect.left + kBoxHitColumnWidth * box;
        const int32_t end = start + (column ? kBoxHitRowHeight : kBoxHitColumnWidth);
        const int32_t at = column ? y : x;
        // Both ends count, and the first match wins, so a shared border goes to the lower-numbered
        // box: in a column starting at row 100, row 180 belongs to box 0.
        if (at >= start && at <= end) {
            break;
        }
    }
    if (result != nullptr) {
        // With soft-key position 3, box 1 gives 3 - 1 + 10 + 1 = 13.
        const int32_t position = SoftKeyPositionAt(PackPoint(rect.left, rect.top));
        *result = {0, static_cast<uint16_t>(position - 1 + 10 + box), 0};
    }
    return this;
}

int32_t TBoxRadioButton::GetSelectedIndex()
{
    if (highlighted_ != kRadioNoItem) {
        return highlighted_;
    }
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    if (GetValueAccess() != nullptr || descriptor.dynamicList == 0) {
        return TRadioButton::GetSelectedIndex();
    }
    // A dynamic list without value access is searched here by the low byte of the value. The first
    // match wins; no match or a null list gives kRadioNoItem.
    const auto value = static_cast<uint8_t>(QueryValue());
    const int32_t count = GetItemCount();
    for (int32_t index = 0; descriptor.dynamicItems != nullptr && index < count; ++index) {
        if (descriptor.dynamicItems[index].value == value) {
            return index;
        }
    }
    return kRadioNoItem;
}

void TBoxRadioButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    PaintBoxRadioButton(*GetDescriptor(), rect, GetSelectedIndex(), state);
}

uint32_t TBoxRadioButton::GetItemTextOfValue(int16_t value)
{
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        // When several items share the value, the first one's text is returned.
        if (GetItemValue(index) == value) {
            return GetDescriptor()->GetItemText(index);
        }
    }
    return 0;
}

bool TBoxRadioButton::GetFirstBoxRect(WidgetRect* box)
{
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    const int32_t count = GetItemCount();
    // The test for no items also guards the divisions below.
    if (box == nullptr || count == 0) {
        return false;
    }
    WidgetRect rect = RectFromCorners(descriptor.common.topLeft, descriptor.common.bottomRight);
    if ((descriptor.common.flags & kBoxColumnLayout) != 0) {
        // Three items in a column from 62 to 302 end the first box at 62 + 240 / 3 = 142. The
        // fitting and the shifts then work on this smaller rectangle.
        rect.bottom = static_cast<int16_t>(rect.top + (rect.bottom - rect.top) / count);
    } else {
        rect.right = static_cast<int16_t>(rect.left + (rect.right - rect.left) / count);
    }
    FitRectToPart(&rect, descriptor.partCodes, descriptor.common.flags);
    ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    if (GetOwner() != nullptr) {
        GetOwner()->ToScreenRect(rect, &rect);
    }
    *box = rect;
    return true;
}

bool TBoxRadioButton::IsClosingType()
{
    const uint8_t type = GetControlType();
    return type != kBoxStayOpenType && type != kBoxStayOpenTypeSecond;
}

int32_t TBoxRadioButton::BoxOfKey(uint16_t keyBits)
{
    return BoxIndexOfKey(GetDescriptor()->common.topLeft, 0, GetDescriptor()->common.eventMask,
                         keyBits & kBoxSoftKeyBits, 1);
}

bool TBoxRadioButton::IsBoxEnabled(int32_t box)
{
    const RadioButtonDescriptor& descriptor = *GetDescriptor();
    if (box < 0 || box >= GetItemCount()) {
        return false;
    }
    // With dynamicList 1 each box within the count is enabled without a look at the items.
    // Otherwise the item's selectable field decides, and without an item table no box is enabled.
    if (descriptor.dynamicList == 1 || descriptor.items == nullptr) {
        return descriptor.dynamicList == 1;
    }
    return descriptor.items[box].selectable != 0;
}

void TBoxRadioButton::SelectHighlighted()
{
    const int32_t status = SelectIndex(highlighted_);
    // A status other than 0 and 4 leaves the menus open. Type 9 passes IsClosingType, and so
    // closes after an alert answer, but does not close the chain here.
    if ((status == 0 || status == 4) && IsClosingType() && GetControlType() != kBoxNoChainType) {
        CloseMenusAboveBase();
    }
}

void TBoxRadioButton::RunBoxCommand()
{
    IMenuHost& manager = GetMenuHost();
    // Read before CloseTop, because closing the top view changes which view is the second.
    const uint32_t extraValue = manager.GetSecondViewExtraValue();
    manager.CloseTop();
    const BoxCommandViewLookup lookup = BoxCommandLookupCell().load();
    TView* const next = lookup != nullptr ? lookup(extraValue) : nullptr;
    if (next != nullptr) {
        next->Open(0);
    }
}

void TBoxRadioButton::CloseMenusAboveBase()
{
    IMenuHost& manager = GetMenuHost();
    manager.CloseTop();
    TView* active = manager.GetActiveView();
    while (active != nullptr && !BoxChainStopsAt(active->GetControlType())) {
        active->Close();
        TView* const next = manager.GetActiveView();
        // A view that is still active after its Close would be closed again without end.
        if (next == active) {
            break;
        }
        active = next;
    }
}
