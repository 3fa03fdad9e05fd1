/*
 * Runs a rotary button that edits one number, kept either behind the deltaOps_ callbacks or in a
 * Gram setting. The range record holds the digit window, cursor limits, unit prefix and step
 * table; SetRange derives them together, and stepping, cursor moves and drawing read them. Turns
 * go through StepValue, which may then raise the prefix, while cursor moves can slide the window
 * or change the prefix. Drawing first lays out the range with Reconfigure or PrepareRange, then
 * paints frame and value. The range borrows pointers into the control (step table, format text,
 * shown width), so they last only as long as the control.
 */
#include "widgets/rotary/DeltaRotaryRB.h"

#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/RotaryFaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The value of a left/right event that steps down by one; other values step up.
constexpr int16_t kDeltaNextColumnValue = -3;
constexpr int32_t kDeltaFaceHeight = 60;
constexpr int32_t kDeltaFaceWidth = 150;
// A button at most this wide (right - left) has no place of its own: the
// run-time rectangle (0, 0)-(10, 10) of a dialog line's number is one.
constexpr int32_t kDeltaNarrowAnchor = 10;
constexpr int32_t kDeltaScreenBottom = 599;
constexpr int32_t kDeltaListGap = 20;
// Neighbouring unit prefixes are a factor of 1000 apart, hence three digit positions.
constexpr int32_t kDeltaPrefixDigits = 3;
constexpr double kDeltaInt32Max = 2147483647.0;
constexpr double kDeltaInt32Min = -2147483648.0;
constexpr double kDeltaUint32Max = 4294967295.0;

// 10^exponent for 0..10.
int64_t DeltaPowerOfTen(int32_t exponent)
{
    int64_t power = 1;
    for (int32_t i = 0; i < exponent && i < 10; ++i) {
        power *= 10;
    }
    return power;
}

// 10^exponent, but 2,147,483,647 once the power would pass 10^9.
int64_t DeltaCappedPower(int32_t exponent)
{
    return exponent > 9 ? std::numeric_limits<int32_t>::max() : DeltaPowerOfTen(std::max(exponent, 0));
}

// The squared laws multiply by the magnitude so the direction survives: a count of -3 gives -9, or
// -18 for the doubled law. An unknown law gives 0, which leaves the value where it is.
int64_t DeltaStepMultiplier(uint8_t law, int32_t count)
{
    const int64_t c = count;
    switch (law) {
    case kDeltaStepLinear:
        return c;
    case kDeltaStepSquared:
        return c * (c < 0 ? -c : c);
    case kDeltaStepSign:
        return (c > 0) - (c < 0);
    case kDeltaStepTwiceSquared:
        return 2 * c * (c < 0 ? -c : c);
    default:
        return 0;
    }
}

// The decimal shift of a unit multiplier: 0 for 1, 1 for 10, else 2.
int32_t DeltaDecimalShift(int16_t multiplier)
{
    return multiplier == 1 ? 0 : (multiplier == 10 ? 1 : 2);
}

// Table entries are unsigned 32-bit and get multiplied, so amounts are worked out in 64 bits and
// cut to the signed range here.
int32_t DeltaClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Turns a signed count into a raw amount. Without a cursor the first table entry is the step; with
// one, the entry at the cursor position is. With entry 100 and count -3, the linear law gives -300
// and the squared law -900.
int32_t DeltaStepAmount(const DeltaRangeRecord& range, int32_t count)
{
    if (range.stepTable == nullptr) {
        return 0;
    }
    const int64_t multiplier = DeltaStepMultiplier(range.stepLaw, count);
    if (range.minCursor == kDeltaNoCursor) {
        return DeltaClampToInt32(static_cast<int64_t>(range.stepTable[0]) * multiplier);
    }
    const uint8_t cursor = range.cursorStore != nullptr ? *range.cursorStore : 0;
    // The stored cursor lives outside this code, so an index past the table is held to its last
    // entry.
    const int64_t step = range.stepTable[std::min<int32_t>(cursor, kDeltaStepCount - 1)];
    // From this size on the count gives only the direction, so a fast turn moves by one step
    // instead of a multiple of it.
    if (step >= kDeltaLargeStep) {
        return DeltaClampToInt32(count < 0 ? -step : step);
    }
    return DeltaClampToInt32(step * multiplier);
}

// With limited false the record carries no limits from the range. With limited true and an amount
// of 0 it serves as a range test: a result other than the value passed in means the value was
// outside, as in ApplyValueRecord.
int32_t SaturateDeltaValue(const DeltaRangeRecord& range, int32_t value, int32_t amount, bool limited)
{
    NumericFormatRecord format{};
    format.word8[2] = range.isSigned == 1 ? kNumericSigned : 0;
    if (limited) {
        format.maximum = range.maxValue;
        format.minimum = range.minValue;
        format.maximumCallback = range.maxValueSource;
        format.minimumCallback = range.minValueSource;
    }
    return StepNumericValue(format, value, amount);
}

// One buffer shared by all callers; the next FormatValueText overwrites it, so copy the text
// before formatting another value.
std::array<char, kWidgetTextBytes>& DeltaRotaryTextBuffer()
{
    static std::array<char, kWidgetTextBytes> buffer{};
    return buffer;
}

TDeltaRotaryRB::TDeltaRotaryRB(RadioButtonDescriptor* descriptor, const NumericValueAccess* deltaOps,
                               DeltaRangeRecord* range, TWindow* owner)
    : TRotaryRadioButton(descriptor, nullptr, owner), range_(range), deltaOps_(deltaOps)
{
    // A range without a cursor shows the digits up to its highest position.
    digitCount_ = HasCursor() ? range_->maxCursor - range_->minCursor + 1 : range_->maxCursor + 1;
    // The inverse of the integerDigits formula in SetRange. With 4 digits, a display prefix one
    // above the base and 5 integer digits: 4 + 3 - 5 = 2 decimals.
    initialDecimals_ = digitCount_ + (range_->displayPrefix - range_->basePrefix) * kDeltaPrefixDigits -
                       range_->integerDigits;
    decimals_ = initialDecimals_;
    // Takes a copy of the given steps, or plain powers of ten without a table. The range is
    // pointed at this copy only when RebuildStepTable runs.
    for (int32_t j = 0; j < kDeltaStepCount; ++j) {
        steps_[static_cast<size_t>(j)] = range_->stepTable != nullptr ? range_->stepTable[j]
                                                                      : static_cast<uint32_t>(DeltaPowerOfTen(j));
    }
}

// When deltaOps_ is present it replaces the Gram setting altogether: a missing get callback reads
// as 0 and does not fall back to the setting. A failed Gram read is 0 too.
int32_t TDeltaRotaryRB::GetValue()
{
    if (deltaOps_ != nullptr) {
        return deltaOps_->get != nullptr ? deltaOps_->get() : 0;
    }
    int32_t value = 0;
    if (GetGramInt(*GetGramRequest(), &value) == 0) {
        return 0;
    }
    return value;
}

int32_t TDeltaRotaryRB::GetMaxDigits()
{
    return kDeltaStepCount;
}

// Fills the table with powers of ten, except that the decade holding the special step gets that
// step. Exponent 3 and special 2.5 make 2500, which replaces the entry 1000. An exact power of ten
// changes nothing, and a negative, non-finite or too large product counts as 0, leaving plain
// powers.
void TDeltaRotaryRB::RebuildStepTable(int32_t exponent, double special)
{
    const double scaled = static_cast<double>(DeltaPowerOfTen(std::max(exponent, 0))) * special;
    const bool usable = std::isfinite(scaled) && scaled >= 0.0 && scaled <= kDeltaUint32Max;
    const int64_t amount = usable ? static_cast<int64_t>(scaled) : 0;
    for (int32_t j = 0; j < kDeltaStepCount; ++j) {
        const int64_t power = DeltaPowerOfTen(j);
        const bool special = power < amount && amount < power * 10;
        steps_[static_cast<size_t>(j)] = static_cast<uint32_t>(special ? amount : power);
    }
    range_->stepTable = steps_.data();
}

// Reads the special step back out of the table, in display units. The first entry that is not a
// power of ten gives it: 2500 at position 3 is 2.5 times 10^3, and with the display prefix one
// above the base and a unit multiplier of 1 that is 2.5.
double TDeltaRotaryRB::GetSpecialStep()
{
    const uint32_t* const table = range_->stepTable != nullptr ? range_->stepTable : steps_.data();
    // If no entry differs, the position past the table's end stands in, so the result matches no
    // decade and a rebuild keeps plain powers.
    int32_t position = kDeltaStepCount;
    double multiple = 1.0;
    for (int32_t i = 0; i < kDeltaStepCount; ++i) {
        const int64_t power = DeltaPowerOfTen(i);
        if (table[i] != power) {
            position = i;
            multiple = static_cast<double>(table[i]) / static_cast<double>(power);
            break;
        }
    }
    const int32_t exponent = (range_->basePrefix - range_->displayPrefix) * kDeltaPrefixDigits + position +
                             GetDecimalShift();
    return multiple * std::pow(10.0, exponent);
}

int32_t TDeltaRotaryRB::GetDecimalShift()
{
    return DeltaDecimalShift(range_->unitMultiplier);
}

int16_t TDeltaRotaryRB::GetBasePrefix()
{
    return range_->basePrefix;
}

int16_t TDeltaRotaryRB::GetUnitMultiplier()
{
    return range_->unitMultiplier;
}

// Lets the callback edit a full copy of the attributes and applies them again. GetAction and
// SetAction must therefore cover the same fields, or this round trip loses one.
void TDeltaRotaryRB::Reconfigure()
{
    if (range_->reconfigure == nullptr) {
        return;
    }
    RotaryRBAttr attr{};
    GetAction(&attr);
    range_->reconfigure(&attr);
    SetAction(&attr);
}

void TDeltaRotaryRB::StorePrefix(uint8_t prefix)
{
    if (range_->prefixStore != nullptr) {
        *range_->prefixStore = prefix;
    }
}

uint8_t TDeltaRotaryRB::LoadPrefix()
{
    return range_->prefixStore != nullptr ? *range_->prefixStore : 0;
}

// Lays out the digits for a prefix and brings cursor limits, step table, print format and widths
// into line. With exponent 3, 5 digits and 2 decimals the cursor window is 1 to 5 and the width 6,
// or 7 with a sign. A prefix below the base is refused with nothing changed.
void TDeltaRotaryRB::SetRange(int32_t digits, int32_t prefix, int32_t decimals, double special)
{
    const int32_t base = range_->basePrefix;
    if (prefix < base) {
        return;
    }
    // The number of raw digit positions below one display unit: one prefix above the base is 3
    // with multiplier 1, but 2 with multiplier 10.
    const int32_t exponent = (prefix - base) * kDeltaPrefixDigits - GetDecimalShift();
    // Digits that would reach past the top position are dropped; if not even one integer position
    // is left, the old layout stays.
    if (exponent + digits - decimals > GetMaxDigits()) {
        if (GetMaxDigits() - exponent <= 0) {
            return;
        }
        digits = GetMaxDigits() - exponent + decimals;
    }
    // Must be stored before GetSpecialStep below, which divides by the display prefix. That way a
    // special step of 2500 raw units stays 2500 under the new prefix.
    range_->displayPrefix = static_cast<uint8_t>(prefix);
    if (HasCursor()) {
        const int32_t oldMin = range_->minCursor;
        const int32_t newMin = std::max(exponent - decimals, 0);
        const int32_t newMax = std::clamp(exponent + digits - decimals - 1, newMin, kDeltaStepCount - 1);
        range_->minCursor = static_cast<uint8_t>(newMin);
        range_->maxCursor = static_cast<uint8_t>(newMax);
        // The cursor moves along with the window's lower end and so keeps its place among the
        // shown digits. Before the first layout the stored cursor is left as it is, since no
        // earlier window was on show.
        if (prepared_ == 1 && range_->cursorStore != nullptr) {
            const int32_t moved = std::clamp(*range_->cursorStore + newMin - oldMin, newMin, newMax);
            *range_->cursorStore = static_cast<uint8_t>(moved);
        }
    }
    if (special == 0.0) {
        special = GetSpecialStep();
    }
    RebuildStepTable(exponent, special);
    const int32_t sign = IsSignedValue() ? 1 : 0;
    const int32_t width = exponent + digits - decimals + sign;
    // Builds a printf format such as "%6u" or "%7d", whose fixed width lets GetCursorColumn count
    // columns from the right.
    std::snprintf(formatBuffer_.data(), formatBuffer_.size(), IsSignedValue() ? "%%%dd" : "%%%du", width);
    range_->formatText = formatBuffer_.data();
    range_->printWidth = static_cast<uint8_t>(width);
    range_->integerDigits = static_cast<uint8_t>((prefix - base) * kDeltaPrefixDigits + digits - decimals);
    shownDigits_ = static_cast<uint8_t>(digits + sign);
    range_->shownWidth = &shownDigits_;
    digitCount_ = digits;
    // The decimals on show now; initialDecimals_ keeps the configured number, to which later
    // prefix changes return.
    decimals_ = decimals;
}

// Adds the step to the value without the range's own limits. The callbacks receive the new value,
// whereas a Gram setting receives only the difference.
int32_t TDeltaRotaryRB::StepValue(int32_t count)
{
    const int32_t amount = DeltaStepAmount(*range_, count);
    const int32_t value = GetValue();
    const int32_t stepped = SaturateDeltaValue(*range_, value, amount, false);
    if (deltaOps_ != nullptr) {
        if (deltaOps_->set != nullptr) {
            deltaOps_->set(stepped);
        }
    } else {
        // The difference of an unsigned value is taken on its unsigned reading: from 2147483647 to
        // 2147483648 it is 1, where the signed reading would give a huge negative number.
        const int64_t cut = IsSignedValue()
                                ? static_cast<int64_t>(stepped) - value
                                : static_cast<int64_t>(static_cast<uint32_t>(stepped)) - static_cast<uint32_t>(value);
        StepGramInt(*GetGramRequest(), static_cast<int32_t>(cut));
    }
    AutoRangeAfterStep();
    return 0;
}

// Goes one prefix up once the value needs a digit above the highest cursor position: with
// maxCursor 5, from 1,000,000 on. It never goes down; that happens through cursor moves.
void TDeltaRotaryRB::AutoRangeAfterStep()
{
    if (range_->autoRange != 1) {
        return;
    }
    const int64_t limit = DeltaCappedPower(range_->maxCursor + 1);
    // Read again, not taken from StepValue, so the test sees what the store now reports.
    const int32_t value = GetValue();
    const int64_t magnitude = IsSignedValue() ? std::abs(static_cast<int64_t>(value))
                                              : static_cast<int64_t>(static_cast<uint32_t>(value));
    if (magnitude >= limit) {
        SetRange(digitCount_, range_->displayPrefix + 1, initialDecimals_, 0.0);
    }
}

// The power of ten, in the plain unit, that a raw digit position stands for. Position 4 with a
// base one prefix below plain and multiplier 10 is 4 - 3 + 1 = 2, the hundreds.
int32_t TDeltaRotaryRB::DigitExponent(int32_t position) const
{
    return position + (range_->basePrefix - kDeltaPlainPrefix) * kDeltaPrefixDigits +
           DeltaDecimalShift(range_->unitMultiplier);
}

// Moves the cursor by whole digits but not past the exponent limits. Without auto-ranging it stops
// at the window's ends; with it, leaving the window may change the layout. A delta of 0 skips the
// exponent limits and brings a stray cursor back into the window.
void TDeltaRotaryRB::MoveCursor(int16_t delta)
{
    const int32_t oldCursor = GetCursor();
    int32_t newCursor = oldCursor + delta;
    if ((delta > 0 && DigitExponent(newCursor) > range_->maxExponent) ||
        (delta < 0 && DigitExponent(newCursor) < range_->minExponent)) {
        newCursor = oldCursor;
    }
    if (!HasCursor()) {
        return;
    }
    if (range_->autoRange != 1) {
        newCursor = std::clamp<int32_t>(newCursor, range_->minCursor, range_->maxCursor);
    } else {
        const int32_t target = oldCursor + delta;
        const bool beyond = (delta > 0 && DigitExponent(target) > range_->maxExponent) ||
                            (delta < 0 && DigitExponent(target) < range_->minExponent);
        // A window of four digits or fewer does not change its layout when the move would cross an
        // exponent limit.
        if (range_->maxCursor - range_->minCursor <= 3 && beyond) {
            return;
        }
        MoveCursorAutoRanging(oldCursor, &newCursor, delta);
    }
    // SetRange may have shifted the stored cursor already. An unchanged newCursor leaves that
    // shift in place; otherwise the wanted position is written over it and held to the new window.
    if (newCursor != oldCursor) {
        SetCursor(static_cast<uint8_t>(std::max(newCursor, 0)));
    }
}

void TDeltaRotaryRB::MoveCursorAutoRanging(int32_t oldCursor, int32_t* newCursor, int16_t delta)
{
    const int32_t prefix = range_->displayPrefix;
    // MoveCursor has already put a blocked move back to the old position, so this branch and the
    // next apply only when the cursor's own digit lies past the limit.
    if (delta > 0 && DigitExponent(*newCursor) > range_->maxExponent) {
        if (DigitExponent(*newCursor) - (prefix - kDeltaPlainPrefix) * kDeltaPrefixDigits > kDeltaPrefixDigits) {
            SetRange(digitCount_, prefix + 1, 0, 0.0);
        }
        *newCursor = oldCursor;
        return;
    }
    if (delta < 0 && DigitExponent(*newCursor) < range_->minExponent) {
        if (decimals_ > kDeltaPrefixDigits) {
            SetRange(digitCount_, prefix - 1, decimals_ - kDeltaPrefixDigits, 0.0);
        }
        *newCursor = oldCursor;
        return;
    }
    if (*newCursor < range_->minCursor) {
        // With multiplier 1, k is the top position of the window once slid down a digit. With 4
        // digits and the cursor at 3, k is 5, and a value of 1,000,000 or more would no longer
        // fit, so the layout stays and SetCursor holds the cursor at the lower end.
        const int32_t k = oldCursor + digitCount_ - GetDecimalShift() - 2;
        const int64_t low = DeltaCappedPower(std::min(k, 9));
        const int64_t high = DeltaCappedPower(k + 1);
        const int32_t value = GetValue();
        const int64_t magnitude = IsSignedValue() ? std::abs(static_cast<int64_t>(value))
                                                  : static_cast<int64_t>(static_cast<uint32_t>(value));
        if (magnitude >= high) {
            return;
        }
        if (*newCursor < 0) {
            SetRange(digitCount_, prefix - 1, 0, 0.0);
        } else if (initialDecimals_ == 0) {
            if (magnitude < low) {
                SetRange(digitCount_, prefix - 1, 0, 0.0);
            }
        } else if (digitCount_ > decimals_ + 1) {
            SetRange(digitCount_, prefix, decimals_ + 1, 0.0);
        } else if (low <= magnitude) {
            // A value that reaches position k gets one decimal fewer, which leaves room for one
            // more integer digit.
            SetRange(digitCount_, prefix - 1, initialDecimals_ - 1, 0.0);
        } else {
            SetRange(digitCount_, prefix - 1, initialDecimals_, 0.0);
        }
        return;
    }
    if (*newCursor > range_->maxCursor) {
        SetRange(digitCount_, prefix + 1, initialDecimals_, 0.0);
    }
}

uint8_t TDeltaRotaryRB::GetCursor()
{
    return range_->cursorStore != nullptr ? *range_->cursorStore : 0;
}

void TDeltaRotaryRB::SetCursor(uint8_t cursor)
{
    if (!HasCursor() || range_->cursorStore == nullptr) {
        return;
    }
    *range_->cursorStore = std::clamp(cursor, range_->minCursor, range_->maxCursor);
}

// Returns the event bits that the mask lets through, whatever the inner calls answer. A phase of 0
// is reported as handled for left/right and list touches but does nothing.
uint32_t TDeltaRotaryRB::HandleEvent(const UiEvent& event)
{
    const uint16_t handled = event.code & GetEventMask();
    if (handled == 0) {
        return 0;
    }
    if ((event.code & kUiEventLeftRight) != 0) {
        if (event.phase != 0) {
            StepValue(event.value == kDeltaNextColumnValue ? -1 : 1);
        }
        return handled;
    }
    if ((event.code & kUiEventTouch) != 0 && range_->valueList != nullptr) {
        if (event.phase != 0) {
            WidgetRect rect{};
            GetScreenRect(&rect, nullptr);
            // The value list opens over the button, one text line plus a margin high. It needs its
            // place and parent before Open, and then gets the same touch.
            rect.bottom = static_cast<int16_t>(rect.top + GetFontHeight(0) + kDeltaListGap);
            TView* const list = range_->valueList;
            list->SetRect(PackPoint(rect.left, rect.top), PackPoint(rect.right, rect.bottom));
            list->SetParent(this);
            list->Open(0);
            list->HandleEvent(event);
        }
        return handled;
    }
    TRotaryRadioButton::HandleEvent(event);
    return handled;
}

// Lays out the range once, from the constructor's numbers. The flag is set only afterwards, so
// this first SetRange does not shift the stored cursor.
void TDeltaRotaryRB::PrepareRange()
{
    if (prepared_ == 0) {
        SetRange(digitCount_, range_->displayPrefix, initialDecimals_, GetSpecialStep());
    }
    prepared_ = 1;
}

ValueFormatRecord TDeltaRotaryRB::MakeFormatRecord() const
{
    return ValueFormatRecord{0,
                             range_->formatText,
                             range_->integerDigits,
                             range_->isSigned,
                             range_->displayPrefix,
                             range_->unitIndex,
                             range_->shownWidth};
}

// The range's formatter writes local text, which is converted to UTF-8 in the shared buffer.
// Without a formatter the text is empty.
const char* TDeltaRotaryRB::FormatValueText(int32_t value)
{
    std::array<char, kWidgetTextBytes> local{};
    if (range_->format != nullptr) {
        range_->format(&value, local.data(), local.size(), MakeFormatRecord(), GetBasePrefix(),
                       range_->displayPrefix);
    }
    std::array<char, kWidgetTextBytes>& shared = DeltaRotaryTextBuffer();
    shared[0] = '\0';
    LocalTextToUtf8ByLanguage(local.data(), shared.data(), shared.size());
    shared.back() = '\0';
    return shared.data();
}

// The layout must come first, because the formatter reads the widths and format text that SetRange
// sets. A range with a reconfigure callback is laid out afresh on each call, others only once.
const char* TDeltaRotaryRB::GetValueText()
{
    if (range_->reconfigure != nullptr) {
        Reconfigure();
        prepared_ = 1;
    } else {
        PrepareRange();
    }
    return FormatValueText(GetValue());
}

int32_t TDeltaRotaryRB::GetCursorColumn(int32_t value)
{
    if (!HasCursor() || (range_->cursorVisible != nullptr && range_->cursorVisible(&value) == 0)) {
        return kRadioNoItem;
    }
    // Cursor positions count from the right, columns from the left starting at 0: width 6 and
    // cursor 1 give column 4.
    return range_->printWidth - GetCursor() - 1;
}

void TDeltaRotaryRB::DrawInState(int32_t state)
{
    if (range_->reconfigure != nullptr) {
        Reconfigure();
        prepared_ = 1;
    } else {
        PrepareRange();
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const uint32_t label = GetRadioButtonLabel(*GetDescriptor());
    // DrawValue makes the same choice of type and enabled state; the two must agree, or the value
    // is painted for the wrong face.
    if (GetControlType() == kTypeDeltaRotary && IsEnabled() != 0) {
        PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
        paint.labelId = static_cast<int32_t>(label);
        DrawRotaryListFrame(paint, rect, state);
    } else {
        PaintRotaryLabel(*GetDescriptor(), rect, label, state, range_->valueList != nullptr ? 1 : 0);
    }
    DrawValue(state);
}

void TDeltaRotaryRB::DrawValue(int32_t state)
{
    if ((GetOptionFlags() & kRadioNoValueDrawn) != 0 || range_->format == nullptr) {
        return;
    }
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const int32_t column = GetCursorColumn(GetValue());
    std::array<char, kWidgetTextBytes> text{};
    // Copied out of the shared buffer, so formatting another value cannot change the text being
    // painted.
    CopyWidgetText(text.data(), text.size(), GetValueText());
    if (GetControlType() == kTypeDeltaRotary && IsEnabled() != 0) {
        PaintPoppedValue(*GetDescriptor(), &rect, text.data(), column, state);
    } else {
        PaintRotaryValue(*GetDescriptor(), &rect, text.data(), text.size(), column, state);
    }
}

// Turns the view's rectangle into the face's. An enabled control of types 14 to 33 borrows its
// parent's place if it has only a narrow anchor; other types put the face to the left of the
// anchor. The second argument is ignored.
int32_t TDeltaRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect{};
    if (TView::GetScreenRect(&rect, nullptr) == 0) {
        return 0;
    }
    const int32_t faceWidth = GetRotaryFaceExtraWidth();
    const bool narrow = rect.right - rect.left <= kDeltaNarrowAnchor;
    if (IsControlType14To33(GetControlType()) != 0) {
        if (IsEnabled() != 0) {
            WidgetRect cluster{};
            if (narrow && GetParent() != nullptr && GetParent()->GetScreenRect(&cluster, nullptr) != 0) {
                rect = cluster;
            }
            rect.bottom = static_cast<int16_t>(rect.top + kDeltaFaceHeight);
            if (rect.right - rect.left + 1 < faceWidth) {
                rect.right = static_cast<int16_t>(rect.left + kDeltaFaceWidth - 1);
            }
        }
    } else {
        if (narrow) {
            // The anchor (200, 100)-(210, 110) becomes (50, 100)-(200, 160).
            rect.right = rect.left;
            rect.left = static_cast<int16_t>(rect.left - kDeltaFaceWidth);
            rect.bottom = static_cast<int16_t>(rect.top + kDeltaFaceHeight);
        }
        if (rect.right - rect.left + 1 < faceWidth) {
            rect.right = static_cast<int16_t>(rect.left + faceWidth - 1);
        }
    }
    // A face that would run off the bottom is moved up whole: top 560 and bottom 620 become 539
    // and 599.
    if (rect.bottom > kDeltaScreenBottom) {
        rect.bottom = kDeltaScreenBottom;
        rect.top = static_cast<int16_t>(kDeltaScreenBottom - kDeltaFaceHeight);
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

// The outer quarters act as step buttons, up on the left and down on the right. For a face from 0
// to 149 the quarter is 37, so x up to 37 steps up and x from 112 steps down; between them the
// base class's answer stands.
TView* TDeltaRotaryRB::HitTest(int32_t x, int32_t y, HitResult* result)
{
    HitResult hit{};
    TView* const view = TRotaryRadioButton::HitTest(x, y, &hit);
    if (view == nullptr) {
        return nullptr;
    }
    WidgetRect rect{};
    GetScreenRect(&rect, nullptr);
    const int32_t quarter = (rect.right - rect.left + 1) / 4;
    if (x <= rect.left + quarter) {
        hit.value = 1;
        hit.action = kDeltaHitStepUp;
    } else if (x >= rect.right - quarter) {
        hit.value = -1;
        hit.action = kDeltaHitStepDown;
    }
    if (result != nullptr) {
        *result = hit;
    }
    return view;
}

// Without a set callback the value is dropped and 0 is still returned; the Gram setting is not
// touched while deltaOps_ exists.
int32_t TDeltaRotaryRB::WriteValue(int32_t value)
{
    if (deltaOps_ != nullptr) {
        if (deltaOps_->set != nullptr) {
            deltaOps_->set(value);
        }
        return 0;
    }
    return SetGramInt(*GetGramRequest(), value);
}

void TDeltaRotaryRB::RefreshValue()
{
    if (deltaOps_ != nullptr) {
        WriteValue(deltaOps_->refresh != nullptr ? deltaOps_->refresh() : 0);
        return;
    }
    int32_t value = 0;
    // A refused query leaves the setting alone (it is never reset to 0).
    if (QueryGramInt(*GetGramRequest(), &value) == 0 || SetGramInt(*GetGramRequest(), value) != 0) {
        return;
    }
    // A move by 0 brings the cursor back into the window, or with auto-ranging fits the window to
    // it.
    MoveCursor(0);
    StepGramInt(*GetGramRequest(), 0);
}

// Converts a number with its unit into raw units of the base prefix and multiplier, cutting off
// the fraction. With the exponent code, 25 and exponent 2, a base one below plain and multiplier
// 10: 2500, then 2,500,000, then 250,000. Other codes are taken as the prefix itself.
int64_t TDeltaRotaryRB::ConvertValueRecord(double value, uint32_t code, int32_t exponent, bool* limited) const
{
    const int32_t base = range_->basePrefix;
    const double multiplier = range_->unitMultiplier;
    if (code == kDeltaExponentCode) {
        value *= std::pow(10.0, exponent);
        value *= std::pow(1000.0, kDeltaPlainPrefix - base);
    } else {
        value *= std::pow(1000.0, static_cast<int32_t>(code) - base);
    }
    // A multiplier of 0 takes the second path, giving 0 instead of a division by zero.
    value = multiplier > 0 ? value / multiplier : value * multiplier;
    const double low = IsSignedValue() ? kDeltaInt32Min : 0.0;
    const double high = IsSignedValue() ? kDeltaInt32Max : kDeltaUint32Max;
    value = std::trunc(value);
    *limited = !(value >= low && value <= high);
    const int64_t result = static_cast<int64_t>(std::isnan(value) ? 0.0 : std::clamp(value, low, high));
    // Unsigned results above 2147483647 are rounded down to a multiple of ten: 3,000,000,007
    // becomes 3,000,000,000.
    if (code != kDeltaExponentCode && !IsSignedValue() && result > std::numeric_limits<int32_t>::max()) {
        return result - result % 10;
    }
    return result;
}

// Takes over a value given with its unit: converts it, applies the range's transform, tests the
// limits, writes it and, with auto-ranging, switches to the matching prefix.
void TDeltaRotaryRB::ApplyValueRecord(uint32_t value, uint32_t code, uint32_t prefix, uint32_t exponent)
{
    const int32_t given = static_cast<int32_t>(value);
    const int32_t power = static_cast<int32_t>(exponent);
    bool limited = false;
    int64_t result = ConvertValueRecord(given, code, power, &limited);
    int32_t candidate = static_cast<int32_t>(prefix);
    if (code == kDeltaExponentCode) {
        // Three powers of ten make one prefix: exponent 7 gives the prefix two above plain.
        candidate = power / kDeltaPrefixDigits + kDeltaPlainPrefix;
    } else if (range_->transform != nullptr) {
        int32_t transformed = 0;
        // The transform works on raw units. If the converted number did not fit, the given number
        // is transformed instead and then converted again.
        if (!limited) {
            const int32_t converted = static_cast<int32_t>(static_cast<uint32_t>(result));
            range_->transform(0, &converted, &transformed);
            result = IsSignedValue() ? transformed : static_cast<uint32_t>(transformed);
        } else {
            range_->transform(0, &given, &transformed);
            result = ConvertValueRecord(transformed, code, power, &limited);
        }
    }
    // An unsigned value keeps its bits in the signed type: 3,000,000,000 is held as
    // -1,294,967,296.
    const auto stored = static_cast<int32_t>(static_cast<uint32_t>(result));
    // A value outside the range's limits is refused, not clamped.
    if (SaturateDeltaValue(*range_, stored, 0, true) != stored) {
        return;
    }
    WriteValue(stored);
    if (range_->autoRange != 1) {
        return;
    }
    const int32_t lowest = range_->minExponent / kDeltaPrefixDigits + kDeltaPlainPrefix;
    const int32_t highest = range_->maxExponent / kDeltaPrefixDigits + kDeltaPlainPrefix;
    // The prefix is held between those of the exponent limits, then applied through SetAction so
    // that the whole layout follows it.
    candidate = std::max(std::min(candidate, highest), lowest);
    StorePrefix(static_cast<uint8_t>(candidate));
    RotaryRBAttr attr{};
    GetAction(&attr);
    attr.displayPrefix = static_cast<int16_t>(candidate);
    SetAction(&attr);
}

// Copies the attributes into the range and lays it out again. Base prefix and multiplier must be
// stored before the default exponents and SetRange, which both read them. A null pointer changes
// nothing.
void TDeltaRotaryRB::SetAction(const RotaryRBAttr* attr)
{
    if (attr == nullptr) {
        return;
    }
    TRotaryRadioButton::SetAction(attr);
    range_->basePrefix = attr->basePrefix;
    range_->unitMultiplier = attr->unitMultiplier;
    range_->isSigned = attr->isSigned == 1 ? 1 : 0;
    range_->unitIndex = attr->unitIndex;
    range_->maxValue = attr->maxValue;
    range_->minValue = attr->minValue;
    range_->maxValueSource = attr->maxValueSource;
    range_->minValueSource = attr->minValueSource;
    range_->autoRange = attr->autoRange;
    // Two zeros count as limits not given. The defaults then lie nine apart: base prefix 3 with
    // multiplier 10 gives 10, so the limits are 7 and -2.
    if (attr->maxExponent != 0 || attr->minExponent != 0) {
        range_->maxExponent = attr->maxExponent;
        range_->minExponent = attr->minExponent;
    } else {
        const int32_t lowest = attr->basePrefix * kDeltaPrefixDigits + GetDecimalShift();
        range_->maxExponent = lowest - 3;
        range_->minExponent = lowest - 12;
    }
    range_->commitImmediately = attr->commitImmediately;
    // The descriptor's flag is kept as the opposite of commitImmediately; change them together.
    if (attr->commitImmediately == 1) {
        GetDescriptor()->common.flags &= ~kRadioCommitOnExec;
    } else {
        GetDescriptor()->common.flags |= kRadioCommitOnExec;
    }
    range_->reconfigure = attr->reconfigure;
    deltaOps_ = attr->deltaOps;
    range_->format = attr->format;
    digitCount_ = attr->digitCount;
    initialDecimals_ = attr->decimals;
    SetRange(attr->digitCount, attr->displayPrefix, attr->decimals, attr->specialStep);
    range_->cursorVisible = attr->cursorVisible;
}

// Reports the configured decimals, not those slid in by cursor moves, so applying the record
// unchanged returns to the configured layout.
void TDeltaRotaryRB::GetAction(RotaryRBAttr* attr)
{
    if (attr == nullptr) {
        return;
    }
    TRotaryRadioButton::GetAction(attr);
    attr->digitCount = static_cast<uint16_t>(digitCount_);
    attr->decimals = static_cast<int16_t>(initialDecimals_);
    attr->basePrefix = range_->basePrefix;
    attr->unitMultiplier = range_->unitMultiplier;
    attr->isSigned = range_->isSigned == 1 ? 1 : 0;
    attr->unitIndex = range_->unitIndex;
    attr->maxValue = range_->maxValue;
    attr->minValue = range_->minValue;
    attr->maxValueSource = range_->maxValueSource;
    attr->minValueSource = range_->minValueSource;
    attr->autoRange = range_->autoRange;
    attr->maxExponent = range_->maxExponent;
    attr->minExponent = range_->minExponent;
    attr->reconfigure = range_->reconfigure;
    attr->commitImmediately = range_->commitImmediately;
    attr->deltaOps = deltaOps_;
    attr->specialStep = GetSpecialStep();
    attr->format = range_->format;
    attr->cursorVisible = range_->cursorVisible;
}

// The control holds a number and no items, so this and the item text queries answer with none, 0
// and null.
int32_t TDeltaRotaryRB::GetSelectedIndex()
{
    return kRadioNoItem;
}

uint32_t TDeltaRotaryRB::GetItemTextId(int32_t)
{
    return 0;
}

const char* TDeltaRotaryRB::GetItemText(int32_t)
{
    return nullptr;
}

// The event's value is the signed count, so here the step law sees the full turn, unlike
// left/right events, which count as one.
int32_t TDeltaRotaryRB::StepByEvent(const UiEvent& event)
{
    return StepValue(event.value);
}

int32_t TOtdrDeltaRotaryRB::StepStoredValue()
{
    int32_t value = 0;
    GetGramInt(*GetGramRequest(), &value);
    // The addition is done unsigned so that 2147483647 wraps around instead of overflowing a
    // signed integer.
    return StepGramInt(*GetGramRequest(), static_cast<int32_t>(static_cast<uint32_t>(value) + 1u));
}
