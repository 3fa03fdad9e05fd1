/*
 * Turns a popped numeric control opened by touch into a 4 by 4 keypad with an entry box, and
 * leaves other openings to the base class. Open copies the shown value into entryText_ and marks
 * it fresh; HitTest stores the key under the finger in touchedKey_, and an Exec event then makes
 * PressKeypadKey edit the text or write the number. While the keypad is open, GetValueText and
 * GetValue answer from that text. HitTest has to run before the Exec event, because PressKeypadKey
 * learns the key only from touchedKey_.
 */
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/LastInput.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetTextPainting.h"
#include "widgets/rotary/RotaryFaces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Row by row from the top left, so a key's index is row * columns + column. The empty text at 7 is
// a key that does nothing. The two ENT at 11 and 15 lie in one column and are drawn as one double
// key. PressKeypadKey compares these texts, so changing a label changes what the key does.
constexpr std::array<const char*, kKeypadRows * kKeypadColumns> kKeypadKeyTexts = {
    "7", "8", "9", "BS", "4", "5", "6", "", "1", "2", "3", "ENT", "0", ".", "+/-", "ENT"};
constexpr int32_t kKeypadKeyWidth = 50;
constexpr int32_t kKeypadKeyHeight = 60;
constexpr int32_t kKeypadInset = 15;
constexpr int32_t kKeypadFrameWidth = kKeypadColumns * kKeypadKeyWidth + 30;
constexpr int32_t kKeypadFrameBelow = kKeypadRows * kKeypadKeyHeight + 15;
constexpr int32_t kKeypadCloseLeft = 50;
constexpr int32_t kKeypadCloseReach = 20;
constexpr int32_t kKeypadCloseBelow = 50;
constexpr uint16_t kKeypadCloseMarkPart = 18;
constexpr int32_t kKeypadCloseMarkInset = 5;
constexpr int32_t kKeypadValueInset = 17;
constexpr int32_t kKeypadValueGap = 5;
constexpr int32_t kKeypadValueHeight = 25;
constexpr int16_t kKeypadCommitTouch = 12;
constexpr int16_t kKeypadStepDownValue = -3;
constexpr int32_t kKeypadPlainPrefix = 4;
constexpr uint32_t kTouchKeypadFrameOnly = 0x40;
constexpr size_t kKeypadEntryLimit = kKeypadEntryBytes - 1;

bool KeypadKeyIs(int32_t key, const char* text)
{
    return std::strcmp(GetKeypadKeyText(key), text) == 0;
}

// The leading decimal number of the text (blanks before it skipped); 0
// when there is none.
double ReadKeypadNumber(const char* text)
{
    // std::from_chars does not skip leading blanks itself.
    while (*text == ' ') {
        ++text;
    }
    double number = 0.0;
    const char* const end = text + std::strlen(text);
    // Text after the number is ignored: "12.5 ms" gives 12.5 and "1.2.3" gives 1.2. A lone "-" or
    // a number too large for a double gives 0, and the finite check turns away "inf" and "nan",
    // which from_chars accepts.
    if (std::from_chars(text, end, number, std::chars_format::fixed).ec != std::errc{} || !std::isfinite(number)) {
        return 0.0;
    }
    return number;
}

} // namespace

const char* GetKeypadKeyText(int32_t key)
{
    // An index outside the table, negative ones included, gives the empty text and so acts like
    // the blank key.
    return key >= 0 && key < static_cast<int32_t>(kKeypadKeyTexts.size()) ? kKeypadKeyTexts[static_cast<size_t>(key)]
                                                                           : "";
}

TTouchPoppedDeltaRotaryRB::TTouchPoppedDeltaRotaryRB(RadioButtonDescriptor* descriptor,
                                                     const NumericValueAccess* deltaOps, DeltaRangeRecord* range,
                                                     TWindow* owner)
    : TPoppedDeltaRotaryRB(descriptor, deltaOps, range, owner)
{
}

void TTouchPoppedDeltaRotaryRB::Open(uint32_t argument)
{
    // The mode of the previous opening is cleared before the base text is copied; the new one is
    // set before the base Open runs, so code called from there already sees it.
    touchMode_ = 0;
    CopyWidgetText(entryText_.data(), entryText_.size(), TPoppedDeltaRotaryRB::GetValueText());
    touchMode_ = LastInputWasTouch.load() != 0 ? 1 : 0;
    // The copied value is shown until the first key, which replaces it instead of adding to it.
    freshEntry_ = 1;
    TPoppedDeltaRotaryRB::Open(argument);
}

const char* TTouchPoppedDeltaRotaryRB::GetValueText()
{
    return IsKeypadOpen() ? entryText_.data() : TPoppedDeltaRotaryRB::GetValueText();
}

// Converts the typed text to the control's integer: number times scale, rounded, then held within
// int32_t and the control's range. It also leaves the scale used in entryScale_.
int32_t TTouchPoppedDeltaRotaryRB::GetValue()
{
    if (!IsKeypadOpen()) {
        return TPoppedDeltaRotaryRB::GetValue();
    }
    const DeltaRangeRecord& range = *GetRange();
    const int32_t exponent = range.basePrefix;
    const int32_t divisor = range.unitMultiplier != 0 ? range.unitMultiplier : 1;
    // For prefixes 0 to 4 the scale is 1000 to the power (4 - prefix), divided by the unit
    // multiplier. Prefix 3 with multiplier 10 gives 1000 / 10 = 100, so "2.5" becomes 250. A
    // multiplier of 0 counts as 1.
    if (exponent >= 0 && exponent <= kKeypadPlainPrefix) {
        int64_t power = 1;
        for (int32_t step = exponent; step < kKeypadPlainPrefix; ++step) {
            power *= 1000;
        }
        entryScale_ = static_cast<double>(power / divisor);
    } else {
        entryScale_ = std::pow(1000.0, kKeypadPlainPrefix - exponent) / divisor;
    }
    double value = ReadKeypadNumber(entryText_.data()) * entryScale_;
    // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    value = std::trunc(value + (value < 0 ? -0.5 : 0.5));
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    // These limits must come before the cast, since converting a double outside the int32_t range
    // is undefined. An unsigned control takes 0 for a negative entry.
    if (value > kMax) {
        value = kMax;
    } else if (range.isSigned == 1 && value < kMin) {
        value = kMin;
    } else if (range.isSigned != 1 && value < 0) {
        value = 0;
    }
    auto result = static_cast<int32_t>(value);
    // Equal limits mean that no range is set. The inner min keeps the lower bound from exceeding
    // the upper one, which std::clamp requires; a minimum above the maximum therefore yields the
    // maximum.
    if (range.maxValue != range.minValue) {
        result = std::clamp(result, std::min(range.minValue, range.maxValue), range.maxValue);
    }
    return result;
}

void TTouchPoppedDeltaRotaryRB::PressKeypadKey()
{
    // This applies to every key, so BS on a fresh entry empties it, "+/-" starts a new "-", and
    // ENT finds an empty text.
    if (freshEntry_ != 0) {
        entryText_[0] = '\0';
        freshEntry_ = 0;
    }
    const size_t length = std::strlen(entryText_.data());
    if (KeypadKeyIs(touchedKey_, "BS")) {
        if (length > 0) {
            entryText_[length - 1] = '\0';
        }
    } else if (KeypadKeyIs(touchedKey_, "+/-")) {
        if (entryText_[0] == '-') {
            // Moving `length` bytes takes the terminating zero along, as the text gets one
            // shorter; the insertion below moves length + 1 for the same reason.
            std::memmove(entryText_.data(), entryText_.data() + 1, length);
        } else if (length < kKeypadEntryLimit) {
            std::memmove(entryText_.data() + 1, entryText_.data(), length + 1);
            entryText_[0] = '-';
        }
    } else if (KeypadKeyIs(touchedKey_, "ENT")) {
        // An empty entry writes the control's own value back, so ENT as the first key changes
        // nothing typed into it. The write precedes Close because GetValue reads the entry only
        // while IsKeypadOpen holds.
        WriteValue(length == 0 ? TDeltaRotaryRB::GetValue() : GetValue());
        Close();
    } else if (const char* const text = GetKeypadKeyText(touchedKey_); *text != '\0' && length < kKeypadEntryLimit) {
        // The labels longer than one character were handled above, so the first character is the
        // whole key. The length limit leaves room for it and the terminating zero.
        entryText_[length] = text[0];
        entryText_[length + 1] = '\0';
    }
}

uint32_t TTouchPoppedDeltaRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t accepted = event.code & GetEventMask();
    if (accepted == 0) {
        return 0;
    }
    if (!IsTouchMode()) {
        return TPoppedDeltaRotaryRB::HandleEvent(event);
    }
    if (event.phase == 1) {
        // In phase 1 a rotary event is taken without a step; the step is made in the other phases,
        // below. This test comes first, so it also decides for an event that carries further bits.
        if ((event.code & kUiEventRotary) != 0) {
            return accepted;
        }
        if ((event.code & kUiEventExec) != 0) {
            PressKeypadKey();
            return accepted;
        }
        if ((event.code & kUiEventTouch) != 0 && event.value == kKeypadCommitTouch) {
            // The typed value goes out by either road (a knob step alone
            // would drop what was typed).
            if ((GetOptionFlags() & kRadioCommitOnExec) != 0) {
                WriteValue(GetValue());
            }
            Close();
            return accepted;
        }
        if ((event.code & kUiEventUpDown) != 0) {
            // Only the value -3 steps down; any other up/down value steps up.
            StepValue(event.value == kKeypadStepDownValue ? -1 : 1);
            return accepted;
        }
    } else if ((event.code & kUiEventRotary) != 0) {
        StepValue(event.value);
        return accepted;
    }
    // Goes past TPoppedDeltaRotaryRB to its base, so the popped list's own event handling does not
    // run in touch mode.
    return TDeltaRotaryRB::HandleEvent(event);
}

int32_t TTouchPoppedDeltaRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect* second)
{
    if (!IsTouchMode()) {
        return TPoppedDeltaRotaryRB::GetScreenRect(first, second);
    }
    WidgetRect rect{};
    if (TDeltaRotaryRB::GetScreenRect(&rect, nullptr) == 0) {
        return 0;
    }
    // The keypad hangs below the base rectangle: the width becomes 4 * 50 + 30 = 230 and the
    // height grows by 4 * 60 + 15 = 255.
    rect.right = static_cast<int16_t>(rect.left + kKeypadFrameWidth);
    rect.bottom = static_cast<int16_t>(rect.bottom + kKeypadFrameBelow);
    if (rect.right > kWidgetScreenWidth) {
        rect.left = kWidgetScreenWidth - kKeypadFrameWidth;
        rect.right = kWidgetScreenWidth;
    }
    if (rect.bottom > kWidgetScreenHeight) {
        // Moves the pop-up up by what overhangs and keeps its height: a bottom of 640 on a
        // 600-pixel screen lifts the top by 40.
        rect.top = static_cast<int16_t>(rect.top - (rect.bottom - kWidgetScreenHeight));
        rect.bottom = kWidgetScreenHeight;
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

int32_t TTouchPoppedDeltaRotaryRB::GetKeypadTop(const WidgetRect& popup)
{
    WidgetRect base{};
    TDeltaRotaryRB::GetScreenRect(&base, nullptr);
    // Only the height comes from the base rectangle; the position comes from the pop-up, which may
    // have been moved to fit the screen. Drawing and hit test both call this, so the keys stay
    // under their pictures.
    return popup.top + (base.bottom - base.top);
}

TView* TTouchPoppedDeltaRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (!IsTouchMode()) {
        return TPoppedDeltaRotaryRB::HitTest(x, y, result);
    }
    HitResult hit{};
    // Used only to decide whether the point belongs to the control; its result is dropped and the
    // keypad gives its own.
    if (TRotaryRadioButton::HitTest(x, y, &hit) == nullptr) {
        return nullptr;
    }
    WidgetRect popup{};
    GetScreenRect(&popup, nullptr);
    const auto answer = [result, this](HitResult found) -> TView* {
        if (result != nullptr) {
            *result = found;
        }
        return this;
    };
    // Tested before the title row is ruled out below, because the close box reaches into that row.
    if (x >= popup.right - kKeypadCloseLeft && x <= popup.right + kKeypadCloseReach &&
        y >= popup.top - kKeypadCloseReach && y <= popup.top + kKeypadCloseBelow) {
        return answer({1, kHitCloseBox, 0});
    }
    if (y < popup.top + GetPopupRowHeight()) {
        return nullptr;
    }
    const int32_t keypadTop = GetKeypadTop(popup);
    for (int32_t key = 0; key < kKeypadRows * kKeypadColumns; ++key) {
        const int32_t left = popup.left + kKeypadInset + kKeypadKeyWidth * (key % kKeypadColumns);
        const int32_t top = keypadTop + kKeypadKeyHeight * (key / kKeypadColumns);
        // The bottom edge is inclusive, so a point exactly 60 pixels below a key's top fits two
        // rows; the upper key wins as it is tried first. Columns do not overlap, being 50 pixels
        // wide from left to left + 49.
        if (x >= left && x <= left + kKeypadKeyWidth - 1 && y >= top && y <= top + kKeypadKeyHeight) {
            // Kept for the Exec event that follows. A point on no key leaves the previous key in
            // place.
            touchedKey_ = key;
            return answer({0, kHitItemSelected, 0});
        }
    }
    return nullptr;
}

void TTouchPoppedDeltaRotaryRB::DrawInState(int32_t state)
{
    if (!IsTouchMode()) {
        TPoppedDeltaRotaryRB::DrawInState(state);
        return;
    }
    PrepareEditor();
    WidgetRect popup{};
    cWMWindow* const window = WidgetPlaneWindow();
    if (GetScreenRect(&popup, nullptr) == 0 || window == nullptr) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
    paint.labelId = static_cast<int32_t>(GetLabelText());
    paint.flags |= kTouchKeypadFrameOnly;
    DrawRotaryListFrame(paint, popup, state);
    // The entry box goes on after the frame, which would otherwise paint over it.
    DrawValue(state);
    int32_t markWidth = 0;
    GetPartRect(kKeypadCloseMarkPart, nullptr, nullptr, &markWidth, nullptr);
    DrawFrameGlyph(kKeypadCloseMarkPart, popup.right - markWidth - kKeypadCloseMarkInset,
                   popup.top + kKeypadCloseMarkInset, 0, 0);
    WidgetColorPair text{};
    WidgetColorPair active{};
    GetStateColours(*GetStyle(), state, &text, &active);
    const auto colour = static_cast<int32_t>(text.foreground);
    const int32_t keypadTop = GetKeypadTop(popup);
    for (int32_t key = 0; key < kKeypadRows * kKeypadColumns; ++key) {
        const char* const label = GetKeypadKeyText(key);
        if (key >= kKeypadColumns && std::strcmp(label, GetKeypadKeyText(key - kKeypadColumns)) == 0) {
            continue; // under the double key above
        }
        // True for ENT at 11, whose twin at 15 was skipped above: its box is 120 pixels high and
        // the label is centred over both cells by the one drawing call. A touch on either half
        // finds an ENT.
        const bool tall = key + kKeypadColumns < kKeypadRows * kKeypadColumns &&
                          std::strcmp(label, GetKeypadKeyText(key + kKeypadColumns)) == 0;
        const int32_t left = popup.left + kKeypadInset + kKeypadKeyWidth * (key % kKeypadColumns);
        const int32_t top = keypadTop + kKeypadKeyHeight * (key / kKeypadColumns);
        const int32_t bottom = top + kKeypadKeyHeight * (tall ? 2 : 1);
        window->DrawRect(left + 2, top + 2, left + kKeypadKeyWidth - 2, bottom - 2, colour, 0);
        const WidgetRect cell{static_cast<int16_t>(left), static_cast<int16_t>(top),
                              static_cast<int16_t>(left + kKeypadKeyWidth - 1), static_cast<int16_t>(bottom)};
        DrawTextInBox(window, cell, label, colour, kTransparentColour, 0, nullptr);
    }
}

void TTouchPoppedDeltaRotaryRB::DrawValue(int32_t state)
{
    if (!IsTouchMode()) {
        TPoppedDeltaRotaryRB::DrawValue(state);
        return;
    }
    WidgetRect popup{};
    cWMWindow* const window = WidgetPlaneWindow();
    // Besides a missing window or rectangle, the option bit or a range without a format leaves the
    // entry box undrawn.
    if ((GetOptionFlags() & kRadioNoValueDrawn) != 0 || GetRange()->format == nullptr || window == nullptr ||
        GetScreenRect(&popup, nullptr) == 0) {
        return;
    }
    WidgetColorPair text{};
    WidgetColorPair active{};
    GetStateColours(*GetStyle(), state, &text, &active);
    // The box starts 5 pixels below the title row and is 25 pixels high, inside the space above
    // the keys.
    const int32_t top = popup.top + GetPopupRowHeight() + kKeypadValueGap;
    const WidgetRect box{static_cast<int16_t>(popup.left + kKeypadValueInset), static_cast<int16_t>(top),
                         static_cast<int16_t>(popup.right - kKeypadValueInset),
                         static_cast<int16_t>(top + kKeypadValueHeight - 1)};
    window->FillRect(box.left, box.top, box.right, box.bottom, static_cast<int32_t>(active.background));
    window->DrawRect(box.left, box.top, box.right, box.bottom, static_cast<int32_t>(text.foreground), 0);
    const TextStyle style{0, kTextAlignRight, 0, 0};
    // While the keypad is open GetValueText returns the typed text, so each redraw shows the entry
    // as it stands, set to the right.
    DrawStyledTextInBox(window, box, GetValueText(), static_cast<int32_t>(text.foreground), kTransparentColour, &style);
}
