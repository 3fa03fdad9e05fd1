#pragma once
// The popped delta editor: a delta button edited in a small pop-up. The value
// is kept as the stored value when editing began plus a pending change, so the
// limits apply to the value on show and the change goes out as one relative
// request: on EXEC (descriptor flag 0x2000), or at every step when the range
// commits immediately. Closing the pop-up any other way drops the pending
// change. Menu task only.

#include "widgets/rotary/DeltaRotaryRB.h"

#include <cstdint>

// The touch value that commits like EXEC.
inline constexpr int16_t kPoppedDeltaCommitTouch = 12;

class TPoppedDeltaRotaryRB : public TDeltaRotaryRB {
public:
    TPoppedDeltaRotaryRB(RadioButtonDescriptor* descriptor, const NumericValueAccess* deltaOps,
                         DeltaRangeRecord* range, TWindow* owner);

    // The base becomes the value now shown; nothing pending, not editing.
    virtual void ResetPending();

    // While editing the base plus the pending change, else the stored value.
    int32_t GetValue() override;
    // Saturated at 32 bits, then within the limits; the change stays pending
    // unless the range commits immediately.
    int32_t StepValue(int32_t count) override;
    uint32_t HandleEvent(const UiEvent& event) override;
    // The descriptor rectangle, 4 pixels left per stack level for types
    // outside 14..33; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Close() override;
    void Draw() override;
    // Only while editing.
    void DrawFocused() override;
    void DrawSelected() override;
    const char* GetValueText() override;
    void RefreshValue() override;
    void ApplyValueRecord(uint32_t value, uint32_t code, uint32_t prefix, uint32_t exponent) override;
    // That of the delta button; a point up to the pop-up's top plus a line
    // of font 0 gives action 8.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void DrawInState(int32_t state) override;
    void DrawValue(int32_t state) override;

    int32_t GetPendingDelta() const { return pendingDelta_; }
    int32_t GetBaseValue() const { return baseValue_; }
    bool IsEditing() const { return editing_ != 0; }

protected:
    // Until prepared: the range with the initial decimals and the cursor on
    // the display's ones digit.
    void PrepareEditor();

private:
    // The pending change out: setter with the value shown, or one add-to-int
    // request of the change.
    void WritePending();
    // After a write: the base is the stored value again.
    void Rebase();

    int32_t pendingDelta_ = 0;
    int32_t baseValue_ = 0;
    int32_t editing_ = 0;
    int32_t inPopupDraw_ = 0;
};
