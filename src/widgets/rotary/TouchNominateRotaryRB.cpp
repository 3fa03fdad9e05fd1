/*
 * Shows a candidate list opened by touch as a dragged wheel, and passes its work to the base list
 * when a key opened it. Open settles the mode for the whole opening; HitTest then records the
 * touched row or the drag in touch_, HandleEvent acts on the release, and GetChosenText reads the
 * touched row afterwards. The drawing and the hit test share one screen rectangle and one row
 * span, so a row is touched where it is drawn.
 */
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include "platform/messages/TextBytes.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/rotary/TouchListStyle.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kNominateMinText = 80;
constexpr int32_t kTouchNominateTextMargin = 30;
constexpr int32_t kNominateMinWidth = 120;
constexpr int32_t kNominateCharacterWidth = 8;
constexpr WheelRowSpan kNominateRowSpan{8, 15};
constexpr TouchCloseBox kNominateCloseBox{50, 50};

// Supplies the row span that the TouchZoneHit signature has no parameter for, so that HitTouchList
// can call the wheel test through a plain function pointer.
TView* HitNominateWheel(TPoppedRotaryRB& list, TouchListState& state, const WidgetRect& popup, int32_t x, int32_t y,
                        HitResult& hit)
{
    return HitTouchWheel(list, state, popup, x, y, hit, kNominateRowSpan);
}

// The characters of a UTF-8 text.
int32_t NominateCharacterCount(const char* text)
{
    int32_t count = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // A UTF-8 character has one byte that is no continuation byte, so counting those counts
        // characters: a two-byte letter adds 1, not 2.
        count += lumidoc::messages::IsUtf8ContinuationByte(static_cast<uint8_t>(*c)) ? 0 : 1;
    }
    return count;
}

} // namespace

TTouchNominateRotaryRB::TTouchNominateRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                               ListWindow* window, CandidateSource* source, TWindow* owner)
    : TNominateRotaryRB(descriptor, valueAccess, window, source, owner)
{
}

void TTouchNominateRotaryRB::Open(uint32_t argument)
{
    // The order matters: BeginOpen sets the mode that the option bits depend on, and the bits must
    // be in the descriptor before the base opens with them.
    touch_.BeginOpen();
    RewriteTouchOptionBits(*GetDescriptor(), IsTouchMode());
    TNominateRotaryRB::Open(argument);
    if (IsTouchMode()) {
        // With 8 candidates a highlight at 0 moves to 2 and one at 7 moves to 5, so two rows
        // remain above and below the centre.
        ClampWheelHighlight(*this);
    }
}

void TTouchNominateRotaryRB::SetPendingIndex(int32_t index)
{
    // A refused index leaves the highlight where it was instead of moving it to the nearest
    // allowed one: with 8 candidates 0, 1, 6 and 7 are ignored.
    if (IsTouchMode() && WheelRefusesIndex(GetItemCount(), index)) {
        return;
    }
    TNominateRotaryRB::SetPendingIndex(index);
}

const char* TTouchNominateRotaryRB::GetChosenText()
{
    if (IsTouchMode() && GetItemCount() > kTouchWheelRows && touch_.touchedRow >= 0) {
        return GetCandidate(touch_.touchedRow);
    }
    return TNominateRotaryRB::GetChosenText();
}

uint32_t TTouchNominateRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t accepted = event.code & GetEventMask();
    if (!IsTouchMode() || accepted == 0 || (event.code & kUiEventExec) == 0) {
        return TNominateRotaryRB::HandleEvent(event);
    }
    if (event.phase == 0) {
        // The press is only noted; the list acts on the release, when it is known whether the
        // finger dragged.
        touch_.pressed = 1;
        return accepted;
    }
    if (GetItemCount() > kTouchWheelRows) {
        // Passing false means no row is selected here; the list only closes, and the touched row
        // stays in touch_ for GetChosenText.
        ReleaseTouchWheel(*this, touch_, false);
    } else {
        TNominateRotaryRB::HandleEvent(event);
    }
    // Cleared only now, because the release above still needs the drag state.
    touch_.EndTouch();
    return accepted;
}

intptr_t TTouchNominateRotaryRB::GetSelectedItemText()
{
    RefreshItemCount();
    if (GetSelectedIndex() == kRadioNoItem) {
        return GetRotaryFallbackTextId(GetRawListValue(*this), this);
    }
    return TNominateRotaryRB::GetSelectedItemText();
}

int32_t TTouchNominateRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect* second)
{
    if (!IsTouchMode()) {
        return TNominateRotaryRB::GetScreenRect(first, second);
    }
    const WidgetRect button = TouchAnchorRect(*this);
    int32_t widest = 0;
    for (int32_t index = 0; index < GetItemCount(); ++index) {
        const char* const text = GetItemText(index);
        int32_t width = 0;
        int32_t height = 0;
        // The wider of the measured width and 8 pixels per character counts, so a text measured
        // narrower than that still gets the room.
        MeasureTextSize(text, &width, &height, 0);
        widest = std::max({widest, width, kNominateCharacterWidth * NominateCharacterCount(text)});
    }
    // A widest text of 100 gives 130; at less than 90 the minimum of 120 decides.
    const int32_t width = std::max(std::max(kNominateMinText, widest) + kTouchNominateTextMargin, kNominateMinWidth);
    WidgetRect popup = button;
    if (IsControlType14To33(GetControlType()) == 0) {
        // The pop-up opens to the left, its right edge at button.left + 1: a button at 400 and a
        // width of 130 give 272 to 401. Types 14 to 33 keep the button's left edge and open to the
        // right.
        popup.left = static_cast<int16_t>(button.left + 1 - width + 1);
    }
    popup.right = static_cast<int16_t>(popup.left + width - 1);
    popup.bottom = static_cast<int16_t>(popup.top + TouchListHeight(std::min<int32_t>(GetItemCount(), kTouchWheelRows)));
    FollowScrolledParent(GetParent(), popup);
    // Comes last, since following the scrolled parent can move the pop-up past the screen edge.
    HoldTouchPopupOnScreen(popup);
    if (first != nullptr) {
        *first = popup;
    }
    return 1;
}

TView* TTouchNominateRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (!IsTouchMode()) {
        return TNominateRotaryRB::HitTest(x, y, result);
    }
    return HitTouchList(*this, touch_, x, y, result, kNominateCloseBox, HitNominateWheel);
}

void TTouchNominateRotaryRB::DrawInState(int32_t state)
{
    if (!IsTouchMode()) {
        TNominateRotaryRB::DrawInState(state);
        return;
    }
    WidgetRect popup{};
    if (GetScreenRect(&popup, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
    paint.parts = GetDescriptor()->partCodes;
    paint.labelId = static_cast<int32_t>(GetLabelText());
    // Shared by all instances and refilled on each draw; itemCount keeps entries left from a
    // longer list out of the drawing.
    static std::array<PaintListItem, kCandidateBufferCount> items{};
    const int32_t count = std::min<int32_t>(GetItemCount(), kCandidateBufferCount);
    const char* const* const texts = ConvertCandidateTexts(0, count);
    for (int32_t index = 0; index < count; ++index) {
        items[static_cast<size_t>(index)] = {0, texts[index], 1};
    }
    paint.items = items.data();
    paint.itemCount = count;
    const TouchListColours colours = GetTouchListColours(paint.typeCode, state);
    DrawTouchListFrame(paint, popup, state);
    // A value index of -1 matches no item, so no row is marked as the control's value.
    DrawTouchWheelList(paint, popup, GetPendingIndex(), -1, touch_, colours, kNominateRowSpan);
}
