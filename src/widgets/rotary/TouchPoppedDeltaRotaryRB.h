#pragma once
// The touch number selector: a popped delta editor that, opened by a touch,
// shows a value line above a 4 x 4 numeric keypad on which the number is
// typed. The typed text (at most 19 characters) becomes the stored integer
// by the format's unit exponent and divisor, rounded half away from zero,
// saturated to 32 bits and held within the format's limits; it is read
// without any locale. Opened by a key it is the popped delta editor. Menu
// task only; drawing under the caller's widget-drawing lock.

#include "widgets/rotary/PoppedDeltaRotaryRB.h"

#include <array>
#include <cstdint>

inline constexpr int32_t kKeypadRows = 4;
inline constexpr int32_t kKeypadColumns = 4;
inline constexpr size_t kKeypadEntryBytes = 20;
// The texts of the keypad's keys, row by row.
const char* GetKeypadKeyText(int32_t key);

class TTouchPoppedDeltaRotaryRB : public TPoppedDeltaRotaryRB {
public:
    TTouchPoppedDeltaRotaryRB(RadioButtonDescriptor* descriptor, const NumericValueAccess* deltaOps,
                              DeltaRangeRecord* range, TWindow* owner);

    // Applies the key last touched to the entry: digits and "." append,
    // "BS" removes, "+/-" toggles the sign, "ENT" commits and closes. The
    // first key after Open empties the entry first.
    void PressKeypadKey();

    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    // While the keypad is open, the entry text.
    const char* GetValueText() override;
    // The delta pop-up widened for the keypad and kept on the screen.
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    // The close box (1), a key (8, touchedKey set), else no control.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawInState(int32_t state) override;
    void DrawValue(int32_t state) override;
    // While the keypad is open, the entry read as a number and scaled.
    int32_t GetValue() override;

    bool IsTouchMode() const { return touchMode_ == 1; }
    int32_t GetTouchedKey() const { return touchedKey_; }
    const char* GetEntryText() const { return entryText_.data(); }
    double GetEntryScale() const { return entryScale_; }

private:
    bool IsKeypadOpen() const { return IsTouchMode() && IsEditing(); }
    // The top of the keypad's first row.
    int32_t GetKeypadTop(const WidgetRect& popup);

    int32_t touchMode_ = 0;
    int32_t touchedKey_ = 0;
    int32_t freshEntry_ = 0;
    std::array<char, kKeypadEntryBytes> entryText_{};
    // Typed units to stored units; kept as a double so that a large unit
    // exponent cannot overflow it.
    double entryScale_ = 1.0;
};
