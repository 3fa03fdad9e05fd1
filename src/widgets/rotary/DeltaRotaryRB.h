#pragma once
// The delta rotary button: a 32-bit integer setting shown with a unit prefix
// and changed digit by digit. A digit cursor picks the decimal position, the
// knob and the left/right keys add the step of that position, the up/down
// keys move the cursor; with auto-ranging the display switches to the next
// unit prefix (steps of 10^3) when the value or the cursor leaves the digits
// shown. Every step goes out at once through the value callbacks or as an
// add-to-int request on the gram key, so the Valid gram decides the final
// value; the button itself only keeps the value inside 32 bits. Menu task
// only.

#include "widgets/core/CallbackRecords.h"
#include "widgets/core/ValueText.h"
#include "widgets/rotary/NumericFormatRecord.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <array>
#include <cstdint>

// Step laws: how a rotary count becomes the step multiplier.
inline constexpr uint8_t kDeltaStepLinear = 0;
inline constexpr uint8_t kDeltaStepSquared = 1;
inline constexpr uint8_t kDeltaStepSign = 2;
inline constexpr uint8_t kDeltaStepTwiceSquared = 3;

// A cursor position of 255: the button has no digit cursor.
inline constexpr uint8_t kDeltaNoCursor = 255;
// A step of this size or more is taken once per event, whatever the count.
inline constexpr uint32_t kDeltaLargeStep = 16777215;
inline constexpr int32_t kDeltaStepCount = 10;
// The unit prefix index of the plain unit (0 pico .. 8 tera).
inline constexpr int32_t kDeltaPlainPrefix = 4;
// The value code of ApplyValueRecord that carries a decimal exponent.
inline constexpr uint32_t kDeltaExponentCode = 10;
// Hit-test actions of the left and right quarters.
inline constexpr uint16_t kDeltaHitStepUp = 4;
inline constexpr uint16_t kDeltaHitStepDown = 3;

// The static screen data of one delta button. `format` up to `shownWidth`
// is the value's format record.
struct DeltaRangeRecord {
    uint8_t* cursorStore;
    uint8_t minCursor;
    uint8_t maxCursor;
    uint8_t stepLaw;
    const uint32_t* stepTable; // ten steps, one per cursor position
    int16_t basePrefix;
    int16_t unitMultiplier;    // 1, 10 or 100 base units per stored unit
    uint8_t* prefixStore;
    NumericCopyCallback transform;
    DeltaFormatCallback format;
    const char* formatText;
    uint8_t printWidth;
    uint8_t integerDigits;
    uint8_t isSigned;
    uint8_t displayPrefix;
    uint8_t unitIndex;
    const uint8_t* shownWidth;
    TView* valueList;
    NumericValidityCallback cursorVisible;
    int32_t maxValue;
    int32_t minValue;
    NumericLimitCallback maxValueSource;
    NumericLimitCallback minValueSource;
    int32_t autoRange;
    int32_t maxExponent;
    int32_t minExponent;
    DeltaReconfigureCallback reconfigure;
    int32_t commitImmediately;
};

// The step of one event: the count shaped by the step law times the step of
// the cursor's position (position 0 without a cursor); a step of 16,777,215
// or more is taken once with the count's sign. Limited to the 32-bit range.
int32_t DeltaStepAmount(const DeltaRangeRecord& range, int32_t count);
// value + amount saturated at the 32-bit range of the value (signed or not),
// then, with `limited`, kept within the range's limits (the sources when
// both exist, else the static limits when either is not 0).
int32_t SaturateDeltaValue(const DeltaRangeRecord& range, int32_t value, int32_t amount, bool limited);
// The shared value text of every delta button (UTF-8), valid until the next
// call of any delta button.
std::array<char, kWidgetTextBytes>& DeltaRotaryTextBuffer();

class TDeltaRotaryRB : public TRotaryRadioButton {
public:
    TDeltaRotaryRB(RadioButtonDescriptor* descriptor, const NumericValueAccess* deltaOps, DeltaRangeRecord* range,
                   TWindow* owner);
    TDeltaRotaryRB(const TDeltaRotaryRB&) = delete;
    TDeltaRotaryRB& operator=(const TDeltaRotaryRB&) = delete;

    using TRotaryRadioButton::GetAction;
    using TRotaryRadioButton::SetAction;

    // The getter, or a get-int request (0 when refused).
    virtual int32_t GetValue();
    virtual int32_t GetMaxDigits();
    // Entry j is trunc(10^max(e,0) * x) when that lies strictly between 10^j
    // and 10^(j+1), else 10^j; the range's step table becomes this copy.
    virtual void RebuildStepTable(int32_t exponent, double special);
    // The first step that is not a power of ten, as a step in base units of
    // the display prefix; fed back through SetRange it gives the same step.
    virtual double GetSpecialStep();
    virtual int32_t GetDecimalShift();
    virtual int16_t GetBasePrefix();
    virtual int16_t GetUnitMultiplier();
    // The reconfigure callback on the button's action record, when set.
    virtual void Reconfigure();
    virtual void StorePrefix(uint8_t prefix);
    virtual uint8_t LoadPrefix();
    // Digits shown n, display prefix P, decimals s and special step x:
    // cursor limits, step table and the built integer format.
    virtual void SetRange(int32_t digits, int32_t prefix, int32_t decimals, double special);
    // One step of the rotary count: written at once, kept inside 32 bits.
    virtual int32_t StepValue(int32_t count);

    uint32_t HandleEvent(const UiEvent& event) override;
    const char* GetValueText() override;
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    void RefreshValue() override;
    // Value, code (a prefix index, or 10 with a decimal exponent), prefix
    // and exponent: the value converted to the stored unit, limited to 32
    // bits, written; a value outside the range's limits is refused.
    void ApplyValueRecord(uint32_t value, uint32_t code, uint32_t prefix, uint32_t exponent) override;
    void SetAction(const RotaryRBAttr* attr) override;
    void GetAction(RotaryRBAttr* attr) override;
    // The rotary halves; then the left quarter steps +1 (action 4), the
    // right quarter -1 (action 3).
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t GetSelectedIndex() override;
    void DrawInState(int32_t state) override;
    void DrawValue(int32_t state) override;
    uint32_t GetItemTextId(int32_t index) override;
    const char* GetItemText(int32_t index) override;
    int32_t StepByEvent(const UiEvent& event) override;
    void MoveCursor(int16_t delta) override;
    uint8_t GetCursor() override;
    void SetCursor(uint8_t cursor) override;

    DeltaRangeRecord* GetRange() const { return range_; }
    const NumericValueAccess* GetDeltaOps() const { return deltaOps_; }
    int32_t GetDigitCount() const { return digitCount_; }
    int32_t GetInitialDecimals() const { return initialDecimals_; }
    int32_t GetDecimals() const { return decimals_; }
    bool IsPrepared() const { return prepared_ != 0; }
    bool HasCursor() const { return range_->minCursor != kDeltaNoCursor; }
    bool IsSignedValue() const { return range_->isSigned == 1; }

protected:
    // SetRange with the initial decimals and the special step until the
    // first draw or text has prepared the button.
    void PrepareRange();
    // The format record handed to the formatter.
    ValueFormatRecord MakeFormatRecord() const;
    // The value formatted by the range's formatter into the shared buffer
    // (UTF-8); empty without a formatter.
    const char* FormatValueText(int32_t value);
    // The cursor column of the printed text, or 255 for no cursor.
    int32_t GetCursorColumn(int32_t value);
    // Writes the value through the setter or a set-int request.
    int32_t WriteValue(int32_t value);
    void SetPrepared() { prepared_ = 1; }

private:
    int64_t ConvertValueRecord(double value, uint32_t code, int32_t exponent, bool* limited) const;
    void AutoRangeAfterStep();
    void MoveCursorAutoRanging(int32_t oldCursor, int32_t* newCursor, int16_t delta);
    int32_t DigitExponent(int32_t position) const;

    std::array<char, 8> formatBuffer_{};
    std::array<uint32_t, kDeltaStepCount> steps_{};
    uint8_t shownDigits_ = 0;
    int32_t prepared_ = 0;
    int32_t digitCount_ = 0;
    int32_t initialDecimals_ = 0;
    int32_t decimals_ = 0;
    DeltaRangeRecord* range_;
    const NumericValueAccess* deltaOps_;
};

// The instrument's delta button: the same behaviour, and a step of the
// stored value.
class TOtdrDeltaRotaryRB : public TDeltaRotaryRB {
public:
    using TDeltaRotaryRB::TDeltaRotaryRB;

    // Reads the gram key's integer and sends it plus 1 as a step request;
    // that request's result.
    int32_t StepStoredValue();
};
