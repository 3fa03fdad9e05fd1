/*
 * Collects keys into a text and turns that text into numbers for the control set as target. Open
 * marks the box fresh and empties it; HandleEvent then passes pad keys to HandleKey, which checks
 * them against the key mask and edits the text. EXEC or a unit key ends in Confirm, which closes
 * the box, parses the text into the record fields, sends them and drops the target. The target
 * must therefore be set again through SetParent before the next confirmed entry. While the box is
 * fresh, a key that cannot start an entry mostly closes it; later such keys are ignored.
 */
#include "widgets/controls/NumKeyTextBox.h"

#include "gfx/DrawingWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetPaint.h"
#include "widgets/core/ValueText.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr uint16_t kNumKeyEventMask = 0x1500;
constexpr uint32_t kNumKeyNoFrame = 0x10;
constexpr size_t kNumKeyMaxPlainLength = 9;
constexpr size_t kNumKeyMaxPointLength = 10;
constexpr size_t kNumKeyMaxExponentPart = 2;
constexpr int64_t kNumKeyMantissaLimit = std::numeric_limits<int32_t>::max();
// The largest mantissa that is still multiplied by 100, and below by 10. Both products end at
// 1,000,000,000, which fits the 32-bit mantissa of the record.
constexpr int64_t kNumKeyScaleHundredLimit = 10000000;
constexpr int64_t kNumKeyScaleTenLimit = 100000000;

// The prefix steps of the unit letters by key - 12: none, p, n, u, m, K, M
// (the letter table also knows G, T and P).
constexpr int16_t kNumKeyUnitSteps[] = {4, 0, 1, 2, 3, 5, 6, 7, 8, 9};

bool IsNumKeyDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The mantissa of the text's digits before any "E", in 64 bits (capped).
int64_t NumKeyDigitValue(const char* text)
{
    int64_t value = 0;
    for (; *text != '\0' && *text != 'E'; ++text) {
        if (IsNumKeyDigit(*text)) {
            // Capping one above the limit keeps a long text from overflowing while the result
            // still compares as too large. Signs and the point are skipped, so "12.5" gives 125.
            value = std::min<int64_t>(value * 10 + (*text - '0'), kNumKeyMantissaLimit + 1);
        }
    }
    return value;
}

} // namespace

void PaintNumericBoxBackground(const TextBoxDescriptor& descriptor, const WidgetRect& rect)
{
    if ((descriptor.flags & kNumKeyNoFrame) == 0) {
        PaintDescriptor paint;
        paint.typeCode = static_cast<uint16_t>(descriptor.typeCode);
        paint.flags = descriptor.flags;
        paint.parts = descriptor.frameGlyphs;
        PaintTextBoxFrame(paint, rect, 0);
    }
    if (cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId())) {
        window->FillRect(rect.left, rect.top, rect.right, rect.bottom, 0);
    }
}

TNumKeyTextBox::TNumKeyTextBox(TextBoxDescriptor* descriptor, const uint16_t* keyMask, TWindow* owner,
                               uint16_t displayOption)
    : TTextBox(descriptor, owner, displayOption, kTextBoxAlignDefault), keyMask_(keyMask)
{
}

// The fresh mark is set by Open and cleared by an allowed digit, point or sign, so after that a
// refused key leaves the entry standing.
void TNumKeyTextBox::CloseWhenFresh()
{
    if (fresh_ != 0) {
        Close();
    }
}

void TNumKeyTextBox::HandleKey(int16_t key)
{
    const uint16_t mask = KeyMask();
    if (key >= 0 && key <= 9) {
        if ((mask & kNumKeyDigits) == 0) {
            CloseWhenFresh();
            return;
        }
        TypeChar(static_cast<char>('0' + key));
        fresh_ = 0;
    } else if (key == kNumKeyCodePoint) {
        if ((mask & kNumKeyPoint) == 0) {
            CloseWhenFresh();
            return;
        }
        TypeChar('.');
        fresh_ = 0;
    } else if (key == kNumKeyCodeSign) {
        if ((mask & kNumKeySign) == 0) {
            CloseWhenFresh();
            return;
        }
        ToggleSign();
        fresh_ = 0;
    } else if (key >= kNumKeyCodeNoUnit && key <= kNumKeyCodeLastUnit) {
        if (IsUnitKeyDisabled(key)) {
            CloseWhenFresh();
        } else if (fresh_ != 0 || !HasDigit()) {
            // Without a digit there is no value to send, so the target is not called.
            Close();
        } else {
            Confirm(key);
        }
    } else if (key == kNumKeyCodeBackspace) {
        if ((mask & kNumKeyBackspace) == 0 || fresh_ != 0) {
            CloseWhenFresh();
        } else {
            Backspace();
        }
    } else if (key == kNumKeyCodeExponent) {
        // An allowed exponent key on a fresh box does nothing: it neither closes the box nor
        // starts an entry.
        if ((mask & kNumKeyExponent) == 0) {
            CloseWhenFresh();
        } else if (fresh_ == 0) {
            TypeChar('E');
        }
    } else if (key == kNumKeyCodeTerminator && (mask & kNumKeyTerminator) != 0) {
        TypeChar('\0');
    }
}

uint32_t TNumKeyTextBox::HandleEvent(const UiEvent& event)
{
    const uint16_t handled = event.code & GetEventMask();
    if (handled == 0 || event.phase == 0) {
        return 0;
    }
    if ((event.code & kUiEventTouch) != 0) {
        HandleKey(event.value);
    } else if ((event.code & kUiEventUpDown) != 0) {
        // A positive step works as backspace, or closes a fresh box; zero and negative steps
        // change nothing but still count as handled.
        if (event.value > 0) {
            if (fresh_ != 0) {
                Close();
            } else {
                Backspace();
            }
        }
    } else if ((event.code & kUiEventExec) != 0) {
        if (HasDigit()) {
            Confirm(kNumKeyCodeNoUnit);
        } else {
            Close();
        }
    }
    return handled;
}

int32_t TNumKeyTextBox::GetLocalRect(WidgetRect* first, WidgetRect* second)
{
    WidgetRect rect{};
    if (TTextBox::GetLocalRect(&rect, second) == 0) {
        return 0;
    }
    // The shift is taken back just for a box owned by the base window; with another owner the
    // inherited rectangle stands.
    if (GetOwner() != nullptr && GetOwner() == &GetBaseWindow()) {
        ShiftRectByDepth(-GetMenuHost().GetStackDepthOf(this), &rect); // undo the cascade
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TNumKeyTextBox::Open(uint32_t)
{
    fresh_ = 1;
    GetMenuHost().OpenView(this);
    ClearContent();
}

void TNumKeyTextBox::Close()
{
    TView::Close();
}

void TNumKeyTextBox::Draw()
{
    WidgetRect rect{};
    if (GetBoxScreenRect(&rect)) {
        PaintNumericBoxBackground(*GetDescriptor(), rect);
    }
    ReloadText();
    PaintText(Buffer(), 0);
}

uint16_t TNumKeyTextBox::GetEventMask()
{
    return kNumKeyEventMask;
}

void TNumKeyTextBox::RefreshValue()
{
    // A refresh empties the entry and does not load the current value of the target.
    ClearContent();
}

void TNumKeyTextBox::SetParent(TView* control)
{
    target_ = control;
}

int32_t TNumKeyTextBox::ClearContent()
{
    const int32_t result = TTextBox::ClearContent();
    // The space holds the first position for the sign, so ToggleSign can swap it with "-" without
    // moving the digits.
    if ((KeyMask() & kNumKeySign) != 0) {
        TypeChar(' ');
    }
    return result;
}

// Inside the text the base class deletes. At the end the last character goes, but the sign
// position survives: "-5" becomes "-", then " ", and there it stays.
void TNumKeyTextBox::Backspace()
{
    char* const buffer = Buffer();
    if (buffer == nullptr) {
        return;
    }
    if (cursor_ < textEnd_) {
        TTextBox::Backspace();
        return;
    }
    if (std::strcmp(buffer, " ") == 0 || Length() == 0) {
        return;
    }
    if (std::strcmp(buffer, "-") == 0) {
        buffer[0] = ' ';
        return;
    }
    RemoveBytes(Length() - 1, 1);
    cursor_ = textEnd_;
    ReloadText();
}

void TNumKeyTextBox::TypeChar(char character)
{
    char* const buffer = Buffer();
    // Leaves room for the new character and the terminating zero; a full buffer ignores the key.
    if (buffer == nullptr || Length() + 1 >= Capacity()) {
        return;
    }
    if (GetInsertMode() != 0) {
        const char text[2] = {character, '\0'};
        InsertText(text, GetCursorOffset());
        return;
    }
    if (cursor_ >= textEnd_) {
        if (!RejectsChar(character, buffer)) {
            *textEnd_++ = character;
            *textEnd_ = '\0';
        }
        cursor_ = textEnd_;
    } else {
        *cursor_++ = character;
    }
    ReloadText();
}

bool TNumKeyTextBox::HasDigit() const
{
    const char* const buffer = Buffer();
    return buffer != nullptr && std::any_of(buffer, buffer + std::strlen(buffer), IsNumKeyDigit);
}

bool TNumKeyTextBox::RejectsChar(char character, const char* text)
{
    if (text == nullptr) {
        return true;
    }
    const char* const exponent = std::strchr(text, 'E');
    const bool hasPoint = std::strchr(text, '.') != nullptr;
    if (character == '.') {
        return hasPoint || exponent != nullptr;
    }
    if (character == 'E') {
        return exponent != nullptr;
    }
    if (character == '\0') {
        return true;
    }
    if (exponent == nullptr) {
        // The test is made before the character is added, so a text grows to 10 characters, or 11
        // with a point. The sign position counts as one of them.
        if (std::strlen(text) > (hasPoint ? kNumKeyMaxPointLength : kNumKeyMaxPlainLength)) {
            return true;
        }
        // The mantissa stays within 32 bits.
        return IsNumKeyDigit(character) && NumKeyDigitValue(text) * 10 + (character - '0') > kNumKeyMantissaLimit;
    }
    // The length includes the "E" itself: "E1" takes another digit and "E12" does not. A sign
    // raises the limit by one, so "E-1" still takes a digit.
    const size_t part = std::strlen(exponent);
    const bool signedPart = std::strpbrk(exponent, "+-") != nullptr;
    return part > kNumKeyMaxExponentPart + (signedPart ? 1 : 0);
}

// Before an "E" is typed this changes the sign of the number, afterwards that of the exponent:
// "1E5" becomes "1E-5", then "1E+5". A number without a sign position keeps its first character.
void TNumKeyTextBox::ToggleSign()
{
    char* const buffer = Buffer();
    if (buffer == nullptr || Length() == 0) {
        return;
    }
    char* const exponent = std::strchr(buffer, 'E');
    if (exponent == nullptr) {
        if (buffer[0] == '-') {
            buffer[0] = ' ';
        } else if (buffer[0] == ' ') {
            buffer[0] = '-';
        }
    } else if (exponent[1] == '+' || exponent[1] == '-') {
        exponent[1] = exponent[1] == '+' ? '-' : '+';
    } else if (exponent[1] == '\0') {
        if (Length() + 1 < Capacity()) {
            *textEnd_++ = '-';
            *textEnd_ = '\0';
        }
    } else {
        InsertText("-", static_cast<int32_t>(exponent - buffer) + 1);
    }
    cursor_ = textEnd_;
    ReloadText();
}

bool TNumKeyTextBox::IsUnitKeyDisabled(int16_t key) const
{
    if (key < kNumKeyCodeNoUnit || key > kNumKeyCodeLastUnit) {
        return true;
    }
    // The unit bits follow the key codes: key 12 tests 0x8, key 16 tests 0x80 and key 18 tests
    // 0x200, just below the backspace bit.
    return (KeyMask() & (kNumKeyFirstUnit << (key - kNumKeyCodeNoUnit))) == 0;
}

void TNumKeyTextBox::BuildValueRecord(int16_t key)
{
    const char* const text = Buffer() != nullptr ? Buffer() : "";
    int64_t mantissa = 0;
    int64_t exponentDigits = 0;
    int32_t fraction = 0;
    bool negative = false;
    bool negativeExponent = false;
    bool afterPoint = false;
    bool inExponent = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == 'E') {
            inExponent = true;
        } else if (inExponent) {
            if (*c == '-') {
                negativeExponent = true;
            } else if (IsNumKeyDigit(*c)) {
                exponentDigits = std::min<int64_t>(exponentDigits * 10 + (*c - '0'), kNumKeyMantissaLimit);
            }
        } else if (*c == '-') {
            negative = true;
        } else if (*c == '.') {
            afterPoint = true;
        } else if (IsNumKeyDigit(*c)) {
            mantissa = std::min<int64_t>(mantissa * 10 + (*c - '0'), kNumKeyMantissaLimit);
            fraction += afterPoint ? 1 : 0;
        }
    }
    if (inExponent) {
        // Fraction digits are already part of the mantissa, so they lower the exponent: "1.25E3"
        // gives mantissa 125 and exponent 3 - 2 = 1.
        exponent_ = static_cast<int32_t>((negativeExponent ? -exponentDigits : exponentDigits) - fraction);
        prefixStep_ = kNumKeyExponentStep;
        prefixCode_ = kNumKeyExponentStep;
    } else {
        const int32_t letter = key - kNumKeyCodeNoUnit;
        prefixCode_ = letter >= 0 && letter < static_cast<int32_t>(std::size(kNumKeyUnitSteps))
                          ? kNumKeyUnitSteps[letter]
                          : kNumKeyUnitSteps[0];
        // The step drops by one for each group of three fraction digits, begun or full, and the
        // mantissa is then filled up to that group. "1.5" with key 17 has code 5, so step 5 - 1 =
        // 4 and mantissa 15 * 100 = 1500.
        prefixStep_ = static_cast<int16_t>(prefixCode_ - fraction / 3 - (fraction % 3 != 0 ? 1 : 0));
        if (fraction % 3 == 1) {
            if (mantissa > kNumKeyScaleHundredLimit) {
                mantissa /= 10;
                ++prefixStep_;
            } else {
                mantissa *= 100;
            }
        } else if (fraction % 3 == 2) {
            // Too large to fill up, so the fraction is cut off and the step goes back up.
            // "1234567.89" with key 12 gives 123456789, which becomes 1234567 at step 4.
            if (mantissa > kNumKeyScaleTenLimit) {
                mantissa /= 100;
                ++prefixStep_;
            } else {
                mantissa *= 10;
            }
        }
        exponent_ = 0;
    }
    // The sign comes last; the mantissa is capped at the 32-bit maximum, so its negative fits as
    // well.
    mantissa_ = static_cast<int32_t>(negative ? -mantissa : mantissa);
}

void TNumKeyTextBox::SendValueRecord()
{
    if (target_ != nullptr) {
        // Negative fields travel as their unsigned 32-bit pattern, a mantissa of -5 as 4294967291,
        // and the receiver has to convert them back.
        target_->ApplyValueRecord(static_cast<uint32_t>(mantissa_), static_cast<uint32_t>(prefixStep_),
                                  static_cast<uint32_t>(prefixCode_), static_cast<uint32_t>(exponent_));
    }
}

void TNumKeyTextBox::Confirm(int16_t key)
{
    // The box closes before the target takes the value, so the text must outlive the close,
    // because the record is parsed from it afterwards. The target is cleared last, since sending
    // needs it.
    Close();
    BuildValueRecord(key);
    SendValueRecord();
    SetParent(nullptr);
}
